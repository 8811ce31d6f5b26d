#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/TfmAgentSnapshotDetail.h"
#include "monitoring/TfmApplicationSnapshotCurrentStatus.h"
#include "monitoring/TfmLockingApplications.h"
#include "monitoring/TfmUtilitySnapshotDetail.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "tests/support/OnScreen.h"
#include "tests/support/SampleCopies.h"
#include "tests/support/ScriptedDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The detail windows of the Applications page on the sample instance.
class DetailWindows : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        App().ConnectedDatabaseName = QStringLiteral("VQSAMPLE");
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    void TearDown() override {
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    static QString edit(QWidget* window, const char* name) {
        auto* e = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(e) << name;
        return e ? e->text() : QString();
    }
    static QStringList clipboardLines() {
        return QGuiApplication::clipboard()->text().split(QRegularExpression("\r?\n"));
    }
    ScriptedDialogs dialogs;
    db::Connection connection;
};

TEST_F(DetailWindows, StatementWindowSumsAndListsTheAgentsStatements) {
    const auto rows = GetAgentStatements(connection, "VQSAMPLE", "-2", "12");
    ASSERT_EQ(rows.size(), 3u);
    double rowsRead = 0;
    for (const auto& row : rows)
        rowsRead += row->ROWS_READ;

    TfmAgentSnapshotDetail window(connection);
    ASSERT_TRUE(window.InitializeData("12", "appuser "));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statement Snapshot Agent"));
    EXPECT_EQ(window.txtTableSpaceName->text(),
              QStringLiteral("Statement Snapshot for agent id: 12 (appuser)"));
    EXPECT_EQ(window.aaStmtAmount->text(), QStringLiteral("3 Statements"));
    EXPECT_EQ(edit(&window, "text_NoOfStatemets"), QStringLiteral("3"));
    EXPECT_EQ(edit(&window, "text_num_agents"), QStringLiteral("1|1|1"));
    EXPECT_EQ(edit(&window, "text_rows_read"), QLocale().toString(qint64(rowsRead)));
    EXPECT_EQ(edit(&window, "text_db_name"), QStringLiteral("VQSAMPLE"));
    // 2.005 s elapsed each: three statements give 6.015 s, shown without decimals.
    EXPECT_EQ(edit(&window, "text_stmt_elapsed_time_s"), QStringLiteral("6"));

    const QStringList memo = window.DDlMemo->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 12);
    EXPECT_TRUE(memo[0].startsWith(QStringLiteral("Statement: 1. Started at ")));
    EXPECT_TRUE(
        memo[0].endsWith(QStringLiteral(".          Operation: ") + rows[0]->STMT_OPERATION));
    EXPECT_EQ(memo[3], QString(184, '-'));
    EXPECT_TRUE(window.DDlMemo->toPlainText().contains(QStringLiteral("Stopped at N/A")));
    EXPECT_TRUE(window.DDlMemo->toPlainText().contains(
        QStringLiteral(". Query: No SQL query available at this time")));
    EXPECT_TRUE(window.btnCopyStatements->isEnabled());

    window.btnCopyStatements->click();
    const QStringList lines = clipboardLines();
    EXPECT_EQ(lines[0], QString(78, '-'));
    EXPECT_EQ(lines[1], QStringLiteral("Command issued by: appuser"));
    EXPECT_EQ(lines[3], QStringLiteral("Number of statements running: 3"));
    EXPECT_EQ(lines[11], memo[0]);
    EXPECT_EQ(window.txtApplicationInformationCopied->text(),
              QStringLiteral("Statement information was copied to the Clipboard"));
}

// A statement text that is not the agent's first, holding characters the memo shows
// otherwise (a no-break space as a blank; CR, CR LF, U+2028, U+2029 as a line feed), is
// copied as read.
TEST_F(DetailWindows, StatementCopyTakesTheTextsAsRead) {
    const QString text = QStringLiteral("SELECT NOTE FROM APP.\"order\u00a0notes\"\rWHERE\r\nID "
                                        "= 1\u2028AND\u2029X = 2");
    int seen = 0;
    for (auto& statement : sample::SampleInstance::instance().state().database.statements)
        if (statement.agent == 12 && ++seen == 2)
            statement.text = text;
    ASSERT_EQ(seen, 3);
    RewriteSampleCatalog();

    TfmAgentSnapshotDetail window(connection);
    ASSERT_TRUE(window.InitializeData("12", "appuser"));
    window.btnCopyStatements->click();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral(". Query: ") + text + QLatin1Char('\n')))
        << copied.toStdString();
}

