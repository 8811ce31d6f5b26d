/*
 * A Qt page that lists the applications connected to the current database in a grid and acts on
 * them. The constructor builds the toolbar, then the grid with its loader and filter, then the
 * search row, and finally wires the handlers. The grid loads through GetApplicationsRunning and
 * passes every load or search through displayRows. Buttons open modal detail windows for the
 * selected row. Forcing goes through registered launchers, a confirmation, ForceApplication and a
 * reload keyed on agent id. Preferences in App() set the active-only default and the one-agent
 * filter.
 */
#include "monitoring/ApplicationsPage.h"

#include "monitoring/ApplicationFilters.h"
#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/DetailFields.h"
#include "monitoring/TfmAgentSnapshotDetail.h"
#include "monitoring/TfmApplicationSnapshotCurrentStatus.h"
#include "monitoring/TfmLockingApplications.h"
#include "monitoring/TfmUtilitySnapshotDetail.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "shell/StatementRoad.h"
#include "shell/grid/GridReselect.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using A = TApplication_Info;

// Gives each column its object name, header, key and width. The status column draws
// ApplicationStatusImage of APPL_STATUS; its tooltip, the trimmed status text, is set in
// buildGrid.
std::vector<Column<A>> ApplicationColumns() {
    return {
        CheckColumn<A>(QStringLiteral("ApplicationMarkThisRecord"), 20),
        TextColumn<A>("ApplicationAgentID", "Agent ID", "agentId", &A::AGENT_ID, 70),
        TextColumn<A>("ApplicationId", "Appl. ID", "appId", &A::APPL_ID, 185),
        TextColumn<A>("ApplicationName", "Application Name", "appName", &A::APPL_NAME, 200),
        ImageColumn<A>(
            "ApplicationStatus", "Application Status", "appStatusDesc",
            [](const A& r) { return ApplicationStatusImage(int(r.APPL_STATUS)); }, 170),
        TextColumn<A>("ApplicationExecutor", "Executor", "executor", &A::EXECUTION_ID, 100),
        TextColumn<A>("ApplicationStatementType", "Running Operation", "operationRunning",
                      &A::STMT_OPERATION, 124),
        CountColumn<A>("ApplicationAssociatedAgents", "Num. Agents", "associatedAgents",
                       &A::NUM_ASSOC_AGENTS, 80),
        TextColumn<A>("ApplicationCoordinatorNode", "Coord. Node", "coord_Node",
                      &A::COORD_PARTITION_NUM, 80),
        TextColumn<A>("ApplicationAuthorizationID", "Auth. ID", "authId", &A::AUTH_ID, 100),
        TextColumn<A>("ApplicationClientName", "Client Name", "clientName", &A::CLIENT_NNAME, 130),
        TextColumn<A>("ApplicationClientOSPlarform", "Client OS Platform", "clientOsPlatform",
                      &A::CLIENT_PLATFORM_DESC, 120),
    };
}

// Sortable fields under the "Application_info" key. They include CLIENT_PID and APPL_STATUS_DESC,
// although neither is a grid column.
std::vector<SortField<A>> ApplicationSortFields() {
    return SortFieldsFor<A>(
        u"Application_info",
        {Field<A>("AGENT_ID", &A::AGENT_ID), Field<A>("APPL_ID", &A::APPL_ID),
         Field<A>("CLIENT_PID", &A::CLIENT_PID), Field<A>("APPL_NAME", &A::APPL_NAME),
         Field<A>("APPL_STATUS_DESC", &A::APPL_STATUS_DESC),
         Field<A>("NUM_ASSOC_AGENTS", &A::NUM_ASSOC_AGENTS),
         Field<A>("COORD_PARTITION_NUM", &A::COORD_PARTITION_NUM),
         Field<A>("CLIENT_NNAME", &A::CLIENT_NNAME), Field<A>("STMT_OPERATION", &A::STMT_OPERATION),
         Field<A>("CLIENT_PLATFORM_DESC", &A::CLIENT_PLATFORM_DESC),
         Field<A>("EXECUTION_ID", &A::EXECUTION_ID), Field<A>("AUTH_ID", &A::AUTH_ID)});
}

