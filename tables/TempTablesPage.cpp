#include "tables/TempTablesPage.h"

#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"
#include "shell/WaitGuard.h"
#include "tables/TableObjectPageParts.h"
#include "tables/TempTableReaders.h"
#include "tables/TfmTempTableColums.h"
#include "tables/TfmTempTableProperties.h"
#include "tables/TfmTempTableStatus.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

using TempRow = TTempTable;

struct ApplStatusImage {
    const char* status;
    const char* image;
};
constexpr ApplStatusImage kTempApplStatusImages[] = {
    {"UOWEXEC", "Image_appl_Executing"},
    {"CONNECTPEND", "Image_appl_connectPending"},
    {"CONNECTED", "Image_appl_connectComplete"},
    {"UOWWAIT", "Image_appl_Waiting"},
    {"LOCKWAIT", "Image_appl_Locked"},
    {"WAITFOR_REMOTE", "Image_appl_waiting4RemoteNode"},
    {"BACKUP", "Image_appl_Backup"},
    {"RESTORE", "Image_appl_Restore"},
    {"ROLLBACK_ACT", "Image_appl_RollbackActive"},
    {"ROLLBACK_TO_SAVEPOINT", "Image_appl_Rollback2SavePoint"},
    {"DISCONNECTPEND", "Image_appl_Disconnect_Pending"},
    {"LOAD", "Image_appl_Fast_Load"},
    {"COMP", "Image_appl_Compile"},
    {"INTR", "Image_appl_Request_interrupted"},
    {"RECOMP", "Image_appl_recompiling"},
    {"REMOTE_RQST", "Image_appl_remote_Request"},
    {"TEND", "Image_appl_Transaction_ended"},
    {"THABRT", "Image_applTransaction_heuristically_rolled_back"},
    {"THCOMT", "Image_applTransaction_heuristically_commited"},
    {"TPREP", "Image_applTransaction_Prepared"},
    {"COMMIT_ACT", "Image_appl_ActiveCommit"},
    {"IOERROR_WAIT", "Image_appl_IO_error"},
    {"UNLOAD", "Image_appl_fast_unload"},
    {"QUIESCE_TABLESPACE", "Image_applTransaction_quescing_tablespace"},
};

const char* const kAllTempTypes = "All";

QString TempHandleText(const TempRow& t) {
    return FormatGeneral(t.APPLICATION_HANDLE);
}

std::vector<Column<TempRow>> TempTableColumns() {
    return {
        CheckColumn<TempRow>(QStringLiteral("CheckTempTables"), 24),
        TextColumn<TempRow>("TempTabSchema", "Table Schema", "temptabletableschema",
                            &TempRow::TABSCHEMA, 110),
        TextColumn<TempRow>("TempTabName", "Table Name", "temptabletablename", &TempRow::TABNAME,
                            160),
        TextColumn<TempRow>("TempTabAppId", "App ID.", "temptableappid", TempHandleText, 60),
        TextColumn<TempRow>("TempTableAppName", "Application Name", "temptableappname",
                            &TempRow::APPLICATION_NAME, 120),
        ImageColumn<TempRow>(
            "TempTableAppStatus", "Application Status", "temptableappstatus",
            [](const TempRow& t) { return TempTableApplStatusImage(t.APPL_STATUS); }, 115),
        TextColumn<TempRow>("TempTableInstantiator", "Instantiator", "temptableinstantiator",
                            &TempRow::INSTANTIATOR, 100),
        DateTimeColumn<TempRow>("TempTableInstatntiatorTime", "Creation Date",
                                "temptablecreateddate", &TempRow::INSTANTIATION_TIME, 150),
        TextColumn<TempRow>("TempTablePartitioned", "Partitioned", "temptablepartitioned",
                            &TempRow::PARTITION_MODE, 80),
        TextColumn<TempRow>("TempTablespace", "Tablespace", "temptabletablespace",
                            &TempRow::TBSP_NAME, 110),
        TextColumn<TempRow>("TempTablesOnCommit", "On Commit", "temptableoncommit",
                            &TempRow::ONCOMMIT, 80),
        TextColumn<TempRow>("TempTableOnRollBack", "On Rollback", "temptableonrollback",
                            &TempRow::ONROLLBACK, 80),
        TextColumn<TempRow>("TempTableLogged", "Logged", "temptablelogged", &TempRow::LOGGED, 60),
        CountColumn<TempRow>("TempTableColumns", "Columns", "temptablecolumns", &TempRow::COLCOUNT,
                             60),
    };
}

