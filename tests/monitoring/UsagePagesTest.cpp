/*
 * Tests the Snapshots window's usage pages (Dynamic Statements, Members, and the instance memory
 * and pool panels) by clicking real controls on the connected main window, and calls the statement
 * builders and number formatters directly. Each fixture test reads the sample instance's journal
 * through sent() to check which statements ran and how often. It reads grid cells as shown to
 * check formatting, sorting, searching and unit choices. Failures come from logging in as a user
 * without the monitoring right, and the scripted dialogs record the error box that follows.
 */
#include "SnapshotsWindowFixture.h"
#include "monitoring/DynamicSqlReaders.h"
#include "monitoring/DynamicStatementsPage.h"
#include "monitoring/MembersPage.h"
#include "monitoring/MemoryPoolsPage.h"
#include "monitoring/MemoryReaders.h"
#include "monitoring/SnapshotsFrame.h"
#include "monitoring/TfmDynamcStmtDetail.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CaptionTabWidget.h"
#include "shell/SizeUnitGroup.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

// A named namespace: the folder's tests share one unity translation unit.
namespace usage_pages_test {

// The main window connected to the sample instance (four partitions on the hosts dbhost01
// and dbhost02), on the Snapshots tab.
class UsagePagesTest : public SnapshotsWindowTest {
protected:
    // Looks the button up by object name through child(), which records a failure when no such
    // child exists, and sends a left click at the button's centre.
    void click(const char* buttonName) {
        QTest::mouseClick(child<QAbstractButton>(buttonName), Qt::LeftButton);
    }
    // The text of a found-count label, such as "3 Records Found" or "No Record Found".
    QString count(const char* labelName) const { return child<QLabel>(labelName)->text(); }

