#include "shell/main/MainClientForm.h"

#include "monitoring/ActivitiesPage.h"
#include "monitoring/ApplicationsPage.h"
#include "monitoring/DatabaseSnapshot.h"
#include "monitoring/DynamicStatementsPage.h"
#include "monitoring/HadrPage.h"
#include "monitoring/HadrReaders.h"
#include "monitoring/HistoryPage.h"
#include "monitoring/LogUtilizationPage.h"
#include "monitoring/MembersPage.h"
#include "monitoring/MemoryPoolsPage.h"
#include "monitoring/SnapshotsFrame.h"
#include "objects/FunctionsPage.h"
#include "objects/ModulesPage.h"
#include "objects/PackagesPage.h"
#include "objects/ProceduresPage.h"
#include "objects/SchemasPage.h"
#include "objects/SequencesPage.h"
#include "objects/TablespaceWindowLenders.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "security/ObjectTabAuthorization.h"
#include "security/RolesPage.h"
#include "security/UsersPage.h"
#include "shell/About.h"
#include "shell/AfterConnectReaders.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/ConnectionForm.h"
#include "shell/Dialogs.h"
#include "shell/ElidingLabel.h"
#include "shell/GeneralConfiguration.h"
#include "shell/Handler.h"
#include "shell/Preferences.h"
#include "shell/ProgramOptions.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/SizeUnitGroup.h"
#include "shell/StatementRoad.h"
#include "shell/WaitGuard.h"
#include "storage/GlobalObjectWindows.h"
#include "storage/TableSpaceGraphView.h"
#include "storage/TableSpaceListView.h"
#include "storage/TableSpaceSkewView.h"
#include "storage/TableSpaceStatusView.h"
#include "storage/TablespaceViewTabs.h"
#include "storage/TfmTableSpaceContainers.h"
#include "tables/ColumnsPage.h"
#include "tables/ConstraintsPage.h"
#include "tables/IndexesPage.h"
#include "tables/TablesPage.h"
#include "tables/TablespaceTableLenders.h"
#include "tables/TempTablesPage.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmDataSkewAnalysis.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tables/TriggersPage.h"
#include "wlm/WorkActionsPage.h"
#include "wlm/WorkClassesPage.h"
#include "wlm/WorkLoadsPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

// Controls a start-up reset empties and disables, by objectName.
struct StartupResets {
    std::vector<const char*> cleared;
    std::vector<const char*> disabled;
};

