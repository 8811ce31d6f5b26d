/*
 * Tests how temporary tables are read and shown. They cover the column statement's SQL text, the
 * catalog readers run against the sample database, and the page with its grid, type and text
 * filters, sort headers and dialogs. The reader tests use SampleTest's connection and query
 * helpers. The page tests build a TempTablesPage over an ObjectPageHost whose progress callbacks
 * write into fixture fields, so a test can check what the panel was told after a dialog closes.
 * Each dialog is driven by a script pushed onto dialogs.modalScripts before the click that opens
 * it, and journal().last() is checked for the statement the page sent.
 */
#include "objects/DdlLaunchers.h"
#include "tables/TempTableReaders.h"
#include "tables/TempTablesPage.h"
#include "tables/TfmTempTableColums.h"
#include "tables/TfmTempTableStatus.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/sample/SampleFixture.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/GuiClicks.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

namespace {

using TempRow = TTempTable;

// Every condition of the column statement follows "WHERE 1 = 1 ", whichever is missing.
TEST(TempTableStatements, ColumnStatementIsWellFormedWhateverTheHandle) {
    // endsWith is used so that only the WHERE clause onward is fixed; the conditions come in the
    // order handle, schema, name, each prefixed by " AND ".
    const QString base = QStringLiteral("FROM SYSIBMADM.ADMINTEMPCOLUMNS  WHERE 1 = 1 ");
    const QString end = QStringLiteral(" ORDER BY COLNO WITH UR");
    // The cases cover a quote in a name (doubled to 'month''s totals'), a zero handle (its
    // condition is dropped), empty schema and name (their conditions are dropped), and a handle
    // past 32 bits that must still print as a plain integer.
    const struct {
        const char* schema;
        const char* name;
        double handle;
        const char* conditions;
    } cases[] = {
        {"SESSION", "ORDER_WORK", 12,
         " AND APPLICATION_HANDLE = 12 AND TABSCHEMA = 'SESSION' AND "
         "TABNAME = 'ORDER_WORK'"},
        {"SESSION", "month's totals", 0,
         " AND TABSCHEMA = 'SESSION' AND TABNAME = 'month''s totals'"},
        {"", "", 0, ""},
        {"", "", 4294967296.0, " AND APPLICATION_HANDLE = 4294967296"},
    };
    // On failure the streamed message shows the whole statement that was built.
    for (const auto& c : cases)
        EXPECT_TRUE(
            TempTableColumnsSql(c.schema, c.name, c.handle).endsWith(base + c.conditions + end))
            << TempTableColumnsSql(c.schema, c.name, c.handle).toStdString();
}

using TempTableReaders = SampleTest;

// A temporary table whose schema and name begin with a blank is read as stored, so that
// its statements name it and not SESSION.ORDER_WORK.
TEST_F(TempTableReaders, NamesWithALeadingBlankAreKept) {
    // The ORDER_WORK row of handle 12 is copied with its schema and name set to blank-led values,
    // so a reader that trims would name the original table again.
    CopyCatalogRows("SYSIBMADM.ADMINTEMPTABLES",
                    "TABNAME = 'ORDER_WORK' AND APPLICATION_HANDLE = 12",
                    "TABSCHEMA = ?, TABNAME = ?", {" SESSION", " LEAD"});
    // A null schema filter places no limit on schema, and the lower-case "lead" still matches "
    // LEAD", so the name filter ignores case.
    const RowList<TempRow> rows = GetTempTables(connection, QString(), "lead");
    ASSERT_EQ(rows.size(), 1u);
    // The leading blank must survive the read unchanged.
    EXPECT_EQ(rows[0]->TABSCHEMA, " SESSION");
    EXPECT_EQ(rows[0]->TABNAME, " LEAD");
}

// One application is reported on two members with the same change time: its tables are
// listed once each; typed quotes stay inside their literals.
TEST_F(TempTableReaders, EveryTemporaryTableOnce) {
    // This checks the precondition: agent 12 appears twice with equal change times, which is the
    // case where a join on SNAPAPPL_INFO could list its tables twice.
    const Result ties = query("SELECT STATUS_CHANGE_TIME FROM SYSIBMADM.SNAPAPPL_INFO WHERE "
                              "AGENT_ID = 12");
    ASSERT_EQ(ties.rows.size(), 2u);
    ASSERT_EQ(ties.rows[0][0], ties.rows[1][0]);
    const RowList<TempRow> rows = GetTempTables(connection, QString(), QString());
    QStringList keys;
    // Each key joins handle, qualified name and file id, and the list is sorted so that read order
    // does not matter. ORDER_WORK appears under handles 12 and 15 with file ids 2 and 4.
    for (const auto& row : rows)
        keys << QStringLiteral("%1 %2.%3 %4")
                    .arg(row->APPLICATION_HANDLE)
                    .arg(row->TABSCHEMA, row->TABNAME)
                    .arg(row->TAB_FILE_ID);
    keys.sort();
    EXPECT_EQ(keys, QStringList({"12 SESSION.ORDER_WORK 2", "12 SESSION.STAGE_LINES 3",
                                 "15 SESSION.ORDER_WORK 4", "31 APP.GTT_BATCH 5",
                                 "52 APP.GTT_BATCH 6", "52 SESSION.month's totals 7"}));
    // A partial lower-case schema and a partial name both narrow the list: only the two ORDER_WORK
    // rows remain.
    const RowList<TempRow> session = GetTempTables(connection, "sess", "ORDER");
    ASSERT_EQ(session.size(), 2u);
    EXPECT_EQ(session[0]->TEMPTABTYPE, "DECLARED");
    EXPECT_EQ(session[0]->PARTITION_MODE, "HASHING");
    EXPECT_EQ(session[0]->TBSP_NAME, "TS_USRTMP");
    const RowList<TempRow> created = GetTempTables(connection, QString(), "gtt_");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]->TEMPTABTYPE, "CREATED");
    EXPECT_EQ(created[0]->LOGGED, "LOGGED");
    EXPECT_EQ(created[0]->ONCOMMIT, "PRESERVE");
    // The typed quotes stay inside the schema literal, so the text matches no schema and the OR
    // never becomes a condition.
    EXPECT_TRUE(GetTempTables(connection, "x' OR '1'='1", QString()).empty());
}