    // One column of a grid as shown, top to bottom.
    template <class Row> static QStringList column(const Grid<Row>* grid, int col) {
        QStringList cells;
        // Counts up to the display list's size, so the result follows the current sort and search
        // filter rather than the loaded rows.
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            cells << grid->cellText(row, col);
        return cells;
    }
    // Clicks the middle of a column's header section in viewport coordinates: a section that
    // starts at 200 and is 80 wide is clicked at x 240, halfway down the header.
    static void clickHeader(GridView* grid, int column) {
        QHeaderView* header = grid->table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // Clicking the first cell of a row selects that row, which is what the Properties button and
    // the detail dialog act on.
    static void clickRow(GridView* grid, int row) {
        QTableView* table = grid->table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
    }

    // Each accessor goes through the form's snapshots frame on every call, so a test always gets
    // the grid the page holds now.
    Grid<TDynamicStmt>* dynamicGrid() const {
        return form->snapshotsFrame->dynamicStatementsPage()->grid();
    }
    Grid<TMember>* memberGrid() const { return form->snapshotsFrame->membersPage()->grid(); }
    Grid<TInstance_memory>* instanceGrid() const {
        return form->snapshotsFrame->memoryPoolsPage()->instanceGrid();
    }
    Grid<TMemoryPool>* poolGrid() const {
        return form->snapshotsFrame->memoryPoolsPage()->poolGrid();
    }
};

// Dynamic Statements grid columns.
enum {
    // The indices follow the copied header row: 1 is Execution Time, and 4 to 6 are Rows Written,
    // Data L Read and Data Hit, which no test addresses by name.
    kExecutions = 0,
    kCpuTime = 2,
    kRowsRead = 3,
    kIndexReads = 7,
    kIndexHit = 8,
    kNode = 9,
    kStatement = 10
};

// "<Global>" adds no partition condition, and a partition number adds "AND DBPARTITIONNUM = n";
// the doubled spaces are part of the expected text.
TEST(DynamicSqlStatements, PartitionConditionOnlyForAPartition) {
    const QString global = DynamicStatementsStatement("<Global>");
    EXPECT_TRUE(global.endsWith("FROM SYSIBMADM.SNAPDYN_SQL WHERE NUM_EXECUTIONS > 0  WITH UR"));
    EXPECT_TRUE(global.contains("SYNC_RUNSTATS_TIME  FROM"));
    EXPECT_TRUE(DynamicStatementsStatement("2").endsWith(
        "WHERE NUM_EXECUTIONS > 0  AND DBPARTITIONNUM = 2  WITH UR"));
}

// The quote in "o'sample" is doubled and the name upper-cased, giving 'O''SAMPLE'; the summary
// form drops DBPARTITIONNUM from both the select list and the GROUP BY.
TEST(MemoryStatements, DatabaseNameIsQuotedThenUpperCasedAndSummaryDropsThePartition) {
    const QString detailed = MemoryPoolsStatement("o'sample", false);
    EXPECT_TRUE(detailed.startsWith("SELECT HOST_NAME,  DBPARTITIONNUM, POOL_ID, "));
    EXPECT_TRUE(detailed.contains("WHERE db_NAME= 'O''SAMPLE' and dbpartitionnum"));
    EXPECT_TRUE(detailed.endsWith("GROUP BY HOST_NAME, DBPARTITIONNUM, POOL_ID  WITH UR"));
    const QString summary = MemoryPoolsStatement("sample", true);
    EXPECT_FALSE(summary.contains("DBPARTITIONNUM,"));
    EXPECT_TRUE(summary.endsWith("GROUP BY HOST_NAME, POOL_ID  WITH UR"));
}

// 300 of 400 gives 300 / 400 * 100 = 75.00 with two decimals; a zero total yields an empty cell
// whatever the part is.
TEST(MemberShares, ZeroTotalGivesAnEmptyCell) {
    EXPECT_EQ(MemberShareText(300, 400), "75.00");
    EXPECT_EQ(MemberShareText(0, 400), "0.00");
    EXPECT_EQ(MemberShareText(0, 0), "");
    EXPECT_EQ(MemberShareText(5, 0), "");
}

// 123456789 rounds to 1234568 at seven digits and is padded back to 123,456,800; 999999999 rounds
// up and gains a digit, giving 1,000,000,000.
TEST(DynamicSqlDetail, SevenSignificantDigits) {
    EXPECT_EQ(DynStmtSevenDigits(123456789), "123,456,800");
    EXPECT_EQ(DynStmtSevenDigits(1234567), "1,234,567");
    EXPECT_EQ(DynStmtSevenDigits(0), "0");
    EXPECT_EQ(DynStmtSevenDigits(999999999), "1,000,000,000");
}

TEST_F(UsagePagesTest, DynamicStatementsOfOnePartitionOrAll) {
    visit("TabItemDynamicStatements");
    // Visiting the page alone sends nothing, so the combo's starting partition "0" only matters
    // once Refresh is clicked.
    EXPECT_EQ(sample::SampleInstance::instance().journal().size(), 0); // nothing loads by itself
    EXPECT_EQ(count("txtDynStmFound"), "No Record Found");
    EXPECT_FALSE(child<QPushButton>("btnDynStmProperties")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnDynStmCopy")->isEnabled());
    EXPECT_EQ(form->cbdbDynStmDbPartitions->currentText(), "0");

    click("btnRefreshDynStm");
    EXPECT_EQ(sent("WHERE NUM_EXECUTIONS > 0  AND DBPARTITIONNUM = 0  WITH UR"), 1);
    // Partition 0 alone yields these three rows; the grid shows counters with group separators and
    // leaves the Index hit column blank.
    EXPECT_EQ(count("txtDynStmFound"), "3 Records Found"); // the statement never run is left out
    const Grid<TDynamicStmt>* grid = dynamicGrid();
    EXPECT_EQ(column(grid, kExecutions), QStringList({"25", "12,345,678", "3"}));
    EXPECT_EQ(column(grid, kCpuTime), QStringList({"5", "4,567,890", "40"}));
    EXPECT_EQ(column(grid, kIndexHit), QStringList({"", "", ""}));
    EXPECT_EQ(grid->cellText(1, kStatement),
              "UPDATE APP.ORDERS SET STATUS = 'S'  WHERE ORDER_ID = ?");
    EXPECT_TRUE(child<QPushButton>("btnDynStmProperties")->isEnabled());

    // Typing the entry's text into the combo chooses "<Global>", which the next refresh turns into
    // the statement without a partition condition.
    QTest::keyClicks(form->cbdbDynStmDbPartitions, "<Global>");
    click("btnRefreshDynStm");
    EXPECT_EQ(sent("WHERE NUM_EXECUTIONS > 0  WITH UR"), 1);
    // All four partitions together give 12 rows, and the Node column shows each partition number
    // at least once.
    EXPECT_EQ(count("txtDynStmFound"), "12 Records Found");
    const QStringList nodes = column(grid, kNode);
    EXPECT_EQ(QSet<QString>(nodes.begin(), nodes.end()), QSet<QString>({"0", "1", "2", "3"}));
    // No override cursor left means the hourglass was taken down after the load finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UsagePagesTest, DynamicStatementsSortThroughTheHeaders) {
    visit("TabItemDynamicStatements");
    QTest::keyClicks(form->cbdbDynStmDbPartitions, "<Global>");
    click("btnRefreshDynStm");
    Grid<TDynamicStmt>* grid = dynamicGrid();
    // Parses cells with the default locale the fixture set, so "12,345,678" reads as 12345678 and
    // sorting is checked by value, not by text.
    auto numbers = [&](int col) {
        std::vector<double> values;
        for (const QString& cell : column(grid, col))
            values.push_back(QLocale().toDouble(cell));
        return values;
    };

    clickHeader(grid, kRowsRead); // ascending, by value: 9 before 12,000 before 123,456,789
    auto rows = numbers(kRowsRead);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    // The smallest Rows Read among the 12 global rows comes first after the ascending click.
    EXPECT_EQ(grid->cellText(0, kRowsRead), "3");
    clickHeader(grid, kRowsRead); // the direction flips
    rows = numbers(kRowsRead);
    EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend()));
    EXPECT_EQ(grid->cellText(0, kRowsRead), "493,827,156");