namespace {

const QString kProgramCaption = QStringLiteral("Velquar101");

struct PageSpec {
    const char* name;
    const char* caption;
    bool plainCaption = false;
};

// A tab with one page is its own page; a tab with several holds a sub-tab control.
struct TabSpec {
    const char* name;
    const char* caption;
    const char* subTabControl;
    std::vector<PageSpec> pages;
};

const std::vector<TabSpec>& tabTable() {
    static const std::vector<TabSpec> tabs{
        {"TabItemSnapshots",
         "Snapshots",
         "TabControlRealTimeInfo",
         {{"TabItemApplicationRunning", "Applications"},
          {"TabItemDynamicStatements", "Dynamic Statements"},
          {"TabItemActivityRunning", "Activities"},
          {"TabItemDBSnap", "Database"},
          {"TabItemDBLogging", "Log Utilization"},
          {"TabItemMembers", "Members"},
          {"TabItemHistory", "History"},
          {"TabItemInstanceMemory", "Memory Pools"},
          {"TabItemHADR", "HADR"}}},
        {"TabItemTableSpaces",
         "Tablespaces",
         "TabControlTableSpaceViews",
         {{"TabItemTableSpaceListView", "List View"},
          {"TabItemTableSpaceStatusView", "Status View"},
          {"TabItemTableSpaceSkewView", "Space Allocation View"},
          {"TabItemTableSpaceGraphView", "Graph View"}}},
        {"TabItemTables",
         "Tables",
         "TabControlTables",
         {{"TabItemTablesPermanent", "Permanent"}, {"TabItemTablesTemporary", "Temporary"}}},
        {"TabItemUsers",
         "Users",
         "TabControlUserPriviledges",
         {{"TabItemUserGeneralDBAuthorities", "Authorities", true},
          {"TabItemUserDatabaseAuthorities", "DataBase"},
          {"TabItemUserRoleUser", "Role Users"},
          {"tabItemUserTables", "Tables", true},
          {"tabItemUserTableSpaces", "Tablespaces", true},
          {"tabItemUserRoutines", "Routines"},
          {"TabItemUsersSchemaAuthorities", "Schemas"},
          {"TabItemSequenceAuthorities", "Sequences "},
          {"TabItemUserIndexAuthorities", "Indexes"},
          {"TabItemUserModuleAuthorities", "Modules"},
          {"TabItemUserPackageAuthorization", "Packages"},
          {"TabItemUserWLMAuthorities", "WLM"},
          {"TabItemUserRoleAuthorities", "Roles"}}},
        {"TabItemRoutines",
         "Routines",
         "TabControlRoutines",
         {{"TabItemProcedures", "Procedures", true}, {"TabItemFunctions", "Functions", true}}},
        {"TabItemPackages", "Packages", nullptr, {}},
        {"TabItemIndexes", "Indexes", nullptr, {}},
        {"TabItemColumns", "Columns", nullptr, {}},
        {"TabItemConstraints", "Constraints", nullptr, {}},
        {"TabItemModules", "Modules", nullptr, {}},
        {"TabItemRoles", "Roles", nullptr, {}},
        {"TabItemSequences", "Sequences", nullptr, {}},
        {"TabItemTriggers", "Triggers", nullptr, {}},
        {"TabItemSchema", "Schemas", nullptr, {}},
        {"TabItemWLM",
         "WLM",
         "TabControlWorkLoad",
         {{"TabItemWorkLoads", "Work Loads"},
          {"TabItemWorkClasses", "Work Classes", true},
          {"TabItemWorkActions", "Work Actions", true}}},
    };
    return tabs;
}

// Controls that the tabs' column builders create; the start-up resets run once they
// exist and reach them by name (the Users tab's again once its builders have run).
const StartupResets kMainTabResets{
    {"editTableSpacename", "ClearEdtSearchTBSPName", "txtInfoStoreProcedureGridCopied",
     "txtInfoFunctionsGridCopied", "txtInfopackagesGridCopied"},
    {"btnMultipleDDL", "btnTableRedistribution", "btnTableCustomCommands"},
};
const StartupResets kUserTabResets{
    {"clrEdtUserTableAuthTabSchema"},
    {"btnModifyTablePermisions", "btnModifyTableSpacePermisions", "btnModifyRoutinePermisions"},
};
const char* const kUserSearchEdit = "UserListClearingEdit";
const char* const kTableSearchEdit = "txtTableName";

// What a standby database may not use: pages and tabs, by objectName.
const char* const kClosedOnStandby[] = {
    "TabItemConstraints",
    "TabItemDynamicStatements",
    "TabItemInstanceMemory",
    "TabItemTables",
    "TabItemTablesPermanent",
    "TabItemIndexes",
    "TabItemModules",
    "TabItemTableSpaces",
    "TabItemSequences",
    "TabItemUsers",
    "TabItemPackages",
    "TabItemProcedures",
    "TabItemWLM",
    "TabItemMembers",
    "TabItemTriggers",
    "TabItemRoutines",
    "TabItemRoles",
    "TabItemColumns",
    "TabItemHistory",
    "TabItemSchema",
    "TabItemApplicationRunning",
    "TabItemDBSnap",
    "TabItemDBLogging",
    "TabItemActivityRunning",
};
const char* const kStandbyMenus[] = {"MenuConfiguration", "MenuGlobalObjects"};

// Usable only with more than one database partition.
const char* const kMultiPartitionControls[] = {
    "TabItemTableSpaceSkewView",
    "grpTableSpaceGraphMultiPartition",
    "rbtnAllNodeTbsp",
    "chkTableSpacesGroupedbydbPartNo",
};
const char* const kSummarizedPerTablespace = "chkTableSpacesGroupedbydbPartNo";

// Usable only with the right to read the monitoring views.
const char* const kMonitoringPages[] = {
    "TabItemSnapshots",
    "TabItemTableSpaceStatusView",
    "TabItemTableSpaceGraphView",
    "TabItemTablesTemporary",
};

// Release stages: the bar's position after each, and the loaded lists it releases (each
// with its display list, so no display list outlives its rows).
struct ReleaseStage {
    int bar;
    std::vector<const char*> lists;
};
const std::vector<ReleaseStage>& releaseStages() {
    static const std::vector<ReleaseStage> stages{
        {3, {"ListOfMembers"}},
        {18,
         {"listOfDynStmt", "ListOfSnapDB", "ListOfLogUtilization", "ListOfDbPartitons",
          "ListOfApplication", "listOfTables", "listOfIndexes", "listOfSequences", "listOfSchemas",
          "listTableSpaceStatusView", "listOfRoles", "listOfModules"}},
        {30,
         {"listOfDataPool", "listOfWorkLoads", "listOfActivities", "listOfWorkLoadClass",
          "listOfWorkActions", "listOfHistory", "listOfInstanceMemory", "listOfTempTables"}},
        {45,
         {"listOfProcedures", "listOfFunctions", "listOfPackages", "listOfConstraints", "UserList",
          "UserListOfTables", "userListOfTableSpaces"}},
        {60, {"userListOfRoutines", "userListOfSchema", "userListOfSequence"}},
        {80,
         {"listOfTableSpaces4SkewView", "userListOfIndex", "userListOfModules",
          "userListOfPackages", "userListOfWLM", "listOfColumns", "userListOfRoleUser",
          "userListOfDbAutorities", "userListOfRoles"}},
        {95,
         {"userListOfGeneralDBAuthorities", "listOfTableSpaces4GraphView",
          "listOfTableSpaces4ListView", "listOfTriggers"}},
    };
    return stages;
}

// Combos and lists of later pages that a new connection empties, by objectName.
const char* const kClearedCombos[] = {"CbDbPartition", "CbDbPartition4Activities",
                                      "cbdbDynStmDbPartitions", "ComboTableSpaceList"};
const char* const kClearedListBoxes[] = {"ListBoxLogUtilization"};

QString historyStamp(const QDateTime& moment) {
    // Year, month, day, hour, minute, second: 14 digits.
    return moment.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QWidget* newPage(const char* name, QWidget* parent = nullptr) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace

TMainClientForm::TMainClientForm(QWidget* parent)
    : QMainWindow(parent), captionText(kProgramCaption), factor(kUnitMB),
      factor_instanceMemory(kUnitMB), factor_dataPool(kUnitMB) {
    setObjectName(QStringLiteral("MainClientForm"));
    App().connection = &SQLConnection1;
    showConnectionDialog = [this] {
        QString comment;
        const bool accepted = TfmConnectionForm::run(this, nullptr, &comment);
        return ConnectionChoice{accepted, comment};
    };
    resize(1670, 1000);
    setWindowTitle(captionText);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClientFormBackground"));
    central->setStyleSheet(QStringLiteral("#MainClientFormBackground { background: #e6e6e6; }"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    buildHeaderStrip(central);
    buildTabs(central);
    buildMenus();
    buildFloatingPanel(central);
    buildHistoryRange();
    buildPartitionCombos();
    factorGroup = new SizeUnitGroup(&factor, this);
    buildSnapshotsFrame();
}

TMainClientForm::~TMainClientForm() {
    UnregisterObjectTabAuthorizationLaunchers();
    if (App().connection == &SQLConnection1)
        App().connection = nullptr;
}

void TMainClientForm::buildHeaderStrip(QWidget* parent) {
    RectangleMostTop = new QFrame(parent);
    RectangleMostTop->setObjectName(QStringLiteral("RectangleMostTop"));
    RectangleMostTop->setStyleSheet(QStringLiteral(
        "#RectangleMostTop { background: #f7f7f7; border-bottom: 1px solid #c8ccd2; }"));
    auto* grid = new QGridLayout(RectangleMostTop);
    grid->setContentsMargins(10, 6, 10, 6);

    auto addLine = [&](int row, const QString& label, QLabel*& value, const char* name) {
        grid->addWidget(new QLabel(label, RectangleMostTop), row, 0, Qt::AlignRight);
        value = new QLabel(RectangleMostTop);
        value->setObjectName(QString::fromLatin1(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1);
    };
    addLine(0, QStringLiteral("Instance:"), txtDatabseSnapStatus, "txtDatabseSnapStatus");
    addLine(1, QStringLiteral("Catalog Partition:"), txtDatabaseSnapCatalogPartitionDB,
            "txtDatabaseSnapCatalogPartitionDB");
    addLine(2, QStringLiteral("User:"), txtUnixUserConnected, "txtUnixUserConnected");
    grid->setColumnStretch(1, 1);

    // A long comment is shortened rather than push Connect and Exit off the screen.
    txtDatabaseName = new ElidingLabel(RectangleMostTop);
    txtDatabaseName->setObjectName(QStringLiteral("txtDatabaseName"));
    QFont large = txtDatabaseName->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    txtDatabaseName->setFont(large);
    grid->addWidget(txtDatabaseName, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignVCenter);

    Button1 = new QPushButton(QStringLiteral("Connect"), RectangleMostTop);
    Button1->setObjectName(QStringLiteral("Button1"));
    btnExitApp = new QPushButton(QStringLiteral("Exit"), RectangleMostTop);
    btnExitApp->setObjectName(QStringLiteral("btnExitApp"));
    grid->addWidget(Button1, 0, 3, 2, 1);
    grid->addWidget(btnExitApp, 0, 4, 2, 1);
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TMainClientForm::Button1Click));
    // Exit also works during a run: the close it asks waits for the run, as the desktop's.
    LetExitThrough(btnExitApp);
    connect(btnExitApp, &QPushButton::clicked, this, &TMainClientForm::btnExitAppClick);

    parent->layout()->addWidget(RectangleMostTop);
}

void TMainClientForm::buildTabs(QWidget* parent) {
    TabControlMainForm = new CaptionTabWidget(parent);
    TabControlMainForm->setObjectName(QStringLiteral("TabControlMainForm"));
    TfmResources::applyStyle(TabControlMainForm, QStringLiteral("TabControl1Style1"));
    for (const TabSpec& tab : tabTable()) {
        QWidget* tabPage = newPage(tab.name);
        if (tab.subTabControl) {
            auto* sub = new CaptionTabWidget(tabPage);
            sub->setObjectName(QString::fromLatin1(tab.subTabControl));
            for (const PageSpec& spec : tab.pages) {
                const int index = sub->addTab(newPage(spec.name), QString::fromUtf8(spec.caption));
                sub->captionBar()->setPlainCaption(index, spec.plainCaption);
            }
            tabPage->layout()->addWidget(sub);
        }
        TabControlMainForm->addTab(tabPage, QString::fromUtf8(tab.caption));
    }
    connect(TabControlMainForm, &QTabWidget::currentChanged, this,
            Guarded(this, &TMainClientForm::TabControlMainFormChange));
    parent->layout()->addWidget(TabControlMainForm);
}

void TMainClientForm::buildMenus() {
    using Handler = void (TMainClientForm::*)();
    struct Item {
        const char* name; // nullptr: a separator
        const char* caption;
        Handler handler;
    };
    struct Menu {
        const char* name;
        const char* caption;
        std::vector<Item> items;
    };
    const std::vector<Menu> menus{
        {"MenuDatabaseConnections",
         "Database Connections",
         {{"MenuItemConnect", "Connect to a Database", &TMainClientForm::MenuItemConnectClick},
          {"MenuItem9", "Free Memory from All Lists", &TMainClientForm::MenuItem9Click},
          {nullptr, nullptr, nullptr},
          {"MenuItem15", "Close", &TMainClientForm::MenuItem15Click}}},
        {"MenuConfiguration",
         "Configuration",
         {{"MenuItem10", "Instance Database Manager", &TMainClientForm::MenuItem10Click},
          {"MenuItem7", "Database Configuration", &TMainClientForm::MenuItem7Click},
          {"MenuItemNodeCfg", "Node Configuration File", &TMainClientForm::MenuItemNodeCfgClick},
          {"MenuItemEnv", "DB2 Enviroment", &TMainClientForm::MenuItemEnvClick},
          {nullptr, nullptr, nullptr},
          {"MenuItem11", "User Preferences", &TMainClientForm::MenuItem11Click}}},
        {"MenuGlobalObjects",
         "Global Objects",
         {{"MenuItem12", "Partition Groups", &TMainClientForm::MenuItem12Click},
          {"MenuItem13", "Bufferpools", &TMainClientForm::MenuItem13Click},
          {"MenuItem16", "Containers", &TMainClientForm::MenuItem16Click},
          {"MenuItem17", "Storage Groups", &TMainClientForm::MenuItem17Click}}},
        {"MenuHelp", "Help", {{"MenuItem8", "About", &TMainClientForm::MenuItem8Click}}},
    };

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    for (const Menu& spec : menus) {
        QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(spec.caption));
        menu->setObjectName(QString::fromLatin1(spec.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(spec.name));
        for (const Item& item : spec.items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            connect(action, &QAction::triggered, this, Guarded(this, item.handler));
        }
    }
}

void TMainClientForm::buildFloatingPanel(QWidget* parent) {
    FloatingRect = new QFrame(parent);
    FloatingRect->setObjectName(QStringLiteral("FloatingRect"));
    FloatingRect->setFrameShape(QFrame::StyledPanel);
    FloatingRect->setStyleSheet(QStringLiteral(
        "#FloatingRect { background: #ffffff; border: 1px solid #9a9a9a; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(FloatingRect);
    txtTextProgressInfo = new QLabel(FloatingRect);
    txtTextProgressInfo->setObjectName(QStringLiteral("txtTextProgressInfo"));
    prbFreeMem = new QProgressBar(FloatingRect);
    prbFreeMem->setObjectName(QStringLiteral("prbFreeMem"));
    prbFreeMem->setRange(0, 100);
    btnCancelProcess = new QPushButton(QStringLiteral("Cancel"), FloatingRect);
    btnCancelProcess->setObjectName(QStringLiteral("btnCancelProcess"));
    btnCancelProcess->hide();
    connect(btnCancelProcess, &QPushButton::clicked, this, [this] { CancelProcess = true; });
    layout->addWidget(txtTextProgressInfo);
    layout->addWidget(prbFreeMem);
    layout->addWidget(btnCancelProcess, 0, Qt::AlignRight);
    FloatingRect->resize(420, 90);
    FloatingRect->hide();
}

void TMainClientForm::buildHistoryRange() {
    QWidget* history = page(QStringLiteral("TabItemHistory"));
    auto* row = new QHBoxLayout;
    auto addRange = [&](const QString& label, QDateEdit*& calendar, const char* calendarName,
                        QLineEdit*& edit, const char* editName) {
        row->addWidget(new QLabel(label, history));
        calendar = new QDateEdit(history);
        calendar->setObjectName(QString::fromLatin1(calendarName));
        calendar->setCalendarPopup(true);
        edit = new QLineEdit(history);
        edit->setObjectName(QString::fromLatin1(editName));
        row->addWidget(calendar);
        row->addWidget(edit);
    };
    addRange(QStringLiteral("From:"), CalendarHistoryFrom, "CalendarHistoryFrom", edtHistoryFrom,
             "edtHistoryFrom");
    addRange(QStringLiteral("To:"), CalendarHistoryTo, "CalendarHistoryTo", edtHistoryto,
             "edtHistoryto");
    row->addStretch();
    static_cast<QVBoxLayout*>(history->layout())->addLayout(row);
    static_cast<QVBoxLayout*>(history->layout())->addStretch();
}

QWidget* TMainClientForm::page(const QString& objectName) const {
    return TabControlMainForm->findChild<QWidget*>(objectName);
}

CaptionTabWidget* TMainClientForm::tabControl(const QString& objectName) const {
    if (objectName == TabControlMainForm->objectName())
        return TabControlMainForm;
    return TabControlMainForm->findChild<CaptionTabWidget*>(objectName);
}

bool TMainClientForm::FormCreate() {
    fmResources_ = std::make_unique<TfmResources>();
    CreateResource2();
    captionText = kProgramCaption;
    setWindowTitle(captionText);
    factor = factor_instanceMemory = factor_dataPool = kUnitMB;
    App().ListReleaseArmed = false;
    setHistoryDefaults();
    LoadUserPreferences();
    listOfUserHasBeenFilledFirstTime = false;
    // The builders create the controls the resets then act on.
    BuildGridColumns();
    registerAuthorizationLaunchers();
    setStartupControlStates(kMainTabResets);
    setStartupControlStates(kUserTabResets);
    resetUserSearchEdit();
    setStartupActivePages();
    setFrameEnabled(false);

    App().ConnectionAccepted = false;
    RunHandler(this, [this] { MenuItemConnectClick(); });
    if (ended_)
        return false;
    RepaintNow();
    if (App().preferences.showApplicationAtStartup && App().ConnectionAccepted)
        RunHandler(this, [this] { btnGetAplicationsClick(); });
    return true;
}

void TMainClientForm::setHistoryDefaults() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime weekAgo = now.addDays(-7);
    CalendarHistoryFrom->setDate(weekAgo.date());
    CalendarHistoryTo->setDate(now.date());
    edtHistoryFrom->setText(historyStamp(weekAgo));
    edtHistoryto->setText(historyStamp(now));
}

void TMainClientForm::setStartupControlStates(const StartupResets& resets) {
    for (const char* name : resets.cleared) {
        if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->clear();
        else if (auto* text = findChild<QLabel*>(QString::fromLatin1(name)))
            text->clear();
    }
    for (const char* name : resets.disabled)
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
            control->setEnabled(false);
}

void TMainClientForm::resetUserSearchEdit() {
    if (auto* userSearch = findChild<QLineEdit*>(QString::fromLatin1(kUserSearchEdit)))
        userSearch->setText(QStringLiteral("type here to look for a user"));
}

void TMainClientForm::setStartupActivePages() {
    const std::pair<const char*, const char*> active[] = {
        {"TabControlMainForm", "TabItemSnapshots"},
        {"TabControlRealTimeInfo", "TabItemApplicationRunning"},
        {"TabControlRoutines", "TabItemProcedures"},
        {"TabControlTableSpaceViews", "TabItemTableSpaceListView"},
        {"TabControlTables", "TabItemTablesPermanent"},
    };
    for (const auto& [control, pageName] : active)
        tabControl(QString::fromLatin1(control))
            ->setCurrentWidget(page(QString::fromLatin1(pageName)));
}

void TMainClientForm::setFrameEnabled(bool enabled) {
    TabControlMainForm->setEnabled(enabled);
    RectangleMostTop->setEnabled(enabled);
}

void TMainClientForm::BuildApplicationColumns() {
    snapshotsFrame->buildApplicationsPage();
    ApplicationsPage* applications = snapshotsFrame->applicationsPage();
    RegisterList(
        QStringLiteral("ListOfApplication"), [applications] { applications->releaseLists(); },
        [applications] { applications->releaseLists(); });
}

namespace {
// A schema-object page in its tab page, its loaded list registered for the resets.
template <class Page>
Page* AddObjectPage(TMainClientForm* window, const ObjectPageHost& host, const char* pageName,
                    const char* listName) {
    QWidget* hostPage = window->page(QString::fromLatin1(pageName));
    auto* objectPage = new Page(host, hostPage);
    hostPage->layout()->addWidget(objectPage);
    window->RegisterList(
        QString::fromLatin1(listName), [objectPage] { objectPage->releaseLists(); },
        [objectPage] { objectPage->releaseLists(); });
    return objectPage;
}
} // namespace

ObjectPageHost TMainClientForm::objectPageHost() {
    ObjectPageHost host;
    host.connection = &SQLConnection1;
    host.sortState = &mainSort;
    host.resources2 = fmResource2_.get();
    host.ddl = DdlLaunchHost();
    return host;
}

void TMainClientForm::BuildProcedureColumns() {
    proceduresPage = AddObjectPage<ProceduresPage>(this, objectPageHost(), "TabItemProcedures",
                                                   "listOfProcedures");
}

void TMainClientForm::BuildFunctionColumns() {
    functionsPage =
        AddObjectPage<FunctionsPage>(this, objectPageHost(), "TabItemFunctions", "listOfFunctions");
}

void TMainClientForm::BuildPackageColumns() {
    packagesPage =
        AddObjectPage<PackagesPage>(this, objectPageHost(), "TabItemPackages", "listOfPackages");
}

void TMainClientForm::BuildSchemaColumns() {
    schemasPage =
        AddObjectPage<SchemasPage>(this, objectPageHost(), "TabItemSchema", "listOfSchemas");
}

void TMainClientForm::BuildSequenceColumns() {
    sequencesPage =
        AddObjectPage<SequencesPage>(this, objectPageHost(), "TabItemSequences", "listOfSequences");
}

void TMainClientForm::BuildTableListColumns() {
    tablesPage =
        AddObjectPage<TablesPage>(this, objectPageHost(), "TabItemTablesPermanent", "listOfTables");
}

void TMainClientForm::BuildTempTableColumns() {
    tempTablesPage = AddObjectPage<TempTablesPage>(this, objectPageHost(), "TabItemTablesTemporary",
                                                   "listOfTempTables");
}

void TMainClientForm::BuildColumnListColumns() {
    columnsPage =
        AddObjectPage<ColumnsPage>(this, objectPageHost(), "TabItemColumns", "listOfColumns");
}

void TMainClientForm::BuildIndexColumns() {
    indexesPage =
        AddObjectPage<IndexesPage>(this, objectPageHost(), "TabItemIndexes", "listOfIndexes");
}

void TMainClientForm::BuildConstraintColumns() {
    constraintsPage = AddObjectPage<ConstraintsPage>(this, objectPageHost(), "TabItemConstraints",
                                                     "listOfConstraints");
}

void TMainClientForm::BuildTriggerColumns() {
    triggersPage =
        AddObjectPage<TriggersPage>(this, objectPageHost(), "TabItemTriggers", "listOfTriggers");
}

void TMainClientForm::BuildRoleColumns() {
    rolesPage = AddObjectPage<RolesPage>(this, objectPageHost(), "TabItemRoles", "listOfRoles");
}

void TMainClientForm::BuildModuleColumns() {
    modulesPage =
        AddObjectPage<ModulesPage>(this, objectPageHost(), "TabItemModules", "listOfModules");
}

WlmPageHost TMainClientForm::wlmPageHost() {
    return {&SQLConnection1, &mainSort, fmResource2_.get(), ShowWorkloadConnAttributes};
}

void TMainClientForm::hostWlmPage(const char* pageName, QWidget* content, const char* listName,
                                  std::function<void()> release) {
    QWidget* hostingPage = page(QString::fromLatin1(pageName));
    hostingPage->layout()->addWidget(content);
    RegisterList(QString::fromLatin1(listName), release, release);
}

void TMainClientForm::BuildWorkLoadColumns() {
    workLoadsPage = new WorkLoadsPage(wlmPageHost(), this);
    hostWlmPage("TabItemWorkLoads", workLoadsPage, "listOfWorkLoads",
                [this] { workLoadsPage->releaseLists(); });
}

void TMainClientForm::BuildWorkClassColumns() {
    workClassesPage = new WorkClassesPage(wlmPageHost(), this);
    hostWlmPage("TabItemWorkClasses", workClassesPage, "listOfWorkLoadClass",
                [this] { workClassesPage->releaseLists(); });
}

void TMainClientForm::BuildWorkActionColumns() {
    workActionsPage = new WorkActionsPage(wlmPageHost(), this);
    hostWlmPage("TabItemWorkActions", workActionsPage, "listOfWorkActions",
                [this] { workActionsPage->releaseLists(); });
}

namespace {

// The windows of one table that the tablespace windows open.
void ShowTablespaceTableWindow(QWidget* owner, db::Connection& connection, TableWindow which,
                               const QString& schema, const QString& name, int dataPartitionId,
                               const QString& dataPartitionName) {
    switch (which) {
    case TableWindow::Properties:
        ShowTableProperties(owner, connection, schema, name, false);
        break;
    case TableWindow::Status: {
        TfmAdminTabInfo window(connection, owner);
        window.GetTableInfo(schema, name, dataPartitionId, dataPartitionName);
        Dialogs().exec(&window);
        break;
    }
    case TableWindow::DataSkew:
        ShowDataSkewAnalysis(owner, connection, schema, name, dataPartitionName);
        break;
    }
}

} // namespace

TablespacePageHost TMainClientForm::tablespacePageHost() {
    TablespacePageHost host;
    host.connection = &SQLConnection1;
    host.sortState = &mainSort;
    host.factorGroup = factorGroup;
    host.showCommands = ShowTablespaceCommands;
    host.modifyTablespace = ModifyTablespace;
    host.showStorageGroup = ShowStorageGroups;
    host.dbPartitions = [this] { return dbPartitionNumbers(); };
    host.showTableWindow = ShowTablespaceTableWindow;
    host.tables = TablespaceTableWindows();
    host.tables.authorization = ShowTableGrantees;
    host.tables.authorizations = ShowMultipleTableAuthorization;
    host.showTablespaceGrantees = ShowTablespaceGrantees;
    host.resources2 = fmResource2_.get();
    host.enableBesideTheRun = [this](QWidget* run, bool enabled) {
        setEnabledBesideTheRun(enabled, run);
    };
    return host;
}

void TMainClientForm::BuildTableSpaceListColumns() {
    tableSpaceListView = new TableSpaceListView(tablespacePageHost(), this);
    page(QStringLiteral("TabItemTableSpaceListView"))->layout()->addWidget(tableSpaceListView);
    new TablespaceViewTabs(tabControl(QStringLiteral("TabControlTableSpaceViews")),
                           TabControlMainForm, page(QStringLiteral("TabItemTableSpaces")));
    RegisterList(
        QStringLiteral("listOfTableSpaces4ListView"),
        [this] { tableSpaceListView->releaseLists(); },
        [this] { tableSpaceListView->releaseLists(); });
}

void TMainClientForm::BuildTableSpaceStatusColumns() {
    tableSpaceStatusView = new TableSpaceStatusView(tablespacePageHost(), this);
    page(QStringLiteral("TabItemTableSpaceStatusView"))->layout()->addWidget(tableSpaceStatusView);
    RegisterList(
        QStringLiteral("listTableSpaceStatusView"),
        [this] { tableSpaceStatusView->releaseLists(); },
        [this] { tableSpaceStatusView->releaseLists(); });
}

void TMainClientForm::BuildSkewViewColumns() {
    tableSpaceSkewView = new TableSpaceSkewView(tablespacePageHost(), this);
    page(QStringLiteral("TabItemTableSpaceSkewView"))->layout()->addWidget(tableSpaceSkewView);
    RegisterList(
        QStringLiteral("listOfTableSpaces4SkewView"),
        [this] { tableSpaceSkewView->releaseLists(); },
        [this] { tableSpaceSkewView->releaseLists(); });
}

void TMainClientForm::BuildTableSpaceGraphView() {
    tableSpaceGraphView = new TableSpaceGraphView(tablespacePageHost(), this);
    page(QStringLiteral("TabItemTableSpaceGraphView"))->layout()->addWidget(tableSpaceGraphView);
    RegisterList(
        QStringLiteral("listOfTableSpaces4GraphView"),
        [this] { tableSpaceGraphView->releaseLists(); },
        [this] { tableSpaceGraphView->releaseLists(); });
}

void TMainClientForm::BuildActivityColumns() {
    snapshotsFrame->buildActivitiesPage();
    ActivitiesPage* activities = snapshotsFrame->activitiesPage();
    RegisterList(
        QStringLiteral("listOfActivities"), [activities] { activities->releaseLists(); },
        [activities] { activities->releaseLists(); });
}

void TMainClientForm::btnGetAplicationsClick() {
    if (ApplicationsPage* applications = snapshotsFrame->applicationsPage())
        applications->btnGetAplicationsClick();
}

void TMainClientForm::BuildGridColumns() {
    // The Users tab's columns are built on its first visit.
    const std::vector<void (TMainClientForm::*)()> builders{
        &TMainClientForm::BuildApplicationColumns,
        &TMainClientForm::BuildMemberColumns,
        &TMainClientForm::BuildTableListColumns,
        &TMainClientForm::BuildProcedureColumns,
        &TMainClientForm::BuildFunctionColumns,
        &TMainClientForm::BuildPackageColumns,
        &TMainClientForm::BuildIndexColumns,
        &TMainClientForm::BuildModuleColumns,
        &TMainClientForm::BuildWorkLoadColumns,
        &TMainClientForm::BuildWorkClassColumns,
        &TMainClientForm::BuildWorkActionColumns,
        &TMainClientForm::BuildSequenceColumns,
        &TMainClientForm::BuildTriggerColumns,
        &TMainClientForm::BuildSchemaColumns,
        &TMainClientForm::BuildColumnListColumns,
        &TMainClientForm::BuildActivityColumns,
        &TMainClientForm::BuildDynamicStatementColumns,
        &TMainClientForm::BuildConstraintColumns,
        &TMainClientForm::BuildRoleColumns,
        &TMainClientForm::BuildTableSpaceListColumns,
        &TMainClientForm::BuildTableSpaceStatusColumns,
        &TMainClientForm::BuildHistoryColumns,
        &TMainClientForm::BuildSkewViewColumns,
        &TMainClientForm::BuildTableSpaceGraphView,
        &TMainClientForm::BuildInstanceMemoryColumns,
        &TMainClientForm::BuildDataPoolColumns,
        &TMainClientForm::BuildTempTableColumns,
    };
    for (auto builder : builders)
        (this->*builder)();
}

void TMainClientForm::registerAuthorizationLaunchers() {
    ObjectTabGrids grids;
    grids.tables = tablesPage ? tablesPage->grid() : nullptr;
    grids.tableSpaces = tableSpaceListView ? tableSpaceListView->grid() : nullptr;
    grids.procedures = proceduresPage ? proceduresPage->grid() : nullptr;
    grids.functions = functionsPage ? functionsPage->grid() : nullptr;
    grids.packages = packagesPage ? packagesPage->grid() : nullptr;
    grids.indexes = indexesPage ? indexesPage->grid() : nullptr;
    grids.modules = modulesPage ? modulesPage->grid() : nullptr;
    grids.sequences = sequencesPage ? sequencesPage->grid() : nullptr;
    grids.schemas = schemasPage ? schemasPage->grid() : nullptr;
    grids.workLoads = workLoadsPage ? workLoadsPage->grid() : nullptr;
    grids.roles = rolesPage ? rolesPage->grid() : nullptr;
    RegisterObjectTabAuthorizationLaunchers(
        this, [this]() -> db::Connection& { return SQLConnection1; }, grids);
}

void TMainClientForm::BuildUserColumns() {
    // The tab's page takes the sub-tab control the frame made into its right side.
    QWidget* usersTab = page(QStringLiteral("TabItemUsers"));
    UsersPageHost host{&SQLConnection1, &mainSort,
                       tabControl(QStringLiteral("TabControlUserPriviledges")), fmResource2_.get()};
    usersPage = new UsersPage(host, usersTab);
    usersTab->layout()->addWidget(usersPage);
    for (auto& [name, release] : usersPage->releasers())
        RegisterList(name, release, release);
    for (const char* tabs : {"TabControlRoutines", "TabControlWorkLoad"})
        connect(tabControl(QString::fromLatin1(tabs)), &QTabWidget::currentChanged, usersPage,
                Guarded(usersPage, &UsersPage::TabControlUserPriviledgesChange));
    usersPage->BuildColumns();
}

void TMainClientForm::LoadUserList() {
    if (usersPage)
        usersPage->LoadUserList();
}

void TMainClientForm::btnGetUserClick() {
    if (usersPage)
        usersPage->btnGetUserClick();
}

void TMainClientForm::MenuItemConnectClick() {
    const ConnectionChoice choice =
        showConnectionDialog ? showConnectionDialog() : ConnectionChoice{};
    if (!choice.accepted) {
        // Cancelled before any connection of this run: nothing to work on.
        if (!App().ConnectionAccepted)
            endProgram();
        return;
    }
    HourglassGuard hourglass;
    RepaintNow();
    setFrameEnabled(true);
    SetUpAfterConnect();

    const QString user = SQLConnection1.user().toUpper();
    txtUnixUserConnected->setText(user);
    App().ConnectedUserName = user.trimmed();

    const QWidget* tab = TabControlMainForm->currentWidget();
    if (tab == page(QStringLiteral("TabItemUsers")))
        btnGetUserClick();
    if (tab == page(QStringLiteral("TabItemSnapshots"))) {
        CaptionTabWidget* snapshots = tabControl(QStringLiteral("TabControlRealTimeInfo"));
        const QString current = snapshots->currentWidget()->objectName();
        if (current == QLatin1String("TabItemHADR"))
            btnHARD_RefreshClick();
        if (current == QLatin1String("TabItemDBSnap") ||
            current == QLatin1String("TabItemDBLogging"))
            snapshots->setCurrentWidget(page(QStringLiteral("TabItemApplicationRunning")));
    }

    txtDatabaseName->setText(choice.description.isEmpty() ? App().ConnectedDatabaseName
                                                          : choice.description);
    captionText = kProgramCaption + QStringLiteral(". DB ") + App().ConnectedDatabaseName +
                  QStringLiteral(" (ALIAS ") + App().ConnectedAlias + QStringLiteral(")");
    SetCaptionStatus(QString());
}

void TMainClientForm::endProgram() {
    freeResourceModules();
    ended_ = true;
    hide();
}

void TMainClientForm::CreateResource2() {
    fmResource2_ = std::make_unique<TfmResource2>();
}

void TMainClientForm::FreeResource2() {
    fmResource2_.reset();
}

void TMainClientForm::freeResourceModules() {
    if (resourcesFreed_)
        return;
    resourcesFreed_ = true;
    fmResources_.reset();
    FreeResource2();
}

void TMainClientForm::FormClose() {
    if (ended_)
        return;
    ended_ = true;
    SaveUserPreferences();
    fmResources_.reset();
    ClearAllGrids();
    FreeAllLists();
    // The popup menus go once the grids whose buttons show them are emptied.
    freeResourceModules();
}

void TMainClientForm::closeEvent(QCloseEvent* event) {
    RunHandler(this, [this] { FormClose(); });
    event->accept();
    // Closed, the window takes no input, which the window system still hands it when read in
    // the same turn as the close: a click would start work on freed lists, and a window it
    // opened (a menu dropping down) would cancel the quit that ends the program.
    setEnabled(false);
}

void TMainClientForm::btnExitAppClick() {
    close();
}

void TMainClientForm::MenuItem15Click() {
    close();
}

void TMainClientForm::MenuItem9Click() {
    ClearAllGrids();
    FreeAllLists();
}

void TMainClientForm::LoadUserPreferences() {
    ::LoadUserPreferences();
}

void TMainClientForm::SaveUserPreferences() {
    ::SaveUserPreferences(this);
}

void TMainClientForm::MenuItem11Click() {
    TfmProgramOptions::run(this);
}

void TMainClientForm::MenuItem8Click() {
    TfmAbout about(this);
    Dialogs().exec(&about);
}

// Global Objects: the windows of partition groups, buffer pools and storage groups.
void TMainClientForm::MenuItem12Click() {
    ShowPartitionGroupList(this, SQLConnection1);
}

void TMainClientForm::MenuItem13Click() {
    ShowBufferPoolList(this, SQLConnection1);
}

void TMainClientForm::MenuItem16Click() {
    ShowContainerLookup(this, SQLConnection1, dbPartitionNumbers());
}

std::vector<int> TMainClientForm::dbPartitionNumbers() {
    std::vector<int> numbers;
    for (const auto& partition : dbPartitions())
        numbers.push_back(partition->PARTITION_NUMBER);
    return numbers;
}

void TMainClientForm::MenuItem17Click() {
    ShowStorageGroups(this, SQLConnection1, QString());
}

void TMainClientForm::MenuItem10Click() {
    TfmGeneralConfiguration::Launch(this, TfmGeneralConfiguration::Page::DbmCfg);
}

void TMainClientForm::MenuItem7Click() {
    TfmGeneralConfiguration::Launch(this, TfmGeneralConfiguration::Page::DbCfg);
}

void TMainClientForm::MenuItemNodeCfgClick() {
    TfmGeneralConfiguration::Launch(this, TfmGeneralConfiguration::Page::Partitions);
}

void TMainClientForm::MenuItemEnvClick() {
    TfmGeneralConfiguration::Launch(this, TfmGeneralConfiguration::Page::Environment);
}

void TMainClientForm::SetCaptionStatus(const QString& status) {
    setWindowTitle(captionText + QLatin1Char(' ') + status);
    RepaintNow();
}

void TMainClientForm::ExecuteCommand(const QString& command, QString& result) {
    ::ExecuteCommand(SQLConnection1, command, result);
}

void TMainClientForm::TabControlMainFormChange() {
    const QString tab = TabControlMainForm->currentWidget()->objectName();
    auto focusEdit = [this](const char* name, bool selectAll) {
        if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name))) {
            edit->setFocus();
            if (selectAll)
                edit->selectAll();
        }
    };
    if (tab == QLatin1String("TabItemTableSpaces")) {
        const QString view =
            tabControl(QStringLiteral("TabControlTableSpaceViews"))->currentWidget()->objectName();
        if (view == QLatin1String("TabItemTableSpaceListView"))
            focusEdit("ClearEdtSearchTBSPName", true);
        else if (view == QLatin1String("TabItemTableSpaceGraphView"))
            focusEdit("editTableSpacename", false);
    } else if (tab == QLatin1String("TabItemTables")) {
        focusEdit(kTableSearchEdit, false);
    } else if (tab == QLatin1String("TabItemUsers") && !listOfUserHasBeenFilledFirstTime) {
        BuildUserColumns();
        // Controls the Users builders just created start as start-up leaves them.
        setStartupControlStates(kUserTabResets);
        resetUserSearchEdit();
        LoadUserList();
        listOfUserHasBeenFilledFirstTime = true;
        tabControl(QStringLiteral("TabControlUserPriviledges"))
            ->setCurrentWidget(page(QStringLiteral("TabItemUserGeneralDBAuthorities")));
    }
}

void TMainClientForm::ShowProgressPanel(const QString& text) {
    txtTextProgressInfo->setText(text);
    prbFreeMem->setValue(0);
    const QWidget* area = centralWidget();
    FloatingRect->move((area->width() - FloatingRect->width()) / 2,
                       (area->height() - FloatingRect->height()) / 2);
    FloatingRect->raise();
    FloatingRect->show();
    RepaintNow();
}

DdlHost TMainClientForm::DdlLaunchHost() {
    DdlHost host;
    host.owner = this;
    host.connection = &SQLConnection1;
    host.cplFormat = [] { return App().preferences.usedb2clpsyntax; };
    host.showProgress = [this](const QString& text, int maximum) {
        prbFreeMem->setRange(0, maximum);
        ShowProgressPanel(text);
    };
    host.stepProgress = [this](int value) { SetProgressPanelPosition(value); };
    host.hideProgress = [this] {
        HideProgressPanel();
        prbFreeMem->setRange(0, 100);
    };
    host.offerCancel = [this] {
        CancelProcess = false;
        cancelOffer_.emplace(btnCancelProcess, [this] { CancelProcess = true; });
        btnCancelProcess->show();
        setEnabledBesideTheRun(false);
    };
    host.cancelRequested = [this] {
        LetEventsThrough();
        return CancelProcess;
    };
    host.enableBesideTheRun = [this](bool enabled) { setEnabledBesideTheRun(enabled); };
    return host;
}

void TMainClientForm::SetProgressPanelPosition(int position) {
    prbFreeMem->setValue(position);
}

void TMainClientForm::HideProgressPanel() {
    FloatingRect->hide();
    cancelOffer_.reset();
    if (!btnCancelProcess->isHidden()) {
        btnCancelProcess->hide();
        setEnabledBesideTheRun(true);
    }
}

void TMainClientForm::setEnabledBesideTheRun(bool enabled, const QWidget* run) {
    // Only Cancel and Exit take clicks while the run lets every event through.
    std::vector<QWidget*> controls{MainMenu1, Button1};
    if (!run)
        controls.push_back(TabControlMainForm);
    for (const QWidget* above = run; above; above = above->parentWidget())
        if (auto* tabs = qobject_cast<const QTabWidget*>(above))
            controls.push_back(tabs->tabBar());
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

void TMainClientForm::buildPartitionCombos() {
    const std::pair<QComboBox**, const char*> combos[] = {
        {&CbDbPartition, "TabItemDBSnap"},
        {&CbDbPartition4Activities, "TabItemActivityRunning"},
        {&cbdbDynStmDbPartitions, "TabItemDynamicStatements"},
    };
    const char* const names[] = {"CbDbPartition", "CbDbPartition4Activities",
                                 "cbdbDynStmDbPartitions"};
    int i = 0;
    for (const auto& [combo, pageName] : combos) {
        QWidget* host = page(QString::fromLatin1(pageName));
        *combo = new QComboBox(host);
        (*combo)->setObjectName(QString::fromLatin1(names[i++]));
        static_cast<QVBoxLayout*>(host->layout())->insertWidget(0, *combo, 0, Qt::AlignLeft);
    }
    QWidget* hadr = page(QStringLiteral("TabItemHADR"));
    txtStandbyMode =
        new QLabel(QStringLiteral("Database in Standby Mode. Only this tab is available"), hadr);
    txtStandbyMode->setObjectName(QStringLiteral("txtStandbyMode"));
    txtStandbyMode->hide();
    static_cast<QVBoxLayout*>(hadr->layout())->insertWidget(0, txtStandbyMode);
}

void TMainClientForm::buildSnapshotsFrame() {
    SnapshotsFrameHost host;
    host.connection = &SQLConnection1;
    host.snapshot = &ListOfSnapDB;
    host.partitions = &ListOfDbPartitons;
    host.partitionCombo = CbDbPartition;
    host.tabs = tabControl(QStringLiteral("TabControlRealTimeInfo"));
    host.refreshHadr = [this] { btnHARD_RefreshClick(); };
    host.sortState = &mainSort;
    host.dynStmPartitionCombo = cbdbDynStmDbPartitions;
    host.factorGroup = factorGroup;
    host.instanceMemoryUnit = &factor_instanceMemory;
    host.dataPoolUnit = &factor_dataPool;
    host.activitiesPartitionCombo = CbDbPartition4Activities;
    host.readPartitions = [this] { dbPartitions(); };
    host.resources2 = [this] { return resources2(); };
    host.setCaptionStatus = [this](const QString& status) { SetCaptionStatus(status); };
    snapshotsFrame = new SnapshotsFrame(std::move(host), this);
    LogUtilizationPage* log = snapshotsFrame->logPage();
    RegisterList(
        QStringLiteral("ListOfLogUtilization"), [log] { log->releaseList(); },
        [log] { log->releaseList(); });
    HistoryPage* history = snapshotsFrame->historyPage();
    RegisterList(
        QStringLiteral("listOfHistory"), [history] { history->releaseList(); },
        [history] { history->releaseList(); });
    registerUsageLists();
}

void TMainClientForm::registerUsageLists() {
    DynamicStatementsPage* dynamic = snapshotsFrame->dynamicStatementsPage();
    MembersPage* members = snapshotsFrame->membersPage();
    MemoryPoolsPage* memory = snapshotsFrame->memoryPoolsPage();
    const std::pair<const char*, std::function<void()>> lists[] = {
        {"listOfDynStmt", [dynamic] { dynamic->releaseLists(); }},
        {"ListOfMembers", [members] { members->releaseList(); }},
        {"listOfInstanceMemory", [memory] { memory->releaseInstanceList(); }},
        {"listOfDataPool", [memory] { memory->releasePoolList(); }},
    };
    for (const auto& [name, release] : lists)
        RegisterList(QString::fromLatin1(name), release, release);
}

void TMainClientForm::btnHARD_RefreshClick() {
    snapshotsFrame->hadrPage()->btnHARD_RefreshClick();
}

void TMainClientForm::RegisterList(const QString& loadedListName, std::function<void()> clearGrid,
                                   std::function<void()> release) {
    lists_[loadedListName] = {std::move(clearGrid), std::move(release)};
}

const RowList<TDB_Partition>& TMainClientForm::dbPartitions() {
    // A connected database has at least one partition: an empty list was freed.
    if (ListOfDbPartitons.empty() && App().ConnectionAccepted)
        ListOfDbPartitons = GetDatabasePartitions(SQLConnection1);
    return ListOfDbPartitons;
}

void TMainClientForm::FillPartitionCombo(QComboBox* combo) {
    combo->clear();
    combo->addItem(QStringLiteral("<Global>"));
    for (const auto& partition : dbPartitions())
        combo->addItem(QString::number(partition->PARTITION_NUMBER));
    combo->setCurrentIndex(0);
}

void TMainClientForm::ClearAllGrids() {
    for (const auto& [name, list] : lists_)
        if (list.clearGrid)
            list.clearGrid();
    for (const char* name : kClearedCombos)
        if (auto* combo = findChild<QComboBox*>(QString::fromLatin1(name)))
            combo->clear();
    for (const char* name : kClearedListBoxes)
        if (auto* box = findChild<QListWidget*>(QString::fromLatin1(name)))
            box->clear();
}

void TMainClientForm::FreeAllLists() {
    // The first connection of a run has nothing to release.
    if (!App().ListReleaseArmed) {
        App().ListReleaseArmed = true;
        return;
    }
    ShowProgressPanel(QStringLiteral("Wait... Cleaning memory from the last connection..."));
    SetProgressPanelPosition(0);
    const auto& stages = releaseStages();
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        for (const char* name : stages[stage].lists) {
            const QString listName = QString::fromLatin1(name);
            if (listName == QLatin1String("ListOfSnapDB"))
                ListOfSnapDB.clear();
            else if (listName == QLatin1String("ListOfDbPartitons"))
                ListOfDbPartitons.clear();
            else if (auto it = lists_.find(listName); it != lists_.end() && it->second.release)
                it->second.release();
        }
        SetProgressPanelPosition(stages[stage].bar);
        if (stage != 2)
            RepaintNow();
    }
    HideProgressPanel();
}

void TMainClientForm::SetUpAfterConnect() {
    ClearAllGrids();
    FreeAllLists();
    AppState& app = App();
    // A new database never shows the previous one's catalog partition.
    txtDatabaseSnapCatalogPartitionDB->clear();

    if (app.MonitoringAllowed) {
        QString status;
        app.ConnectedDatabaseName =
            GetConnectedDatabaseName(SQLConnection1, app.ConnectedAlias, status);
        if (status != QLatin1String("OK"))
            Dialogs().message(this, QStringLiteral("Velquar returns this error when trying to "
                                                   "retrieve the conneted db name:\n") +
                                        status);
    } else {
        app.ConnectedDatabaseName = app.ConnectedAlias;
    }

    QString serverPlatform;
    if (app.MonitoringAllowed) {
        ListOfSnapDB =
            GetDatabaseSnapshot(SQLConnection1, app.ConnectedDatabaseName, QStringLiteral("-1"));
        if (!ListOfSnapDB.empty()) {
            const QString partition = ListOfSnapDB.front()->CATALOG_PARTITION_NAME.trimmed();
            txtDatabaseSnapCatalogPartitionDB->setText(
                partition.isEmpty() ? QStringLiteral("Not Specified") : partition);
            serverPlatform = ListOfSnapDB.front()->SERVER_PLATFORM.trimmed();
            ListOfSnapDB.clear();
        }
    }

    applyHadrRole(app.MonitoringAllowed ? GetHADRRole(SQLConnection1) : QString());

    ListOfDbPartitons = GetDatabasePartitions(SQLConnection1);
    for (QComboBox* combo : {CbDbPartition4Activities, cbdbDynStmDbPartitions}) {
        if (combo->count() == 0)
            FillPartitionCombo(combo);
        combo->setCurrentIndex(1);
    }

    const Tinstance instance = GetInstanceInfo(SQLConnection1);
    showInstanceLine(instance, serverPlatform);
    app.DbPartitionCount = instance.NUM_DBPARTITIONS;
    applyPartitionCount(app.DbPartitionCount);

    for (const char* name : kMonitoringPages)
        setPageEnabled(QString::fromLatin1(name), app.MonitoringAllowed);
    // The Space Allocation View reads the monitoring views too, and needs partitions to compare.
    setPageEnabled(QStringLiteral("TabItemTableSpaceSkewView"),
                   app.MonitoringAllowed && app.DbPartitionCount > 1);
}

void TMainClientForm::applyHadrRole(const QString& role) {
    const double release = App().Db2Release;
    setPageEnabled(QStringLiteral("TabItemHADR"), release > 10 && !role.isEmpty());
    if (release <= 10)
        return;
    const bool standby = role == QLatin1String("STANDBY");
    for (const char* name : kClosedOnStandby)
        setPageEnabled(QString::fromLatin1(name), !standby);
    for (const char* name : kStandbyMenus)
        menu(QString::fromLatin1(name))->menuAction()->setEnabled(!standby);
    txtStandbyMode->setVisible(standby);
    CaptionTabWidget* snapshots = tabControl(QStringLiteral("TabControlRealTimeInfo"));
    if (standby || role.isEmpty()) {
        TabControlMainForm->setCurrentWidget(page(QStringLiteral("TabItemSnapshots")));
        snapshots->setCurrentWidget(page(standby ? QStringLiteral("TabItemHADR")
                                                 : QStringLiteral("TabItemApplicationRunning")));
    }
    setPageEnabled(QStringLiteral("TabItemHADR"), !role.isEmpty());
}

void TMainClientForm::applyPartitionCount(int partitions) {
    for (const char* name : kMultiPartitionControls)
        if (!setPageEnabledIfPage(QString::fromLatin1(name), partitions > 1))
            if (auto* control = findChild<QWidget*>(QString::fromLatin1(name)))
                control->setEnabled(partitions > 1);
    if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(kSummarizedPerTablespace)))
        box->setChecked(true);
}

