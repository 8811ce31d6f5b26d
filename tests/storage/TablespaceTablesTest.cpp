/*
 * Tests the window that lists the tables and data partitions of one tablespace, run against the
 * sample instance. They cover the reader's SQL, the List and Status views opening the window, the
 * type filter and search, sorting and copying, the per-row buttons, runs over marked rows and how
 * those runs are cancelled, empty and one-partition cases, closing the window mid-run, and the
 * layout of the progress row. The fixture lends the windows through `host` and offers helpers that
 * open a window, read the displayed rows as "SCHEMA.NAME[partition]" keys, select or mark rows,
 * pick items from button menus and capture the next modal window. Hooks on `dialogs` only catch a
 * window if they are armed before the press that opens it. `open` clears the journal after
 * loading, so any journal check counts only statements from the test's own actions.
 */
#include "StorageSampleFixture.h"
#include "objects/TfmGenericCommands.h"
#include "platform/db/Dataset.h"
#include "platform/sample/SampleInstance.h"
#include "security/ObjectTabAuthorization.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "shell/AppState.h"
#include "shell/Resources.h"
#include "storage/TableSpaceListView.h"
#include "storage/TableSpaceStatusView.h"
#include "storage/TablespacePageHost.h"
#include "storage/TablespaceTableReaders.h"
#include "storage/TfmTableSpaceTables.h"
#include "tables/TablespaceTableLenders.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmTableColums.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/OnScreen.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPoint>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// The tables of a tablespace on the sample instance (four partitions), with the windows
// lent as the main window lends them. TS_DATA holds tables, summary and detached tables,
// the three data partitions of SALES.SALES_BY_YEAR and part_a and part_c
// of SALES."returns by year", whose part_b lies in TS_INDEX.
class TablespaceTables : public StorageSampleTest {
protected:
    using Window = TfmTableSpaceTables;
    // Grid column indexes used by the clicks and cell reads. A click in `kMark` marks a row,
    // `kName` is the column clicked to select a row, and `kType` holds the type text such as
    // "Attached Table".
    enum { kMark = 0, kSchema = 2, kName = 3, kPart = 5, kType = 6 };

    // Runs before each test, so every test starts with four partitions and a freshly built host.
    // The one-partition test lowers the count only for the windows it opens after that change.
    void SetUp() override {
        StorageSampleTest::SetUp();
        // Windows read the partition count in force when they open: with 4 they get a
        // "Distributed" column and data skew analysis, with 1 they get neither.
        App().DbPartitionCount = 4;
        // A default-built host with the two authorization entry points plugged in. The
        // Authorization button has a single-table path and a marked-tables path, and both must
        // open a window.
        host = TablespaceTableWindows();
        host.authorization = ShowTableGrantees;
        host.authorizations = ShowMultipleTableAuthorization;
    }

