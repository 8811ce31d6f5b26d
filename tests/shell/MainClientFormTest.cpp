/*
 * Tests the main window's start-up, connection, shut-down, menus, tabs and progress panel through
 * a subclass that records hook calls instead of running them. RecordingForm appends a name to
 * steps for each overridden hook and notes whether the two resource modules exist when the grids
 * are cleared. It also lets a test add work after a connection or when the column builders run.
 * The fixture resets the global application state around each test, keeps a fake driver and
 * scripted dialogs alive, and gives the form a connection alias and credentials. startConnected
 * runs FormCreate with an accepting connection dialog and clears the steps, so later checks see
 * only what follows.
 */
#include "shell/main/MainClientForm.h"
#include "model/CommandRows.h"
#include "monitoring/ApplicationsPage.h"
#include "monitoring/SnapshotsFrame.h"
#include "objects/FunctionsPage.h"
#include "objects/PackagesPage.h"
#include "objects/ProceduresPage.h"
#include "platform/db/DbError.h"
#include "shell/About.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/ReaderTemplate.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"
#include "wlm/WorkActionsPage.h"
#include "wlm/WorkClassesPage.h"
#include "wlm/WorkLoadsPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The main window with the steps that later code serves recorded instead.
class RecordingForm : public TMainClientForm {
public:
    // Hook names in call order. Tests compare whole lists, so both order and repeats matter.
    QStringList steps;
    // Runs inside SetUpAfterConnect after the step is recorded. A test uses it to make a read fail
    // during a connection.
    std::function<void()> setUpAfterConnect;
    // Overwritten at each grid clearing with whether the global Resources() module still existed
    // at that moment.
    bool resourcesAliveAtGridClearing = true;
    // Controls that the tabs' column builders create, as later tabs will.
    std::function<void(RecordingForm&)> buildColumns;
    std::function<void(RecordingForm&)> buildUserColumns;
    // Starts false, so a true value shows that a grid clearing happened while the second module
    // still existed.
    bool resource2AliveAtGridClearing = false;

protected:
    // The hook records its name and then calls the base, so the module is really created; later
    // tests need resources2() to be non-null.
    void CreateResource2() override {
        steps << "CreateResource2";
        TMainClientForm::CreateResource2();
    }
    // Calls the base after recording its name, so resources2() becomes null and the shut-down test
    // can check that.
    void FreeResource2() override {
        steps << "FreeResource2";
        TMainClientForm::FreeResource2();
    }
    void BuildGridColumns() override {
        TMainClientForm::BuildGridColumns();
        if (buildColumns)
            buildColumns(*this);
    }
    void BuildUserColumns() override {
        TMainClientForm::BuildUserColumns();
        if (buildUserColumns)
            buildUserColumns(*this);
    }
    // Preferences are neither read nor written in tests; only the call is noted.
    void LoadUserPreferences() override { steps << "LoadUserPreferences"; }
    void SaveUserPreferences() override { steps << "SaveUserPreferences"; }
    void SetUpAfterConnect() override {
        steps << "SetUpAfterConnect";
        if (setUpAfterConnect)
            setUpAfterConnect();
    }
    // Records its name and samples both modules without clearing anything. The shut-down test uses
    // the samples to check the order in which things are freed.
    void ClearAllGrids() override {
        steps << "ClearAllGrids";
        resourcesAliveAtGridClearing = Resources() != nullptr;
        resource2AliveAtGridClearing = resources2() != nullptr;
    }
    void FreeAllLists() override { steps << "FreeAllLists"; }
    // These hooks would read data; here they only record that they were reached.
    void btnGetAplicationsClick() override { steps << "btnGetAplicationsClick"; }
    void btnGetUserClick() override { steps << "btnGetUserClick"; }
    void btnHARD_RefreshClick() override { steps << "btnHARD_RefreshClick"; }
    void LoadUserList() override { steps << "LoadUserList"; }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // App() is global state shared by every test. Resetting it here and in TearDown keeps
        // preferences and connection flags from leaking between tests.
        App() = AppState{};
        form = std::make_unique<RecordingForm>();
        form->SQLConnection1.setAlias("FAKEDB");
        // Given in lower case with a leading space: start-up expects the header to show the same
        // text upper-cased with its space, and the stored user name upper-cased without the space.
        form->SQLConnection1.setUser(" db2inst1");
        form->SQLConnection1.setPassword("secret");
    }
    void TearDown() override {
        // The form is destroyed before the fixture's members, so its shut-down code runs while the
        // fake driver and the scripted dialogs still exist.
        form.reset();
        App() = AppState{};
    }

    // The connection dialog accepting a connection with the given comment.
    std::function<ConnectionChoice()> accepting(const QString& description = {}) {
        // Stands in for the connection dialog. It records its step, fills the connection fields of
        // App() that the form reads afterwards, and accepts with the given description. An empty
        // description makes the header show the database name instead.
        return [this, description] {
            form->steps << "ConnectionDialog";
            App().ConnectionAccepted = true;
            App().ConnectedAlias = "FAKEDB";
            App().ConnectedDatabaseName = "SAMPLE";
            return ConnectionChoice{true, description};
        };
    }
    std::function<ConnectionChoice()> cancelling() {
        // A default ConnectionChoice counts as cancelled, and App() is left untouched.
        return [this] {
            form->steps << "ConnectionDialog";
            return ConnectionChoice{};
        };
    }
    void startConnected(const QString& description = {}) {
        form->showConnectionDialog = accepting(description);
        ASSERT_TRUE(form->FormCreate());
        // Clearing the steps lets tests compare only the steps that their own actions cause.
        form->steps.clear();
    }
    template <class T> T* child(const QString& name) {
        T* found = form->findChild<T*>(name);
        // Uses EXPECT rather than ASSERT, so a missing child is reported by name while the caller
        // receives nullptr.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Declared before form, so it is built earlier and destroyed later than the window.
    FakeDriverScope fake;
    ScriptedDialogs dialogs;
    std::unique_ptr<RecordingForm> form;
};

