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

void ShowBufferPoolList(QWidget* owner, db::Connection& connection) {
    TfmBufferPoolList window(connection, owner);
    window.btnEnvVarClick();
    Dialogs().exec(&window);
}

void ShowBufferPoolProperties(QWidget* owner, db::Connection& connection, const QString& name) {
    std::optional<TBufferPool> pool;
    {
        HourglassGuard hourglass;
        pool = GetBufferPool(connection, name);
    }
    if (!pool) {
        Dialogs().message(owner, QStringLiteral("Buffer pool ") + name.trimmed() +
                                     QStringLiteral(" not found"));
        return;
    }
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
    std::optional<TDBPartitionGroup> group;
    {
        HourglassGuard hourglass;
        group = GetPartitionGroup(connection, name);
    }
    // An unknown name would otherwise show an empty group with every group's partitions.
    if (!group) {
        Dialogs().message(owner, QStringLiteral("Partition group ") + name.trimmed() +
                                     QStringLiteral(" not found"));
        return;
    }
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
