/*
 * Tests the Table References and Table Constraints windows, opened from the Tables tab fixture or
 * directly through ShowTableReferences and ShowTableConstraints with a DdlHost. Each window test
 * pushes a script onto dialogs.modalScripts before the action that opens the modal window. That
 * script checks the dialog and may push further scripts for the Properties and DDL windows it
 * opens, which run in the order pushed. Afterwards the test checks dialogs.modalTitles,
 * dialogs.errors and the SQL journal. The namespace helpers read a grid's display list and click
 * real cells, so a window must be shown before its grid is clicked.
 */
#include "objects/TfmDDL.h"
#include "tables/TableObjectReaders.h"
#include "tables/TfmTableConstraints.h"
#include "tables/TfmTableConstraintsRealConstraint.h"
#include "tests/support/GuiClicks.h"
#include "tests/tables/TablesTabFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace {

// A lower-case table name holding a single quote and double quotes: SQL literals must double the
// single quote, and delimited identifiers must double each double quote.
const QString kStock = QStringLiteral("o'reilly \"stock\"");

// The window shown, so that its grid has the geometry real clicks need.
void showForClicks(QDialog* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
}

// Reads CONSTNAME from the grid's display list, so the names come in shown order, after any filter
// and header sort. The helpers below turn a name into a display row through this list.
template <class Row> QStringList shownNames(const Grid<Row>* grid) {
    QStringList names;
    for (const Row* row : *grid->lists().display())
        names << row->CONSTNAME;
    return names;
}

// Gives the first display row holding the name, or -1 when the name is not shown;
// QStringList::indexOf returns -1 when nothing matches.
template <class Row> int displayRowOf(const Grid<Row>* grid, const QString& name) {
    return int(shownNames(grid).indexOf(name));
}

// A missing name fails the assert and ends only this helper, so the caller goes on without a
// click. Otherwise the row is chosen by a real click on its first cell.
template <class Row> void chooseRow(Grid<Row>* grid, const QString& name) {
    const int row = displayRowOf(grid, name);
    ASSERT_GE(row, 0) << name.toStdString();
    gui::clickCell(grid->table(), row, 0);
}

// Ctrl-clicks the selected row away, as the administrator unselects it.
template <class Row> void unselect(Grid<Row>* grid) {
    // The row index is the selected one, so the ctrl-click lands on that row's first cell. The
    // final assert requires that the click leaves no display row selected.
    const int row = grid->selectedRow();
    ASSERT_GE(row, 0);
    const QPoint at = grid->table()->visualRect(grid->table()->model()->index(row, 0)).center();
    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(grid->selectedDisplayRow(), nullptr);
}

