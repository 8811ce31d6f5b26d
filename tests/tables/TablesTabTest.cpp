#include "tables/ColumnsPage.h"
#include "tables/TableReaders.h"
#include "tables/TablesPage.h"
#include "tables/TfmColumnProperties.h"
#include "tables/TfmTableColums.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/OnScreen.h"
#include "tests/tables/TablesTabFixture.h"

#include "objects/TfmGenericCommands.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The statement of each search mode, to the blank; typed quotes doubled, % and _ escaped
// so that the pattern takes them as typed.
TEST(SearchTablesStatement, EachModeEndsAsTheSearchAsks) {
    const QString from = QStringLiteral(" from syscat.tables where 1 = 1 ");
    struct Case {
        QString schema, name;
        bool exact;
        QString tail;
    };
    const Case cases[] = {
        {"", "", false, from},
        {"sys", "", false, from + " AND  UPPER(TABSCHEMA) LIKE '%SYS%' ESCAPE '!' with UR"},
        {"", "ta'b", false,
         from + " AND  UPPER(TABSCHEMA) LIKE '%TA''B%' ESCAPE '!' OR UPPER(TABNAME) LIKE '%TA''B%' "
                "ESCAPE '!' with UR"},
        {"s%", "t_", false,
         from + " AND  UPPER(TABSCHEMA) LIKE '%S!%%' ESCAPE '!' AND (UPPER(TABNAME) LIKE '%T!_%' "
                "ESCAPE '!') with UR"},
        // Names from the catalog, kept byte for byte.
        {" APP ", "events\n", true,
         from + "  and  TABSCHEMA  = ' APP '  and  TABNAME  = 'events\n'"},
        {"APP", "o'k", true, from + "  and  TABSCHEMA  = 'APP'  and  TABNAME  = 'o''k'"},
    };
    for (const Case& c : cases) {
        const QString sql = SearchTablesSql(c.schema, c.name, c.exact, 10.1);
        EXPECT_TRUE(sql.endsWith(c.tail)) << sql.right(120).toStdString();
        EXPECT_TRUE(sql.contains("END ROWCOMPMODE, REMARKS,  case when COMPRESSION = 'B'"));
    }
    EXPECT_FALSE(SearchTablesSql("", "", false, 9.7).contains("ROWCOMPMODE"));
}

// The modification window opens with compression as the table has it, also for the value
// compression codes.
TEST(TableCompression, ArgumentsOfEveryCode) {
    struct Case {
        const char* compression;
        const char* mode;
        double release;
        bool compress;
        const char* type;
    };
    const Case cases[] = {
        {"ROW", "ADAPTIVE", 10.1, true, "ADAPTIVE"},
        {"NO", "", 10.1, false, "db2version10"},
        {"VALUE & ROW", "STATIC", 10.1, true, "STATIC"},
        {"VALUE", "", 10.1, false, "db2version10"},
        {"", "", 10.1, false, "db2version10"},
        {"ROW", "", 9.7, true, ""},
        {"VALUE", "", 9.7, false, ""},
    };
    for (const Case& c : cases) {
        TTable t;
        t.COMPRESSION = c.compression;
        t.ROWCOMPMODE = c.mode;
        const TableCompressArguments a = CompressArgumentsFor(t, c.release);
        EXPECT_EQ(a.compress, c.compress) << c.compression;
        EXPECT_EQ(a.compressType, QString(c.type)) << c.compression;
    }
}

TEST_F(TablesTab, EveryTypeFilterItemShowsItsRows) {
    load();
    auto* types = control<QComboBox>("ppTableType");
    const std::map<QString, QString> expected = {{"Alias", "ALIAS"},
                                                 {"Detached Table", "DETACHED"},
                                                 {"Global Temporary Table", "TEMP TABLE"},
                                                 {"HT", "HT"},
                                                 {"MQT Table", "MQT TABLE"},
                                                 {"Nickname", "NICK NAME"},
                                                 {"Table", "TABLE"},
                                                 {"Typed Table", "TYPED"},
                                                 {"View", "VIEW"},
                                                 {"Data Partitioned Table", "TABLE"}};
    for (const auto& [item, typeText] : expected) {
        SCOPED_TRACE(item.toStdString());
        types->setCurrentIndex(types->findText(item));
        const auto& shown = *page->grid()->lists().display();
        ASSERT_FALSE(shown.empty());
        for (const TTable* row : shown)
            EXPECT_EQ(row->T_TYPE, typeText);
    }
    types->setCurrentIndex(types->findText("Data Partitioned Table"));
    ASSERT_EQ(page->grid()->lists().display()->size(), 2u);
    EXPECT_EQ((*page->grid()->lists().display())[0]->TABNAME, "SALES_BY_YEAR");
    EXPECT_EQ((*page->grid()->lists().display())[1]->TABNAME, "returns by year");
    EXPECT_EQ(types->findText("Attached Table"), -1);
}

