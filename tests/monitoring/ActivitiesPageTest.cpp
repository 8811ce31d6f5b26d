/*
 * Drives the Activities sub-tab of the connected snapshots window. The statements it sends are
 * recorded in a journal that tests filter with journalWith. The fixture opens the tab in SetUp and
 * keeps the page; refresh picks a partition and presses the read button. shownKeys names each
 * shown row as handle/uow/activity@partition, so expectations do not depend on column layout.
 * Answers to confirmations are queued in dialogs.answers before a click, and the questions,
 * messages, errors and modal dialogs shown are read back from dialogs afterwards. The tests cover
 * the exact list and detail SQL, reading one or every partition, cell and detail formatting,
 * clipboard copy, search, and cancelling one or many activities, including failures.
 */
#include "SnapshotsWindowFixture.h"

#include "monitoring/ActivitiesPage.h"
#include "monitoring/ActivityFilters.h"
#include "monitoring/ActivityReaders.h"
#include "monitoring/SnapshotsFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

namespace {

// This is the start of the list statement, used to pick its sends out of the journal.
const QString kActivityList = QStringLiteral("WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLOAD");
const QString kActivityCancelCall = QStringLiteral("CALL WLM_CANCEL_ACTIVITY(");

// The Activities sub-tab of the connected main window (four partitions).
class ActivitiesPageTest : public SnapshotsWindowTest {
protected:
    void SetUp() override {
        SnapshotsWindowTest::SetUp();
        // Opening the tab before taking the page makes activitiesPage refer to the visible
        // sub-tab.
        visit("TabItemActivityRunning");
        page = form->snapshotsFrame->activitiesPage();
    }
    // "<Global>" reads every partition.
    void refresh(const QString& partition = QStringLiteral("<Global>")) {
        form->CbDbPartition4Activities->setCurrentText(partition);
        child<QPushButton>("btnGetActivities")->click();
    }
    const DisplayList<TActivitieMetrics>& shown() const { return ShownRows(page->grid()); }
    // For example, handle 15, unit of work 3 and activity 1 on partition 0 becomes "15/3/1@0".
    QStringList shownKeys() const {
        QStringList keys;
        for (const TActivitieMetrics* row : shown())
            keys << QStringLiteral("%1/%2/%3@%4")
                        .arg(row->APPLCATION_HANDLE)
                        .arg(row->OUW_ID)
                        .arg(row->ACTIVITY_ID)
                        .arg(row->DBPARTITIONNUM);
        return keys;
    }
    // Returns -1 when the row is not shown, which the cancel tests use to see that a row has gone.
    int rowOf(const QString& key) const { return int(shownKeys().indexOf(key)); }
    // A cell's text by its column's header.
    QString cell(int row, const char* header) const {
        const QAbstractItemModel* model = page->grid()->table()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String(header))
                return page->grid()->cellText(row, c);
        ADD_FAILURE() << header;
        return {};
    }
    // A click in column 0 marks the row, as the marking tests rely on.
    void markByClick(int row) { clickCell(page->grid()->table(), row, 0); }
    // Opens the cancel button's popup and finds the "Marked Multiple Records" action. It then
    // closes the popup and triggers the action directly, and asserts that both the menu and the
    // action exist first.
    void chooseMarkedMultiple() {
        child<QPushButton>("btnKillActivity")->click();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* multiple = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Marked Multiple Records"))
                multiple = action;
        ASSERT_TRUE(multiple);
        menu->close();
        multiple->trigger();
    }

    ActivitiesPage* page = nullptr;
};