// Empty parts are skipped, so a trailing newline adds no empty last line to the comparison.
QStringList clipboardLines() {
    return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TableConstraintWindows : public TablesTab {
protected:
    // Builds a host on the fixture's page and connection; cplFormat is a callback that answers
    // false on every call.
    DdlHost host() {
        DdlHost h;
        h.owner = page.get();
        h.connection = &connection;
        h.cplFormat = [] { return false; };
        return h;
    }
    // A minimal table row (schema, name, type "T") for the Show functions, so a test need not load
    // the Tables tab.
    static TTable tableRow(const QString& schema, const QString& name) {
        TTable t;
        t.TABSCHEMA = schema;
        t.TABNAME = name;
        t.TABLE_TYPE = QStringLiteral("T");
        return t;
    }
    // Passes when any recorded statement contains the fragment, wherever it appears in the
    // statement and in whatever order the statements ran.
    bool journalHas(const QString& text) const {
        return std::any_of(journal().begin(), journal().end(),
                           [&](const QString& sql) { return sql.contains(text); });
    }
};

// Exact reads take the names as stored, blanks and all (a lower-case name with quotes is
// found); searches put the upper-cased text into UPPER(column) LIKE with its single quotes
// doubled, so that a quote finds the names holding one instead of breaking the statement.
TEST_F(TableConstraintWindows, ReadersTakeNamesAsStoredAndSearchWithDoubledQuotes) {
    // Only the end of each statement is compared, from its WHERE clause on, so the select list is
    // left free.
    struct Case {
        const char* what;
        QString sql;
        QString tail;
    };
    // Traced example: the search "o'r" is upper-cased to "O'R", its quote is doubled to "O''R",
    // and it becomes LIKE '%O''R%' ESCAPE '!'. The exact read keeps ' SALES ' with its blanks.
    // Empty names with exact set add no condition beyond 1 = 1.
    const Case cases[] = {
        {"references exact", TableReferenceListSql(" SALES ", kStock, true),
         " WHERE 1 = 1  and  TABSCHEMA = ' SALES ' and  TABNAME = 'o''reilly \"stock\"' ORDER BY 6 "
         " DESC with UR"},
        {"references search", TableReferenceListSql("sa", "o'r", false),
         " WHERE 1 = 1  and UPPER(TABSCHEMA) LIKE '%SA%' ESCAPE '!' and UPPER(TABNAME) LIKE "
         "'%O''R%' ESCAPE '!' ORDER BY "
         "6  DESC with UR"},
        {"references of all", TableReferenceListSql("", "", true),
         " WHERE 1 = 1  ORDER BY 6  DESC with UR"},
        {"constraints exact", TableConstraintListSql("SALES", kStock, true),
         " WHERE 1 = 1  and  TABSCHEMA = 'SALES' and  TABNAME = 'o''reilly \"stock\"' with UR"},
        {"constraints search", TableConstraintListSql("", "o'r", false),
         " WHERE 1 = 1  and UPPER(TABNAME) LIKE '%O''R%' ESCAPE '!' with UR"},
        {"key columns", ConstraintColumnsSql("SALES", kStock, "FK_\"STOCK\"_STORE"),
         " select  colname from SYSCAT.KEYCOLUSE where tabschema = 'SALES' and tabName = "
         "'o''reilly \"stock\"' and constname = 'FK_\"STOCK\"_STORE' order by colseq with UR"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.sql.endsWith(c.tail)) << c.what << ": " << c.sql.toStdString();

    // An exact read of the quoted name finds its single foreign key, which proves the doubled
    // literal reaches the stored name.
    const RowList<TConstraint2> exact = GetTableReferenceList(connection, "SALES", kStock, true);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0]->CONSTNAME, "FK_\"STOCK\"_STORE");
    EXPECT_EQ(GetTableConstraintList(connection, "SALES", kStock, true).size(), 3u);

    // A search for a lone quote becomes LIKE '%''%'. In SALES it finds only the quoted table, and
    // the reference row carries the key columns of both sides.
    const RowList<TConstraint2> found = GetTableReferenceList(connection, "SALES", "'", false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->TABNAME, kStock);
    EXPECT_EQ(found[0]->FK_COLNAMES, "STORE_ID");
    EXPECT_EQ(found[0]->PK_COLNAMES, "STORE_ID");
    EXPECT_EQ(GetTableConstraintList(connection, "SALES", "'", false).size(), 3u);
    // Each reader is expected to leave the connection closed once it returns.
    EXPECT_FALSE(connection.isOpen());
}

