#include "storage/TableSpaceSkewView.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "shell/grid/TextSearch.h"
#include "storage/TablespaceReaders.h"
#include "storage/TablespaceViewParts.h"
#include "storage/TfmTableSpaceContainers.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "storage/TfmTablespaceDiskSkewAnalisisTableSize2Nodes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using SK = TTableSpaceDiskSkewAnalysis;

std::vector<Column<SK>> SkewColumns() {
    auto node = [](const char* name, const char* header, const char* key, int SK::*field) {
        return TextColumn<SK>(
            name, header, key, [field](const SK& r) { return QString::number(r.*field); }, 100);
    };
    auto size = [](const char* name, const char* header, const char* key, double SK::*field) {
        return NumberColumn<SK>(
            name, header, key, CellKind::Size, [field](const SK& r) { return r.*field; }, 150, 1);
    };
    return {
        CheckColumn<SK>(QStringLiteral("tbspcheckcolumnSkewView"), 24),
        TextColumn<SK>("tbspNameSkewView", "Tablespace", "tbsName", &SK::TABLESPACE, 140),
        TextColumn<SK>(
            "tbspTypeSkewView", "Page Size", "tbsType",
            [](const SK& r) { return QString::number(r.PAGESIZE); }, 80),
        node("tbspEmptierNodeSkewView", "Smallest Node", "tbsSmallestNode", &SK::MIN_ASIGNED_NODE),
        size("tbspMinSizeSkewView", "Smallest Node Disk Size", "tbsSmallestNodeSize",
             &SK::MIN_DISK_ASSIGMENT),
        node("tbspFullestNodeSkewView", "Largest Node", "tbsLargesttNode", &SK::MAX_ASSIGNED_NODE),
        size("tbspMaxSizeSkewView", "Largest Node Disk Size", "tbsLargesttNodeSize",
             &SK::MAX_DISK_ASSIGMENT),
        size("tbspDifferenceSkewView", "Size Difference", "tbsSkewDifference", &SK::DIFFERENCE),
    };
}

std::vector<SortField<SK>> SkewSortFields() {
    return {SortByText<SK>(QStringLiteral("tbsName"), &SK::TABLESPACE),
            SortByNumber<SK>(QStringLiteral("tbsType"), &SK::PAGESIZE),
            SortByNumber<SK>(QStringLiteral("tbsSmallestNode"), &SK::MIN_ASIGNED_NODE),
            SortByNumber<SK>(QStringLiteral("tbsSmallestNodeSize"), &SK::MIN_DISK_ASSIGMENT),
            SortByNumber<SK>(QStringLiteral("tbsLargesttNode"), &SK::MAX_ASSIGNED_NODE),
            SortByNumber<SK>(QStringLiteral("tbsLargesttNodeSize"), &SK::MAX_DISK_ASSIGMENT),
            SortByNumber<SK>(QStringLiteral("tbsSkewDifference"), &SK::DIFFERENCE)};
}

// The copy writes the sizes in bytes, whatever the unit shown, and its headers say so.
std::vector<CopyColumn<SK>> SkewCopyColumns() {
    auto number = [](const char* header, auto field) {
        return CopyColumn<SK>{QString::fromLatin1(header),
                              [field](const SK& r) { return FormatGeneral(r.*field); }};
    };
    return {number("Record No", &SK::RECORD_NUM),
            {QStringLiteral("Tablespace"), [](const SK& r) { return r.TABLESPACE; }},
            {QStringLiteral("Rebalancer Mode"), [](const SK& r) { return r.REBALANCER_MODE; }},
            {QStringLiteral("State"), [](const SK& r) { return r.TBSP_STATE; }},
            number("Smallest Assigned Space Node", &SK::MIN_ASIGNED_NODE),
            number("Smallest Assigned Space Size (Bytes)", &SK::MIN_DISK_ASSIGMENT),
            number("Largest Assigned Space Node", &SK::MAX_ASSIGNED_NODE),
            number("Largest Assigned Space Size (Bytes)", &SK::MAX_DISK_ASSIGMENT),
            number("Size Difference (Bytes)", &SK::DIFFERENCE)};
}