    // "Index L Hit" sorts by the index reads; "Index l Read" does not sort.
    const QStringList before = column(grid, kIndexReads);
    // Clicking the Index L Read header leaves the order unchanged.
    clickHeader(grid, kIndexReads);
    EXPECT_EQ(column(grid, kIndexReads), before);
    clickHeader(grid, kIndexHit);
    // Either direction is accepted, because only the ordering by index reads is under test.
    const auto reads = numbers(kIndexReads);
    EXPECT_TRUE(std::is_sorted(reads.begin(), reads.end()) ||
                std::is_sorted(reads.rbegin(), reads.rend()));
    EXPECT_NE(column(grid, kIndexReads), before);
    // The form's shared sort state records which grid and which field the last header click chose.
    EXPECT_EQ(form->mainSort.ObjectInSort, "TDynamicStmt");
    EXPECT_EQ(form->mainSort.ColumnToSortBy, "indexlread");
}

TEST_F(UsagePagesTest, DynamicStatementsCopyKeepsLineBreaksAndAddsSystemCpu) {
    visit("TabItemDynamicStatements");
    click("btnRefreshDynStm");
    click("btnDynStmCopy");
    EXPECT_EQ(child<QLabel>("txtDynStmCopyInfo")->text(),
              "Grid Content copied to the Clipboard in a tab delimited format");
    // Copied numbers carry no group separators, and the header keeps the page's own captions as
    // written.
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split('\n');
    EXPECT_EQ(lines[0], "Num Executions\tExecution Time\tCPU Time\tRows Read\tRows Written\t"
                        "Data L Read\tData Hit\tIndex L Read\tIndex hit\tNode\tStatament");
    // The copied CPU time adds system to user CPU: the grid shows 5 for this row but the copy
    // shows 8.
    EXPECT_EQ(lines[1], "25\t1234\t8\t12000\t0\t300\t\t150\t\t0\t"
                        "SELECT * FROM APP.ORDERS WHERE STATUS = ?");
    // The statement keeps its line break, quoted so that the cell stays one cell.
    EXPECT_TRUE(copied.contains("12345678\t98765432\t5802457\t123456789\t12345678\t45678901\t\t"
                                "23456789\t\t0\t\"UPDATE APP.ORDERS SET STATUS = 'S'\r\nWHERE "
                                "ORDER_ID = ?\"\n"))
        << copied.toStdString();
    // A new load clears the note.
    click("btnRefreshDynStm");
    EXPECT_EQ(child<QLabel>("txtDynStmCopyInfo")->text(), "");
}

TEST_F(UsagePagesTest, MoreShowsTheSelectedStatementsCounters) {
    visit("TabItemDynamicStatements");
    click("btnRefreshDynStm");
    // Row 1 is the UPDATE statement, whose counters the dialog is expected to show.
    clickRow(dynamicGrid(), 1);
    QStringList shown;
    // The script runs when the modal dialog opens, collects the title, the read-only edits and the
    // memo, and then closes the dialog as rejected.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* detail = qobject_cast<TfmDynamcStmtDetail*>(window);
        EXPECT_TRUE(detail);
        shown << window->windowTitle();
        for (const char* name :
             {"edtNUM_EXECUTIONS", "edtROWS_READ", "edtROWS_WRITTEN", "edtSORT_OVERFLOWS",
              "edtTOTAL_SORT_TIME", "edtPOOL_DATA_L_READS", "edtPOOL_INDEX_L_READS",
              "edtPOOL_TEMP_DATA_L_READS", "edtTOTAL_EXEC_TIME_MS", "edtTOTAL_USR_CPU_TIME_MS",
              "edtTOTAL_SYS_CPU_TIME_MS", "edtDBPARTITIONNUM"}) {
            auto* edit = window->findChild<QLineEdit*>(name);
            EXPECT_TRUE(edit && edit->isReadOnly()) << name;
            shown << (edit ? edit->text() : QString());
        }
        shown << window->findChild<QPlainTextEdit*>("MemoStatement")->toPlainText();
        return int(QDialog::Rejected);
    });
    click("btnDynStmProperties");
    // The recorded modal title differs from the window title collected in the script, which is
    // "Activity Snapshot Agent".
    ASSERT_EQ(dialogs.modalTitles, QStringList({"TfmDynamcStmtDetail"}));
    // Counters whole; reads and times to seven significant digits.
    EXPECT_EQ(shown, QStringList({"Activity Snapshot Agent", "12,345,678", "123,456,789",
                                  "12,345,678", "17", "4,321", "45,678,900", "23,456,790",
                                  "7,654,321", "98,765,430", "4,567,890", "1,234,567", "0",
                                  "\nUPDATE APP.ORDERS SET STATUS = 'S'\nWHERE ORDER_ID = ?"}));
}