TEST_F(DetailWindows, StatementWindowOfAnAgentWithoutStatementsIsNotShown) {
    TfmAgentSnapshotDetail window(connection);
    EXPECT_FALSE(window.InitializeData("44", "monitor"));
    EXPECT_EQ(dialogs.messages,
              QStringList({"Application Id 44 seems to be gone. Refresh your application Grid"}));
}

TEST_F(DetailWindows, UnitOfWorkWindowShowsOneMemberAtATime) {
    TfmApplicationSnapshotCurrentStatus window(connection, {"0", "1", "2", "3"});
    ASSERT_TRUE(window.InitializeData(31));
    EXPECT_EQ(window.txtTableSpaceName->text(),
              QStringLiteral("Application Snapshot for agent id: 31"));
    // 31 is coordinated on member 1: the window opens there, not on member 0 (no row).
    EXPECT_EQ(window.cB->currentText(), QStringLiteral("1"));
    EXPECT_EQ(edit(&window, "member"), QStringLiteral("1"));
    EXPECT_EQ(edit(&window, "session_auth_id"), QStringLiteral("BATCHUSR"));
    EXPECT_EQ(edit(&window, "total_cpu_time"), QStringLiteral("2"));      // 2300 ms
    EXPECT_EQ(edit(&window, "total_app_rqst_time"), QStringLiteral("5")); // 5300 ms
    EXPECT_EQ(edit(&window, "num_locks_held"), QStringLiteral("4"));

    // 12 coordinates on member 0 and has subagents on member 2, none on member 1.
    TfmApplicationSnapshotCurrentStatus spread(connection, {"0", "1", "2", "3"});
    ASSERT_TRUE(spread.InitializeData(12));
    EXPECT_EQ(edit(&spread, "rows_read"), QStringLiteral("15,012"));
    spread.cB->setCurrentIndex(1);
    EXPECT_TRUE(edit(&spread, "rows_read").isEmpty());
    EXPECT_TRUE(edit(&spread, "member").isEmpty());
    spread.cB->setCurrentIndex(2);
    EXPECT_EQ(edit(&spread, "rows_read"), QStringLiteral("5,012"));
    EXPECT_EQ(edit(&spread, "coord_member"), QStringLiteral("0"));
    window.cB->setCurrentIndex(0);
    EXPECT_TRUE(edit(&window, "session_auth_id").isEmpty()); // member 0: no unit of work there

    TfmApplicationSnapshotCurrentStatus gone(connection, {"0"});
    EXPECT_FALSE(gone.InitializeData(999));
    EXPECT_EQ(dialogs.messages.last(),
              QStringLiteral("Application Id 999 seems to be gone. Refresh your application Grid"));
}

