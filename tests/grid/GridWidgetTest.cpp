/*
 * Drives the Tables grid in a shown window as a user would. TablePage builds a page with a search
 * edit and a Grid<TTable> wired to the table columns, sort fields, indexed filter and copy
 * columns, with a loader that counts reads, returns next() and can throw a database error. Tests
 * click cells, headers and mark boxes and type searches, then check the rows shown, the count
 * label, the marks, the SortState shared by every page, the chosen record and which row actions
 * are enabled. WideTablePage loads 120 rows into a narrow page that scrolls both ways, to check
 * that sorts, filters and re-reads keep the scroll position across, the current column and the
 * chosen row in view.
 */
#include "platform/db/DbError.h"
#include "shell/grid/Grid.h"
#include "shell/grid/GridReselect.h"
#include "shell/grid/TableGridColumns.h"
#include "tests/support/CellFit.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScrolledGrid.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct TableSeed {
    const char* schema;
    const char* name;
    const char* type;
    int colcount;
};

// Each row starts from NewTable() defaults; RECORDNUM is its place in the list and TABLEID is one
// more, so the first row has Table ID 1.
RowList<TTable> MakeTables(std::initializer_list<TableSeed> seeds) {
    RowList<TTable> rows;
    for (const TableSeed& seed : seeds) {
        auto row = std::make_unique<TTable>(NewTable());
        row->RECORDNUM = int(rows.size());
        row->TABSCHEMA = seed.schema;
        row->TABNAME = seed.name;
        row->T_TYPE = seed.type;
        row->COLCOUNT = seed.colcount;
        row->TABLEID = int(rows.size()) + 1;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The names mix case ("customers"), the schemas share prefixes (SYSCAT, SYSIBM), and one type,
// "MQT TABLE", is the only match when searching for "mqt".
RowList<TTable> SampleTables() {
    return MakeTables({{"SYSCAT", "TABLES", "VIEW", 12},
                       {"SYSIBM", "SYSTABLES", "TABLE", 80},
                       {"APP", "ORDERS", "TABLE", 9},
                       {"APP", "customers", "TABLE", 10},
                       {"SALES", "ORDERS_2026", "MQT TABLE", 1234}});
}

// A tab page with one Tables grid, its search edit, and the window's shared sort state.
class TablePage {
public:
    // The edit and the grid are children of page and are deleted with it; the sort state is shared
    // by every page built on the same pointer.
    explicit TablePage(SortState* sort) {
        GridSetup<TTable> setup;
        setup.names = NamesFor<TTable>("GridTableSearch", "txtShownCount");
        setup.columns = TableColumns();
        setup.sortFields = TableSortFields();
        setup.sortState = sort;
        edit = new QLineEdit(&page);
        edit->setObjectName("SearchTableName");
        grid = new Grid<TTable>(std::move(setup), &page);
        grid->setIndexedFilter(TableSearchFields(), FilterTableList);
        grid->setCopyColumns(TableCopyColumns());
        grid->bindSearchEdit(edit);
        // The loader ignores its argument and counts a read before it throws, so failed reads are
        // counted too.
        grid->setLoader([this](const QString&) {
            ++reads;
            if (failReads)
                throw db::DbError("SQL0551N not authorized");
            return next();
        });
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(edit);
        layout->addWidget(grid);
        // The page is shown and the test waits for it to be exposed, so clicks land on laid-out
        // geometry.
        page.resize(1000, 500);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // A missing child fails the test through EXPECT_NE, but nullptr is still returned.
    template <class T> T* find(const char* name) {
        T* child = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTableView* table() { return find<QTableView>("GridTableSearch"); }
    QString count() { return find<QLabel>("txtShownCount")->text(); }
    QCheckBox* markAll() { return find<QCheckBox>("hdrCheckSelectAllTables"); }
    QCheckBox* markedOnly() { return find<QCheckBox>("chkBoxShowTablesMarkedOnly"); }

    // Column 3 is the Table Name column of the model.
    QStringList shownNames() {
        QStringList names;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            names << table()->model()->index(row, 3).data().toString();
        return names;
    }

    // Clicks the middle of the section in header viewport coordinates, so the section must be
    // scrolled into view.
    void clickHeader(int column) {
        QHeaderView* header = table()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void clickCell(int row, int column) {
        QTableView* view = table();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, column)).center());
    }
    QString selectedName() {
        const TTable* row = grid->selectedDisplayRow();
        return row ? row->TABNAME : QStringLiteral("<none>");
    }
    int rowOf(const QString& name) { return int(shownNames().indexOf(name)); }

    // Works out the check indicator's rectangle from the style, so the click hits the box itself
    // rather than the centre of the cell.
    void clickMarkCell(int row) {
        QTableView* view = table();
        const QModelIndex index = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }

    void load() {
        // The failed-read test expects the thrown error to reach the scripted dialogs as an error
        // message.
        RunHandler(&page, [&] { grid->load(); });
    }

    QWidget page;
    QLineEdit* edit;
    Grid<TTable>* grid;
    // Defaults to the five sample tables; tests replace it before a load to change what the next
    // read returns.
    std::function<RowList<TTable>()> next = SampleTables;
    int reads = 0;
    bool failReads = false;
};

class GridWidgetTest : public ::testing::Test {
protected:
    // Expected counts such as "1,234" and dates use US English formats.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    // Collects the error messages that loads raise, checked in
    // AFailedReadLeavesAnEmptyGridNotReleasedRows.
    ScriptedDialogs dialogs;
    SortState sort;
};

TEST_F(GridWidgetTest, LoadShowsRowsTheCountAndSelectsTheFirstRow) {
    TablePage tab(&sort);
    EXPECT_EQ(tab.count(), "No Record Found");
    tab.load();
    EXPECT_EQ(tab.reads, 1);
    EXPECT_EQ(tab.count(), "5 Records Found");
    EXPECT_EQ(tab.shownNames(),
              QStringList({"TABLES", "SYSTABLES", "ORDERS", "customers", "ORDERS_2026"}));
    EXPECT_EQ(tab.grid->selectedRow(), 0);
    // Row 4 is SALES.ORDERS_2026; column 11 shows its 1234 columns with a group separator.
    EXPECT_EQ(tab.table()->model()->index(4, 11).data().toString(), "1,234");
    EXPECT_EQ(tab.grid->cellText(0, 10), FormatDateTime(NewTable().STATS_TIME));
}

TEST_F(GridWidgetTest, CountTextUsesThousandsSeparators) {
    TablePage tab(&sort);
    tab.next = [] {
        RowList<TTable> rows;
        for (int i = 0; i < 1234; ++i)
            rows.push_back(std::make_unique<TTable>());
        return rows;
    };
    tab.load();
    EXPECT_EQ(tab.count(), "1,234 Records Found");
    tab.next = [] { return MakeTables({{"A", "ONE", "TABLE", 1}}); };
    tab.load();
    // A single row takes the singular "Record".
    EXPECT_EQ(tab.count(), "1 Record Found");
}

TEST_F(GridWidgetTest, TypingFiltersTheLoadedRowsAndEnterReloads) {
    TablePage tab(&sort);
    QTest::keyClicks(tab.edit, "app");
    // With nothing loaded, typing has nothing to filter, and it starts no read.
    EXPECT_EQ(tab.count(), "No Record Found") << "typing before the first load changes nothing";
    EXPECT_EQ(tab.reads, 0);

    tab.edit->clear();
    tab.load();
    QTest::keyClicks(tab.edit, "orders");
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS", "ORDERS_2026"}));
    EXPECT_EQ(tab.count(), "2 Records Found");
    // A dot splits the search into schema and table name, and the case does not matter: "app.CUST"
    // finds APP.customers.
    tab.edit->setText("app.CUST"); // schema and name, found whatever the case stored or typed
    EXPECT_EQ(tab.shownNames(), QStringList({"customers"}));
    tab.edit->setText("app.custx");
    EXPECT_EQ(tab.count(), "No Record Found");
    tab.edit->setText("sys.tab");
    EXPECT_EQ(tab.shownNames(), QStringList({"TABLES", "SYSTABLES"}));
    tab.edit->setText("mqt");
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS_2026"})) << "the type text is searched";
    // Filtering works on the rows already loaded, with no new read.
    EXPECT_EQ(tab.reads, 1);

    // Enter reads again, and the search text still filters the new rows.
    QTest::keyClick(tab.edit, Qt::Key_Return);
    EXPECT_EQ(tab.reads, 2);
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS_2026"}));
}

TEST_F(GridWidgetTest, AReloadSearchesTheNewRows) {
    TablePage tab(&sort);
    // Text typed before the first load is applied when the rows arrive.
    tab.edit->setText("ORDERS");
    tab.load();
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS", "ORDERS_2026"}));
    tab.next = [] {
        return MakeTables({{"NEW", "ORDERS_NEW", "TABLE", 1}, {"X", "Y", "VIEW", 2}});
    };
    tab.load();
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS_NEW"}));
    tab.edit->setText("Y");
    EXPECT_EQ(tab.shownNames(), QStringList({"Y"}));
}

TEST_F(GridWidgetTest, AFailedReadLeavesAnEmptyGridNotReleasedRows) {
    TablePage tab(&sort);
    tab.load();
    // Row 1 is marked before the failing read, so the mark check below shows that the marks went
    // with the rows.
    tab.clickMarkCell(1);
    tab.failReads = true;
    tab.load();
    // The rest of the test has no meaning unless the error reached the dialogs.
    ASSERT_EQ(dialogs.errors, QStringList({"SQL0551N not authorized"}));
    EXPECT_EQ(tab.table()->model()->rowCount(), 0);
    EXPECT_EQ(tab.count(), "No Record Found");
    EXPECT_FALSE(tab.grid->anyMarked());
    EXPECT_FALSE(tab.grid->lists().hasLoaded());
    EXPECT_FALSE(tab.grid->lists().hasDisplay());

    // Nothing on the tab may reach the released rows now.
    QTest::keyClicks(tab.edit, "x");
    tab.clickHeader(3);
    tab.grid->markAll(true);
    tab.grid->showMarkedOnly(true);
    EXPECT_EQ(tab.table()->model()->rowCount(), 0);
    EXPECT_EQ(sort.ColumnToSortBy, QString()) << "a header click without a list does nothing";
    // The copy holds just the header line.
    EXPECT_EQ(tab.grid->copyText().count('\n'), 1) << "the header line only";

    tab.failReads = false;
    tab.edit->clear();
    tab.load();
    EXPECT_EQ(tab.count(), "5 Records Found");
}

TEST_F(GridWidgetTest, MarkCellFollowsTheLoadedRowAndSyncsBoxes) {
    TablePage tab(&sort);
    tab.load();
    // markChanged fires once per click on a mark box.
    QSignalSpy marks(tab.grid, &GridView::markChanged);
    tab.clickMarkCell(2);
    EXPECT_EQ(marks.count(), 1);
    EXPECT_TRUE(tab.grid->anyMarked());
    // The mark is kept on the loaded row (row 2, APP.ORDERS), not on the display row.
    EXPECT_TRUE(tab.grid->lists().loaded()->at(2)->CHECKED);
    EXPECT_EQ(tab.table()->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(tab.markAll()->isChecked());
    EXPECT_FALSE(tab.markedOnly()->isChecked());

    // Filtered down to exactly the marked row: both boxes follow, however it was reached.
    tab.edit->setText("APP.ORD");
    EXPECT_TRUE(tab.markAll()->isChecked());
    EXPECT_TRUE(tab.markedOnly()->isChecked());

    // After the filter, row 0 is APP.ORDERS; clicking it clears the only mark.
    tab.clickMarkCell(0);
    EXPECT_FALSE(tab.grid->anyMarked());
    EXPECT_FALSE(tab.markAll()->isChecked());
    EXPECT_EQ(tab.count(), "1 Record Found") << "marking leaves the row count";
}

TEST_F(GridWidgetTest, MarkAllMarksTheDisplayedRowsOnly) {
    TablePage tab(&sort);
    tab.load();
    tab.edit->setText("ORDERS");
    // "ORDERS" shows loaded rows 2 and 4; mark-all marks just those.
    QTest::mouseClick(tab.markAll(), Qt::LeftButton);
    const auto& loaded = *tab.grid->lists().loaded();
    EXPECT_TRUE(loaded[2]->CHECKED);
    EXPECT_TRUE(loaded[4]->CHECKED);
    EXPECT_FALSE(loaded[0]->CHECKED) << "hidden rows keep their marks";
    EXPECT_TRUE(tab.markAll()->isChecked());
    EXPECT_TRUE(tab.markedOnly()->isChecked());
    EXPECT_TRUE(tab.grid->anyMarked());

    // Every marked row shown, but other marked rows filtered out: marked-only clears.
    tab.edit->setText("ORDERS_");
    EXPECT_TRUE(tab.markAll()->isChecked());
    EXPECT_FALSE(tab.markedOnly()->isChecked());

    tab.edit->setText("ORDERS");
    // A second click unmarks the shown rows.
    QTest::mouseClick(tab.markAll(), Qt::LeftButton);
    EXPECT_FALSE(loaded[2]->CHECKED);
    EXPECT_FALSE(tab.grid->anyMarked());
    EXPECT_FALSE(tab.markAll()->isChecked());
}

TEST_F(GridWidgetTest, ShowOnlyMarkedIgnoresTheSearchAndUncheckingFiltersAgain) {
    TablePage tab(&sort);
    tab.load();
    // Marks TABLES (row 0) and customers (row 3) before any search.
    tab.clickMarkCell(0);
    tab.clickMarkCell(3);
    tab.edit->setText("SYS");
    EXPECT_EQ(tab.count(), "2 Records Found");
    // Marked-only shows every marked row whatever the search.
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.shownNames(), QStringList({"TABLES", "customers"}));
    EXPECT_TRUE(tab.markedOnly()->isChecked());
    EXPECT_TRUE(tab.markAll()->isChecked());
    // Unticking applies the "SYS" search again.
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.shownNames(), QStringList({"TABLES", "SYSTABLES"}));
    EXPECT_FALSE(tab.markedOnly()->isChecked());
    // The flag follows the loaded rows, also while the marked rows are filtered out.
    tab.edit->setText("ORDERS");
    EXPECT_TRUE(tab.grid->anyMarked());
    EXPECT_EQ(tab.grid->markedRows().size(), 2u);
}

TEST_F(GridWidgetTest, OneSortDirectionForAllGridsOfTheWindow) {
    // Three pages share one SortState: one direction and column for the whole window.
    TablePage first(&sort), second(&sort), neverLoaded(&sort);
    first.next = second.next = [] {
        return MakeTables({{"S", "b", "TABLE", 9},
                           {"S", "B", "TABLE", 10},
                           {"S", "10", "TABLE", 100},
                           {"S", "", "TABLE", 2},
                           {"S", "9", "TABLE", 1},
                           {"S", "a", "TABLE", 0}});
    };
    first.load();
    second.load();
    // Column 3 is Table Name and column 11 is Cols, the column count.
    const int tableName = 3, cols = 11;

    first.clickHeader(tableName);
    EXPECT_TRUE(sort.SortDirection);
    EXPECT_EQ(sort.ColumnToSortBy, "Table Name");
    // Text order compares characters and puts upper case first: "" < "10" < "9" < "B" < "a" < "b".
    EXPECT_EQ(first.shownNames(), QStringList({"", "10", "9", "B", "a", "b"}));
    first.clickHeader(tableName);
    EXPECT_EQ(first.shownNames(), QStringList({"b", "a", "B", "9", "10", ""}));

    // The other grid sorts in the direction opposite to the last sort, then flips again.
    second.clickHeader(cols);
    EXPECT_TRUE(sort.SortDirection);
    EXPECT_EQ(second.shownNames(), QStringList({"a", "9", "", "b", "B", "10"}));
    second.clickHeader(cols);
    EXPECT_EQ(second.shownNames(), QStringList({"10", "B", "b", "", "9", "a"}));

    // With no rows, the click changes neither the direction nor the column left by the second
    // grid.
    neverLoaded.clickHeader(tableName);
    EXPECT_FALSE(sort.SortDirection);
    EXPECT_EQ(sort.ColumnToSortBy, "Cols");

    // Sorting keeps the rows, their marks and the count text.
    first.clickMarkCell(0);
    first.clickHeader(tableName);
    EXPECT_EQ(first.count(), "6 Records Found");
    EXPECT_EQ(first.grid->markedRows().size(), 1u);
    EXPECT_EQ(first.shownNames().size(), 6);
}

TEST_F(GridWidgetTest, MarkColumnHeaderDoesNotSort) {
    TablePage tab(&sort);
    tab.load();
    // The mark column's header does not sort, and leaves the SortState as constructed.
    tab.clickHeader(0);
    EXPECT_FALSE(sort.SortDirection);
    EXPECT_EQ(sort.ColumnToSortBy, QString());
}

TEST_F(GridWidgetTest, CopyIsTheHeaderAndTheDisplayedRowsTabDelimited) {
    TablePage tab(&sort);
    tab.next = [] { return MakeTables({{"APP", "ORDERS", "TABLE", 9}, {"SYS", "X", "VIEW", 1}}); };
    tab.load();
    // "APP." leaves only APP.ORDERS.
    tab.edit->setText("APP.");
    tab.grid->copyToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The copy uses the 16 columns given to setCopyColumns, not the columns shown.
    EXPECT_EQ(lines[0], "Table ID\tTable Schema\tTable Name\tAccess\tTablespace\tOwner\tTable "
                        "Type\tPartitioned\tDistributed\tStatus\tCreation Date\tAlter date\tStats "
                        "Date\tNo of Columns\tCompression\tlast Use");
    const QStringList fields = lines[1].split('\t');
    ASSERT_EQ(fields.size(), 16);
    // Table ID 1 is the first row's TABLEID, its index plus one.
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[2], "ORDERS");
    EXPECT_EQ(fields[6], "TABLE");
    EXPECT_EQ(fields[13], "9");
}

