/*
 * Drives the Snapshots tab through its sub-tabs with real mouse and key events, then checks what
 * the widgets show, which dialogs and override cursor remain, and how many statements reached the
 * server. Counts come from sent(), which matches a fragment of SQL against the recorded
 * statements. The first fixture runs the whole main window on the sample instance; one partition
 * combo there moves into the box of whichever sub-tab is visible. The second fixture builds a
 * SnapshotsFrame alone over nine bare pages, on a fake driver whose result sets are scripted per
 * statement. Within a test the order of steps matters, because visits, picks and Refresh clicks
 * each decide whether a read is sent.
 */
#include "monitoring/SnapshotsFrame.h"
#include "SnapshotsWindowFixture.h"
#include "monitoring/DatabaseSnapshot.h"
#include "monitoring/DatabaseSnapshotPage.h"
#include "monitoring/LogUtilizationPage.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/Formatting.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ShownDigits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The main window connected to the sample instance (four partitions), on the Snapshots tab.
class SnapshotsFrameTest : public SnapshotsWindowTest {
protected:
    // Picks a partition by typing its text into the shared combo.
    void pickPartition(const QString& text) {
        // Typing selects the item with matching text. ASSERT only returns from this helper: the
        // calling test keeps running, but it is already marked failed if a different item became
        // current.
        QTest::keyClicks(form->CbDbPartition, text);
        ASSERT_EQ(form->CbDbPartition->currentText(), text);
    }
    // Looks up the line edit by object name through the fixture's child lookup and returns its
    // text.
    QString text(const char* editName) const { return child<QLineEdit>(editName)->text(); }
    // Collects the item texts in order, so a whole combo list can be compared with a single
    // QStringList.
    QStringList items(QComboBox* combo) const {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

// Fragments passed to sent(): the first counts database snapshot reads, the second counts log
// utilization reads.
const QString kSnapshot = QStringLiteral("FROM TABLE(SNAP_GET_DB_V97(");
const QString kLogUtilization = QStringLiteral("FROM SYSIBMADM.LOG_UTILIZATION");

TEST_F(SnapshotsFrameTest, DatabaseLoadsOnItsFirstVisitOnly) {
    visit("TabItemDBSnap");
    // <Global> comes first, then one item for each of the sample instance's four partitions.
    EXPECT_EQ(items(form->CbDbPartition), QStringList({"<Global>", "0", "1", "2", "3"}));
    EXPECT_EQ(form->CbDbPartition->currentText(), "<Global>");
    // The shared combo has been placed in the partition box of the Database sub-tab.
    EXPECT_EQ(form->CbDbPartition->parentWidget()->objectName(), "RectangleDBPartitionBox_DB");
    EXPECT_EQ(sent(kSnapshot), 1);
    // The <Global> read is recognised by this ending of its statement.
    EXPECT_EQ(sent("-2)) AS T WITH UR"), 1);
    EXPECT_EQ(text("edtINPUT_DB_ALIAS"), "VQSAMPLE");
    EXPECT_EQ(text("edtDB_LOCATION"), "LOCAL");
    // Never backed up, never reset: empty, not a zero date.
    EXPECT_EQ(text("edtLAST_BACKUP"), "");
    EXPECT_EQ(text("edtLAST_RESET"), "");
    EXPECT_FALSE(text("edtDB_CONN_TIME").isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // No busy cursor is left over once the load has finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Leaving the sub-tab and coming back sends no second read, so the count stays at one.
    visit("TabItemApplicationRunning");
    visit("TabItemDBSnap");
    EXPECT_EQ(sent(kSnapshot), 1);
}

TEST_F(SnapshotsFrameTest, PickingAPartitionReloadsItsSnapshot) {
    visit("TabItemDBSnap");
    pickPartition("2");
    // Picking a partition sends one more read on top of the first visit's <Global> read.
    EXPECT_EQ(sent(kSnapshot), 2);
    EXPECT_EQ(sent("', 2)) AS T WITH UR"), 1);
    EXPECT_TRUE(text("edtDB_PATH").contains("NODE0002"));
    // The Log Utilization field is already filled from this same read, before that sub-tab has
    // been visited.
    EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "2");

    // The Log Utilization sub-tab reloads the same partition; the combo moves along.
    visit("TabItemDBLogging");
    // The visit reads partition 2 a second time; this is the Log Utilization reload.
    EXPECT_EQ(sent("', 2)) AS T WITH UR"), 2);
    EXPECT_EQ(form->CbDbPartition->parentWidget()->objectName(), "RectangleDBPartitionBox_Log");
    EXPECT_EQ(form->CbDbPartition->currentText(), "2");

    // Picking on Log Utilization changes nothing until its Refresh.
    QTest::keyClick(form->CbDbPartition, Qt::Key_Down); // the next partition, 3
    ASSERT_EQ(form->CbDbPartition->currentText(), "3");
    // On this sub-tab a selection alone sends nothing, and the shown partition stays 2.
    EXPECT_EQ(sent("', 3)) AS T WITH UR"), 0);
    EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "2");
    // Refresh reads the partition now selected, 3.
    QTest::mouseClick(child<QPushButton>("btnGetDBLogInfo"), Qt::LeftButton);
    EXPECT_EQ(sent("', 3)) AS T WITH UR"), 1);
    EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "3");
}