TEST_F(UsagePagesTest, AFailedReloadLeavesAnEmptyGrid) {
    visit("TabItemDynamicStatements");
    click("btnRefreshDynStm");
    ASSERT_EQ(dynamicGrid()->lists().displayCount(), 3);
    // The next read connects as appuser, and the sample instance refuses it with SQL0551N.
    loginWithoutMonitoringRight();
    click("btnRefreshDynStm");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL0551N")) << dialogs.errors[0].toStdString();
    // The earlier three rows are dropped from both the display list and the table model, so no
    // stale rows stay after the error.
    EXPECT_EQ(dynamicGrid()->lists().displayCount(), 0);
    EXPECT_EQ(dynamicGrid()->table()->model()->rowCount(), 0);
    EXPECT_EQ(count("txtDynStmFound"), "No Record Found");
    EXPECT_FALSE(child<QPushButton>("btnDynStmProperties")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The pool panel too; the next visit tries again.
    visit("TabItemInstanceMemory");
    EXPECT_EQ(count("edtDataPoolFound"), "No Record Found");
    // The instance memory panel still loads for appuser, while the pool panel shows no records.
    EXPECT_EQ(count("edtInstancememoryFound"), "6 Records Found"); // a public function
    const int poolReads = sent("SYSIBMADM.SNAPDB_MEMORY_POOL");
    visit("TabItemApplicationRunning");
    visit("TabItemInstanceMemory");
    // The pools were never loaded, so returning to the page reads them once more.
    EXPECT_EQ(sent("SYSIBMADM.SNAPDB_MEMORY_POOL"), poolReads + 1);
}

// Members grid columns.
enum { kMember = 0, kAllocated = 1, kPctAllocated = 2, kUsed = 3, kPctUsed = 4 };

TEST_F(UsagePagesTest, MembersReloadOnEveryVisitWithSharesOfAllMembers) {
    visit("TabItemMembers");
    // Members load as soon as the page is visited; the "* 100 * 4" part of the statement works out
    // shares over all four members.
    EXPECT_EQ(sent("group by cube( member))"), 1);
    EXPECT_EQ(sent("* 100 * 4   PCTUSABLE"), 1);
    EXPECT_EQ(count("edtmembersFound"), "4 Records Found");
    const Grid<TMember>* grid = memberGrid();
    EXPECT_EQ(column(grid, kMember), QStringList({"0", "1", "2", "3"}));
    double allocated = 0, used = 0;
    for (int row = 0; row < 4; ++row) {
        allocated += grid->cellText(row, kPctAllocated).toDouble();
        used += grid->cellText(row, kPctUsed).toDouble();
        EXPECT_TRUE(grid->cellText(row, kAllocated).endsWith(" MB"));
    }
    // Four shares, each rounded to two decimals, can miss 100 by at most 4 × 0.005 = 0.02, which
    // fits inside the 0.03 tolerance.
    EXPECT_NEAR(allocated, 100, 0.03);
    EXPECT_NEAR(used, 100, 0.03);

    // Unlike instance memory, each return to Members reads again, and so does the Refresh button.
    visit("TabItemApplicationRunning");
    visit("TabItemMembers");
    EXPECT_EQ(sent("group by cube( member))"), 2);
    click("btnMemberRefresh");
    EXPECT_EQ(sent("group by cube( member))"), 3);
}

TEST_F(UsagePagesTest, MembersSortThroughTheHeaders) {
    visit("TabItemMembers");
    Grid<TMember>* grid = memberGrid();
    // The member texts are compared as numbers, and a second click on the same header reverses the
    // order.
    clickHeader(grid, kMember); // the member text, compared as a number
    EXPECT_EQ(column(grid, kMember), QStringList({"0", "1", "2", "3"}));
    clickHeader(grid, kMember);
    EXPECT_EQ(column(grid, kMember), QStringList({"3", "2", "1", "0"}));
    clickHeader(grid, kUsed);
    std::vector<double> used;
    for (const QString& cell : column(grid, kUsed))
        used.push_back(QLocale().toDouble(cell.chopped(3)));
    EXPECT_TRUE(std::is_sorted(used.begin(), used.end()));
    EXPECT_EQ(form->mainSort.ObjectInSort, "Members");
}

TEST_F(UsagePagesTest, MemberUnitChosenBeforeAndAfterALoad) {
    // Before a load (the first one failed): the unit is kept for the next one.
    loginWithoutMonitoringRight();
    visit("TabItemMembers");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(count("edtmembersFound"), "No Record Found");
    ASSERT_TRUE(child<QRadioButton>("rdMemberMegaByte")->isChecked());
    click("rdmemberKB");
    EXPECT_EQ(form->factor, kUnitKB);
    login("db2inst1");
    click("btnMemberRefresh");
    const RowList<TMember>& rows = *memberGrid()->lists().loaded();
    const double bytes = rows[0]->USABLESPACE;
    EXPECT_EQ(memberGrid()->cellText(0, kAllocated),
              QLocale().toString(bytes / 1024, 'f', 0) + " KB");

    // After it: the grid is redrawn at once, nothing is read again.
    const int reads = sent("group by cube( member))");
    click("rdmemberByte");
    // Changing the unit redraws from the loaded rows: bytes as they are, or divided by 1073741824
    // (1024³) for GB.
    EXPECT_EQ(memberGrid()->cellText(0, kAllocated), QLocale().toString(bytes, 'f', 0) + " Bytes");
    click("rdmemberGB");
    EXPECT_EQ(memberGrid()->cellText(0, kAllocated),
              QLocale().toString(bytes / 1073741824, 'f', 0) + " GB");
    // The unit buttons are exclusive, so choosing GB unticks Bytes.
    EXPECT_FALSE(child<QRadioButton>("rdmemberByte")->isChecked());
    // Redrawing after a unit change sends no new statement.
    EXPECT_EQ(sent("group by cube( member))"), reads);
}

TEST_F(UsagePagesTest, TheSharedUnitGroupSpansViewsAndTheMemoryUnitsStayApart) {
    // The unit choices on the memory panels are made before Members is visited, so they can be
    // checked afterwards for interference.
    visit("TabItemInstanceMemory");
    click("rdDataPoolGb");
    click("rdInstanceByte");
    visit("TabItemMembers");
    // A button another view adds to the shared group (as the tablespace views do).
    QWidget otherView;
    // addButton puts a new radio button with its caption and unit into the form's shared group;
    // ticking it sets form->factor and unticks the members' MB button.
    QRadioButton* otherKb =
        form->factorGroup->addButton("rdOtherViewKb", "KB", kUnitKB, &otherView);
    EXPECT_FALSE(otherKb->isChecked());
    otherKb->click();
    EXPECT_FALSE(child<QRadioButton>("rdMemberMegaByte")->isChecked());
    EXPECT_EQ(form->factor, kUnitKB);
    EXPECT_TRUE(memberGrid()->cellText(0, kAllocated).endsWith(" KB"));

    // The memory panels keep their own units, apart from each other.
    EXPECT_EQ(form->factor, kUnitKB);
    // The pool and instance panels keep the units chosen earlier, GB and Bytes, in their own
    // fields.
    EXPECT_EQ(form->factor_dataPool, kUnitGB);
    EXPECT_EQ(form->factor_instanceMemory, kUnitBytesCapital);
    EXPECT_TRUE(otherKb->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rdDataPoolGb")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rdInstanceByte")->isChecked());
    EXPECT_TRUE(memberGrid()->cellText(0, kAllocated).endsWith(" KB"));
}