// The list and detail statements as DB2 receives them, piece by piece, every blank included.
QString ActivityStatementHead(const QString& m, const QString& close) {
    const QStringList pieces = {
        "WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES(NULL, ",
        m,
        close,
        "WHERE activity_id > 0 )",
        " SELECT  DISTINCT ",
        "A1.application_handle,",
        "A1.activity_id,  ",
        " A1.uow_id,   ",
        " A1.ACTIVITY_TYPE, ",
        " A1.NESTING_LEVEL,",
        " A1.SERVICE_CLASS_ID,",
        " A1.SERVICE_CLASS_WORK_CLASS_ID,",
        " a1.SERVICE_CLASS_WORK_ACTION_SET_ID SERV_CL_WORK_ACT_SET_ID,",
        " a1.DBPARTITIONNUM,",
        " a1.MEMBER,",
        " a1.PACKAGE_SCHEMA,",
        " a1.PACKAGE_NAME,",
        " ACTMETRICS.total_act_time, ",
        " ACTMETRICS.total_act_wait_time,",
        "A1.ACTIVITY_STATE, ",
        "CASE WHEN ACTMETRICS.total_act_time > 0 ",
        " THEN DEC(( ",
        " FLOAT(ACTMETRICS.total_act_wait_time) /",
        " FLOAT(ACTMETRICS.total_act_time)) * 100, 5, 2)",
        " ELSE NULL ",
        "END AS PERCENTAGE_WAIT_TIME ,",
        "varchar(actmetrics.stmt_text, 200) AS stmt_text FROM A1, ",
        "TABLE(MON_GET_ACTIVITY_DETAILS(A1.application_handle, A1.uow_id,A1.activity_id, ",
        m,
        "))",
        "AS ACTDETAILS,",
        "XMLTABLE (XMLNAMESPACES( DEFAULT '",
        kDb2MonitorNamespace,
        "'), '$actmetrics/db2_activity_details'",
        " PASSING XMLPARSE(DOCUMENT ACTDETAILS.DETAILS) AS ",
        "\"actmetrics\" ",
        "COLUMNS",
        "\"STMT_TEXT\" VARCHAR(1024) PATH 'stmt_text', ",
        "\"ACTIVITY_STATE\" VARCHAR(200) PATH 'activity_metrics/activity_state', ",
        "\"TOTAL_ACT_TIME\" INTEGER PATH 'activity_metrics/total_act_time', ",
        "\"TOTAL_ACT_WAIT_TIME\" INTEGER PATH 'activity_metrics/total_act_wait_time' )"};
    // The pieces are joined with no separator, so every blank inside them counts.
    return pieces.join(QString());
}

TEST(ActivityStatements, ListAndDetailAsSentEveryBlankIncluded) {
    // The tail drops activities whose statement begins with the first 46 characters of this same
    // list statement, so the page's own read is not listed.
    EXPECT_EQ(RunningActivitiesSql("2").toStdString(),
              (ActivityStatementHead("2", ")) ") +
               "AS ACTMETRICS  WHERE coalesce(substr( varchar(actmetrics.stmt_text, 1024) , 1 "
               ",46), '') <> 'WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLO'  ")
                  .toStdString());
    // The arguments are handle, unit of work, activity and partition, and they become the WHERE
    // clause in that order.
    EXPECT_EQ(ActivityDetailSql("15", "3", "1", "2").toStdString(),
              (ActivityStatementHead("2", " )) ") +
               "AS ACTMETRICS   WHERE A1.application_handle = 15 and A1.uow_id = 3 and "
               "A1.activity_id = 1 WITH UR")
                  .toStdString());
}

