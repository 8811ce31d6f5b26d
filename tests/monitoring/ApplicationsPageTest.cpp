#include "monitoring/ApplicationsPage.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Resource2.h"
#include "shell/Resources.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Records whether the hourglass was still up when each message or error box appeared.
class CursorWatchingDialogs : public ScriptedDialogs {
public:
    void message(QWidget* parent, const QString& text) override {
        hourglassAtMessage << (QApplication::overrideCursor() != nullptr);
        ScriptedDialogs::message(parent, text);
    }
    void error(QWidget* parent, const QString& text) override {
        hourglassAtMessage << (QApplication::overrideCursor() != nullptr);
        ScriptedDialogs::error(parent, text);
    }
    QList<bool> hourglassAtMessage;
};

// The Applications page on the sample instance, found by objectNames as the administrator
// sees it.
class ApplicationsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        App().ConnectedDatabaseName = QStringLiteral("VQSAMPLE");
        login(QStringLiteral("db2inst1"));
        ApplicationsPageHost host;
        host.connection = &connection;
        host.setCaptionStatus = [this](const QString& status) { captions << status; };
        host.resources2 = &resources2;
        page = std::make_unique<ApplicationsPage>(std::move(host), nullptr);
        page->resize(1400, 600);
    }
    void TearDown() override {
        page.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    void login(const QString& user) {
        connection.close();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(user);
        connection.setPassword(user);
    }
    template <class T> T* control(const char* name) const {
        T* found = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void refresh() { control<QPushButton>("btnGetAplications")->click(); }
    QStringList shownAgents() const {
        QStringList agents;
        for (const TApplication_Info* row : ShownRows(page->grid()))
            agents << row->AGENT_ID;
        return agents;
    }
    QString countText() const { return control<QLabel>("txtApplicationsFound")->text(); }
    int selectAgent(const QString& agent) {
        const QStringList agents = shownAgents();
        const int row = int(agents.indexOf(agent));
        page->grid()->selectRow(row);
        return row;
    }
    bool journalHas(const QString& text) const {
        for (const QString& statement : sample::SampleInstance::instance().journal())
            if (statement.contains(text))
                return true;
        return false;
    }

    // The administrator's own clicks on a row and a header of the grid.
    QTableView* table() const { return page->grid()->table(); }
    void clickAgent(const QString& agent, bool twice = false) {
        const int row = int(shownAgents().indexOf(agent));
        ASSERT_GE(row, 0) << agent.toStdString();
        const QPoint at = table()->visualRect(table()->model()->index(row, 2)).center();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
    }
    void clickHeader(int column) {
        QHeaderView* header = table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Records the detail window each modal showing opens: its objectName and title text.
    QStringList openedWindows;
    void recordWindows(int count) {
        for (int i = 0; i < count; ++i)
            dialogs.modalScripts.push_back([this](QDialog* window) {
                auto* title = window->findChild<QLabel*>(QStringLiteral("txtTableSpaceName"));
                openedWindows << window->objectName() + QStringLiteral(": ") +
                                     (title ? title->text() : QString());
                return int(QDialog::Rejected);
            });
    }

    TfmResources resources;
    TfmResource2 resources2;
    CursorWatchingDialogs dialogs;
    db::Connection connection;
    std::unique_ptr<ApplicationsPage> page;
    QStringList captions;
};

TEST_F(ApplicationsPageTest, StartsEmptyWithItsButtonsDisabled) {
    for (const char* name : {"btnCopyApplicationInfoResults", "btnAgentSnapshot",
                             "btnApplicatioCurrentStatus", "btnLockApplications", "btnKillProcess"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(control<QCheckBox>("hdrApplicationMarkAllRecords")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chkApplicationShowMarkedOnly")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->isChecked());
    // Display options before the first load do nothing.
    control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(false);
    EXPECT_FALSE(page->grid()->lists().hasDisplay());
}

TEST_F(ApplicationsPageTest, RefreshReadsUnderTheCaptionStatusAndShowsActiveSessions) {
    refresh();
    EXPECT_EQ(captions, QStringList({"(Requesting Data from the Server)", ""}));
    // Active only, one row per agent, no background processes: 12 (its first, the statement
    // without a start: NULLs lead a descending order) and 31.
    EXPECT_EQ(shownAgents(), QStringList({"12", "31"}));
    ASSERT_FALSE(ShownRows(page->grid()).empty());
    EXPECT_EQ(ShownRows(page->grid()).front()->STMT_OPERATION, QStringLiteral("PREPARE"));
    EXPECT_EQ(countText(), QStringLiteral("2 Records Found"));
    EXPECT_TRUE(control<QPushButton>("btnKillProcess")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnCopyApplicationInfoResults")->isEnabled());
}

struct FilterCase {
    const char* search;
    bool activeOnly;
    bool oneAgent;
    bool background;
    QStringList agents;
    const char* count;
};

TEST_F(ApplicationsPageTest, FourFiltersInTheirOrder) {
    const FilterCase cases[] = {
        {"", false, true, false, {"12", "15", "31", "50", "52", "61"}, "6 Records Found"},
        {"",
         false,
         false,
         false,
         {"12", "12", "12", "15", "31", "50", "52", "61"},
         "8 Records Found"},
        {"", false, true, true, {"40"}, "1 Record Found"},
        {"", true, true, true, {}, "No Record Found"},
        {"   ", false, true, false, {"12", "15", "31", "50", "52", "61"}, "6 Records Found"},
        {"lock", false, true, false, {"31"}, "1 Record Found"},
        {"nt 64", false, true, false, {"52"}, "1 Record Found"},
        {"db2fw", false, true, false, {}, "No Record Found"},
        // The search runs before the one-agent filter: 12 shows by its older PREPARE row.
        {"prepare", false, true, false, {"12"}, "1 Record Found"},
    };
    refresh();
    for (const FilterCase& c : cases) {
        App().preferences.useOneAgentIdPerApplication = c.oneAgent;
        control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(c.activeOnly);
        control<QCheckBox>("chkApplicationsinBackGround")->setChecked(c.background);
        control<QLineEdit>("ClearingEditApplicationAgentID")
            ->setText(QString::fromLatin1(c.search));
        page->grid()->filter();
        EXPECT_EQ(shownAgents(), c.agents)
            << c.search << c.activeOnly << c.oneAgent << c.background;
        EXPECT_EQ(countText(), QString::fromLatin1(c.count)) << c.search;
    }
}

TEST_F(ApplicationsPageTest, LockChainOnlyForAnApplicationInLockWait) {
    refresh();
    selectAgent("31");
    EXPECT_TRUE(control<QPushButton>("btnLockApplications")->isEnabled());
    selectAgent("12");
    EXPECT_FALSE(control<QPushButton>("btnLockApplications")->isEnabled());
    GridModel* model = page->grid()->model();
    EXPECT_EQ(model->data(model->index(0, 4), Qt::UserRole).toString(),
              QStringLiteral("Image_appl_Executing"));
}

TEST_F(ApplicationsPageTest, SortKeysCompareTextsAsTextsAndNumbersAsNumbers) {
    RowList<TApplication_Info> rows;
    for (auto [agent, agents, status] :
         {std::tuple{"9", 10, "UOW waiting"}, std::tuple{"10", 9, "Lock Wait"},
          std::tuple{"100", 100, "Connect Completed"}}) {
        auto row = std::make_unique<TApplication_Info>();
        row->RECORDNO = int(rows.size());
        row->AGENT_ID = QString::fromLatin1(agent);
        row->NUM_ASSOC_AGENTS = agents;
        row->APPL_STATUS_DESC = QString::fromLatin1(status);
        row->APPL_STATUS = 3;
        rows.push_back(std::move(row));
    }
    page->grid()->lists().setLoaded(std::move(rows));
    control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(false);
    page->grid()->filter();

    page->grid()->sortBy("agentId"); // a number held as text
    EXPECT_EQ(shownAgents(), QStringList({"9", "10", "100"}));
    page->grid()->sortBy("associatedAgents");
    EXPECT_EQ(shownAgents(), QStringList({"100", "9", "10"})); // direction flipped: descending
    page->grid()->sortBy("appStatusDesc");
    EXPECT_EQ(shownAgents(), QStringList({"100", "10", "9"}));
}

TEST_F(ApplicationsPageTest, CopyPutsHeaderAndOneLinePerShownRow) {
    refresh();
    control<QPushButton>("btnCopyApplicationInfoResults")->click();
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Agent id\tClient PIP\tApplication ID\tApplication "
                                       "Name\tApplication Status\tExecutor\tRunning "
                                       "Operation\tNo. of Agents\tCoordinator Node\tAuthorization "
                                       "ID\tClient Name\tClient OS"));
    const QStringList lockWait = lines[2].split('\t');
    ASSERT_EQ(lockWait.size(), 12);
    EXPECT_EQ(lockWait[0], QStringLiteral("31"));
    EXPECT_EQ(lockWait[1], QStringLiteral("31002"));
    EXPECT_EQ(lockWait[4], QStringLiteral("5")); // the code, not the text
    EXPECT_EQ(lockWait[5], QStringLiteral("BATCHUSR"));
    EXPECT_EQ(lockWait[11], QStringLiteral("Linux for x86-64"));
    EXPECT_EQ(control<QLabel>("txtApplicationInformationCopied")->text(),
              QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
    control<QCheckBox>("chkApplicationsinBackGround")->setChecked(true);
    EXPECT_TRUE(control<QLabel>("txtApplicationInformationCopied")->text().isEmpty());
}

TEST_F(ApplicationsPageTest, ForceTheSelectedApplicationAfterConfirmation) {
    refresh();
    selectAgent("12");
    dialogs.answers = {false};
    control<QPushButton>("btnKillProcess")->click();
    EXPECT_FALSE(journalHas("FORCE APPLICATION"));

    dialogs.answers = {true};
    control<QPushButton>("btnKillProcess")->click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("The following list of Applications will by forced off.\n12\nAre you "
                             "sure you want to proceed?"));
    EXPECT_TRUE(journalHas("FORCE APPLICATION (12)"));
    EXPECT_EQ(dialogs.messages.last(),
              QStringLiteral("FORCE APPLICATION (12)\nSuccessfully Executed"));
    EXPECT_EQ(shownAgents(), QStringList({"31"})); // read again
}

// Force App. acts on the agent the administrator chose, wherever header sorts, a search or
// "Show Only Marked Records" move it; without a chosen agent on display nothing is sent.
TEST_F(ApplicationsPageTest, ForceGoesToTheChosenAgentWhereverTheGridMovesIt) {
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(false);
    refresh();
    ASSERT_EQ(shownAgents(), QStringList({"12", "15", "31", "50", "52", "61"}));
    auto* force = control<QPushButton>("btnKillProcess");
    auto chosen = [this] {
        const TApplication_Info* row = page->grid()->selectedDisplayRow();
        return row ? row->AGENT_ID : QStringLiteral("<none>");
    };
    auto forceSent = [] {
        QStringList forces;
        for (const QString& statement : sample::SampleInstance::instance().journal())
            if (statement.contains(QStringLiteral("FORCE APPLICATION")))
                forces << statement;
        return forces;
    };
    clickAgent("15");

    const int agentId = 1;
    clickHeader(agentId);
    EXPECT_EQ(shownAgents(), QStringList({"12", "15", "31", "50", "52", "61"}));
    clickHeader(agentId);
    EXPECT_EQ(shownAgents(), QStringList({"61", "52", "50", "31", "15", "12"}));
    EXPECT_EQ(chosen(), "15");
    EXPECT_TRUE(force->isEnabled());

    // A search that hides the agent leaves no selection, and Force App. sends nothing.
    auto* search = control<QLineEdit>("ClearingEditApplicationAgentID");
    QTest::keyClicks(search, "lock");
    EXPECT_EQ(shownAgents(), QStringList({"31"}));
    EXPECT_EQ(chosen(), "<none>");
    EXPECT_FALSE(force->isEnabled());
    QTest::mouseClick(force, Qt::LeftButton);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    search->clear();
    EXPECT_EQ(chosen(), "15") << "shown again, still chosen";

    // The same with the marked-only view of another agent.
    page->grid()->markRow(int(shownAgents().indexOf("52")), true);
    QCheckBox* markedOnly = control<QCheckBox>("chkApplicationShowMarkedOnly");
    QTest::mouseClick(markedOnly, Qt::LeftButton);
    EXPECT_EQ(shownAgents(), QStringList({"52"}));
    EXPECT_EQ(chosen(), "<none>");
    EXPECT_FALSE(force->isEnabled());
    QTest::mouseClick(markedOnly, Qt::LeftButton);
    EXPECT_EQ(chosen(), "15");
    page->grid()->markRow(int(shownAgents().indexOf("52")), false);

    // A ctrl-click takes the choice away: nothing to force.
    const QPoint at =
        table()->visualRect(table()->model()->index(int(shownAgents().indexOf("15")), 2)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(chosen(), "<none>");
    EXPECT_FALSE(force->isEnabled());
    QTest::mouseClick(force, Qt::LeftButton);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(forceSent().isEmpty());

    clickAgent("15");
    dialogs.answers = {true};
    QTest::mouseClick(force, Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("\n15\n")))
        << dialogs.questions[0].toStdString();
    ASSERT_EQ(forceSent().size(), 1);
    EXPECT_TRUE(forceSent()[0].contains(QStringLiteral("FORCE APPLICATION (15)")))
        << forceSent()[0].toStdString();
}

TEST_F(ApplicationsPageTest, ForceTheMarkedApplicationsEachAgentOnce) {
    App().preferences.useOneAgentIdPerApplication = false;
    refresh();
    // Two statement rows of 12 and the row of 31 marked; then 31 hidden by the search.
    page->grid()->markRow(0, true);
    page->grid()->markRow(1, true);
    page->grid()->markRow(int(shownAgents().indexOf("31")), true);
    EXPECT_TRUE(page->AnyApplicationMarked());
    EXPECT_TRUE(control<QCheckBox>("chkApplicationShowMarkedOnly")->isEnabled());
    control<QLineEdit>("ClearingEditApplicationAgentID")->setText("PREPARE");

    control<QPushButton>("btnKillProcess")->click();
    EXPECT_TRUE(dialogs.questions.isEmpty()); // the menu pops up instead
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* multiple = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Marked Multiple Records"))
            multiple = action;
    ASSERT_TRUE(multiple);
    menu->close();
    dialogs.answers = {true};
    multiple->trigger();

    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("The following list of Applications will by forced off.\n12, "
                             "31\nAre you sure you want to proceed?"));
    EXPECT_TRUE(journalHas("FORCE APPLICATION (12, 31)"));
    control<QLineEdit>("ClearingEditApplicationAgentID")->clear();
    control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(false);
    EXPECT_EQ(shownAgents(), QStringList({"15", "50", "52", "61"}));
    EXPECT_FALSE(page->AnyApplicationMarked());
}

TEST_F(ApplicationsPageTest, FailedForceShowsTheErrorKeepsTheMarksAndRestoresTheCursor) {
    login(QStringLiteral("monitor")); // may read the snapshots, may not force
    refresh();
    page->grid()->markRow(0, true);
    dialogs.answers = {true};
    page->KillMultipleApplication();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a refused force is no information";
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("SQL1092N")))
        << dialogs.errors[0].toStdString();
    EXPECT_FALSE(dialogs.errors[0].contains(QStringLiteral("Successfully Executed")));
    EXPECT_EQ(dialogs.hourglassAtMessage, QList<bool>({false}));
    EXPECT_TRUE(page->AnyApplicationMarked());
    EXPECT_EQ(shownAgents(), QStringList({"12", "31"}));
}

TEST_F(ApplicationsPageTest, FailedReadLeavesAnEmptyGrid) {
    refresh();
    login(QStringLiteral("appuser")); // no monitoring right
    refresh();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("SQL0551N")));
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(countText(), QStringLiteral("No Record Found"));
    EXPECT_EQ(captions.last(), QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Nothing marked: "Force App." asks about the row the administrator clicked, not the first.
TEST_F(ApplicationsPageTest, ForceActsOnTheClickedRowWhenNothingIsMarked) {
    refresh();
    page->show();
    ASSERT_EQ(shownAgents(), QStringList({"12", "31"}));
    clickAgent("31");
    dialogs.answers = {true};
    QTest::mouseClick(control<QPushButton>("btnKillProcess"), Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("\n31\n")));
    EXPECT_TRUE(journalHas("FORCE APPLICATION (31)"));
    EXPECT_FALSE(journalHas("FORCE APPLICATION (12)"));
}