// The grid keeps the record the administrator chose, not a row index.
TEST_F(GridWidgetTest, TheChosenRecordStaysSelectedThroughSortsFiltersAndMarkedOnly) {
    TablePage tab(&sort);
    tab.load();
    const int tableName = 3;
    // Row 2 is chosen so that a kept selection cannot be mistaken for the default first row.
    tab.clickCell(2, tableName); // APP.ORDERS, not the first row
    ASSERT_EQ(tab.selectedName(), "ORDERS");

    // Ascending by name puts upper case before "customers", so ORDERS moves to row 0 and stays
    // selected.
    tab.clickHeader(tableName); // ascending
    EXPECT_EQ(tab.shownNames(),
              QStringList({"ORDERS", "ORDERS_2026", "SYSTABLES", "TABLES", "customers"}));
    EXPECT_EQ(tab.grid->selectedRow(), 0);
    EXPECT_EQ(tab.selectedName(), "ORDERS");
    tab.clickHeader(tableName); // descending
    EXPECT_EQ(tab.grid->selectedRow(), 4);
    EXPECT_EQ(tab.selectedName(), "ORDERS");

    // The edit is empty, so the search becomes "ORD".
    QTest::keyClicks(tab.edit, "ORD");
    EXPECT_EQ(tab.shownNames(), QStringList({"ORDERS", "ORDERS_2026"}));
    EXPECT_EQ(tab.selectedName(), "ORDERS");

    // Filtered out: no selection at all, not another record at the same index.
    QSignalSpy selection(tab.grid, &GridView::selectionChanged);
    // "SYS" hides ORDERS: the selection goes, rather than moving to whatever row now has its
    // index.
    tab.edit->setText("SYS");
    EXPECT_EQ(tab.grid->selectedRow(), -1);
    EXPECT_EQ(tab.grid->selectedDisplayRow(), nullptr);
    EXPECT_GE(selection.count(), 1) << "the page hears that the selection went";
    // Clearing the search shows ORDERS again, and it is selected again.
    tab.edit->clear();
    EXPECT_EQ(tab.selectedName(), "ORDERS") << "shown again: still the chosen record";

    // Marked-only keeps it while it is marked, and shows no selection while it is not.
    tab.clickMarkCell(tab.rowOf("customers"));
    EXPECT_EQ(tab.selectedName(), "ORDERS") << "ticking a mark chooses nothing";
    // Only customers is marked, so ORDERS is hidden and no row is selected.
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.shownNames(), QStringList({"customers"}));
    EXPECT_EQ(tab.grid->selectedDisplayRow(), nullptr);
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.selectedName(), "ORDERS");

    // Mark-all refreshes the grid; the record stays chosen.
    QTest::mouseClick(tab.markAll(), Qt::LeftButton);
    EXPECT_EQ(tab.selectedName(), "ORDERS");
}

