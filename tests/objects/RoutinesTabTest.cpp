/*
 * Drives the procedures and functions pages against the sample database: loading, header sorting,
 * selecting, marking and searching rows. It also covers the rebind, revalidate, DDL,
 * authorization, dependents, properties and copy actions. Effects are checked in three places. The
 * first is the journal of statements sent, filtered to CALLs from a start position by callsSince.
 * The second is the messages and errors the dialogs fixture records. The third is catalog queries
 * against the sample database. Runs over marked rows open a menu that pickMarkedRecords answers,
 * and many tests check that the chosen record survives the reload each action triggers.
 */
#include "objects/FunctionsPage.h"
#include "objects/ProceduresPage.h"
#include "objects/TfmProcedureProperties.h"
#include "shell/Resource2.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/OnScreen.h"
#include "tests/support/SampleCopies.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using ProceduresTest = ObjectPageTest<ProceduresPage>;
using FunctionsTest = ObjectPageTest<FunctionsPage>;

// Last bind time of package P1234567 before any rebind; a change from it proves a rebind reached
// that package.
const QString kInitialBindTime = QStringLiteral("2026-11-30 18:20:00.000000");

// Names in displayed order, after sorting and search filtering.
QStringList procedureNames(const ProceduresPage& page) {
    QStringList names;
    for (const TProcedure* row : *page.grid()->lists().display())
        names << row->PROCNAME;
    return names;
}

// -1 when the procedure is not displayed.
int rowOf(const ProceduresPage& page, const char* name) {
    return int(procedureNames(page).indexOf(QLatin1String(name)));
}

// Builds the exact CALL text a rebind sends for a procedure in schema APP: type SP, an empty
// version, the specific name and fixed bind options. For example, SQL70001 gives
// "...('SP','APP','','SQL70001','RESOLVE ANY REOPT ONCE APREUSE YES')".
QString rebindOf(const char* specificName) {
    return QStringLiteral("CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','APP','',") +
           QLatin1Char('\'') + QLatin1String(specificName) +
           QStringLiteral("','RESOLVE ANY REOPT ONCE APREUSE YES')");
}

// The routine calls of the journal from position `from` on (the grid's reload after a
// change reads the catalog, which is not one of them).
QStringList callsSince(const QStringList& journal, qsizetype from) {
    QStringList calls;
    // The prefix test ignores case, so both spellings of a routine call count, while the SELECTs
    // of a reload are left out.
    for (const QString& statement : journal.mid(from))
        if (statement.startsWith(QLatin1String("call "), Qt::CaseInsensitive))
            calls << statement;
    return calls;
}

} // namespace