// From the Tables tab on a row that is not the first, after a sort: the foreign keys across
// schemas, over two columns (in key order, not column order) and to the table itself; then
// a header sort, "Properties" on the row chosen afterwards (enabled again once a row is
// chosen), "DDL" and "Copy Result".
TEST_F(TableConstraintWindows, ReferencesOfTheChosenTableInKeyOrder) {
    load();
    clickHeader(3); // "Table Name"
    const int view = rowOf("APP", "V_OPEN_ORDERS");
    const int stores = rowOf("SALES", "STORES");
    // Both rows must sit below the first row after the sort, so a display row that is wrongly
    // mapped would pick a different table.
    ASSERT_GT(view, 0);
    ASSERT_GT(stores, 0);
    auto* references = control<QPushButton>("btnTableReferences");
    auto* constraints = control<QPushButton>("btnTableConstraints");
    // A view disables both buttons; choosing a table enables them again.
    clickRow(view);
    EXPECT_FALSE(references->isEnabled());
    EXPECT_FALSE(constraints->isEnabled());
    clickRow(stores);
    EXPECT_TRUE(references->isEnabled());
    EXPECT_TRUE(constraints->isEnabled());

    // Pushed before the click below, so it runs on the References window as soon as that window
    // opens.
    dialogs.modalScripts.push_back([this](QDialog* w) {
        auto* window = static_cast<TfmTableConstraints*>(w);
        showForClicks(window);
        EXPECT_EQ(window->windowTitle(), "Table References");
        EXPECT_EQ(window->size(), QSize(1180, 700));
        EXPECT_EQ(window->txtTableSpaceName->text(), "Table: SALES.STORES");
        Grid<TConstraint2>* grid = window->GridTableConstraints;
        EXPECT_EQ(grid->countLabel()->text(), "3 Records Found");
        // Each expected entry lists grid columns 2 to 6, after the type icon, joined by tabs; the
        // two-column key shows its columns in key order.
        const struct {
            const char* name;
            const char* cells; // the cells after the type, tab-separated
        } expected[] = {
            {"FK_STORES_REGION", "PK_REGIONS\tSALES\tREGIONS\tCOUNTRY, REGION_CODE\tCOUNTRY, "
                                 "REGION_CODE"},
            {"FK_STORES_MANAGER", "PK_EMPLOYEE\tHR\tEMPLOYEE\tEMPNO\tMANAGER"},
            {"FK_STORES_PARENT", "PK_STORES\tSALES\tSTORES\tSTORE_ID\tPARENT_STORE"},
        };
        for (const auto& e : expected) {
            const int row = displayRowOf(grid, e.name);
            EXPECT_GE(row, 0) << e.name;
            // A missing row is reported once, and the loop goes on checking the other entries.
            if (row < 0)
                continue;
            QStringList cells;
            for (int column = 2; column < 7; ++column)
                cells << grid->cellText(row, column);
            EXPECT_EQ(cells.join('\t'), e.cells) << e.name;
            EXPECT_EQ(grid->table()->model()->index(row, 1).data(Qt::UserRole),
                      "ImageFoeringKey18x16");
        }

        // Worked order: ascending by name gives MANAGER, PARENT, REGION. Descending by referenced
        // table then gives STORES, REGIONS, EMPLOYEE.
        gui::clickHeader(grid->table(), 0); // "Constraint": ascending
        EXPECT_EQ(shownNames(grid),
                  QStringList({"FK_STORES_MANAGER", "FK_STORES_PARENT", "FK_STORES_REGION"}));
        gui::clickHeader(grid->table(), 4); // "Referenced Table Name": descending
        EXPECT_EQ(shownNames(grid),
                  QStringList({"FK_STORES_PARENT", "FK_STORES_REGION", "FK_STORES_MANAGER"}));

        // With no row selected, Properties is disabled; choosing a row after the sort enables it
        // again.
        unselect(grid);
        EXPECT_FALSE(window->btnContraintProperties->isEnabled());
        chooseRow(grid, "FK_STORES_REGION");
        EXPECT_TRUE(window->btnContraintProperties->isEnabled());
        // Pushed before the press, so this nested script answers the Properties window that the
        // press opens; 0 is the modal result it returns.
        dialogs.modalScripts.push_back([](QDialog* p) {
            EXPECT_EQ(p->findChild<QLabel*>("txtConstraintTitle")->text(),
                      "Constraint: FK_STORES_REGION");
            EXPECT_EQ(p->findChild<QLineEdit*>("edtConstraintTableName")->text(), "STORES");
            return 0;
        });
        gui::press(window, "btnContraintProperties");

        // The DDL of SALES.STORES also holds its cross-schema foreign key that references
        // HR.EMPLOYEE.
        dialogs.modalScripts.push_back([](QDialog* d) {
            auto* ddl = static_cast<TfmDDL*>(d);
            EXPECT_EQ(ddl->textTablespacename->text(), "Table: SALES.STORES");
            const QString text = ddl->DDlMemo->toPlainText();
            for (const char* piece : {"CREATE TABLE \"SALES\".\"STORES\"",
                                      "ADD CONSTRAINT \"FK_STORES_REGION\" FOREIGN KEY",
                                      "REFERENCES \"HR\".\"EMPLOYEE\""})
                EXPECT_TRUE(text.contains(piece)) << piece << "\n" << text.toStdString();
            return 0;
        });
        gui::press(window, "btnGetDDL");

        // The copy keeps the current descending sort, has a header line first, and shows Owner and
        // the type letter, which the grid lists as an icon.
        gui::press(window, "btnCopy");
        const QStringList lines = clipboardLines();
        EXPECT_EQ(lines, QStringList({"Constraint\tOwner\tType\tReferenced Key\tReferenced Table "
                                      "Schema\tReferenced Table Name\tPK Columns\tFK Colums",
                                      "FK_STORES_PARENT\tDB2INST1\tF\tPK_STORES\tSALES\tSTORES\t"
                                      "STORE_ID\tPARENT_STORE",
                                      "FK_STORES_REGION\tDB2INST1\tF\tPK_REGIONS\tSALES\tREGIONS\t"
                                      "COUNTRY, REGION_CODE\tCOUNTRY, REGION_CODE",
                                      "FK_STORES_MANAGER\tDB2INST1\tF\tPK_EMPLOYEE\tHR\tEMPLOYEE\t"
                                      "EMPNO\tMANAGER"}));
        EXPECT_EQ(window->txtInfoCopied->text(),
                  "Grid Content copied  to Clipboard in a tab delimited format");
        return 0;
    });
    click("btnTableReferences");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    // The three windows opened in this order: the References window first, then the two nested
    // ones.
    EXPECT_EQ(dialogs.modalTitles,
              QStringList({"TfmTableConstraints", "TfmConstraintProperties", "TfmDDL"}));
    // The Properties read names the constraint chosen after both sorts, so it followed the chosen
    // row and not its earlier position.
    EXPECT_TRUE(journalHas(" and CONSTNAME = 'FK_STORES_REGION' and TABSCHEMA = 'SALES' and  "
                           "TABNAME = 'STORES'"));
}

