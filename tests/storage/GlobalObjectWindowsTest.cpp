/*
 * Tests the buffer pool, partition group and storage group windows on the sample instance. Each
 * test queues scripts with inside(), and each modal window that opens is handed to the next script
 * in queue order. So every script is queued before the launcher call, and a button pressed in one
 * script opens the window the following script handles. Helpers read grid cells through the model,
 * and edits, labels and bars by object name; the sample instance's journal shows the statements
 * sent. dialogs collects modal titles, messages and errors. A login as another user makes the next
 * read fail.
 */
#include "storage/GlobalObjectWindows.h"
#include "StorageSampleFixture.h"
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/Resources.h"
#include "shell/grid/GridView.h"
#include "storage/TableSpaceListView.h"
#include "storage/TfmBufferPoolPerformanceDetail.h"
#include "storage/TfmPartitionGroupProperties.h"
#include "storage/TfmStorageGroups.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScrolledGrid.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Buffer pools, partition groups and storage groups on the sample instance (four
// partitions), opened through their launchers; nested windows are answered in order by
// scripts that click inside them.
class GlobalObjectWindows : public StorageSampleTest {
protected:
    // Four partitions make the windows take their per-member path; a test may lower the count
    // before a window reads it.
    void SetUp() override {
        StorageSampleTest::SetUp();
        App().DbPartitionCount = 4;
    }
    // Runs inside the next modal window, shown so that its controls take real clicks.
    void inside(std::function<void(QDialog*)> script) {
        // Queues the script; it runs when the next modal window opens, not now.
        RunInsideNextWindow(dialogs, std::move(script));
    }
    static GridView* gridOf(QWidget* window) { return window->findChild<GridView*>(); }
    static QTableView* tableOf(QWidget* window) { return gridOf(window)->table(); }
    // The text of every row of a column, by the model as the table shows it.
    static QStringList column(QWidget* window, int col) {
        QTableView* table = tableOf(window);
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, col).data().toString();
        return texts;
    }
    static QString cell(QWidget* window, int row, int col) {
        return tableOf(window)->model()->index(row, col).data().toString();
    }
    // Clicks the first row whose cell in col equals text. The ASSERT returns only from this
    // helper, so the caller carries on, though the failure is recorded.
    static void clickRowWith(QWidget* window, int col, const QString& text) {
        const int row = int(column(window, col).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        gui::clickCell(tableOf(window), row, col);
    }
    // Looks for an edit of that name first and falls back to a label, so a caller need not know
    // which control shows a value.
    static QString text(QWidget* window, const char* name) {
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return edit->text();
        return gui::control<QLabel>(window, name)->text();
    }
    // The bar's displayed text, such as "90.0%".
    static QString bar(QWidget* window, const char* name) {
        return gui::control<QProgressBar>(window, name)->text();
    }
    static bool enabled(QWidget* window, const char* name) {
        return gui::control<QPushButton>(window, name)->isEnabled();
    }
    static QStringList journal() { return sample::SampleInstance::instance().journal(); }
    // A member's row of the buffer pool snapshot that the partition group did not have.
    static void addSnapshotMember(const char* pool, int member, int dataLogical, int dataPhysical) {
        sample::RowWriter row(sample::SampleInstance::instance().handle(),
                              QStringLiteral("SYSIBMADM.SNAPBP"));
        row.set("SNAPSHOT_TIMESTAMP", QStringLiteral("2026-12-01 02:00:00.000000"))
            .set("BP_NAME", QString::fromLatin1(pool))
            .set("POOL_DATA_L_READS", dataLogical)
            .set("POOL_DATA_P_READS", dataPhysical);
        for (const char* zero :
             {"POOL_TEMP_DATA_L_READS", "POOL_TEMP_DATA_P_READS", "POOL_INDEX_L_READS",
              "POOL_INDEX_P_READS", "POOL_TEMP_INDEX_L_READS", "POOL_TEMP_INDEX_P_READS",
              "POOL_XDA_L_READS", "POOL_XDA_P_READS", "POOL_TEMP_XDA_L_READS",
              "POOL_TEMP_XDA_P_READS"})
            row.set(zero, 0);
        // The same number goes into DBPARTITIONNUM and MEMBER, and insert() writes the row.
        row.set("DBPARTITIONNUM", member).set("MEMBER", member).insert();
    }

    // Lives for the whole test, so image lookups of the grids find the registry.
    TfmResources resources;
    ScriptedDialogs dialogs;
};

