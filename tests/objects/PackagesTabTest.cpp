/*
 * Drives the packages page through its buttons, header clicks and search box against the sample
 * catalog, then checks the grid, the clipboard text and the modal windows each action opens.
 * packageKeys turns the displayed rows into name-plus-version keys. packageRow uses those keys to
 * find a row, and the same keys let tests compare whole orderings. Window contents are read by
 * scripts pushed onto dialogs.modalScripts before the click that opens the window; each script
 * returns Rejected. Some tests delete catalog rows after the grid is loaded, so the page still
 * shows a package or statements the database no longer has.
 */
#include "objects/PackagesPage.h"
#include "tests/objects/ObjectPagesFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using PackagesTest = ObjectPageTest<PackagesPage>;

// Keys follow the displayed order, so they reflect both sorting and search filtering. A package
// with an empty version is keyed by its name alone; otherwise the key is the name, a space and the
// version. For example, P_ORDERS at version 2.0 gives "P_ORDERS 2.0", while P_BATCH, which has no
// version, stays "P_BATCH".
QStringList packageKeys(const PackagesPage& page) {
    QStringList keys;
    for (const TPackage* row : *page.grid()->lists().display())
        keys << row->PKGNAME + (row->PKGVERSION.isEmpty() ? QString() : " " + row->PKGVERSION);
    return keys;
}

// Returns -1 when no displayed row has that key, since indexOf finds nothing, for example after a
// search hides the package.
int packageRow(const PackagesPage& page, const char* key) {
    return int(packageKeys(page).indexOf(QLatin1String(key)));
}

} // namespace

TEST_F(PackagesTest, SortsByIdNumericallyAndReversesOnASecondClick) {
    click("btnGetpackages");
    const QStringList loaded = packageKeys(*page);
    // Clicking another column first sets up the shared sort direction, so the following click on
    // the ID column sorts descending. This test expects that to be the exact reverse of the load
    // order.
    clickHeader(6); // "Pck. Owner"
    clickHeader(1); // "Pck. ID": the shared direction flips to descending
    QStringList reversed = loaded;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(packageKeys(*page), reversed);
    // A second click on the same header restores the load order, so direction toggles per click.
    clickHeader(1);
    EXPECT_EQ(packageKeys(*page), loaded);
    // Column 5 of the P_BATCH row reports an image name rather than plain text.
    EXPECT_EQ(page->grid()->cellText(packageRow(*page, "P_BATCH"), 5),
              QStringLiteral("image_pocj_inoperative"));
}

TEST_F(PackagesTest, CopyWritesTheLastUseAsADate) {
    // The search text is set before loading, so the load itself is narrowed to the one package.
    control<QLineEdit>("SearchPackageName")->setText(QStringLiteral("NULLID.SYS"));
    click("btnGetpackages");
    click("BtnCopyPackageGrid");
    // Two parts after splitting on newline means one header line, one data line and no trailing
    // line break after the data row.
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Package id\tPackage Schema\tPackage Name\tVersion\tStatus\tOwner\tDefault "
                        "Schema\tBound by\tCreate Time\tLast used");
    EXPECT_TRUE(
        lines[1].startsWith("4295032833\tNULLID\tSYSSH200\t\tY\tDB2INST1\tNULLID\tDB2INST1\t"));
    // The last field, the last use, is written as a date only. The stream output prints the whole
    // line if the check fails.
    EXPECT_TRUE(lines[1].endsWith("\t12/10/26")) << lines[1].toStdString();
}

// LASTUSED is a date: the grid shows no made-up time of day.
TEST_F(PackagesTest, TheGridShowsTheLastUseAsADate) {
    click("btnGetpackages");
    // Column 10 is first confirmed by its header text, so a column reorder fails here rather than
    // comparing the wrong cells.
    const int lastUsed = 10;
    ASSERT_EQ(table()->model()->headerData(lastUsed, Qt::Horizontal).toString(),
              QStringLiteral("Pck Last Used"));
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        EXPECT_EQ(page->grid()->cellText(row, lastUsed), QStringLiteral("12/10/26")) << row;
}