// Memory grids' columns.
enum { kHost = 0, kPart = 1, kPoolName = 2, kMaxMemory = 2, kConfigSize = 3 };

TEST_F(UsagePagesTest, InstanceMemoryPerPartitionThenTotalPerHost) {
    visit("TabItemInstanceMemory");
    EXPECT_EQ(sent("ADMIN_GET_DBP_MEM_USAGE"), 1);
    EXPECT_EQ(sent("SYSIBMADM.SNAPDB_MEMORY_POOL"), 1);
    const Grid<TInstance_memory>* grid = instanceGrid();
    // Each host's partition rows are followed by a TOTAL row that shows the host name in upper
    // case and leaves the partition empty.
    EXPECT_EQ(column(grid, kHost), QStringList({"dbhost01", "dbhost01", "TOTAL DBHOST01",
                                                "dbhost02", "dbhost02", "TOTAL DBHOST02"}));
    EXPECT_EQ(column(grid, kPart), QStringList({"0", "1", "", "2", "3", ""}));
    // kMaxMemory and kPoolName share index 2 because they belong to different grids: instance
    // memory and pools.
    EXPECT_EQ(grid->cellText(0, kMaxMemory), "4,096"); // 4 GB in MB
    // The total adds the host's two partitions: 4,096 + 4,096 = 8,192 MB; in GB the first row
    // shows 4096 / 1024 = 4.
    EXPECT_EQ(grid->cellText(2, kMaxMemory), "8,192"); // the host's two partitions
    click("rdInstanceGb");
    EXPECT_EQ(grid->cellText(0, kMaxMemory), "4");

    // A later visit keeps what is loaded.
    visit("TabItemApplicationRunning");
    visit("TabItemInstanceMemory");
    // Instance memory is not read again on a later visit, unlike Members.
    EXPECT_EQ(sent("ADMIN_GET_DBP_MEM_USAGE"), 1);
}