// A zero handle lists the table's columns of every application.
TEST_F(TempTableReaders, ColumnsWithAndWithoutHandle) {
    // With handle 15 only that application's three columns come back. With handle 0, the columns
    // of both applications holding ORDER_WORK come back, 3 + 3 = 6.
    EXPECT_EQ(GetTempTableColumns(connection, "SESSION", "ORDER_WORK", 15).size(), 3u);
    EXPECT_EQ(GetTempTableColumns(connection, "SESSION", "ORDER_WORK", 0).size(), 6u);
    // The quote in the name must be doubled in the statement for the table to be found at all.
    const auto quoted = GetTempTableColumns(connection, "SESSION", "month's totals", 52);
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[1]->COLNAME, "TOTAL");
    EXPECT_EQ(quoted[1]->SCALE, 2);
}

// The file id picks one of two tables of one name; a name with a quote; one that is gone.
TEST_F(TempTableReaders, StatusOfOneTableOnEveryMember) {
    // File id 4 is the ORDER_WORK of handle 15, so none of the four member rows may come from the
    // handle-12 table of the same name.
    const auto members = GetTempTableStatus(connection, "SESSION", "ORDER_WORK", 4);
    ASSERT_EQ(members.size(), 4u);
    for (const auto& m : members)
        EXPECT_EQ(m->TAB_FILE_ID, 4);
    EXPECT_EQ(GetTempTableStatus(connection, "SESSION", "month's totals", 7).size(), 4u);
    // A table that is no longer present still yields a row carrying the name and application id
    // passed in, with zero sizes.
    const TTempMultipleTableSize gone =
        GetTempMultipleTableSize(connection, "SESSION", "GONE", 99, 61);
    EXPECT_EQ(gone.TABNAME, "GONE");
    EXPECT_EQ(gone.APPLICATION_ID, 61);
    EXPECT_EQ(gone.DATALSIZE, 0);
    const TTempMultipleTableSize sized =
        GetTempMultipleTableSize(connection, "SESSION", "ORDER_WORK", 2, 12);
    // Sizes are summed over the four members: 230 pages × 32 = 7,360 KB, the same value the
    // single-table view shows below.
    EXPECT_EQ(sized.DATALSIZE, (56 + 57 + 58 + 59) * 32); // pages of 32 KB
    EXPECT_EQ(sized.ROWSREAD, 4200 + 3780 + 3360 + 2940);
}