    // Builds a window with no parent, loads the tablespace ordered by "Table Name" and shows it.
    // The journal is cleared only after the load, so later checks on the journal see just the
    // test's own statements.
    std::unique_ptr<Window> open(const char* tablespace) {
        auto window = std::make_unique<Window>(connection, host, nullptr);
        window->GetTable4TList(QString::fromLatin1(tablespace), QStringLiteral("Table Name"));
        window->show();
        sample::SampleInstance::instance().clearJournal();
        return window;
    }
    // "SCHEMA.NAME", and "[data partition]" after a data partition's.
    static QString key(const TTable& row) {
        // For example, schema "SALES", name "returns by year" and partition "part_c" give
        // "SALES.returns by year[part_c]", while "APP.ORDERS" gets no brackets. Each data
        // partition of a table therefore keeps a distinct key.
        QString k = row.TABSCHEMA + QLatin1Char('.') + row.TABNAME;
        if (!row.DATAPARTITIONNAME.isEmpty())
            k += QLatin1Char('[') + row.DATAPARTITIONNAME + QLatin1Char(']');
        return k;
    }
    // Keys of the rows in display order, after the search, type filter and sort have been applied.
    // The result is empty when the grid has no display list.
    static QStringList shown(const Window& w) {
        QStringList keys;
        if (const DisplayList<TTable>* rows = w.GridOfTbTables->lists().display())
            for (const TTable* row : *rows)
                keys << key(*row);
        return keys;
    }
    static QStringList keys(const DisplayList<TTable>& rows) {
        QStringList out;
        for (const TTable* row : rows)
            out << key(*row);
        return out;
    }
    // Returns -1 when the row is not displayed. Otherwise returns its position in the display
    // list, which the helpers use as the view's row number.
    static int rowOf(const Window& w, const QString& wanted) {
        return int(shown(w).indexOf(wanted));
    }
    // The wanted row must be displayed and must not be the first one. ASSERTs inside a helper
    // return only from the helper, so the calling test goes on with whatever selection was there
    // before.
    static void select(Window& w, const QString& wanted) {
        const int row = rowOf(w, wanted);
        ASSERT_GT(row, 0) << wanted.toStdString() << " is shown, not first";
        // Clicks the name column of the row, then checks that the grid's selected display row
        // really has that key.
        gui::clickCell(w.GridOfTbTables->table(), row, kName);
        ASSERT_EQ(key(*w.GridOfTbTables->selectedDisplayRow()), wanted);
    }
    // Unlike `select`, this helper accepts row 0. It scrolls to the row first so the click lands
    // on a visible cell of the mark column.
    static void mark(Window& w, const QString& wanted) {
        const int row = rowOf(w, wanted);
        ASSERT_GE(row, 0) << wanted.toStdString();
        w.GridOfTbTables->table()->scrollTo(w.GridOfTbTables->table()->model()->index(row, 0));
        gui::clickCell(w.GridOfTbTables->table(), row, kMark);
    }
    // Finds the button by its objectName.
    static QPushButton* button(Window& w, const char* name) {
        return gui::control<QPushButton>(&w, name);
    }
    // Presses the button while rows are marked and picks the menu's item.
    static void pressForMarked(Window& w, const char* name, const char* item) {
        // With rows marked, the click opens a popup menu instead of running at once. The popup is
        // then the application's active popup widget.
        QTest::mouseClick(button(w, name), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no menu under " << name;
        QAction* picked = nullptr;
        // The loop does not break, so if two items share the text, the last one is picked.
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String(item))
                picked = action;
        ASSERT_TRUE(picked);
        // The menu is closed before the trigger. The action's handlers run inside `trigger()`, so
        // any window they open is caught by hooks armed before this call.
        menu->close();
        picked->trigger();
    }
    // Every text a window shows: its title, labels, edits, memos and grid cells.
    static QString windowText(QWidget* window) {
        // Joins the texts with newlines so a test can check for a name anywhere in the window with
        // one `contains`.
        QStringList texts{window->windowTitle()};
        for (QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            texts << edit->text();
        for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
            texts << memo->toPlainText();
        for (QTableView* table : window->findChildren<QTableView*>()) {
            QAbstractItemModel* model = table->model();
            // The `model &&` test skips tables that have no model instead of dereferencing a null
            // one.
            for (int row = 0; model && row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    texts << model->index(row, column).data().toString();
        }
        return texts.join(QLatin1Char('\n'));
    }
    // The window as the List View's Tables button opens it for the tablespace, with `act`
    // run in its own modal loop.
    void openFromList(const char* tablespace, const std::function<void(Window&)>& act) {
        dialogs.modalTitles.clear();
        TablespacePageHost page;
        page.connection = &connection;
        page.tables = host;
        TableSpaceListView list(page, nullptr);
        list.show();
        gui::press(&list, "btnGetTableSpaces");
        Grid<TTableSpace>* grid = list.grid();
        // Finds the row whose column 2 shows the tablespace name. The row must be past the first
        // one.
        const int row = RowShowing(grid, 2, QString::fromLatin1(tablespace));
        ASSERT_GT(row, 0) << tablespace << " is listed, not first";
        gui::clickCell(grid->table(), row, 2);
        modal::ActInNextModalLoop(dialogs,
                                  [&act](QDialog* window) { act(*static_cast<Window*>(window)); });
        gui::press(&list, "btnTableSpacesTablesMain");
        // `value(0)` yields an empty string when no modal window opened, so the check fails
        // instead of reading past the end of the list.
        EXPECT_EQ(dialogs.modalTitles.value(0), QStringLiteral("TfmTableSpaceTables"));
    }
    // The objectName and the text of the next modal window.
    void recordNextWindow(QString& name, QString& text) {
        // `name` and `text` change only if a modal window opens. Callers start them empty, so an
        // empty `name` means no window opened. When they are reused between calls, a missing
        // window leaves the earlier values in place.
        RunInsideNextWindow(dialogs, [&name, &text](QDialog* window) {
            name = window->objectName();
            text = windowText(window);
        });
    }

    // Resources kept alive for every window the test opens.
    TfmResources resources;
    // Scripted dialog hooks. They also record modal window titles, error texts and messages, which
    // the tests check.
    ScriptedDialogs dialogs;
    // The windows lent to the window under test. Rebuilt in `SetUp` and copied into page hosts.
    TablespaceTablesHost host;
};

// Checks the statement's shape: table rows, then a UNION ALL of data partitions filtered by
// tablespace, then the order column and " with UR". It also checks that a quote in the tablespace
// name is doubled.
TEST_F(TablespaceTables, ReaderListsTheTablesAndTheDataPartitionsLyingInTheTablespace) {
    const QString sql = TablespaceTablesSql(QStringLiteral("TS_DATA"), QStringLiteral("tabname"));
    EXPECT_TRUE(
        sql.startsWith(QStringLiteral("select TABSCHEMA, TABNAME, CAST(NULL AS VARCHAR(20)) "
                                      "DATAPARTITIONNAME, 0 DATAPARTITIONID")));
    EXPECT_TRUE(sql.contains(QStringLiteral(
        " from syscat.tables where 1 =1  and tbspace = 'TS_DATA' UNION ALL select A.TABSCHEMA")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("and highvalue <> '' AND C.tbspace = 'TS_DATA' "
                                            "order by  tabname with UR")));
    // No name: every table and no data partition; no order column: no order and no " with UR".
    const QString all = TablespaceTablesSql(QString(), QString());
    EXPECT_FALSE(all.contains(QStringLiteral("UNION ALL")));
    EXPECT_TRUE(all.endsWith(QStringLiteral(" from syscat.tables where 1 =1 ")));
    // The single quote in "O'X" is doubled inside the literal, so the name cannot end the string
    // early.
    EXPECT_TRUE(TablespaceTablesSql(QStringLiteral("O'X"), QString())
                    .endsWith(QStringLiteral("AND C.tbspace = 'O''X'")));

    // Reads TS_INDEX, where the table "returns by year" has only its data partition part_b.
    RowList<TTable> rows = GetTablespaceTables(connection, QStringLiteral("TS_INDEX"),
                                               QStringLiteral("tabname"), 10.1);
    // The last statement in the journal equals the one built from the same arguments, so the
    // reader runs exactly the SQL checked above.
    EXPECT_EQ(sample::SampleInstance::instance().journal().last(),
              TablespaceTablesSql(QStringLiteral("TS_INDEX"), QStringLiteral("tabname")));
    // The reader leaves the connection closed once it has read.
    EXPECT_FALSE(connection.isOpen());
    // Only one "returns by year" row is expected here, and it stands for the part_b data
    // partition.
    const auto found = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
        return r->TABNAME == QLatin1String("returns by year");
    });
    ASSERT_NE(found, rows.end());
    const TTable& part = **found;
    EXPECT_EQ(part.DATAPARTITIONNAME, QStringLiteral("part_b"));
    EXPECT_EQ(part.DATAPARTITIONID, 1);
    EXPECT_EQ(part.T_TYPE, QStringLiteral("Attached Table"));
    EXPECT_EQ(part.TABLE_TYPE, QStringLiteral("T"));
    EXPECT_EQ(part.TBSPACE, QStringLiteral("TS_INDEX"));
    EXPECT_TRUE(part.RANGEPARTITIONED.isEmpty());
    EXPECT_EQ(part.ACCESS_MODE, QStringLiteral("R")); // the data partition's, not the table's
    EXPECT_FALSE(part.STATS_TIME.isValid());          // never collected
    EXPECT_EQ(part.CARD, 30);
    // RECORDNUM numbers the rows from 0 in the order the reader returned them.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->RECORDNUM, int(i));
}

// The catalog's views lie in no tablespace: SYSCATSPACE lists the catalog tables only.
TEST_F(TablespaceTables, CatalogViewsAreNotListedInTheCatalogTablespace) {
    // Every row must be a plain SYSIBM table. Any other type or schema means a view or a user
    // table leaked into the catalog tablespace.
    RowList<TTable> rows = GetTablespaceTables(connection, QStringLiteral("SYSCATSPACE"),
                                               QStringLiteral("tabname"), 10.1);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(row->T_TYPE, QStringLiteral("TABLE"))
            << row->TABSCHEMA.toStdString() << "." << row->TABNAME.toStdString();
        EXPECT_EQ(row->TABSCHEMA, QStringLiteral("SYSIBM"));
    }
}