TEST_F(DetailWindows, LockWindowListsTheHoldersAndForcesOne) {
    QStringList forced;
    TfmLockingApplications window(connection, [&](const QString& ids) {
        forced << ids;
        connection.callProcedure("ADMIN_CMD", {"FORCE APPLICATION (" + ids + ")"});
        return CommandOutcome{"FORCE APPLICATION (" + ids + ")\nSuccessfully Executed"};
    });
    ASSERT_TRUE(window.InitializeData("31"));
    EXPECT_EQ(window.txtTableSpaceName->text(),
              QStringLiteral("Locking Application Snapshot for Agent: 31"));
    Grid<TSnapshot_Lockwait>* grid = window.Grid_;
    EXPECT_EQ(grid->lists().displayCount(), 4);
    EXPECT_EQ(grid->countLabel()->text(), QStringLiteral("4 Records Found"));
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("15"));
    EXPECT_EQ(grid->cellText(0, 2), QStringLiteral("Exclusive Lock"));
    EXPECT_EQ(window.Memo1->toPlainText(),
              QStringLiteral("UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7"));
    grid->selectRow(3);
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty()); // 44 runs no statement

    window.RadioButton2->setChecked(true);
    EXPECT_EQ(grid->lists().displayCount(), 2); // three locks of 15 in a row, one of 44
    // A refresh shows the view that stays checked.
    QTest::mouseClick(window.findChild<QPushButton*>("btnGetAplications"), Qt::LeftButton);
    EXPECT_TRUE(window.RadioButton2->isChecked());
    EXPECT_EQ(grid->lists().displayCount(), 2);
    grid->sortBy("UtilityID");
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("15"));
    grid->sortBy("UtilityID");
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("44"));

    window.btnCopyStatements->click();
    const QStringList lines = clipboardLines();
    EXPECT_EQ(lines[0], QStringLiteral("Locking Agent ID\tExecutor\tLock Mode\tLock Object "
                                       "Type\tTable Schema\tTable Name\tLock Start Time\tLock Mode "
                                       "Requested\tDB Part. No."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("44\t")));

    // Forcing asks about the holder of the selected lock, then reads the waits again.
    grid->selectRow(1);
    dialogs.answers = {true};
    window.btnKillProcess->click();
    EXPECT_EQ(dialogs.questions.last(),
              QStringLiteral("The following  Application  will by forced "
                             "out. Are you sure you want to proceed?\n15"));
    EXPECT_EQ(forced, QStringList({"15"}));
    EXPECT_EQ(grid->lists().displayCount(), 1);
    EXPECT_TRUE(window.RadioButton2->isChecked());
}

// The holder's id goes into FORCE APPLICATION in ASCII digits whatever the locale.
TEST_F(DetailWindows, LockWindowForcesWithAsciiDigitsInAnyLocale) {
    QStringList forced;
    TfmLockingApplications window(connection, [&](const QString& ids) {
        forced << ids;
        return CommandOutcome{"FORCE APPLICATION (" + ids + ")\nSuccessfully Executed"};
    });
    ASSERT_TRUE(window.InitializeData("31"));
    window.Grid_->selectRow(1);
    dialogs.answers = {true};
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    window.btnKillProcess->click();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(forced, QStringList({"15"}));
}

TEST_F(DetailWindows, LockWindowOfAnAgentThatWaitsForNothing) {
    // The box comes before the window is shown: it is centred over the window in view.
    QWidget mainWindow;
    mainWindow.show();
    TfmLockingApplications window(
        connection, [](const QString&) { return CommandOutcome(); }, &mainWindow);
    EXPECT_FALSE(window.InitializeData("12"));
    EXPECT_EQ(dialogs.messages, QStringList({"No locks detected for agent 12"}));
    EXPECT_EQ(dialogs.boxWindows, std::vector<QWidget*>({&mainWindow}));
    EXPECT_FALSE(window.btnKillProcess->isEnabled());
    EXPECT_FALSE(window.btnCopyStatements->isEnabled());
}

TEST_F(DetailWindows, UtilitiesWindowShowsProgressSearchesAndCopies) {
    TfmUtilitySnapshotDetail window(connection);
    ASSERT_TRUE(window.InitializeData());
    EXPECT_EQ(window.txtTableSpaceName->text(), QStringLiteral("Utility Snapshot"));
    auto* grid = window.GridUtilities;
    ASSERT_EQ(grid->lists().displayCount(), 3);
    grid->sortBy("UtilityID");
    EXPECT_EQ(grid->cellText(0, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->cellText(0, 6), QStringLiteral("60.0"));
    EXPECT_EQ(grid->cellText(1, 6), QStringLiteral("0.0"));
    EXPECT_EQ(grid->cellText(2, 6), QStringLiteral("25.0"));

    window.btnCopyStatements->click();
    const QStringList lines = clipboardLines();
    EXPECT_EQ(lines[0], QStringLiteral("Utility id\tUtility Type\tStart Time\tState\tDescription\t"
                                       "Stage\tProgress\tDB Part. No.\tWork Metric\tElapsed Time"));
    EXPECT_EQ(lines[1].split('\t')[6], QStringLiteral("60"));

    window.ClearingEditUtilityType->setText(QStringLiteral("backup"));
    EXPECT_EQ(grid->lists().displayCount(), 1);
    EXPECT_EQ(window.DDlMemo->toPlainText(), QStringLiteral("OFFLINE DB"));
    window.ClearingEditUtilityType->setText(QStringLiteral("Execute")); // the state
    EXPECT_EQ(grid->lists().displayCount(), 3);
}

// A window opens showing every field whole and as many grid columns as the screen allows;
// the window itself stays within the screen.
void ExpectOpensUnclipped(QDialog& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    ExpectOnScreen(&window);
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly() || edit->text().isEmpty())
            continue;
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()))
            << edit->objectName().toStdString() << " " << edit->text().toStdString();
    }
    for (const QTableView* table : window.findChildren<QTableView*>()) {
        const QHeaderView* header = table->horizontalHeader();
        int columns = 0;
        for (int column = 0; column < header->count(); ++column) {
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
            EXPECT_GE(header->sectionSize(column),
                      static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(column))
                << column;
            columns += header->sectionSize(column);
        }
        EXPECT_GE(table->viewport()->width(), std::min(columns, screen.width() - 80))
            << table->objectName().toStdString();
    }
}