class TempTablesTab : public ObjectPageTest<TempTablesPage> {
protected:
    // The page is rebuilt over a host whose progress callbacks record into the fields below
    // instead of showing a panel.
    void SetUp() override {
        ObjectPageTest<TempTablesPage>::SetUp();
        // The main window's progress panel, as the launchers see it.
        ObjectPageHost host;
        host.connection = &connection;
        host.sortState = &sort;
        host.resources2 = &resources2;
        host.ddl.showProgress = [this](const QString& text, int maximum) {
            panelShown = true;
            panelText = text;
            panelMaximum = maximum;
        };
        host.ddl.stepProgress = [this](int value) { panelSteps << value; };
        host.ddl.hideProgress = [this] { panelShown = false; };
        page.reset(); // its launchers go before the new page registers its own
        page = std::make_unique<TempTablesPage>(host, nullptr);
        page->resize(1600, 600);
    }
    // The search text is set before the read, so the read uses it.
    void load(const QString& text = {}) {
        control<QLineEdit>("searchTempTable")->setText(text);
        click("btnGetTempTables");
    }
    // This is the grid's display list, after the type box, the text filter and the sort have been
    // applied.
    const DisplayList<TempRow>& shown() const { return *page->grid()->lists().display(); }
    // The handle is matched as well as the name because ORDER_WORK and GTT_BATCH each appear under
    // two handles; the result is -1 when no row matches.
    int rowOf(const QString& name, double handle) const {
        for (size_t i = 0; i < shown().size(); ++i)
            if (shown()[i]->TABNAME == name && shown()[i]->APPLICATION_HANDLE == handle)
                return int(i);
        return -1;
    }
    // A click at the centre of the row's column-0 cell is what the size-view tests use to mark the
    // row.
    void mark(const QString& name, double handle) {
        const int row = rowOf(name, handle);
        ASSERT_GE(row, 0);
        const QPoint at = table()->visualRect(table()->model()->index(row, 0)).center();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    }
    // Opens the status window of the selected row or of the marked rows; script runs in it.
    void openStatus(bool marked, std::function<void(TfmTempTableStatus&)> script) {
        // The script is queued before the click because the window opens modally inside the call
        // that opens it. When marked is set, that call is pickMarkedRecords after the click.
        dialogs.modalScripts.push_back([script](QDialog* w) {
            script(*static_cast<TfmTempTableStatus*>(w));
            return 0;
        });
        click("btnTempTableStatus");
        if (marked)
            pickMarkedRecords();
    }

    // The show and hide callbacks toggle panelShown, so after a complete run it reads false again,
    // while text, maximum and steps keep what was last sent.
    bool panelShown = false;
    QString panelText;
    int panelMaximum = 0;
    QList<int> panelSteps;
};