// A lower-case table whose name holds both quotes, chosen on the Tables tab: every
// constraint in the order read; after a header sort "Properties" opens the chosen one; the
// DDL names the table and its constraints delimited, inner double quotes doubled.
TEST_F(TableConstraintWindows, ConstraintsOfATableWithQuotesInItsName) {
    load("SALES.");
    clickHeader(3); // "Table Name": the lower-case name sorts last
    const int stock = rowOf("SALES", kStock);
    ASSERT_GT(stock, 0);
    clickRow(stock);
    dialogs.modalScripts.push_back([this](QDialog* w) {
        auto* window = static_cast<TfmTableConstraintsRealConstraint*>(w);
        showForClicks(window);
        EXPECT_EQ(window->windowTitle(), "Table Constraints");
        EXPECT_EQ(window->txtTableSpaceName->text(), "Table: SALES." + kStock);
        Grid<TConstraint>* grid = window->GridTableConstraints;
        // Before any sort, the rows keep the order read: P, F, then K.
        EXPECT_EQ(shownNames(grid),
                  QStringList({"PK_O'REILLY", "FK_\"STOCK\"_STORE", "CK_O'REILLY_QTY"}));
        gui::clickHeader(grid->table(), 1); // "Type": F, K, P
        EXPECT_EQ(shownNames(grid),
                  QStringList({"FK_\"STOCK\"_STORE", "CK_O'REILLY_QTY", "PK_O'REILLY"}));
        chooseRow(grid, "CK_O'REILLY_QTY");
        dialogs.modalScripts.push_back([](QDialog* p) {
            EXPECT_EQ(p->findChild<QLabel*>("txtConstraintTitle")->text(),
                      "Constraint: CK_O'REILLY_QTY");
            return 0;
        });
        gui::press(window, "btnContraintProperties");
        // The Properties read doubles the quote in the constraint name as well as in the table
        // name.
        EXPECT_EQ(journal().last(),
                  "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, TYPE, ENFORCED, "
                  "CHECKEXISTINGDATA, ENABLEQUERYOPT, DEFINER, REMARKS from SYSCAT.TABCONST  "
                  "WHERE 1 = 1  and CONSTNAME = 'CK_O''REILLY_QTY' and TABSCHEMA = 'SALES' and  "
                  "TABNAME = 'o''reilly \"stock\"' with UR");

        dialogs.modalScripts.push_back([](QDialog* d) {
            const QString text = static_cast<TfmDDL*>(d)->DDlMemo->toPlainText();
            // The command-line form (the preference's default) closes and reopens the
            // shell's quotes around each single quote.
            for (const char* piece : {"db2 'CREATE TABLE \"SALES\".\"o'\\''reilly \"\"stock\"\"\"",
                                      "db2 'ALTER TABLE \"SALES\".\"o'\\''reilly \"\"stock\"\"\"",
                                      "ADD CONSTRAINT \"FK_\"\"STOCK\"\"_STORE\" FOREIGN KEY",
                                      "ADD CONSTRAINT \"CK_O'\\''REILLY_QTY\" CHECK"})
                EXPECT_TRUE(text.contains(piece)) << piece << "\n" << text.toStdString();
            return 0;
        });
        gui::press(window, "btnGetDDL");
        // Two layers of quoting in one call: the name is first delimited with doubled double
        // quotes, and then, inside the SQL literal, its single quote is doubled.
        EXPECT_TRUE(journal().contains(
            "CALL DB2LK_GENERATE_DDL('-e -td \";\" -x -t SALES.\"o''reilly \"\"stock\"\"\"', ?)"))
            << journal().join('\n').toStdString();

        // One header line plus three rows. The Table Name cell holds double quotes, so it is
        // wrapped in double quotes with the inner ones doubled.
        gui::press(window, "btnCopy");
        const QStringList lines = clipboardLines();
        EXPECT_EQ(lines.size(), 4);
        // The early return keeps the index checks below from reading past a short list.
        if (lines.size() != 4)
            return 0;
        EXPECT_EQ(lines[0], "Constraint\tTable Schema\tTable Name\tOwner\tType\tEnforced\tQuery "
                            "Opt.\tCheck Data");
        EXPECT_EQ(lines[2],
                  "CK_O'REILLY_QTY\tSALES\t\"o'reilly \"\"stock\"\"\"\tDB2INST1\tK\tY\tY\tI");
        return 0;
    });
    click("btnTableConstraints");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTableConstraintsRealConstraint",
                                                "TfmConstraintProperties", "TfmDDL"}));
    EXPECT_TRUE(
        journalHas(" and  TABSCHEMA = 'SALES' and  TABNAME = 'o''reilly \"stock\"' with UR"));
}