// Forcing the lock holder from Lock Chain reads the list again; the waiting agent the
// administrator chose stays chosen, so the page's next Force goes to it, not the first row.
TEST_F(ApplicationsPageTest, ForcingTheHolderFromLockChainKeepsTheChosenAgent) {
    refresh();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_EQ(shownAgents(), QStringList({"12", "31"}));
    clickAgent("31");
    dialogs.modalScripts.push_back([](QDialog* window) {
        window->show();
        gui::clickCell(gui::control<QTableView>(window, "Grid"), 0, 0); // the holder, 15
        gui::press(window, "btnKillProcess");
        return int(QDialog::Rejected);
    });
    dialogs.answers = {true};
    QTest::mouseClick(control<QPushButton>("btnLockApplications"), Qt::LeftButton);
    ASSERT_TRUE(journalHas("FORCE APPLICATION (15)")) << dialogs.errors.join('|').toStdString();
    ASSERT_EQ(dialogs.questions.size(), 1);

    EXPECT_EQ(shownAgents(), QStringList({"12", "31"}));
    const TApplication_Info* chosen = page->grid()->selectedDisplayRow();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->AGENT_ID, QStringLiteral("31"));

    dialogs.answers = {true};
    QTest::mouseClick(control<QPushButton>("btnKillProcess"), Qt::LeftButton);
    ASSERT_EQ(dialogs.questions.size(), 2);
    EXPECT_TRUE(dialogs.questions[1].contains(QStringLiteral("\n31\n")))
        << dialogs.questions[1].toStdString();
    EXPECT_TRUE(journalHas("FORCE APPLICATION (31)"));
    EXPECT_FALSE(journalHas("FORCE APPLICATION (12)"));
}

