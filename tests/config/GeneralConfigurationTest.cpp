/*
 * Tests the general configuration window against the sample instance, and the main window's
 * Configuration menu that opens it. Each page's refresh button runs a fixed SELECT, which the
 * sample instance records in its journal. The pages' grids filter on their search edits, and
 * header clicks sort them through one sortState shared by the whole window. A refresh that fails
 * leaves the page empty and inert. Both fixtures reset the global AppState and the sample instance
 * around each test, and ScriptedDialogs captures the errors and modal windows that the tests then
 * check.
 */
#include "shell/GeneralConfiguration.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/main/MainClientForm.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/OnScreen.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

using Page = TfmGeneralConfiguration::Page;

// The window on a connection to the sample instance.
class GeneralConfigurationTest : public ::testing::Test {
protected:
    // The window is built last, after App().connection points at the fixture's configured
    // connection, so it exists over a ready connection.
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        connection.setAlias("VQSAMPLE");
        connection.setUser("db2inst1");
        connection.setPassword("db2inst1");
        App().connection = &connection;
        window = std::make_unique<TfmGeneralConfiguration>();
    }
    // Teardown runs in the reverse of SetUp: the window goes first, and only then are the global
    // state and the sample instance's data and journal reset.
    void TearDown() override {
        window.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }

    // Returns an empty QString when nothing ran, so comparing it with an expected statement fails
    // cleanly instead of reading past an empty journal.
    QString lastStatement() const {
        const QStringList& journal = sample::SampleInstance::instance().journal();
        return journal.isEmpty() ? QString() : journal.last();
    }
    // Reads only the rows left after filtering (displayCount), in the order they are shown, so the
    // result reflects both the search and the sort.
    template <class Row> QStringList column(const Grid<Row>* grid, int col) const {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    // Emits sectionClicked directly instead of clicking with the mouse, so the sort handler runs
    // on a window that was never shown.
    void click(GridView* grid, int section) {
        emit grid->table()->horizontalHeader()->sectionClicked(section);
    }
    // setText emits textChanged just as typing does, so the search filter reacts at once.
    void type(QLineEdit* edit, const QString& text) { edit->setText(text); }

    ScriptedDialogs dialogs;
    db::Connection connection;
    std::unique_ptr<TfmGeneralConfiguration> window;
};