TEST_F(MainWindowTest, StartUpRunsItsStepsInOrderWithTheFrameDisabledUntilConnected) {
    bool frameEnabledDuringDialog = true;
    bool resourcesDuringDialog = false;
    QString captionDuringDialog;
    auto accept = accepting("Test box");
    // While the dialog is up, this checks that the tabs and header strip are disabled, that
    // Resources() already exists and that the caption is still the bare one.
    form->showConnectionDialog = [&] {
        frameEnabledDuringDialog =
            form->TabControlMainForm->isEnabled() || form->RectangleMostTop->isEnabled();
        resourcesDuringDialog = Resources() != nullptr;
        captionDuringDialog = form->windowTitle();
        return accept();
    };
    ASSERT_TRUE(form->FormCreate());

    // Resources are created and preferences loaded before the dialog; SetUpAfterConnect runs only
    // once the dialog accepts.
    EXPECT_EQ(form->steps, QStringList({"CreateResource2", "LoadUserPreferences",
                                        "ConnectionDialog", "SetUpAfterConnect"}));
    EXPECT_FALSE(frameEnabledDuringDialog);
    EXPECT_TRUE(resourcesDuringDialog);
    EXPECT_EQ(captionDuringDialog, "Velquar101");
    // FormCreate does not show the window itself.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->TabControlMainForm->isEnabled());
    EXPECT_TRUE(form->RectangleMostTop->isEnabled());
    // The caption is the bare caption, ". DB ", the database name, " (ALIAS ", the alias and ") ".
    // The trailing space leaves room for a status.
    EXPECT_EQ(form->windowTitle(), "Velquar101. DB SAMPLE (ALIAS FAKEDB) ");
    EXPECT_EQ(form->txtDatabaseName->text(), "Test box");
    EXPECT_EQ(form->txtUnixUserConnected->text(), " DB2INST1");
    EXPECT_EQ(App().ConnectedUserName, "DB2INST1");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, StartUpDefaults) {
    const QDateTime before = QDateTime::currentDateTime();
    startConnected();
    const QDateTime after = QDateTime::currentDateTime();

    for (const data_Unit* unit :
         {&form->factor, &form->factor_instanceMemory, &form->factor_dataPool}) {
        EXPECT_EQ(unit->name, " MB");
        // 1048576 is 1024 × 1024, the number of bytes in a megabyte.
        EXPECT_EQ(unit->MathFactor, 1048576.0);
    }
    EXPECT_FALSE(form->CancelProcess);
    EXPECT_FALSE(App().ListReleaseArmed);

    // Both history edits hold 14 digits; "from" is the same moment seven days earlier.
    const QRegularExpression fourteenDigits("^\\d{14}$");
    EXPECT_TRUE(fourteenDigits.match(form->edtHistoryFrom->text()).hasMatch());
    EXPECT_TRUE(fourteenDigits.match(form->edtHistoryto->text()).hasMatch());
    const QDateTime from = QDateTime::fromString(form->edtHistoryFrom->text(), "yyyyMMddhhmmss");
    const QDateTime to = QDateTime::fromString(form->edtHistoryto->text(), "yyyyMMddhhmmss");
    EXPECT_EQ(from.addDays(7), to);
    // The edits hold whole seconds, so before is cut to its second first. If before fell at x.750
    // s and the edit held x s, the comparison would fail without the cut.
    EXPECT_GE(to, before.addMSecs(-before.time().msec()));
    EXPECT_LE(to, after);
    // The calendars hold only the dates of the same two moments.
    EXPECT_EQ(form->CalendarHistoryFrom->date(), to.date().addDays(-7));
    EXPECT_EQ(form->CalendarHistoryTo->date(), to.date());

    // The connection's description is empty: the database name stands in the header.
    EXPECT_EQ(form->txtDatabaseName->text(), "SAMPLE");
    // The page each tab control shows right after start-up.
    const std::pair<QString, QString> active[] = {
        {"TabControlMainForm", "TabItemSnapshots"},
        {"TabControlRealTimeInfo", "TabItemApplicationRunning"},
        {"TabControlRoutines", "TabItemProcedures"},
        {"TabControlTableSpaceViews", "TabItemTableSpaceListView"},
        {"TabControlTables", "TabItemTablesPermanent"},
    };
    for (const auto& [control, page] : active)
        EXPECT_EQ(form->tabControl(control)->currentWidget()->objectName(), page);
}