TEST_F(GridWidgetTest, ALoadSelectsTheFirstOfTheNewRecords) {
    TablePage tab(&sort);
    tab.load();
    tab.clickCell(3, 3);
    // A new load selects row 0 of the new rows, whatever was chosen before.
    tab.load();
    EXPECT_EQ(tab.grid->selectedRow(), 0);
    EXPECT_EQ(tab.selectedName(), "TABLES");
    // An empty read leaves nothing to select.
    tab.next = [] { return RowList<TTable>(); };
    tab.load();
    EXPECT_EQ(tab.grid->selectedDisplayRow(), nullptr);
}

// Row actions follow the selected record: a ctrl-click on the selected row leaves none.
TEST_F(GridWidgetTest, RowActionsAreEnabledOnlyWhileADisplayedRowIsSelected) {
    TablePage tab(&sort);
    auto* properties = new QPushButton("More", &tab.page);
    auto* forTables = new QPushButton("Tables only", &tab.page);
    auto* popup = new QPushButton("DDL", &tab.page);
    // Three bindings: plain actions need a selected displayed row, the predicate action also needs
    // that row to pass its test, and the row-or-marked action is also enabled by any mark.
    tab.grid->bindRowActions({properties});
    tab.grid->bindRowAction(forTables, [](const TTable& row) { return row.T_TYPE == "TABLE"; });
    tab.grid->bindRowOrMarkedActions({popup});
    EXPECT_FALSE(properties->isEnabled()) << "nothing loaded";
    EXPECT_FALSE(popup->isEnabled());

    tab.load();
    EXPECT_TRUE(properties->isEnabled());
    // Row 0 is SYSCAT.TABLES, a VIEW, so the predicate fails.
    EXPECT_FALSE(forTables->isEnabled()) << "the first row is a view";
    // Row 2 is APP.ORDERS, a TABLE.
    tab.clickCell(2, 3);
    EXPECT_TRUE(forTables->isEnabled());

    const QTableView* view = tab.table();
    // A ctrl-click on the selected row deselects it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualRect(view->model()->index(2, 3)).center());
    EXPECT_EQ(tab.grid->selectedRow(), -1);
    EXPECT_EQ(tab.grid->selectedDisplayRow(), nullptr);
    EXPECT_TRUE(view->currentIndex().isValid()) << "the current index stays, selecting nothing";
    EXPECT_FALSE(properties->isEnabled());
    EXPECT_FALSE(forTables->isEnabled());
    EXPECT_FALSE(popup->isEnabled());

    // A marked row lets the menu button act on the marked rows without a selection.
    tab.grid->markRow(4, true);
    EXPECT_EQ(tab.grid->selectedDisplayRow(), nullptr);
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_FALSE(properties->isEnabled());

    // Row 1 is SYSIBM.SYSTABLES, which the "APP." search then hides.
    tab.clickCell(1, 3);
    EXPECT_TRUE(properties->isEnabled());
    tab.edit->setText("APP.");
    EXPECT_FALSE(properties->isEnabled()) << "the chosen row is filtered out";
    tab.clickHeader(3);
    EXPECT_FALSE(properties->isEnabled()) << "a sort does not choose a row";
}