TEST_F(TablesTab, FailedReloadLeavesAnEmptyGrid) {
    load("APP.");
    ASSERT_GT(page->grid()->lists().displayCount(), 0u);
    catalog(R"(ALTER TABLE "SYSCAT.TABLES" RENAME TO "SYSCAT.TABLES_GONE")");
    load("APP.");
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(page->grid()->lists().displayCount(), 0u);
    EXPECT_EQ(countText(), "No Record Found");
    EXPECT_EQ(table()->model()->rowCount(), 0);
    catalog(R"(ALTER TABLE "SYSCAT.TABLES_GONE" RENAME TO "SYSCAT.TABLES")");
}

// "More" reads the selected (not the first) row again; a view cannot be modified; after the
// table is dropped "Refresh" reports it and the window keeps showing what it had.
TEST_F(TablesTab, MoreShowsTheSelectedTableAndSurvivesItsDrop) {
    load("APP.");
    clickHeader(3); // Table Name
    const int view = rowOf("APP", "V_OPEN_ORDERS");
    const int events = rowOf("APP", "events");
    ASSERT_GT(view, 0);
    ASSERT_GT(events, 0);
    clickRow(view);
    dialogs.modalScripts.push_back([](QDialog* w) {
        EXPECT_EQ(w->findChild<QLabel*>("txtTableSpaceName")->text(),
                  "Table: APP.V_OPEN_ORDERS (VIEW)");
        EXPECT_FALSE(w->findChild<QPushButton*>("btnUnlockModify")->isEnabled());
        return 0;
    });
    click("btnTableProperties");
    clickRow(events);
    dialogs.modalScripts.push_back([this](QDialog* w) {
        EXPECT_EQ(w->findChild<QLabel*>("txtTableSpaceName")->text(), "Table: APP.events (TABLE)");
        EXPECT_TRUE(w->findChild<QPushButton*>("btnUnlockModify")->isEnabled());
        EXPECT_EQ(w->findChild<QLineEdit*>("edtCompression")->text(), "ROW  ADAPTIVE");
        catalog(R"(DELETE FROM "SYSCAT.TABLES" WHERE TABNAME = 'events')");
        w->findChild<QPushButton*>("btnGetTableStatus")->click();
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(w->findChild<QLabel*>("txtTableSpaceName")->text(), "Table: APP.events (TABLE)");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtCompression")->text(), "ROW  ADAPTIVE");
        return 0;
    });
    click("btnTableProperties");
    EXPECT_EQ(dialogs.modalTitles.size(), 2);
}