// Both views go through the same sequence: load the tablespaces, select a tablespace's row, then
// press that view's Tables button. Each case names one row that must be listed and one data
// partition of the same table that lies in another tablespace and must be absent.
TEST_F(TablespaceTables, ListAndStatusViewsOpenTheSelectedTablespace) {
    TablespacePageHost pageHost;
    pageHost.connection = &connection;
    pageHost.tables = host;
    TableSpaceListView list(pageHost, nullptr);
    TableSpaceStatusView status(pageHost, nullptr);
    struct Case {
        QWidget* view;
        const char* load;
        const char* tables;
        const char* tablespace;
        const char* held;   // a row the window lists
        const char* absent; // a row of another tablespace
    };
    const Case cases[] = {
        {&list, "btnGetTableSpaces", "btnTableSpacesTablesMain", "TS_DATA",
         "SALES.returns by year[part_c]", "SALES.returns by year[part_b]"},
        {&status, "btnGetTableSpacesStatusView", "btnTableSpacesTablesStatusView", "TS_INDEX",
         "SALES.returns by year[part_b]", "SALES.returns by year[part_a]"},
    };
    for (const Case& c : cases) {
        // A wide window, so every grid column has room.
        c.view->resize(1800, 700);
        c.view->show();
        // The Tables button stays disabled until a tablespace has been loaded and selected.
        EXPECT_FALSE(gui::control<QPushButton>(c.view, c.tables)->isEnabled());
        gui::press(c.view, c.load);
        auto* table = c.view->findChild<QTableView*>();
        int target = -1;
        // The search starts at row 1 and keeps the first match in any column, so the target is
        // never the first row.
        for (int row = 1; row < table->model()->rowCount(); ++row)
            for (int column = 0; column < table->model()->columnCount(); ++column)
                if (target < 0 && table->model()->index(row, column).data().toString() ==
                                      QLatin1String(c.tablespace))
                    target = row;
        ASSERT_GT(target, 0) << c.tablespace;
        gui::clickCell(table, target, 2);
        QStringList rows;
        QString title;
        // The hook is armed before the press, because the window runs modally inside the press.
        RunInsideNextWindow(dialogs, [&](QDialog* dialog) {
            auto* window = static_cast<Window*>(dialog);
            title = window->windowTitle() + QLatin1Char('|') + window->textTablespacename->text();
            rows = shown(*window);
        });
        gui::press(c.view, c.tables);
        EXPECT_EQ(title, QStringLiteral("Table Space Table List|Tablespace: ") +
                             QLatin1String(c.tablespace));
        EXPECT_TRUE(rows.contains(QLatin1String(c.held))) << c.tablespace;
        EXPECT_FALSE(rows.contains(QLatin1String(c.absent))) << c.tablespace;
        // A partitioned table shows up only through its data partitions, never as a row of its
        // own.
        EXPECT_FALSE(rows.contains(QStringLiteral("SALES.returns by year")))
            << "the table itself lies in no tablespace";
    }

    // A read that fails shows the database's error and no window.
    sqlite3* db = sample::SampleInstance::instance().handle();
    // Renaming the sample's data-partition table makes the next read of tablespace tables fail on
    // the database.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE \"SYSIBM.SYSDATAPARTITIONS\" RENAME TO gone", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Counts the windows opened so far, to show that the failing press opens none.
    const int windows = int(dialogs.modalTitles.size());
    gui::press(&status, "btnTableSpacesTablesStatusView");
    EXPECT_EQ(int(dialogs.modalTitles.size()), windows);
    // Exactly one error is shown, and it is the database's message.
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("SQL")))
        << dialogs.errors[0].toStdString();
    // Renames the table back so later tests see the catalog intact. A failed ASSERT above would
    // end the test before this step runs.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE gone RENAME TO \"SYSIBM.SYSDATAPARTITIONS\"", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
}

// The type combo filters the loaded rows by type. Each case lists the rows that TS_DATA keeps
// under one item, in display order.
TEST_F(TablespaceTables, TypeItemsKeepTheRowsOfTheirType) {
    auto window = open("TS_DATA");
    QComboBox* types = window->ppProcessFiltered;
    EXPECT_EQ(types->itemText(0), QStringLiteral("All"));
    // Item 1 is a separator, shown in the combo as "-". Qt marks separators with "separator" in
    // the accessible description role.
    EXPECT_TRUE(types->itemData(1, Qt::AccessibleDescriptionRole).toString() ==
                QLatin1String("separator"))
        << "\"-\" is a separator";
    EXPECT_EQ(types->findText(QStringLiteral("Typed View")), -1);
    // The unfiltered count, used at the end to show that clearing both filters brings every row
    // back.
    const int all = int(shown(*window).size());
    struct Case {
        const char* item;
        QStringList rows;
    };
    // "Attached Table" and "Data Partitioned Table" keep the same seven data partition rows. An
    // empty list means TS_DATA holds nothing of that type.
    const Case cases[] = {
        {"Attached Table",
         {"SALES.SALES_BY_YEAR[PART0]", "SALES.SALES_BY_YEAR[PART1]", "SALES.SALES_BY_YEAR[PART2]",
          "SALES.SALES_BY_YEAR[PART3]", "SALES.SALES_BY_YEAR[PART4]",
          "SALES.returns by year[part_a]", "SALES.returns by year[part_c]"}},
        {"Detached Table", {"SALES.SALES_2025Q4"}},
        {"Hierarchy table", {}},
        {"MQT Table", {"SALES.MQT_SALES_MONTH", "SALES.MQT_SALES_REGION"}},
        {"Typed Table", {}},
        {"Global Temporary Table", {}},
        {"Data Partitioned Table",
         {"SALES.SALES_BY_YEAR[PART0]", "SALES.SALES_BY_YEAR[PART1]", "SALES.SALES_BY_YEAR[PART2]",
          "SALES.SALES_BY_YEAR[PART3]", "SALES.SALES_BY_YEAR[PART4]",
          "SALES.returns by year[part_a]", "SALES.returns by year[part_c]"}},
    };
    for (const Case& c : cases) {
        types->setCurrentIndex(types->findText(QLatin1String(c.item)));
        EXPECT_EQ(shown(*window), c.rows) << c.item;
    }
    // "Table" keeps the plain tables and no data partition; with the search text both apply.
    types->setCurrentIndex(types->findText(QStringLiteral("Table")));
    const QStringList tables = shown(*window);
    EXPECT_TRUE(tables.contains(QStringLiteral("DDL.QUO\"TE")));
    EXPECT_TRUE(tables.contains(QStringLiteral("ddl_low.orders")));
    EXPECT_TRUE(std::none_of(tables.begin(), tables.end(),
                             [](const QString& k) { return k.contains(QLatin1Char('[')); }));
    // The search is matched against "SCHEMA.NAME" regardless of case: "sales.spread" finds the
    // SALES.SPREAD_* tables. The "Table" type filter still applies while the search is active.
    QTest::keyClicks(window->SearchTableSchema, "sales.spread");
    EXPECT_EQ(shown(*window), QStringList({"SALES.SPREAD_EVEN", "SALES.SPREAD_MILD",
                                           "SALES.SPREAD_SEVERE", "SALES.SPREAD_THREE"}));
    // Enter in the search edit presses no button.
    QTest::keyClick(window->SearchTableSchema, Qt::Key_Return);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // Clearing the search and returning to "All" restores the full row count.
    window->SearchTableSchema->clear();
    types->setCurrentIndex(0);
    EXPECT_EQ(int(shown(*window).size()), all);
}