// Each read of the snapshot meets one more step of activity: per member m, 1000 (m+1) data
// logical reads with a tenth physical, 400 (m+1) index reads with 20 (m+1) physical, and on
// pools of 8 KB pages or more 200 XDA reads with 50 physical.
TEST_F(GlobalObjectWindows, BufferPoolListShowsSizeKindsAndOpensTheChosenPool) {
    // Both are filled inside the scripts and checked once the launcher returns.
    QString detailTitle;
    QString lastRead;
    inside([&](QDialog* list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Buffer Pools"));
        EXPECT_EQ(text(list, "txtShownCountOfEnvVar"), QStringLiteral("5 Records Found"));
        // A pool of automatic size: its pages read AUTOMATIC and it has no performance.
        clickRowWith(list, 1, QStringLiteral("BP16K_AUTO"));
        EXPECT_EQ(cell(list, tableOf(list)->currentIndex().row(), 3), QStringLiteral("AUTOMATIC"));
        EXPECT_FALSE(enabled(list, "btnPerformance"));
        EXPECT_TRUE(enabled(list, "btnTableSpaceProperty"));
        clickRowWith(list, 1, QStringLiteral("BP8K"));
        EXPECT_TRUE(enabled(list, "btnPerformance"));
        // Opens the properties window, which the second script handles before this press returns.
        gui::press(list, "btnTableSpaceProperty");
        // One partition: the detail window at once, without a partition condition.
        App().DbPartitionCount = 1;
        gui::press(list, "btnPerformance");
        // By now the detail window has closed, so the journal's last entry is the detail's own
        // read.
        lastRead = journal().last();
    });
    inside([](QDialog* properties) {
        EXPECT_EQ(properties->objectName(), QStringLiteral("TfmBufferPoolProperties"));
        EXPECT_EQ(text(properties, "txtTitle"), QStringLiteral("Bufferpool: BP8K"));
        // 50000 pages of 8 KB make 400000 KB, or 390.6 MB.
        EXPECT_EQ(text(properties, "edtNPages"), QStringLiteral("50000 (390.6 MB )"));
        EXPECT_EQ(text(properties, "edtPageSize"), QStringLiteral("8 KB"));
        EXPECT_EQ(text(properties, "edtDbPartitionGroup"), QStringLiteral("PG_DATA"));
    });
    inside([&](QDialog* detail) {
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Buffer pool Performance"));
        detailTitle = text(detail, "txtTitle");
    });
    ShowBufferPoolList(nullptr, connection);
    // The windows open in the order the scripts were queued.
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmBufferPoolList", "TfmBufferPoolProperties",
                                                "TfmBufferPoolPerformanceDetail"}));
    EXPECT_EQ(detailTitle, QStringLiteral("BP Name: BP8K.       Member No. -1"));
    EXPECT_TRUE(lastRead.contains(QStringLiteral(" AND  BP_NAME = 'BP8K' ")));
    EXPECT_FALSE(lastRead.contains(QStringLiteral("DBPARTITIONNUM =")));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(GlobalObjectWindows, DetailShowsTheChangeSinceResetValuesAndKeepsTheLastGoodRead) {
    // The per-member window lists members 0 to 3; choosing member 2 opens the detail for that
    // member only.
    inside([this](QDialog* perMember) {
        EXPECT_EQ(text(perMember, "bufferPoolName"), QStringLiteral("Bufferpool: BP8K"));
        EXPECT_EQ(column(perMember, 0), QStringList({"0", "1", "2", "3"}));
        clickRowWith(perMember, 0, QStringLiteral("2"));
        gui::press(perMember, "btnTableSpaceProperty");
    });
    inside([this](QDialog* detail) {
        EXPECT_EQ(text(detail, "txtTitle"), QStringLiteral("BP Name: BP8K.       Member No. 2"));
        // The detail's read is limited to the chosen member by a partition condition.
        EXPECT_TRUE(journal().last().contains(QStringLiteral(" AND  DBPARTITIONNUM = 2 ")));
        // Since the database started: far more than one step.
        EXPECT_GT(QLocale().toDouble(text(detail, "edtDataLogicalReads")), 100000.0);

        // For member 2 one step means data reads of 3000 logical and 300 physical, index reads of
        // 1200 and 60, and XDA reads of 200 and 50. Totals are 4400 and 410. Hit ratios:
        // (3000-300)/3000 = 90.0%, 95.0%, 75.0%, and (4400-410)/4400 = 90.7%.
        gui::press(detail, "btnUnreset"); // Reset Values, then a second read
        EXPECT_EQ(text(detail, "edtDataLogicalReads"), QStringLiteral("3,000"));
        EXPECT_EQ(text(detail, "edtDataPhysicalReads"), QStringLiteral("300"));
        EXPECT_EQ(text(detail, "edtIndexLogicalReads"), QStringLiteral("1,200"));
        EXPECT_EQ(text(detail, "edtIndexPhysicalReads"), QStringLiteral("60"));
        EXPECT_EQ(text(detail, "edtXdaLogicalReads"), QStringLiteral("200"));
        EXPECT_EQ(text(detail, "edtTotalLogicalReads"), QStringLiteral("4,400"));
        EXPECT_EQ(text(detail, "edtTotalPhysicalReads"), QStringLiteral("410"));
        EXPECT_EQ(bar(detail, "pbData"), QStringLiteral("90.0%"));
        EXPECT_EQ(bar(detail, "pbIndex"), QStringLiteral("95.0%"));
        EXPECT_EQ(bar(detail, "pbXda"), QStringLiteral("75.0%"));
        EXPECT_EQ(bar(detail, "pbTotal"), QStringLiteral("90.7%"));
        gui::press(detail, "btnEnvVar");
        // Refresh reads again against the same baseline, so two steps give 6,000.
        EXPECT_EQ(text(detail, "edtDataLogicalReads"), QStringLiteral("6,000"));

        // A failed read leaves the last good one shown and as the next baseline.
        login(QStringLiteral("appuser"));
        // The failed read raises one error and leaves the 6,000 shown.
        gui::press(detail, "btnEnvVar");
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(text(detail, "edtDataLogicalReads"), QStringLiteral("6,000"));
        login(QStringLiteral("db2inst1"));
        // The new baseline is the last good read, so one more step shows 3,000 again.
        gui::press(detail, "btnUnreset");
        EXPECT_EQ(text(detail, "edtDataLogicalReads"), QStringLiteral("3,000"));

        gui::press(detail, "btnReset"); // Reset Back: since the start again
        EXPECT_GT(QLocale().toDouble(text(detail, "edtDataLogicalReads")), 100000.0);
    });
    ShowBufferPoolPerformance(nullptr, connection, QStringLiteral("BP8K"));
    EXPECT_EQ(dialogs.modalTitles,
              QStringList({"TfmbufferPooPerformance", "TfmBufferPoolPerformanceDetail"}));
}

