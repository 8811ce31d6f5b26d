/*
 * Connects the main client window to the in-process sample instance and checks what the window
 * shows afterwards. It covers the caption and header texts, the partition combos, which tabs and
 * menus stay enabled under each HADR role or without the monitoring right, the progress-bar steps
 * of a reconnect, and the release of loaded lists. The fixture resets the sample instance and the
 * global AppState around every test, queues a scripted answer to the connection dialog, then calls
 * FormCreate. reconnect queues another answer and triggers the connect menu item, so a test
 * changes the sample instance first and reconnects to see the effect. The last test scripts the
 * dialog itself, without the fixture.
 */
#include "model/TableRows.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/grid/Grid.h"
#include "shell/grid/TableGridColumns.h"
#include "shell/main/MainClientForm.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A user name paired with whether that user holds the monitoring right; AcceptSampleConnection has
// the scripted dialog answer with both.
struct Login {
    QString user;
    bool monitoring;
};
const Login kOwner{"db2inst1", true};
const Login kNoMonitoring{"appuser", false};

// The main window connected to the sample instance, with the connection dialog's part
// (parameters, release, monitoring right) played by the test.
class AfterConnectTest : public ::testing::Test {
protected:
    // The sample instance and AppState are reset before the form exists, so nothing from an
    // earlier test reaches this connection. The dialog answer is queued before FormCreate, which
    // is where the connection dialog opens. ASSERT ends the test if that first connection fails.
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        form = std::make_unique<TMainClientForm>();
        AcceptSampleConnection(*form, kOwner.user, kOwner.monitoring);
        ASSERT_TRUE(form->FormCreate());
    }
    // Undoes SetUp in reverse: the form goes first, then AppState and the sample instance are
    // cleared for the next test.
    void TearDown() override {
        form.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    // The answer must be queued before the trigger, because triggering the connect item is what
    // opens the dialog that consumes it.
    void reconnect(const Login& who) {
        AcceptSampleConnection(*form, who.user, who.monitoring);
        gui::trigger(gui::menuAction(form.get(), "MenuItemConnect"));
    }
    // A tab page's direct parent is the tab widget's inner stacked widget, so this walks up to the
    // nearest QTabWidget and reads that page's tab flag; a page inside no tab widget counts as
    // disabled.
    bool tabEnabled(const QString& pageName) const {
        QWidget* page = form->page(pageName);
        for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                return tabs->isTabEnabled(tabs->indexOf(page));
        return false;
    }
    // Gathers the entries in order so a whole list compares in one expectation.
    QStringList items(QComboBox* combo) const {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // A menu's enabled state is read through its menuAction, the entry shown in the menu bar.
    bool menuEnabled(const char* name) const {
        return form->MainMenu1->findChild<QMenu*>(name)->menuAction()->isEnabled();
    }

    // Collects the titles, messages and errors of dialogs shown during a test. Declared before
    // form, so it is built before the form and destroyed after it.
    ScriptedDialogs dialogs;
    std::unique_ptr<TMainClientForm> form;
};

// The default sample instance has 4 partitions, so ListOfDbPartitons holds 4 entries while no
// snapshot list is kept.
TEST_F(AfterConnectTest, HeaderAndCaptionDescribeTheConnectedDatabase) {
    EXPECT_EQ(form->windowTitle(), "Velquar101. DB VQSAMPLE (ALIAS VQSAMPLE) ");
    EXPECT_EQ(App().ConnectedDatabaseName, "VQSAMPLE");
    EXPECT_EQ(form->txtDatabaseName->text(), "VQSAMPLE");
    EXPECT_EQ(form->txtDatabaseSnapCatalogPartitionDB->text(), "dbhost01");
    EXPECT_EQ(form->txtDatabseSnapStatus->text(),
              "db2inst1. LINUXAMD64. 64 bits. 4 Database Partition/s. DB2 v10.1.0.4, s140512, "
              "PTF: IP23584, and Service Pack 4");
    EXPECT_EQ(App().DbPartitionCount, 4);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(form->ListOfSnapDB.empty());
    EXPECT_EQ(form->ListOfDbPartitons.size(), 4u);
}

// With 4 partitions the activity combo lists "<Global>" then 0 to 3 and selects index 1, partition
// 0 rather than global. Dropping to 1 partition leaves "<Global>", "0" and disables the skew tab
// and all three controls; returning to 4 enables them again, so each connection recomputes the
// state.
TEST_F(AfterConnectTest, PartitionCombosAndMultiPartitionControlsFollowThePartitionCount) {
    // The controls inside the tablespace views that only several partitions make usable, by
    // the names of those enabled.
    auto enabledOnes = [&] {
        QStringList enabled;
        for (const char* name : {"grpTableSpaceGraphMultiPartition", "rbtnAllNodeTbsp",
                                 "chkTableSpacesGroupedbydbPartNo"})
            if (gui::control<QWidget>(form.get(), name)->isEnabled())
                enabled << QString::fromLatin1(name);
        return enabled.join(u' ').toStdString();
    };
    const std::string all =
        "grpTableSpaceGraphMultiPartition rbtnAllNodeTbsp chkTableSpacesGroupedbydbPartNo";
    EXPECT_EQ(items(form->CbDbPartition4Activities), QStringList({"<Global>", "0", "1", "2", "3"}));
    EXPECT_EQ(form->CbDbPartition4Activities->currentIndex(), 1);
    EXPECT_EQ(form->cbdbDynStmDbPartitions->currentText(), "0");
    EXPECT_TRUE(tabEnabled("TabItemTableSpaceSkewView"));
    EXPECT_EQ(enabledOnes(), all);

    sample::SampleInstance::instance().setPartitionCount(1);
    reconnect(kOwner);
    EXPECT_EQ(App().DbPartitionCount, 1);
    EXPECT_EQ(items(form->CbDbPartition4Activities), QStringList({"<Global>", "0"}));
    EXPECT_EQ(form->CbDbPartition4Activities->currentIndex(), 1);
    EXPECT_FALSE(tabEnabled("TabItemTableSpaceSkewView"));
    EXPECT_EQ(enabledOnes(), "");
    EXPECT_TRUE(form->txtDatabseSnapStatus->text().contains(" 1 Database Partition/s. "));

    sample::SampleInstance::instance().setPartitionCount(4);
    reconnect(kOwner);
    EXPECT_EQ(enabledOnes(), all);
}

// On a standby only the HADR page stays usable, both menus are disabled and the standby label
// shows; the real-time tab control is set to the HADR page. A primary restores the pages and
// menus, and with HADR off its page is disabled and the real-time control moves to running
// applications.
TEST_F(AfterConnectTest, StandbyLeavesOnlyTheHadrPageUntilAPrimaryIsConnected) {
    sample::SampleInstance::instance().setHadrStandby();
    reconnect(kOwner);
    for (const char* page : {"TabItemApplicationRunning", "TabItemDBSnap", "TabItemTables",
                             "TabItemUsers", "TabItemWLM", "TabItemSchema", "TabItemHistory"})
        EXPECT_FALSE(tabEnabled(page)) << page;
    EXPECT_TRUE(tabEnabled("TabItemHADR"));
    EXPECT_FALSE(menuEnabled("MenuConfiguration"));
    EXPECT_FALSE(menuEnabled("MenuGlobalObjects"));
    EXPECT_FALSE(form->txtStandbyMode->isHidden());
    EXPECT_EQ(form->TabControlMainForm->currentWidget(), form->page("TabItemSnapshots"));
    EXPECT_EQ(form->tabControl("TabControlRealTimeInfo")->currentWidget(),
              form->page("TabItemHADR"));

    sample::SampleInstance::instance().setHadrPrimary(2);
    reconnect(kOwner);
    for (const char* page : {"TabItemApplicationRunning", "TabItemDBSnap", "TabItemTables",
                             "TabItemUsers", "TabItemWLM", "TabItemHADR"})
        EXPECT_TRUE(tabEnabled(page)) << page;
    EXPECT_TRUE(menuEnabled("MenuConfiguration"));
    EXPECT_TRUE(menuEnabled("MenuGlobalObjects"));
    EXPECT_TRUE(form->txtStandbyMode->isHidden());

    sample::SampleInstance::instance().setHadrOff();
    reconnect(kOwner);
    EXPECT_FALSE(tabEnabled("TabItemHADR"));
    EXPECT_TRUE(tabEnabled("TabItemApplicationRunning"));
    EXPECT_EQ(form->tabControl("TabControlRealTimeInfo")->currentWidget(),
              form->page("TabItemApplicationRunning"));
}

TEST_F(AfterConnectTest, UserWithoutMonitoringRightGetsTheAliasAndNoSnapshots) {
    ASSERT_EQ(form->txtDatabaseSnapCatalogPartitionDB->text(), "dbhost01");
    // Emptying the journal first leaves only this connection's queries for the filter below.
    sample::SampleInstance::instance().clearJournal();
    reconnect(kNoMonitoring);
    EXPECT_EQ(App().ConnectedDatabaseName, "VQSAMPLE");
    // Never the previous database's catalog partition.
    EXPECT_EQ(form->txtDatabaseSnapCatalogPartitionDB->text(), QString());
    EXPECT_FALSE(tabEnabled("TabItemSnapshots"));
    EXPECT_FALSE(tabEnabled("TabItemHADR"));
    EXPECT_FALSE(tabEnabled("TabItemTablesTemporary"));
    EXPECT_TRUE(tabEnabled("TabItemTablesPermanent"));
    // The tablespace views that read the monitoring views, alike.
    for (const char* page :
         {"TabItemTableSpaceStatusView", "TabItemTableSpaceSkewView", "TabItemTableSpaceGraphView"})
        EXPECT_FALSE(tabEnabled(page)) << page;
    EXPECT_TRUE(tabEnabled("TabItemTableSpaceListView"));
    // The two dots with nothing between them show an empty field where the owner's header has the
    // platform name.
    EXPECT_TRUE(form->txtDatabseSnapStatus->text().startsWith("db2inst1. . 64 bits. "));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    const QStringList journal = sample::SampleInstance::instance().journal();
    // No snapshot query reached the instance for a user without the monitoring right.
    EXPECT_TRUE(journal.filter("SNAP_GET_DB").isEmpty());

    reconnect(kOwner);
    EXPECT_TRUE(tabEnabled("TabItemSnapshots"));
    EXPECT_TRUE(tabEnabled("TabItemTableSpaceSkewView"));
}

TEST_F(AfterConnectTest, ProgressPanelShowsOnlyWhenAnEarlierConnectionLeftLists) {
    // The first connection (made in SetUp) released nothing.
    QSignalSpy bar(form->prbFreeMem, &QProgressBar::valueChanged);
    reconnect(kOwner);
    QList<int> positions;
    for (const auto& args : bar)
        positions << args.at(0).toInt();
    EXPECT_EQ(positions, QList<int>({0, 3, 18, 30, 45, 60, 80, 95}));
    EXPECT_TRUE(form->FloatingRect->isHidden());
}

TEST_F(AfterConnectTest, FreeMemoryReleasesDisplayAndLoadedListsTwiceInARow) {
    // The grid lives on the permanent-tables page; its loader ignores the filter text and yields
    // three default rows.
    GridSetup<TTable> setup;
    setup.names = NamesFor<TTable>("GridTables", "txtTablesFound");
    setup.columns = TableColumns();
    auto* grid = new Grid<TTable>(std::move(setup), form->page("TabItemTablesPermanent"));
    grid->setLoader([](const QString&) {
        RowList<TTable> rows;
        for (int i = 0; i < 3; ++i)
            rows.push_back(std::make_unique<TTable>());
        return rows;
    });
    // Both release callbacks call freeLists, so the menu item empties the grid however it calls
    // them.
    form->RegisterList(
        "listOfTables", [grid] { grid->freeLists(); }, [grid] { grid->freeLists(); });
    grid->load(QString());
    ASSERT_EQ(grid->model()->rowCount(), 3);

    QAction* freeMemory = gui::menuAction(form.get(), "MenuItem9");
    ASSERT_NE(freeMemory, nullptr);
    // Triggered twice: the second release must find empty lists and still show no error.
    freeMemory->trigger();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->lists().loaded(), nullptr);
    freeMemory->trigger();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Freeing memory also empties the partition list filled at connection.
    EXPECT_TRUE(form->ListOfDbPartitons.empty());
}

