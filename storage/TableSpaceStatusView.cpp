#include "storage/TableSpaceStatusView.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "shell/grid/TextSearch.h"
#include "storage/TablespaceReaders.h"
#include "storage/TablespaceViewParts.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "storage/TfmTableSpaceTables.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ST = TTableSpaceStatus;

// A size column: the pages of the row's page size, divided by the view's unit. It sorts
// by that size: tablespaces of different page sizes rank by their space, not their pages.
Column<ST> PagesColumn(const char* name, const char* header, const char* key, double ST::*pages,
                       int width = 95) {
    return SortingByShown(NumberColumn<ST>(
        name, header, key, CellKind::Size,
        [pages](const ST& r) { return PagesInBytes(r, r.*pages); }, width, 1));
}

QString PartitionText(const ST& r) {
    if (r.DBPARTITIONNUM >= 0)
        return QString::number(r.DBPARTITIONNUM);
    return QStringLiteral("Global of (") + QString::number(-r.DBPARTITIONNUM) + QLatin1Char(')');
}

constexpr int kStateColumn = 3;
constexpr int kTrackModColumn = 4;

std::vector<Column<ST>> StatusColumns() {
    return {
        CheckColumn<ST>(QStringLiteral("tbspcheckcolumnStatusView"), 24),
        TextColumn<ST>(
            "tbspidStatusView", "TBS. ID", "Id",
            [](const ST& r) { return QString::number(r.TBSP_ID); }, 60),
        TextColumn<ST>("tbspnameStatusView", "Name", "Name", &ST::TBSP_NAME, 125),
        TextColumn<ST>("tbspStatus", "State", "Currentstatus", &ST::TBSP_STATE, 130),
        ImageColumn<ST>(
            "tbspTrackMod", "Track Mod Status", "TrackMod",
            [](const ST& r) {
                // A state without an image, or the states of differing partitions, as text.
                const QString image = TrackModImageName(r.TBSP_TRACKMOD_STATE);
                return image.isEmpty() ? r.TBSP_TRACKMOD_STATE : image;
            },
            105),
        TextColumn<ST>("tbspRebalMode", "Rebalancer Mode", "Rebalmode", &ST::REBALANCER_MODE, 105),
        DateTimeColumn<ST>("tbspRebalStartTime", "Rebal Start Time", "Rebalstart",
                           &ST::REBALANCER_START_TIME, 125),
        DateTimeColumn<ST>("TbspMinRecoveryTime", "Min Recovery Time", "Minrecovery",
                           &ST::TBSP_MIN_RECOVERY_TIME, 125),
        PagesColumn("TbspTotalSize", "Total Size", "Totalsize", &ST::TBSP_TOTAL_PAGES),
        PagesColumn("TbspUsableSize", "Usable Size", "Usablesize", &ST::TBSP_USABLE_PAGES),
        PagesColumn("TbspUsedSize", "Used Size", "Usedsize", &ST::TBSP_USED_PAGES),
        PagesColumn("TbspFreeSize", "Free Size", "Freesize", &ST::TBSP_FREE_PAGES),
        PagesColumn("TbspFreePending", "Free Pending", "Freependingsize",
                    &ST::TBSP_PENDING_FREE_PAGES),
        PagesColumn("TbspHighWatermark", "Current Watermark", "Highwatermark", &ST::TBSP_PAGE_TOP,
                    120),
        TextColumn<ST>("TbspdbPartNo", "db Part No.", "dbpartno", PartitionText, 90),
        TextColumn<ST>("tbspTypeStatusView", "Type", "Type", &ST::TBSP_TYPE, 80),
    };
}

// The size keys are left to their columns, which sort by the size they show.
std::vector<SortField<ST>> StatusSortFields() {
    return SortFieldsFor<ST>(
        u"TableSpaceStatus",
        {Field<ST>("TBSP_ID", &ST::TBSP_ID), Field<ST>("TBSP_NAME", &ST::TBSP_NAME),
         Field<ST>("TBSP_STATE", &ST::TBSP_STATE),
         Field<ST>("TBSP_TRACKMOD_STATE", &ST::TBSP_TRACKMOD_STATE),
         Field<ST>("REBALANCER_MODE", &ST::REBALANCER_MODE),
         Field<ST>("REBALANCER_START_TIME", &ST::REBALANCER_START_TIME),
         Field<ST>("TBSP_MIN_RECOVERY_TIME", &ST::TBSP_MIN_RECOVERY_TIME),
         Field<ST>("DBPARTITIONNUM", &ST::DBPARTITIONNUM), Field<ST>("TBSP_TYPE", &ST::TBSP_TYPE)});
}