TEST_F(GridWidgetTest, ShowOnlyMarkedWithNothingMarkedStaysTickedOverAnEmptyGrid) {
    TablePage tab(&sort);
    tab.load();
    // With nothing marked, marked-only shows an empty grid.
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.count(), "No Record Found");
    EXPECT_TRUE(tab.markedOnly()->isChecked()) << "never a clear box over an empty grid";
    EXPECT_FALSE(tab.markAll()->isChecked()) << "nothing to mark: the mark-all box is clear";
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    EXPECT_EQ(tab.count(), "5 Records Found");
    EXPECT_FALSE(tab.markedOnly()->isChecked());

    // An empty search result is no marked-only view: both boxes clear.
    tab.edit->setText("NOSUCHTABLE");
    EXPECT_EQ(tab.count(), "No Record Found");
    EXPECT_FALSE(tab.markedOnly()->isChecked());
    EXPECT_FALSE(tab.markAll()->isChecked());
    tab.edit->clear();

    // Ticked over no rows, typing a search leaves the marked-only view.
    QTest::mouseClick(tab.markedOnly(), Qt::LeftButton);
    tab.edit->setText("APP.");
    EXPECT_EQ(tab.count(), "2 Records Found");
    EXPECT_FALSE(tab.markedOnly()->isChecked());
}

