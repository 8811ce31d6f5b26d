#include "platform/db/Dataset.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "storage/TableSpaceListView.h"
#include "storage/TfmTableSpaceTables.h"
#include "tests/monitoring/SnapshotsWindowFixture.h"
#include "tests/support/SampleCopies.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using TablespaceTablesGrant = SnapshotsWindowTest;

// The tables of TS_DATA opened from the main window's List View, two tables ITEMS in two
// schemas marked (neither the first row): "Authorization", "Marked Multiple Records" and a
// grant reach both tables, one statement each.
TEST_F(TablespaceTablesGrant, MarkedTablesOfOneNameInTwoSchemasAreBothGranted) {
    CopySampleTable("DDL", "ITEMS", "HR");
    RewriteSampleCatalog();
    form->tabControl("TabControlMainForm")->setCurrentWidget(form->page("TabItemTableSpaces"));
    QTest::mouseClick(child<QPushButton>("btnGetTableSpaces"), Qt::LeftButton);
    Grid<TTableSpace>* spaces = form->tableSpaceListView->grid();
    int target = -1;
    for (int row = 1; row < spaces->lists().displayCount(); ++row)
        if (spaces->cellText(row, 2) == QLatin1String("TS_DATA"))
            target = row;
    ASSERT_GT(target, 0);
    clickCell(spaces->table(), target, 2);

    QStringList listed;
    dialogs.modalScripts.push_back([&](QDialog* dialog) {
        auto* w = dynamic_cast<TfmTableSpaceTables*>(dialog);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(QDialog::Rejected);
        w->show();
        clickHeader(w->GridOfTbTables->table(), 3); // Table Name, one way then the other
        clickHeader(w->GridOfTbTables->table(), 3);
        const DisplayList<TTable>& shown = ShownRows(w->GridOfTbTables);
        for (size_t row = 0; row < shown.size(); ++row)
            if (shown[row]->TABNAME == QLatin1String("ITEMS")) {
                EXPECT_GT(row, 0u) << "a marked row is not the first";
                clickCell(w->GridOfTbTables->table(), int(row), 0);
                listed << shown[row]->TABSCHEMA;
            }
        EXPECT_EQ(w->GridOfTbTables->markedRows().size(), 2u);
        dialogs.modalScripts.push_back([&](QDialog* grant) {
            auto* many = dynamic_cast<TfmObjectAuthorization4MultipleObjects*>(grant);
            EXPECT_NE(many, nullptr);
            if (!many)
                return int(QDialog::Rejected);
            many->show();
            QListWidget* grantees = many->UserListBox;
            for (int row = 1; row < grantees->count(); ++row)
                if (grantees->item(row)->text() == QLatin1String("joe"))
                    QTest::mouseClick(grantees->viewport(), Qt::LeftButton, {},
                                      grantees->visualItemRect(grantees->item(row)).center());
            EXPECT_EQ(grantees->currentItem() ? grantees->currentItem()->text() : QString(),
                      QStringLiteral("joe"));
            QTest::mouseClick(many->findChild<QPushButton*>("btnSelec4Table"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(w->findChild<QPushButton*>("btnAuthorization"), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu) << "no popup";
        if (!menu)
            return int(QDialog::Rejected);
        QAction* multiple = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Marked Multiple Records"))
                multiple = action;
        menu->close();
        EXPECT_TRUE(multiple);
        if (multiple)
            multiple->trigger();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(child<QPushButton>("btnTableSpacesTablesMain"), Qt::LeftButton);
    EXPECT_EQ(dialogs.modalTitles.size(), 2) << dialogs.modalTitles.join(' ').toStdString();
    listed.sort();
    ASSERT_EQ(listed, QStringList({"DDL", "HR"}));

    QStringList grants = sample::SampleInstance::instance().journal().filter("Grant Select");
    grants.sort();
    EXPECT_EQ(grants, QStringList({"Grant Select on table \"DDL\".\"ITEMS\" to user \"joe\"",
                                   "Grant Select on table \"HR\".\"ITEMS\" to user \"joe\""}));
    db::Dataset granted = form->SQLConnection1.openQuery(
        "SELECT TABSCHEMA FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = 'ITEMS' AND "
        "SELECTAUTH = 'Y' ORDER BY TABSCHEMA");
    QStringList schemas;
    for (; !granted.eof(); granted.next())
        schemas << granted.text(0);
    form->SQLConnection1.close();
    EXPECT_EQ(schemas, QStringList({"DDL", "HR"}));
}

} // namespace