TEST_F(UsagePagesTest, SearchFindsLowerCaseHostNamesAndPoolIds) {
    visit("TabItemInstanceMemory");
    // "dbhost02" matches the TOTAL DBHOST02 row too, and "bp" matches pool BP, so the search
    // ignores case.
    QTest::keyClicks(child<QLineEdit>("edtSeacrhMemoryInstance"), "dbhost02");
    EXPECT_EQ(column(instanceGrid(), kHost),
              QStringList({"dbhost02", "dbhost02", "TOTAL DBHOST02"}));
    EXPECT_EQ(count("edtInstancememoryFound"), "3 Records Found");
    // Refresh shows every row again, whatever the edit holds.
    click("btnGetInstanceMemory");
    EXPECT_EQ(count("edtInstancememoryFound"), "6 Records Found");

    auto* poolSearch = child<QLineEdit>("edtSeacrhDataPool");
    QTest::keyClicks(poolSearch, "bp");
    EXPECT_EQ(column(poolGrid(), kPoolName), QStringList({"BP", "BP", "BP", "BP"}));
    poolSearch->clear();
    QTest::keyClicks(poolSearch, "DBHost01");
    // "DBHost01" keeps half of the 32 pool rows: 8 pools on that host's two partitions.
    EXPECT_EQ(count("edtDataPoolFound"), "16 Records Found");
}