// This reads the text of a line edit found by object name inside a dialog.
QString tempEditText(QWidget* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

// One row per temporary table; the type box and the text filter narrow them without a read.
TEST_F(TempTablesTab, LoadTypeAndTextFilters) {
    // The status button stays disabled until a read has filled the grid.
    EXPECT_FALSE(control<QPushButton>("btnTempTableStatus")->isEnabled());
    load();
    EXPECT_EQ(shown().size(), 6u);
    EXPECT_EQ(control<QLabel>("edtTempTablesFound")->text(), "6 Records Found");
    auto* types = control<QComboBox>("ppTempTableType");
    const struct {
        const char* item;
        size_t rows;
    } items[] = {{"Declared", 4}, {"Created", 2}, {"-", 0}, {"All", 6}};
    for (const auto& item : items) {
        types->setCurrentIndex(types->findText(item.item));
        EXPECT_EQ(shown().size(), item.rows) << item.item;
    }
    types->setCurrentIndex(types->findText("Declared"));
    // The journal length is recorded so the end of the test can prove that typing and changing the
    // type box sent no statement.
    const int reads = int(journal().size());
    auto* search = control<QLineEdit>("searchTempTable");
    search->setText("work");
    EXPECT_EQ(shown().size(), 2u); // both ORDER_WORK, found in any case
    // Among the declared tables only month's totals belongs to handle 52; the GTT_BATCH of handle
    // 52 is a created table.
    search->setText("52");         // the application handle
    EXPECT_EQ(shown().size(), 1u);
    // "app.gtt" matches the schema and name joined by a dot.
    search->setText("app.gtt");
    EXPECT_EQ(shown().size(), 0u); // created tables, hidden by "Declared"
    types->setCurrentIndex(types->findText("All"));
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(int(journal().size()), reads);
    // On Enter the text is split at the dot into upper-cased schema and name LIKE conditions with
    // '!' as the escape, and a new read runs.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(journal().last().endsWith(" AND UPPER(X.TABSCHEMA) LIKE '%APP%' ESCAPE '!' AND "
                                          "UPPER(X.TABNAME) LIKE '%GTT%' ESCAPE '!' WITH UR"));
    EXPECT_EQ(shown().size(), 2u);
}

// Each of the thirteen headers sorts by its own field; the direction flips on every click.
TEST_F(TempTablesTab, EachHeaderSortsByItsField) {
    load();
    using Key = std::function<QVariant(const TempRow&)>;
    // Each pair holds a header number and a key taken from the row field that header must sort by.
    const std::pair<int, Key> headers[] = {
        {1, [](const TempRow& t) { return QVariant(t.TABSCHEMA); }},
        {2, [](const TempRow& t) { return QVariant(t.TABNAME); }},
        {3, [](const TempRow& t) { return QVariant(t.APPLICATION_HANDLE); }},
        {4, [](const TempRow& t) { return QVariant(t.APPLICATION_NAME); }},
        {5, [](const TempRow& t) { return QVariant(t.APPL_STATUS); }},
        {6, [](const TempRow& t) { return QVariant(t.INSTANTIATOR); }},
        {7, [](const TempRow& t) { return QVariant(t.INSTANTIATION_TIME); }},
        {8, [](const TempRow& t) { return QVariant(t.PARTITION_MODE); }},
        {9, [](const TempRow& t) { return QVariant(t.TBSP_NAME); }},
        {10, [](const TempRow& t) { return QVariant(t.ONCOMMIT); }},
        {11, [](const TempRow& t) { return QVariant(t.ONROLLBACK); }},
        {12, [](const TempRow& t) { return QVariant(t.LOGGED); }},
        {13, [](const TempRow& t) { return QVariant(t.COLCOUNT); }},
    };
    // The second round clicks every header again. Since each click flips the direction, every
    // column is then checked in both directions.
    for (int round = 0; round < 2; ++round)
        for (const auto& [column, key] : headers) {
            clickHeader(column);
            // The direction is read from the sort state the host was given, so it reflects the
            // page's own choice after the click.
            const bool ascending = sort.SortDirection;
            for (size_t i = 1; i < shown().size(); ++i) {
                const auto order = QVariant::compare(key(*shown()[i - 1]), key(*shown()[i]));
                // Equal neighbours pass in either direction; only a strict inversion fails.
                EXPECT_TRUE(ascending ? order != QPartialOrdering::Greater
                                      : order != QPartialOrdering::Less)
                    << "column " << column << " row " << i;
            }
        }
}