TEST_F(ActivitiesPageTest, GlobalReadsEveryPartitionInTurnAndLeavesItselfOut) {
    // Nothing is shown yet, so neither cancel nor detail is available.
    EXPECT_FALSE(child<QPushButton>("btnKillActivity")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnAgentActivitySnapshot")->isEnabled());
    refresh();
    const QStringList sent = journalWith(kActivityList);
    // The global read sends one list statement for each of partitions 0 to 3, in turn.
    ASSERT_EQ(sent.size(), 4);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(sent[p].contains(QStringLiteral("ACTIVITIES(NULL, %1)) ").arg(p)));
    // Rows follow partition order; activity 12/1/1 appears on both partitions 0 and 2.
    EXPECT_EQ(shownKeys(), QStringList({"12/1/1@0", "15/3/1@0", "31/7/1@1", "52/2/1@1", "12/1/1@2",
                                        "44/5/1@2", "50/4/1@3", "50/4/2@3"}));
    for (int i = 0; i < int(shown().size()); ++i)
        EXPECT_EQ(shown()[i]->RECORNUM, i); // numbered on across the partitions
    EXPECT_EQ(child<QLabel>("txtActivitiesFound")->text(), "8 Records Found");
    EXPECT_EQ(cell(rowOf("44/5/1@2"), "Statement"), ""); // a load has no text
    EXPECT_EQ(cell(rowOf("44/5/1@2"), "Activity Type"), "LOAD");
    EXPECT_TRUE(child<QPushButton>("btnKillActivity")->isEnabled());

    // The journal is cleared so the next count sees only the single-partition read.
    sample::SampleInstance::instance().clearJournal();
    refresh("1");
    EXPECT_EQ(journalWith(kActivityList).size(), 1);
    EXPECT_EQ(shownKeys(), QStringList({"31/7/1@1", "52/2/1@1"}));
    // A new read numbers its rows from 0 again.
    EXPECT_EQ(shown()[0]->RECORNUM, 0);
}

TEST_F(ActivitiesPageTest, CellsDetailAndCopyFormatTheTimes) {
    refresh("0");
    const int row = rowOf("15/3/1@0");
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(row, "Total Activity Time (s)"), "2"); // 2,400 ms
    EXPECT_EQ(cell(row, "% of Time Waiting"), "13");      // 12.75
    EXPECT_EQ(cell(row, "State"), "IDLE");

    page->grid()->selectRow(row);
    std::map<QString, QString> fields;
    // The script records every field of the detail dialog and rejects it, so the test continues
    // without user input.
    dialogs.modalScripts.push_back([&fields](QDialog* window) {
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            fields[edit->objectName()] = edit->text();
        fields["memo"] = window->findChild<QPlainTextEdit*>("memoStatement")->toPlainText();
        fields["title"] = window->findChild<QLabel*>("txtTableSpaceName")->text();
        fields["caption"] = window->windowTitle();
        return int(QDialog::Rejected);
    });
    child<QPushButton>("btnAgentActivitySnapshot")->click();
    ASSERT_EQ(dialogs.modalTitles, QStringList({"TfmActivityAppHandleSnapshotDetail"}));
    EXPECT_EQ(fields["caption"], "Activity Snapshot Agent");
    EXPECT_EQ(fields["title"], "Activity Application Handle: 15");
    // The detail shows milliseconds with a thousands separator and rounds the wait percentage,
    // while the grid cell shows whole seconds.
    EXPECT_EQ(fields["edtTotalActTime"], "2,400");
    EXPECT_EQ(fields["edtPercentageWaitTime"], "13%");
    EXPECT_EQ(fields["edtUowId"], "3");
    EXPECT_EQ(fields["edtPackageName"], "SYSSH200");
    EXPECT_EQ(fields["edtMember"], "0");
    EXPECT_EQ(fields["memo"], "\nUPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7");
    // Only the last 60 characters are compared, which covers the detail read's WHERE clause.
    EXPECT_EQ(journalWith(" WITH UR").last().right(60),
              QStringLiteral("WHERE A1.application_handle = 15 and A1.uow_id = 3 and "
                             "A1.activity_id = 1 WITH UR")
                  .right(60));

    child<QPushButton>("btnCopyActivityInfoResults")->click();
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines[0].startsWith("App handle\tAct. ID\tUOW ID\tActivity Type"));
    EXPECT_TRUE(lines[0].endsWith("db Partition \tStatament"));
    // Copied rows hold raw values (2400 and 12.75), not the grid's formatted cells.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("15\t1\t3\tWRITE_DML\t0\t13\t2400\t306\t12.75\tIDLE\t0\t"
                                      "UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE "
                                      "CUST_ID = 7")))
        << lines.join('|').toStdString();
    EXPECT_EQ(child<QLabel>("txtActivityInformationCopied")->text(),
              "Grid Content copied to the Clipboard in a tab delimited format");
}

TEST_F(ActivitiesPageTest, StatementCell) {
    EXPECT_EQ(ActivityStatementCell("SELECT 1"), "SELECT 1");
    const QString sixty(60, QLatin1Char('x'));
    // A 64-character text keeps its first 60 characters and gains the suffix.
    EXPECT_EQ(ActivityStatementCell(sixty + "tail"), sixty + "...           Press More");
    QString fortyWithFeeds;
    for (int i = 0; i < 20; ++i)
        fortyWithFeeds += QStringLiteral("a\n");
    // Each line feed becomes two blanks, so twenty "a\n" pairs (40 characters) grow to 60 and gain
    // the suffix.
    EXPECT_EQ(ActivityStatementCell(fortyWithFeeds),
              QStringLiteral("a  ").repeated(20) + "...           Press More");
    // "\r\n" becomes three blanks.
    EXPECT_EQ(ActivityStatementCell("SELECT\r\n1"), "SELECT   1");
}