// Typing finds lower-case names whatever the case typed.
TEST_F(TablespaceTables, TypingFindsNamesWhateverTheirCase) {
    // Each case types into an empty edit. It must find a lower-case schema or name typed in
    // capitals, and a mixed-case search must find a name with spaces in it.
    auto window = open("TS_DATA");
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {{"ORDERS", "ddl_low.orders"},
                 {"DDL_LOW.", "ddl_low.orders"},
                 {"Returns BY", "SALES.returns by year[part_c]"},
                 {"sales.RETURNS", "SALES.returns by year[part_c]"}};
    for (const auto& c : cases) {
        // Cleared before each case, because `keyClicks` appends to whatever text is already there.
        window->SearchTableSchema->clear();
        QTest::keyClicks(window->SearchTableSchema, c.typed);
        EXPECT_GE(rowOf(*window, QString::fromLatin1(c.found)), 0) << c.typed;
    }
}

TEST_F(TablespaceTables, HeaderClicksSortAndCopyTakesEveryLoadedRow) {
    auto window = open("TS_DATA");
    QTableView* table = window->GridOfTbTables->table();
    // After the sort, names are compared without their schema: "ITEMS" comes first and "returns by
    // year[part_c]" comes last.
    gui::clickHeader(table, kName); // first click: ascending
    QStringList names;
    for (const QString& k : shown(*window))
        names << k.section(QLatin1Char('.'), 1);
    EXPECT_EQ(names.first(), QStringLiteral("ITEMS"));
    EXPECT_EQ(names.last(), QStringLiteral("returns by year[part_c]"));
    // Clicks alternate the direction even across columns: the first click sorts ascending, this
    // second one on another column sorts descending, and the third click sorts ascending again.
    gui::clickHeader(table, kPart); // the second click sorts descending, whatever the column
    EXPECT_EQ(shown(*window).first(), QStringLiteral("SALES.returns by year[part_c]"));
    // "T. Id" sorts by number: id 5 comes before id 203, although as text "203" would sort before
    // "5".
    gui::clickHeader(table, 1);                                      // "T. Id" ascending, by number
    EXPECT_EQ(shown(*window).first(), QStringLiteral("APP.ORDERS")); // id 5
    EXPECT_EQ(shown(*window).last(), QStringLiteral("SALES.SALES_2025Q4")); // id 203
    EXPECT_EQ(
        window->GridOfTbTables->cellText(rowOf(*window, "SALES.returns by year[part_c]"), kType),
        QStringLiteral("Attached Table"));

    // The search leaves four rows. Copy stays disabled until a row is selected.
    QTest::keyClicks(window->SearchTableSchema, "spread");
    ASSERT_EQ(shown(*window).size(), 4);
    EXPECT_FALSE(button(*window, "btnCopyTableResult")->isEnabled()) << "no row selected";
    select(*window, QStringLiteral("SALES.SPREAD_MILD"));
    gui::press(window.get(), "btnCopyTableResult");
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(),
              QStringLiteral("Table ID\tTable Schema\tTable Name\tAccess\tTablespace\tOwner\tTable "
                             "Type\tPartitioned\tDistributed\tStatus\tCreation Date\tAlter "
                             "date\tStats Date\tNo of Columns\tCompression\tlast Use"));
    // The copy takes every loaded row, not only the four displayed, and writes them in loaded
    // order rather than in the current id sort.
    EXPECT_EQ(lines.size(), 1 + int(window->GridOfTbTables->lists().loaded()->size()));
    const TTable& first = *window->GridOfTbTables->lists().loaded()->front();
    // The first line after the header is the first loaded row, which is DDL.ITEMS in TS_DATA.
    EXPECT_TRUE(lines[1].startsWith(QString::number(first.TABLEID) +
                                    QStringLiteral("\tDDL\tITEMS\tF\tTS_DATA\t")))
        << "loaded order: " << lines[1].toStdString();
    // A data partition's line: its access code, its tablespace, its name under "Partitioned".
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral(
        "\tSALES\treturns by year\tF\tTS_DATA\tDB2INST1\tAttached Table\tpart_c\tHASH\t")))
        << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(window->txtInfoCopied->text(),
              QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format"));
}

// Each button on a row that is not the first opens its window on that row's table.
TEST_F(TablespaceTables, EachButtonOpensItsWindowOnTheSelectedTable) {
    auto window = open("TS_DATA");
    struct Case {
        const char* button;
        const char* row;
        const char* window;
        const char* shows;
    };
    const Case cases[] = {
        {"btnTableProperties", "SALES.SALES_HISTORY", "TfmTablePropertiesNew", "SALES_HISTORY"},
        {"btnColumns", "SALES.returns by year[part_c]", "TfmTableColums", "returns by year"},
        {"btnDetailedDataSkew", "SALES.SPREAD_MILD", "TfmDataSkewAnalysis", "SPREAD_MILD"},
        {"btnDependants", "APP.ORDERS", "TfmDependentObjectGeneral", "ORDERS"},
        {"btnBaseTables", "SALES.MQT_SALES_REGION", "TfmDependentObjectGeneral",
         "MQT_SALES_REGION"},
        {"btnDetachDependents", "SALES.SALES_HISTORY", "TfmDependentObjectGeneral",
         "SALES_HISTORY"},
        {"btnTableActualStatus", "APP.ORDER_LINES", "TfmAdminTabInfo", "ORDER_LINES"},
        {"btnDDL", "ddl_low.orders", "TfmDDL", "CREATE TABLE \"ddl_low\".\"orders\""},
        {"btnAuthorization", "DDL.QUO\"TE", "fmUserPriviledges1", "TABLE: DDL.QUO\"TE"},
        {"btnTableIndexes", "APP.ORDERS", "TfmtableIndex", "PK_ORDERS"},
        {"btnConstraints", "APP.ORDERS", "TfmTableConstraintsRealConstraint", "FK_ORDERS_CUST"},
        {"btnReferences", "APP.ORDERS", "TfmTableConstraints", "FK_ORDERS_CUST"},
        {"btnDatapartitions", "SALES.SALES_BY_YEAR[PART1]", "TfmTableDataPartition",
         "Table: SALES.SALES_BY_YEAR"},
        {"btnCompressionStatus", "SALES.SALES_BY_YEAR[PART1]",
         "TfmTableDataPartitionCompressionStatus", "Table: SALES.SALES_BY_YEAR (PART1)"},
    };
    for (const Case& c : cases) {
        // `select` ASSERTs inside itself, so a row that is missing or first leaves the earlier
        // selection in place. The `objectName` check below then shows the mismatch.
        select(*window, QLatin1String(c.row));
        ASSERT_TRUE(button(*window, c.button)->isEnabled()) << c.button;
        QString name, text;
        recordNextWindow(name, text);
        QTest::mouseClick(button(*window, c.button), Qt::LeftButton);
        EXPECT_EQ(name.toStdString(), c.window) << c.button;
        EXPECT_TRUE(text.contains(QLatin1String(c.shows)))
            << c.button << " shows " << text.left(600).toStdString() << " in "
            << name.toStdString();
        // None of the windows may have shown an error.
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(' ').toStdString();
    }
}