TEST_F(PackagesTest, StatementsFollowTheSelectedRowAndWordWrap) {
    click("btnGetpackages");
    // Selecting the 2.0 row decides which version's statements the window lists.
    page->grid()->selectRow(packageRow(*page, "P_ORDERS 2.0"));
    QStringList texts;
    bool wrapsAfterUntick = true;
    // The script runs while the statements window is open. It records the package label and the
    // memo, clicks the second statement row and records the memo again, then unticks word wrap and
    // reads the wrap mode before returning.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* grid = window->findChild<QTableView*>("GridPackageStatements");
        auto* memo = window->findChild<QPlainTextEdit*>("Memo1");
        texts << window->findChild<QLabel*>("texPackageName")->text() << memo->toPlainText();
        // The selected version's statements only, each row naming it.
        EXPECT_EQ(grid->model()->rowCount(), 2);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            EXPECT_EQ(grid->model()->index(row, 3).data().toString(), "2.0");
        // Clicking the centre of row 1's first cell through the viewport selects it as a mouse
        // would, and the memo must follow that selection.
        const QPoint last = grid->visualRect(grid->model()->index(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last);
        texts << memo->toPlainText();
        window->findChild<QCheckBox*>("chkWordWrap")->setChecked(false);
        wrapsAfterUntick = memo->lineWrapMode() != QPlainTextEdit::NoWrap;
        // Returning Rejected closes the window; the recorded strings are checked after the button
        // click returns.
        return int(QDialog::Rejected);
    });
    click("btnPkgStatements");
    EXPECT_EQ(texts, QStringList({"Package: APP.P_ORDERS",
                                  "DECLARE C1 CURSOR FOR SELECT ORDER_ID, AMOUNT FROM "
                                  "APP.V_OPEN_ORDERS",
                                  "UPDATE APP.ORDERS SET STATUS = 'S' WHERE ORDER_ID = :H1"}));
    EXPECT_FALSE(wrapsAfterUntick);

    // The statements are removed after the grid was loaded, so the P_BATCH row stays but the
    // button finds nothing to show.
    catalog("DELETE FROM \"SYSCAT.STATEMENTS\" WHERE PKGNAME = 'P_BATCH'");
    page->grid()->selectRow(packageRow(*page, "P_BATCH"));
    click("btnPkgStatements");
    EXPECT_EQ(dialogs.messages, QStringList({"No statement found for this package"}));
    // Only the first window's title is listed, so the empty case shows a message and opens no
    // second statements window.
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmPackageStatements"}));
}

TEST_F(PackagesTest, MoreShowsTheSelectedVersionOrSaysThePackageIsGone) {
    click("btnGetpackages");
    QMap<QString, QString> shown;
    // The script records every line edit by object name, plus the status label and the window
    // caption, into one map.
    dialogs.modalScripts.push_back([&](QDialog* window) {
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            shown[edit->objectName()] = edit->text();
        shown["status"] = window->findChild<QLabel*>("txtStatus")->text();
        shown["caption"] = window->windowTitle();
        return int(QDialog::Rejected);
    });
    // clickRow selects through the view, unlike the programmatic selectRow used in the statements
    // test.
    clickRow(packageRow(*page, "P_ORDERS 2.0"));
    click("btnPackageProperties");
    EXPECT_EQ(shown["caption"], "Function Properties");
    EXPECT_EQ(shown["edtPKGVERSION"], "2.0");
    EXPECT_EQ(shown["status"], "Package Needs Rebinding");
    // Isolation is decoded to a code, a colon and a description; the expected text keeps a
    // trailing space.
    EXPECT_EQ(shown["edtISOLATION"], "RR: Repeatable Read ");

    // Deleting the catalog row after loading leaves a package on the page that the database no
    // longer has. Properties then reports it by schema and name and opens no second window.
    catalog("DELETE FROM \"SYSCAT.PACKAGES\" WHERE PKGNAME = 'P_BATCH'");
    clickRow(packageRow(*page, "P_BATCH"));
    click("btnPackageProperties");
    EXPECT_EQ(dialogs.messages,
              QStringList({"The package APP.P_BATCH no longer exists in the database."}));
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmPackageProperties"}));
}

