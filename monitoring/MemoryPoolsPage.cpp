/*
 * Builds the Memory Pools sub-tab as a vertical splitter with two separate panels, each a group
 * box with a tool bar over a Grid: instance memory per host and partition, above the database's
 * memory pools. Each panel has its own Refresh button, search edit, filter function and
 * SizeUnitGroup. The group and its grid get the same data_Unit from the host, so ticking a unit
 * changes what that grid formats with. Loaders read from the host's connection when a grid loads,
 * and MemoryPoolsVisit loads any panel that has nothing loaded yet.
 */
#include "monitoring/MemoryPoolsPage.h"

#include "monitoring/MemoryReaders.h"
#include "shell/AppState.h"
#include "shell/SizeUnitGroup.h"
#include "shell/grid/TextSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using InstanceRow = TInstance_memory;
using PoolRow = TMemoryPool;

// A partition cell: empty on a row summed per host.
QString MemoryPartitionText(int partition) {
    // Example: 3 gives "3", and -1 gives an empty cell.
    return partition == -1 ? QString() : QString::number(partition);
}

std::vector<Column<InstanceRow>> InstanceMemoryColumns() {
    // Every size column is built the same way; only the object name, header and field differ.
    auto amount = [](const char* name, const char* header, double InstanceRow::*field) {
        return SizeColumn<InstanceRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                                       QString(), field, 0, 95);
    };
    return {
        TextColumn<InstanceRow>(
            "InstancememoryHostName", "Host Name", "",
            [](const InstanceRow& r) {
                // A summed row (partition -1) shows its host upper-cased after TOTAL, so host db01
                // becomes "TOTAL DB01". Other rows show the host name unchanged.
                return r.DBPARTITIONNUM == -1 ? QStringLiteral("TOTAL ") + r.HOST_NAME.toUpper()
                                              : r.HOST_NAME;
            },
            200),
        TextColumn<InstanceRow>(
            "InstanceMemoryNode", "DB Part. No.", "",
            [](const InstanceRow& r) { return MemoryPartitionText(r.DBPARTITIONNUM); }, 74),
        amount("InstanceMemoryMaxMem", "Max Memory", &InstanceRow::MAX_PARTITION_MEM),
        amount("InstanceMemoryCurrentMemory", "Current Memory",
               &InstanceRow::CURRENT_PARTITION_MEM),
        amount("InstanceMemoryPeakmemory", "Peak Memory", &InstanceRow::PEAK_PARTITION_MEM),
    };
}

std::vector<Column<PoolRow>> DataPoolColumns() {
    auto amount = [](const char* name, const char* header, double PoolRow::*field) {
        return SizeColumn<PoolRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                                   QString(), field, 0, 95);
    };
    // Unlike the instance view, the host column shows HOST_NAME unchanged for every row, and the
    // pool name column shows POOL_ID.
    return {
        TextColumn<PoolRow>("DataPoolHostName", "Host Name", "", &PoolRow::HOST_NAME, 200),
        TextColumn<PoolRow>(
            "DataPoolNode", "DB Part. No.", "",
            [](const PoolRow& r) { return MemoryPartitionText(r.DBPARTITIONNUM); }, 74),
        TextColumn<PoolRow>("DataPoolBufferID", "Pool Name", "", &PoolRow::POOL_ID, 120),
        amount("DataPoolConfigValue", "Config Size", &PoolRow::POOL_CONFIG_SIZE),
        amount("DataPoolCurrentValue", "Current Size", &PoolRow::POOL_CUR_SIZE),
        amount("DataPoolWaterMark", "Pool Watermark", &PoolRow::POOL_WATERMARK),
    };
}

// Fills only the names and columns; the other GridSetup members keep their defaults, where the
// Members page also sets sort fields and a sort state.
template <class Row>
GridSetup<Row> MemoryGridSetup(const char* grid, const char* countText,
                               std::vector<Column<Row>> columns) {
    GridSetup<Row> setup;
    setup.names = NamesFor<Row>(QString::fromLatin1(grid), QString::fromLatin1(countText));
    setup.columns = std::move(columns);
    return setup;
}

// The grid gets stretch 1, so the panel's extra height goes to it and the tool bar keeps its own
// height.
QWidget* MemoryPanel(const char* title, QWidget* toolBar, GridView* grid, QWidget* parent) {
    auto* panel = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(toolBar);
    layout->addWidget(grid, 1);
    return panel;
}

