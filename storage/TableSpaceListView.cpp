#include "storage/TableSpaceListView.h"

#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/grid/TextSearch.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/TablespaceReaders.h"
#include "storage/TablespaceViewParts.h"
#include "storage/TfmTableSpaceContainers.h"
#include "storage/TfmTableSpaceStandardProperties.h"
#include "storage/TfmTableSpaceStatusWindow.h"
#include "storage/TfmTableSpaceTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TS = TTableSpace;

bool showsStorageGroups() {
    return App().Db2Release > 10;
}

QString DropRecoveryImage(const TS& r) {
    if (r.DROP_RECOVERY == QLatin1String("Y"))
        return QStringLiteral("Image_Enable");
    if (r.DROP_RECOVERY == QLatin1String("N"))
        return QStringLiteral("Image_Disable");
    return {};
}

QString DecodedDataType(const TS& r) {
    const QString text = DataTypeText(r.DATATYPE);
    return text.isEmpty() ? QStringLiteral("UNKNOWN") : text;
}

std::vector<Column<TS>> TableSpaceListColumns() {
    return {
        CheckColumn<TS>(QStringLiteral("tbspcheckcolumn"), 24),
        TextColumn<TS>(
            "tbspid", "TBS. ID", "tbsId", [](const TS& r) { return QString::number(r.TBSPACEID); },
            60),
        TextColumn<TS>("tbspname", "Name", "tbsName", &TS::TBSPACE, 150),
        TextColumn<TS>("tbspowner", "Owner", "tbsOwner", &TS::OWNER, 100),
        ImageColumn<TS>(
            "tbspownertype", "Owner Type", "tbsOwnerType",
            [](const TS& r) { return OwnerTypeImageName(r.OWNERTYPE); }, 75),
        DateTimeColumn<TS>("tbspcreatetime", "Create Time", "tbsCreateTime", &TS::CREATE_TIME, 150),
        TextColumn<TS>("tbsptype", "Type", "tbsType", &TS::TBSPACETYPE, 50),
        TextColumn<TS>("tbsdatatype", "Data Type", "tbsDataType", DecodedDataType, 160),
        NumberColumn<TS>(
            "tbspoverhead", "Overhead", "tbsOverhead", CellKind::Number,
            [](const TS& r) { return r.OVERHEAD; }, 80, 2),
        NumberColumn<TS>(
            "tbsptransferrate", "Transfer Rate", "tbsTransferRate", CellKind::Number,
            [](const TS& r) { return r.TRANSFERRATE; }, 90, 2),
        ImageColumn<TS>("tbspdroprecovery", "Drop Recovery", "tbsDropRecovery", DropRecoveryImage,
                        90),
        TextColumn<TS>("tbspbufferpoolid", "Bufferpool", "tbsBPID", &TS::BUFFERPOOLNAME, 110),
        TextColumn<TS>("tbspnggroup", "DB Partiton Group", "tbsDbPartGroup", &TS::NGNAME, 130),
        TextColumn<TS>(
            "tbspdefiner", "Storage Group", "tbsDefiner",
            [](const TS& r) { return showsStorageGroups() ? r.SGNAME : QString(); }, 110),
    };
}

std::vector<SortField<TS>> TableSpaceSortFields() {
    return SortFieldsFor<TS>(
        u"TableSpace",
        {Field<TS>("TBSPACEID", &TS::TBSPACEID), Field<TS>("BUFFERPOOLID", &TS::BUFFERPOOLID),
         Field<TS>("TBSPACE", &TS::TBSPACE), Field<TS>("OWNER", &TS::OWNER),
         Field<TS>("OWNERTYPE", &TS::OWNERTYPE), Field<TS>("TBSPACETYPE", &TS::TBSPACETYPE),
         Field<TS>("DATATYPE", &TS::DATATYPE), Field<TS>("DROP_RECOVERY", &TS::DROP_RECOVERY),
         Field<TS>("NGNAME", &TS::NGNAME), Field<TS>("SGNAME", &TS::SGNAME),
         Field<TS>("CREATE_TIME", &TS::CREATE_TIME), Field<TS>("OVERHEAD", &TS::OVERHEAD),
         Field<TS>("TRANSFERRATE", &TS::TRANSFERRATE)});
}