TEST_F(UsagePagesTest, PoolsSummarisedPerHostOrDetailedPerPartition) {
    visit("TabItemInstanceMemory");
    EXPECT_EQ(count("edtDataPoolFound"), "32 Records Found"); // 8 pools on 4 partitions
    EXPECT_FALSE(column(poolGrid(), kPart).contains(""));

    // Ticking the box sends the statement without DBPARTITIONNUM and shows 16 rows, 8 pools on
    // each of the 2 hosts, with the partition column left empty.
    click("chkSummarizedByHostName");
    EXPECT_EQ(sent("SELECT HOST_NAME,  POOL_ID, "), 1);
    EXPECT_EQ(count("edtDataPoolFound"), "16 Records Found");
    EXPECT_EQ(column(poolGrid(), kPart), QStringList(16, QString()));
    // BP holds 1 MB per partition times the partition's number plus one: 1 + 2 on dbhost01.
    const QStringList hosts = column(poolGrid(), kHost), pools = column(poolGrid(), kPoolName);
    for (int row = 0; row < 16; ++row)
        if (hosts[row] == "dbhost01" && pools[row] == "BP") {
            // The column after the configured size holds 1 + 2 = 3 for BP on dbhost01, because
            // partitions 0 and 1 hold 1 and 2 MB.
            EXPECT_EQ(poolGrid()->cellText(row, kConfigSize + 1), "3");
        }

    // Unticking the box brings back the 32 rows per partition.
    click("chkSummarizedByHostName");
    EXPECT_EQ(count("edtDataPoolFound"), "32 Records Found");
}

TEST_F(UsagePagesTest, PoolUnitTickedWithoutAListIsKeptForTheNextLoad) {
    loginWithoutMonitoringRight();
    visit("TabItemInstanceMemory"); // the pools cannot be read: no list
    ASSERT_EQ(dialogs.errors.size(), 1);
    // Ticking KB with no pool list loaded still records the unit and keeps the button ticked.
    click("rdDatapoolKb");
    EXPECT_TRUE(child<QRadioButton>("rdDatapoolKb")->isChecked());
    EXPECT_EQ(form->factor_dataPool, kUnitKB);
    login("db2inst1");
    click("btnGetDataPool");
    // The 4 MB configured show as 4 × 1024 = 4,096 KB, and as 4 × 1024 × 1024 = 4,194,304 in
    // bytes.
    EXPECT_EQ(poolGrid()->cellText(0, kConfigSize), "4,096"); // 4 MB configured
    click("rdDatapoolByte");
    EXPECT_EQ(form->factor_dataPool, kUnitBytes);
    EXPECT_EQ(poolGrid()->cellText(0, kConfigSize), "4,194,304");
    // Pool unit choices leave the instance memory panel at MB.
    EXPECT_EQ(form->factor_instanceMemory, kUnitMB);
}

TEST_F(UsagePagesTest, FreeMemoryFromAllListsEmptiesTheThreePages) {
    visit("TabItemDynamicStatements");
    click("btnRefreshDynStm");
    visit("TabItemMembers");
    visit("TabItemInstanceMemory");
    ASSERT_EQ(count("edtDataPoolFound"), "32 Records Found");
    // MenuItem9 empties the lists of all three pages, so each of the four grids shows no rows and
    // "No Record Found".
    gui::trigger(gui::menuAction(form.get(), "MenuItem9"));
    for (const GridView* grid : std::initializer_list<const GridView*>{
             dynamicGrid(), memberGrid(), instanceGrid(), poolGrid()}) {
        EXPECT_EQ(grid->table()->model()->rowCount(), 0) << grid->objectName().toStdString();
        EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
    }
    // The next visit of Memory Pools loads both panels again.
    const int reads = sent("ADMIN_GET_DBP_MEM_USAGE");
    visit("TabItemApplicationRunning");
    visit("TabItemInstanceMemory");
    // With the lists freed, the next visit of the memory page reads both panels again.
    EXPECT_EQ(sent("ADMIN_GET_DBP_MEM_USAGE"), reads + 1);
    EXPECT_EQ(count("edtDataPoolFound"), "32 Records Found");
}

} // namespace usage_pages_test