// The aggregates of a lower-case table's lower-case column on a row that is not the first:
// names delimited as stored, the statement never upper-cased; AVG of a date-time column and
// SUM of a character column give the memo's message; "More" opens the lower-case column.
TEST_F(TablesTab, ColumnsWindowAggregatesAndMoreOnALowerCaseColumn) {
    load("APP.");
    const int events = rowOf("APP", "events");
    ASSERT_GT(events, 0);
    clickRow(events);
    dialogs.modalScripts.push_back([this](QDialog* w) {
        auto* window = static_cast<TfmTableColums*>(w);
        Grid<TTableColumn>* grid = window->TableColumnGrig;
        const auto& shown = *grid->lists().display();
        auto select = [&](const QString& name) {
            for (size_t i = 0; i < shown.size(); ++i)
                if (shown[i]->COLNAME == name) {
                    const QPoint at = grid->table()
                                          ->visualRect(grid->table()->model()->index(int(i), 1))
                                          .center();
                    QTest::mouseClick(grid->table()->viewport(), Qt::LeftButton, {}, at);
                    return;
                }
            ADD_FAILURE() << name.toStdString();
        };
        // Lengths as DB2 stores them for INTEGER and TIMESTAMP.
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->COLNAME == "ID" || shown[i]->COLNAME == "event time") {
                EXPECT_EQ(grid->cellText(int(i), 3), shown[i]->COLNAME == "ID" ? "4" : "10");
            }
        // AVG of a date-time and SUM of a character column: the memo says why, nothing runs.
        const qsizetype sent = journal().size();
        select("event time");
        EXPECT_TRUE(window->btnAVG->isEnabled());
        window->btnAVG->click();
        select("payload");
        window->btnSum->click();
        EXPECT_EQ(journal().size(), sent);
        window->btnCountDistinct->click();
        EXPECT_EQ(journal().last(),
                  "select count_big(distinct \"payload\") from \"APP\".\"events\" where 1 = 1  "
                  "with UR");
        select("AMOUNT");
        window->btnSum->click();
        select("qty");
        window->btnSum->click();
        select("say \"hi\"");
        window->btnCount->click();
        QStringList lines = window->Memo->toPlainText().split('\n');
        EXPECT_EQ(lines.size(), 6);
        if (lines.size() != 6)
            return 0;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(lines.takeFirst(), "No appropiate field type for this opperation");
        EXPECT_TRUE(lines[0].endsWith(": \t40")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith("select SUM(\"AMOUNT\")   from \"APP\".\"events\""));
        // The lower-case column's own values (the sample's rows hold (n * 37) % 100).
        int sum = 0;
        for (int n = 0; n < 40; ++n)
            sum += (n * 37) % 100;
        EXPECT_EQ(lines[2],
                  "select SUM(\"qty\")   from \"APP\".\"events\" where 1 = 1  with UR: \t" +
                      QLocale().toString(sum));
        EXPECT_TRUE(lines[3].endsWith(": \t40"));
        select("payload");
        dialogs.modalScripts.push_back([](QDialog* c) {
            EXPECT_EQ(c->findChild<QLabel*>("txtColumnName")->text(), "Column: payload");
            EXPECT_EQ(c->findChild<QLineEdit*>("edtTabName")->text(), "events");
            return 0;
        });
        window->btnGetColumnProperties->click();
        return 0;
    });
    click("btnColumns");
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
    EXPECT_EQ(dialogs.modalTitles, QStringList({"TfmTableColums", "TfmColumnProperties"}));
}

// "Modify" of a table that is not the first row opens the modification window with the
// table's compression (value and row, static); a change there makes the window read the
// table again.
TEST_F(TablesTab, ModifyOpensWithTheCompressionAndRereadsAfterAChange) {
    load("APP.");
    clickHeader(3);
    const int orders = rowOf("APP", "ORDERS");
    ASSERT_GT(orders, 0);
    clickRow(orders);
    dialogs.modalScripts.push_back([this](QDialog* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>("edtVolatile")->text(), " ");
        dialogs.modalScripts.push_back([](QDialog* m) {
            EXPECT_EQ(m->findChild<QLabel*>("txtObjecteName")->text(), "Table: APP.ORDERS");
            EXPECT_TRUE(m->findChild<QCheckBox*>("SwithcCompress")->isChecked());
            EXPECT_TRUE(m->findChild<QRadioButton*>("rdbClssicCompress")->isChecked());
            m->findChild<QCheckBox*>("SwitchVolatile")->click();
            return 0;
        });
        w->findChild<QPushButton*>("btnUnlockModify")->click();
        EXPECT_EQ(journal().filter("ALTER TABLE"),
                  QStringList({"ALTER TABLE APP.ORDERS VOLATILE "}))
            << journal().join('\n').toStdString();
        EXPECT_EQ(w->findChild<QLineEdit*>("edtVolatile")->text(), "C");
        return 0;
    });
    click("btnTableProperties");
    EXPECT_EQ(dialogs.modalTitles.size(), 2);
}