QPushButton* MemoryRefreshButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Refresh"), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* MemorySearchEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(true);
    edit->setFixedWidth(200);
    return edit;
}

} // namespace

DisplayList<InstanceRow> FilterInstanceMemory(const RowList<InstanceRow>& list,
                                              const QString& text) {
    // Both sides are upper-cased, so the match ignores case: "db" keeps a row with host "HOSTDB1".
    // Only HOST_NAME is searched, not the "TOTAL " text shown on a summed row.
    const QString upper = text.toUpper();
    return RowsWhere(list, [&upper](const InstanceRow& row) {
        return upper.isEmpty() || row.HOST_NAME.toUpper().contains(upper);
    });
}

DisplayList<PoolRow> FilterDatapoolMemory(const RowList<PoolRow>& list, const QString& text) {
    const QString upper = text.toUpper();
    // A row is kept when the text is empty, or when it is found in either the host name or the
    // pool id.
    return RowsWhere(list, [&upper](const PoolRow& row) {
        return upper.isEmpty() || row.HOST_NAME.toUpper().contains(upper) ||
               row.POOL_ID.toUpper().contains(upper);
    });
}

MemoryPoolsPage::MemoryPoolsPage(MemoryPoolsPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)),
      instanceUnits_(new SizeUnitGroup(host_.instanceUnit, this)),
      poolUnits_(new SizeUnitGroup(host_.poolUnit, this)) {
    setObjectName(QStringLiteral("MemoryPoolsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("SplitterMemoryPools"));
    splitter->addWidget(buildInstancePanel());
    splitter->addWidget(buildPoolPanel());
    layout->addWidget(splitter, 1);

    connect(btnGetInstanceMemory, &QPushButton::clicked, this,
            Guarded(this, &MemoryPoolsPage::btnGetInstanceMemoryClick));
    connect(btnGetDataPool, &QPushButton::clicked, this,
            Guarded(this, &MemoryPoolsPage::btnGetDataPoolClick));
    // Toggling the box reloads at once, because the pool loader reads the box's state only when it
    // runs.
    connect(chkSummarizedByHostName, &QCheckBox::toggled, this,
            Guarded(this, &MemoryPoolsPage::btnGetDataPoolClick));
    GridInstanceMemory->bindSearchEdit(edtSeacrhMemoryInstance, false);
    GridDataPool->bindSearchEdit(edtSeacrhDataPool, false);
    // A unit ticked before any load is kept for the first load.
    connect(instanceUnits_, &SizeUnitGroup::unitChanged, this, [this] {
        if (GridInstanceMemory->lists().hasLoaded())
            GridInstanceMemory->refresh();
    });
    // The pool grid refreshes when it has a display list, while the instance grid above checks for
    // a loaded list.
    connect(poolUnits_, &SizeUnitGroup::unitChanged, this, [this] {
        if (GridDataPool->lists().hasDisplay())
            GridDataPool->refresh();
    });
}

QWidget* MemoryPoolsPage::buildInstancePanel() {
    GridInstanceMemory = new Grid<InstanceRow>(
        MemoryGridSetup<InstanceRow>("GridInstanceMemory", "edtInstancememoryFound",
                                     InstanceMemoryColumns()),
        this);
    // The same data_Unit pointer that instanceUnits_ was built on, so the grid and its radio
    // buttons share one unit.
    GridInstanceMemory->setSizeUnit(host_.instanceUnit);
    GridInstanceMemory->setLoader(
        [this](const QString&) { return GetInstanceMemory(*host_.connection); });
    GridInstanceMemory->setFilter(FilterInstanceMemory);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    btnGetInstanceMemory = MemoryRefreshButton("btnGetInstanceMemory", bar);
    edtSeacrhMemoryInstance = MemorySearchEdit("edtSeacrhMemoryInstance", bar);
    // These object names must match the findChild lookups below, or those members stay null. Bytes
    // uses kUnitBytesCapital here but kUnitBytes in the pool panel.
    QGroupBox* format = NumberFormatBox(*instanceUnits_,
                                        {{"rdInstanceByte", "Bytes", kUnitBytesCapital},
                                         {"rdInstanceKb", "KB", kUnitKB},
                                         {"rdInstanceMb", "MB", kUnitMB},
                                         {"rdInstanceGb", "GB", kUnitGB}},
                                        bar);
    rdInstanceByte = format->findChild<QRadioButton*>(QStringLiteral("rdInstanceByte"));
    rdInstanceKb = format->findChild<QRadioButton*>(QStringLiteral("rdInstanceKb"));
    rdInstanceMb = format->findChild<QRadioButton*>(QStringLiteral("rdInstanceMb"));
    rdInstanceGb = format->findChild<QRadioButton*>(QStringLiteral("rdInstanceGb"));
    row->addWidget(btnGetInstanceMemory);
    row->addWidget(edtSeacrhMemoryInstance);
    row->addWidget(GridInstanceMemory->countLabel());
    row->addWidget(format);
    row->addStretch();
    return MemoryPanel("Instance Memory Pool", bar, GridInstanceMemory, this);
}

QWidget* MemoryPoolsPage::buildPoolPanel() {
    GridDataPool = new Grid<PoolRow>(
        MemoryGridSetup<PoolRow>("GridDataPool", "edtDataPoolFound", DataPoolColumns()), this);
    GridDataPool->setSizeUnit(host_.poolUnit);
    // The database name and the check box are read each time the loader runs, so every load uses
    // their state at that moment.
    GridDataPool->setLoader([this](const QString&) {
        return GetMemoryPools(*host_.connection, App().ConnectedDatabaseName,
                              chkSummarizedByHostName->isChecked());
    });
    GridDataPool->setFilter(FilterDatapoolMemory);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    btnGetDataPool = MemoryRefreshButton("btnGetDataPool", bar);
    edtSeacrhDataPool = MemorySearchEdit("edtSeacrhDataPool", bar);
    chkSummarizedByHostName = new QCheckBox(QStringLiteral("Show Summarized per Host Name"), bar);
    chkSummarizedByHostName->setObjectName(QStringLiteral("chkSummarizedByHostName"));
    QGroupBox* format = NumberFormatBox(*poolUnits_,
                                        {{"rdDatapoolByte", "Bytes", kUnitBytes},
                                         {"rdDatapoolKb", "KB", kUnitKB},
                                         {"rdDatapoolMb", "MB", kUnitMB},
                                         {"rdDataPoolGb", "GB", kUnitGB}},
                                        bar);
    rdDatapoolByte = format->findChild<QRadioButton*>(QStringLiteral("rdDatapoolByte"));
    rdDatapoolKb = format->findChild<QRadioButton*>(QStringLiteral("rdDatapoolKb"));
    rdDatapoolMb = format->findChild<QRadioButton*>(QStringLiteral("rdDatapoolMb"));
    rdDataPoolGb = format->findChild<QRadioButton*>(QStringLiteral("rdDataPoolGb"));
    row->addWidget(btnGetDataPool);
    row->addWidget(edtSeacrhDataPool);
    row->addWidget(GridDataPool->countLabel());
    row->addWidget(chkSummarizedByHostName);
    row->addWidget(format);
    row->addStretch();
    return MemoryPanel("Database Memory Pools", bar, GridDataPool, this);
}

// A first visit loads both panels. Later visits load only a panel whose lists report nothing
// loaded and leave a loaded panel as it is.
void MemoryPoolsPage::MemoryPoolsVisit() {
    if (!GridInstanceMemory->lists().hasLoaded())
        btnGetInstanceMemoryClick();
    if (!GridDataPool->lists().hasLoaded())
        btnGetDataPoolClick();
}

void MemoryPoolsPage::btnGetInstanceMemoryClick() {
    // Passes an empty text rather than the search edit's; FilterInstanceMemory keeps every row for
    // an empty text.
    GridInstanceMemory->load(QString());
}

void MemoryPoolsPage::btnGetDataPoolClick() {
    // Called without a text, unlike the instance panel's load.
    GridDataPool->load();
}

void MemoryPoolsPage::releaseInstanceList() {
    // Frees the lists first, then refreshes so the view is redrawn after the rows are gone.
    GridInstanceMemory->freeLists();
    GridInstanceMemory->refresh();
}

void MemoryPoolsPage::releasePoolList() {
    GridDataPool->freeLists();
    GridDataPool->refresh();
}