TEST_F(DetailWindows, EachWindowOpensShowingItsFieldsAndColumns) {
    TfmAgentSnapshotDetail statements(connection);
    ASSERT_TRUE(statements.InitializeData("12", "appuser"));
    ExpectOpensUnclipped(statements);
    // The memo's separator lines stay one line each.
    EXPECT_EQ(statements.DDlMemo->lineWrapMode(), QPlainTextEdit::NoWrap);

    TfmApplicationSnapshotCurrentStatus unitOfWork(connection, {"0", "1", "2", "3"});
    ASSERT_TRUE(unitOfWork.InitializeData(12));
    ExpectOpensUnclipped(unitOfWork);

    TfmLockingApplications locks(connection, [](const QString&) { return CommandOutcome(); });
    ASSERT_TRUE(locks.InitializeData("31"));
    ExpectOpensUnclipped(locks);

    TfmUtilitySnapshotDetail utilities(connection);
    ASSERT_TRUE(utilities.InitializeData());
    ExpectOpensUnclipped(utilities);
    // Centred on the screen.
    const QRect screen = utilities.screen()->availableGeometry();
    const QPoint offset = utilities.geometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << "," << offset.y();
}

// Showing the copy message never changes the size of the window.
TEST_F(DetailWindows, TheCopyMessageLeavesTheWindowSizeAlone) {
    TfmLockingApplications locks(connection, [](const QString&) { return CommandOutcome(); });
    ASSERT_TRUE(locks.InitializeData("31"));
    TfmUtilitySnapshotDetail utilities(connection);
    ASSERT_TRUE(utilities.InitializeData());
    TfmAgentSnapshotDetail statements(connection);
    ASSERT_TRUE(statements.InitializeData("12", "appuser"));
    for (QDialog* window : std::initializer_list<QDialog*>{&locks, &utilities, &statements}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QSize before = window->size();
        auto* copy = window->findChild<QPushButton*>(QStringLiteral("btnCopyStatements"));
        ASSERT_TRUE(copy && copy->isEnabled());
        QTest::mouseClick(copy, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("txtApplicationInformationCopied"))
                         ->text()
                         .isEmpty());
        EXPECT_EQ(window->size(), before);
        window->hide();
    }
}

// A failed Refresh leaves no value of the previous read on screen.
TEST_F(DetailWindows, UnitOfWorkWindowClearsItsValuesWhenARefreshFails) {
    TfmApplicationSnapshotCurrentStatus window(connection, {"0", "1", "2", "3"});
    ASSERT_TRUE(window.InitializeData(12));
    ASSERT_FALSE(edit(&window, "rows_read").isEmpty());
    connection.close();
    connection.setUser(QStringLiteral("appuser")); // no monitoring right: the read fails
    connection.setPassword(QStringLiteral("appuser"));
    window.btnGetAplications->click();
    ASSERT_EQ(dialogs.errors.size(), 1);
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();

    connection.close();
    connection.setUser(QStringLiteral("db2inst1"));
    connection.setPassword(QStringLiteral("db2inst1"));
    ASSERT_TRUE(window.InitializeData(12));
    EXPECT_FALSE(window.InitializeData(999)); // the agent has gone
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
}

} // namespace