TEST_F(ProceduresTest, ButtonsWaitForRowsAndRevalidateForAnInvalidProcedure) {
    for (const char* name : {"btnStroeProcedureDDL", "BtnCopyProcedureGrid", "btnRebinddProcedure",
                             "btnStoreProcProperties", "btnProcedureAuthorization",
                             "btnProcedureDepndant", "btnRevalidateProcedure"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    click("ButtonGetProcedures");
    EXPECT_EQ(procedureNames(*page), QStringList({"CLOSE_ORDER", "REPRICE_ORDERS", "ARCHIVE_ORDERS",
                                                  "CUST_REPORT", "log_change"}));
    // After the load, rebind is on while revalidate stays off until an invalid row is chosen.
    EXPECT_TRUE(control<QPushButton>("btnRebinddProcedure")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnRevalidateProcedure")->isEnabled()); // valid row
    clickRow(rowOf(*page, "ARCHIVE_ORDERS"));
    EXPECT_TRUE(control<QPushButton>("btnRevalidateProcedure")->isEnabled());
    // Row 2 in load order is ARCHIVE_ORDERS; its status column reports the invalid image name.
    EXPECT_EQ(page->grid()->cellText(2, 3), QStringLiteral("ImageInvalidRoutine"));
}

// The row under the selection after a header sort is the one rebound, and its package's
// bind time moves.
TEST_F(ProceduresTest, RebindsTheSelectedProcedureAfterASortThroughTheHeader) {
    click("ButtonGetProcedures");
    clickHeader(2); // "Proc Name", ascending
    EXPECT_EQ(procedureNames(*page), QStringList({"ARCHIVE_ORDERS", "CLOSE_ORDER", "CUST_REPORT",
                                                  "REPRICE_ORDERS", "log_change"}));
    clickHeader(2);
    EXPECT_EQ(procedureNames(*page).first(), QStringLiteral("log_change"));
    // The third click returns to ascending, so row 1 is CLOSE_ORDER again.
    clickHeader(2);
    clickRow(1);
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    ASSERT_EQ(page->grid()->selectedDisplayRow()->PROCNAME, QStringLiteral("CLOSE_ORDER"));
    // The bind time is read straight from the catalog, independent of what the page shows.
    const QString before = catalog("SELECT LAST_BIND_TIME FROM \"SYSCAT.PACKAGES\" WHERE "
                                   "PKGNAME = 'P1234567'")
                               .value(0);
    ASSERT_EQ(before, kInitialBindTime);

    // Taken just before the click, so only this action's calls are compared.
    const qsizetype from = journal().size();
    click("btnRebinddProcedure");

    EXPECT_EQ(callsSince(journal(), from), QStringList({rebindOf("SQL70001")}));
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    EXPECT_EQ(page->grid()->selectedDisplayRow()->PROCNAME, QStringLiteral("CLOSE_ORDER"))
        << "the record stays chosen when the grid reads the procedures again";
    ASSERT_EQ(dialogs.messages.size(), 1);
    // The success message repeats the exact call followed by the success text.
    EXPECT_EQ(dialogs.messages[0], rebindOf("SQL70001") + " Successfuly Executed");
    EXPECT_NE(catalog("SELECT LAST_BIND_TIME FROM \"SYSCAT.PACKAGES\" WHERE PKGNAME = "
                      "'P1234567'")
                  .value(0),
              kInitialBindTime);
}

// The report shows the call as sent: a lower-case name upper-cased there would name another
// procedure.
TEST_F(ProceduresTest, TheReportShowsTheCallAsSent) {
    // Both catalog views are marked invalid, so the row shows as invalid and Revalidate is offered
    // for it.
    catalog("UPDATE \"SYSCAT.PROCEDURES\" SET VALID = 'N' WHERE PROCNAME = 'log_change'");
    catalog("UPDATE \"SYSCAT.ROUTINES\" SET VALID = 'N' WHERE ROUTINENAME = 'log_change'");
    click("ButtonGetProcedures");
    clickRow(rowOf(*page, "log_change"));
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    const qsizetype from = journal().size();
    click("btnRevalidateProcedure");
    // The lower-case schema and name are sent exactly as stored.
    const QString sent =
        QStringLiteral("call sysproc.admin_revalidate_db_objects('PROCEDURE','dev','log_change')");
    EXPECT_EQ(callsSince(journal(), from).join('|').toStdString(), sent.toStdString());
    EXPECT_EQ(dialogs.messages.join('|').toStdString(),
              (sent + " Successfuly Executed").toStdString());
}

// A ctrl-click on the chosen procedure leaves none: the row buttons turn off and the
// "Selected Record" launchers send nothing (not the grid's current, unselected row).
TEST_F(ProceduresTest, WithNoProcedureChosenNothingIsReboundOrRevalidated) {
    click("ButtonGetProcedures");
    clickRow(rowOf(*page, "ARCHIVE_ORDERS")); // invalid: Revalidate offered
    // After a header sort, the selection stays on the same record rather than the same row index.
    clickHeader(2);
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    ASSERT_EQ(page->grid()->selectedDisplayRow()->PROCNAME, QStringLiteral("ARCHIVE_ORDERS"));
    EXPECT_TRUE(control<QPushButton>("btnRevalidateProcedure")->isEnabled());

    // Ctrl-clicking the selected row deselects it. The view may keep a current index, but nothing
    // is selected.
    const QPoint at =
        table()->visualRect(table()->model()->index(rowOf(*page, "ARCHIVE_ORDERS"), 1)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(page->grid()->selectedDisplayRow(), nullptr);
    for (const char* name :
         {"btnRebinddProcedure", "btnRevalidateProcedure", "btnStoreProcProperties",
          "btnStroeProcedureDDL", "btnProcedureAuthorization", "btnProcedureDepndant"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;

    // Neither the buttons nor the launchers run by name may send anything. Comparing whole journal
    // lengths rules out any statement, not only CALLs.
    const qsizetype before = journal().size();
    click("btnRebinddProcedure");
    click("btnRevalidateProcedure");
    Launchers().Run(QStringLiteral("RebindOneProcedure"));
    Launchers().Run(QStringLiteral("RevalidateOneProcedure"));
    EXPECT_EQ(journal().size(), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Choosing a valid row turns rebind back on but not revalidate.
    clickRow(rowOf(*page, "CUST_REPORT"));
    EXPECT_TRUE(control<QPushButton>("btnRebinddProcedure")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnRevalidateProcedure")->isEnabled()) << "a valid row";
}

TEST_F(ProceduresTest, MarkedProceduresAreRevalidatedAndReboundEachOnce) {
    click("ButtonGetProcedures");
    page->grid()->markRow(rowOf(*page, "ARCHIVE_ORDERS"), true);
    page->grid()->markRow(rowOf(*page, "CUST_REPORT"), true);
    clickRow(0); // a valid row selected: the marks still allow revalidation
    ASSERT_TRUE(control<QPushButton>("btnRevalidateProcedure")->isEnabled());

    qsizetype from = journal().size();
    click("btnRevalidateProcedure");
    // The button opens the selected-or-marked menu, and pickMarkedRecords chooses the marked item.
    // Both marked rows are then sent in display order, not the selected row 0.
    pickMarkedRecords();
    EXPECT_EQ(callsSince(journal(), from),
              QStringList({"call sysproc.admin_revalidate_db_objects('PROCEDURE','APP',"
                           "'ARCHIVE_ORDERS')",
                           "call sysproc.admin_revalidate_db_objects('PROCEDURE','APP',"
                           "'CUST_REPORT')"}));
    // The whole run is reported in one message, with one success line per routine.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].count(QStringLiteral("Successfuly Executed")), 2)
        << dialogs.messages[0].toStdString();
    // Revalidation must show in both the PROCEDURES and the ROUTINES views.
    EXPECT_EQ(catalog("SELECT VALID FROM \"SYSCAT.PROCEDURES\" WHERE PROCNAME = "
                      "'ARCHIVE_ORDERS'"),
              QStringList({"Y"}));
    EXPECT_EQ(catalog("SELECT VALID FROM \"SYSCAT.ROUTINES\" WHERE ROUTINENAME = "
                      "'ARCHIVE_ORDERS'"),
              QStringList({"Y"}));

    // The grid read the procedures again: the new state shows, the marks and the chosen
    // record stay, so the marked rows can be rebound next.
    EXPECT_EQ(page->grid()->cellText(rowOf(*page, "ARCHIVE_ORDERS"), 3),
              QStringLiteral("ImageValidRoutine"));
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    EXPECT_EQ(page->grid()->selectedDisplayRow()->PROCNAME, procedureNames(*page).value(0));
    from = journal().size();
    // Rebinding the marked rows goes by their specific names: ARCHIVE_ORDERS is SQL70005 and
    // CUST_REPORT is SQL70006.
    click("btnRebinddProcedure");
    pickMarkedRecords();
    EXPECT_EQ(callsSince(journal(), from),
              QStringList({rebindOf("SQL70005"), rebindOf("SQL70006")}));

    // A fresh load still shows the routine as valid, so the change reached the catalog and not
    // only the grid.
    click("ButtonGetProcedures");
    EXPECT_EQ(page->grid()->cellText(rowOf(*page, "ARCHIVE_ORDERS"), 3),
              QStringLiteral("ImageValidRoutine"));
}

// The chosen procedure hidden by a search typed key by key stays chosen through a
// revalidation of the marked ones, which reads the grid again: erasing the search key by key
// selects it at each step that shows it, none before, and "More" opens it, not the first row.
TEST_F(ProceduresTest, AChosenProcedureHiddenByTheSearchComesBackAfterTheMarkedAreRevalidated) {
    click("ButtonGetProcedures");
    const int chosen = rowOf(*page, "REPRICE_ORDERS");
    ASSERT_GT(chosen, 0);
    clickRow(chosen);
    // Marked through the grid's own mark control, the way a user would mark it.
    gui::clickMark(table(), rowOf(*page, "ARCHIVE_ORDERS"));
    ASSERT_TRUE(page->grid()->anyMarked());
    auto* search = control<QLineEdit>("SearchStoreProcbyName");
    auto* more = control<QPushButton>("btnStoreProcProperties");
    // Each call checks that the chosen procedure is selected, and More is enabled, exactly when
    // the current search shows it.
    auto expectChoiceFollowsTheSearch = [&] {
        SCOPED_TRACE(search->text().toStdString());
        const bool shown = rowOf(*page, "REPRICE_ORDERS") >= 0;
        const TProcedure* selected = page->grid()->selectedDisplayRow();
        EXPECT_EQ(selected ? selected->PROCNAME : QStringLiteral("<none>"),
                  shown ? QStringLiteral("REPRICE_ORDERS") : QStringLiteral("<none>"));
        EXPECT_EQ(more->isEnabled(), shown);
    };
    // Typing ARCH hides REPRICE_ORDERS, the chosen one, and leaves only the marked row.
    QTest::keyClicks(search, "ARCH");
    ASSERT_EQ(procedureNames(*page), QStringList{"ARCHIVE_ORDERS"});

    const qsizetype from = journal().size();
    click("btnRevalidateProcedure");
    pickMarkedRecords();
    ASSERT_EQ(callsSince(journal(), from),
              QStringList{"call sysproc.admin_revalidate_db_objects('PROCEDURE','APP',"
                          "'ARCHIVE_ORDERS')"});
    expectChoiceFollowsTheSearch();
    // Erasing one key at a time checks each shorter search in turn, down to the empty one.
    while (!search->text().isEmpty()) {
        QTest::keyClick(search, Qt::Key_Backspace);
        expectChoiceFollowsTheSearch();
    }
    QString title;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        title = window->findChild<QLabel*>("txtTitle")->text();
        return int(QDialog::Rejected);
    });
    // More must open the chosen record, not whichever row is displayed first.
    click("btnStoreProcProperties");
    EXPECT_EQ(title, "Procedure: APP.REPRICE_ORDERS");
}

TEST_F(ProceduresTest, ARoutineGoneFromTheCatalogFailsItsRebindWithTheServersError) {
    click("ButtonGetProcedures");
    // Removing SQL70004 after loading keeps REPRICE_ORDERS in the grid, but the server rejects its
    // rebind.
    catalog("DELETE FROM \"SYSCAT.ROUTINES\" WHERE SPECIFICNAME = 'SQL70004'");
    clickRow(rowOf(*page, "REPRICE_ORDERS"));
    click("btnRebinddProcedure");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a failed rebind is an error";
    ASSERT_EQ(dialogs.errors.size(), 1);
    const QString message = dialogs.errors[0];
    // The error names the command, then quotes the server text from its SQL code through its
    // SQLSTATE.
    EXPECT_TRUE(
        message.startsWith("Command: " + rebindOf("SQL70004") + " returned this error:\nSQL0204N"))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith("SQLSTATE=42704")) << message.toStdString();
}

TEST_F(ProceduresTest, CopyPutsTheShownRowsOnTheClipboard) {
    // Set before loading, so the load is narrowed to schema app and name cust: only CUST_REPORT.
    control<QLineEdit>("SearchStoreProcbyName")->setText(QStringLiteral("app.cust"));
    click("ButtonGetProcedures");
    click("BtnCopyProcedureGrid");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Proc. Schema\tProc Name\tStatus\tSpecific Name\tDefiner\tparams\tCreate "
                        "Time\tLanguage\tContains SQL\tProgram Type\tResult Set");
    EXPECT_TRUE(lines[1].startsWith("APP\tCUST_REPORT\tY\tSQL70006\tDB2INST1\t1\t"));
    // LANGUAGE keeps its stored padding to the column width.
    EXPECT_TRUE(lines[1].endsWith("\tC       \tREAD DATA\tMAIN\t1")) << lines[1].toStdString();
    EXPECT_EQ(control<QLabel>("txtInfoStoreProcedureGridCopied")->text(),
              "Grid Content copied to the Clipboard in a tab delimited format");
}

TEST_F(ProceduresTest, AFailedReloadLeavesAnEmptyGridAndATypedQuoteStaysText) {
    click("ButtonGetProcedures");
    ASSERT_EQ(page->grid()->lists().displayCount(), 5);
    // Closing the connection and changing the password makes the next reload fail to connect.
    connection.close();
    connection.setPassword(QStringLiteral("wrong"));
    click("ButtonGetProcedures");
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The failed reload clears the grid instead of keeping old rows, and with no rows the row
    // buttons go off.
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(control<QLabel>("txtShownCountOfStoreProcFound")->text(), "No Record Found");
    EXPECT_FALSE(control<QPushButton>("btnRebinddProcedure")->isEnabled());

    // The right password is restored so the quote case reaches the server.
    connection.close();
    connection.setPassword(QStringLiteral("db2inst1"));
    auto* search = control<QLineEdit>("SearchStoreProcbyName");
    search->setText(QStringLiteral("x' OR '1'='1"));
    // Enter reloads with the search text. The quote is doubled, so the statement runs, finds
    // nothing and adds no error.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_TRUE(journal().last().contains("'%X'' OR ''1''=''1%'"));
}

// The SQL body comes from the routine text in the SQL form; an external routine has none.
TEST_F(ProceduresTest, PropertyWindowsOfAnSqlAndAnExternalProcedure) {
    // CLP syntax is switched on, yet the body checks below still expect the SQL form.
    App().preferences.usedb2clpsyntax = true;
    click("ButtonGetProcedures");
    QMap<QString, QString> shown;
    // One script records both property windows. It shows each window briefly to check placement,
    // then clears shown so the second window's fields cannot mix with the first's.
    auto record = [&](QDialog* window) {
        window->show();
        ExpectOnScreen(window);
        window->hide();
        shown.clear();
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            shown[edit->objectName()] = edit->text();
        shown["title"] = window->findChild<QLabel*>("txtTitle")->text();
        shown["body"] = window->findChild<QPlainTextEdit*>("MemoBody")->toPlainText();
        // The status image is read from the label's imageName property, not from its pixmap.
        shown["image"] = window->findChild<QLabel*>("imgStatus")->property("imageName").toString();
        shown["caption"] = window->windowTitle();
        return int(QDialog::Rejected);
    };
    dialogs.modalScripts.push_back(record);
    clickRow(rowOf(*page, "ARCHIVE_ORDERS"));
    click("btnStoreProcProperties");
    EXPECT_EQ(shown["caption"], "Procedure Properties");
    EXPECT_EQ(shown["title"], "Procedure: APP.ARCHIVE_ORDERS");
    EXPECT_EQ(shown["edtSPECIFICNAME"], "SQL70005");
    // The trailing spaces come from the fixed-width column and must reach the edit unchanged.
    EXPECT_EQ(shown["edtLANGUAGE"], "SQL     "); // CHAR(8), as stored
    EXPECT_EQ(shown["edtPARM_COUNT"], "1");
    EXPECT_EQ(shown["image"], "ImageInvalidRoutine");
    // A body holding ';' ends with the terminator the script switches to for it.
    EXPECT_TRUE(
        shown["body"].startsWith("--#SET TERMINATOR @\nCREATE PROCEDURE APP.ARCHIVE_ORDERS"));
    EXPECT_TRUE(shown["body"].endsWith("END@\n--#SET TERMINATOR ;")) << shown["body"].toStdString();

    dialogs.modalScripts.push_back(record);
    clickRow(rowOf(*page, "CUST_REPORT"));
    click("btnStoreProcProperties");
    EXPECT_EQ(shown["edtORIGIN"], "user-defined, external");
    EXPECT_EQ(shown["edtP_IMPLEMENTATION"], "custrpt!cust_report");
    EXPECT_EQ(shown["edtPROGRAM_TYPE"], "MAIN");
    EXPECT_EQ(shown["edtREMARKS"], "Customer report, external C");
    // The external procedure's body uses the SQL-form null text even though CLP syntax is on.
    EXPECT_EQ(shown["body"],
              "-- The body for routine with specific name SQL70006 is shown as null");
    EXPECT_EQ(dialogs.modalTitles,
              QStringList({"TfmProcedureProperties", "TfmProcedureProperties"}));
}

// A routine text holding characters the body memo shows otherwise (a no-break space as a
// blank; CR, CR LF, U+2028, U+2029 as a line feed), given to the routine `name`'s every
// overload.
QString GiveLookalikeText(const char* name) {
    // The kind follows the name: REPRICE_ORDERS gets a procedure text, any other name a function
    // text.
    const QString text = QStringLiteral("CREATE %1 APP.%2 ()\r\nLANGUAGE\u00a0SQL\rRETURN "
                                        "'order\u2028notes'\u2029-- end")
                             .arg(QLatin1String(name) == QLatin1String("REPRICE_ORDERS")
                                      ? QStringLiteral("PROCEDURE")
                                      : QStringLiteral("FUNCTION"),
                                  QLatin1String(name));
    // Every routine with that name gets the text, so both ORDER_TOTAL overloads change. Rewriting
    // the sample catalog makes the next load read it.
    for (auto& routine : sample::SampleInstance::instance().state().database.routines)
        if (routine.name == QLatin1String(name))
            routine.text = text;
    RewriteSampleCatalog();
    return text;
}

// "Copy Body" of a procedure that is not the first copies its text as read.
TEST_F(ProceduresTest, CopyBodyTakesTheTextAsRead) {
    const QString text = GiveLookalikeText("REPRICE_ORDERS");
    click("ButtonGetProcedures");
    QString copied;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        window->findChild<QPushButton*>("btnCopyStatements")->click();
        copied = QGuiApplication::clipboard()->text();
        return int(QDialog::Rejected);
    });
    const int row = rowOf(*page, "REPRICE_ORDERS");
    // The row must be past the first, so a copy that always took row 0 would fail.
    ASSERT_GT(row, 0);
    clickRow(row);
    click("btnStoreProcProperties");
    // The queue is empty only if the properties window opened and ran the script.
    ASSERT_TRUE(dialogs.modalScripts.empty());
    // Only containment is checked here, while the function version below requires an exact match.
    EXPECT_TRUE(copied.contains(text)) << copied.toStdString();
}

TEST_F(ProceduresTest, PropertiesOfAProcedureThatIsGoneShowAMessageAndNoWindow) {
    // Loading by an unknown name gives an empty record. Showing it reports the missing procedure
    // by schema and name and opens no window.
    const TProcedure gone = LoadProcedureProperties(connection, "APP", "NO_SUCH");
    ShowProcedureProperties(page.get(), connection, gone);
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList({"The procedure APP.NO_SUCH no longer exists in the "
                                             "database."}));
}

TEST_F(FunctionsTest, RevalidatesTheSelectedFunctionAndShowsAnExternalOnesProperties) {
    click("btnGetFunctions");
    ASSERT_EQ(page->grid()->lists().displayCount(), 3);
    // Row 2 of three is CUST_SCORE.
    clickRow(2);
    const TFunction* score = page->grid()->selectedDisplayRow();
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->FUNCNAME, QStringLiteral("CUST_SCORE"));
    const qsizetype from = journal().size();
    // The functions page's bind button sends a revalidate call, not a package rebind.
    click("btnBindFunction");
    EXPECT_EQ(
        callsSince(journal(), from),
        QStringList({"call sysproc.admin_revalidate_db_objects('FUNCTION','APP','CUST_SCORE')"}));
    // The grid read the functions again and keeps the chosen one.
    score = page->grid()->selectedDisplayRow();
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->FUNCNAME, QStringLiteral("CUST_SCORE"));
    EXPECT_EQ(dialogs.messages.last(), "call sysproc.admin_revalidate_db_objects('FUNCTION','APP',"
                                       "'CUST_SCORE') Successfuly Executed");

    QMap<QString, QString> shown;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            shown[edit->objectName()] = edit->text();
        shown["title"] = window->findChild<QLabel*>("txtTitle")->text();
        shown["body"] = window->findChild<QPlainTextEdit*>("MemoBody")->toPlainText();
        return int(QDialog::Rejected);
    });
    click("btnFunctionProperties");
    // The title shows the function type in parentheses, taken from the record itself.
    EXPECT_EQ(shown["title"], "Function: APP.CUST_SCORE (" + score->T_TYPE + ")");
    EXPECT_EQ(shown["edtCARDINALITY"], "3,000,000,000");
    // Selectivity and I/O values appear as plain numbers, with no grouping.
    EXPECT_EQ(shown["edtSELECTIVITY"], "0");
    EXPECT_EQ(shown["edtIOS_PER_INVOC"], "-1");
    // An external function shows an empty body.
    EXPECT_EQ(shown["body"], "");
}