std::vector<SortField<TempRow>> TempTableSortFields() {
    return SortFieldsFor<TempRow>(
        u"TTempTable", {Field<TempRow>("TABSCHEMA", &TempRow::TABSCHEMA),
                        Field<TempRow>("TABNAME", &TempRow::TABNAME),
                        Field<TempRow>("APPLICATION_HANDLE", &TempRow::APPLICATION_HANDLE),
                        Field<TempRow>("APPLICATION_NAME", &TempRow::APPLICATION_NAME),
                        Field<TempRow>("APPL_STATUS", &TempRow::APPL_STATUS),
                        Field<TempRow>("INSTANTIATOR", &TempRow::INSTANTIATOR),
                        Field<TempRow>("INSTANTIATION_TIME", &TempRow::INSTANTIATION_TIME),
                        Field<TempRow>("PARTITION_MODE", &TempRow::PARTITION_MODE),
                        Field<TempRow>("TBSP_NAME", &TempRow::TBSP_NAME),
                        Field<TempRow>("ONCOMMIT", &TempRow::ONCOMMIT),
                        Field<TempRow>("ONROLLBACK", &TempRow::ONROLLBACK),
                        Field<TempRow>("LOGGED", &TempRow::LOGGED),
                        Field<TempRow>("COLCOUNT", &TempRow::COLCOUNT)});
}

QGroupBox* TempButtonGroup(const char* title, std::initializer_list<QPushButton*> buttons,
                           QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* row = new QHBoxLayout(group);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return group;
}

} // namespace

QStringList TempTableTypeItems() {
    return {QString::fromLatin1(kAllTempTypes), QStringLiteral("-"), QStringLiteral("Declared"),
            QStringLiteral("Created")};
}

QString TempTableApplStatusImage(const QString& status) {
    for (const ApplStatusImage& entry : kTempApplStatusImages)
        if (status == QLatin1StringView(entry.status))
            return QString::fromLatin1(entry.image);
    return status;
}

DisplayList<TempRow> FilterTempTableList(const RowList<TempRow>& loaded, const QString& schema,
                                         const QString& name) {
    const TextSearch inSchema(schema), inName(name);
    return RowsWhere(loaded, [&](const TempRow& t) {
        if (inSchema.isEmpty() && inName.isEmpty())
            return true;
        if (inName.isEmpty())
            return inSchema.foundIn(t.TABSCHEMA);
        if (inSchema.isEmpty())
            return inName.foundInAny(t.TABSCHEMA, t.TABNAME, t.PARTITION_MODE, TempHandleText(t),
                                     t.APPLICATION_NAME);
        return inSchema.foundIn(t.TABSCHEMA) && inName.foundIn(t.TABNAME);
    });
}

DisplayList<TempRow> FilterTempTableListByTableType(const DisplayList<TempRow>& rows,
                                                    const QString& item) {
    if (item == QLatin1StringView(kAllTempTypes))
        return rows;
    const QString type = item.trimmed().toUpper();
    DisplayList<TempRow> kept;
    for (TempRow* row : rows)
        if (row->TEMPTABTYPE.trimmed() == type)
            kept.push_back(row);
    return kept;
}

TempTablesPage::TempTablesPage(ObjectPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)), resources2_(host_.resources2) {
    setObjectName(QStringLiteral("TempTablesPage"));
    searchTempTable = ObjectPageSearchEdit("searchTempTable", this);
    ppTempTableType = new QComboBox(this);
    ppTempTableType->setObjectName(QStringLiteral("ppTempTableType"));
    // "-" is an ordinary item: choosing it shows no row.
    ppTempTableType->addItems(TempTableTypeItems());
    btnTempTableProperties = ObjectPageButton("btnTempTableProperties", "More", this);
    btnTempTableColumns = ObjectPageButton("btnTempTableColumns", "Columns", this);
    btnTempTableStatus = ObjectPageButton("btnTempTableStatus", "Status/Size", this);
    btnGetTempTables = ObjectPageButton("btnGetTempTables", "Refresh", this);
    buildGrid();
    layOut();
    connectHandlers();
}

TempTablesPage::~TempTablesPage() {
    for (const char* name : {"DisplayOneTempTableStatus", "DisplayMultipleTempTableStatus"})
        Launchers().Unregister(QString::fromLatin1(name));
}

void TempTablesPage::buildGrid() {
    GridSetup<TempRow> setup;
    setup.names =
        NamesFor<TempRow>(QStringLiteral("GridTempTables"), QStringLiteral("edtTempTablesFound"));
    setup.columns = TempTableColumns();
    setup.sortFields = TempTableSortFields();
    setup.sortState = host_.sortState;
    GridTempTables = new Grid<TempRow>(std::move(setup), this);
    GridTempTables->setLoader([this](const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return GetTempTables(PageConnection(host_), schema, name);
    });
    GridTempTables->setFilter([this](const RowList<TempRow>& loaded, const QString& text) {
        QString schema, name;
        SplitQualifiedName(text, schema, name);
        return FilterTempTableListByTableType(FilterTempTableList(loaded, schema, name),
                                              ppTempTableType->currentText());
    });
    // Every status shows by name when pointed at, also one without an image.
    GridTempTables->setCellToolTip(QStringLiteral("TempTableAppStatus"),
                                   [](const TempRow& t) { return t.APPL_STATUS; });
}