// The page names the partition and time of what it shows; a read that fails leaves no
// value of the partition before under the new number, on either sub-tab.
TEST_F(SnapshotsFrameTest, AFailedPartitionReadLeavesNoValuesOfThePartitionBefore) {
    visit("TabItemDBSnap");
    pickPartition("2");
    EXPECT_EQ(child<QLabel>("txtDbSnapshotTaken")->text(), "Partition 2, taken 12/1/26 2:00:00 AM");
    // The next connection fails, so reading partition 3 on the following key press ends in one
    // error dialog.
    failNextConnection();
    QTest::keyClick(form->CbDbPartition, Qt::Key_Down); // the next partition, 3
    ASSERT_EQ(form->CbDbPartition->currentText(), "3");
    ASSERT_EQ(dialogs.errors.size(), 1);
    // Later reads in this test need a connection that succeeds, so the password is set before any
    // of them.
    form->SQLConnection1.setPassword("db2inst1");
    // Fields on both sub-tabs are empty, and none keeps a value from partition 2 under the new
    // number 3.
    for (const char* edit : {"edtDB_PATH", "edtINPUT_DB_ALIAS", "edt_log_DBPARTITIONNUM",
                             "edt_log_SNAPSHOT_TIMESTAMP"})
        EXPECT_EQ(text(edit), "") << edit;
    EXPECT_EQ(child<QLabel>("txtDbSnapshotTaken")->text(), "");

    visit("TabItemDBLogging");
    // With the connection working again, the visit reloads partition 3.
    EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "3");
    failNextConnection();
    QTest::mouseClick(child<QPushButton>("btnGetDBLogInfo"), Qt::LeftButton);
    // The failed Refresh also clears the Database sub-tab, because both sub-tabs show one
    // snapshot.
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "");
    EXPECT_EQ(text("edtDB_PATH"), "");
}

// "<Global>" reads the aggregate of all partitions: the page says so, and names the
// partition when one is chosen, whichever sub-tab read the snapshot.
TEST_F(SnapshotsFrameTest, TheSnapshotLabelNamesWhatIsShown) {
    visit("TabItemDBSnap");
    ASSERT_EQ(form->CbDbPartition->currentText(), "<Global>");
    auto* taken = child<QLabel>("txtDbSnapshotTaken");
    EXPECT_EQ(taken->text(), "All partitions, taken 12/1/26 2:00:00 AM");
    pickPartition("2");
    EXPECT_EQ(taken->text(), "Partition 2, taken 12/1/26 2:00:00 AM");
    // Lets the pending layout run, so the search field's position is read after the shorter label
    // took effect.
    QApplication::processEvents();
    auto* search = child<QLineEdit>("edtHighLiteDBSnapElements");
    const int searchAt = search->x();
    // Home goes back to <Global>, which sends a second read ending in -2.
    QTest::keyClick(form->CbDbPartition, Qt::Key_Home);
    ASSERT_EQ(form->CbDbPartition->currentText(), "<Global>");
    EXPECT_EQ(sent("-2)) AS T WITH UR"), 2);
    EXPECT_EQ(taken->text(), "All partitions, taken 12/1/26 2:00:00 AM");
    QApplication::processEvents();
    // The longer text is not clipped: the label is at least as wide as it asks to be.
    EXPECT_GE(taken->width(), taken->sizeHint().width());
    EXPECT_EQ(search->x(), searchAt); // the longer text moves no control

    visit("TabItemDBLogging");
    // Four Down presses go from <Global> through 0, 1 and 2 to 3.
    for (int down = 0; down < 4; ++down) // to partition 3; Log Utilization reads on Refresh
        QTest::keyClick(form->CbDbPartition, Qt::Key_Down);
    ASSERT_EQ(form->CbDbPartition->currentText(), "3");
    QTest::mouseClick(child<QPushButton>("btnGetDBLogInfo"), Qt::LeftButton);
    visit("TabItemDBSnap");
    // The Log Refresh updated the Database label as well, so this visit shows partition 3.
    EXPECT_EQ(taken->text(), "Partition 3, taken 12/1/26 2:00:00 AM");
}