std::vector<CopyColumn<TS>> TableSpaceCopyColumns() {
    auto text = [](const char* header, QString TS::*field) {
        return CopyColumn<TS>{QString::fromLatin1(header),
                              [field](const TS& r) { return r.*field; }};
    };
    return {
        {QStringLiteral("Record No"), [](const TS& r) { return QString::number(r.RECORD_NUM); }},
        text("Tablespace", &TS::TBSPACE),
        text("Owner", &TS::OWNER),
        text("Owner Type", &TS::OWNERTYPE),
        {QStringLiteral("Created Time"), [](const TS& r) { return FormatDateTime(r.CREATE_TIME); }},
        text("Type", &TS::TBSPACETYPE),
        {QStringLiteral("Data Type"), DecodedDataType},
        {QStringLiteral("Overhead"), [](const TS& r) { return FormatGeneral(r.OVERHEAD); }},
        {QStringLiteral("Transfer Rate"),
         [](const TS& r) { return FormatGeneral(r.TRANSFERRATE); }},
        text("Drop Recovery", &TS::DROP_RECOVERY),
        text("Buffer pool", &TS::BUFFERPOOLNAME),
        text("DB Partition Group", &TS::DBPGNAME),
        text("Storage Group", &TS::SGNAME)};
}

// Names containing the text, in any case.
DisplayList<TS> FilterTableSpaceList(const RowList<TS>& loaded, const QString& text) {
    const TextSearch wanted(text);
    return RowsWhere(loaded, [&](const TS& r) { return wanted.foundIn(r.TBSPACE); });
}

} // namespace

TableSpaceListView::TableSpaceListView(TablespacePageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("TableSpaceListView"));
    textTablesPaceResultCopied = ViewCopyText("textTablesPaceResultCopied", this);
    QWidget* toolBar =
        BuildViewToolBar(this,
                         {{"Object Info", "btnTableSpacePropertiesCurrentStatus", "Status"},
                          {"Object Info", "btnTableSpacesTablesMain", "TB. Tables"},
                          {"Object Info", "btnTableSpacesContainers", "TB Containers"},
                          {"Object Info", "btnGetTableSpaces", "Refresh"},
                          {"Object Info", "btnTableSpaceProperty", "More"},
                          {"Object Info", "btnTBBufferpoolProperties", "TB Bufferpool"},
                          {"Object Info", "btnTBPartitionGroup", "Partition Group"},
                          {"Object Info", "btnStorageGroup", "Storage Group"},
                          {"Copy", "btnTableSpacesCopyResults", "Copy Result"},
                          {"Authorizations", "btnTableSpaceAuthorization", "Authorization"},
                          {"Commands", "btnTablespaceReduceSize", "Commands"}},
                         buttons_, textTablesPaceResultCopied);
    ClearEdtSearchTBSPName = ViewSearchEdit("ClearEdtSearchTBSPName", this);
    buildGrid();
    LayOutView(this, toolBar, {}, GridTableSpaces, ClearEdtSearchTBSPName);
    connectHandlers();
    RefreshTableSpacesGrid();
}

QPushButton* TableSpaceListView::button(const char* name) const {
    return buttons_.at(QString::fromLatin1(name));
}