// The application status shows as its image; a status without one as its text.
TEST(TempTableStatusImages, KnownAndUnknownStatus) {
    // Known statuses map to image names; any other status is returned as its own text.
    EXPECT_EQ(TempTableApplStatusImage("LOCKWAIT"), "Image_appl_Locked");
    EXPECT_EQ(TempTableApplStatusImage("QUIESCE_TABLESPACE"),
              "Image_applTransaction_quescing_tablespace");
    EXPECT_EQ(TempTableApplStatusImage("PEND_REMOTE"), "PEND_REMOTE");
}

// "More" and "Columns" act on the selected row, not the first.
TEST_F(TempTablesTab, PropertiesAndColumnsOfTheSelectedRow) {
    load();
    // Sorting by name moves month's totals away from row 0, which lets the next assertion prove
    // the dialogs use the selection rather than the first row.
    clickHeader(2); // Table Name
    const int row = rowOf("month's totals", 52);
    ASSERT_GT(row, 0);
    clickRow(row);
    dialogs.modalScripts.push_back([](QDialog* w) {
        EXPECT_EQ(w->findChild<QLabel*>("txtTempTableTitle")->text(),
                  "Temporary Table : SESSION.month's totals");
        EXPECT_EQ(tempEditText(w, "edtTempAppId"), "52");
        EXPECT_EQ(tempEditText(w, "edtTempInstantiatorType"), "USER");
        EXPECT_EQ(tempEditText(w, "edtTempFileId"), "7");
        EXPECT_EQ(tempEditText(w, "edtTempOnRollback"), "DELETE");
        return 0;
    });
    click("btnTempTableProperties");
    dialogs.modalScripts.push_back([](QDialog* w) {
        auto* window = static_cast<TfmTempTableColums*>(w);
        EXPECT_EQ(window->textTablespacename->text(), "Table: SESSION.month's totals (app id:52)");
        EXPECT_EQ(window->TableColumnGrig->lists().displayCount(), 2u);
        // The column filter also matches numeric fields: "15" keeps only TOTAL, through its
        // length.
        window->edtColumnName->setText("15"); // the length of TOTAL
        EXPECT_EQ(window->TableColumnGrig->lists().displayCount(), 1u);
        return 0;
    });
    click("btnTempTableColumns");
    // modalTitles records the windows in the order they opened.
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTempTableProperties", "TfmTempTableColums"}));
    EXPECT_TRUE(journal().last().contains(" AND APPLICATION_HANDLE = 52 AND TABSCHEMA = 'SESSION' "
                                          "AND TABNAME = 'month''s totals' ORDER BY COLNO"));
}

// The single-table view of a selected row: members, totals in the unit, and "Refresh"
// applying the last sort again (partition number, highest first, before any click).
TEST_F(TempTablesTab, SingleTableViewOfTheSelectedRow) {
    load();
    const int row = rowOf("ORDER_WORK", 12);
    ASSERT_GE(row, 0);
    clickRow(row);
    openStatus(false, [](TfmTempTableStatus& w) {
        EXPECT_EQ(w.txtTableSpaceName->text(), "Table: SESSION.ORDER_WORK");
        // edtPartId holds the application handle of the selected row.
        EXPECT_EQ(tempEditText(&w, "edtPartId"), "12");
        Grid<TTempTableStatus>* grid = w.statusGrid;
        ASSERT_EQ(grid->lists().displayCount(), 4u);
        // Rows read are summed over the members: 4,200 + 3,780 + 3,360 + 2,940 = 14,280.
        EXPECT_EQ(tempEditText(&w, "edtRowsread"), "14,280");
        // The default unit divides by 1,024: 7,360 KB becomes 7.1875, shown as 7.2.
        EXPECT_EQ(tempEditText(&w, "edtLData"), "7.2"); // 7,360 KB
        // The grid shows no decimals in this unit, so 1,792 KB (1.75) rounds to 2.
        EXPECT_EQ(grid->cellText(0, 6), "2");           // 1,792 KB
        w.findChild<QRadioButton*>("rdKB")->click();
        EXPECT_EQ(tempEditText(&w, "edtLData"), "7,360.0");
        // The total is larger than the data alone, 8,384.0 against 7,360.0, so it includes more
        // than the data size.
        EXPECT_EQ(tempEditText(&w, "edtLTotal"), "8,384.0");
        EXPECT_EQ(grid->cellText(0, 6), "1,792");
        w.btnGetTempTables->click();
        // After Refresh, row 0 holds partition 3, which shows that the initial sort, highest
        // partition first, is applied again.
        EXPECT_EQ(grid->cellText(0, 0), "3");
        gui::clickHeader(grid->table(), 7); // Index (Logical): all equal, any order
        gui::clickHeader(grid->table(), 2); // Rows Read
        // The window's own direction: Refresh kept it, the two clicks flipped it twice.
        EXPECT_EQ(grid->lists().displayed(0)->ROWS_READ, 4200);
    });
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTempTableStatus"}));
}