// Each copy column captures a pointer to member and reads that field from every row; CopyNumber
// formats the value through FormatGeneral.
CopyColumn<A> CopyText(const char* header, QString A::*field) {
    return {QString::fromLatin1(header), [field](const A& r) { return r.*field; }};
}
CopyColumn<A> CopyNumber(const char* header, double A::*field) {
    return {QString::fromLatin1(header), [field](const A& r) { return FormatGeneral(r.*field); }};
}

// Twelve clipboard columns in this order, including the client pid and the numeric status that the
// grid itself does not show.
std::vector<CopyColumn<A>> ApplicationCopyColumns() {
    return {CopyText("Agent id", &A::AGENT_ID),
            CopyNumber("Client PIP", &A::CLIENT_PID),
            CopyText("Application ID", &A::APPL_ID),
            CopyText("Application Name", &A::APPL_NAME),
            CopyNumber("Application Status", &A::APPL_STATUS),
            CopyText("Executor", &A::EXECUTION_ID),
            CopyText("Running Operation", &A::STMT_OPERATION),
            CopyNumber("No. of Agents", &A::NUM_ASSOC_AGENTS),
            CopyText("Coordinator Node", &A::COORD_PARTITION_NUM),
            CopyText("Authorization ID", &A::AUTH_ID),
            CopyText("Client Name", &A::CLIENT_NNAME),
            CopyText("Client OS", &A::CLIENT_PLATFORM_DESC)};
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* CheckBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The layout reparents each widget into the group, so the parent passed when the widget was made
// no longer holds it.
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> widgets, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QHBoxLayout(group);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return group;
}

// The caption status for the life of a read, cleared also when the read fails.
class CaptionStatus {
public:
    // An empty function skips both the set here and the clearing in the destructor.
    CaptionStatus(const std::function<void(const QString&)>& set, const QString& status)
        : set_(set) {
        if (set_)
            set_(status);
    }
    ~CaptionStatus() {
        if (set_)
            set_(QString());
    }
    CaptionStatus(const CaptionStatus&) = delete;
    CaptionStatus& operator=(const CaptionStatus&) = delete;

private:
    // This is a reference, not a copy, so the function passed in must outlive this object. The
    // loader passes host_.setCaptionStatus, which lives as long as the page.
    const std::function<void(const QString&)>& set_;
};

// Launcher keys, registered in connectHandlers and unregistered under the same names in the
// destructor.
const QString kKillOne = QStringLiteral("KillOneApplication");
const QString kKillMultiple = QStringLiteral("KillMultipleApplication");

} // namespace

// buildGrid must run before the sub-header, which takes the grid's count label and marked-only
// box. resources2_ is set before connectHandlers, which binds the force button only when it is
// non-null. RefreshApplicationsGrid runs last to set the button states from the grid's current
// lists.
ApplicationsPage::ApplicationsPage(ApplicationsPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("ApplicationsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    buildGrid();

    auto* subHeader = new QHBoxLayout;
    subHeader->addWidget(GridApplicaions->countLabel());
    subHeader->addWidget(GridApplicaions->markedOnlyBox());
    subHeader->addStretch();
    ClearingEditApplicationAgentID = new QLineEdit(this);
    ClearingEditApplicationAgentID->setObjectName(QStringLiteral("ClearingEditApplicationAgentID"));
    ClearingEditApplicationAgentID->setClearButtonEnabled(true);
    subHeader->addWidget(ClearingEditApplicationAgentID);
    layout->addLayout(subHeader);
    layout->addWidget(GridApplicaions, 1);

    resources2_ = host_.resources2;
    connectHandlers();
    RefreshApplicationsGrid();
}

// Unregistering keeps the launchers from calling into a destroyed page.
ApplicationsPage::~ApplicationsPage() {
    Launchers().Unregister(kKillOne);
    Launchers().Unregister(kKillMultiple);
}

QWidget* ApplicationsPage::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    btnGetAplications = Button("btnGetAplications", "Refresh", bar);
    btnCopyApplicationInfoResults = Button("btnCopyApplicationInfoResults", "Copy Result", bar);
    txtApplicationInformationCopied = new QLabel(bar);
    txtApplicationInformationCopied->setObjectName(
        QStringLiteral("txtApplicationInformationCopied"));
    // The message never widens the main window.
    ReserveTextWidth(txtApplicationInformationCopied);
    btnUtilities = Button("btnUtilities", "Utilities", bar);
    chkApplicationShowActiveApplicationsOnly =
        CheckBox("chkApplicationShowActiveApplicationsOnly", "Show Only Active Sessions", bar);
    // The start state comes from preferences, and the shared checkbox handler writes it back on
    // every toggle.
    chkApplicationShowActiveApplicationsOnly->setChecked(App().preferences.showActiveDefault);
    chkApplicationsinBackGround =
        CheckBox("chkApplicationsinBackGround", "Show Only Background Processes", bar);
    btnAgentSnapshot = Button("btnAgentSnapshot", "Statements", bar);
    btnApplicatioCurrentStatus = Button("btnApplicatioCurrentStatus", "Snapshot", bar);
    btnLockApplications = Button("btnLockApplications", "Lock Chain", bar);
    btnKillProcess = Button("btnKillProcess", "Force App.", bar);

    layout->addWidget(btnGetAplications);
    layout->addWidget(btnCopyApplicationInfoResults);
    layout->addWidget(btnUtilities);
    layout->addWidget(Group("Display Options",
                            {chkApplicationShowActiveApplicationsOnly, chkApplicationsinBackGround},
                            bar));
    layout->addWidget(Group("Real Time Information",
                            {btnAgentSnapshot, btnApplicatioCurrentStatus, btnLockApplications},
                            bar));
    layout->addWidget(Group("Action", {btnKillProcess}, bar));
    layout->addWidget(txtApplicationInformationCopied);
    layout->addStretch();
    return bar;
}

