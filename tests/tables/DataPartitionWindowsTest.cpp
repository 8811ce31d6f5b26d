#include "objects/TfmDDL.h"
#include "tables/DataPartitionReaders.h"
#include "tables/TablesPage.h"
#include "tables/TfmAdminTabInfo.h"
#include "tables/TfmDataSkewAnalysis.h"
#include "tables/TfmTableDataPartition.h"
#include "tables/TfmTableDataPartitionCompressionStatus.h"
#include "tests/objects/ObjectPagesFixture.h"
#include "tests/support/GuiClicks.h"
#include "tests/tables/TablesTabFixture.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

namespace {

// The Tables tab on the sample, with the windows of one table run by scripts.
class DataPartitionWindows : public TablesTab {
protected:
    // Loads the SALES tables and selects the range-partitioned one (not the first row).
    void selectPartitionedTable() {
        load("SALES.");
        const int row = rowOf("SALES", "SALES_BY_YEAR");
        ASSERT_GT(row, 0);
        clickRow(row);
    }
    // Runs body on the next modal window of type W instead of its loop.
    template <class W> void onWindow(std::function<void(W&)> body, bool* shown = nullptr) {
        dialogs.modalScripts.push_back([body, shown](QDialog* d) {
            auto* w = qobject_cast<W*>(d);
            EXPECT_TRUE(w) << d->objectName().toStdString();
            if (w) {
                if (shown)
                    *shown = true;
                w->show();
                body(*w);
                w->hide();
            }
            return 0;
        });
    }
    const TDataPartition* partition(const RowList<TDataPartition>& rows, const char* name) {
        for (const auto& row : rows)
            if (row->DATAPARTITIONNAME == QLatin1String(name))
                return row.get();
        ADD_FAILURE() << "no partition " << name;
        return nullptr;
    }
};

template <class Row> QStringList partitionColumnTexts(Grid<Row>* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->lists().displayCount(); ++r)
        texts << grid->cellText(r, column);
    return texts;
}

template <class Row> int partitionRowOf(Grid<Row>* grid, const QString& partitionName) {
    for (int r = 0; r < grid->lists().displayCount(); ++r)
        if (grid->lists().displayed(r)->DATAPARTITIONNAME == partitionName)
            return r;
    return -1;
}

QStringList copiedLines() {
    return QGuiApplication::clipboard()->text().split(QRegularExpression("\r?\n"));
}

