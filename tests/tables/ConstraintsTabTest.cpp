#include "tables/ConstraintsPage.h"
#include "tests/objects/ObjectPagesFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using ConstraintsTest = ObjectPageTest<ConstraintsPage>;

QString shownTypes(const ConstraintsPage& page) {
    QString types;
    for (const TConstraint* row : *page.grid()->lists().display())
        types += row->CONSTRAINTTYPE;
    return types;
}

int rowOf(const ConstraintsPage& page, const char* name) {
    const DisplayList<TConstraint>& rows = *page.grid()->lists().display();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->CONSTNAME == QLatin1String(name))
            return int(i);
    return -1;
}

// "PPPFFKKU" -> "PFKU": the order of the groups.
QString groups(const QString& types) {
    QString order;
    for (QChar type : types)
        if (!order.endsWith(type))
            order += type;
    return order;
}

} // namespace

// Every box hides its type at once, without a read; functional keys never show; the rows
// come grouped P, F, K, U whatever the order read.
TEST_F(ConstraintsTest, TypeBoxesNarrowTheLoadedRows) {
    click("btnGetConstraints");
    const QString all = shownTypes(*page);
    EXPECT_EQ(groups(all), QStringLiteral("PFKU"));
    EXPECT_EQ(rowOf(*page, "FD_ITEMS_CODE"), -1) << "type I";
    const struct {
        const char* box;
        QChar type;
    } cases[] = {{"chkShowPK", 'P'},
                 {"chkShowFK", 'F'},
                 {"chkShowCheckConstraint", 'K'},
                 {"chkShowUniqueKey", 'U'}};
    const qsizetype reads = journal().size();
    for (const auto& c : cases) {
        auto* box = control<QCheckBox>(c.box);
        box->click();
        const QString shown = shownTypes(*page);
        EXPECT_FALSE(shown.contains(c.type)) << c.box;
        EXPECT_EQ(shown.size(), all.size() - all.count(c.type)) << c.box;
        box->click();
        EXPECT_EQ(shownTypes(*page), all) << c.box;
    }
    EXPECT_EQ(journal().size(), reads);
}

// A header click sorts the grouped rows as a whole; "More" shows the row chosen after the
// sort (a foreign key that is not enforced), looked up again by its names as stored.
TEST_F(ConstraintsTest, MoreShowsTheChosenConstraintAfterASort) {
    EXPECT_FALSE(control<QPushButton>("btnConstraintProperties")->isEnabled());
    click("btnGetConstraints");
    clickHeader(0); // "Constraint Name"
    QStringList names;
    for (const TConstraint* row : *page->grid()->lists().display())
        names << row->CONSTNAME;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (names != sorted)
        std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);

    const int row = rowOf(*page, "FK_ITEMS_CUST");
    ASSERT_GT(row, 0);
    ASSERT_NE(page->grid()->selectedDisplayRow(), nullptr);
    const int chosen = rowOf(*page, qPrintable(page->grid()->selectedDisplayRow()->CONSTNAME));
    const QPoint at = table()->visualRect(table()->model()->index(chosen, 1)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(page->grid()->selectedDisplayRow(), nullptr);
    EXPECT_FALSE(control<QPushButton>("btnConstraintProperties")->isEnabled());
    clickRow(row);
    EXPECT_TRUE(control<QPushButton>("btnConstraintProperties")->isEnabled());
    dialogs.modalScripts.push_back([&](QDialog* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Contraint Properies"));
        EXPECT_EQ(window->height(), 298);
        EXPECT_EQ(window->findChild<QLabel*>("txtConstraintTitle")->text(),
                  QStringLiteral("Constraint: FK_ITEMS_CUST"));
        EXPECT_EQ(window->findChild<QLineEdit*>("edtConstraintTableName")->text(), "ITEMS");
        EXPECT_EQ(window->findChild<QLabel*>("imgConstraintEnforced")->property("imageName"),
                  QStringLiteral("Image_Disable"));
        EXPECT_EQ(window->findChild<QLabel*>("imgConstraintType")->property("imageName"),
                  QStringLiteral("ImageFoeringKey18x16"));
        EXPECT_EQ(window->findChild<QLineEdit*>("edtConstraintCheckExistingData")->text(),
                  QStringLiteral("Immediately check Existing Data"));
        return QDialog::Rejected;
    });
    click("btnConstraintProperties");
    EXPECT_TRUE(dialogs.modalScripts.empty());
    EXPECT_TRUE(journal().last().contains(
        " and CONSTNAME = 'FK_ITEMS_CUST' and TABSCHEMA = 'DDL' and  TABNAME = 'ITEMS'"));
}

TEST_F(ConstraintsTest, CopyWritesCodesAndTheOwner) {
    auto* search = control<QLineEdit>("ClearingEditContraintName");
    search->setText(QStringLiteral("ddl.items"));
    QTest::keyClick(search, Qt::Key_Return);
    click("btnConstraintResultCopied");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines[0], "Constraint Name\tTable Schema\tTable Name\tOwner Type\tConstraint "
                        "Type\tEnforced\tQuery Opt. Enabled\tCheck Existing Data");
    EXPECT_TRUE(lines.contains("FK_ITEMS_CUST\tDDL\tITEMS\tU(DB2INST1)\tF\tN\tN\tI"))
        << lines.join('\n').toStdString();
    EXPECT_EQ(control<QLabel>("txtConstraintInfoCopied")->text(),
              "Grid Content copied  to Clipboard in a tab delimited format");
    control<QCheckBox>("chkShowFK")->click();
    EXPECT_TRUE(control<QLabel>("txtConstraintInfoCopied")->text().isEmpty());
}

TEST_F(ConstraintsTest, AFailedReloadLeavesAnEmptyGridAndAQuoteStaysText) {
    click("btnGetConstraints");
    ASSERT_GT(page->grid()->lists().displayCount(), 5);
    connection.close();
    connection.setPassword(QStringLiteral("wrong"));
    click("btnGetConstraints");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
    EXPECT_EQ(control<QLabel>("txtShownCountOfConstraintcFound")->text(), "No Record Found");
    EXPECT_FALSE(control<QPushButton>("btnConstraintProperties")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnConstraintResultCopied")->isEnabled());

    connection.close();
    connection.setPassword(QStringLiteral("db2inst1"));
    auto* search = control<QLineEdit>("ClearingEditContraintName");
    search->setText(QStringLiteral("o'b"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(journal().last().contains("UPPER(CONSTNAME) LIKE '%O''B%' ESCAPE '!'"));
}
