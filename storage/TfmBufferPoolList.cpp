#include "storage/TfmBufferPoolList.h"

#include "shell/AppState.h"
#include "shell/Handler.h"
#include "storage/BufferPoolReaders.h"
#include "storage/GlobalObjectWindowParts.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/TablespaceWindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace {

using BP = TBufferPool;

QString PagesText(const BP& r) {
    if (r.NPAGES == -2)
        return QStringLiteral("AUTOMATIC");
    if (r.NPAGES == -1)
        return QStringLiteral("BUFFPAGE");
    return QString::number(r.NPAGES);
}

Column<BP> NumberText(const char* name, const char* header, int BP::*field, int width) {
    return TextColumn<BP>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString(),
        [field](const BP& r) { return QString::number(r.*field); }, width);
}

std::vector<Column<BP>> BufferPoolColumns() {
    return {
        NumberText("Bpid", "BP ID", &BP::BUFFERPOOLID, 50),
        TextColumn<BP>("BpName", "BP Name", QString(), &BP::BPNAME, 150),
        TextColumn<BP>(
            "BPPartGroupName", "DB Part. Group", QString(),
            [](const BP& r) { return r.DBPGNAME.trimmed(); }, 140),
        TextColumn<BP>("bpNPages", "No. Pages", QString(), PagesText, 90),
        NumberText("bpNPagesSize", "Page Size", &BP::PAGESIZE, 80),
        NumberText("BlockPages", "No. Block Pages", &BP::NUMBLOCKPAGES, 110),
        NumberText("BlockSize", "Block Size", &BP::BLOCKSIZE, 80),
    };
}

} // namespace

TfmBufferPoolList::TfmBufferPoolList(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    txtTitle = SetUpTablespaceWindow(this, "TfmBufferPoolList", "Buffer Pools");
    txtTitle->setText(QStringLiteral("Buffer Pools"));
    btnEnvVar = WindowButton(this, "btnEnvVar", "Refresh");
    btnPerformance = WindowButton(this, "btnPerformance", "Performance");
    btnTableSpaceProperty = WindowButton(this, "btnTableSpaceProperty", "More");

    GridSetup<BP> setup;
    setup.names = {QStringLiteral("GridEnvVar"), {}, {}, QStringLiteral("txtShownCountOfEnvVar")};
    setup.columns = BufferPoolColumns();
    GridEnvVar = new Grid<BP>(std::move(setup), this);
    GridEnvVar->setLoader([this](const QString&) { return GetBufferPoolList(connection_, {}); });
    LayOutListWindow(this, txtTitle, {btnEnvVar, btnPerformance, btnTableSpaceProperty},
                     GridEnvVar);
    // Only a buffer pool of a fixed size opens its performance.
    GridEnvVar->bindRowAction(btnPerformance, [](const BP& r) { return r.NPAGES > 0; });
    GridEnvVar->bindRowActions({btnTableSpaceProperty});

    connect(btnEnvVar, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolList::btnEnvVarClick));
    connect(btnPerformance, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolList::btnPerformanceClick));
    connect(btnTableSpaceProperty, &QPushButton::clicked, this,
            Guarded(this, &TfmBufferPoolList::btnTableSpacePropertyClick));
    FitWindowToGrid(this, GridEnvVar, 360);
}

void TfmBufferPoolList::btnEnvVarClick() {
    GridEnvVar->load(QString());
}

void TfmBufferPoolList::btnPerformanceClick() {
    const BP* row = GridEnvVar->selectedDisplayRow();
    if (!row || row->NPAGES <= 0)
        return;
    if (App().DbPartitionCount < 2)
        ShowBufferPoolPerformanceDetail(this, connection_, row->BPNAME, -1);
    else
        ShowBufferPoolPerformance(this, connection_, row->BPNAME);
}

void TfmBufferPoolList::btnTableSpacePropertyClick() {
    if (const BP* row = GridEnvVar->selectedDisplayRow())
        ShowBufferPoolProperties(this, connection_, row->BPNAME);
}
