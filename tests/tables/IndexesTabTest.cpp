#include "objects/TfmGenericCommands.h"
#include "tables/IndexesPage.h"
#include "tables/TfmIndexProperties.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/tables/WindowFields.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <string>

namespace {

using IndexesTest = ObjectPageTest<IndexesPage>;

const QString kLowerIndexAlter = QStringLiteral("alter Index \"ddl_low\".\"ix_note\" COMPRESS YES");

int rowOf(const IndexesPage& page, const QString& schema, const QString& name) {
    const DisplayList<TIndex>& rows = *page.grid()->lists().display();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->INDSCHEMA == schema && rows[i]->INDNAME == name)
            return int(i);
    return -1;
}

// The shown rows but one, each its cells, in display order; to be read in a failure.
std::string rowsShownBut(const IndexesPage& page, int left) {
    const QAbstractItemModel* shown = page.grid()->table()->model();
    QStringList rows;
    for (int row = 0; row < shown->rowCount(); ++row) {
        if (row == left)
            continue;
        QStringList cells;
        for (int column = 1; column < shown->columnCount(); ++column)
            cells << page.grid()->cellText(row, column);
        rows << cells.join(u'|');
    }
    return rows.join(u'\n').toStdString();
}

} // namespace

// The lower-case index is chosen after a header sort (not the first row); the applied
// ALTER names it delimited as stored, the window and the tab show it compressed, and the
// catalog holds it. The tab's other rows, the other index of its schema among them, show
// what they showed before.
TEST_F(IndexesTest, AppliedCompressionShowsInTheWindowAndTheTab) {
    page->show(); // real clicks land where the administrator sees the controls
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    for (const char* name : {"btnIndexPropertiesMain", "btnIndexDependent", "btnCopyIndexContent",
                             "btnIndexAutorization", "btnCreateIndexCustomCommands"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
    click("btnGetIndexes");
    clickHeader(3); // "Index Name"
    const int row = rowOf(*page, "ddl_low", "ix_note");
    ASSERT_GT(row, 0);
    ASSERT_GE(rowOf(*page, "ddl_low", "pk_orders"), 0);
    clickRow(row);
    const std::string othersBefore = rowsShownBut(*page, row);
    ASSERT_EQ(page->grid()->selectedDisplayRow()->INDNAME, QStringLiteral("ix_note"));
    EXPECT_EQ(page->grid()->cellText(row, 10), QStringLiteral("Inactive"));

    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* properties = qobject_cast<TfmIndexProperties*>(window);
        EXPECT_TRUE(properties);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Index Properties"));
        EXPECT_EQ(window->height(), 610);
        EXPECT_EQ(window->findChild<QLabel*>("txtIndexTitle")->text(),
                  QStringLiteral("Index: ddl_low.ix_note *"));
        EXPECT_EQ(WindowFieldText(window, "edtIndexColumnList"), QStringLiteral("NOTE (A)"));
        EXPECT_EQ(WindowFieldLabel(window, "edtIndexNLevels"),
                  QStringLiteral("Number of Index Levels:"));
        EXPECT_EQ(WindowFieldText(window, "edtIndexCompress"), QStringLiteral("Not Active"));
        auto* compress = window->findChild<QCheckBox*>("SwithcCompress");
        EXPECT_FALSE(compress->isChecked());
        EXPECT_FALSE(compress->isVisibleTo(window));
        window->findChild<QPushButton*>("btnUnlockModify")->click();
        EXPECT_EQ(window->height(), 660);
        EXPECT_TRUE(compress->isVisibleTo(window));
        QTest::mouseClick(compress, Qt::LeftButton, {}, QPoint(5, compress->height() / 2));
        EXPECT_TRUE(compress->isChecked());
        EXPECT_EQ(WindowFieldText(window, "edtIndexCompress"), QStringLiteral("Activated"));
        return QDialog::Rejected;
    });
    gui::clickThroughWindow(control<QPushButton>("btnIndexPropertiesMain"));

    ASSERT_TRUE(dialogs.modalScripts.empty());
    EXPECT_EQ(journal().filter(QStringLiteral("alter Index")), QStringList({kLowerIndexAlter}));
    // The window read the index again after the change, by its name as stored.
    EXPECT_TRUE(journal().last().endsWith(" and INDSCHEMA = 'ddl_low' and INDNAME = 'ix_note' "
                                          "with UR"))
        << journal().last().toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], kLowerIndexAlter + "\nSuccessfully executed.");
    EXPECT_EQ(catalog("SELECT COMPRESSION FROM \"SYSCAT.INDEXES\" WHERE INDSCHEMA = 'ddl_low' "
                      "AND INDNAME = 'ix_note'"),
              QStringList({"Y"}));
    EXPECT_EQ(page->grid()->cellText(row, 10), QStringLiteral("Active"));
    EXPECT_EQ(page->grid()->selectedDisplayRow()->INDNAME, QStringLiteral("ix_note"));
    EXPECT_EQ(rowsShownBut(*page, row), othersBefore);
}