// A column widened for a text shows it whole as the table draws it: with the table's own font
// and the margins its style keeps, also once the font of its window changes.
TEST_F(GridWidgetTest, AColumnWidenedForATextShowsItWholeInTheTablesFont) {
    TablePage page(&sort);
    page.next = [] {
        return MakeTables(
            {{"APP", "ORDERS", "TABLE", 1}, {"APP", "NICK", "NICK NAME NO CACHED", 1}});
    };
    page.load();
    // The Type column is found by its header text, not by a fixed index.
    int type = -1;
    for (int column = 0; column < page.table()->model()->columnCount(); ++column)
        if (page.table()->model()->headerData(column, Qt::Horizontal).toString() == u"Type")
            type = column;
    ASSERT_GE(type, 0);
    // The type text is longer than the other cells, so the column has to grow to show it.
    page.grid->widenColumnFor(type, QStringLiteral("NICK NAME NO CACHED"));
    EXPECT_EQ(ElidedCells(page.table(), {"Type"}), QStringList());

    // A larger page font reaches the table; the widened column must still show the text whole at
    // each size.
    for (const int points : {14, 20}) {
        SCOPED_TRACE(points);
        QFont larger = page.page.font();
        larger.setPointSize(points);
        page.page.setFont(larger);
        ASSERT_EQ(page.table()->font().pointSize(), points);
        EXPECT_EQ(ElidedCells(page.table(), {"Type"}), QStringList());
    }
}

