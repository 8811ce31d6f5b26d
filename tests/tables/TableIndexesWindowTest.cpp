#include "model/TableRows.h"
#include "objects/DdlBuilders.h"
#include "objects/DdlLaunchers.h"
#include "tables/TableIndexReaders.h"
#include "tables/TablesPage.h"
#include "tables/TfmtableIndex.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/LookalikeNames.h"
#include "tests/support/OnScreen.h"
#include "tests/tables/TablesTabFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The Tables tab's "Indexes" button and the window it opens.
class TableIndexesWindow : public TablesTab {
protected:
    void SetUp() override {
        TablesTab::SetUp();
        page->show(); // real clicks land where the administrator sees the controls
        load();
    }
    // Selects the table's row with a click; the row must not be the first.
    void choose(const QString& schema, const QString& name) {
        const int row = rowOf(schema, name);
        ASSERT_GT(row, 0) << name.toStdString();
        clickRow(row);
        ASSERT_EQ(page->grid()->selectedDisplayRow()->TABNAME, name);
    }
    // Presses "Indexes" and runs body on the window it opens, shown as the administrator
    // sees it; false when no window opened.
    bool openIndexes(const std::function<void(TfmtableIndex&)>& body) {
        bool opened = false;
        dialogs.modalScripts.push_back([&](QDialog* d) {
            auto* w = qobject_cast<TfmtableIndex*>(d);
            EXPECT_TRUE(w) << d->objectName().toStdString();
            if (w) {
                opened = true;
                w->show();
                body(*w);
                w->hide();
            }
            return 0;
        });
        QTest::mouseClick(control<QPushButton>("btnTableIndexes"), Qt::LeftButton);
        dialogs.modalScripts.clear();
        return opened;
    }
    // The DDL statements the last "Show DDL" sent: every read after the index list.
    QStringList ddlReads(const QString& listTail) const {
        const qsizetype at = journal().indexOf(journal().filter(listTail).value(0));
        return at < 0 ? QStringList() : journal().mid(at + 1);
    }
};