// The copy writes the sizes as the grid shows them, their headers naming the unit.
std::vector<CopyColumn<ST>> StatusCopyColumns(const SizeUnitGroup* units) {
    auto text = [](const char* header, QString ST::*field) {
        return CopyColumn<ST>{QString::fromLatin1(header),
                              [field](const ST& r) { return r.*field; }};
    };
    auto time = [](const char* header, QDateTime ST::*field) {
        return CopyColumn<ST>{QString::fromLatin1(header),
                              [field](const ST& r) { return FormatDateTime(r.*field); }};
    };
    auto size = [units](const char* header, double ST::*pages) {
        return CopyColumn<ST>{QString::fromLatin1(header) + QStringLiteral(" (") +
                                  units->unit().name.trimmed() + QLatin1Char(')'),
                              [units, pages](const ST& r) {
                                  return FormatInUnit(PagesInBytes(r, r.*pages), units->unit(), 1);
                              }};
    };
    return {
        {QStringLiteral("Record No"), [](const ST& r) { return QString::number(r.RECORD_NUM); }},
        text("Tablespace", &ST::TBSP_NAME),
        text("State", &ST::TBSP_STATE),
        text("Rebalancer Mode", &ST::REBALANCER_MODE),
        time("Rebal Start Time", &ST::REBALANCER_START_TIME),
        time("Minimun Recovery Time", &ST::TBSP_MIN_RECOVERY_TIME),
        size("Total Size", &ST::TBSP_TOTAL_PAGES),
        size("Usable Size", &ST::TBSP_USABLE_PAGES),
        size("Used Size", &ST::TBSP_USED_PAGES),
        size("Free Size", &ST::TBSP_FREE_PAGES),
        size("pENDING Free Size", &ST::TBSP_PENDING_FREE_PAGES),
        size("Current Watermark", &ST::TBSP_PAGE_TOP),
        {QStringLiteral("db Part Num"),
         [](const ST& r) { return QString::number(r.DBPARTITIONNUM); }},
        text("Type", &ST::TBSP_TYPE)};
}

DisplayList<ST> FilterTableSpaceStatusList(const RowList<ST>& loaded, const QString& text) {
    const TextSearch wanted(text);
    return RowsWhere(loaded, [&](const ST& r) { return wanted.foundIn(r.TBSP_NAME); });
}