// Under Arabic and Persian every number the Snapshots tab shows is written in the digits
// 0 to 9 with the locale's separators, in grids, edits, labels and count texts alike; the
// statements keep their plain digits.
TEST_F(SnapshotsFrameTest, NumbersShowInOneKindOfDigitUnderArabicAndPersian) {
    // Each locale gets a full pass. SCOPED_TRACE puts the locale name on any failure inside it.
    for (const QLocale& locale :
         {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran)}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Changing the default changes what QLocale() formats from here on, for the frame and for
        // this test.
        QLocale::setDefault(locale);
        visit("TabItemApplicationRunning");
        // Fills the Applications grid, so its numbers are among those checked.
        QTest::mouseClick(child<QPushButton>("btnGetAplications"), Qt::LeftButton);
        visit("TabItemDBSnap");
        // Home then three Down presses read <Global>, 0, 1 and 2, one read per step.
        QTest::keyClick(form->CbDbPartition, Qt::Key_Home);
        for (int down = 0; down < 3; ++down) // to partition 2, read on each step
            QTest::keyClick(form->CbDbPartition, Qt::Key_Down);
        ASSERT_EQ(form->CbDbPartition->currentText(), "2");
        visit("TabItemDBLogging");
        visit("TabItemHistory");
        child<QLineEdit>("edtHistoryFrom")->setText("20261101000000");
        child<QLineEdit>("edtHistoryto")->setText("20261213000000");
        // Fills the History grid for the range typed above.
        QTest::mouseClick(child<QPushButton>("btnHistoryList"), Qt::LeftButton);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

        // Gathers every shown text on the real-time tab control that uses other digits; an empty
        // list means none do.
        const QStringList shown = TextsWithOtherDigits(form->tabControl("TabControlRealTimeInfo"));
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        const QString rowsRead = text("edtROWS_READ");
        // The locale's group separator appears, so grouping still happens while the digits are 0
        // to 9.
        EXPECT_TRUE(rowsRead.contains(locale.groupSeparator())) << rowsRead.toStdString();
        EXPECT_EQ(text("edt_log_DBPARTITIONNUM"), "2");
        const QString taken = child<QLabel>("txtDbSnapshotTaken")->text();
        EXPECT_TRUE(taken.startsWith("Partition 2, taken ") && taken.contains("2026"))
            << taken.toStdString();
        EXPECT_EQ(sent("', 2)) AS T WITH UR"), 2);
        // Resetting the journal makes the second locale's counts start from zero.
        sample::SampleInstance::instance().clearJournal();
    }
    // Restores the default locale so tests that run later format with commas again.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Counters with the locale's thousands separator, sizes through the size text, the oldest
// transaction's application id plain, on both sub-tabs.
TEST_F(SnapshotsFrameTest, DatabaseAndLogValuesTakeTheirFormats) {
    visit("TabItemDBSnap");
    pickPartition("2");
    // Reads the same snapshot straight through the form's connection, giving the expected values
    // independently of the page.
    const RowList<TSnapDB> rows =
        ReadDatabaseSnapshot(form->SQLConnection1, App().ConnectedDatabaseName, "2");
    ASSERT_FALSE(rows.empty());
    const TSnapDB& r = *rows.front();
    ASSERT_GE(r.ROWS_READ, 1000);
    ASSERT_GE(r.APPL_ID_OLDEST_XACT, 0);
    const QString whole = QLocale().toString(qint64(r.ROWS_READ));
    ASSERT_TRUE(whole.contains(',')) << whole.toStdString();
    // The size text for a byte count, built by the same FormatSize the page is expected to use.
    const QString size = FormatSize("bytes", 0, r.TOTAL_LOG_USED);
    // The application id is formatted without grouping.
    const QString plain = QString::number(qint64(r.APPL_ID_OLDEST_XACT));
    EXPECT_EQ(text("edtROWS_READ"), whole);
    EXPECT_EQ(text("edtTOTAL_LOG_USED"), size);
    EXPECT_EQ(text("edtAPPL_ID_OLDEST_XACT"), plain);
    EXPECT_EQ(text("edtLOG_READS"), QLocale().toString(qint64(r.LOG_READS)));

    visit("TabItemDBLogging");
    // The Log Utilization copies of these values take the same three formats.
    EXPECT_EQ(text("edt_log_TOTAL_LOG_USED"), size);
    EXPECT_EQ(text("edt_log_APPL_ID_OLDEST_XACT"), plain);
    EXPECT_EQ(text("edt_log_LOG_READS"), QLocale().toString(qint64(r.LOG_READS)));
}