// A refused ALTER returns the switch without running a second statement; nothing else
// changes in the window, the tab or the catalog.
TEST_F(IndexesTest, RefusedCompressionReturnsTheSwitch) {
    connection.setUser(QStringLiteral("appuser"));
    connection.setPassword(QStringLiteral("appuser"));
    click("btnGetIndexes");
    const int row = rowOf(*page, "DDL", "UX_ITEMS_CODE"); // compressed
    ASSERT_GT(row, 0);
    clickRow(row);
    const qsizetype before = journal().size();
    dialogs.modalScripts.push_back([&](QDialog* window) {
        auto* compress = window->findChild<QCheckBox*>("SwithcCompress");
        EXPECT_TRUE(compress->isChecked());
        EXPECT_EQ(journal().size(), before + 1) << "the key columns only";
        window->findChild<QPushButton*>("btnUnlockModify")->click();
        QTest::mouseClick(compress, Qt::LeftButton, {}, QPoint(5, compress->height() / 2));
        EXPECT_TRUE(compress->isChecked());
        EXPECT_EQ(WindowFieldText(window, "edtIndexCompress"), QStringLiteral("Activated"));
        return QDialog::Rejected;
    });
    click("btnIndexPropertiesMain");

    const QStringList alters = journal().filter(QStringLiteral("alter Index"));
    ASSERT_EQ(alters, QStringList({"alter Index \"DDL\".\"UX_ITEMS_CODE\" COMPRESS NO"}));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        "Command:\nalter Index \"DDL\".\"UX_ITEMS_CODE\" COMPRESS NO\nerros out:\nSQL0551N"))
        << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(catalog("SELECT COMPRESSION FROM \"SYSCAT.INDEXES\" WHERE INDNAME = "
                      "'UX_ITEMS_CODE'"),
              QStringList({"Y"}));
    EXPECT_EQ(page->grid()->cellText(row, 10), QStringLiteral("Active"));
}

// "More" follows the chosen record: off without one, on again once a row is chosen.
TEST_F(IndexesTest, MoreAndDependentFollowTheChosenRecord) {
    click("btnGetIndexes");
    ASSERT_TRUE(control<QPushButton>("btnIndexPropertiesMain")->isEnabled());
    const QPoint at = table()->visualRect(table()->model()->index(0, 1)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(page->grid()->selectedDisplayRow(), nullptr);
    EXPECT_FALSE(control<QPushButton>("btnIndexPropertiesMain")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnIndexDependent")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnIndexAutorization")->isEnabled());
    clickRow(2);
    EXPECT_TRUE(control<QPushButton>("btnIndexPropertiesMain")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnIndexDependent")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnIndexAutorization")->isEnabled());
}

// Search texts: the LIKE read doubles a typed quote; reading and typing find names
// whatever their case, so a lower-case name is found by its upper-cased text.
TEST_F(IndexesTest, SearchReadsAndFiltersAsTheTabSays) {
    auto* search = control<QLineEdit>("ClearingEditIndexName");
    search->setText(QStringLiteral("ddl.ix"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(journal().last().contains(
        " UPPER(INDSCHEMA) LIKE '%DDL%' ESCAPE '!' AND (UPPER(INDNAME) LIKE '%IX%' ESCAPE '!')"));
    const DisplayList<TIndex>& rows = *page->grid()->lists().display();
    ASSERT_FALSE(rows.empty());
    for (const TIndex* row : rows)
        EXPECT_TRUE(row->INDSCHEMA.toUpper().contains("DDL") &&
                    row->INDNAME.toUpper().contains("IX"))
            << row->INDSCHEMA.toStdString() << "." << row->INDNAME.toStdString();

    search->setText(QStringLiteral("o'b"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(journal().last().contains("UPPER(INDNAME) LIKE '%O''B%' ESCAPE '!'"));
    EXPECT_EQ(control<QLabel>("txtShownCountOfIndexescFound")->text(), "No Record Found");

    search->clear();
    QTest::keyClick(search, Qt::Key_Return);
    search->setText(QStringLiteral("note"));
    EXPECT_GE(rowOf(*page, "ddl_low", "ix_note"), 0);
}

// A failed reload leaves no rows behind; the buttons turn off.
TEST_F(IndexesTest, AFailedReloadLeavesAnEmptyGrid) {
    click("btnGetIndexes");
    ASSERT_GT(page->grid()->lists().displayCount(), 5);
    connection.close();
    connection.setPassword(QStringLiteral("wrong"));
    click("btnGetIndexes");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(control<QLabel>("txtShownCountOfIndexescFound")->text(), "No Record Found");
    for (const char* name : {"btnIndexPropertiesMain", "btnIndexDependent", "btnCopyIndexContent"})
        EXPECT_FALSE(control<QPushButton>(name)->isEnabled()) << name;
}

// "Commands" takes the marked rows the filter shows, in display order; "Copy Result"
// leaves the clipboard alone.
TEST_F(IndexesTest, CommandsTakeTheShownMarkedRowsAndCopyIsNotOffered) {
    click("btnGetIndexes");
    EXPECT_FALSE(control<QPushButton>("btnCreateIndexCustomCommands")->isEnabled());
    page->grid()->markRow(rowOf(*page, "APP", "IX_ORDERS_CUST"), true);
    page->grid()->markRow(rowOf(*page, "DDL", "IX_ITEMS_NAME"), true);
    ASSERT_TRUE(control<QPushButton>("btnCreateIndexCustomCommands")->isEnabled());
    control<QLineEdit>("ClearingEditIndexName")->setText(QStringLiteral("DDL."));
    std::vector<QString> handed;
    dialogs.modalScripts.push_back([&](QDialog* window) {
        for (const GenericCommandRow& row : qobject_cast<TfmGenericCommands*>(window)->List)
            handed.push_back(std::get<const TIndex*>(row)->INDNAME);
        return QDialog::Rejected;
    });
    click("btnCreateIndexCustomCommands");
    EXPECT_EQ(handed, std::vector<QString>({"IX_ITEMS_NAME"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    click("btnCopyIndexContent");
    EXPECT_EQ(dialogs.messages.last(), "Copy to the clipboard is not Implemented for Indexes");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}