// "Copy Function Body" of a function that is not the first copies its body as read.
TEST_F(FunctionsTest, CopyFunctionBodyTakesTheBodyAsRead) {
    const QString text = GiveLookalikeText("ORDER_TOTAL");
    click("btnGetFunctions");
    int row = -1;
    // The search starts at 1, so the ORDER_TOTAL row found is never the first row.
    for (int r = 1; r < page->grid()->lists().displayCount() && row < 0; ++r)
        if (page->grid()->lists().displayed(r)->FUNCNAME == QLatin1String("ORDER_TOTAL"))
            row = r;
    ASSERT_GT(row, 0);
    QString copied;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        window->findChild<QPushButton*>("btnCopyStatements")->click();
        copied = QGuiApplication::clipboard()->text();
        return int(QDialog::Rejected);
    });
    clickRow(row);
    click("btnFunctionProperties");
    ASSERT_TRUE(dialogs.modalScripts.empty());
    EXPECT_EQ(copied.toStdString(), text.toStdString());
}

TEST_F(FunctionsTest, MarkedFunctionsKeepDdlOfferedWhenTheSearchHidesThem) {
    click("btnGetFunctions");
    page->grid()->markRow(0, true);
    // A search matching nothing hides the marked row. DDL stays on because a mark exists, while
    // properties go off since no shown row is selected.
    control<QLineEdit>("SearchFunctionbyName")->setText(QStringLiteral("nothing"));
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_TRUE(control<QPushButton>("btnFunctionDDL")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnFunctionProperties")->isEnabled());
    const qsizetype from = journal().size();
    click("btnBindFunction");
    // The marked function is revalidated even though no row is displayed.
    pickMarkedRecords();
    EXPECT_EQ(
        callsSince(journal(), from),
        QStringList({"call sysproc.admin_revalidate_db_objects('FUNCTION','APP','ORDER_TOTAL')"}));
    // Read again under the same search, the hidden function stays marked.
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_TRUE(page->grid()->anyMarked());
    EXPECT_TRUE(control<QPushButton>("btnFunctionDDL")->isEnabled());
}

// DDL and Dependents open their windows for the selected procedure, or the DDL of every
// marked one through the menu.
TEST_F(ProceduresTest, DdlAndDependentsOfTheSelectedOrMarkedProcedures) {
    // SQL syntax, so the DDL carries the terminator switch lines.
    App().preferences.usedb2clpsyntax = false;
    click("ButtonGetProcedures");
    QStringList memos;
    auto readDdl = [&](QDialog* window) {
        memos << window->findChild<QPlainTextEdit*>("DDlMemo")->toPlainText();
        return int(QDialog::Rejected);
    };
    dialogs.modalScripts.push_back(readDdl);
    clickRow(rowOf(*page, "REPRICE_ORDERS"));
    click("btnStroeProcedureDDL");
    ASSERT_EQ(memos.size(), 1);
    EXPECT_TRUE(memos[0].startsWith("--#SET TERMINATOR @\nCREATE PROCEDURE APP.REPRICE_ORDERS"))
        << memos[0].toStdString();

    // Once rows are marked, the DDL button opens a menu. Picking the marked records builds one DDL
    // of both marked routines and leaves out the selected REPRICE_ORDERS.
    page->grid()->markRow(rowOf(*page, "CLOSE_ORDER"), true);
    page->grid()->markRow(rowOf(*page, "ARCHIVE_ORDERS"), true);
    dialogs.modalScripts.push_back(readDdl);
    click("btnStroeProcedureDDL");
    pickMarkedRecords();
    ASSERT_EQ(memos.size(), 2);
    EXPECT_TRUE(memos[1].contains("CREATE PROCEDURE APP.CLOSE_ORDER"));
    EXPECT_TRUE(memos[1].contains("CREATE PROCEDURE APP.ARCHIVE_ORDERS"));
    EXPECT_FALSE(memos[1].contains("REPRICE_ORDERS"));

    QString title;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        title = window->findChild<QLabel*>("txtTableSpaceName")->text();
        return int(QDialog::Rejected);
    });
    // Dependents use the selected row, not the marks; its title may name the procedure or its
    // specific name.
    click("btnProcedureDepndant");
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDDL", "TfmDDL", "TfmDependentObjectGeneral"}));
    EXPECT_TRUE(title.contains("REPRICE_ORDERS") || title.contains("SQL70004"))
        << title.toStdString();
}