void ApplicationsPage::buildGrid() {
    GridSetup<A> setup;
    setup.names =
        NamesFor<A>(QStringLiteral("GridApplicaions"), QStringLiteral("txtApplicationsFound"));
    setup.columns = ApplicationColumns();
    setup.sortFields = ApplicationSortFields();
    setup.sortState = host_.sortState;
    GridApplicaions = new Grid<A>(std::move(setup), this);
    GridApplicaions->table()->setShowGrid(false);
    GridApplicaions->setCellToolTip(QStringLiteral("ApplicationStatus"),
                                    [](const A& r) { return r.APPL_STATUS_DESC.trimmed(); });
    GridApplicaions->setCopyColumns(ApplicationCopyColumns());
    // The caption status is set for the duration of the read. It is cleared when the loader
    // returns or throws, as CaptionStatus leaves scope. The search text is not sent to the server;
    // the filter applies it.
    GridApplicaions->setLoader([this](const QString&) {
        CaptionStatus status(host_.setCaptionStatus,
                             QStringLiteral("(Requesting Data from the Server)"));
        return GetApplicationsRunning(connection(), App().ConnectedDatabaseName,
                                      QStringLiteral("-2"));
    });
    GridApplicaions->setFilter([this](const RowList<A>& loaded, const QString& text) {
        return displayRows(loaded, text);
    });
}

// The text filter runs first and turns the loaded rows into pointers; the later filters narrow
// that list. Order matters for the one-agent filter, which compares neighbours. For example,
// agents 7, 8, 7 with 8 inactive become 7, 7 after the active filter, and then a single 7.
DisplayList<A> ApplicationsPage::displayRows(const RowList<A>& loaded, const QString& text) const {
    auto rows = FilterApplicationList(loaded, text);
    rows = FilterActiveApplications(std::move(rows),
                                    chkApplicationShowActiveApplicationsOnly->isChecked());
    rows = FilterOneAgentPerApplication(std::move(rows),
                                        App().preferences.useOneAgentIdPerApplication);
    // Always applied, so with the background box unchecked, rows whose name holds DB2FW are
    // hidden.
    return FilterInternalApplications(std::move(rows), chkApplicationsinBackGround->isChecked());
}