// Typed quotes stay text on the server; the marked tables (not the selection) go to the
// command window; a header sorts; the copy writes the shown rows under its header.
TEST_F(TablesTab, SearchMarkCommandsSortAndCopy) {
    for (const char* text : {"it's", "a%b.c_d"}) {
        load(text);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << text;
        EXPECT_EQ(countText(), "No Record Found") << text;
    }
    load("HR.");
    EXPECT_FALSE(control<QPushButton>("btnTableCustomCommands")->isEnabled());
    click("btnTableCustomCommands");
    EXPECT_EQ(dialogs.modalTitles.size(), 0);
    clickHeader(3); // Table Name, one way then the other
    clickHeader(3);
    const auto& shown = *page->grid()->lists().display();
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i - 1]->TABNAME, shown[i]->TABNAME);
    page->grid()->markRow(2, true);
    EXPECT_TRUE(control<QPushButton>("btnTableCustomCommands")->isEnabled());
    const QString marked = shown[2]->TABNAME;
    clickRow(0);
    dialogs.modalScripts.push_back([&](QDialog* w) {
        const auto& list = static_cast<TfmGenericCommands*>(w)->List;
        EXPECT_EQ(list.size(), 1u);
        if (!list.empty()) {
            EXPECT_EQ(std::get<const TTable*>(list[0])->TABNAME, marked);
        }
        return 0;
    });
    click("btnTableCustomCommands");
    EXPECT_EQ(dialogs.modalTitles.size(), 1);
    click("btnCopyTableResult");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(shown.size()) + 1);
    EXPECT_EQ(lines[0], "Table ID\tTable Schema\tTable Name\tAccess\tTablespace\tOwner\tTable "
                        "Type\tPartitioned\tDistributed\tStatus\tCreation Date\tAlter date\tStats "
                        "Date\tNo of Columns\tCompression\tlast Use");
    EXPECT_EQ(lines[1].section('\t', 2, 2), shown[0]->TABNAME);
    EXPECT_EQ(control<QLabel>("txtInfoCopied")->text(),
              "Grid Content copied  to Clipboard in a tab delimited format");
}

// Names are found whatever the case stored or typed: by typing over the loaded rows and by
// Enter's read alike.
TEST_F(TablesTab, SearchesFindNamesWhateverTheirCase) {
    struct Case {
        const char* typed;
        const char* schema;
        const char* name;
    };
    const Case cases[] = {
        {"events", "APP", "events"},          {"EVENTS", "APP", "events"},
        {"app.Ev", "APP", "events"},          {"ORDER N", "APP", "order notes"},
        {"Ddl_Low.ORD", "ddl_low", "orders"}, {"app.orders", "APP", "ORDERS"},
    };
    auto* edit = control<QLineEdit>("SearchTableName");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        QTest::keyClicks(edit, c.typed);
        EXPECT_GE(rowOf(c.schema, c.name), 0) << "typing";
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(journal().last().contains(" UPPER(TABSCHEMA) LIKE '%")) << "Enter";
        EXPECT_GE(rowOf(c.schema, c.name), 0) << "Enter";
    }
}