DisplayList<SK> FilterTableSpaceSkewList(const RowList<SK>& loaded, const QString& text) {
    const TextSearch wanted(text);
    return RowsWhere(loaded, [&](const SK& r) { return wanted.foundIn(r.TABLESPACE); });
}

} // namespace

TableSpaceSkewView::TableSpaceSkewView(TablespacePageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)),
      units_(host_.factorGroup ? host_.factorGroup : new SizeUnitGroup(&ownUnit_, this)) {
    setObjectName(QStringLiteral("TableSpaceSkewView"));
    TBSPResultCopied = ViewCopyText("TBSPResultCopied", this);
    QWidget* toolBar =
        BuildViewToolBar(this,
                         {{"Object Info", "btnTableSpacePropertiesCurrentStatusSkweView", "Status"},
                          {"Object Info", "btnGetTableSpaceSkew", "Refresh"},
                          {"Object Info", "btnTables4SkewedTablespaces", "Tablespace Allocation"},
                          {"Object Info", "btnTableSpaceContainersFromSkewView", "TB Containers"},
                          {"Copy", "btnCopyTablesspaceSkewView", "Copy Result"},
                          {"General", "btnCommandsTableSpaceSkewView", "Commands"}},
                         buttons_, TBSPResultCopied);
    GroupFactorTablespaceSkewView =
        NumberFormatBox(*units_,
                        {{"rdTableSpaceSkewMB", "MB", kUnitMB},
                         {"rdTableSpaceSkewGB", "GB", kUnitGB},
                         {"rdTableSpaceSkewByte", "Bytes", kUnitBytesCapital},
                         {"rdTableSpaceSkewKB", "KB", kUnitKB}},
                        this);
    GroupFactorTablespaceSkewView->setObjectName(QStringLiteral("GroupFactorTablespaceSkewView"));
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(toolBar);
    leftLayout->addWidget(GroupFactorTablespaceSkewView, 0, Qt::AlignLeft);
    leftLayout->addStretch();
    ClearEdtSearchTBSPNameSkewView = ViewSearchEdit("ClearEdtSearchTBSPNameSkewView", this);
    buildGrid();
    LayOutView(this, left, {}, GridTablespaceDiskSkew, ClearEdtSearchTBSPNameSkewView);
    connectHandlers();
    FillTableSpaceSkewGrid();
}

QPushButton* TableSpaceSkewView::button(const char* name) const {
    return buttons_.at(QString::fromLatin1(name));
}

void TableSpaceSkewView::buildGrid() {
    GridSetup<SK> setup;
    setup.names = NamesFor<SK>(QStringLiteral("GridTablespaceDiskSkew"),
                               QStringLiteral("txtShownCountOfTableSpacesFoundSkedView"));
    setup.columns = SkewColumns();
    setup.sortFields = SkewSortFields();
    setup.sortState = host_.sortState;
    GridTablespaceDiskSkew = new Grid<SK>(std::move(setup), this);
    GridTablespaceDiskSkew->markedOnlyBox()->setText(QStringLiteral("Show  Only Marked Records"));
    GridTablespaceDiskSkew->setSizeUnit(&units_->unit());
    GridTablespaceDiskSkew->setCopyColumns(SkewCopyColumns());
    GridTablespaceDiskSkew->setLoader([this](const QString& text) {
        return GetTableSpaceDiskSkew(TablespaceConnection(host_), text, false);
    });
    GridTablespaceDiskSkew->setFilter(FilterTableSpaceSkewList);
}