// Whether the rows are in the order of the key, one way or the other.
template <class Row>
bool InKeyOrder(const DisplayList<Row>& rows, const std::function<QVariant(const Row&)>& key) {
    // up stays true while no neighbour pair descends, and down while none ascends. Equal keys keep
    // both true, and zero or one row returns true.
    bool up = true, down = true;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto order = QVariant::compare(key(*rows[i - 1]), key(*rows[i]));
        up = up && order != QPartialOrdering::Greater;
        down = down && order != QPartialOrdering::Less;
    }
    return up || down;
}

// The size view of the marked rows, also one the type box hides: totals in every unit,
// and every header sorting by its own field (the four tables order differently by name,
// file id and application).
TEST_F(TempTablesTab, SizeViewOfMarkedRows) {
    // Four rows are marked, one of them the created table GTT_BATCH.
    load();
    mark("GTT_BATCH", 31);
    mark("ORDER_WORK", 12);
    mark("STAGE_LINES", 12);
    mark("month's totals", 52);
    auto* types = control<QComboBox>("ppTempTableType");
    // Hiding GTT_BATCH with the type box does not remove its mark, and the window still gets four
    // rows.
    types->setCurrentIndex(types->findText("Declared")); // hides GTT_BATCH
    // Selecting a row that is already marked must not replace the marked set with the single
    // selection.
    clickRow(rowOf("STAGE_LINES", 12));
    openStatus(true, [](TfmTempTableStatus& w) {
        EXPECT_EQ(w.txtTableSpaceName->text(), "Multiple Table Selection");
        Grid<TTempMultipleTableSize>* grid = w.sizeGrid;
        ASSERT_EQ(grid->lists().displayCount(), 4u);
        EXPECT_EQ(grid->countLabel()->text(), "4 Records Found");
        const struct {
            const char* button;
            const char* data;
            // With 91,648 KB of data: 91,648 / 1,024 = 89.5 MB, about 0.087 GB shown as 0.1, and
            // 0.0 TB. The total of 105,472 KB gives 103.0 MB.
            const char* total;
        } units[] = {{"rdKB", "91,648.0", "105,472.0"},
                     {"rdMegaByte", "89.5", "103.0"},
                     {"rdGB", "0.1", "0.1"},
                     {"rdTB", "0.0", "0.0"}};
        for (const auto& unit : units) {
            w.findChild<QRadioButton*>(unit.button)->click();
            EXPECT_EQ(tempEditText(&w, "edtLData"), unit.data) << unit.button;
            EXPECT_EQ(tempEditText(&w, "edtLTotal"), unit.total) << unit.button;
        }
        using TempSizeRow = TTempMultipleTableSize;
        using Key = std::function<QVariant(const TempSizeRow&)>;
        const std::pair<int, Key> headers[] = {
            {0, [](const TempSizeRow& m) { return QVariant(m.TABSCHEMA); }},
            {1, [](const TempSizeRow& m) { return QVariant(m.TABNAME); }},
            {2, [](const TempSizeRow& m) { return QVariant(m.APPLICATION_ID); }},
            {3, [](const TempSizeRow& m) { return QVariant(m.ROWSREAD); }},
            {4, [](const TempSizeRow& m) { return QVariant(m.ROWSINSERTED); }},
            {7, [](const TempSizeRow& m) { return QVariant(m.DATALSIZE); }},
            {8, [](const TempSizeRow& m) { return QVariant(m.INDEXLSIZE); }},
            {9, [](const TempSizeRow& m) { return QVariant(m.LOBLSIZE); }},
        };
        // Clicking each header twice must give key order both times and change the first row.
        // Columns 5 and 6 are left out of this check.
        for (const auto& [column, key] : headers) {
            gui::clickHeader(grid->table(), column);
            const TempSizeRow* first = grid->lists().displayed(0);
            EXPECT_TRUE(InKeyOrder(*grid->lists().display(), key)) << column;
            gui::clickHeader(grid->table(), column);
            EXPECT_TRUE(InKeyOrder(*grid->lists().display(), key)) << column;
            EXPECT_NE(grid->lists().displayed(0), first) << column;
        }
        // The name filter works inside the window and recomputes the totals from the one row left.
        w.SearchTableName->setText("gtt");
        EXPECT_EQ(grid->lists().displayCount(), 1u);
        EXPECT_EQ(tempEditText(&w, "edtLIndex"), "0.0"); // 12,288 KB in TB
        // A single row uses the singular "Record".
        EXPECT_EQ(grid->countLabel()->text(), "1 Record Found");
    });
    // After the window closes the panel is hidden. It had been given the message, a maximum of
    // four, and one step per table read.
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(panelText, "Calculating the size of Tables. Please wait...");
    EXPECT_EQ(panelMaximum, 4);
    EXPECT_EQ(panelSteps, QList<int>({1, 2, 3, 4}));
}