// Each data partition with its tablespace and the tablespace of its own long data; a partition
// without a long tablespace stays listed. Names are taken as stored and quoted.
TEST_F(DataPartitionWindows, PartitionsWithTheirOwnLongTablespace) {
    auto rows = GetDataPartitionList(connection, "SALES", "SALES_BY_YEAR");
    ASSERT_EQ(rows.size(), 5u);
    struct Expected {
        const char* name;
        const char* longTablespace;
        const char* status;
        const char* access;
    };
    for (const Expected& e :
         {Expected{"PART0", "TS_DATA", "", "F"}, Expected{"PART1", "TS_INDEX", "", "F"},
          Expected{"PART2", "TS_DATA", "", "F"}, Expected{"PART3", "TS_DATA", "A", "N"},
          Expected{"PART4", "TS_DATA", "D", "R"}}) {
        SCOPED_TRACE(e.name);
        const TDataPartition* p = partition(rows, e.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->TABSPACE, "TS_DATA");
        EXPECT_EQ(p->LONGTABSPACE, e.longTablespace);
        EXPECT_EQ(p->STATUS, e.status);
        EXPECT_EQ(p->ACCESS_MODE, e.access);
    }
    EXPECT_EQ(GetDataPartitionExpression(connection, "SALES", "SALES_BY_YEAR"), "ID");

    catalog(R"(UPDATE "SYSCAT.DATAPARTITIONS" SET LONG_TBSPACEID = NULL
               WHERE TABNAME = 'SALES_BY_YEAR' AND DATAPARTITIONID = 1)");
    rows = GetDataPartitionList(connection, "SALES", "SALES_BY_YEAR");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(partition(rows, "PART1")->LONGTABSPACE, QString());

    // As stored: the lower-case form names no table; a quote stays inside its literal.
    EXPECT_TRUE(GetDataPartitionList(connection, "sales", "sales_by_year").empty());
    EXPECT_TRUE(GetDataPartitionList(connection, "SALES", "O'BRIEN").empty());
    EXPECT_TRUE(GetDataPartitionExpression(connection, "SALES", "O'BRIEN").isEmpty());
    EXPECT_TRUE(DataPartitionListSql("SALES", "O'BRIEN").contains("a.tabname ='O''BRIEN'"));
    EXPECT_TRUE(
        CompressionStatusSql(-1, "SALES", "O'BRIEN", kCompressReport).contains("'O''BRIEN'"));
    EXPECT_TRUE(GetCompressionStatus(connection, -1, "SALES", "O'BRIEN", kCompressReport).empty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The four command texts for each combination of inclusive and exclusive bounds; open bounds
// restrict nothing in the SELECT; names that are no ordinary identifiers are delimited.
TEST(DataPartitionCommands, EachCommandForEachKindOfBound) {
    struct Case {
        const char* name;
        const char* low;
        const char* lowInclusive;
        const char* high;
        const char* highInclusive;
        QString bounds, select;
    };
    const QString table = "alter table SALES.SALES_BY_YEAR";
    const QString from = "Select * from SALES.SALES_BY_YEAR where 1 = 1 ";
    const Case cases[] = {
        {"PART0", "MINVALUE", "Y", "34", "N",
         " starting from (MINVALUE) inclusive ending at (34) exclusive", " and ID < 34 "},
        {"PART2", "67", "Y", "100", "Y", " starting from (67) inclusive ending at (100) inclusive",
         " and ID >= 67  and ID <=100 "},
        {"PART3", "100", "N", "200", "N",
         " starting from (100) exclusive ending at (200) exclusive",
         " and ID > 100  and ID < 200 "},
        {"PART5", "'A'", "N", "MAXVALUE", "Y",
         " starting from ('A') exclusive ending at (MAXVALUE) inclusive", " and ID > 'A' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDataPartition p;
        p.DATAPARTITIONNAME = c.name;
        p.LOWVALUE = c.low;
        p.LOWINCLUSIVE = c.lowInclusive;
        p.HIGHVALUE = c.high;
        p.HIGHINCLUSIVE = c.highInclusive;
        p.TABSPACE = "TS_DATA";
        const QString name = c.name;
        EXPECT_EQ(DataPartitionCommand(PartitionCommand::Add, "SALES", "SALES_BY_YEAR", p),
                  table + " add partition " + name + c.bounds + " in TS_DATA");
        EXPECT_EQ(DataPartitionCommand(PartitionCommand::Attach, "SALES", "SALES_BY_YEAR", p),
                  table + " attach partition " + name + c.bounds + " from table SALES." + name);
        EXPECT_EQ(DataPartitionCommand(PartitionCommand::Detach, "SALES", "SALES_BY_YEAR", p),
                  table + " detach partition " + name + " into table SALES." + name);
        EXPECT_EQ(DataPartitionSelect("SALES", "SALES_BY_YEAR", p, "ID"),
                  from + c.select + " with UR");
    }
    TDataPartition odd;
    odd.DATAPARTITIONNAME = "part \"one\"";
    odd.TABSPACE = "ts lower";
    EXPECT_EQ(DataPartitionCommand(PartitionCommand::Detach, "APP", "events", odd),
              "alter table APP.\"events\" detach partition \"part \"\"one\"\"\" into table "
              "APP.\"part \"\"one\"\"\"");
    EXPECT_TRUE(DataPartitionCommand(PartitionCommand::Add, "APP", "events", odd)
                    .endsWith(" in \"ts lower\""));
}

// "db Partitions" on a row that is not the first: the partitions with images and long
// tablespaces, a real header sort, the search, and the commands of the selected partition
// appended to the memo.
TEST_F(DataPartitionWindows, PartitionsWindowFromTheTablesTab) {
    load("SALES.");
    const int plain = rowOf("SALES", "SALES_HISTORY");
    ASSERT_GE(plain, 0);
    clickRow(plain);
    EXPECT_FALSE(control<QPushButton>("btnDatapartitions")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnCompressionStatus")->isEnabled());
    selectPartitionedTable();
    ASSERT_TRUE(control<QPushButton>("btnDatapartitions")->isEnabled());
    bool shown = false;
    onWindow<TfmTableDataPartition>(
        [&](TfmTableDataPartition& w) {
            EXPECT_EQ(w.windowTitle(), "Table Data Partitions");
            EXPECT_EQ(w.textTablespacename->text(), "Table: SALES.SALES_BY_YEAR");
            EXPECT_EQ(w.Text1->text(), "ID");
            Grid<TDataPartition>* grid = w.GridDataPartition;
            ASSERT_EQ(grid->lists().displayCount(), 5);
            EXPECT_EQ(grid->countLabel()->text(), "5 Records Found");
            EXPECT_TRUE(w.Memo1->isHidden());

            gui::clickHeader(grid->table(), 1); // DB Part. Name, ascending
            EXPECT_EQ(partitionColumnTexts(grid, 1),
                      QStringList({"PART0", "PART1", "PART2", "PART3", "PART4"}));
            EXPECT_EQ(partitionColumnTexts(grid, 2),
                      QStringList({"ImageNormal", "ImageNormal", "ImageNormal",
                                   "ImageNewlyAttached", "ImageDetachedwitMQT"}));
            EXPECT_EQ(partitionColumnTexts(grid, 8),
                      QStringList({"TS_DATA", "TS_INDEX", "TS_DATA", "TS_DATA", "TS_DATA"}));
            EXPECT_EQ(grid->cellText(3, 9), "ImageTable_Access_No_access");
            gui::clickHeader(grid->table(), 1);
            EXPECT_EQ(partitionColumnTexts(grid, 1),
                      QStringList({"PART4", "PART3", "PART2", "PART1", "PART0"}));

            // The commands of the chosen partition (PART3, both bounds exclusive).
            gui::clickCell(grid->table(), partitionRowOf(grid, "PART3"), 1);
            EXPECT_TRUE(w.Rectangle1->isEnabled());
            App().preferences.usedb2clpsyntax = false;
            for (const char* button :
                 {"btnAddPartitionSyntax", "btnAddPartitionSyntax", "btnAttachPartitionSyntax",
                  "btnDetachCmd", "btnSelectFromPartotionSyntax"})
                gui::press(&w, button);
            EXPECT_TRUE(w.Memo1->isVisible());
            // Each line a terminated statement, so that a saved "db2 -tf" script runs them
            // one by one; in the command-line form each a db2 call.
            const QString add = "alter table SALES.SALES_BY_YEAR add partition PART3 starting "
                                "from (100) exclusive ending at (200) exclusive in TS_DATA;";
            const QString detach = "alter table SALES.SALES_BY_YEAR detach partition PART3 into "
                                   "table SALES.PART3";
            EXPECT_EQ(w.Memo1->toPlainText().split('\n'),
                      QStringList({add, add,
                                   "alter table SALES.SALES_BY_YEAR attach partition PART3 "
                                   "starting from (100) exclusive ending at (200) exclusive "
                                   "from table SALES.PART3;",
                                   detach + ";",
                                   "Select * from SALES.SALES_BY_YEAR where 1 = 1  and ID > 100  "
                                   "and ID < 200  with UR;"}));
            App().preferences.usedb2clpsyntax = true;
            gui::press(&w, "btnDetachCmd");
            EXPECT_EQ(w.Memo1->toPlainText().split('\n').last(), "db2 '" + detach + "'");

            // The search: upper-cased, found in the tablespace; a quote is plain text.
            QTest::keyClicks(w.SearchTableSchema, "ts_index");
            EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
            EXPECT_FALSE(w.btnTableStatus->isEnabled());
            w.SearchTableSchema->setText("ts_data");
            EXPECT_EQ(grid->lists().displayCount(), 5);
            w.SearchTableSchema->setText("PART'3");
            EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
            w.SearchTableSchema->setText("part4");
            ASSERT_EQ(grid->lists().displayCount(), 1);
            EXPECT_EQ(grid->lists().displayed(0)->DATAPARTITIONNAME, "PART4");
        },
        &shown);
    click("btnDatapartitions");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// The structure buttons act on the selected partition: its status, its compression (a
// message when it has no dictionary), its record distribution and the table's DDL; "Select
// *" without an expression says so and writes nothing.
TEST_F(DataPartitionWindows, StructureButtonsOfTheSelectedPartition) {
    selectPartitionedTable();
    onWindow<TfmTableDataPartition>([&](TfmTableDataPartition& w) {
        Grid<TDataPartition>* grid = w.GridDataPartition;
        gui::clickCell(grid->table(), partitionRowOf(grid, "PART2"), 1);
        bool status = false, compression = false, skew = false, ddl = false;
        onWindow<TfmAdminTabInfo>(
            [](TfmAdminTabInfo& s) {
                EXPECT_EQ(s.findChild<QLineEdit*>("edDatapartName")->text(), "PART2");
                EXPECT_EQ(s.findChild<QLineEdit*>("edtPartId")->text(), "2");
            },
            &status);
        gui::press(&w, "btnTableStatus");
        onWindow<TfmTableDataPartitionCompressionStatus>(
            [](TfmTableDataPartitionCompressionStatus& c) {
                EXPECT_EQ(c.textTablespacename->text(), "Table: SALES.SALES_BY_YEAR (PART2)");
                ASSERT_EQ(c.GridDataPartition->lists().displayCount(), 1);
                EXPECT_EQ(c.GridDataPartition->cellText(0, 1), "PART2");
                EXPECT_EQ(c.GridDataPartition->cellText(0, 4), "LOAD");
            },
            &compression);
        gui::press(&w, "btnCompressionStatus");
        onWindow<TfmDataSkewAnalysis>(
            [](TfmDataSkewAnalysis& d) {
                EXPECT_EQ(d.textTablespacename->text(), "Table: SALES.SALES_BY_YEAR(PART2)");
            },
            &skew);
        ASSERT_TRUE(w.DetailedDateSkewAnalysis->isEnabled());
        gui::press(&w, "DetailedDateSkewAnalysis");
        onWindow<TfmDDL>(
            [](TfmDDL& d) {
                EXPECT_EQ(d.textTablespacename->text(), "Table: SALES.SALES_BY_YEAR");
                EXPECT_TRUE(d.DDlMemo->toPlainText().contains("SALES_BY_YEAR"));
            },
            &ddl);
        gui::press(&w, "btnGetFullDDL");
        EXPECT_TRUE(status && compression && skew && ddl);

        // The partition being attached has no dictionary.
        gui::clickCell(grid->table(), partitionRowOf(grid, "PART3"), 1);
        gui::press(&w, "btnCompressionStatus");
        EXPECT_EQ(dialogs.messages,
                  QStringList({"Table has no partition compression status build"}));

        catalog(R"(DELETE FROM "SYSCAT.DATAPARTITIONEXPRESSION" WHERE TABNAME = 'SALES_BY_YEAR')");
        w.dataPartitionExpression.clear();
        gui::press(&w, "btnSelectFromPartotionSyntax");
        EXPECT_EQ(dialogs.messages.last(),
                  "The Data Partition Expression could not be found for this Table");
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    });
    click("btnDatapartitions");
    EXPECT_EQ(dialogs.modalTitles.size(), 5);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// One database partition: no record distribution.
TEST_F(DataPartitionWindows, OnePartitionKeepsDetailedSkewDisabled) {
    App().DbPartitionCount = 1;
    selectPartitionedTable();
    bool shown = false;
    onWindow<TfmTableDataPartition>(
        [](TfmTableDataPartition& w) {
            gui::clickCell(w.GridDataPartition->table(), 1, 1);
            EXPECT_TRUE(w.btnTableStatus->isEnabled());
            EXPECT_FALSE(w.DetailedDateSkewAnalysis->isEnabled());
        },
        &shown);
    click("btnDatapartitions");
    EXPECT_TRUE(shown);
}

// REPORT lists the data partitions with a dictionary (summed over the database partitions);
// one id restricts to that partition; ESTIMATE builds new ones for the partitions with rows.
TEST_F(DataPartitionWindows, CompressionStatusInBothModes) {
    const auto report =
        GetCompressionStatus(connection, -1, "SALES", "SALES_BY_YEAR", kCompressReport);
    QStringList names;
    for (const auto& r : report)
        names << r->DATAPARTITIONNAME;
    names.sort();
    EXPECT_EQ(names, QStringList({"PART0", "PART1", "PART2", "PART4"}));
    const auto one = GetCompressionStatus(connection, 0, "SALES", "SALES_BY_YEAR", kCompressReport);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->DATAPARTITIONID, 0);
    EXPECT_EQ(one[0]->DICT_BUILDER, "REORG");
    EXPECT_EQ(one[0]->COMPRESS_ATTR, "Y");
    EXPECT_EQ(one[0]->COMPRESS_DICT_SIZE, 4 * 2048);
    EXPECT_EQ(one[0]->EXPAND_DICT_SIZE, 4 * 51200);
    EXPECT_EQ(one[0]->ROWS_SAMPLED, 40);
    EXPECT_EQ(one[0]->PERC_SAVED, 60);
    EXPECT_EQ(one[0]->DICT_BUILD_DAY.date(), QDate(2026, 3, 2));

    const auto estimate =
        GetCompressionStatus(connection, -1, "SALES", "SALES_BY_YEAR", kCompressEstimate);
    ASSERT_EQ(estimate.size(), 3u);
    for (const auto& r : estimate) {
        EXPECT_EQ(r->DICT_BUILDER, "TABLE FUNCTION");
        EXPECT_LT(r->DATAPARTITIONID, 3);
    }
    // A table without a dictionary, and one of another schema's lower-case name.
    EXPECT_TRUE(
        GetCompressionStatus(connection, -1, "APP", "ORDER_LINES", kCompressReport).empty());
    EXPECT_EQ(GetCompressionStatus(connection, -1, "APP", "events", kCompressReport).size(), 1u);
    EXPECT_TRUE(GetCompressionStatus(connection, -1, "APP", "EVENTS", kCompressReport).empty());
}

// "Compression" from the Tables tab on a row that is not the first: units, a real header
// sort, the search, the copy in bytes, ESTIMATE declined and confirmed, "Dictionary Info".
TEST_F(DataPartitionWindows, CompressionWindowFromTheTablesTab) {
    selectPartitionedTable();
    bool shown = false;
    onWindow<TfmTableDataPartitionCompressionStatus>(
        [&](TfmTableDataPartitionCompressionStatus& w) {
            EXPECT_EQ(w.windowTitle(), "Compression Status");
            EXPECT_EQ(w.textTablespacename->text(), "Table: SALES.SALES_BY_YEAR");
            Grid<TDataPartitionCompressionInfo>* grid = w.GridDataPartition;
            ASSERT_EQ(grid->lists().displayCount(), 4);
            EXPECT_TRUE(w.rdByte->isChecked());
            EXPECT_TRUE(w.RadioButtonReport->isChecked());
            gui::clickHeader(grid->table(), 0);
            EXPECT_EQ(partitionColumnTexts(grid, 0), QStringList({"0", "1", "2", "4"}));
            EXPECT_EQ(partitionColumnTexts(grid, 7),
                      QStringList({"8,192", "16,384", "24,576", "40,960"}));
            QTest::mouseClick(w.rdKB, Qt::LeftButton);
            EXPECT_EQ(partitionColumnTexts(grid, 7), QStringList({"8", "16", "24", "40"}));
            EXPECT_EQ(grid->cellText(0, 8), "200"); // 204,800 bytes
            QTest::mouseClick(w.rdMegaByte, Qt::LeftButton);
            EXPECT_EQ(grid->cellText(3, 8), "1"); // 1,024,000 bytes
            // Build Day: each click flips the direction, here to descending, then back.
            gui::clickHeader(grid->table(), 3);
            EXPECT_EQ(partitionColumnTexts(grid, 0), QStringList({"2", "1", "0", "4"}));
            gui::clickHeader(grid->table(), 3);
            EXPECT_EQ(partitionColumnTexts(grid, 0), QStringList({"4", "0", "1", "2"}));

            // The copy writes bytes and says so, whatever unit is shown.
            gui::press(&w, "btnCopyResult");
            const QStringList lines = copiedLines();
            ASSERT_GE(lines.size(), 9);
            EXPECT_EQ(lines[0], "Table:SALES.SALES_BY_YEAR.     Data Partition name: ");
            EXPECT_EQ(lines[2], "Execution Mode: REPORT");
            EXPECT_EQ(lines[4], "DB Part. No.\tDb Part Name\tCompress Attr.\tDict. "
                                "Builder\tRow Sampled\tPerc. Saved\tCompress Dictionary "
                                "Size(Bytes)\tExpand Dictionary Size(Bytes)\tBuild Day");
            EXPECT_EQ(lines[5], "4\tPART4\tY\tREORG\t56\t80\t40,960\t1,024,000\t" +
                                    QLocale().toString(QDate(2025, 12, 28), QLocale::ShortFormat));
            EXPECT_EQ(w.txtInfoCopied->text(),
                      "Grid Content copied  to Clipboard in a tab delimited format");

            QTest::keyClicks(w.SearchTableName, "part4");
            EXPECT_EQ(partitionColumnTexts(grid, 1), QStringList({"PART4"}));
            EXPECT_EQ(w.txtInfoCopied->text(), QString());
            w.SearchTableName->setText("it's");
            EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
            w.SearchTableName->clear();

            dialogs.answers = {false};
            QTest::mouseClick(w.RadioButtonEstimate, Qt::LeftButton);
            EXPECT_EQ(dialogs.questions.size(), 1);
            EXPECT_TRUE(w.RadioButtonReport->isChecked());
            EXPECT_EQ(w.execMode, "REPORT");
            EXPECT_EQ(grid->lists().displayCount(), 4);
            dialogs.answers = {true};
            QTest::mouseClick(w.RadioButtonEstimate, Qt::LeftButton);
            EXPECT_EQ(w.execMode, "ESTIMATE");
            ASSERT_EQ(grid->lists().displayCount(), 3);
            EXPECT_EQ(grid->cellText(0, 4), "TABLE FUNCTION");

            gui::press(&w, "btnTableActualStatus");
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].startsWith("DICTIONARY BUILDER:\nCode path taken"));
            EXPECT_TRUE(dialogs.messages[0].endsWith("Can take much longer than REPORT"));
        },
        &shown);
    click("btnCompressionStatus");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("|").toStdString();
}

// A failed reload leaves no row shown; a table without a dictionary opens no window.
TEST_F(DataPartitionWindows, FailedReloadAndTablesWithoutDictionary) {
    selectPartitionedTable();
    onWindow<TfmTableDataPartitionCompressionStatus>(
        [&](TfmTableDataPartitionCompressionStatus& w) {
            Grid<TDataPartitionCompressionInfo>* grid = w.GridDataPartition;
            ASSERT_EQ(grid->lists().displayCount(), 4);
            dialogs.answers = {true};
            catalog(
                R"(ALTER TABLE "SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97" RENAME TO "GONE_V97")");
            QTest::mouseClick(w.RadioButtonEstimate, Qt::LeftButton);
            ASSERT_EQ(dialogs.errors.size(), 1);
            EXPECT_TRUE(dialogs.errors[0].startsWith("SQL")) << dialogs.errors[0].toStdString();
            EXPECT_EQ(grid->lists().displayCount(), 0);
            EXPECT_EQ(grid->table()->model()->rowCount(), 0);
            EXPECT_EQ(grid->countLabel()->text(), "No Record Found");
            gui::press(&w, "btnCopyResult");
            EXPECT_EQ(copiedLines().size(), 5); // the head and the header, no row
            catalog(
                R"(ALTER TABLE "GONE_V97" RENAME TO "SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97")");
            QTest::mouseClick(w.RadioButtonReport, Qt::LeftButton);
            EXPECT_EQ(grid->lists().displayCount(), 4);
        });
    click("btnCompressionStatus");
    EXPECT_EQ(dialogs.modalTitles.size(), 1);

    load("APP.");
    clickRow(rowOf("APP", "ORDER_LINES"));
    click("btnCompressionStatus");
    EXPECT_EQ(dialogs.messages, QStringList({"Table has no partition Compression Status Build"}));
    EXPECT_EQ(dialogs.modalTitles.size(), 1);
}

} // namespace