// The tabs' builders create their controls during start-up; the resets then act on them.
TEST_F(MainWindowTest, StartUpResetsTheControlsTheBuildersCreate) {
    QPushButton* ddl = nullptr;
    QLabel* copied = nullptr;
    // Stands in for a tab builder: it creates a DDL button and a label under their pages, so the
    // start-up resets have something to act on.
    form->buildColumns = [&](RecordingForm& f) {
        ddl = new QPushButton(f.page("TabItemTablesPermanent"));
        ddl->setObjectName("btnMultipleDDL");
        copied = new QLabel("copied", f.page("TabItemProcedures"));
        copied->setObjectName("txtInfoStoreProcedureGridCopied");
    };
    startConnected();
    ASSERT_TRUE(ddl && copied);
    EXPECT_FALSE(ddl->isEnabled());
    EXPECT_TRUE(copied->text().isEmpty());

    // The Users tab builds its controls on its first visit; they start reset as well.
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemUsers"));
    auto* modify = form->findChild<QPushButton*>("btnModifyTablePermisions");
    auto* userSearch = form->findChild<QLineEdit*>("UserListClearingEdit");
    ASSERT_TRUE(modify && userSearch);
    EXPECT_FALSE(modify->isEnabled());
    EXPECT_EQ(userSearch->text(), "type here to look for a user");
}

// One popup-menu module per run: the Applications page uses the main window's.
TEST_F(MainWindowTest, TheApplicationsPageUsesTheOneResourceModule) {
    startConnected();
    ASSERT_NE(form->resources2(), nullptr);
    ASSERT_NE(form->resources2()->menu("PopupApplicationProceses"), nullptr);
    ApplicationsPage* applications = form->snapshotsFrame->applicationsPage();
    ASSERT_NE(applications, nullptr);
    // The page holds the same pointer as the window, not a second module.
    EXPECT_EQ(applications->resources2(), form->resources2());
}

TEST_F(MainWindowTest, RoutinesAndPackagesTabsHoldTheirPages) {
    startConnected();
    const std::pair<const char*, QWidget*> pages[] = {{"TabItemProcedures", form->proceduresPage},
                                                      {"TabItemFunctions", form->functionsPage},
                                                      {"TabItemPackages", form->packagesPage}};
    for (const auto& [name, objectPage] : pages) {
        ASSERT_NE(objectPage, nullptr) << name;
        // isAncestorOf allows the object page to sit at any depth under its tab page.
        EXPECT_TRUE(form->page(name)->isAncestorOf(objectPage)) << name;
    }
    EXPECT_EQ(form->proceduresPage->grid()->table()->model()->columnCount(), 12);
}

TEST_F(MainWindowTest, ApplicationsLoadAtStartUpOnlyWhenThePreferenceIsSet) {
    for (bool preference : {false, true}) {
        // Calling SetUp again replaces the form and resets App(), so each preference value starts
        // from a fresh window.
        SetUp();
        App().preferences.showApplicationAtStartup = preference;
        form->showConnectionDialog = accepting();
        ASSERT_TRUE(form->FormCreate());
        EXPECT_EQ(form->steps.contains("btnGetAplicationsClick"), preference);
        if (preference) {
            // Loading applications comes last, after SetUpAfterConnect.
            EXPECT_EQ(form->steps.last(), "btnGetAplicationsClick");
        }
    }
}