TEST_F(PackagesTest, DependentsOfTheSelectedPackage) {
    click("btnGetpackages");
    QStringList shown;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* grid = window->findChild<QTableView*>();
        // The null check on grid keeps the script from crashing when no table view exists. shown
        // then stays empty, and the contains check reports the failure.
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << grid->model()->index(row, column).data().toString();
        return int(QDialog::Rejected);
    });
    clickRow(packageRow(*page, "P_BATCH"));
    click("btnDependenOfPakgtObjects");
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmDependentObjectGeneral"}));
    // Any cell may hold the dependent, so every cell is collected and dumped on failure.
    EXPECT_TRUE(shown.contains("ORDER_LINES")) << shown.join('|').toStdString();
}

// Two versions of one package: two rows told apart by their version, each with its own
// dependents and statements.
TEST_F(PackagesTest, EachVersionShowsItsOwnRowDependentsAndStatements) {
    click("btnGetpackages");
    const int v1 = packageRow(*page, "P_ORDERS 1.0");
    const int v2 = packageRow(*page, "P_ORDERS 2.0");
    // A missing key gives -1 and stops the test here before rows are used.
    ASSERT_GE(v1, 1);
    ASSERT_GE(v2, 1);
    QStringList versions;
    // The version column is found by its header text instead of a fixed index.
    for (int row : {v1, v2})
        for (int column = 0; column < page->grid()->table()->model()->columnCount(); ++column)
            if (page->grid()->table()->model()->headerData(column, Qt::Horizontal) ==
                QStringLiteral("Pck. Version"))
                versions << page->grid()->cellText(row, column);
    EXPECT_EQ(versions, QStringList({"1.0", "2.0"}));

    // Version 1.0 depends on one view and has one statement, while 2.0 depends on two objects and
    // has two statements. The count of dependents therefore doubles as the expected count of
    // statements.
    const std::pair<int, QStringList> cases[] = {{v1, {"V_OPEN_ORDERS"}},
                                                 {v2, {"ORDERS", "V_OPEN_ORDERS"}}};
    for (const auto& [row, objects] : cases) {
        QStringList shown;
        int statements = -1;
        // Two scripts are queued in the order their windows open below: dependents first, then
        // statements. Only cells containing ORDERS are kept, which drops the values of other
        // columns.
        dialogs.modalScripts.push_back([&](QDialog* window) {
            auto* grid = window->findChild<QTableView*>();
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    if (grid->model()->index(r, c).data().toString().contains("ORDERS"))
                        shown << grid->model()->index(r, c).data().toString();
            return int(QDialog::Rejected);
        });
        dialogs.modalScripts.push_back([&](QDialog* window) {
            statements =
                window->findChild<QTableView*>("GridPackageStatements")->model()->rowCount();
            return int(QDialog::Rejected);
        });
        clickRow(row);
        click("btnDependenOfPakgtObjects");
        click("btnPkgStatements");
        // Sorted because the dependents grid order is not what is being tested.
        shown.sort();
        EXPECT_EQ(shown, objects) << row;
        EXPECT_EQ(statements, int(objects.size())) << row;
    }
}

// Typing narrows the loaded packages: schema and name parts, a name alone in either.
TEST_F(PackagesTest, TypingFiltersBySchemaAndName) {
    click("btnGetpackages");
    auto* search = control<QLineEdit>("SearchPackageName");
    // A dotted text is split into a schema part and a name part, each matched as a substring
    // without regard to case. Text without a dot matches either schema or name. So "nullid" finds
    // SYSSH200 through its schema, "nullid.p" finds nothing because SYSSH200 has no P, and "APP."
    // with an empty name part keeps all four APP packages.
    const std::pair<const char*, QStringList> cases[] = {
        {"app.p_o", {"P_ORDERS 1.0", "P_ORDERS 2.0"}},
        {"p_b", {"P_BATCH"}},
        {"nullid", {"SYSSH200"}},
        {"nullid.p", {}},
        {"APP.", {"P1234567", "P_ORDERS 1.0", "P_ORDERS 2.0", "P_BATCH"}},
    };
    for (const auto& [text, keys] : cases) {
        // Cleared before typing, so each case narrows the full loaded list rather than the
        // previous case's result.
        search->clear();
        QTest::keyClicks(search, QLatin1String(text));
        QStringList shown = packageKeys(*page);
        QStringList expected = keys;
        // Both sides are sorted because the displayed order follows the grid sort, not the
        // expected list.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected) << text;
    }
}