void TableSpaceListView::buildGrid() {
    GridSetup<TS> setup;
    setup.names = NamesFor<TS>(QStringLiteral("GridTableSpaces"),
                               QStringLiteral("txtShownCountOfTableSpacesFound"));
    setup.columns = TableSpaceListColumns();
    setup.sortFields = TableSpaceSortFields();
    setup.sortState = host_.sortState;
    GridTableSpaces = new Grid<TS>(std::move(setup), this);
    GridTableSpaces->setCopyColumns(TableSpaceCopyColumns());
    GridTableSpaces->setLoader([this](const QString& text) {
        return GetTableSpaceList(TablespaceConnection(host_), text, false, App().Db2Release);
    });
    GridTableSpaces->setFilter(FilterTableSpaceList);
    GridTableSpaces->setCellToolTip(QStringLiteral("tbspownertype"),
                                    [](const TS& r) { return r.OWNERTYPE; });
    GridTableSpaces->setCellToolTip(QStringLiteral("tbspdroprecovery"),
                                    [](const TS& r) { return r.DROP_RECOVERY; });
}

void TableSpaceListView::connectHandlers() {
    auto on = [this](const char* name, void (TableSpaceListView::*handler)()) {
        connect(button(name), &QPushButton::clicked, this, Guarded(this, handler));
    };
    on("btnGetTableSpaces", &TableSpaceListView::btnGetTableSpacesClick);
    on("btnTableSpacesCopyResults", &TableSpaceListView::btnTableSpacesCopyResultsClick);
    on("btnTableSpacePropertiesCurrentStatus",
       &TableSpaceListView::btnTableSpacePropertiesCurrentStatusClick);
    on("btnTableSpaceProperty", &TableSpaceListView::btnTableSpacePropertyClick);
    on("btnStorageGroup", &TableSpaceListView::btnStorageGroupClick);
    on("btnTBBufferpoolProperties", &TableSpaceListView::btnTBBufferpoolPropertiesClick);
    on("btnTBPartitionGroup", &TableSpaceListView::btnTBPartitionGroupClick);
    on("btnTablespaceReduceSize", &TableSpaceListView::btnTablespaceReduceSizeClick);
    on("btnTableSpacesContainers", &TableSpaceListView::btnTableSpacesContainersClick);
    on("btnTableSpacesTablesMain", &TableSpaceListView::btnTableSpacesTablesMainClick);
    // Typing filters the loaded rows; Enter reads anew.
    GridTableSpaces->bindSearchEdit(ClearEdtSearchTBSPName, false);
    RefilterOnEnter(ClearEdtSearchTBSPName, GridTableSpaces);
    connect(ClearEdtSearchTBSPName, &QLineEdit::returnPressed, this,
            Guarded(this, &TableSpaceListView::btnGetTableSpacesClick));
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridTableSpaces, signal, this, &TableSpaceListView::RefreshTableSpacesGrid);
    GridTableSpaces->bindRowActions({button("btnTableSpaceProperty"),
                                     button("btnTableSpacesCopyResults"),
                                     button("btnTableSpacesTablesMain")});
    // The state and the containers come from the monitoring views.
    for (const char* monitoring :
         {"btnTableSpacePropertiesCurrentStatus", "btnTableSpacesContainers"})
        GridTableSpaces->bindRowAction(button(monitoring), [] { return App().MonitoringAllowed; });
    if (host_.resources2) {
        GridTableSpaces->bindRowActions({button("btnTableSpaceAuthorization")});
        host_.resources2->BindButton(button("btnTableSpaceAuthorization"),
                                     QStringLiteral("PopupTableSpaceListSimple"),
                                     [this] { return GridTableSpaces->anyMarked(); });
    } else {
        button("btnTableSpaceAuthorization")->setEnabled(false);
    }
    GridTableSpaces->bindRowAction(button("btnTBBufferpoolProperties"),
                                   [](const TS& r) { return !r.BUFFERPOOLNAME.isEmpty(); });
    GridTableSpaces->bindRowAction(button("btnTBPartitionGroup"),
                                   [](const TS& r) { return !r.DBPGNAME.isEmpty(); });
    // Only a tablespace with a storage group opens the storage group window.
    GridTableSpaces->bindRowAction(button("btnStorageGroup"), [this] {
        const TS* row = GridTableSpaces->selectedDisplayRow();
        return row && !row->SGNAME.isEmpty() && bool(host_.showStorageGroup);
    });
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridTableSpaces, signal, textTablesPaceResultCopied, &QLabel::clear);
}