// Authorization offers the two-item menu over marked rows, as the DDL button does.
TEST_F(FunctionsTest, AuthorizationOffersTheSelectedOrTheMarkedRecords) {
    click("btnGetFunctions");
    click("btnFunctionAuthorization"); // nothing marked: the one-function launcher, no menu
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    page->grid()->markRow(1, true);
    click("btnFunctionAuthorization");
    EXPECT_EQ(QApplication::activePopupWidget(),
              resources2.menu(QStringLiteral("PopupFunctionAuthorization")));
    // Closes the popup so it does not stay open after the test.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Names stored in lower case are found by typing and by Enter alike, whatever the case typed.
TEST_F(ProceduresTest, TypingAndEnterFindTheSameRowsLowerCaseNamesIncluded) {
    click("ButtonGetProcedures");
    auto* search = control<QLineEdit>("SearchStoreProcbyName");
    const std::pair<const char*, QStringList> cases[] = {
        {"dev", {"log_change"}},
        {"log", {"log_change"}},
        {"DEV.LOG_", {"log_change"}},
        {"app.close", {"CLOSE_ORDER"}},
    };
    for (const auto& [text, names] : cases) {
        search->clear();
        click("ButtonGetProcedures"); // every procedure loaded, then narrowed by typing
        QTest::keyClicks(search, QLatin1String(text));
        EXPECT_EQ(procedureNames(*page), names) << text << " typed";
        // Enter reloads from the server with the search text. It must give the same rows as the
        // local filter, lower-case stored names included, whatever case was typed.
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(procedureNames(*page), names) << text << " read";
    }
}

// Dependents read the routine by its specific name, of the selected row: a procedure's
// name is not its specific name, and two functions share one name.
TEST_F(ProceduresTest, DependentsGoBySpecificNameOfTheSelectedRow) {
    click("ButtonGetProcedures");
    clickRow(rowOf(*page, "REPRICE_ORDERS"));
    QStringList bases;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* grid = window->findChild<QTableView*>();
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            bases << grid->model()->index(r, 2).data().toString();
        return int(QDialog::Rejected);
    });
    click("btnProcedureDepndant");
    // Dependents are read by specific name, and REPRICE_ORDERS's specific name is SQL70004.
    EXPECT_TRUE(journal().last().contains("SPECIFICNAME =  'SQL70004'"))
        << journal().last().toStdString();
    bases.sort();
    // Column 2 of the dependents grid holds the base object names, including another routine's
    // specific name.
    EXPECT_EQ(bases, QStringList({"ORDER_SEQ", "SQL70001", "V_OPEN_ORDERS"}));
}