TEST_F(GlobalObjectWindows, PerMemberBaselinesFollowTheMemberNotThePosition) {
    // BP4K_PAIR lives on members 1 and 2 only. Column 1 grows by 120 (m+1) per step: 240 and 360
    // after one step, 480 and 720 after two.
    inside([this](QDialog* perMember) {
        EXPECT_EQ(column(perMember, 0), QStringList({"1", "2"})); // the pair's members
        gui::press(perMember, "btnReset");                        // Reset Values
        EXPECT_EQ(column(perMember, 1), QStringList({"240", "360"}));
        EXPECT_EQ(column(perMember, 2), QStringList({"91.4%", "91.4%"}));
        EXPECT_EQ(column(perMember, 7), QStringList({"0", "0"}));
        // A 4 KB pool has no XDA reads, so the XDA ratio cell stays blank.
        EXPECT_EQ(column(perMember, 8), QStringList({"", ""})); // no XDA reads: no ratio

        // A member the baselines do not know reads before the others: it counts from zero
        // and the others keep their own baselines (two steps since the reset now).
        addSnapshotMember("BP4K_PAIR", 0, 5000, 500);
        // Member 0 sorts first though it is new; having no baseline, it shows its whole counts,
        // while members 1 and 2 keep theirs.
        gui::press(perMember, "btnEnvVar");
        EXPECT_EQ(column(perMember, 0), QStringList({"0", "1", "2"}));
        EXPECT_EQ(column(perMember, 1), QStringList({"620", "480", "720"}));
        EXPECT_EQ(cell(perMember, 0, 2), QStringLiteral("90.3%"));
        EXPECT_EQ(text(perMember, "txtShownCountOfEnvVar"), QStringLiteral("3 Records Found"));

        // A failed read keeps the rows; Reset Values then takes the last good read.
        login(QStringLiteral("appuser"));
        gui::press(perMember, "btnEnvVar");
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(text(perMember, "txtShownCountOfEnvVar"), QStringLiteral("3 Records Found"));
        login(QStringLiteral("db2inst1"));
        // Reset takes the last good read as baseline for all three members, so one step gives 120,
        // 240 and 360.
        gui::press(perMember, "btnReset");
        EXPECT_EQ(column(perMember, 1), QStringList({"120", "240", "360"}));

        gui::press(perMember, "btnUnreset"); // Reset Back
        // Reset Back shows counts since the start again, far above one step.
        EXPECT_GT(QLocale().toDouble(cell(perMember, 1, 1)), 100000.0);
    });
    ShowBufferPoolPerformance(nullptr, connection, QStringLiteral("BP4K_PAIR"));
}