// The seven totals: the edit, then the bytes one row adds.
struct StatusTotal {
    const char* label;
    const char* edit;
    double (*bytes)(const ST&);
};
constexpr StatusTotal kStatusTotals[] = {
    {"Total Size:", "edtTbspTotalSizeSum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_TOTAL_PAGES); }},
    {"Usable Size:", "edtTbspUsableSizeSum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_USABLE_PAGES); }},
    {"Used Size:", "edtTbspUsedSizeSum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_USED_PAGES); }},
    {"Free Size:", "edtTbspFreeSizeSum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_FREE_PAGES); }},
    {"Pending Free Size:", "edtTbsppendingFreeSizeSum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_PENDING_FREE_PAGES); }},
    {"Reclaimable Size:", "edtTbsppendingreclaimableum",
     [](const ST& r) { return PagesInBytes(r, r.TBSP_USABLE_PAGES - r.TBSP_PAGE_TOP); }},
    {"Dirty Size:", "edtTablespacseStatusDirtySize",
     [](const ST& r) { return PagesInBytes(r, r.DIRTY_PAGES); }},
};

} // namespace

double PagesInBytes(const TTableSpaceStatus& row, double pages) {
    return double(row.PAGE_SIZE) * pages;
}

TableSpaceStatusView::TableSpaceStatusView(TablespacePageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)),
      units_(host_.factorGroup ? host_.factorGroup : new SizeUnitGroup(&ownUnit_, this)) {
    setObjectName(QStringLiteral("TableSpaceStatusView"));
    textTablesPaceResultCopiedstatusView =
        ViewCopyText("textTablesPaceResultCopiedstatusView", this);
    QWidget* toolBar =
        BuildViewToolBar(this,
                         {{"Object Info", "btnTableSpacePropertiesCurrentStatusView", "Status"},
                          {"Object Info", "btnGetTableSpacesStatusView", "Refresh"},
                          {"Object Info", "btnTableSpacesTablesStatusView", "TB. Tables"},
                          {"Copy", "btnTableSpacesCopyResultsStatusView", "Copy Result"},
                          {"General", "btnTablespaceCommandsStatusView", "Commands"}},
                         buttons_, textTablesPaceResultCopiedstatusView);
    auto* options = new QWidget(this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addWidget(buildNumberFormat(), 0, Qt::AlignLeft);
    optionsLayout->addWidget(buildMultiPartition(), 0, Qt::AlignLeft);
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(toolBar);
    leftLayout->addWidget(options);
    leftLayout->addStretch();
    ClearEdtSearchTBSPNameStatusView = ViewSearchEdit("ClearEdtSearchTBSPNameStatusView", this);
    buildGrid();
    LayOutView(this, left, {buildSummary()}, GridTableSpaceStatusView,
               ClearEdtSearchTBSPNameStatusView);
    connectHandlers();
    RefreshTableSpaceStatusGrid();
}

QPushButton* TableSpaceStatusView::button(const char* name) const {
    return buttons_.at(QString::fromLatin1(name));
}

QLineEdit* TableSpaceStatusView::summary(const char* name) const {
    return summary_.at(QString::fromLatin1(name));
}

QWidget* TableSpaceStatusView::buildNumberFormat() {
    return NumberFormatBox(*units_,
                           {{"rdTableSpaceViewMb", "MB", kUnitMB},
                            {"rdTableSpaceViewGb", "GB", kUnitGB},
                            {"rdTableSpaceViewByte", "Bytes", kUnitBytesCapital},
                            {"rdTableSpaceViewKb", "KB", kUnitKB}},
                           this);
}

QWidget* TableSpaceStatusView::buildMultiPartition() {
    auto* group = new QGroupBox(QStringLiteral("Multi-partition View"), this);
    group->setObjectName(QStringLiteral("grpTableSpacesStatusMultiPartition"));
    auto* layout = new QHBoxLayout(group);
    // Read by the next Refresh only.
    chkTableSpacesGroupedbydbPartNo =
        new QCheckBox(QStringLiteral("Show Summarized per Tablespace"), group);
    chkTableSpacesGroupedbydbPartNo->setObjectName(
        QStringLiteral("chkTableSpacesGroupedbydbPartNo"));
    chkTableSpacesGroupedbydbPartNo->setChecked(true);
    layout->addWidget(chkTableSpacesGroupedbydbPartNo);
    return group;
}

QWidget* TableSpaceStatusView::buildSummary() {
    auto* group = new QGroupBox(QStringLiteral("Summary"), this);
    group->setObjectName(QStringLiteral("grpTableSpacesStatusSummary"));
    auto* form = new QFormLayout(group);
    for (const StatusTotal& total : kStatusTotals) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(total.edit));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999,999,999")));
        form->addRow(QString::fromLatin1(total.label), edit);
        summary_[edit->objectName()] = edit;
    }
    return group;
}

void TableSpaceStatusView::buildGrid() {
    GridSetup<ST> setup;
    setup.names = NamesFor<ST>(QStringLiteral("GridTableSpaceStatusView"),
                               QStringLiteral("txtShownCountOfTableSpacesFoundStatusView"));
    setup.columns = StatusColumns();
    setup.sortFields = StatusSortFields();
    setup.sortState = host_.sortState;
    GridTableSpaceStatusView = new Grid<ST>(std::move(setup), this);
    GridTableSpaceStatusView->markedOnlyBox()->setText(QStringLiteral("Show  Only Marked Records"));
    GridTableSpaceStatusView->setSizeUnit(&units_->unit());
    GridTableSpaceStatusView->setLoader([this](const QString& text) {
        return GetTableSpaceStatusList(TablespaceConnection(host_), text, false,
                                       !chkTableSpacesGroupedbydbPartNo->isChecked());
    });
    GridTableSpaceStatusView->setFilter(FilterTableSpaceStatusList);
    GridTableSpaceStatusView->setCellToolTip(QStringLiteral("tbspTrackMod"),
                                             [](const ST& r) { return r.TBSP_TRACKMOD_STATE; });
}

void TableSpaceStatusView::connectHandlers() {
    auto on = [this](const char* name, void (TableSpaceStatusView::*handler)()) {
        connect(button(name), &QPushButton::clicked, this, Guarded(this, handler));
    };
    on("btnGetTableSpacesStatusView", &TableSpaceStatusView::btnGetTableSpacesStatusViewClick);
    on("btnTableSpacesCopyResultsStatusView",
       &TableSpaceStatusView::btnTableSpacesCopyResultsStatusViewClick);
    on("btnTableSpacePropertiesCurrentStatusView",
       &TableSpaceStatusView::btnTableSpacePropertiesCurrentStatusViewClick);
    on("btnTablespaceCommandsStatusView",
       &TableSpaceStatusView::btnTablespaceCommandsStatusViewClick);
    on("btnTableSpacesTablesStatusView",
       &TableSpaceStatusView::btnTableSpacesTablesStatusViewClick);
    GridTableSpaceStatusView->bindSearchEdit(ClearEdtSearchTBSPNameStatusView, false);
    RefilterOnEnter(ClearEdtSearchTBSPNameStatusView, GridTableSpaceStatusView);
    connect(ClearEdtSearchTBSPNameStatusView, &QLineEdit::returnPressed, this,
            Guarded(this, &TableSpaceStatusView::btnGetTableSpacesStatusViewClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridTableSpaceStatusView, signal, this,
                &TableSpaceStatusView::RefreshTableSpaceStatusGrid);
    GridTableSpaceStatusView->bindRowActions({button("btnTableSpacePropertiesCurrentStatusView"),
                                              button("btnTableSpacesTablesStatusView")});
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridTableSpaceStatusView, signal, textTablesPaceResultCopiedstatusView,
                &QLabel::clear);
    // The totals follow the rows shown.
    connect(GridTableSpaceStatusView, &GridView::refreshed, this,
            &TableSpaceStatusView::ComputeTableSpaceStatusTotals);
    connect(GridTableSpaceStatusView, &GridView::refreshed, this,
            &TableSpaceStatusView::WidenForFoldedStates);
    connect(units_, &SizeUnitGroup::unitChanged, this, [this] {
        if (GridTableSpaceStatusView->lists().hasDisplay())
            GridTableSpaceStatusView->refresh();
    });
}

// The states of partitions that differ are named together ("NORMAL / QUIESCED_SHARE"):
// their columns widen so that the joined text shows whole.
void TableSpaceStatusView::WidenForFoldedStates() {
    const DisplayList<ST>* rows = GridTableSpaceStatusView->lists().display();
    if (!rows)
        return;
    for (const ST* r : *rows) {
        GridTableSpaceStatusView->widenColumnFor(kStateColumn, r->TBSP_STATE);
        if (TrackModImageName(r->TBSP_TRACKMOD_STATE).isEmpty())
            GridTableSpaceStatusView->widenColumnFor(kTrackModColumn, r->TBSP_TRACKMOD_STATE);
    }
}

void TableSpaceStatusView::btnGetTableSpacesStatusViewClick() {
    GridTableSpaceStatusView->load(ClearEdtSearchTBSPNameStatusView->text().trimmed());
}

void TableSpaceStatusView::RefreshTableSpaceStatusGrid() {
    const bool rows = GridTableSpaceStatusView->lists().displayCount() > 0;
    button("btnTableSpacesCopyResultsStatusView")->setEnabled(rows);
    button("btnTablespaceCommandsStatusView")
        ->setEnabled(GridTableSpaceStatusView->anyMarked() && host_.showCommands);
    GridTableSpaceStatusView->markAllBox()->setEnabled(rows);
    GridTableSpaceStatusView->markedOnlyBox()->setEnabled(
        GridTableSpaceStatusView->lists().hasLoaded());
}

void TableSpaceStatusView::ComputeTableSpaceStatusTotals() {
    const DisplayList<ST>* rows = GridTableSpaceStatusView->lists().display();
    if (!rows)
        return;
    const data_Unit& unit = units_->unit();
    // Whole bytes; two decimals in the larger units, so 9.52 GB does not read 10.
    const int decimals = unit.MathFactor > 1 ? 2 : 0;
    for (const StatusTotal& total : kStatusTotals) {
        double sum = 0;
        for (const ST* row : *rows)
            sum += total.bytes(*row);
        summary(total.edit)->setText(FormatInUnit(sum, unit, decimals));
    }
}

void TableSpaceStatusView::btnTableSpacesCopyResultsStatusViewClick() {
    GridTableSpaceStatusView->setCopyColumns(StatusCopyColumns(units_));
    GridTableSpaceStatusView->copyToClipboard();
    textTablesPaceResultCopiedstatusView->setText(kTablespaceCopiedText);
}

void TableSpaceStatusView::btnTableSpacePropertiesCurrentStatusViewClick() {
    // A summed row carries a negative partition: the global view.
    if (const ST* row = GridTableSpaceStatusView->selectedDisplayRow())
        ShowTableSpaceStatusWindow(window(), host_, row->TBSP_NAME, row->DBPARTITIONNUM);
}

void TableSpaceStatusView::btnTableSpacesTablesStatusViewClick() {
    if (const ST* row = GridTableSpaceStatusView->selectedDisplayRow())
        ShowTablespaceTables(window(), TablespaceConnection(host_), host_.tables, row->TBSP_NAME);
}

void TableSpaceStatusView::btnTablespaceCommandsStatusViewClick() {
    if (!GridTableSpaceStatusView->anyMarked()) {
        Dialogs().message(window(),
                          QStringLiteral("Mark the records you want to generate the commands for"));
        return;
    }
    std::vector<const ST*> marked;
    for (const ST* row : GridTableSpaceStatusView->markedRows())
        marked.push_back(row);
    if (host_.showCommands)
        host_.showCommands(window(), TablespaceConnection(host_), marked);
}

void TableSpaceStatusView::releaseLists() {
    GridTableSpaceStatusView->freeLists();
    GridTableSpaceStatusView->refresh();
    // No totals over rows that are gone.
    for (const StatusTotal& total : kStatusTotals)
        summary(total.edit)->clear();
}