// A data partition's row: the columns window's aggregates cover that data partition, its
// DDL is its table's, and the one-table DDL of another type asks for that type.
TEST_F(TablespaceTables, DataPartitionRowsAndOtherTypesOpenWhatTheyAre) {
    // Selecting a data partition row makes the columns window get a where clause that limits its
    // aggregates to that data partition.
    auto window = open("TS_DATA");
    select(*window, QStringLiteral("SALES.returns by year[part_c]"));
    QString clause;
    // Reads the clause from the columns window while it runs modally inside the press.
    RunInsideNextWindow(dialogs, [&clause](QDialog* dialog) {
        clause = static_cast<TfmTableColums*>(dialog)->RangePartitionWhereClause;
    });
    gui::press(window.get(), "btnColumns");
    // Only the clause's prefix and one value from it are checked.
    EXPECT_TRUE(clause.startsWith(QStringLiteral("where 1 = 1 "))) << clause.toStdString();
    EXPECT_TRUE(clause.contains(QStringLiteral("60"))) << clause.toStdString();

    struct Case {
        const char* row;
        const char* ddl;
    };
    // A data partition's row gives its table's CREATE TABLE, and an MQT row gives DDL headed as an
    // MQT TABLE.
    const Case cases[] = {
        {"SALES.returns by year[part_c]", "CREATE TABLE \"SALES\".\"returns by year\""},
        {"SALES.MQT_SALES_REGION", "Start of DDL for MQT TABLE \"SALES\".\"MQT_SALES_REGION\""},
    };
    for (const Case& c : cases) {
        select(*window, QLatin1String(c.row));
        QString name, text;
        recordNextWindow(name, text);
        gui::press(window.get(), "btnDDL");
        EXPECT_TRUE(text.contains(QLatin1String(c.ddl))) << c.row << ": " << text.toStdString();
    }
}

// Rows marked, one of them then hidden by the search: the DDL, distribution and command
// runs take the marked displayed rows in display order; sizes and authorizations take
// every marked loaded row.
TEST_F(TablespaceTables, ManyTableRunsActOnExactlyTheMarkedRows) {
    // Three rows are marked, and the search then hides APP.ORDER_LINES. SALES.SPREAD_THREE is
    // selected but not marked, so a run that picked up the selection would show it.
    auto window = open("TS_DATA");
    // With nothing marked, the multiple data skew button stays disabled.
    EXPECT_FALSE(button(*window, "btnMultipleDataSkew")->isEnabled()) << "nothing marked";
    for (const char* row : {"APP.ORDER_LINES", "SALES.SPREAD_SEVERE", "SALES.SPREAD_MILD"})
        mark(*window, QLatin1String(row));
    QTest::keyClicks(window->SearchTableSchema, "sales.spread");
    select(*window, QStringLiteral("SALES.SPREAD_THREE"));
    EXPECT_TRUE(button(*window, "btnMultipleDataSkew")->isEnabled());
    // The marked rows in loaded order, although they were marked in a different order. Sizes and
    // authorizations must return exactly this list.
    const QStringList loaded{"APP.ORDER_LINES", "SALES.SPREAD_MILD", "SALES.SPREAD_SEVERE"};

    QString name, text;
    recordNextWindow(name, text);
    // DDL covers only the marked rows still displayed, SPREAD_MILD and SPREAD_SEVERE. It must
    // leave out the hidden marked row and the unmarked selected row.
    pressForMarked(*window, "btnDDL", "Marked Multiple Records");
    EXPECT_EQ(name, QStringLiteral("TfmDDL"));
    EXPECT_TRUE(text.contains(QStringLiteral("Multiple Selection")));
    EXPECT_TRUE(text.contains(QStringLiteral("SPREAD_MILD")) &&
                text.contains(QStringLiteral("SPREAD_SEVERE")));
    EXPECT_FALSE(text.contains(QStringLiteral("ORDER_LINES")));
    EXPECT_FALSE(text.contains(QStringLiteral("SPREAD_THREE")));

    recordNextWindow(name, text);
    pressForMarked(*window, "btnMultipleDataSkew", "Marked Multiple Records");
    EXPECT_EQ(name, QStringLiteral("TfmDataSkewMultipleTable"));
    EXPECT_TRUE(text.contains(QStringLiteral("SPREAD_MILD")) &&
                text.contains(QStringLiteral("SPREAD_SEVERE")));
    EXPECT_FALSE(text.contains(QStringLiteral("ORDER_LINES")));

    QStringList sized;
    RunInsideNextWindow(dialogs, [&sized](QDialog* dialog) {
        // Collects the names from the sizes grid's loaded rows, trimmed before they are compared.
        Grid<TTableSize>* sizes = static_cast<TfmAdminTabInfo*>(dialog)->GridSizes;
        if (const RowList<TTableSize>* rows = sizes->lists().loaded())
            for (const auto& row : *rows)
                sized << row->TABSCHEMA.trimmed() + QLatin1Char('.') + row->TABNAME.trimmed();
    });
    pressForMarked(*window, "btnTableActualStatus", "Marked Multiple Records");
    EXPECT_EQ(sized, loaded);

    QStringList commanded;
    RunInsideNextWindow(dialogs, [&commanded](QDialog* dialog) {
        // The command window's rows, one per object. Two are expected: the marked rows that are
        // still displayed.
        for (const GenericCommandRow& row : static_cast<TfmGenericCommands*>(dialog)->List)
            commanded << GenericCommandObjectName(row);
    });
    gui::press(window.get(), "btnCustomTableCommands");
    EXPECT_EQ(commanded.size(), 2);
    EXPECT_TRUE(commanded.join(' ').contains(QStringLiteral("SPREAD_MILD")) &&
                commanded.join(' ').contains(QStringLiteral("SPREAD_SEVERE")))
        << commanded.join(' ').toStdString();

    QStringList granted;
    RunInsideNextWindow(dialogs, [&granted](QDialog* dialog) {
        // The objects the authorization window received. All three marked loaded rows are
        // expected, including the hidden one.
        for (const GrantObject& o :
             static_cast<TfmObjectAuthorization4MultipleObjects*>(dialog)->ObjectStringList)
            granted << o.schema + QLatin1Char('.') + o.name;
    });
    pressForMarked(*window, "btnAuthorization", "Marked Multiple Records");
    EXPECT_EQ(granted, loaded);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(' ').toStdString();

    // A marked row hidden while no displayed row is marked: the buttons act on the selected
    // table at once; "Commands" wants a marked displayed row.
    window->SearchTableSchema->setText(QStringLiteral("MQT"));
    select(*window, QStringLiteral("SALES.MQT_SALES_REGION"));
    // Only displayed marks count here, so the window reports no marked table and the multiple data
    // skew button is disabled.
    EXPECT_FALSE(window->AnyTablespaceTableMarked());
    EXPECT_FALSE(button(*window, "btnMultipleDataSkew")->isEnabled());
    recordNextWindow(name, text);
    gui::press(window.get(), "btnDDL");
    // No menu opens; DDL runs straight away for the selected table.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(text.contains(QStringLiteral("Table: SALES.MQT_SALES_REGION")))
        << text.toStdString();
    gui::press(window.get(), "btnCustomTableCommands");
    // Instead of opening a window, Commands shows a message asking for marks.
    EXPECT_EQ(dialogs.messages.value(0),
              QStringLiteral("Mark the tables you want to generate command for"));
}