// A failed size read hides the progress panel, restores the cursor and shows no window.
TEST_F(TempTablesTab, FailedStatusReadLeavesNoPanel) {
    load();
    mark("ORDER_WORK", 15);
    // Renaming the table behind SYSPROC.MON_GET_TABLE makes the size read fail.
    catalog(R"(ALTER TABLE "SYSPROC.MON_GET_TABLE" RENAME TO "MON_GET_TABLE_GONE")");
    openStatus(true, [](TfmTempTableStatus&) { ADD_FAILURE() << "no window after a failure"; });
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(panelText.startsWith("Calculating"));
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The second attempt also selects the marked row. The unused first script is cleared so the
    // next script is the one queued.
    clickRow(rowOf("ORDER_WORK", 15));
    dialogs.modalScripts.clear();
    openStatus(true, [](TfmTempTableStatus&) { ADD_FAILURE() << "no window after a failure"; });
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The name is restored so that later tests can read sizes again.
    catalog(R"(ALTER TABLE "MON_GET_TABLE_GONE" RENAME TO "SYSPROC.MON_GET_TABLE")");
}

// A lower-case temporary table is found by any case typed, by typing and on Enter alike.
TEST_F(TempTablesTab, SearchesFindNamesWhateverTheirCase) {
    auto* search = control<QLineEdit>("searchTempTable");
    // The forms typed cover a lower-case part, upper case with the quote, and schema.name in mixed
    // case.
    for (const char* typed : {"month's", "MONTH'S TOT", "session.Month", "SESSION.month's"}) {
        SCOPED_TRACE(typed);
        load();
        search->setText(QString::fromUtf8(typed));
        EXPECT_GE(rowOf("month's totals", 52), 0) << "typing";
        QTest::keyClick(search, Qt::Key_Return);
        // The statement sent on Enter compares the upper-cased name with an upper-cased pattern,
        // so the case typed does not matter.
        EXPECT_TRUE(journal().last().contains("UPPER(X.TABNAME) LIKE '%MONTH"));
        EXPECT_GE(rowOf("month's totals", 52), 0) << "Enter";
    }
}

} // namespace