TEST_F(MainWindowTest, CancelAtStartUpEndsWithoutShowingAndFreesResourcesOnce) {
    App().preferences.showApplicationAtStartup = true;
    int resourceModulesDestroyed = 0;
    form->showConnectionDialog = [&] {
        // Resources() exists only from start-up on, so the destruction counter is connected from
        // inside the dialog.
        QObject::connect(Resources(), &QObject::destroyed, [&] { ++resourceModulesDestroyed; });
        form->steps << "ConnectionDialog";
        return ConnectionChoice{};
    };
    EXPECT_FALSE(form->FormCreate());
    EXPECT_EQ(resourceModulesDestroyed, 1);
    EXPECT_EQ(Resources(), nullptr);
    // After a cancel, FreeResource2 follows the dialog directly. Neither SetUpAfterConnect nor the
    // application load runs, even though the preference is set.
    EXPECT_EQ(form->steps, QStringList({"CreateResource2", "LoadUserPreferences",
                                        "ConnectionDialog", "FreeResource2"}));
    EXPECT_FALSE(form->isVisible());

    // Nothing runs again: no shut-down sequence, no second release.
    form->close();
    form.reset();
    EXPECT_EQ(resourceModulesDestroyed, 1);
}

TEST_F(MainWindowTest, CancelAfterAnEarlierConnectionChangesNothing) {
    startConnected();
    const QString caption = form->windowTitle();
    form->showConnectionDialog = cancelling();
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    // Only the dialog step is recorded; the caption, the resources and the enabled tabs stay as
    // the earlier connection left them.
    EXPECT_EQ(form->steps, QStringList({"ConnectionDialog"}));
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_NE(Resources(), nullptr);
    EXPECT_TRUE(form->TabControlMainForm->isEnabled());
}

TEST_F(MainWindowTest, ConnectFromMenuAndHeaderButtonRunTheSameSequence) {
    startConnected();
    form->showConnectionDialog = accepting("second");
    child<QAction>("MenuItemConnect")->trigger();
    const QStringList byMenu = form->steps;
    form->steps.clear();
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(form->steps, byMenu);
    // Both entry points record the same two steps, and the new description reaches the header.
    EXPECT_EQ(byMenu, QStringList({"ConnectionDialog", "SetUpAfterConnect"}));
    EXPECT_EQ(form->txtDatabaseName->text(), "second");
}