// A typed name follows DB2's rule: a part between double quotes is the whole name as
// written (inner "" one "), any other part is found whatever its case. SALES holds the
// table o'reilly "stock"; typing finds what Enter reads.
TEST_F(TablesTab, QuotedNamesFindTheTableAsWritten) {
    const QString stock = QStringLiteral("SALES.o'reilly \"stock\"");
    struct Case {
        const char* typed;
        QStringList found;
    };
    const Case cases[] = {
        {R"(SALES."o'reilly ""stock""")", {stock}},
        {R"("SALES"."o'reilly ""stock""")", {stock}},
        {R"("o'reilly ""stock""")", {stock}}, // a name alone is the table's
        {R"(o'reilly "stock")", {stock}},     // typed as shown
        {R"(sales.O'REILLY "ST)", {stock}},
        {R"(SALES."O'REILLY ""STOCK""")", {}}, // as written, not upper-cased
        {R"("sales"."o'reilly ""stock""")", {}},
        {R"(SALES."o'reilly")", {}}, // the whole name, not a part of it
        {R"("APP"."ORDER_LINES")", {"APP.ORDER_LINES"}},
        {R"("APP"."ORDER%")", {}}, // no wildcard
    };
    auto* edit = control<QLineEdit>("SearchTableName");
    auto shown = [this] {
        QStringList names;
        for (const TTable* row : *page->grid()->lists().display())
            names << row->TABSCHEMA + '.' + row->TABNAME;
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(shown().join('\n').toStdString(), c.found.join('\n').toStdString()) << "typing";
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(shown().join('\n').toStdString(), c.found.join('\n').toStdString()) << "Enter";
    }
    load(R"(SALES."o'reilly ""stock""")");
    EXPECT_TRUE(journal().last().endsWith(
        R"( AND  UPPER(TABSCHEMA) LIKE '%SALES%' ESCAPE '!' AND (TABNAME = 'o''reilly "stock"') with UR)"))
        << journal().last().toStdString();
}

// A delimited part names one schema or table, as written; a delimited name alone is the
// table's name and never a schema's, and "" names none. Key presses filter what Enter then
// reads: APP.SALES beside the schema SALES, whose tables are listed for neither. The filter
// hides what Enter reads too widely, so its statement is checked as well.
TEST_F(TablesTab, TypingAndEnterAgreeOnDelimitedNames) {
    CopyCatalogRows("SYSCAT.TABLES", "TABSCHEMA = 'APP' AND TABNAME = 'ORDERS'", "TABNAME = ?",
                    {QStringLiteral("SALES")});
    struct Case {
        const char* typed;
        QStringList found;
        const char* condition;
    };
    const Case cases[] = {
        {R"("SALES")", {"APP.SALES"}, " AND  TABNAME = 'SALES' with UR"},
        {R"("")", {}, " AND  TABNAME = '' with UR"},
        {R"("".)", {}, " AND  TABSCHEMA = '' with UR"}, // no schema, never any schema
        {R"(""."")", {}, " AND  TABSCHEMA = '' AND (TABNAME = '') with UR"},
        {R"("".ORDERS)",
         {},
         " AND  TABSCHEMA = '' AND (UPPER(TABNAME) LIKE '%ORDERS%' ESCAPE '!')"},
        {R"(APP."")", {}, " AND  UPPER(TABSCHEMA) LIKE '%APP%' ESCAPE '!' AND (TABNAME = '')"},
    };
    clickIntoSearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        ASSERT_GT(page->grid()->lists().displayCount(), 100u);
        typeKeys(QString::fromLatin1(c.typed));
        ASSERT_EQ(control<QLineEdit>("SearchTableName")->text(), QLatin1String(c.typed));
        const QString count = c.found.isEmpty() ? "No Record Found" : "1 Record Found";
        EXPECT_EQ(listedTables().join('\n').toStdString(), c.found.join('\n').toStdString())
            << "typing";
        EXPECT_EQ(countText().toStdString(), count.toStdString()) << "typing";
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(journal().last().contains(QLatin1String(c.condition)))
            << journal().last().toStdString();
        EXPECT_EQ(listedTables().join('\n').toStdString(), c.found.join('\n').toStdString())
            << "Enter";
        EXPECT_EQ(countText().toStdString(), count.toStdString()) << "Enter";
    }
}

// Enter reads only the tables whose schema or name holds the typed text as typed: _ is no
// wildcard, so ORDERS is not read for ORDER_. Cleared, the text leaves what was read.
TEST_F(TablesTab, EnterReadsOnlyTheNamesHoldingTheTextAsTyped) {
    load();
    ASSERT_GE(rowOf("APP", "ORDERS"), 0);
    auto* edit = control<QLineEdit>("SearchTableName");
    QTest::keyClicks(edit, "order_");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(journal().last().endsWith(" AND  UPPER(TABSCHEMA) LIKE '%ORDER!_%' ESCAPE '!' OR "
                                          "UPPER(TABNAME) LIKE '%ORDER!_%' ESCAPE '!' with UR"))
        << journal().last().toStdString();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_GE(rowOf("APP", "ORDER_LINES"), 0);
    EXPECT_LT(rowOf("APP", "ORDERS"), 0);
    for (const TTable* row : *page->grid()->lists().display())
        EXPECT_TRUE((row->TABSCHEMA + '.' + row->TABNAME).toUpper().contains("ORDER_"))
            << row->TABSCHEMA.toStdString() << "." << row->TABNAME.toStdString();
}

// A table " LEAD" beside LEAD is listed, read again and named in a command as stored, with
// its leading blank: never as the other table.
TEST_F(TablesTab, ABlankEdgedNameStaysItsOwnTable) {
    for (const char* name : {"LEAD", " LEAD", "LEAD\n"})
        CopyCatalogRows("SYSCAT.TABLES", "TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS'", "TABNAME = ?",
                        {QString::fromLatin1(name)});
    load("ddl.lead");
    ASSERT_EQ(page->grid()->lists().displayCount(), 3u);
    EXPECT_EQ(LoadTableProperties(connection, "DDL", " LEAD", 10.1).TABNAME, " LEAD");
    EXPECT_EQ(LoadTableProperties(connection, "DDL", "LEAD\n", 10.1).TABNAME, "LEAD\n");
    for (const char* name : {" LEAD", "LEAD\n"}) {
        SCOPED_TRACE(name);
        const int row = rowOf("DDL", QString::fromLatin1(name));
        ASSERT_GE(row, 0);
        page->grid()->markAll(false);
        page->grid()->markRow(row, true);
        QString script;
        dialogs.modalScripts.push_back([&](QDialog* w) {
            auto* window = static_cast<TfmGenericCommands*>(w);
            window->txtCommand2Generate->setCurrentIndex(5);
            window->btnGenerateGenericCommand->click();
            script = window->memoLines().join('\n');
            return 0;
        });
        click("btnTableCustomCommands");
        EXPECT_TRUE(script.contains(QStringLiteral("ALTER TABLE DDL.\"") +
                                    QString::fromLatin1(name) + QStringLiteral("\" VOLATILE")))
            << script.toStdString();
        EXPECT_FALSE(script.contains("DDL.LEAD ")) << script.toStdString();
    }
}

class ColumnsTab : public ObjectPageTest<ColumnsPage> {
protected:
    void SetUp() override {
        ObjectPageTest<ColumnsPage>::SetUp();
        App().Db2Release = 10.1;
    }
};

TEST_F(ColumnsTab, ShortSearchAsksFirstAndMoreShowsTheSelectedColumn) {
    auto* edit = control<QLineEdit>("ClearingEditColumnName");
    edit->setText("ab");
    click("btnGetColumns");
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(page->grid()->lists().loaded(), nullptr);
    edit->setText("amount");
    click("btnGetColumns");
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(
        journal().last().endsWith(" and UPPER(colname) LIKE '%AMOUNT%' ESCAPE '!' with UR"));
    const auto& shown = *page->grid()->lists().display();
    ASSERT_GE(shown.size(), 3u);
    clickRow(2);
    const QString expected = shown[2]->TABNAME;
    dialogs.modalScripts.push_back([&](QDialog* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>("edtTabName")->text(), expected);
        w->show();
        ExpectOnScreen(w); // 780 pixels high as designed: more than a laptop screen
        w->hide();
        return 0;
    });
    click("btnGetColumnProperties");
    EXPECT_EQ(dialogs.modalTitles, QStringList{"TfmColumnProperties"});
}

// The column search finds a lower-case column by any case typed, on Enter's read and by
// typing over the loaded rows alike.
TEST_F(ColumnsTab, SearchesFindColumnsWhateverTheirCase) {
    auto* edit = control<QLineEdit>("ClearingEditColumnName");
    auto shows = [&](const char* table, const char* column) {
        for (const TColumn* row : *page->grid()->lists().display())
            if (row->TABNAME == table && row->COLNAME == column)
                return true;
        return false;
    };
    for (const char* typed : {"qty", "QTY", "qTy"}) {
        SCOPED_TRACE(typed);
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(
            journal().last().endsWith(" and UPPER(colname) LIKE '%QTY%' ESCAPE '!' with UR"));
        EXPECT_TRUE(shows("events", "qty"));
        EXPECT_TRUE(shows("ITEMS", "QTY"));
        for (const char* narrower : {"Ty", "QT", "qty"}) {
            edit->setText(narrower);
            EXPECT_TRUE(shows("events", "qty")) << "typing " << narrower;
            EXPECT_TRUE(shows("ITEMS", "QTY")) << "typing " << narrower;
        }
    }
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// The copy writes the Part's header above the shown rows; a reconnect clears its note.
TEST_F(ColumnsTab, CopyWritesItsHeaderAndAReconnectClearsTheNote) {
    control<QLineEdit>("ClearingEditColumnName")->setText("amount");
    click("btnGetColumns");
    const int shown = page->grid()->lists().displayCount();
    ASSERT_GT(shown, 0);
    click("btnCopyColumnResult");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), shown + 1);
    EXPECT_EQ(lines[0], "ColNo\tTab Schema\tTabName\tCol. Name\tType\tLength\tScale\tDefault\t"
                        "Identity\tNull\tKey Seq.\tPart Key eq.");
    auto* note = control<QLabel>("txtCopySchemaColumnInfo");
    EXPECT_EQ(note->text(), "Grid content copied  to clipboard in a tab delimited format");
    page->releaseLists();
    EXPECT_TRUE(note->text().isEmpty());
    EXPECT_EQ(page->grid()->lists().displayCount(), 0);
}

} // namespace
