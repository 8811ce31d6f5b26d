/*
 * Drives the triggers page through its load button, grid header, row clicks and search box, and
 * checks what reaches the grid, the journal of sent statements, the clipboard and the modal
 * property and dependent windows. Each test first fills the grid, by the load button or a search,
 * then finds its row by trigger name through rowOf, because sorting and filtering move rows. A
 * modal window is answered by a script queued in dialogs.modalScripts before the click that opens
 * it. An empty queue afterwards shows the window opened and the script ran.
 */
#include "tables/TriggersPage.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/tables/WindowFields.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using TriggersTest = ObjectPageTest<TriggersPage>;

// Searches the grid's display list, which holds the rows as they are sorted and filtered now, so
// the index it returns is the one clickRow and cellText take. The name comparison is exact and
// case-sensitive.
int rowOf(const TriggersPage& page, const char* name) {
    const DisplayList<TTrigger>& rows = *page.grid()->lists().display();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->TRIGNAME == QLatin1String(name))
            return int(i);
    // No shown row has that name; tests use -1 to prove a row was filtered out.
    return -1;
}

} // namespace

// The inoperative INSTEAD OF trigger, chosen after a sort, shows its codes in words; its
// body of several lines is copied whole.
TEST_F(TriggersTest, PropertiesOfTheChosenTriggerAndItsBodyCopiedWhole) {
    click("bntGetTriggers");
    // Two clicks on the same header change the row order, so the trigger's row is looked up by
    // name only after both.
    clickHeader(2); // "Trigger Name"
    clickHeader(2);
    const int row = rowOf(*page, "TRG_OPEN_ORDERS_IU");
    // Greater than zero rather than merely found: after the two sorts this trigger is not the
    // first row.
    ASSERT_GT(row, 0);
    // The grid shows column 9 as an image name and column 7 as a word, where the copy in the mark
    // test below gives the raw catalog letters.
    EXPECT_EQ(page->grid()->cellText(row, 9), QStringLiteral("ImageRedFlag"));
    EXPECT_EQ(page->grid()->cellText(row, 7), QStringLiteral("Instead"));
    clickRow(row);
    // The body is taken from the selected row itself, so the window's memo and the clipboard are
    // compared with the stored text of several lines.
    const QString body = page->grid()->selectedDisplayRow()->TEXT;
    ASSERT_TRUE(body.contains('\n'));
    // Emptying the clipboard first means the check at the end can only pass if the window's copy
    // button wrote the body.
    QGuiApplication::clipboard()->clear();
    // Runs inside the property window's modal loop; returning Rejected closes it without further
    // action.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Function Properties"));
        EXPECT_EQ(window->findChild<QLabel*>("txtTriggerTitle")->text(),
                  QStringLiteral("Trigger: APP.TRG_OPEN_ORDERS_IU"));
        EXPECT_EQ(WindowFieldText(window, "edtTriggerValid"), "Inoperative. Recreation Needed");
        EXPECT_EQ(WindowFieldText(window, "edtTriggerTime"), "Instead");
        EXPECT_EQ(WindowFieldText(window, "edtTriggerEvent"), "Update");
        EXPECT_EQ(WindowFieldText(window, "edtTriggerGranularity"), "Row");
        EXPECT_EQ(WindowFieldText(window, "edtTriggerTableName"), "V_OPEN_ORDERS");
        EXPECT_EQ(window->findChild<QPlainTextEdit*>("MemoTriggerBody")->toPlainText(), body);
        window->findChild<QPushButton*>("btnCopyStatements")->click();
        return QDialog::Rejected;
    });
    click("btnTriggerProperty");
    // The queue is empty only if the property window opened and used the script.
    EXPECT_TRUE(dialogs.modalScripts.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), body);
}