// Marked data partitions stand for their table once, among the other marked rows: in the
// DDL (the table's) and in the command templates.
TEST_F(TablespaceTables, MarkedDataPartitionsStandForTheirTableOnce) {
    // One plain table and two data partitions of one table are marked. DDL must give each CREATE
    // TABLE once, in display order, and the commands must list two objects.
    auto window = open("TS_DATA");
    mark(*window, QStringLiteral("DDL.ITEMS"));
    mark(*window, QStringLiteral("SALES.returns by year[part_a]"));
    mark(*window, QStringLiteral("SALES.returns by year[part_c]"));
    QString name, text;
    recordNextWindow(name, text);
    pressForMarked(*window, "btnDDL", "Marked Multiple Records");
    ASSERT_EQ(name, QStringLiteral("TfmDDL"));
    EXPECT_EQ(text.count(QStringLiteral("CREATE TABLE \"SALES\".\"returns by year\"")), 1)
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("CREATE TABLE \"DDL\".\"ITEMS\"")), 1);
    // DDL.ITEMS is displayed before the data partitions, so its DDL comes first.
    EXPECT_LT(text.indexOf(QStringLiteral("\"DDL\".\"ITEMS\"")),
              text.indexOf(QStringLiteral("\"SALES\".\"returns by year\"")));

    QStringList commanded;
    RunInsideNextWindow(dialogs, [&commanded](QDialog* dialog) {
        for (const GenericCommandRow& row : static_cast<TfmGenericCommands*>(dialog)->List)
            commanded << GenericCommandObjectName(row);
    });
    gui::press(window.get(), "btnCustomTableCommands");
    ASSERT_EQ(commanded.size(), 2) << commanded.join(' ').toStdString();
    EXPECT_TRUE(commanded[0].contains(QStringLiteral("ITEMS"))) << commanded[0].toStdString();
    EXPECT_TRUE(commanded[1].contains(QStringLiteral("returns by year")))
        << commanded[1].toStdString();
}

// The grant lands on the table whose name holds a double quote, delimited with it doubled.
TEST_F(TablespaceTables, MarkedTablesAreGrantedWithTheirNamesDelimited) {
    // Four rows are marked, but they stand for three tables, because two of them are data
    // partitions of one table.
    auto window = open("TS_DATA");
    mark(*window, QStringLiteral("DDL.QUO\"TE"));
    mark(*window, QStringLiteral("ddl_low.orders"));
    // Two data partitions of one table: the table is one object to grant on.
    mark(*window, QStringLiteral("SALES.returns by year[part_a]"));
    mark(*window, QStringLiteral("SALES.returns by year[part_c]"));
    // Scripted inside the authorization window: it checks the object count, selects the APPUSER
    // grantee and presses the button that grants on the tables.
    RunInsideNextWindow(dialogs, [](QDialog* dialog) {
        auto* grant = static_cast<TfmObjectAuthorization4MultipleObjects*>(dialog);
        EXPECT_EQ(grant->txtObectName->text(), QStringLiteral("3 Tables to Authorize/Deauthorize"));
        QListWidget* grantees = grant->UserListBox;
        for (int row = 0; row < grantees->count(); ++row)
            if (grantees->item(row)->text() == QLatin1String("APPUSER"))
                grantees->setCurrentRow(row);
        // An ASSERT inside the lambda ends only the lambda, so the grant button is not pressed
        // when APPUSER is absent.
        ASSERT_EQ(grantees->currentItem()->text(), QStringLiteral("APPUSER"));
        QTest::mouseClick(gui::control<QPushButton>(grant, "btnSelec4Table"), Qt::LeftButton);
    });
    pressForMarked(*window, "btnAuthorization", "Marked Multiple Records");
    // `filter` is a case-sensitive substring match, so only the journal's statements containing
    // "Grant" are kept.
    const QStringList grants =
        sample::SampleInstance::instance().journal().filter(QStringLiteral("Grant"));
    ASSERT_EQ(grants.size(), 3) << grants.join('\n').toStdString();
    // The double quote in QUO"TE is doubled inside the delimited name, giving "QUO""TE".
    EXPECT_TRUE(grants[0].contains(QStringLiteral("on table \"DDL\".\"QUO\"\"TE\" to user")))
        << grants[0].toStdString();
    EXPECT_TRUE(grants[1].contains(QStringLiteral("on table \"ddl_low\".\"orders\" to user")))
        << grants[1].toStdString();
    EXPECT_TRUE(
        grants[2].contains(QStringLiteral("on table \"SALES\".\"returns by year\" to user")))
        << grants[2].toStdString();
    // Reads the catalog back to show that the grant reached the table whose name holds the quote,
    // and not only the journal.
    db::Dataset granted = connection.openQuery(QStringLiteral(
        "select SELECTAUTH from SYSCAT.TABAUTH where GRANTEE = 'APPUSER' and TABSCHEMA = 'DDL' "
        "and TABNAME = 'QUO\"TE'"));
    ASSERT_FALSE(granted.eof());
    EXPECT_EQ(granted.text(0), QStringLiteral("Y"));
}