// Typed and erased key by key, a search that hides the chosen record leaves no row selected
// while it is hidden and selects it again at each step that shows it, also when the grid was
// read again meanwhile (a change to the marked rows); the row action then acts on it.
TEST_F(GridWidgetTest, TheChosenRecordComesBackKeyByKeyAlsoAfterAReadWhileHidden) {
    // More records which row was selected when it was clicked, to show what a row action would act
    // on.
    TablePage tab(&sort);
    auto* more = new QPushButton("More", &tab.page);
    QString actedOn;
    QObject::connect(more, &QPushButton::clicked, [&] { actedOn = tab.selectedName(); });
    tab.grid->bindRowActions({more});
    tab.load();
    tab.clickCell(tab.rowOf("ORDERS"), 3);
    // ORDERS must not be row 0, or the first-row default of a load could pass for a kept choice.
    ASSERT_GT(tab.rowOf("ORDERS"), 0);
    // Traces each step: when ORDERS is shown it is selected and More is enabled; when it is hidden
    // there is no selection and More is disabled.
    auto expectChoiceFollowsTheSearch = [&] {
        const bool shown = tab.rowOf("ORDERS") >= 0;
        SCOPED_TRACE(tab.edit->text().toStdString());
        EXPECT_EQ(tab.selectedName(), shown ? QStringLiteral("ORDERS") : QStringLiteral("<none>"));
        EXPECT_EQ(more->isEnabled(), shown);
    };
    // The second pass starts from the empty search the first pass left.
    for (bool readWhileHidden : {false, true}) {
        SCOPED_TRACE(readWhileHidden ? "read again while hidden" : "typed and erased");
        // Types S, Y, S one key at a time, checking after each key.
        for (const char key : QByteArray("SYS")) {
            QTest::keyClick(tab.edit, key);
            expectChoiceFollowsTheSearch();
        }
        ASSERT_EQ(tab.rowOf("ORDERS"), -1);
        // Reads the grid again while ORDERS is hidden, keeping the choice by schema and name, so
        // the choice must also find the new copy of the row.
        if (readWhileHidden)
            ReloadKeepingChoice(tab.grid,
                                [](const TTable& t) { return t.TABSCHEMA + '.' + t.TABNAME; });
        expectChoiceFollowsTheSearch();
        while (!tab.edit->text().isEmpty()) {
            QTest::keyClick(tab.edit, Qt::Key_Backspace);
            expectChoiceFollowsTheSearch();
        }
        // Clicking More after the search is erased must act on ORDERS.
        QTest::mouseClick(more, Qt::LeftButton);
        EXPECT_EQ(actedOn, "ORDERS");
    }
}