void ApplicationsPage::connectHandlers() {
    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnGetAplicationsClick));
    connect(btnCopyApplicationInfoResults, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnCopyApplicationInfoResultsClick));
    connect(btnUtilities, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnUtilitiesClick));
    connect(btnAgentSnapshot, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnAgentSnapshotClick));
    connect(btnApplicatioCurrentStatus, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnApplicatioCurrentStatusClick));
    connect(btnLockApplications, &QPushButton::clicked, this,
            Guarded(this, &ApplicationsPage::btnLockApplicationsClick));
    // Both boxes go to one handler, which stores the active-only state and filters again with the
    // current search text.
    for (QCheckBox* box : {chkApplicationShowActiveApplicationsOnly, chkApplicationsinBackGround})
        connect(box, &QCheckBox::toggled, this,
                Guarded(this, &ApplicationsPage::chkApplicationShowActiveApplicationsOnlyChange));
    GridApplicaions->bindSearchEdit(ClearingEditApplicationAgentID, false);
    // The search edit is watched for focus-in; see eventFilter.
    ClearingEditApplicationAgentID->installEventFilter(this);
    connect(GridApplicaions->table(), &QTableView::doubleClicked, this,
            Guarded(this, &ApplicationsPage::GridApplicaionsDblClick));
    // A reload or a mark change clears the copied message, which no longer matches the grid, and
    // refreshes the button states.
    for (auto signal : {&GridView::refreshed, &GridView::markChanged})
        connect(GridApplicaions, signal, this, [this] {
            txtApplicationInformationCopied->clear();
            RefreshApplicationsGrid();
        });
    connect(GridApplicaions, &GridView::selectionChanged, this,
            &ApplicationsPage::RefreshApplicationsGrid);
    GridApplicaions->bindRowActions({btnAgentSnapshot, btnApplicatioCurrentStatus,
                                     GridApplicaions->markAllBox(), btnKillProcess});
    // The lock chain button needs a selected row with status 5, the code kStatusImages pairs with
    // the locked image.
    GridApplicaions->bindRowAction(btnLockApplications,
                                   [](const A& row) { return int(row.APPL_STATUS) == 5; });

    // KillOne forces the selected row's agent; KillMultiple forces every marked agent of the
    // loaded list.
    Launchers().Register(kKillOne, [this] { RunHandler(this, [this] { KillOneApplication(); }); });
    Launchers().Register(kKillMultiple,
                         [this] { RunHandler(this, [this] { KillMultipleApplication(); }); });
    // Without resources2_, the force button is left unbound here.
    if (resources2_)
        resources2_->BindButton(btnKillProcess, QStringLiteral("PopupApplicationProceses"),
                                [this] { return AnyApplicationMarked(); });
}

// Falls back to SQLConnection() when the host gives no connection.
db::Connection& ApplicationsPage::connection() const {
    return host_.connection ? *host_.connection : SQLConnection();
}

void ApplicationsPage::btnGetAplicationsClick() {
    LoadApplicationList();
}

void ApplicationsPage::LoadApplicationList() {
    GridApplicaions->load(ClearingEditApplicationAgentID->text());
}

// Copy is enabled only when at least one row is displayed. The marked-only box is enabled only
// when a list is loaded, holds rows and has a marked row.
void ApplicationsPage::RefreshApplicationsGrid() {
    const auto& lists = GridApplicaions->lists();
    const bool rows = lists.displayCount() > 0;
    btnCopyApplicationInfoResults->setEnabled(rows);
    const RowList<A>* loaded = lists.loaded();
    GridApplicaions->markedOnlyBox()->setEnabled(loaded && !loaded->empty() &&
                                                 AnyApplicationMarked());
}

// Also runs when the background box toggles, then applies the filters again with the current
// search text.
void ApplicationsPage::chkApplicationShowActiveApplicationsOnlyChange() {
    App().preferences.showActiveDefault = chkApplicationShowActiveApplicationsOnly->isChecked();
    GridApplicaions->filter(ClearingEditApplicationAgentID->text());
}

// With marked-only on, focusing the search edit turns it off and shows all rows again; otherwise
// nothing changes.
void ApplicationsPage::ClearingEditApplicationAgentIDEnter() {
    QCheckBox* markedOnly = GridApplicaions->markedOnlyBox();
    if (!markedOnly->isChecked())
        return;
    markedOnly->setChecked(false);
    GridApplicaions->showMarkedOnly(false);
}

// The event is always passed on, so the edit still takes focus as usual.
bool ApplicationsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingEditApplicationAgentID && event->type() == QEvent::FocusIn)
        RunRefresh(this, [this] { ClearingEditApplicationAgentIDEnter(); });
    return QWidget::eventFilter(watched, event);
}