TEST_F(GeneralConfigurationTest, EachPageReadsWithItsStatement) {
    struct Case {
        Page page;
        const char* refreshButton;
        const char* statement;
        const char* countText;
    };
    const Case cases[] = {
        {Page::DbmCfg, "btnGetDBMCfg",
         "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE FROM "
         "SYSIBMADM.DBMCFG  WITH UR",
         "txtShownCountOfDBMCfg"},
        {Page::DbCfg, "btnGetDBCfg",
         "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE  FROM "
         "SYSIBMADM.DBCFG  group by name, value, value_flags, DEFERRED_VALUE,  "
         "DEFERRED_VALUE_FLAGS, DATATYPE  WITH UR",
         "txtShownCountOfDBCfg"},
        {Page::Partitions, "btnGetDB_Partitions",
         "SELECT PARTITION_NUMBER, HOST_NAME, PORT_NUMBER, SWITCH_NAME FROM "
         "TABLE(DB_PARTITIONS()) AS T WITH UR",
         "txtShownCountOfDBPartitions"},
        {Page::Environment, "btnEnvVar",
         "SELECT DBPARTITIONNUM, REG_VAR_NAME, REG_VAR_VALUE, IS_AGGREGATE, AGGREGATE_NAME, LEVEL "
         "FROM SYSIBMADM.REG_VARIABLES  WITH UR",
         "txtShownCountOfEnvVar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refreshButton);
        // Clearing the journal first ensures lastStatement is the statement of this click and not
        // one left over from the previous page.
        sample::SampleInstance::instance().clearJournal();
        window->findChild<QPushButton*>(c.refreshButton)->click();
        EXPECT_EQ(lastStatement(), c.statement);
        const QString count = window->findChild<QLabel*>(c.countText)->text();
        // Only the suffix is checked, because the number depends on how many rows the sample
        // instance holds for each page.
        EXPECT_TRUE(count.endsWith(" Records Found")) << count.toStdString();
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    // The sample instance has four partitions; they match nodes 0 to 3 in the per-partition test
    // below.
    EXPECT_EQ(window->findChild<QLabel*>("txtShownCountOfDBPartitions")->text(), "4 Records Found");
}

TEST_F(GeneralConfigurationTest, DatabaseConfigurationIsGlobalUntilTheBoxIsClearedAndRefreshed) {
    const QString perPartition =
        "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE , "
        "DBPARTITIONNUM  FROM SYSIBMADM.DBCFG  WITH UR";
    // The grouped statement is the default. Its rows all show -1 in column 5, and no parameter
    // name appears twice.
    ASSERT_TRUE(window->chKGrouped->isChecked());
    window->btnGetDBCfgClick();
    const int global = window->GridDBCfg->lists().displayCount();
    ASSERT_GT(global, 0);
    const QStringList globalNodes = column(window->GridDBCfg, 5);
    EXPECT_EQ(std::set<QString>(globalNodes.begin(), globalNodes.end()), std::set<QString>{"-1"});
    QStringList names = column(window->GridDBCfg, 0);
    names.removeDuplicates();
    // If any name were duplicated, removeDuplicates would shrink the list below the row count.
    EXPECT_EQ(names.size(), global); // one row per parameter
    EXPECT_TRUE(names.contains("LOGFILSIZ"));

    window->chKGrouped->setChecked(false);
    // Changing the box does not reload the grid; only the next refresh uses the per-partition
    // statement.
    EXPECT_EQ(window->GridDBCfg->lists().displayCount(), global); // only at the next Refresh
    window->btnGetDBCfgClick();
    EXPECT_EQ(lastStatement(), perPartition);
    // Every partition returns a full copy of the parameters. For example, 100 global rows become
    // 400 rows, 100 of them for each node, which the count of "2" below checks.
    EXPECT_EQ(window->GridDBCfg->lists().displayCount(), global * 4);
    const QStringList nodes = column(window->GridDBCfg, 5);
    EXPECT_EQ(std::set<QString>(nodes.begin(), nodes.end()),
              (std::set<QString>{"0", "1", "2", "3"}));
    EXPECT_EQ(nodes.count("2"), global);
}

TEST_F(GeneralConfigurationTest, SearchEditsFilterTheSearchedValuesOnly) {
    struct Case {
        Page page;
        const char* text;
        int column;           // the column whose texts are compared
        QStringList expected; // texts of that column, in loaded order
    };
    const Case cases[] = {
        // intra_parallel has YES only as its deferred value, which is not searched.
        {Page::DbmCfg, "yes", 0, {"TRUST_ALLCLNTS"}},
        {Page::DbmCfg, "  Automatic ", 0, {"INSTANCE_MEMORY", "MON_HEAP_SZ"}},
        {Page::DbmCfg, "nothing like it", 0, {}},
        {Page::Partitions, "dbhost02", 0, {"2", "3"}},
        {Page::Environment, "tcp", 1, {"DB2COMM", "DB2COMM", "DB2COMM", "DB2COMM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // load fills the given page directly, without going through its refresh button.
        window->load(c.page);
        switch (c.page) {
        case Page::DbmCfg:
            type(window->ClearingEditDBMCFGName, c.text);
            EXPECT_EQ(column(window->GridDBMCfg, c.column), c.expected);
            // The search is cleared after each case, so a later case on the same page starts from
            // every loaded row.
            type(window->ClearingEditDBMCFGName, "");
            break;
        case Page::Partitions:
            type(window->edtNodeText, c.text);
            EXPECT_EQ(column(window->GridPartitions, c.column), c.expected);
            type(window->edtNodeText, "");
            break;
        case Page::Environment:
            type(window->edtEnviroment, c.text);
            EXPECT_EQ(column(window->GridEnvVar, c.column), c.expected);
            type(window->edtEnviroment, "");
            break;
        // DbCfg has no search case here.
        default:
            break;
        }
    }
    // With the search cleared, the count label agrees with RecordCountText of the full loaded
    // list.
    EXPECT_EQ(window->findChild<QLabel*>("txtShownCountOfDBMCfg")->text(),
              RecordCountText(qint64(window->GridDBMCfg->lists().loaded()->size())));
}

TEST_F(GeneralConfigurationTest, ZeroKeepsEveryInstanceRowAndRefreshKeepsTheSearchText) {
    window->btnGetDBMCfgClick();
    const int all = window->GridDBMCfg->lists().displayCount();
    // "0" keeps every instance row, so this search narrows nothing.
    type(window->ClearingEditDBMCFGName, "0");
    EXPECT_EQ(window->GridDBMCfg->lists().displayCount(), all);
    type(window->ClearingEditDBMCFGName, "group");
    const int groups = window->GridDBMCfg->lists().displayCount();
    EXPECT_EQ(groups, 4);
    // A refresh reapplies the current search text: the grid still shows the 4 matching rows, and
    // the label counts them.
    window->btnGetDBMCfgClick();
    EXPECT_EQ(window->GridDBMCfg->lists().displayCount(), groups);
    EXPECT_EQ(window->findChild<QLabel*>("txtShownCountOfDBMCfg")->text(), "4 Records Found");
}

TEST_F(GeneralConfigurationTest, HeaderClicksFlipTheWindowsOneDirection) {
    window->btnGetDBMCfgClick();
    window->btnEnvVarClick();
    auto names = [&] { return column(window->GridDBMCfg, 0); };
    // Sorted by the stored (lower-case) name, shown upper-cased.
    QStringList ascending;
    // The expected order comes from sorting the stored names first and upper-casing them
    // afterwards, which is how the grid sorts and displays them.
    for (const auto& row : *window->GridDBMCfg->lists().loaded())
        ascending << row->NAME;
    std::sort(ascending.begin(), ascending.end());
    for (QString& name : ascending)
        name = name.toUpper();
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    click(window->GridDBMCfg, 0);
    EXPECT_EQ(names(), ascending);
    // sortState records both the object and the column last sorted, in its own lower-case names.
    EXPECT_EQ(window->sortState.ObjectInSort, "dbm_cfg");
    EXPECT_EQ(window->sortState.ColumnToSortBy, "dbm_cfg_name");
    click(window->GridDBMCfg, 0);
    EXPECT_EQ(names(), descending);

    // Ascending on one column, then another column of the same window sorts descending.
    click(window->GridDBMCfg, 0);
    // Three clicks on the same column go ascending, descending, ascending; SortDirection is true
    // in that last state.
    EXPECT_TRUE(window->sortState.SortDirection);
    // The direction belongs to the window and not to a grid, so this first click on another grid
    // flips it again, to descending.
    click(window->GridEnvVar, 1);
    EXPECT_EQ(window->sortState.ObjectInSort, "env");
    EXPECT_EQ(window->sortState.ColumnToSortBy, "env_partition_varname");
    const QStringList variables = column(window->GridEnvVar, 1);
    // Checking reverse iterators for ascending order checks that the forward list is descending.
    EXPECT_TRUE(std::is_sorted(variables.rbegin(), variables.rend()));
    EXPECT_EQ(variables.first(), "DB2_PARALLEL_IO");

    // Partition numbers compare as integers.
    click(window->GridEnvVar, 0);
    const QStringList partitions = column(window->GridEnvVar, 0);
    EXPECT_EQ(partitions.first(), "0");
    EXPECT_EQ(partitions.last(), "3");
}

// Closing the connection and setting a wrong password makes the refresh fail to reconnect, which
// raises exactly one error.
TEST_F(GeneralConfigurationTest, FailedRefreshLeavesAnEmptyPageThatIgnoresHeaderAndSearch) {
    window->btnGetDBMCfgClick();
    connection.close();
    connection.setPassword("wrong");
    window->findChild<QPushButton*>("btnGetDBMCfg")->click();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(window->GridDBMCfg->lists().hasLoaded());
    EXPECT_EQ(window->GridDBMCfg->table()->model()->rowCount(), 0);
    EXPECT_EQ(window->findChild<QLabel*>("txtShownCountOfDBMCfg")->text(), "No Record Found");
    // On an empty page a header click must not flip the direction, and a search must not bring
    // rows back.
    const bool direction = window->sortState.SortDirection;
    click(window->GridDBMCfg, 0);
    type(window->ClearingEditDBMCFGName, "x");
    EXPECT_EQ(window->sortState.SortDirection, direction);
    EXPECT_EQ(window->GridDBMCfg->table()->model()->rowCount(), 0);
}

// Each page opens with every column and its header text in sight, no sideways scrolling, and
// the window inside the screen.
TEST_F(GeneralConfigurationTest, EachPageOpensShowingEveryColumn) {
    // Each page is paired with its grid in the fixture's window only to get the table's object
    // name, which then finds the matching table in a fresh window.
    const std::pair<Page, GridView*> pages[] = {{Page::DbmCfg, window->GridDBMCfg},
                                                {Page::DbCfg, window->GridDBCfg},
                                                {Page::Partitions, window->GridPartitions},
                                                {Page::Environment, window->GridEnvVar}};
    for (const auto& [page, grid] : pages) {
        SCOPED_TRACE(int(page));
        // A fresh window for each page, so showOnly and the size of one page do not carry over to
        // the next.
        auto shown = std::make_unique<TfmGeneralConfiguration>();
        shown->chKGrouped->setChecked(false); // one row per partition: the grid scrolls
        shown->showOnly(page);
        shown->load(page);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        ExpectOnScreen(shown.get());
        const QTableView* table = shown->findChild<QTableView*>(grid->table()->objectName());
        ASSERT_TRUE(table);
        const QHeaderView* header = table->horizontalHeader();
        // The right edge of every section must lie inside the viewport, so no column needs
        // horizontal scrolling to be seen.
        for (int column = 0; column < header->count(); ++column)
            EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column),
                      table->viewport()->width())
                << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

// Escape closes the dialog and sets its result to Rejected.
TEST_F(GeneralConfigurationTest, EscapeClosesTheWindow) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

// The Configuration menu of the connected main window.
class ConfigurationMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        form = std::make_unique<TMainClientForm>();
        // A connection to the sample instance is accepted before FormCreate, which has to succeed.
        // The errors are then cleared, so only those raised by the menu are counted.
        AcceptSampleConnection(*form);
        ASSERT_TRUE(form->FormCreate());
        dialogs.errors.clear();
    }
    void TearDown() override {
        form.reset();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TMainClientForm> form;
};

TEST_F(ConfigurationMenuTest, EachItemShowsOnlyItsPageLoaded) {
    struct Case {
        const char* menuItem;
        const char* page;
        const char* caption;
        const char* countText;
    };
    const Case cases[] = {
        {"MenuItem10", "TabItemDBMCfg", "Instance Manager", "txtShownCountOfDBMCfg"},
        {"MenuItem7", "TabItemDBCfg", "Database Manager", "txtShownCountOfDBCfg"},
        {"MenuItemNodeCfg", "TabItemDbNodeCFG", "Node Configuration",
         "txtShownCountOfDBPartitions"},
        {"MenuItemEnv", "TabItemEnviroment", "Enviroment", "txtShownCountOfEnvVar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuItem);
        QStringList visible;
        QString current, count;
        // The script runs inside the modal loop. It records each visible tab as
        // "objectName=caption", the current tab and the count label, then rejects the window to
        // close it.
        dialogs.modalScripts.push_back([&](QDialog* dialog) {
            auto* tabs = dialog->findChild<QTabWidget*>("TabControl");
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    visible << tabs->widget(i)->objectName() + "=" + tabs->tabText(i);
            current = tabs->currentWidget()->objectName();
            count = dialog->findChild<QLabel*>(c.countText)->text();
            return int(QDialog::Rejected);
        });
        gui::trigger(gui::menuAction(form.get(), c.menuItem));
        EXPECT_EQ(visible, QStringList{QString(c.page) + "=" + c.caption});
        EXPECT_EQ(current, c.page);
        EXPECT_TRUE(count.endsWith(" Records Found")) << count.toStdString();
    }
    // One modal general configuration window was opened for each of the four menu items.
    EXPECT_EQ(dialogs.modalTitles, QStringList(4, "fmGeneralConfiguration"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

// With the connection broken, the first load fails: its error is shown, and no modal window opens.
TEST_F(ConfigurationMenuTest, AFailingFirstLoadShowsTheErrorAndNoWindow) {
    form->SQLConnection1.close();
    form->SQLConnection1.setPassword("wrong");
    form->findChild<QAction*>("MenuItemEnv")->trigger();
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
}

} // namespace