TEST_F(ActivitiesPageTest, SearchMatchesHandleStateTypeAndPackageOnly) {
    refresh();
    auto* search = child<QLineEdit>("ClearingEditActivity");
    QTest::keyClicks(search, "idle");
    EXPECT_EQ(shownKeys(), QStringList({"15/3/1@0"}));
    search->clear();
    // The page's own statement text is not searched either.
    QTest::keyClicks(search, "ORDERS"); // statement words are not searched
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(child<QLabel>("txtActivitiesFound")->text(), "No Record Found");
    search->clear();
    QTest::keyClicks(search, "52");
    EXPECT_EQ(shownKeys(), QStringList({"52/2/1@1"}));
}

TEST_F(ActivitiesPageTest, CancelTheSelectedActivityThatIsNotTheFirst) {
    refresh();
    const int row = rowOf("52/2/1@1");
    ASSERT_GT(row, 0);
    // Column 3 selects the row without marking it, so the single-row cancel path is taken.
    clickCell(page->grid()->table(), row, 3);
    dialogs.answers = {true};
    child<QPushButton>("btnKillActivity")->click();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], "The following Axtivity will be canceled.\n52, 2, 1\n"
                                    "Are you sure you want to proceed?");
    // The three identifiers go to the procedure as quoted strings.
    EXPECT_EQ(journalWith(kActivityCancelCall),
              QStringList({"CALL WLM_CANCEL_ACTIVITY('52', '2', '1')"}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], "WLM_CANCEL_ACTIVITY (52, 2,1)\nSuccessfully Executed");
    // Each entry records whether the hourglass cursor was still set when a message appeared.
    EXPECT_EQ(dialogs.hourglassAtMessage, QList<bool>({false}));
    // After a successful cancel the list is read again.
    EXPECT_EQ(rowOf("52/2/1@1"), -1); // read again without it
    EXPECT_EQ(int(shown().size()), 7);
}