// 120 tables TAB_000 ... TAB_119 in a page narrower than the grid's columns, so that the
// grid scrolls both ways; their column counts are all different and in no order.
class WideTablePage : public TablePage {
public:
    explicit WideTablePage(SortState* sort) : TablePage(sort) {
        // Set before load() below, so the first read already returns the 120 rows.
        next = [] {
            RowList<TTable> rows;
            for (int i = 0; i < 120; ++i) {
                rows.push_back(std::make_unique<TTable>(NewTable()));
                TTable& row = *rows.back();
                row.RECORDNUM = i;
                row.TABSCHEMA = QStringLiteral("APP");
                // Zero-padded to three digits, so text order equals number order.
                row.TABNAME = QStringLiteral("TAB_%1").arg(i, 3, 10, QLatin1Char('0'));
                row.T_TYPE = QStringLiteral("TABLE");
                // 37 and 120 have no common factor, so the counts are a permutation of 1 to 120
                // and no two are equal.
                row.COLCOUNT = (i * 37) % 120 + 1;
                row.TABLEID = i + 1;
            }
            return rows;
        };
        // Narrower than the grid's columns and shorter than 120 rows, so both scroll bars appear.
        page.resize(520, 420);
        load();
    }

    static constexpr int kName = 3;
    static constexpr int kCols = 11; // "Cols", far right of the first screen
    QScrollBar* across() { return table()->horizontalScrollBar(); }
    // Walks every displayed row through cellText, not only the rows in view.
    QStringList column(int col) {
        QStringList texts;
        for (int row = 0; row < grid->lists().displayCount(); ++row)
            texts << grid->cellText(row, col);
        return texts;
    }
    // Parses the shown texts back with the default locale, the same locale the cells are formatted
    // in.
    std::vector<int> colCounts() {
        std::vector<int> counts;
        for (const QString& text : column(kCols))
            counts.push_back(QLocale().toInt(text));
        return counts;
    }
};

// A header clicked where it was scrolled into view sorts its column and leaves the view as
// it was across: the current column stays, and a second click at the same point reverses
// that column's order, while the chosen record stays selected in view.
TEST_F(GridWidgetTest, AHeaderClickLeavesTheColumnsWhereTheyWereScrolled) {
    // Scrolling by the bar leaves the current column on the name; the arrow keys move it to Cols.
    enum class Scroll { Bar, Keys };
    for (Scroll scroll : {Scroll::Bar, Scroll::Keys}) {
        SCOPED_TRACE(scroll == Scroll::Bar ? "scroll bar" : "arrow keys");
        WideTablePage tab(&sort);
        QTableView* table = tab.table();
        gui::clickCellThroughWindow(table, 5, WideTablePage::kName);
        ASSERT_EQ(tab.selectedName(), "TAB_005");
        // Both helpers report whether Cols came into view; the test stops here if it did not.
        ASSERT_TRUE(scroll == Scroll::Bar ? gui::scrollRightUntilShown(table, WideTablePage::kCols)
                                          : gui::arrowRightUntilShown(table, WideTablePage::kCols));
        const int left = tab.across()->value();
        ASSERT_GT(left, 0) << "the page shows the first columns only";
        const int current = table->currentIndex().column();
        ASSERT_EQ(current, scroll == Scroll::Bar ? WideTablePage::kName : WideTablePage::kCols);
        QWidget* header = table->horizontalHeader()->viewport();
        // The point is taken once, so the second click must still land on Cols after the first
        // sort.
        const QPoint at = gui::headerPoint(table, WideTablePage::kCols);

        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(ascending ? "first click" : "second click");
            gui::clickThroughWindow(header, at);
            EXPECT_EQ(tab.across()->value(), left);
            EXPECT_EQ(table->currentIndex().column(), current);
            // Stops the test before shownSort() is dereferenced if it is empty.
            ASSERT_TRUE(tab.grid->shownSort());
            EXPECT_EQ(tab.grid->shownSort()->columnKey, "Cols");
            EXPECT_EQ(tab.grid->shownSort()->ascending, ascending);
            const std::vector<int> counts = tab.colCounts();
            // The counts must be in the clicked direction.
            EXPECT_TRUE(ascending ? std::is_sorted(counts.begin(), counts.end())
                                  : std::is_sorted(counts.rbegin(), counts.rend()));
            EXPECT_EQ(tab.selectedName(), "TAB_005");
            // The sort moves TAB_005 to another row; the view must bring it into full view.
            EXPECT_TRUE(gui::rowShownWhole(table, tab.grid->selectedRow()));
        }
    }
}