void TableSpaceSkewView::connectHandlers() {
    auto on = [this](const char* name, void (TableSpaceSkewView::*handler)()) {
        connect(button(name), &QPushButton::clicked, this, Guarded(this, handler));
    };
    on("btnGetTableSpaceSkew", &TableSpaceSkewView::btnGetTableSpaceSkewClick);
    on("btnCopyTablesspaceSkewView", &TableSpaceSkewView::btnCopyTablesspaceSkewViewClick);
    on("btnTableSpacePropertiesCurrentStatusSkweView",
       &TableSpaceSkewView::btnTableSpacePropertiesCurrentStatusSkweViewClick);
    on("btnTables4SkewedTablespaces", &TableSpaceSkewView::btnTables4SkewedTablespacesClick);
    on("btnTableSpaceContainersFromSkewView",
       &TableSpaceSkewView::btnTableSpaceContainersFromSkewViewClick);
    on("btnCommandsTableSpaceSkewView", &TableSpaceSkewView::btnCommandsTableSpaceSkewViewClick);
    // Typing filters with the trimmed text; Enter reads anew.
    connect(ClearEdtSearchTBSPNameSkewView, &QLineEdit::textChanged, this,
            [this](const QString& t) {
                RunHandler(this, [&] { GridTablespaceDiskSkew->filter(t.trimmed()); });
            });
    RefilterOnEnter(ClearEdtSearchTBSPNameSkewView, GridTablespaceDiskSkew);
    connect(ClearEdtSearchTBSPNameSkewView, &QLineEdit::returnPressed, this,
            Guarded(this, &TableSpaceSkewView::btnGetTableSpaceSkewClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged}) {
        connect(GridTablespaceDiskSkew, signal, this, &TableSpaceSkewView::FillTableSpaceSkewGrid);
        connect(GridTablespaceDiskSkew, signal, TBSPResultCopied, &QLabel::clear);
    }
    GridTablespaceDiskSkew->bindRowActions({button("btnTableSpacePropertiesCurrentStatusSkweView"),
                                            button("btnTables4SkewedTablespaces"),
                                            button("btnTableSpaceContainersFromSkewView")});
    connect(units_, &SizeUnitGroup::unitChanged, this, [this] {
        if (GridTablespaceDiskSkew->lists().hasDisplay())
            GridTablespaceDiskSkew->refresh();
    });
}

// The search text goes into the statement as typed, untrimmed.
void TableSpaceSkewView::btnGetTableSpaceSkewClick() {
    GridTablespaceDiskSkew->load(ClearEdtSearchTBSPNameSkewView->text());
}

void TableSpaceSkewView::FillTableSpaceSkewGrid() {
    const bool rows = GridTablespaceDiskSkew->lists().displayCount() > 0;
    button("btnCopyTablesspaceSkewView")->setEnabled(rows);
    GroupFactorTablespaceSkewView->setEnabled(rows);
    button("btnCommandsTableSpaceSkewView")
        ->setEnabled(GridTablespaceDiskSkew->anyMarked() && host_.showCommands);
    GridTablespaceDiskSkew->markAllBox()->setEnabled(rows);
    GridTablespaceDiskSkew->markedOnlyBox()->setEnabled(
        GridTablespaceDiskSkew->lists().hasLoaded());
}

void TableSpaceSkewView::btnCopyTablesspaceSkewViewClick() {
    GridTablespaceDiskSkew->copyToClipboard();
    TBSPResultCopied->setText(kTablespaceCopiedText);
}

void TableSpaceSkewView::btnTableSpacePropertiesCurrentStatusSkweViewClick() {
    if (const SK* row = GridTablespaceDiskSkew->selectedDisplayRow())
        ShowTableSpaceStatusWindow(window(), host_, row->TABLESPACE, -1);
}

void TableSpaceSkewView::btnTables4SkewedTablespacesClick() {
    if (const SK* row = GridTablespaceDiskSkew->selectedDisplayRow())
        ShowTableSizeOnTwoPartitions(window(), TablespaceConnection(host_), *row,
                                     host_.showTableWindow);
}

void TableSpaceSkewView::btnTableSpaceContainersFromSkewViewClick() {
    if (const SK* row = GridTablespaceDiskSkew->selectedDisplayRow())
        ShowTableSpaceContainers(window(), TablespaceConnection(host_), TablespacePartitions(host_),
                                 row->TABLESPACE);
}

void TableSpaceSkewView::btnCommandsTableSpaceSkewViewClick() {
    if (!GridTablespaceDiskSkew->anyMarked()) {
        Dialogs().message(window(),
                          QStringLiteral("Mark the records you want to generate the commands for"));
        return;
    }
    std::vector<const SK*> marked;
    for (const SK* row : GridTablespaceDiskSkew->markedRows())
        marked.push_back(row);
    if (host_.showCommands)
        host_.showCommands(window(), TablespaceConnection(host_), marked);
}

void TableSpaceSkewView::releaseLists() {
    GridTablespaceDiskSkew->freeLists();
    GridTablespaceDiskSkew->refresh();
}