namespace {

QStringList tixColumn(const TfmtableIndex& w, int column) {
    QStringList texts;
    for (int r = 0; r < w.TableIndexGrig->lists().displayCount(); ++r)
        texts << w.TableIndexGrig->cellText(r, column);
    return texts;
}

QStringList tixMemoLines(const TfmtableIndex& w) {
    return w.Memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString kItemsIndexRead =
    QStringLiteral("select iid, indschema , indname , PCTPAGESSAVED, lastused, "
                   "PCTFREE,  substr(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) "
                   ", 2 , length(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) ) "
                   ") COLUMNNAMES, uniquerule, case made_unique when 'N' then 'As Created' when "
                   "'Y' then 'Converted' end MADE_UNIQUE, colcount, indextype, stats_time , "
                   "indextype, clusterfactor, clusterratio, compression, reverse_scans , "
                   "SYSTEM_REQUIRED, USER_DEFINED from  syscat.indexes   where tabSchema = 'DDL' "
                   "and tabName = 'ITEMS' with UR");

} // namespace

// "Indexes" on a row that is not the first: that table's indexes, one row per index with its
// key columns without their sort signs, its images, statistics and flags.
TEST_F(TableIndexesWindow, IndexesOfTheChosenTable) {
    control<QLineEdit>("SearchTableName")->setText("NO SUCH TABLE");
    EXPECT_FALSE(control<QPushButton>("btnTableIndexes")->isEnabled());
    control<QLineEdit>("SearchTableName")->clear();
    choose("DDL", "ITEMS");
    ASSERT_TRUE(control<QPushButton>("btnTableIndexes")->isEnabled());
    const bool opened = openIndexes([&](TfmtableIndex& w) {
        EXPECT_EQ(w.windowTitle(), "Table Indexes");
        // Its designed 1560 pixels are more than the tests' laptop screen: the window takes
        // the screen's width instead, and its grid scrolls to the last column.
        EXPECT_LT(w.width(), 1560);
        EXPECT_GE(w.frameGeometry().width(), w.screen()->availableGeometry().width() - 40);
        ExpectOnScreen(&w);
        EXPECT_EQ(w.textTablespacename->text(), "Table: DDL.ITEMS");
        EXPECT_EQ(w.TableIndexGrig->countLabel()->text(), "6 Records Found");
        const QStringList headers = {"Ind. ID",   "Ind. Shema", "Ind. Name",   "Ind. Columns",
                                     "% Saved",   "Last Use",   "Unique Rule", "PCTFREE",
                                     "Col Count", "Type",       "Last Stats",  "Cl. factor",
                                     "Cl. Ratio", "Compress",   "User",        "Sys Requiered"};
        QStringList shown;
        for (int c = 0; c < headers.size(); ++c)
            shown << w.TableIndexGrig->table()->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(shown, headers);

        struct Expected {
            int column;
            QStringList texts;
        };
        const Expected cells[] = {
            {0, {"1", "2", "3", "4", "5", "6"}},
            {1, {"DDL", "DDL", "DDL", "DDL", "DDL", "SYSIBM"}},
            {2,
             {"PK_ITEMS", "UX_ITEMS_CODE", "IX_ITEMS_NAME", "IX_ITEMS_SOLD", "IX_ITEMS_QTY",
              "SQL261201090000110"}},
            // +CODE+NAME (an include column), -NAME+CODE (descending, then ascending).
            {3, {"ITEM_ID", "CODE, NAME", "NAME, CODE", "SOLD_ON", "QTY", "NAME, CODE"}},
            {4, {"0", "38", "0", "0", "0", "45"}},
            {6,
             {"ImagePrimarykey", "ImageUniqueIndex", "ImageAllowDuplicates", "ImageAllowDuplicates",
              "ImageAllowDuplicates", "ImageUniqueIndex"}},
            {7, {"10", "20", "0", "5", "10", "10"}},
            {8, {"1", "2", "2", "1", "1", "2"}},
            {9, {"REG", "REG", "REG", "CLUS", "REG", "REG"}},
            {11, {"-1", "-1", "-1", "0.987654", "-1", "-1"}},
            {12, {"100", "5", "42", "-1", "9", "80"}},
            {13, {"N", "Y", "N", "N", "N", "Y"}},
            {14, {"1", "1", "1", "1", "1", "0"}},
            {15, {"1", "0", "0", "0", "0", "1"}},
        };
        for (const Expected& e : cells)
            EXPECT_EQ(tixColumn(w, e.column), e.texts) << "column " << e.column;
        EXPECT_EQ(w.TableIndexGrig->cellText(2, 5), QString()) << "never used";
        const DisplayList<TTableIndex>& rows = *w.TableIndexGrig->lists().display();
        EXPECT_EQ(rows[0]->MADEUNIQUE, "Converted");
        EXPECT_EQ(rows[1]->MADEUNIQUE, "As Created");
        EXPECT_EQ(rows[2]->REVERSE_SCANS, "N");
        EXPECT_EQ(rows[1]->LASTUSED.date(), QDate(2026, 12, 11));

        // Nothing in the memo yet: "Copy DDL" copies an empty text.
        QGuiApplication::clipboard()->setText("before");
        gui::press(&w, "btnCopy");
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(journal().filter("syscat.indexes "), QStringList({kItemsIndexRead}));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// Real header clicks: numbers and date-times sort by value; the direction flips on every
// click, a new column included, and the first click ascends.
TEST_F(TableIndexesWindow, HeaderClicksSortByValue) {
    choose("DDL", "ITEMS");
    EXPECT_TRUE(openIndexes([&](TfmtableIndex& w) {
        struct Click {
            int header;
            int column; // read after the click
            QStringList texts;
        };
        const Click clicks[] = {
            {12, 12, {"-1", "5", "9", "42", "80", "100"}}, // "Cl. Ratio", ascending
            {12, 12, {"100", "80", "42", "9", "5", "-1"}},
            {15, 15, {"0", "0", "0", "0", "1", "1"}}, // "Sys Requiered", ascending
            {14, 14, {"1", "1", "1", "1", "1", "0"}}, // "User", descending
            {11, 11, {"-1", "-1", "-1", "-1", "-1", "0.987654"}},
            {5,
             2, // "Last Use", descending; the never used index last
             {"PK_ITEMS", "UX_ITEMS_CODE", "SQL261201090000110", "IX_ITEMS_SOLD", "IX_ITEMS_QTY",
              "IX_ITEMS_NAME"}},
            {4, 4, {"0", "0", "0", "0", "38", "45"}},
            {7, 7, {"20", "10", "10", "10", "5", "0"}},
            {2,
             2, // "Ind. Name": ordinal, upper case before lower
             {"IX_ITEMS_NAME", "IX_ITEMS_QTY", "IX_ITEMS_SOLD", "PK_ITEMS", "SQL261201090000110",
              "UX_ITEMS_CODE"}},
        };
        for (const Click& c : clicks) {
            gui::clickHeader(w.TableIndexGrig->table(), c.header);
            EXPECT_EQ(tixColumn(w, c.column), c.texts) << "header " << c.header;
        }
        EXPECT_EQ(w.TableIndexGrig->countLabel()->text(), "6 Records Found");
    }));
}

// The DDL of a lower-case table and its lower-case indexes: the getters read the names as
// stored, in the form the preference chooses; pressing again replaces the text; "Copy DDL"
// copies the memo.
TEST_F(TableIndexesWindow, DdlOfALowerCaseTableInEitherForm) {
    choose("ddl_low", "orders");
    EXPECT_TRUE(openIndexes([&](TfmtableIndex& w) {
        EXPECT_EQ(tixColumn(w, 2), QStringList({"pk_orders", "ix_note"}));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        EXPECT_EQ(tixMemoLines(w),
                  QStringList({"db2 'CREATE UNIQUE INDEX \"ddl_low\".\"pk_orders\" ON "
                               "\"ddl_low\".\"orders\" (\"id\" ASC)      ALLOW REVERSE SCANS'",
                               "db2 'CREATE  INDEX \"ddl_low\".\"ix_note\" ON "
                               "\"ddl_low\".\"orders\" (NOTE ASC)      ALLOW REVERSE SCANS'",
                               "db2 'ALTER TABLE \"ddl_low\".\"orders\" ADD CONSTRAINT "
                               "\"pk_orders\" PRIMARY KEY  (\"id\")'"}));
        const QStringList reads = ddlReads("syscat.indexes ");
        ASSERT_FALSE(reads.isEmpty());
        for (const QString& read : reads)
            EXPECT_FALSE(read.contains("DDL_LOW") || read.contains("ORDERS")) << read.toStdString();

        App().preferences.usedb2clpsyntax = false;
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        EXPECT_EQ(tixMemoLines(w),
                  QStringList({"CREATE UNIQUE INDEX \"ddl_low\".\"pk_orders\" ON "
                               "\"ddl_low\".\"orders\" (\"id\" ASC)      ALLOW REVERSE SCANS;",
                               "CREATE  INDEX \"ddl_low\".\"ix_note\" ON "
                               "\"ddl_low\".\"orders\" (NOTE ASC)      ALLOW REVERSE SCANS;",
                               "ALTER TABLE \"ddl_low\".\"orders\" ADD CONSTRAINT "
                               "\"pk_orders\" PRIMARY KEY  (\"id\");"}));

        QTest::mouseClick(w.btnCopy, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), w.Memo1->toPlainText());
    }));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// Names go into the statements quoted and into the scripts delimited, each with its inner
// quotes doubled; a table without indexes shows none and its DDL says so.
TEST_F(TableIndexesWindow, NamesHoldingQuotes) {
    choose("DDL", "QUO\"TE");
    EXPECT_TRUE(openIndexes([&](TfmtableIndex& w) {
        EXPECT_EQ(tixColumn(w, 2), QStringList({"IX_QUO\"TE"}));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        EXPECT_EQ(tixMemoLines(w),
                  QStringList({"db2 'CREATE UNIQUE INDEX \"DDL\".\"IX_QUO\"\"TE\" ON "
                               "\"DDL\".\"QUO\"\"TE\" (K ASC)      ALLOW REVERSE SCANS'",
                               "#-- No Contraint Found for table \"DDL\".\"QUO\"\"TE\""}));
    }));
    EXPECT_TRUE(journal()
                    .filter("syscat.indexes ")
                    .value(0)
                    .endsWith("where tabSchema = 'DDL' and tabName = 'QUO\"TE' with UR"));

    TTable missing;
    missing.TABSCHEMA = "DDL ";
    missing.TABNAME = "O'BRIEN";
    dialogs.modalScripts.push_back([&](QDialog* d) {
        auto* w = qobject_cast<TfmtableIndex*>(d);
        EXPECT_EQ(w->TableIndexGrig->countLabel()->text(), "No Record Found");
        w->Button4->click();
        EXPECT_EQ(tixMemoLines(*w),
                  QStringList({"# No User defined Index Found for table \"DDL \".\"O'BRIEN\"",
                               "#-- No Contraint Found for table \"DDL \".\"O'BRIEN\""}));
        return 0;
    });
    DdlHost host;
    host.owner = page.get();
    host.connection = &connection;
    ShowTableIndexes(host, missing);
    EXPECT_TRUE(dialogs.modalScripts.empty());
    EXPECT_TRUE(journal()
                    .filter("syscat.indexes ")
                    .last()
                    .endsWith("where tabSchema = 'DDL ' and tabName = 'O''BRIEN' with UR"))
        << "the schema as stored, its blank kept";
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// Tables and indexes whose names differ from "order notes" only by characters the memo shows
// otherwise (a no-break space as a blank; CR, CR LF, U+2028, U+2029 as a line feed): "Copy
// DDL" copies the lines exactly as built, naming that table's index and no other.
TEST_F(TableIndexesWindow, CopyTakesTheLinesAsBuilt) {
    AddLookalikeTables();
    load();
    const QStringList names = LookalikeNames();
    for (const bool clp : {true, false}) {
        App().preferences.usedb2clpsyntax = clp;
        for (const QString& name : names.mid(1)) {
            SCOPED_TRACE(name.toStdString() + (clp ? " command-line form" : " SQL form"));
            choose("APP", name);
            EXPECT_TRUE(openIndexes([&](TfmtableIndex& w) {
                QTest::mouseClick(w.Button4, Qt::LeftButton);
                QTest::mouseClick(w.btnCopy, Qt::LeftButton);
                const QStringList built = GetTableIndexDDL(connection, "APP", name, clp) +
                                          GetTableConstraintDDL(connection, "APP", name, clp);
                const QString copied = QGuiApplication::clipboard()->text();
                EXPECT_EQ(copied.toStdString(), built.join('\n').toStdString());
                EXPECT_TRUE(copied.contains(QStringLiteral("INDEX \"APP\".\"IX ") + name +
                                            QStringLiteral("\" ON \"APP\".\"") + name + '"'))
                    << copied.toStdString();
            }));
        }
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
}

// A failed read shows the database's error and opens nothing; a failed DDL read keeps the
// lines written before it.
TEST_F(TableIndexesWindow, FailedReads) {
    choose("DDL", "ITEMS");
    connection.close();
    connection.setPassword(QStringLiteral("wrong"));
    EXPECT_FALSE(openIndexes([](TfmtableIndex&) {}));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("SQL")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());

    connection.setPassword(QStringLiteral("db2inst1"));
    EXPECT_TRUE(openIndexes([&](TfmtableIndex& w) {
        catalog(R"(ALTER TABLE "SYSCAT.TABCONST" RENAME TO "GONE_TABCONST")");
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        catalog(R"(ALTER TABLE "GONE_TABCONST" RENAME TO "SYSCAT.TABCONST")");
        ASSERT_EQ(dialogs.errors.size(), 2);
        EXPECT_TRUE(dialogs.errors[1].startsWith("SQL")) << dialogs.errors[1].toStdString();
        const QStringList lines = tixMemoLines(w);
        EXPECT_EQ(lines.size(), 5);
        EXPECT_TRUE(lines.value(0).contains("\"DDL\".\"PK_ITEMS\""))
            << lines.value(0).toStdString();
    }));
}