// While a run over many tables goes on only its Cancel acts; Escape or Cancel stops the run
// after the table in hand, the window stays and its controls come back.
TEST_F(TablespaceTables, EscapeOrCancelDuringARunStopsItAndKeepsTheWindow) {
    // Each case names the key that stops the run, the run's button, and the progress text that run
    // must show.
    struct Case {
        bool escape;
        const char* button;
        const char* progressText;
    };
    const char* const sizing = "Calculating the size of Tables. Please wait...";
    const QStringList marked{"APP.ORDER_LINES", "SALES.SPREAD_SEVERE", "SALES.SPREAD_MILD"};
    // The cases are Escape and Cancel on the sizes run, Escape on DDL, and Cancel on data skew
    // analysis.
    for (const Case& c :
         {Case{true, "btnTableActualStatus", sizing}, Case{false, "btnTableActualStatus", sizing},
          Case{true, "btnDDL", "Building Object DDL. Please wait..."},
          Case{false, "btnMultipleDataSkew",
               "Performing Record Distribution Analysis. Wait...."}}) {
        SCOPED_TRACE(std::string(c.button) + (c.escape ? " Escape" : " Cancel"));
        // A fresh window for each case, because each case ends by closing its window with Escape.
        auto window = open("TS_DATA");
        for (const QString& row : marked)
            mark(*window, row);
        select(*window, QStringLiteral("SALES.SPREAD_MILD"));
        bool lockedDuringRun = false;
        QString progressText;
        // The zero timer is queued before the press. It fires at the first event processing, which
        // happens inside the run, so its checks see the window as it looks during the run.
        QTimer::singleShot(0, window.get(), [&] {
            progressText = window->txtTextProgressInfo->text();
            // During the run everything is locked except Cancel: the grid, the buttons and the
            // search are disabled, and the progress row with an enabled Cancel is showing.
            lockedDuringRun =
                window->runInProgress() && !window->GridOfTbTables->isEnabled() &&
                !button(*window, "btnDDL")->isEnabled() &&
                !window->SearchTableSchema->isEnabled() && window->RectangleProgress->isVisible() &&
                window->btnCancelProgress->isVisible() && window->btnCancelProgress->isEnabled();
            // The key or click is posted rather than sent, so the run receives it through its own
            // event processing.
            if (c.escape)
                runs::postKey(window.get(), Qt::Key_Escape);
            else
                runs::postClick(window->btnCancelProgress);
        });
        QString name, text;
        recordNextWindow(name, text);
        // Returns only after the run has stopped and its result window has closed.
        pressForMarked(*window, c.button, "Marked Multiple Records");
        EXPECT_TRUE(lockedDuringRun);
        EXPECT_EQ(progressText, QLatin1String(c.progressText));
        // The run stopped early and shows what it read so far.
        EXPECT_FALSE(name.isEmpty());
        // A complete run would name all three tables. Stopping after the table in hand names
        // fewer, for example 1 when it stops after the first table.
        EXPECT_LT(std::count_if(marked.begin(), marked.end(),
                                [&](const QString& row) {
                                    return text.contains(row.section(QLatin1Char('.'), 1));
                                }),
                  3)
            << text.toStdString();
        EXPECT_TRUE(window->isVisible()) << "the window stays";
        EXPECT_FALSE(window->runInProgress());
        EXPECT_TRUE(window->GridOfTbTables->isEnabled());
        EXPECT_TRUE(button(*window, "btnDDL")->isEnabled());
        EXPECT_FALSE(window->RectangleProgress->isVisible());
        // Once the run is over, Escape closes the window again.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

// Escape pressed as a run's menu item is chosen comes addressed to the menu, which held the
// keyboard until the window system had its close: it is meant for the window and stops the
// run at its first check, before any table; the result window shows and the window stays.
TEST_F(TablespaceTables, EscapeAddressedToTheClosedMenuStopsTheRun) {
    const QStringList marked{"APP.ORDER_LINES", "SALES.SPREAD_SEVERE", "SALES.SPREAD_MILD"};
    for (const char* button : {"btnTableActualStatus", "btnDDL"}) {
        SCOPED_TRACE(button);
        auto window = open("TS_DATA");
        for (const QString& row : marked)
            mark(*window, row);
        // The click opens the menu, and the test handles the menu itself so it can time the Escape
        // against the menu's closing.
        QTest::mouseClick(this->button(*window, button), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* picked = gui::menuItem(menu, "Marked Multiple Records");
        ASSERT_TRUE(picked);
        QString name, text;
        recordNextWindow(name, text);
        {
            // Queued as the window system queues it, at the run's first repaint.
            runs::AtStep escape(1, [menu] { desktop::queueKey(menu, Qt::Key_Escape); });
            menu->close();
            picked->trigger();
            // `posted` shows the run reached step 1, so the Escape really arrived during the run.
            ASSERT_TRUE(escape.posted);
        }
        EXPECT_FALSE(name.isEmpty()) << "the result window shows";
        // No marked table's name appears in the result, so the run stopped before reading any
        // table.
        for (const QString& row : marked)
            EXPECT_FALSE(text.contains(row.section(QLatin1Char('.'), 1))) << row.toStdString();
        EXPECT_TRUE(window->isVisible()) << "the window stays";
        EXPECT_FALSE(window->runInProgress());
    }
}

// A tablespace without tables shows none and leaves every button disabled; a database of
// one partition has no "Distributed" column and no data skew analysis.
TEST_F(TablespaceTables, EmptyTablespaceAndOnePartitionDatabase) {
    // TS_PAIR holds no tables. Every visible button except Cancel must be disabled.
    auto empty = open("TS_PAIR");
    EXPECT_EQ(empty->GridOfTbTables->countLabel()->text(), QStringLiteral("No Record Found"));
    for (QPushButton* b : empty->findChildren<QPushButton*>()) {
        // Cancel is left out of the check, and so are hidden buttons.
        if (b != empty->btnCancelProgress && b->isVisible()) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
    }

    auto partitioned = open("TS_DATA");
    QAbstractItemModel* model = partitioned->GridOfTbTables->table()->model();
    auto headers = [](QAbstractItemModel* m) {
        QStringList texts;
        for (int column = 0; column < m->columnCount(); ++column)
            texts << m->headerData(column, Qt::Horizontal).toString();
        return texts;
    };
    // With four partitions the grid has a "Distributed" column, and detailed data skew analysis is
    // enabled for a selected table.
    EXPECT_TRUE(headers(model).contains(QStringLiteral("Distributed")));
    select(*partitioned, QStringLiteral("SALES.SPREAD_MILD"));
    EXPECT_TRUE(button(*partitioned, "btnDetailedDataSkew")->isEnabled());

    // Only windows opened after this change see one partition. The `partitioned` window keeps its
    // columns.
    App().DbPartitionCount = 1;
    auto single = open("TS_DATA");
    EXPECT_FALSE(
        headers(single->GridOfTbTables->table()->model()).contains(QStringLiteral("Distributed")));
    select(*single, QStringLiteral("SALES.SPREAD_MILD"));
    // Only data skew analysis is switched off: table properties stay enabled for the same row.
    EXPECT_FALSE(button(*single, "btnDetailedDataSkew")->isEnabled());
    EXPECT_TRUE(button(*single, "btnTableProperties")->isEnabled());
}

// The window closed from the desktop while a run over its marked tables reads: the run stops
// as Cancel stops it, its result window no longer opens,
// and the window closes once the run has ended; a press of the same button meanwhile does
// nothing. The window is opened from the List View's button, in its own modal loop, as the
// program opens it.
TEST_F(TablespaceTables, ClosingTheWindowDuringARunCancelsItAndClosesAfterIt) {
    // Both runs are tried twice. The first pass runs to the end to measure a complete run; the
    // second closes the window at step 3 of the run.
    const char* const runsOverMarked[] = {"btnTableActualStatus", "btnDDL"};
    auto& sample = sample::SampleInstance::instance();
    auto markThree = [](Window& window) {
        for (const char* row : {"APP.ORDER_LINES", "SALES.SPREAD_SEVERE", "SALES.SPREAD_MILD"})
            mark(window, QLatin1String(row));
        // The journal is cleared after marking, so its size counts only the run's statements.
        sample::SampleInstance::instance().clearJournal();
    };
    for (const char* run : runsOverMarked) {
        SCOPED_TRACE(run);
        qsizetype whole = 0;
        openFromList("TS_DATA", [&](Window& window) {
            markThree(window);
            pressForMarked(window, run, "Marked Multiple Records");
            // `whole` is the number of statements of a complete run, the upper bound for the
            // cancelled run.
            whole = sample.journal().size();
        });
        ASSERT_GT(whole, 0);
        // A complete run opens its result window inside the tables window, so there are two modal
        // titles.
        EXPECT_EQ(dialogs.modalTitles.size(), 2); // the window and its run's window

        bool posted = false, hidden = false, endedBefore = false, visible = true;
        qsizetype read = 0;
        QWidget* popup = nullptr;
        openFromList("TS_DATA", [&](Window& window) {
            markThree(window);
            bool returned = false;
            // Records whether the window got hidden and whether the run had already returned at
            // that moment. `returned` becomes true only after `pressForMarked` comes back.
            runs::EndedAtHide atClose(&window, [&] { return returned; });
            {
                // At step 3 it posts a second press of the same button and a desktop close. Both
                // arrive while the run is reading.
                runs::AtStep closing(3, [&] {
                    runs::postClick(button(window, run));
                    runs::postDesktopClose(&window);
                });
                pressForMarked(window, run, "Marked Multiple Records");
                returned = true;
                posted = closing.posted;
            }
            // Lets the posted events run, then records the journal size, the hide state, the
            // visibility and any popup.
            runs::nextTurn();
            read = sample.journal().size();
            hidden = atClose.hidden;
            endedBefore = atClose.endedBefore;
            visible = window.isVisible();
            popup = QApplication::activePopupWidget();
        });
        EXPECT_TRUE(posted);
        EXPECT_GT(read, 0);
        // Fewer statements than a complete run, so the run stopped early.
        EXPECT_LT(read, whole);
        // Only the tables window opened: the cancelled run opened no result window.
        EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmTableSpaceTables"});
        EXPECT_TRUE(hidden && endedBefore);
        EXPECT_FALSE(visible);
        // The second press during the run opened no menu.
        EXPECT_EQ(popup, nullptr);
    }
}

// The fields of the progress row that do not show whole: outside the window, outside the row,
// or lower than they ask (a label's text, a button's frame cut at the bottom).
QStringList CutProgressFields(TfmTableSpaceTables& window) {
    QStringList cut;
    QWidget* row = window.RectangleProgress;
    for (QWidget* field :
         {static_cast<QWidget*>(window.txtTextProgressInfo), static_cast<QWidget*>(window.Progress),
          static_cast<QWidget*>(window.btnCancelProgress)}) {
        // The field's rectangle in window coordinates, so it can be compared with the window's
        // rect.
        const QRect inWindow(field->mapTo(&window, QPoint(0, 0)), field->size());
        // `geometry()` is in the parent's coordinates, so the row test holds only while the row is
        // the fields' parent.
        if (!window.rect().contains(inWindow) || !row->rect().contains(field->geometry()) ||
            field->height() < field->sizeHint().height())
            cut << field->objectName();
    }
    return cut;
}

// The window opens with room for its progress row: from the first repaint of a run over
// marked tables its text, bar and Cancel show whole, and nothing was resized or moved to make
// room. Under each style the desktop may give, as their bars and buttons differ in height.
TEST_F(TablespaceTables, TheProgressRowShowsWholeAtTheOpeningSize) {
    // The desktop's style is saved so it can be restored after the loop. Every style the platform
    // offers is then tried, because bars and buttons differ in height between styles.
    const QString desktopStyle = QApplication::style()->name();
    for (const QString& style : QStyleFactory::keys()) {
        SCOPED_TRACE(style.toStdString());
        QApplication::setStyle(style);
        auto window = open("TS_DATA");
        ExpectOnScreen(window.get());
        for (const char* row : {"APP.ORDER_LINES", "SALES.SPREAD_SEVERE", "SALES.SPREAD_MILD"})
            mark(*window, QLatin1String(row));
        // Sizes and geometries taken before the run. Any change during the run counts as a move.
        const QSize opening = window->size();
        const QRect grid = window->GridOfTbTables->geometry();
        const QRect row = window->RectangleProgress->geometry();
        int repaints = 0;
        QStringList cut;
        bool moved = false;
        QString name, text;
        recordNextWindow(name, text);
        {
            // Called on each event loop turn of the run. It counts the turns where Cancel shows,
            // gathers every cut field once, and sets `moved` if the window, the grid or the
            // progress row changed.
            runs::EachTurn checking([&] {
                if (!window->btnCancelProgress->isVisible())
                    return;
                ++repaints;
                for (const QString& field : CutProgressFields(*window))
                    if (!cut.contains(field))
                        cut << field;
                moved = moved || window->size() != opening ||
                        window->GridOfTbTables->geometry() != grid ||
                        window->RectangleProgress->geometry() != row;
            });
            pressForMarked(*window, "btnTableActualStatus", "Marked Multiple Records");
        }
        EXPECT_EQ(name, QStringLiteral("TfmAdminTabInfo"));
        // At least one turn showed the progress row, so the checks really saw it.
        EXPECT_GT(repaints, 0);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u' ').toStdString();
        EXPECT_FALSE(moved);
    }
    // Restores the desktop's style so later tests run under it.
    QApplication::setStyle(desktopStyle);
}

} // namespace