// A trigger of another schema than its table shows the table's schema; a statement trigger
// reads "Statement".
TEST_F(TriggersTest, StatementTriggerOnATableOfAnotherSchema) {
    // Typing and pressing Return sends a query: the journal shows the search upper-cased and
    // matched against both the schema and the name, so lower-case "dev" finds schema dev and names
    // stored in lower case.
    auto* search = control<QLineEdit>("ClearingEditTriggerName");
    search->setText(QStringLiteral("dev"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(journal().last().contains(
        " UPPER(TRIGSCHEMA) LIKE '%DEV%' ESCAPE '!' OR UPPER(TRIGNAME) LIKE '%DEV%' ESCAPE '!'"));
    EXPECT_GE(rowOf(*page, "trg_lines_ai"), 0) << "stored in lower case, found all the same";
    // An empty search with Return reloads every trigger, so the row is looked up again below.
    search->setText(QString());
    QTest::keyClick(search, Qt::Key_Return);
    const int row = rowOf(*page, "trg_lines_ai");
    ASSERT_GE(row, 0);
    clickRow(row);
    dialogs.modalScripts.push_back([&](QDialog* window) {
        EXPECT_EQ(WindowFieldText(window, "edtTriggerSchema"), "dev");
        // The trigger lives in schema dev while its table is in APP; the window shows each
        // separately.
        EXPECT_EQ(WindowFieldText(window, "edtTriggerTableSchema"), "APP");
        EXPECT_EQ(WindowFieldText(window, "edtTriggerGranularity"), "Statement");
        return QDialog::Rejected;
    });
    click("btnTriggerProperty");
    EXPECT_TRUE(dialogs.modalScripts.empty());
}

// Marks live in the loaded rows: filtered out and back, the mark stays.
TEST_F(TriggersTest, MarksSurviveFilteringAndTheCopyHasEveryColumn) {
    click("bntGetTriggers");
    // The mark is set on the loaded row, CHECKED on its TTrigger.
    page->grid()->markRow(rowOf(*page, "TRG_ORDERS_AD"), true);
    auto* search = control<QLineEdit>("ClearingEditTriggerName");
    // setText without Return narrows the loaded rows at once; no key press is needed for the row
    // to disappear.
    search->setText(QStringLiteral("HR."));
    EXPECT_EQ(rowOf(*page, "TRG_ORDERS_AD"), -1);
    search->setText(QStringLiteral("APP.AD"));
    // "APP.AD" leaves exactly one row, the marked one, and it still carries its mark.
    ASSERT_EQ(page->grid()->lists().displayCount(), 1);
    EXPECT_TRUE(page->grid()->lists().display()->front()->CHECKED);

    // Copies only the rows now shown: a header line and the one row, fields separated by tabs.
    click("btnTriggerCopyResult");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "trigger Schema\ttrigger Name\tOwner\tOwner Type\tTable Schema\ttable "
                        "Name\tTrigger Time\tTrigger Event\tGranularity\tValid\tCreate "
                        "Time\tQualifier\tFunc Path\tLast Ren Time\tDefiner");
    // The row gives the raw catalog letters for time, event, granularity and validity, unlike the
    // words shown in the grid.
    EXPECT_TRUE(lines[1].startsWith("APP\tTRG_ORDERS_AD\tDB2INST1\tU\tAPP\tORDERS\tA\tD\tS\tN\t"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("\tDB2INST1"));
    auto* note = control<QLabel>("txtCopyTriggerGridInfo");
    EXPECT_TRUE(note->isVisibleTo(page.get()));
    EXPECT_EQ(note->text(), "Grid Content copied  to Clipboard in a tab delimited format");
}

// The dependency button opens the dependent-objects window for the selected trigger, and the
// journal carries its name quoted as stored, in lower case.
TEST_F(TriggersTest, DependentOpensForTheChosenTrigger) {
    click("bntGetTriggers");
    const int row = rowOf(*page, "trg_emp_audit");
    ASSERT_GE(row, 0);
    clickRow(row);
    click("btnTriggerDependency");
    ASSERT_EQ(dialogs.modalTitles.size(), 1);
    EXPECT_EQ(dialogs.modalTitles[0], QStringLiteral("TfmDependentObjectGeneral"));
    EXPECT_TRUE(journal().join('\n').contains("'trg_emp_audit'"));
}

// A reload that fails to connect must not leave the previous rows visible or their buttons usable.
TEST_F(TriggersTest, AFailedReloadLeavesAnEmptyGrid) {
    click("bntGetTriggers");
    // More than four rows first, so an empty grid afterwards is a change made by the failed
    // reload.
    ASSERT_GT(page->grid()->lists().displayCount(), 4);
    // Closing and setting a wrong password makes the next load fail at login, reported once as an
    // error dialog.
    connection.close();
    connection.setPassword(QStringLiteral("wrong"));
    click("bntGetTriggers");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(control<QLabel>("txtShownCountOfTriggersFound")->text(), "No Record Found");
    for (const char* name : {"btnTriggerProperty", "btnTriggerDependency", "btnTriggerCopyResult"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
}