TEST_F(SnapshotsFrameTest, LogUtilizationReloadsOnEveryVisitAndLeavesDatabaseLoaded) {
    // Visiting Log Utilization first reads both the database snapshot and log utilization.
    visit("TabItemDBLogging");
    EXPECT_EQ(sent(kSnapshot), 1);
    EXPECT_EQ(sent(kLogUtilization), 1);
    EXPECT_EQ(text("edtINPUT_DB_ALIAS"), "VQSAMPLE");
    EXPECT_EQ(text("edt_log_SNAPSHOT_TIMESTAMP"), "12/1/26 2:00:00 AM");

    // That read has already filled the Database sub-tab, so this visit sends no new snapshot read.
    visit("TabItemDBSnap"); // shown already from Log Utilization
    EXPECT_EQ(sent(kSnapshot), 1);
    visit("TabItemDBLogging");
    // Each Log Utilization visit reads both statements again.
    EXPECT_EQ(sent(kSnapshot), 2);
    EXPECT_EQ(sent(kLogUtilization), 2);
    // The log list has one item for each of the four partitions.
    EXPECT_EQ(child<QListWidget>("CbListBoxLogUtilization")->count(), 4);
}

// Log Utilization's Refresh reads the snapshot both sub-tabs show: the Database sub-tab
// then shows that snapshot, or, after a failed read, loads again on its next visit.
TEST_F(SnapshotsFrameTest, LogRefreshLeavesTheDatabaseSubTabShowingASnapshot) {
    visit("TabItemDBSnap");
    visit("TabItemDBLogging");
    pickPartition("2");
    // Refresh reads partition 2; picking alone on this sub-tab sent nothing.
    QTest::mouseClick(child<QPushButton>("btnGetDBLogInfo"), Qt::LeftButton);
    visit("TabItemDBSnap");
    EXPECT_EQ(text("edtINPUT_DB_ALIAS"), "VQSAMPLE");
    EXPECT_TRUE(text("edtDB_PATH").contains("NODE0002"));
    EXPECT_EQ(child<QLabel>("txtDbSnapshotTaken")->text(), "Partition 2, taken 12/1/26 2:00:00 AM");

    visit("TabItemDBLogging");
    failNextConnection();
    QTest::mouseClick(child<QPushButton>("btnGetDBLogInfo"), Qt::LeftButton);
    // The failed Refresh shows exactly one error.
    ASSERT_EQ(dialogs.errors.size(), 1);
    form->SQLConnection1.setPassword("db2inst1");
    // Recorded so the next check counts only the read that the coming visit sends.
    const int reads = sent(kSnapshot);
    visit("TabItemDBSnap");
    // The failed read left the Database sub-tab unloaded, so visiting it reads again.
    EXPECT_EQ(sent(kSnapshot), reads + 1);
    EXPECT_TRUE(text("edtDB_PATH").contains("NODE0002"));
}

// What one item of the log list shows.
struct LogItemShown {
    // Label texts of one log item, then both bar values, their shared maximum and the item's
    // background colour.
    QString node, percent, top, inUse;
    int logValue, topValue, maximum;
    QColor background;
};

