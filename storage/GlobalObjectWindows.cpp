#include "storage/GlobalObjectWindows.h"

#include "shell/Dialogs.h"
#include "shell/WaitGuard.h"
#include "storage/BufferPoolReaders.h"
#include "storage/GroupReaders.h"
#include "storage/TfmBufferPoolList.h"
#include "storage/TfmBufferPoolPerformanceDetail.h"
#include "storage/TfmBufferPoolProperties.h"
#include "storage/TfmPartitionGroupList.h"
#include "storage/TfmPartitionGroupProperties.h"
#include "storage/TfmStorageGroups.h"
#include "storage/TfmbufferPooPerformance.h"

#include <optional>

namespace {

// A named object read with the hourglass; a name the catalog does not hold is said in a
// message and gives none.
template <class Row, class Read>
std::optional<Row> FindNamed(QWidget* owner, const char* kind, const QString& name, Read read) {
    std::optional<Row> found;
    {
        HourglassGuard hourglass;
        found = read(name);
    }
    if (!found)
        Dialogs().message(owner, QString::fromLatin1(kind) + QLatin1Char(' ') + name.trimmed() +
                                     QStringLiteral(" not found"));
    return found;
}

} // namespace

void ShowBufferPoolList(QWidget* owner, db::Connection& connection) {
    TfmBufferPoolList window(connection, owner);
    window.btnEnvVarClick();
    Dialogs().exec(&window);
}

void ShowBufferPoolProperties(QWidget* owner, db::Connection& connection, const QString& name) {
    const std::optional<TBufferPool> pool = FindNamed<TBufferPool>(
        owner, "Buffer pool", name, [&](const QString& n) { return GetBufferPool(connection, n); });
    if (!pool)
        return;
    TfmBufferPoolProperties window(owner);
    window.BPData = *pool;
    window.InitializeData();
    Dialogs().exec(&window);
}

void ShowBufferPoolPerformanceDetail(QWidget* owner, db::Connection& connection,
                                     const QString& name, int member) {
    TfmBufferPoolPerformanceDetail window(connection, owner);
    window.bp_name = name;
    window.memberNo = member;
    window.InitialLoad();
    window.btnEnvVarClick();
    Dialogs().exec(&window);
}

void ShowBufferPoolPerformance(QWidget* owner, db::Connection& connection, const QString& name) {
    TfmbufferPooPerformance window(connection, owner);
    window.bufferPoolName->setText(QStringLiteral("Bufferpool: ") + name);
    window.thisBufferPool = name;
    window.LoadFirsTime();
    Dialogs().exec(&window);
}

void ShowPartitionGroupList(QWidget* owner, db::Connection& connection) {
    TfmPartitionGroupList window(connection, owner);
    window.btnEnvVarClick();
    Dialogs().exec(&window);
}

void ShowPartitionGroupProperties(QWidget* owner, db::Connection& connection, const QString& name) {
    // An unknown name would otherwise show an empty group with every group's partitions.
    const std::optional<TDBPartitionGroup> group =
        FindNamed<TDBPartitionGroup>(owner, "Partition group", name, [&](const QString& n) {
            return GetPartitionGroup(connection, n);
        });
    if (!group)
        return;
    TfmPartitionGroupProperties window(connection, owner);
    window.DBPartitionGroupData = *group;
    {
        HourglassGuard hourglass;
        window.InitializeData();
    }
    Dialogs().exec(&window);
}

void ShowStorageGroups(QWidget* owner, db::Connection& connection, const QString& name) {
    TfmStorageGroups window(connection, owner);
    window.GetStorageGroup(name);
    Dialogs().exec(&window);
}