void TMainClientForm::showInstanceLine(const Tinstance& instance, const QString& serverPlatform) {
    const QString ptf = instance.PROGRAM_TEMP_FIX.trimmed().isEmpty() ? QStringLiteral("NONE")
                                                                      : instance.PROGRAM_TEMP_FIX;
    txtDatabseSnapStatus->setText(
        instance.INSTANCE_NAME.trimmed() + QStringLiteral(". ") + serverPlatform +
        QStringLiteral(". ") + QString::number(instance.INST_PTR_SIZE) + QStringLiteral(" bits. ") +
        QString::number(instance.NUM_DBPARTITIONS) + QStringLiteral(" Database Partition/s. ") +
        instance.SERVICE_LEVEL + QStringLiteral(", ") + instance.BUILD_LEVEL +
        QStringLiteral(", PTF: ") + ptf + QStringLiteral(", and Service Pack ") +
        QString::number(instance.FIXPACK_NUM));
}

bool TMainClientForm::setPageEnabledIfPage(const QString& pageName, bool enabled) {
    QWidget* target = page(pageName);
    if (!target)
        return false;
    // A page sits in the stacked widget of its tab control; a control inside a page is no
    // page of that tab control.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(target);
            if (index < 0)
                return false;
            tabs->setTabEnabled(index, enabled);
            return true;
        }
    return false;
}

void TMainClientForm::setPageEnabled(const QString& pageName, bool enabled) {
    setPageEnabledIfPage(pageName, enabled);
}

QMenu* TMainClientForm::menu(const QString& objectName) const {
    return MainMenu1->findChild<QMenu*>(objectName);
}