// In a window narrowed below its grid, Refresh reads every member again and keeps the
// chosen member (not the first) selected, the current column where the arrow keys left it
// and the columns across where they were scrolled.
TEST_F(GlobalObjectWindows, PerMemberRefreshLeavesTheColumnsWhereTheyWereScrolled) {
    // Runs once scrolling by the bar, which leaves the current column at 0, and once by the arrow
    // keys, which move it to the last column.
    enum class Scroll { Bar, Keys };
    for (Scroll scroll : {Scroll::Bar, Scroll::Keys}) {
        SCOPED_TRACE(scroll == Scroll::Bar ? "scroll bar" : "arrow keys");
        inside([this, scroll](QDialog* perMember) {
            // Narrowed to its minimum width, the window can no longer show every column of the
            // grid.
            perMember->resize(perMember->minimumSizeHint().width(), perMember->height());
            GridView* grid = gridOf(perMember);
            QTableView* table = grid->table();
            const int last = table->model()->columnCount() - 1;
            gui::clickCellThroughWindow(table, 2, 0);
            ASSERT_EQ(cell(perMember, grid->selectedRow(), 0), QStringLiteral("2"));
            ASSERT_TRUE(scroll == Scroll::Bar ? gui::scrollRightUntilShown(table, last)
                                              : gui::arrowRightUntilShown(table, last));
            QScrollBar* across = table->horizontalScrollBar();
            const int left = across->value();
            // Without a scrolled grid the checks after the refresh would prove nothing.
            ASSERT_GT(left, 0) << "the window shows the first columns only";
            const int current = table->currentIndex().column();
            ASSERT_EQ(current, scroll == Scroll::Bar ? 0 : last);

            // Counts the statements so far, to prove that the refresh really read again.
            const qsizetype statements = journal().size();
            gui::clickThroughWindow(gui::control<QPushButton>(perMember, "btnEnvVar"));
            EXPECT_GT(journal().size(), statements) << "read again";
            ASSERT_GE(grid->selectedRow(), 0);
            EXPECT_EQ(cell(perMember, grid->selectedRow(), 0), QStringLiteral("2"));
            EXPECT_EQ(table->currentIndex().column(), current);
            EXPECT_EQ(across->value(), left);
            // The kept selection must also be scrolled fully into view.
            EXPECT_TRUE(gui::rowShownWhole(table, grid->selectedRow()));
        });
        // Each iteration opens its own window, which runs the script queued just before.
        ShowBufferPoolPerformance(nullptr, connection, QStringLiteral("BP8K"));
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
}

TEST_F(GlobalObjectWindows, PartitionGroupListOpensTheChosenGroupWithItsPartitions) {
    QStringList memo;
    inside([&](QDialog* list) {
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Database Partition Groups"));
        EXPECT_EQ(text(list, "txtShownCountOfEnvVar"), QStringLiteral("5 Records Found"));
        // PG_PAIR must be found and must not be the first row, so the two image checks below look
        // at different rows.
        const int pair = int(column(list, 0).indexOf(QStringLiteral("PG_PAIR")));
        ASSERT_GT(pair, 0);
        // The grid's user role holds the image name: a user object icon for PG_PAIR and a system
        // object icon for the first group.
        EXPECT_EQ(tableOf(list)->model()->index(pair, 2).data(Qt::UserRole).toString(),
                  QStringLiteral("ImageUserObject"));
        EXPECT_EQ(tableOf(list)->model()->index(0, 2).data(Qt::UserRole).toString(),
                  QStringLiteral("ImageSystemObject"));
        clickRowWith(list, 0, QStringLiteral("PG_PAIR"));
        gui::press(list, "btnTableSpaceProperty");
    });
    inside([&](QDialog* properties) {
        EXPECT_EQ(properties->windowTitle(), QStringLiteral("Database Partition Group Properties"));
        EXPECT_EQ(text(properties, "txtTableSpaceName"),
                  QStringLiteral("DB Partition Group: PG_PAIR"));
        EXPECT_EQ(text(properties, "edtOwner"), QStringLiteral("DB2INST1"));
        // The owner type image is named in the tooltip, in its bold variant.
        EXPECT_EQ(gui::control<QLabel>(properties, "imgOwnerType")->toolTip(),
                  QStringLiteral("ImageUserObjectBold"));
        memo = gui::control<QPlainTextEdit>(properties, "MemoGroupDefinition")
                   ->toPlainText()
                   .split(u'\n');
    });
    ShowPartitionGroupList(nullptr, connection);
    // A tab-separated header, then one line per partition with its use status letter and
    // explanation.
    EXPECT_EQ(memo, QStringList({"DB Partition\tUsed Status",
                                 "1\t\tY (In Use. Exists in the distribution map)",
                                 "2\t\tA (Not yet in the distribution map)"}));
}

// A name absent from the catalog only shows a "not found" message and opens no window. The name is
// sent as typed: quotes doubled, the leading blank kept and case unchanged, so "bp8k" does not
// find BP8K. The message shows the name without the leading blank.
TEST_F(GlobalObjectWindows, AnUnknownPartitionGroupOrPoolIsSaidAndOpensNothing) {
    using Show = void (*)(QWidget*, db::Connection&, const QString&);
    struct Case {
        Show show;
        const char* name;
        const char* message;
        const char* condition; // how the one statement sent ends
    };
    const Case cases[] = {
        {ShowPartitionGroupProperties, "NO_SUCH_GROUP", "Partition group NO_SUCH_GROUP not found",
         " where  DBPGNAME = 'NO_SUCH_GROUP' with UR"},
        {ShowPartitionGroupProperties, "O'NEIL", "Partition group O'NEIL not found",
         " where  DBPGNAME = 'O''NEIL' with UR"},
        // A leading blank is part of the name: IBMDEFAULTGROUP is not found for it.
        {ShowPartitionGroupProperties, " IBMDEFAULTGROUP",
         "Partition group IBMDEFAULTGROUP not found",
         " where  DBPGNAME = ' IBMDEFAULTGROUP' with UR"},
        {ShowBufferPoolProperties, "bp8k", "Buffer pool bp8k not found",
         " where  BPNAME = 'bp8k' with UR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages and the journal, so each case counts only its own message and
        // statement.
        dialogs.messages.clear();
        sample::SampleInstance::instance().clearJournal();
        c.show(nullptr, connection, QString::fromLatin1(c.name));
        EXPECT_EQ(dialogs.messages, QStringList(QString::fromLatin1(c.message)));
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
        // Nothing more is read for it: not every group's partitions.
        ASSERT_EQ(journal().size(), 1);
        EXPECT_TRUE(journal().last().endsWith(QString::fromLatin1(c.condition)));
    }
    // No case may open a modal window.
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

TEST_F(GlobalObjectWindows, StorageGroupWindowFiltersSortsTotalsAndOpensTheChosenPath) {
    // SG_COLD has three paths on four partitions, giving 12 rows. The search "drop" keeps the four
    // DROP_PENDING rows. 1000 GiB is 1,024,000 MB per partition and 4,096,000 MB for the four
    // shown rows. In GB these read 1,000 and 4,000.
    inside([this](QDialog* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Storage Groups"));
        // SG_COLD: three paths on four partitions.
        EXPECT_EQ(text(window, "txtShownCountOfEnvVar"), QStringLiteral("12 Records Found"));
        auto* search = gui::control<QLineEdit>(window, "edtSGSearch");
        QTest::keyClicks(search, "drop");
        EXPECT_EQ(column(window, 3), QStringList(4, QStringLiteral("DROP_PENDING")));
        // 1000 GiB on each of four partitions, in MB.
        EXPECT_EQ(text(window, "edtTbspTotalSizeSum"), QStringLiteral("4,096,000"));
        EXPECT_EQ(cell(window, 0, 4), QStringLiteral("1,024,000"));
        QTest::mouseClick(gui::control<QRadioButton>(window, "rdGB"), Qt::LeftButton);
        EXPECT_EQ(cell(window, 0, 4), QStringLiteral("1,000"));
        EXPECT_EQ(text(window, "edtTbspTotalSizeSum"), QStringLiteral("4,000"));
        // Nothing shown: nothing to open.
        search->clear();
        // A search that hides every row also disables the properties button.
        QTest::keyClicks(search, "zzz");
        EXPECT_FALSE(enabled(window, "btnTableSpaceProperty"));
        search->clear();
        // A header click sorts by the partition, descending on the second click.
        gui::clickHeader(tableOf(window), 2);
        // A first header click sorts ascending and the second descending, so partition 3 comes
        // first.
        gui::clickHeader(tableOf(window), 2);
        EXPECT_EQ(cell(window, 0, 2), QStringLiteral("3"));
        const int row = int(column(window, 3).indexOf(QStringLiteral("NOT_IN_USE")));
        // The NOT_IN_USE row must be found and not be first, so the window opened below is known
        // to follow the selection.
        ASSERT_GT(row, 0);
        gui::clickCell(tableOf(window), row, 7);
        EXPECT_TRUE(enabled(window, "btnTableSpaceProperty"));
        gui::press(window, "btnTableSpaceProperty");
        // Reading every storage group doubles the rows to 24; the last statement checked after the
        // launcher is this read.
        gui::press(window, "btnEnvVar"); // every storage group
        EXPECT_EQ(text(window, "txtShownCountOfEnvVar"), QStringLiteral("24 Records Found"));
    });
    inside([](QDialog* properties) {
        EXPECT_EQ(properties->windowTitle(), QStringLiteral("Storage Group Properties"));
        EXPECT_EQ(text(properties, "txtTableSpaceName"), QStringLiteral("Storage Group: SG_COLD"));
        EXPECT_EQ(text(properties, "edtState"), QStringLiteral("NOT_IN_USE"));
        EXPECT_EQ(text(properties, "edtPartitionNumber"), QStringLiteral("3"));
        EXPECT_EQ(text(properties, "edtPath"), QStringLiteral("/db2/archive2"));
        EXPECT_EQ(text(properties, "edtFsTotalSize"), QStringLiteral("750.0 GB"));
    });
    ShowStorageGroups(nullptr, connection, QStringLiteral("SG_COLD"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_TRUE(journal().last().endsWith(QStringLiteral(
        "ADMIN_GET_STORAGE_PATHS('',-2)) AS T ORDER BY STORAGE_GROUP_NAME  WITH UR")));
}

TEST_F(GlobalObjectWindows, ListViewOpensThePoolGroupsOfTheSelectedTablespace) {
    // The host supplies the connection and the storage group launcher; the list is sized wide and
    // shown so its buttons take presses.
    TablespacePageHost host;
    host.connection = &connection;
    host.showStorageGroup = ShowStorageGroups;
    TableSpaceListView list(host, nullptr);
    list.resize(1800, 700);
    list.show();
    gui::press(&list, "btnGetTableSpaces");
    Grid<TTableSpace>* grid = list.grid();
    int index = -1;
    // Searches the displayed rows; with one TS_INDEX row the match is its position as shown.
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (grid->lists().displayed(row)->TBSPACE == QLatin1String("TS_INDEX"))
            index = row;
    ASSERT_GT(index, 0);
    gui::clickCell(grid->table(), index, 2);
    QStringList titles;
    // Two scripts, one per window. The buffer pool window has txtTitle and the partition group
    // window does not, so the fallback reads txtTableSpaceName.
    for (int k = 0; k < 2; ++k)
        inside([&titles](QDialog* window) {
            auto* title = window->findChild<QLabel*>(QStringLiteral("txtTitle"));
            titles << (title ? title->text() : text(window, "txtTableSpaceName"));
        });
    gui::press(&list, "btnTBBufferpoolProperties");
    gui::press(&list, "btnTBPartitionGroup");
    // Both windows belong to TS_INDEX: its buffer pool BP8K and its partition group PG_DATA.
    EXPECT_EQ(titles, QStringList({"Bufferpool: BP8K", "DB Partition Group: PG_DATA"}));
}

} // namespace