// Each detail button, and a double-click, opens its window for the clicked row's agent.
TEST_F(ApplicationsPageTest, DetailButtonsOpenTheirWindowForTheClickedRow) {
    refresh();
    page->show();
    clickAgent("31");
    recordWindows(5);
    for (const char* button :
         {"btnAgentSnapshot", "btnApplicatioCurrentStatus", "btnLockApplications", "btnUtilities"})
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    clickAgent("12", true);
    EXPECT_EQ(openedWindows,
              QStringList({"TfmAgentSnapshotDetail: Statement Snapshot for agent id: 31 (BATCHUSR)",
                           "TfmApplicationSnapshotCurrentStatus: Application Snapshot for agent "
                           "id: 31",
                           "TfmLockingApplications: Locking Application Snapshot for Agent: 31",
                           "TfmUtilitySnapshotDetail: Utility Snapshot",
                           "TfmAgentSnapshotDetail: Statement Snapshot for agent id: 12 "
                           "(APPUSER)"}))
        << openedWindows.join('|').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
}

TEST_F(ApplicationsPageTest, AHeaderClickSortsTheShownRows) {
    App().preferences.useOneAgentIdPerApplication = false;
    control<QCheckBox>("chkApplicationShowActiveApplicationsOnly")->setChecked(false);
    refresh();
    page->show();
    QStringList sorted = shownAgents();
    std::sort(sorted.begin(), sorted.end()); // as texts
    clickHeader(1);                          // "Agent ID"
    EXPECT_EQ(shownAgents(), sorted);
    clickHeader(1);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(shownAgents(), sorted);
}