// Handles go into the detail read and the cancel in ASCII digits whatever the locale.
TEST_F(ActivitiesPageTest, DetailAndCancelWorkInALocaleWithOtherDigits) {
    refresh();
    const int row = rowOf("52/2/1@1");
    ASSERT_GT(row, 0);
    // The default locale is switched to one with other native digits and restored before the
    // checks, so it does not leak into later tests.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    page->grid()->selectRow(row);
    child<QPushButton>("btnAgentActivitySnapshot")->click();
    EXPECT_EQ(dialogs.modalTitles.size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();
    page->grid()->selectRow(row);
    dialogs.answers = {true};
    child<QPushButton>("btnKillActivity")->click();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(journalWith(kActivityCancelCall),
              QStringList({"CALL WLM_CANCEL_ACTIVITY('52', '2', '1')"}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(ActivitiesPageTest, NoMeansNothingIsCancelled) {
    refresh();
    page->grid()->selectRow(2);
    // A "no" answer must send no cancel at all.
    dialogs.answers = {false};
    child<QPushButton>("btnKillActivity")->click();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(journalWith(kActivityCancelCall).isEmpty());
}

TEST_F(ActivitiesPageTest, CancelTheMarkedActivitiesEachOnceHiddenOnesIncluded) {
    refresh();
    // Activity 12/1/1 is read from partitions 0 and 2; both rows and the load are marked.
    markByClick(rowOf("12/1/1@0"));
    markByClick(rowOf("12/1/1@2"));
    markByClick(rowOf("44/5/1@2"));
    EXPECT_TRUE(page->AnyActivityMarked());
    EXPECT_TRUE(child<QCheckBox>("chkActivityShowMarkedOnly")->isEnabled());
    // The search hides the load, but its mark must still count.
    QTest::keyClicks(child<QLineEdit>("ClearingEditActivity"), "READ"); // hides the load
    ASSERT_EQ(rowOf("44/5/1@2"), -1);

    dialogs.answers = {true};
    chooseMarkedMultiple();
    ASSERT_EQ(dialogs.questions.size(), 1);
    // The two rows of 12/1/1 give one entry and one call.
    EXPECT_EQ(dialogs.questions[0], "The following list of Activities will be canceled.\n"
                                    "(12, 1, 1)\n(44, 5, 1)\nAre you sure you want to proceed?");
    EXPECT_EQ(journalWith(kActivityCancelCall),
              QStringList({"CALL WLM_CANCEL_ACTIVITY('12', '1', '1')",
                           "CALL WLM_CANCEL_ACTIVITY('44', '5', '1')"}));
    EXPECT_EQ(dialogs.messages,
              QStringList({"WLM_CANCEL_ACTIVITY (12, 1,1)\nSuccessfully Executed",
                           "WLM_CANCEL_ACTIVITY (44, 5,1)\nSuccessfully Executed"}));
    child<QLineEdit>("ClearingEditActivity")->clear();
    // Both 12/1/1 rows and the load are gone after the reread, and no marks remain.
    EXPECT_EQ(shownKeys(),
              QStringList({"15/3/1@0", "31/7/1@1", "52/2/1@1", "50/4/1@3", "50/4/2@3"}));
    EXPECT_FALSE(page->AnyActivityMarked());
}

TEST_F(ActivitiesPageTest, FailedCancelShowsTheErrorKeepsTheGridAndRestoresTheCursor) {
    refresh();
    const int row = rowOf("31/7/1@1");
    ASSERT_GT(row, 0);
    // The activity ends between the read and the cancel.
    db::Connection other;
    // A second connection ends the activity first, so the page's cancel then fails.
    other.setAlias("VQSAMPLE");
    other.setUser("db2inst1");
    other.setPassword("db2inst1");
    other.callProcedure("WLM_CANCEL_ACTIVITY", {"31", "7", "1"});
    // Clearing the journal here means "not read again" sees only the page's own sends.
    sample::SampleInstance::instance().clearJournal();

    page->grid()->selectRow(row);
    dialogs.answers = {true};
    child<QPushButton>("btnKillActivity")->click();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], "SQL4702N  The activity specified by the activity identifier "
                                 "does not exist.  SQLSTATE=5U035");
    EXPECT_EQ(dialogs.hourglassAtMessage, QList<bool>({false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(journalWith(kActivityList).isEmpty()); // not read again
    // After a failure the grid keeps the row where it was.
    EXPECT_EQ(rowOf("31/7/1@1"), row);
}

TEST_F(ActivitiesPageTest, MarkedCancelsGoOnAfterAFailure) {
    refresh();
    markByClick(rowOf("31/7/1@1"));
    markByClick(rowOf("50/4/2@3"));
    db::Connection other;
    other.setAlias("VQSAMPLE");
    other.setUser("db2inst1");
    other.setPassword("db2inst1");
    other.callProcedure("WLM_CANCEL_ACTIVITY", {"31", "7", "1"});
    dialogs.answers = {true};
    chooseMarkedMultiple();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL4702N"));
    EXPECT_EQ(dialogs.messages,
              QStringList({"WLM_CANCEL_ACTIVITY (50, 4,2)\nSuccessfully Executed"}));
    // One entry for the error and one for the success message, neither shown under the hourglass.
    EXPECT_EQ(dialogs.hourglassAtMessage, QList<bool>({false, false}));
    EXPECT_EQ(rowOf("50/4/2@3"), -1);
}

// The detail read of an ended activity shows a message instead of the dialog.
TEST_F(ActivitiesPageTest, MoreOnAnEndedActivitySaysSo) {
    refresh();
    const int row = rowOf("50/4/1@3");
    db::Connection other;
    other.setAlias("VQSAMPLE");
    other.setUser("db2inst1");
    other.setPassword("db2inst1");
    other.callProcedure("WLM_CANCEL_ACTIVITY", {"50", "4", "1"});
    page->grid()->selectRow(row);
    child<QPushButton>("btnAgentActivitySnapshot")->click();
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    EXPECT_EQ(dialogs.messages,
              QStringList({"This activity is not longer running or it's its own dead process"}));
}

TEST_F(ActivitiesPageTest, FailedReloadLeavesAnEmptyGrid) {
    refresh();
    ASSERT_FALSE(shown().empty());
    // The next read fails to connect, so the earlier rows must not stay on screen.
    failNextConnection();
    refresh();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(page->grid()->table()->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>("txtActivitiesFound")->text(), "No Record Found");
    EXPECT_FALSE(child<QPushButton>("btnKillActivity")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
