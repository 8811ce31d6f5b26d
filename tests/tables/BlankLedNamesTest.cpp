#include "objects/TfmModifyObject.h"
#include "storage/TablespaceTableReaders.h"
#include "tables/TableReaders.h"
#include "tables/TablesPage.h"
#include "tests/support/SampleCopies.h"
#include "tests/tables/TablesTabFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two tables ITEMS (copies of DDL.ITEMS), one in the schema " LEAD" and the tablespace
// " LEAD", the other in LEAD and LEAD: DB2 keeps the leading blank, so they are two objects,
// and a trimmed name would reach the other one.
class BlankLedNames : public TablesTab {
protected:
    void SetUp() override {
        TablesTab::SetUp();
        for (const char* name : {" LEAD", "LEAD"}) {
            CopySampleTablespace(QStringLiteral("TS_DATA"), QLatin1String(name));
            CopySampleTable(QStringLiteral("DDL"), QStringLiteral("ITEMS"), QLatin1String(name),
                            QLatin1String(name));
        }
        RewriteSampleCatalog();
    }
    QString volatileOf(const char* schema) const {
        return catalog(QStringLiteral("SELECT VOLATILE FROM \"SYSCAT.TABLES\" WHERE TABSCHEMA = "
                                      "'%1' AND TABNAME = 'ITEMS'")
                           .arg(QLatin1String(schema)))
            .value(0);
    }
};

// Both readers of table rows keep the schema and the tablespace as stored.
TEST_F(BlankLedNames, TableRowsKeepTheSchemaAndTheTablespace) {
    for (const char* name : {" LEAD", "LEAD"}) {
        SCOPED_TRACE(name);
        const RowList<TTable> searched = SearchTables(connection, name, "ITEMS", true, 10.1);
        ASSERT_EQ(searched.size(), 1u);
        EXPECT_EQ(searched[0]->TABSCHEMA, QLatin1String(name));
        EXPECT_EQ(searched[0]->TBSPACE, QLatin1String(name));
        EXPECT_EQ(searched[0]->INDEX_TBSPACE, QLatin1String(name));
        EXPECT_EQ(searched[0]->LONG_TBSPACE, QLatin1String(name));

        const RowList<TTable> inTablespace =
            GetTablespaceTables(connection, QLatin1String(name), QStringLiteral("tabname"), 10.1);
        ASSERT_EQ(inTablespace.size(), 1u);
        EXPECT_EQ(inTablespace[0]->TABSCHEMA, QLatin1String(name));
        EXPECT_EQ(inTablespace[0]->TABNAME, QStringLiteral("ITEMS"));
        EXPECT_EQ(inTablespace[0]->TBSPACE, QLatin1String(name));
    }
}

// The Tables tab lists both; Properties of " LEAD".ITEMS (not the first row) shows that table,
// and its Modify alters that table alone.
TEST_F(BlankLedNames, PropertiesAndModifyActOnTheTableAsStored) {
    load(QStringLiteral("lead."));
    clickHeader(2); // Table Schema, ascending
    clickHeader(2); // then descending: LEAD before " LEAD"
    ASSERT_EQ(rowOf("LEAD", "ITEMS"), 0);
    const int row = rowOf(" LEAD", "ITEMS");
    ASSERT_GT(row, 0);
    EXPECT_EQ(page->grid()->lists().displayed(row)->TBSPACE, QStringLiteral(" LEAD"));
    clickRow(row);
    ASSERT_EQ(page->grid()->selectedDisplayRow()->TABSCHEMA, QStringLiteral(" LEAD"));

    QString shownSpace, shownIndexSpace, shownRemarks, modifyName;
    dialogs.modalScripts.push_back([&](QDialog* w) {
        shownSpace = w->findChild<QLineEdit*>("edtTbspace")->text();
        shownIndexSpace = w->findChild<QLineEdit*>("edtIndexTbspace")->text();
        shownRemarks = w->findChild<QLineEdit*>("edtRemarks")->text();
        dialogs.modalScripts.push_back([&](QDialog* m) {
            modifyName = m->findChild<QLabel*>("txtObjecteName")->text();
            m->findChild<QCheckBox*>("SwitchVolatile")->click();
            return 0;
        });
        auto* modify = w->findChild<QPushButton*>("btnUnlockModify");
        EXPECT_TRUE(modify->isEnabled());
        modify->click();
        return 0;
    });
    click("btnTableProperties");
    ASSERT_EQ(dialogs.modalTitles.size(), 2);
    EXPECT_EQ(shownSpace, QStringLiteral(" LEAD"));
    EXPECT_EQ(shownIndexSpace, QStringLiteral(" LEAD"));
    EXPECT_EQ(shownRemarks, QStringLiteral("in schema [ LEAD]"));
    EXPECT_EQ(modifyName, QStringLiteral("Table:  LEAD.ITEMS"));
    EXPECT_EQ(journal().filter("ALTER TABLE"),
              QStringList({"ALTER TABLE \" LEAD\".ITEMS VOLATILE "}))
        << journal().join('\n').toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(volatileOf(" LEAD"), QStringLiteral("C"));
    EXPECT_EQ(volatileOf("LEAD"), volatileOf("DDL"));
}

} // namespace