// Copies the lines the grid builds from its copy columns and shows a note, which the next reload
// or mark change clears.
void ApplicationsPage::btnCopyApplicationInfoResultsClick() {
    CopyLinesToClipboard(GridApplicaions->copyLines());
    txtApplicationInformationCopied->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void ApplicationsPage::btnKillProcessClick() {
    if (resources2_)
        resources2_->ActOnSelectedOrPopup(
            btnKillProcess, QStringLiteral("PopupApplicationProceses"), AnyApplicationMarked());
}

// Nothing happens without a selected displayed row.
void ApplicationsPage::KillOneApplication() {
    if (const A* row = GridApplicaions->selectedDisplayRow())
        askAndForce(row->AGENT_ID);
}

// Ids come from the loaded list, not the displayed one, so marked rows hidden by a filter are
// forced too. When no row is marked the list is empty, and askAndForce ignores it.
void ApplicationsPage::KillMultipleApplication() {
    if (const RowList<A>* loaded = GridApplicaions->lists().loaded())
        askAndForce(ListMarkedApplicationIds(*loaded));
}

// The same list text is shown in the question and sent to ForceApplication; a declined question
// sends nothing.
void ApplicationsPage::askAndForce(QString idList) {
    if (idList.isEmpty())
        return;
    const QString question = QStringLiteral("The following list of Applications will by forced "
                                            "off.\n") +
                             idList + QStringLiteral("\nAre you sure you want to proceed?");
    if (!Dialogs().question(this, question))
        return;
    ShowOutcome(this, ExecuteApplicationKilling(idList));
}

// A database failure returns its message as an outcome flagged true, with no reload. After a
// success the grid reloads through ReloadKeepingChoice, keyed on AGENT_ID. If that reload throws,
// the success is shown first and the exception is passed on. The lock chain window also forces
// through this method.
CommandOutcome ApplicationsPage::ExecuteApplicationKilling(const QString& idList) {
    TCustomCommand command;
    {
        // The hourglass ends here, also when the force fails, before any result is shown.
        HourglassGuard hourglass;
        command = ForceApplication(connection(), idList);
    }
    if (!command.EXCEPTIONMSG.isEmpty())
        return {command.EXCEPTIONMSG, true};
    const CommandOutcome done{command.COMMAND + QStringLiteral("\nSuccessfully Executed")};
    try {
        // The force changed the list, not the administrator's choice of agent.
        ReloadKeepingChoice(GridApplicaions, [](const A& row) { return row.AGENT_ID; });
    } catch (...) {
        // The force took place: say so before the failed reload is reported.
        ShowOutcome(this, done);
        throw;
    }
    return done;
}

// Acts as the Statements button when a displayed row is selected.
void ApplicationsPage::GridApplicaionsDblClick() {
    if (GridApplicaions->lists().displayCount() > 0 && GridApplicaions->selectedDisplayRow())
        btnAgentSnapshotClick();
}

void ApplicationsPage::btnAgentSnapshotClick() {
    const A* row = GridApplicaions->selectedDisplayRow();
    if (!row)
        return;
    // Each window is modal and is shown only when its InitializeData returns true.
    TfmAgentSnapshotDetail window(connection(), this);
    if (window.InitializeData(row->AGENT_ID, row->EXECUTION_ID))
        Dialogs().exec(&window);
}

void ApplicationsPage::btnApplicatioCurrentStatusClick() {
    const A* row = GridApplicaions->selectedDisplayRow();
    if (!row)
        return;
    // Partitions come from the host's callback, or an empty list when there is none; the agent id
    // is passed as a number.
    TfmApplicationSnapshotCurrentStatus window(
        connection(), host_.partitions ? host_.partitions() : QStringList(), this);
    if (window.InitializeData(row->AGENT_ID.toDouble()))
        Dialogs().exec(&window);
}

void ApplicationsPage::btnLockApplicationsClick() {
    const A* row = GridApplicaions->selectedDisplayRow();
    if (!row)
        return;
    TfmLockingApplications window(
        connection(), [this](const QString& ids) { return ExecuteApplicationKilling(ids); }, this);
    if (window.InitializeData(row->AGENT_ID))
        Dialogs().exec(&window);
}

void ApplicationsPage::btnUtilitiesClick() {
    TfmUtilitySnapshotDetail window(connection(), this);
    if (window.InitializeData())
        Dialogs().exec(&window);
}

// Frees the grid's lists, then refreshes the grid.
void ApplicationsPage::releaseLists() {
    GridApplicaions->freeLists();
    GridApplicaions->refresh();
}