// Takes the widget placed in the list row, reads its four labels and two bars by object name, and
// reads the Window colour of its palette.
LogItemShown logItemShown(QListWidget* list, int row) {
    QWidget* item = list->itemWidget(list->item(row));
    auto label = [item](const char* name) {
        return item->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    auto* log = item->findChild<QProgressBar*>("ProgressBarLog");
    auto* top = item->findChild<QProgressBar*>("ProgressBarTop");
    // Both bars use one scale, which is why a single maximum is returned.
    EXPECT_EQ(log->maximum(), top->maximum());
    return {label("logDBNode"),     label("logPercentage"),
            label("topPercentage"), label("logInUse"),
            log->value(),           top->value(),
            log->maximum(),         item->palette().color(QPalette::Window)};
}

TEST_F(SnapshotsFrameTest, LogBarsForEachPartitionHighestFirst) {
    visit("TabItemDBLogging");
    auto* list = child<QListWidget>("CbListBoxLogUtilization");
    ASSERT_EQ(list->count(), 4);
    // The expected rows alternate between these two background colours.
    const QColor light(230, 237, 247), grey(180, 189, 189);
    // Nearly full, busy, quiet (400 of 1000 KB used, 800 at most), and no log at all.
    const LogItemShown expected[] = {
        {"1", "97%", "98%", "95 MB", 97000, 98000, 100000, light},
        {"0", "55%", "60%", "54 MB", 55000, 60000, 100000, grey},
        {"2", "40%", "80%", "400 KB", 400, 800, 1000, light},
        {"3", "0%", "0%", "0 KB", 0, 0, 1, grey},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const LogItemShown shown = logItemShown(list, row);
        EXPECT_EQ(shown.node, expected[row].node);
        EXPECT_EQ(shown.percent, expected[row].percent);
        EXPECT_EQ(shown.top, expected[row].top);
        EXPECT_EQ(shown.inUse, expected[row].inUse);
        EXPECT_EQ(shown.logValue, expected[row].logValue);
        EXPECT_EQ(shown.topValue, expected[row].topValue);
        EXPECT_EQ(shown.maximum, expected[row].maximum);
        EXPECT_EQ(shown.background, expected[row].background);
    }
}

TEST_F(SnapshotsFrameTest, SearchHighlightsMatchingLabelsAndCountsThem) {
    visit("TabItemDBSnap");
    auto* search = child<QLineEdit>("edtHighLiteDBSnapElements");
    auto* count = child<QLabel>("txtInfoElementsHighLited");
    auto labelNamed = [this](const QString& text) {
        for (QLabel* label : child<QWidget>("RectangleDBSnapElemets")->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return static_cast<QLabel*>(nullptr);
    };
    // "pool" also matches the label texts that spell it "Pools", and 29 labels match in all.
    QTest::keyClicks(search, "pool");
    EXPECT_EQ(count->text(), "29 Elements Found");
    // The label text has two spaces in it; it must match exactly for the lookup to find it.
    QLabel* pool = labelNamed("Pools Temp  Data L Reads:");
    QLabel* locks = labelNamed("Locks Held:");
    ASSERT_TRUE(pool && locks);
    EXPECT_TRUE(pool->font().bold());
    // A matching label turns bold and blue (0, 0, 255); a label that does not match stays black
    // and regular.
    EXPECT_EQ(pool->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_FALSE(locks->font().bold());
    EXPECT_EQ(locks->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // Now the text is "poolzz". With no match the count is blank rather than zero, and earlier
    // highlights are removed.
    QTest::keyClicks(search, "zz");
    EXPECT_EQ(count->text(), "");
    EXPECT_FALSE(pool->font().bold());
    // Clearing the search also leaves the count blank.
    search->clear();
    EXPECT_EQ(count->text(), "");
}

TEST_F(SnapshotsFrameTest, DatabaseSizeShowsBothSums) {
    visit("TabItemDBSnap");
    QTest::mouseClick(child<QPushButton>("btnDBSize"), Qt::LeftButton);
    // The size query is sent once, in lower case, for all partitions.
    EXPECT_EQ(sent("from table(snapshot_tbs_cfg('',-2)) TBS_SPCE"), 1);
    // Each sum ends in one of the size units.
    for (const char* name : {"txtAllocatedDbSize", "txtUsedDbSize"})
        EXPECT_TRUE(child<QLabel>(name)->text().contains(QRegularExpression(" (KB|MB|GB|TB)$")))
            << child<QLabel>(name)->text().toStdString();
    // Each sum under its own caption: the allocated pages hold the used ones.
    const TDB_Size size = GetDatabaseSize(form->SQLConnection1);
    ASSERT_GT(size.DB_SIZE_ALLOCATED_BYTES, size.DB_SIZE_USED_BYTES);
    EXPECT_EQ(child<QLabel>("txtAllocatedDbSize")->text(),
              FormatSize("bytes", 0, size.DB_SIZE_ALLOCATED_BYTES));
    EXPECT_EQ(child<QLabel>("txtUsedDbSize")->text(),
              FormatSize("bytes", 0, size.DB_SIZE_USED_BYTES));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SnapshotsFrameTest, AFailedSnapshotShowsTheDatabaseErrorAndRestoresTheCursor) {
    // This login lacks the monitoring right, so the first snapshot read fails.
    loginWithoutMonitoringRight();
    visit("TabItemDBSnap");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL0551N")) << dialogs.errors[0].toStdString();
    // A failure goes to the error dialog and is never reported as "no data".
    EXPECT_TRUE(dialogs.messages.isEmpty()); // not reported as "no data"
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // In this session the read goes through SNAP_GET_DB_V95.
    EXPECT_EQ(sent("SNAP_GET_DB_V95("), 1);

    // Refresh fails the same way, restores the cursor again and leaves the snapshot list empty.
    QTest::mouseClick(child<QPushButton>("btnGetDBSnapInfo"), Qt::LeftButton);
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->ListOfSnapDB.empty());
}

TEST_F(SnapshotsFrameTest, HistoryVisitResetsItsFiltersAndTakesTheCombo) {
    visit("TabItemHistory");
    auto* objects = child<QComboBox>("CmbHistoryObject");
    auto* operations = child<QComboBox>("CmbHistoryOperation");
    // Six object filters and fifteen operation filters; the last operation is "Archive Logs".
    EXPECT_EQ(objects->count(), 6);
    EXPECT_EQ(operations->count(), 15);
    EXPECT_EQ(operations->itemText(14), "Archive Logs");
    EXPECT_EQ(form->CbDbPartition->parentWidget()->objectName(), "RectangleDBPartitionBox_History");
    // The History sub-tab sends no snapshot read.
    EXPECT_EQ(sent(kSnapshot), 0);

    QTest::keyClicks(operations, "Backup");
    ASSERT_EQ(operations->currentText(), "Backup");
    visit("TabItemApplicationRunning");
    visit("TabItemHistory");
    // A revisit resets the filter to "<All operations>" without adding items a second time.
    EXPECT_EQ(operations->currentText(), "<All operations>");
    EXPECT_EQ(operations->count(), 15);
}

// A close of the main window as a visit repaints before its read: the sub-tab reads what
// it shows, then the window closes.
TEST_F(SnapshotsFrameTest, ACloseAsAVisitRepaintsClosesAfterTheRead) {
    // Each case pairs a sub-tab with a fragment of the statement that its visit sends.
    const struct {
        const char* page;
        QString read;
    } cases[] = {
        {"TabItemDBSnap", kSnapshot},
        {"TabItemDBLogging", kLogUtilization},
        {"TabItemMembers", QStringLiteral("group by cube( member))")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // A fresh window for each case; the matching TearDown is at the end of the loop body.
        SetUp();
        // Runs the visit with a close of the window requested partway through. The lambda tells
        // when the read has gone out, and the returned flags are checked below.
        const runs::CloseDuringRun close = runs::closeDuringRun(
            form.get(), 1, [&] { visit(c.page); }, [&] { return sent(c.read) == 1; });
        EXPECT_TRUE(close.posted);
        EXPECT_TRUE(close.hidden && close.endedBefore);
        // Exactly one read is sent, so the close neither blocks the read nor repeats it.
        EXPECT_EQ(sent(c.read), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
        TearDown();
    }
}

// "Free Memory from All Lists" empties the partition combos with the partition list; each
// Refresh that needs them reads the partitions again, never sending a statement without one.
TEST_F(SnapshotsFrameTest, AfterFreeMemoryTheRefreshesReadThePartitionsAgain) {
    const QStringList all = {"<Global>", "0", "1", "2", "3"};
    // "MenuItem9" frees the lists. Clearing the journal makes the counts that follow start at
    // zero.
    auto freeMemory = [this] {
        gui::trigger(gui::menuAction(form.get(), "MenuItem9"));
        sample::SampleInstance::instance().clearJournal();
    };
    visit("TabItemDBSnap");
    ASSERT_EQ(items(form->CbDbPartition), all);
    freeMemory();
    // The Activities partition combo is emptied together with the partition list.
    ASSERT_EQ(form->CbDbPartition4Activities->count(), 0);

    visit("TabItemActivityRunning");
    QTest::mouseClick(child<QPushButton>("btnGetActivities"), Qt::LeftButton);
    EXPECT_EQ(items(form->CbDbPartition4Activities), all);
    // Refresh lists the partitions again and selects 0 rather than <Global>, so its statement
    // names partition 0.
    EXPECT_EQ(form->CbDbPartition4Activities->currentText(), "0");
    EXPECT_EQ(sent("WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES(NULL, 0)"), 1)
        << sample::SampleInstance::instance().journal().join('\n').toStdString();

    visit("TabItemDynamicStatements");
    QTest::mouseClick(child<QPushButton>("btnRefreshDynStm"), Qt::LeftButton);
    EXPECT_EQ(items(form->cbdbDynStmDbPartitions), all);
    // Dynamic Statements also lists the partitions again and reads partition 0.
    EXPECT_EQ(sent("AND DBPARTITIONNUM = 0 "), 1);

    visit("TabItemDBSnap");
    // The Database visit refills its combo with <Global> selected.
    EXPECT_EQ(items(form->CbDbPartition), all);
    EXPECT_EQ(form->CbDbPartition->currentText(), "<Global>");

    // Freed while the Database page is shown: its own Refresh lists the partitions again.
    freeMemory();
    QTest::mouseClick(child<QPushButton>("btnGetDBSnapInfo"), Qt::LeftButton);
    EXPECT_EQ(items(form->CbDbPartition), all);
    EXPECT_EQ(sent(kSnapshot), 1);
    EXPECT_EQ(text("edtINPUT_DB_ALIAS"), "VQSAMPLE");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// The copy message beside a grid takes the room there is: at its narrowest the main window
// keeps its size and its narrowest size when a page says it copied.
TEST_F(SnapshotsFrameTest, ACopyMessageLeavesTheMainWindowSizeAlone) {
    struct Case {
        const char* page;
        const char* refresh;
        const char* copy;
        const char* message;
    };
    const Case cases[] = {
        {"TabItemApplicationRunning", "btnGetAplications", "btnCopyApplicationInfoResults",
         "txtApplicationInformationCopied"},
        {"TabItemActivityRunning", "btnGetActivities", "btnCopyActivityInfoResults",
         "txtActivityInformationCopied"},
        {"TabItemDynamicStatements", "btnRefreshDynStm", "btnDynStmCopy", "txtDynStmCopyInfo"},
    };
    // Narrows the window to its minimum width. The wait lets the resize take effect.
    form->resize(form->minimumSizeHint().width(), form->height());
    QTest::qWait(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        visit(c.page);
        // Refresh fills the grid, so the copy has rows to copy.
        QTest::mouseClick(child<QPushButton>(c.refresh), Qt::LeftButton);
        const QSize size = form->size();
        // Both the size and the minimum width are taken after the refresh, so only the copy
        // message can change them.
        const int narrowest = form->minimumSizeHint().width();
        QTest::mouseClick(child<QPushButton>(c.copy), Qt::LeftButton);
        QTest::qWait(20); // the layouts settle
        ASSERT_FALSE(child<QLabel>(c.message)->text().isEmpty());
        EXPECT_EQ(form->minimumSizeHint().width(), narrowest);
        EXPECT_EQ(form->size(), size);
    }
}

TEST_F(SnapshotsFrameTest, HadrOnAPrimaryRefreshesOnEveryVisit) {
    // Makes the sample instance a primary with standby 3. The reconnect makes HADR available, and
    // the journal is cleared afterwards so that only the visits' statements are counted.
    sample::SampleInstance::instance().setHadrPrimary(3);
    gui::trigger(gui::menuAction(form.get(), "MenuItemConnect")); // HADR is usable from now on
    sample::SampleInstance::instance().clearJournal();
    const QString count = QStringLiteral("NUMOFSTANDBY");
    visit("TabItemHADR");
    EXPECT_EQ(sent(count), 1);
    // The standby id comes from the sample instance's setting.
    EXPECT_EQ(text("edtStandbyId_stb3"), "3");
    visit("TabItemApplicationRunning");
    visit("TabItemHADR");
    // Each visit reads again, with no one-time load.
    EXPECT_EQ(sent(count), 2);
}

} // namespace

namespace {

// Records the cursor shown over each message box.
class SnapshotCursorDialogs : public ScriptedDialogs {
public:
    // Records the override cursor's shape, or the arrow when none is set, before the scripted
    // dialog handles the message.
    void message(QWidget* parent, const QString& text) override {
        const QCursor* cursor = QApplication::overrideCursor();
        cursorAtMessage << (cursor ? cursor->shape() : Qt::ArrowCursor);
        ScriptedDialogs::message(parent, text);
    }
    // One shape is recorded for each message, in the order the messages came.
    QList<Qt::CursorShape> cursorAtMessage;
};

// The frame alone over the nine sub-tabs, on a scripted server.
class SnapshotsFrameOnScriptTest : public ::testing::Test {
protected:
    // Resets the application state and names the connected database, because the frame builds its
    // statements from that name.
    void SetUp() override {
        App() = AppState{};
        App().ConnectedDatabaseName = "SAMPLE";
        connection.setAlias("FAKEDB");
        connection.setPassword("secret");
        // Nine pages, each with a vertical layout, stand in the tab widget for the frame to use.
        for (const char* name :
             {"TabItemApplicationRunning", "TabItemDynamicStatements", "TabItemActivityRunning",
              "TabItemDBSnap", "TabItemDBLogging", "TabItemMembers", "TabItemHistory",
              "TabItemInstanceMemory", "TabItemHADR"}) {
            auto* page = new QWidget;
            page->setObjectName(name);
            new QVBoxLayout(page);
            tabs.addTab(page, name);
        }
        // The combo is a child of the tab widget, which owns it and deletes it.
        combo = new QComboBox(&tabs);
        SnapshotsFrameHost host{&connection, &snapshot, &partitions, combo, &tabs, {}};
        // The frame takes the host by move. Declared last, it is destroyed first, while the
        // connection, lists, combo and tabs it points to still exist.
        frame = std::make_unique<SnapshotsFrame>(std::move(host));
    }
    // Resets the application state so that later tests do not inherit the database name.
    void TearDown() override { App() = AppState{}; }
    // Clicks the centre of the page's tab on the tab bar, as a user would.
    void visit(const char* pageName) {
        const int index = tabs.indexOf(tabs.findChild<QWidget*>(pageName));
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {},
                          tabs.tabBar()->tabRect(index).center());
    }
    // Counts the driver's recorded statements that contain the fragment.
    int sent(const QString& piece) const {
        return int(std::count_if(fake.driver->journal.begin(), fake.driver->journal.end(),
                                 [&](const QString& s) { return s.contains(piece); }));
    }

    FakeDriverScope fake;
    SnapshotCursorDialogs dialogs;
    db::Connection connection;
    QTabWidget tabs;
    QComboBox* combo = nullptr;
    RowList<TSnapDB> snapshot;
    RowList<TDB_Partition> partitions;
    std::unique_ptr<SnapshotsFrame> frame;
};

TEST_F(SnapshotsFrameOnScriptTest, NoRowIsReportedAndTheNextVisitLoadsAgain) {
    // A result set with every snapshot column and no rows.
    FakeTable empty;
    for (const SnapDbColumn& c : SnapDbColumns)
        empty.columns << c.name;
    // Keyed by the exact statement that the <Global> read builds.
    fake->results[DatabaseSnapshotStatement("SNAP_GET_DB_V97", "SAMPLE", "<Global>")] = empty;

    visit("TabItemDBSnap");
    EXPECT_EQ(dialogs.messages, QStringList({"No data was retreived for node <Global> from the "
                                             "dbsnapshot table function"}));
    // The busy cursor is gone before the message box opens.
    EXPECT_EQ(dialogs.cursorAtMessage, QList<Qt::CursorShape>({Qt::ArrowCursor}));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Nothing is shown from the empty read.
    EXPECT_EQ(tabs.findChild<QLineEdit*>("edtINPUT_DB_ALIAS")->text(), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    visit("TabItemApplicationRunning");
    visit("TabItemDBSnap");
    // Because the empty result left the page unloaded, the second visit sends the <Global>
    // statement again.
    EXPECT_EQ(sent("SNAP_GET_DB_V97('SAMPLE', -2)"), 2);
}

} // namespace