void TempTablesPage::layOut() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(searchTempTable);
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), this);
    typeLabel->setBuddy(ppTempTableType);
    bar->addWidget(typeLabel);
    bar->addWidget(ppTempTableType);
    bar->addWidget(
        TempButtonGroup("Object Information",
                        {btnTempTableProperties, btnTempTableColumns, btnTempTableStatus}, this));
    bar->addWidget(TempButtonGroup("Refresh", {btnGetTempTables}, this));
    bar->addStretch();
    layout->addLayout(bar);
    auto* strip = new QHBoxLayout;
    // Room for "1,234 Records Found".
    GridTempTables->countLabel()->setMinimumWidth(170);
    strip->addWidget(GridTempTables->countLabel());
    strip->addWidget(GridTempTables->markedOnlyBox());
    strip->addStretch();
    layout->addLayout(strip);
    layout->addWidget(GridTempTables, 1);
}

void TempTablesPage::connectHandlers() {
    GridTempTables->bindSearchEdit(searchTempTable);
    RefilterOnFocus(searchTempTable, [this] { searchTempTableEnter(); });
    connect(ppTempTableType, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler(this, [&] { GridTempTables->filter(); }); });
    const std::pair<QPushButton*, void (TempTablesPage::*)()> buttons[] = {
        {btnGetTempTables, &TempTablesPage::btnGetTempTablesClick},
        {btnTempTableProperties, &TempTablesPage::btnTempTablePropertiesClick},
        {btnTempTableColumns, &TempTablesPage::btnTempTableColumnsClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    GridTempTables->bindRowActions(
        {btnTempTableProperties, btnTempTableColumns, btnTempTableStatus});
    connect(GridTempTables, &GridView::refreshed, this, [this] {
        GridTempTables->markAllBox()->setEnabled(GridTempTables->lists().displayCount() > 0);
    });
    GridTempTables->markAllBox()->setEnabled(false);

    Launchers().Register(QStringLiteral("DisplayOneTempTableStatus"),
                         [this] { DisplayOneTempTableStatus(); });
    Launchers().Register(QStringLiteral("DisplayMultipleTempTableStatus"),
                         [this] { DisplayMultipleTempTableStatus(); });
    if (resources2_)
        resources2_->BindButton(btnTempTableStatus, QStringLiteral("PopupTempTableStatus"),
                                [this] { return GridTempTables->anyMarked(); });
    else
        connect(btnTempTableStatus, &QPushButton::clicked, this,
                Guarded(this, &TempTablesPage::DisplayOneTempTableStatus));
}

void TempTablesPage::btnGetTempTablesClick() {
    GridTempTables->load(searchTempTable->text());
}

void TempTablesPage::searchTempTableEnter() {
    if (GridTempTables->lists().hasLoaded() && GridTempTables->lists().displayCount() == 0)
        GridTempTables->filter(searchTempTable->text());
}

void TempTablesPage::btnTempTablePropertiesClick() {
    const TempRow* row = GridTempTables->selectedDisplayRow();
    if (!row)
        return;
    TfmTempTableProperties window(this);
    window.thisObject = row;
    window.InitializeData();
    Dialogs().exec(&window);
}

void TempTablesPage::btnTempTableColumnsClick() {
    const TempRow* row = GridTempTables->selectedDisplayRow();
    if (!row)
        return;
    ShowTempTableColumns(this, PageConnection(host_), row->TABSCHEMA, row->TABNAME,
                         row->APPLICATION_HANDLE);
}

void TempTablesPage::DisplayOneTempTableStatus() {
    const TempRow* row = GridTempTables->selectedDisplayRow();
    if (!row)
        return;
    TfmTempTableStatus window(PageConnection(host_), true, this);
    window.tempTableSchema = row->TABSCHEMA;
    window.tempTableName = row->TABNAME;
    window.tab_file_id = row->TAB_FILE_ID;
    window.app_id = row->APPLICATION_HANDLE;
    window.app_name = row->APPLICATION_NAME;
    window.GetTableInfo(window.tempTableSchema, window.tempTableName, window.tab_file_id);
    Dialogs().exec(&window);
}

void TempTablesPage::DisplayMultipleTempTableStatus() {
    TfmTempTableStatus window(PageConnection(host_), false, this);
    // Every marked loaded row, also those the search text or the type hides.
    for (const TempRow* row : GridTempTables->markedRows())
        window.this_temp_table_list.push_back(
            {row->TABSCHEMA, row->TABNAME, row->TAB_FILE_ID, row->APPLICATION_HANDLE});
    if (!window.this_temp_table_list.empty())
        window.LoadSizes(host_.ddl);
    Dialogs().exec(&window);
}

void TempTablesPage::releaseLists() {
    GridTempTables->freeLists();
    GridTempTables->refresh();
}