void TableSpaceListView::btnGetTableSpacesClick() {
    GridTableSpaces->load(ClearEdtSearchTBSPName->text().trimmed());
}

void TableSpaceListView::RefreshTableSpacesGrid() {
    const bool rows = GridTableSpaces->lists().displayCount() > 0;
    // Storage groups exist above release 10 only.
    GridTableSpaces->setHeaderEnabled(QStringLiteral("tbspdefiner"), showsStorageGroups());
    button("btnTablespaceReduceSize")
        ->setEnabled(GridTableSpaces->anyMarked() && host_.showCommands);
    GridTableSpaces->markAllBox()->setEnabled(rows);
    GridTableSpaces->markedOnlyBox()->setEnabled(GridTableSpaces->lists().hasLoaded());
}

void TableSpaceListView::btnTableSpacesCopyResultsClick() {
    GridTableSpaces->copyToClipboard();
    textTablesPaceResultCopied->setText(kTablespaceCopiedText);
}

void TableSpaceListView::btnTableSpacePropertiesCurrentStatusClick() {
    if (const TS* row = GridTableSpaces->selectedDisplayRow())
        ShowTableSpaceStatusWindow(window(), host_, row->TBSPACE, -1);
}

void TableSpaceListView::btnTableSpacePropertyClick() {
    const TS* row = GridTableSpaces->selectedDisplayRow();
    if (!row)
        return;
    TfmTableSpaceStandardProperties properties(window());
    properties.tablespaceItem = row;
    properties.InitializeData();
    Dialogs().exec(&properties);
}

void TableSpaceListView::btnTableSpacesContainersClick() {
    if (const TS* row = GridTableSpaces->selectedDisplayRow())
        ShowTableSpaceContainers(window(), TablespaceConnection(host_), TablespacePartitions(host_),
                                 row->TBSPACE);
}

void TableSpaceListView::btnTableSpacesTablesMainClick() {
    if (const TS* row = GridTableSpaces->selectedDisplayRow())
        ShowTablespaceTables(window(), TablespaceConnection(host_), host_.tables, row->TBSPACE);
}

void TableSpaceListView::btnTBBufferpoolPropertiesClick() {
    if (const TS* row = GridTableSpaces->selectedDisplayRow())
        ShowBufferPoolProperties(window(), TablespaceConnection(host_), row->BUFFERPOOLNAME);
}

void TableSpaceListView::btnTBPartitionGroupClick() {
    if (const TS* row = GridTableSpaces->selectedDisplayRow())
        ShowPartitionGroupProperties(window(), TablespaceConnection(host_), row->DBPGNAME);
}

void TableSpaceListView::btnStorageGroupClick() {
    const TS* row = GridTableSpaces->selectedDisplayRow();
    if (row && !row->SGNAME.isEmpty() && host_.showStorageGroup)
        host_.showStorageGroup(window(), TablespaceConnection(host_), row->SGNAME);
}

void TableSpaceListView::btnTablespaceReduceSizeClick() {
    if (!GridTableSpaces->anyMarked()) {
        Dialogs().message(window(),
                          QStringLiteral("Mark the tablespaces you want to generate commands for"));
        return;
    }
    std::vector<const TS*> marked;
    for (const TS* row : GridTableSpaces->markedRows())
        marked.push_back(row);
    if (host_.showCommands)
        host_.showCommands(window(), TablespaceConnection(host_), marked);
}

void TableSpaceListView::releaseLists() {
    GridTableSpaces->freeLists();
    GridTableSpaces->refresh();
}