// A re-read and a filter keep the chosen record (not the first row) selected and in view,
// and leave the columns across where the administrator scrolled them.
TEST_F(GridWidgetTest, AReadAgainAndAFilterLeaveTheColumnsWhereTheyWereScrolled) {
    enum class Change { ReadAgain, Filter };
    for (Change change : {Change::ReadAgain, Change::Filter}) {
        SCOPED_TRACE(change == Change::ReadAgain ? "read again" : "filter");
        WideTablePage tab(&sort);
        auto* refresh = new QPushButton("Refresh", &tab.page);
        tab.page.layout()->addWidget(refresh);
        // The refresh reads again through RunHandler, keeping the choice by table name.
        QObject::connect(refresh, &QPushButton::clicked, tab.grid, [&tab] {
            RunHandler(tab.grid, [&] {
                ReloadKeepingChoice(tab.grid, [](const TTable& t) { return t.TABNAME; });
            });
        });
        QTableView* table = tab.table();
        gui::clickCellThroughWindow(table, 0, WideTablePage::kName);
        // From row 0, 57 Down keys select TAB_057.
        for (int row = 0; row < 57; ++row)
            QTest::keyClick(tab.page.windowHandle(), Qt::Key_Down);
        ASSERT_EQ(tab.selectedName(), "TAB_057");
        ASSERT_TRUE(gui::scrollRightUntilShown(table, WideTablePage::kCols));
        const int left = tab.across()->value();
        ASSERT_GT(left, 0);

        if (change == Change::ReadAgain) {
            gui::clickThroughWindow(refresh, refresh->rect().center());
            EXPECT_EQ(tab.reads, 2);
        } else {
            gui::clickThroughWindow(tab.edit, QPoint(5, tab.edit->height() / 2));
            // Numbers 0 to 119 with a 5: twelve end in 5 and ten are 50 to 59, and 55 is counted
            // in both, which gives 21. In order, 5, 15, 25, 35, 45, 50 … 57 puts TAB_057 13th.
            QTest::keyClick(tab.page.windowHandle(), '5'); // 21 rows, TAB_057 the 13th
            EXPECT_EQ(tab.grid->lists().displayCount(), 21);
        }
        // The vertical bar still shows, so the width across and the scroll range are unchanged and
        // the old value can be compared.
        ASSERT_TRUE(table->verticalScrollBar()->isVisible()) << "the width across is the same";
        EXPECT_EQ(tab.across()->value(), left);
        EXPECT_EQ(table->currentIndex().column(), WideTablePage::kName);
        EXPECT_EQ(tab.selectedName(), "TAB_057");
        EXPECT_TRUE(gui::rowShownWhole(table, tab.grid->selectedRow()));
    }
}

// A filter while the grid's tab is not shown: back on the tab, the chosen record is in view
// among the rows shown again, and the columns across are where they were.
TEST_F(GridWidgetTest, AFilterWhileTheGridIsOnAHiddenTabLeavesTheColumnsWhereTheyWere) {
    WideTablePage tab(&sort);
    auto* tabs = new QTabWidget(&tab.page);
    // The grid moves into the tab widget's first page.
    tabs->addTab(tab.grid, "Tables");
    tabs->addTab(new QWidget, "Other");
    tab.page.layout()->addWidget(tabs);
    QTableView* table = tab.table();
    // Lets the tab widget lay out before the table is clicked.
    QTest::qWait(1); // the layout of the new tab widget
    gui::clickCellThroughWindow(table, 0, WideTablePage::kName);
    for (int row = 0; row < 57; ++row)
        QTest::keyClick(tab.page.windowHandle(), Qt::Key_Down);
    ASSERT_TRUE(gui::scrollRightUntilShown(table, WideTablePage::kCols));
    const int left = tab.across()->value();
    ASSERT_GT(left, 0);
    auto clickTab = [&](int index) {
        gui::clickThroughWindow(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
    };

    // Focus goes to the edit, which stays on the page, so keys typed while the grid's tab is
    // hidden still reach the search.
    gui::clickThroughWindow(tab.edit, QPoint(5, tab.edit->height() / 2));
    QTest::keyClick(tab.page.windowHandle(), '5'); // 21 rows, TAB_057 the 13th
    ASSERT_EQ(tab.grid->lists().displayCount(), 21);
    ASSERT_EQ(tab.across()->value(), left);
    clickTab(1);
    ASSERT_FALSE(table->isVisible());
    // The filter runs while the table is hidden, and the view cannot scroll it into place until
    // the tab is shown again.
    QTest::keyClick(tab.page.windowHandle(), Qt::Key_Backspace); // all 120 again
    ASSERT_EQ(tab.grid->lists().displayCount(), 120);
    clickTab(0);
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(tab.across()->value(), left);
    EXPECT_EQ(table->currentIndex().column(), WideTablePage::kName);
    EXPECT_EQ(tab.selectedName(), "TAB_057");
    EXPECT_TRUE(gui::rowShownWhole(table, tab.grid->selectedRow()));
}

} // namespace