// The status column shows an image and names the state in its tooltip.
TEST_F(ApplicationsPageTest, StatusCellsShowTheirImageAndTextAsTooltip) {
    refresh();
    GridModel* model = page->grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 4);
        const TApplication_Info* shown = page->grid()->lists().displayed(row);
        SCOPED_TRACE(shown->AGENT_ID.toStdString());
        EXPECT_FALSE(cell.data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), shown->APPL_STATUS_DESC.trimmed());
    }
    EXPECT_EQ(model->index(int(shownAgents().indexOf("31")), 4).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Lock Wait"));
    // Header texts are never clipped: a column grows to its header text.
    QHeaderView* header = table()->horizontalHeader();
    for (int column = 1; column < model->columnCount(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
}

// A force that succeeds and a reload that then fails: the force's result comes first.
TEST_F(ApplicationsPageTest, ASuccessfulForceIsReportedBeforeTheFailedReload) {
    FakeDriverScope fake;
    RowList<TApplication_Info> rows;
    for (const char* agent : {"7", "8"}) {
        auto row = std::make_unique<TApplication_Info>();
        row->RECORDNO = int(rows.size());
        row->AGENT_ID = QString::fromLatin1(agent);
        row->APPL_STATUS = 3;
        rows.push_back(std::move(row));
    }
    connection.close();
    connection.setAlias(QStringLiteral("FAKEDB")); // forces succeed, reads fail
    connection.setPassword(QStringLiteral("secret"));
    page->grid()->lists().setLoaded(std::move(rows));
    page->grid()->filter();
    page->show();
    clickAgent("8");
    dialogs.answers = {true};
    QTest::mouseClick(control<QPushButton>("btnKillProcess"), Qt::LeftButton);
    EXPECT_TRUE(fake->journal.contains(QStringLiteral("CALL ADMIN_CMD(FORCE APPLICATION (8))")))
        << fake->journal.join('|').toStdString();
    EXPECT_EQ(dialogs.messages, QStringList({"FORCE APPLICATION (8)\nSuccessfully Executed"}));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("SQL0104N")));
}

} // namespace