TEST_F(MainWindowTest, ReconnectKeepsTheUserOnAUsablePage) {
    startConnected();
    form->showConnectionDialog = accepting();
    auto* snapshots = form->tabControl("TabControlRealTimeInfo");
    // Reconnecting from the Database or Log Utilization page moves to Applications. From HADR the
    // page stays and is refreshed; from Members it stays without a refresh.
    struct Case {
        QString page;
        QString pageAfter;
        QStringList steps;
    } cases[] = {
        {"TabItemDBSnap", "TabItemApplicationRunning", {"ConnectionDialog", "SetUpAfterConnect"}},
        {"TabItemDBLogging",
         "TabItemApplicationRunning",
         {"ConnectionDialog", "SetUpAfterConnect"}},
        {"TabItemHADR",
         "TabItemHADR",
         {"ConnectionDialog", "SetUpAfterConnect", "btnHARD_RefreshClick"}},
        {"TabItemMembers", "TabItemMembers", {"ConnectionDialog", "SetUpAfterConnect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        snapshots->setCurrentWidget(form->page(c.page));
        form->steps.clear();
        form->MenuItemConnectClick();
        EXPECT_EQ(form->steps, c.steps);
        EXPECT_EQ(snapshots->currentWidget()->objectName(), c.pageAfter);
    }
    // On the Users tab, a reconnect also reloads users through btnGetUserClick.
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemUsers"));
    form->steps.clear();
    form->MenuItemConnectClick();
    EXPECT_EQ(form->steps,
              QStringList({"ConnectionDialog", "SetUpAfterConnect", "btnGetUserClick"}));
}

TEST_F(MainWindowTest, CaptionProtocol) {
    startConnected();
    // Each expected title is captionText, one space and then the status, so an empty status leaves
    // a trailing space.
    form->SetCaptionStatus("(Requesting Data from the Server)");
    EXPECT_EQ(form->windowTitle(),
              "Velquar101. DB SAMPLE (ALIAS FAKEDB) (Requesting Data from the Server)");
    form->SetCaptionStatus("");
    EXPECT_EQ(form->windowTitle(), "Velquar101. DB SAMPLE (ALIAS FAKEDB) ");
    form->captionText = "Velquar101";
    form->SetCaptionStatus("x");
    EXPECT_EQ(form->windowTitle(), "Velquar101 x");
}

// Every way of closing the main window runs the same shut-down sequence, once.
TEST_F(MainWindowTest, ShutDownSequenceRunsOnceWhicheverWayTheWindowCloses) {
    // Three ways of closing the window are driven on a fresh, connected form each.
    const std::vector<std::pair<std::string, std::function<void(RecordingForm&)>>> ways{
        {"menu Close", [](RecordingForm& f) { gui::trigger(gui::menuAction(&f, "MenuItem15")); }},
        {"Exit button",
         [](RecordingForm& f) {
             QTest::mouseClick(f.findChild<QPushButton*>("btnExitApp"), Qt::LeftButton);
         }},
        {"close box", [](RecordingForm& f) { f.windowHandle()->close(); }},
    };
    for (const auto& [way, closeWindow] : ways) {
        SCOPED_TRACE(way);
        SetUp();
        startConnected();
        form->show();
        // The close box acts through the native window, so the window must be exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        closeWindow(*form);
        EXPECT_FALSE(form->isVisible());
        // Preferences are saved first, then the grids cleared and the lists freed; the second
        // module is freed last.
        EXPECT_EQ(form->steps, QStringList({"SaveUserPreferences", "ClearAllGrids", "FreeAllLists",
                                            "FreeResource2"}));
        // Resources() is already gone when the grids are cleared.
        EXPECT_FALSE(form->resourcesAliveAtGridClearing);
        EXPECT_TRUE(form->resource2AliveAtGridClearing); // freed after the grids using it
        EXPECT_EQ(form->resources2(), nullptr);
        EXPECT_EQ(Resources(), nullptr);
        form->close();
        form->FormClose();
        // Closing again and calling FormClose directly add no steps, so the list stays at four.
        EXPECT_EQ(form->steps.size(), 4);
    }
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder) {
    struct Menu {
        QString name, caption;
        QStringList items; // objectName=caption, or "-" for a separator
    };
    const Menu expected[] = {
        {"MenuDatabaseConnections",
         "Database Connections",
         {"MenuItemConnect=Connect to a Database", "MenuItem9=Free Memory from All Lists", "-",
          "MenuItem15=Close"}},
        {"MenuConfiguration",
         "Configuration",
         {"MenuItem10=Instance Database Manager", "MenuItem7=Database Configuration",
          "MenuItemNodeCfg=Node Configuration File", "MenuItemEnv=DB2 Enviroment", "-",
          "MenuItem11=User Preferences"}},
        {"MenuGlobalObjects",
         "Global Objects",
         {"MenuItem12=Partition Groups", "MenuItem13=Bufferpools", "MenuItem16=Containers",
          "MenuItem17=Storage Groups"}},
        {"MenuHelp", "Help", {"MenuItem8=About"}},
    };
    auto* menuBar = child<QMenuBar>("MainMenu1");
    ASSERT_NE(menuBar, nullptr);
    const QList<QAction*> menus = menuBar->actions();
    ASSERT_EQ(menus.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].caption.toStdString());
        EXPECT_EQ(menus[int(i)]->text(), expected[i].caption);
        ASSERT_NE(menus[int(i)]->menu(), nullptr);
        EXPECT_EQ(menus[int(i)]->menu()->objectName(), expected[i].name);
        QStringList items;
        for (QAction* action : menus[int(i)]->menu()->actions())
            items << (action->isSeparator() ? "-" : action->objectName() + "=" + action->text());
        EXPECT_EQ(items, expected[i].items);
    }
}