// Functional keys show too, ungrouped, in the order the catalog gives them.
TEST_F(TableConstraintWindows, ConstraintsOfEveryTypeInTheOrderRead) {
    // The types come straight from the catalog in its own order; an "I" row must be among them for
    // the check to mean anything.
    const QStringList read = catalog(R"(SELECT TYPE FROM "SYSCAT.TABCONST"
                                         WHERE TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS')");
    ASSERT_TRUE(read.contains("I"));
    // Capturing by reference holds, because the script runs inside ShowTableConstraints below,
    // while read is still alive.
    dialogs.modalScripts.push_back([&](QDialog* w) {
        QStringList types;
        auto* window = static_cast<TfmTableConstraintsRealConstraint*>(w);
        // The types in display order must equal the catalog order: no grouping or sorting by type
        // happens on load.
        for (const TConstraint* row : *window->GridTableConstraints->lists().display())
            types << row->CONSTRAINTTYPE;
        EXPECT_EQ(types, read);
        return 0;
    });
    ShowTableConstraints(host(), tableRow("DDL", "ITEMS"));
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTableConstraintsRealConstraint"}));
}

// A table without foreign keys; the filter, after which "Properties" follows the row chosen;
// "Refresh" after a foreign key was dropped and after a failing read; a failing first read
// shows no window.
TEST_F(TableConstraintWindows, EmptyFilteredRefreshedAndFailingReads) {
    // REGIONS has no foreign keys: Copy, DDL and Properties are disabled on the empty grid, while
    // Refresh (btnProperties) stays enabled.
    dialogs.modalScripts.push_back([](QDialog* w) {
        auto* window = static_cast<TfmTableConstraints*>(w);
        EXPECT_EQ(window->GridTableConstraints->countLabel()->text(), "No Record Found");
        for (QPushButton* button :
             {window->btnCopy, window->btnGetDDL, window->btnContraintProperties})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(window->btnProperties->isEnabled());
        return 0;
    });
    ShowTableReferences(host(), tableRow("SALES", "REGIONS"));

    dialogs.modalScripts.push_back([this](QDialog* w) {
        auto* window = static_cast<TfmTableConstraints*>(w);
        showForClicks(window);
        Grid<TConstraint2>* grid = window->GridTableConstraints;
        unselect(grid);
        // The lower-case filter still matches the upper-case name, and it leaves no row selected,
        // so Properties stays disabled until a row is chosen.
        QTest::keyClicks(window->SearchTBSPName, "parent");
        EXPECT_EQ(shownNames(grid), QStringList({"FK_STORES_PARENT"}));
        EXPECT_FALSE(window->btnContraintProperties->isEnabled());
        chooseRow(grid, "FK_STORES_PARENT");
        EXPECT_TRUE(window->btnContraintProperties->isEnabled());
        // The filter is cleared first, so the refreshed count covers every row: 3 rows less the
        // deleted key gives 2.
        window->SearchTBSPName->clear();
        catalog(R"(DELETE FROM "SYSCAT.REFERENCES" WHERE CONSTNAME = 'FK_STORES_MANAGER')");
        gui::press(window, "btnProperties");
        EXPECT_EQ(grid->countLabel()->text(), "2 Records Found");
        EXPECT_EQ(displayRowOf(grid, "FK_STORES_MANAGER"), -1);
        EXPECT_TRUE(window->btnContraintProperties->isEnabled());

        // Renaming the catalog table makes the refresh read fail; it is renamed back at once so
        // that later reads work. The failure adds one error and leaves an empty grid with its
        // buttons disabled.
        catalog(R"(ALTER TABLE "SYSCAT.REFERENCES" RENAME TO "SYSCAT.REFERENCES_GONE")");
        gui::press(window, "btnProperties");
        catalog(R"(ALTER TABLE "SYSCAT.REFERENCES_GONE" RENAME TO "SYSCAT.REFERENCES")");
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
        EXPECT_EQ(grid->table()->model()->rowCount(), 0);
        EXPECT_FALSE(window->btnCopy->isEnabled());
        EXPECT_FALSE(window->btnContraintProperties->isEnabled());
        return 0;
    });
    ShowTableReferences(host(), tableRow("SALES", "STORES"));
    EXPECT_FALSE(connection.isOpen());

    // With a wrong password the first read fails: a second error is reported and no window opens,
    // so modalTitles keeps only the two References windows.
    connection.setPassword(QStringLiteral("wrong"));
    ShowTableConstraints(host(), tableRow("SALES", "STORES"));
    EXPECT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTableConstraints", "TfmTableConstraints"}));
}