TEST_F(FunctionsTest, DependentsOfTheSelectedFunctionNotTheFirst) {
    click("btnGetFunctions");
    clickRow(1); // the second ORDER_TOTAL
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    ASSERT_EQ(page->grid()->selectedDisplayRow()->SPECIFICNAME, QStringLiteral("ORDER_TOTAL_CUST"));
    // This script closes the window at once; only the statement sent is checked.
    dialogs.modalScripts.push_back([](QDialog*) { return int(QDialog::Rejected); });
    click("btnFuntionDependants");
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDependentObjectGeneral"}));
    EXPECT_TRUE(journal().last().contains("SPECIFICNAME =  'ORDER_TOTAL_CUST'"))
        << journal().last().toStdString();
}

TEST_F(FunctionsTest, CopyHeaderAndTheSelectedRowsFields) {
    click("btnGetFunctions");
    click("BtnCopyFunctionsGrid");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // Expects the header plus at least three function lines. lines[2] is the second function, the
    // ORDER_TOTAL overload named ORDER_TOTAL_CUST.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Func. Schema\tFunc Name\tSpecific Name\tDefiner\tparams\tCreate "
                        "Time\tLanguage\tContains SQL\tOrigin\tType");
    EXPECT_TRUE(lines[2].startsWith("APP\tORDER_TOTAL\tORDER_TOTAL_CUST\t"))
        << lines[2].toStdString();
}