TEST_F(MainWindowTest, FreeMemoryClearsGridsThenFreesListsEachTime) {
    startConnected();
    child<QAction>("MenuItem9")->trigger();
    child<QAction>("MenuItem9")->trigger();
    // Every trigger clears the grids before freeing the lists, and nothing reports an error.
    EXPECT_EQ(form->steps,
              QStringList({"ClearAllGrids", "FreeAllLists", "ClearAllGrids", "FreeAllLists"}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MainWindowTest, TheWlmSubTabsHoldTheirViews) {
    startConnected();
    const std::pair<const char*, QWidget*> pages[] = {
        {"TabItemWorkLoads", form->workLoadsPage},
        {"TabItemWorkClasses", form->workClassesPage},
        {"TabItemWorkActions", form->workActionsPage}};
    for (const auto& [name, view] : pages) {
        ASSERT_NE(view, nullptr) << name;
        // The check is equality with parentWidget, which is stricter than isAncestorOf: each view
        // must sit directly on its page.
        EXPECT_EQ(view->parentWidget(), form->page(QString::fromLatin1(name))) << name;
    }
    for (const char* grid : {"GridWorkLoad", "GridWorkClasses", "GridWorkActions"})
        child<QWidget>(QString::fromLatin1(grid));
}

TEST_F(MainWindowTest, AboutOpensModally) {
    startConnected();
    int height = 0;
    // The modal script records the height the dialog had when shown and accepts it.
    dialogs.modalScripts.push_back([&](QDialog* dialog) {
        height = dialog->height();
        return int(QDialog::Accepted);
    });
    child<QAction>("MenuItem8")->trigger();
    EXPECT_EQ(dialogs.modalTitles, QStringList({"fmAbout"}));
    EXPECT_GT(height, 0);
}

TEST_F(MainWindowTest, TabsAndPagesInOrder) {
    struct Tab {
        QString name, caption, subControl;
        // The "*" suffix comes from captionBar()->isPlainCaption.
        QStringList pages; // objectName=caption, "*" marks a plain caption
    };
    const Tab expected[] = {
        {"TabItemSnapshots",
         "Snapshots",
         "TabControlRealTimeInfo",
         {"TabItemApplicationRunning=Applications", "TabItemDynamicStatements=Dynamic Statements",
          "TabItemActivityRunning=Activities", "TabItemDBSnap=Database",
          "TabItemDBLogging=Log Utilization", "TabItemMembers=Members", "TabItemHistory=History",
          "TabItemInstanceMemory=Memory Pools", "TabItemHADR=HADR"}},
        {"TabItemTableSpaces",
         "Tablespaces",
         "TabControlTableSpaceViews",
         {"TabItemTableSpaceListView=List View", "TabItemTableSpaceStatusView=Status View",
          "TabItemTableSpaceSkewView=Space Allocation View",
          "TabItemTableSpaceGraphView=Graph View"}},
        {"TabItemTables",
         "Tables",
         "TabControlTables",
         {"TabItemTablesPermanent=Permanent", "TabItemTablesTemporary=Temporary"}},
        {"TabItemUsers",
         "Users",
         "TabControlUserPriviledges",
         {"TabItemUserGeneralDBAuthorities=Authorities*", "TabItemUserDatabaseAuthorities=DataBase",
          "TabItemUserRoleUser=Role Users", "tabItemUserTables=Tables*",
          "tabItemUserTableSpaces=Tablespaces*", "tabItemUserRoutines=Routines",
          "TabItemUsersSchemaAuthorities=Schemas", "TabItemSequenceAuthorities=Sequences ",
          "TabItemUserIndexAuthorities=Indexes", "TabItemUserModuleAuthorities=Modules",
          "TabItemUserPackageAuthorization=Packages", "TabItemUserWLMAuthorities=WLM",
          "TabItemUserRoleAuthorities=Roles"}},
        {"TabItemRoutines",
         "Routines",
         "TabControlRoutines",
         {"TabItemProcedures=Procedures*", "TabItemFunctions=Functions*"}},
        {"TabItemPackages", "Packages", {}, {}},
        {"TabItemIndexes", "Indexes", {}, {}},
        {"TabItemColumns", "Columns", {}, {}},
        {"TabItemConstraints", "Constraints", {}, {}},
        {"TabItemModules", "Modules", {}, {}},
        {"TabItemRoles", "Roles", {}, {}},
        {"TabItemSequences", "Sequences", {}, {}},
        {"TabItemTriggers", "Triggers", {}, {}},
        {"TabItemSchema", "Schemas", {}, {}},
        {"TabItemWLM",
         "WLM",
         "TabControlWorkLoad",
         {"TabItemWorkLoads=Work Loads", "TabItemWorkClasses=Work Classes*",
          "TabItemWorkActions=Work Actions*"}},
    };
    CaptionTabWidget* main = form->tabControl("TabControlMainForm");
    ASSERT_EQ(main->count(), int(std::size(expected)));
    for (int i = 0; i < main->count(); ++i) {
        const Tab& tab = expected[i];
        SCOPED_TRACE(tab.caption.toStdString());
        EXPECT_EQ(main->tabText(i), tab.caption);
        EXPECT_EQ(main->widget(i)->objectName(), tab.name);
        // No top-level tab uses a plain caption.
        EXPECT_FALSE(main->captionBar()->isPlainCaption(i));
        EXPECT_EQ(form->page(tab.name), main->widget(i));
        ASSERT_NE(form->page(tab.name)->layout(), nullptr);
        // A tab without a sub-control must hold no tab widget at all.
        if (tab.subControl.isEmpty()) {
            EXPECT_EQ(main->widget(i)->findChild<QTabWidget*>(), nullptr);
            continue;
        }
        CaptionTabWidget* sub = form->tabControl(tab.subControl);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(main->widget(i)->isAncestorOf(sub));
        QStringList pages;
        for (int p = 0; p < sub->count(); ++p) {
            pages << sub->widget(p)->objectName() + "=" + sub->tabText(p) +
                         (sub->captionBar()->isPlainCaption(p) ? "*" : "");
            EXPECT_EQ(form->page(sub->widget(p)->objectName()), sub->widget(p));
            // Every sub-page needs a layout, just like the top-level pages.
            EXPECT_NE(sub->widget(p)->layout(), nullptr);
        }
        EXPECT_EQ(pages, tab.pages);
    }
}

TEST_F(MainWindowTest, HeaderStripAndProgressPanel) {
    const std::pair<QString, QString> labels[] = {
        {"Instance:", "txtDatabseSnapStatus"},
        {"Catalog Partition:", "txtDatabaseSnapCatalogPartitionDB"},
        {"User:", "txtUnixUserConnected"}};
    auto* strip = child<QFrame>("RectangleMostTop");
    ASSERT_NE(strip, nullptr);
    QStringList texts;
    // Caption labels are found by their text among all the labels in the strip; value labels are
    // found by object name.
    for (QLabel* label : strip->findChildren<QLabel*>())
        texts << label->text();
    for (const auto& [caption, name] : labels) {
        EXPECT_TRUE(texts.contains(caption)) << caption.toStdString();
        EXPECT_TRUE(strip->isAncestorOf(child<QLabel>(name)));
    }
    EXPECT_TRUE(strip->isAncestorOf(child<QLabel>("txtDatabaseName")));
    EXPECT_EQ(child<QPushButton>("Button1")->text(), "Connect");
    EXPECT_EQ(child<QPushButton>("btnExitApp")->text(), "Exit");

    startConnected();
    auto* panel = child<QFrame>("FloatingRect");
    // The panel stays hidden until ShowProgressPanel is called.
    EXPECT_FALSE(panel->isVisibleTo(form.get()));
    form->ShowProgressPanel("Wait... Cleaning memory from the last connection...");
    EXPECT_TRUE(panel->isVisibleTo(form.get()));
    EXPECT_EQ(child<QLabel>("txtTextProgressInfo")->text(),
              "Wait... Cleaning memory from the last connection...");
    // The position goes straight to the bar's value, so 45 reads back as 45.
    form->SetProgressPanelPosition(45);
    EXPECT_EQ(child<QProgressBar>("prbFreeMem")->value(), 45);
    form->HideProgressPanel();
    EXPECT_FALSE(panel->isVisibleTo(form.get()));
}

TEST_F(MainWindowTest, UsersTabBuildsAndLoadsOnItsFirstVisitOnly) {
    startConnected();
    auto* users = form->tabControl("TabControlUserPriviledges");
    users->setCurrentWidget(form->page("TabItemUserRoleAuthorities"));
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemUsers"));
    // The first visit loads the user list once, sets the flag and switches the sub-tabs back to
    // their first page.
    EXPECT_EQ(form->steps, QStringList({"LoadUserList"}));
    EXPECT_TRUE(form->listOfUserHasBeenFilledFirstTime);
    EXPECT_EQ(users->currentWidget()->objectName(), "TabItemUserGeneralDBAuthorities");

    users->setCurrentWidget(form->page("TabItemUserRoleAuthorities"));
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemRoles"));
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemUsers"));
    // A later visit loads nothing and keeps the sub-page the user chose.
    EXPECT_EQ(form->steps, QStringList({"LoadUserList"}));
    EXPECT_EQ(users->currentWidget()->objectName(), "TabItemUserRoleAuthorities");
}

TEST_F(MainWindowTest, TablespacesTabFocusesTheSearchEditOfItsView) {
    // The List View's own search edit, typed into as soon as the view exists.
    QLineEdit* search = nullptr;
    // Text set while the view is built is cleared by the start-up resets.
    form->buildColumns = [&search](TMainClientForm& built) {
        search = built.findChild<QLineEdit*>("ClearEdtSearchTBSPName");
        ASSERT_NE(search, nullptr);
        search->setText("SYSCAT");
    };
    startConnected();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->text().isEmpty()); // cleared at start-up
    search->setText("SYSCAT");
    form->show();
    // Focus goes only to a widget in the active window, so the test waits until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->TabControlMainForm->setCurrentWidget(form->page("TabItemTableSpaces"));
    EXPECT_TRUE(search->hasFocus());
    // Switching to the tab focuses the edit and selects all of its text.
    EXPECT_EQ(search->selectedText(), "SYSCAT");
}

// A read that fails inside a handler: one error box with the database's text, the handler
// stops, the connection is closed and the cursor restored.
TEST_F(MainWindowTest, FailingReadInAHandlerShowsTheErrorOnce) {
    startConnected();
    const QString caption = form->windowTitle();
    // The fake driver rejects this statement, so the connection sequence fails inside
    // SetUpAfterConnect.
    form->setUpAfterConnect = [this] {
        ReadRows<TCustomCommand>(form->SQLConnection1, "select bogus from nowhere with UR",
                                 [](const db::Dataset&, TCustomCommand&) {});
    };
    form->showConnectionDialog = accepting("never shown");
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);

    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL0104N"));
    EXPECT_EQ(fake->journal.last(), "select bogus from nowhere with UR");
    EXPECT_FALSE(form->SQLConnection1.isOpen());
    EXPECT_EQ(fake->openSessions, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The failure stops the sequence before the header and caption change: the earlier database
    // name stays and "never shown" never appears.
    EXPECT_EQ(form->txtDatabaseName->text(), "SAMPLE");
    EXPECT_EQ(form->windowTitle(), caption);
}

TEST_F(MainWindowTest, ExecuteCommandYieldsTheStatementOrTheErrorText) {
    startConnected();
    const QString rejected = "ALTER TABLESPACE NOSUCH REDUCE MAX";
    const QString error = "SQL0204N  \"NOSUCH\" is an undefined name.  SQLSTATE=42704";
    // The fake driver fails this one statement with the given text; every other statement
    // succeeds.
    fake->executeFailures[rejected] = error;
    const QString accepted = "GRANT SELECT ON TABLE \"A\".\"B\" TO USER \"JOE\"";
    struct Case {
        QString command, result;
    } cases[] = {{rejected, error}, {accepted, accepted}};
    for (const Case& c : cases) {
        // Starting from "stale" shows that result is overwritten in both cases: with the error
        // text on failure and with the command on success.
        QString result = "stale";
        form->ExecuteCommand(c.command, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(fake->journal.last(), c.command);
    }
    // Failures are reported only through result, never by a dialog.
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST(AboutWindow, LicenceFoldsOutWithItsBox) {
    TfmAbout about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_FALSE(TfmAbout::licenceText().trimmed().isEmpty());
    EXPECT_FALSE(about.MemoLicence->isVisibleTo(&about));
    // With the licence folded in, the height is the button strip's hint plus 274; checking the box
    // sets it to 580 and unchecking restores it.
    EXPECT_EQ(about.height(), about.RectangleButtons->sizeHint().height() + 274);
    about.chkShowLicence->setChecked(true);
    EXPECT_TRUE(about.MemoLicence->isVisibleTo(&about));
    EXPECT_EQ(about.height(), 580);
    EXPECT_EQ(about.MemoLicence->toPlainText(), TfmAbout::licenceText());
    about.chkShowLicence->setChecked(false);
    EXPECT_EQ(about.height(), about.RectangleButtons->sizeHint().height() + 274);
}

// A run that may stop early: Cancel shows on the panel and only it takes clicks; the panel
// hides it and gives the tabs back.
TEST_F(MainWindowTest, ProgressPanelCancel) {
    startConnected();
    const DdlHost host = form->DdlLaunchHost();
    // A true value left from an earlier run must not count as a cancel in the new one.
    form->CancelProcess = true; // left over from an earlier run
    host.showProgress(QStringLiteral("Performing Record Distribution Analysis. Please wait..."), 3);
    // After offerCancel, the Cancel button shows and the tabs are disabled until the panel is
    // hidden.
    host.offerCancel();
    EXPECT_FALSE(host.cancelRequested());
    EXPECT_FALSE(form->btnCancelProcess->isHidden());
    EXPECT_FALSE(form->TabControlMainForm->isEnabled());
    QTest::mouseClick(form->btnCancelProcess, Qt::LeftButton);
    // Clicking Cancel is what turns cancelRequested true.
    EXPECT_TRUE(host.cancelRequested());
    // Hiding the panel also hides Cancel and enables the tabs again.
    host.hideProgress();
    EXPECT_TRUE(form->FloatingRect->isHidden());
    EXPECT_TRUE(form->btnCancelProcess->isHidden());
    EXPECT_TRUE(form->TabControlMainForm->isEnabled());
}

} // namespace