// The administrator types the alias with blanks around it into the connection window: the
// blanks are no part of it, so the caption names the database behind it and one stored entry
// holds it.
TEST(TypedAlias, BlanksAroundItLeaveTheCaptionWhole) {
    // The sandbox exists before anything is stored, so StoredAliases sees only what this
    // connection writes.
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    sample::RegisterSampleInstance();
    sample::SampleInstance::instance().reset();
    App() = AppState{};
    // Pressing Return in the password field accepts the dialog; the script returns the dialog's
    // result as the modal outcome.
    dialogs.modalScripts.push_back([](QDialog* window) {
        auto edit = [window](const char* name) {
            return window->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        edit("edtDatabaseName")->setText(" vqsample  ");
        edit("edtUserName")->setText("db2inst1");
        edit("edtPassword")->setText("db2inst1");
        QTest::keyClick(edit("edtPassword"), Qt::Key_Return);
        return window->result();
    });
    auto form = std::make_unique<TMainClientForm>();
    ASSERT_TRUE(form->FormCreate());
    EXPECT_EQ(dialogs.modalTitles, QStringList{"fmConnectionForm"});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    // " vqsample  " yields the caption "VQSAMPLE" with no blanks, and one stored alias in upper
    // case.
    EXPECT_EQ(form->windowTitle(), "Velquar101. DB VQSAMPLE (ALIAS VQSAMPLE) ");
    EXPECT_EQ(conntest::StoredAliases(), QStringList{"VQSAMPLE"});
    // Without a fixture this test cleans up by hand, form first, then AppState and the sample
    // instance.
    form.reset();
    App() = AppState{};
    sample::SampleInstance::instance().reset();
}

} // namespace