// A marked rebind run goes on after one routine fails: the ones after it are rebound.
TEST_F(ProceduresTest, MarkedRebindGoesOnAfterAFailure) {
    click("ButtonGetProcedures");
    for (const char* name : {"CLOSE_ORDER", "REPRICE_ORDERS", "CUST_REPORT"})
        page->grid()->markRow(rowOf(*page, name), true);
    // The catalog row is removed after loading, so the marked REPRICE_ORDERS row stays on the
    // page.
    catalog("DELETE FROM \"SYSCAT.ROUTINES\" WHERE SPECIFICNAME = 'SQL70004'"); // REPRICE_ORDERS
    const qsizetype from = journal().size();
    click("btnRebinddProcedure");
    pickMarkedRecords();
    // All three calls are sent in display order, even though the middle one fails.
    EXPECT_EQ(callsSince(journal(), from),
              QStringList({rebindOf("SQL70001"), rebindOf("SQL70004"), rebindOf("SQL70006")}));
    // One failure puts the whole report in the error box.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QString report = dialogs.errors.join('\n');
    // The report holds two successes and one SQL0204N failure.
    EXPECT_EQ(report.count(QStringLiteral("Successfuly Executed")), 2) << report.toStdString();
    EXPECT_EQ(report.count(QStringLiteral("SQL0204N")), 1) << report.toStdString();
    // The package's bind time moved, so the rebind before the failure took effect.
    EXPECT_NE(catalog("SELECT LAST_BIND_TIME FROM \"SYSCAT.PACKAGES\" WHERE PKGNAME = 'P1234567'")
                  .value(0),
              kInitialBindTime); // CLOSE_ORDER's package, before the failure
}
