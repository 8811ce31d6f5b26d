#include "tables/TableStatusReaders.h"
#include "tables/DataPartitionReaders.h"
#include "tests/sample/SampleFixture.h"

#include <map>
#include <sqlite3.h>

namespace {

using TableStatusReaders = SampleTest;

// Rows per database partition of one analysis.
std::map<int, double> countsOf(const RowList<TDataSkewAnalysis>& lines) {
    std::map<int, double> counts;
    for (const auto& line : lines)
        counts[line->PARTITIONNUMBER] = line->RECORDCOUNT;
    return counts;
}

} // namespace

// Each table's rows as the sample placed them, against the ideal of its partition group.
TEST_F(TableStatusReaders, RowsPerPartitionAndTheIdeal) {
    const struct {
        const char* schema;
        const char* name;
        std::map<int, double> counts;
        double ideal;
        int nodes;
    } cases[] = {
        {"SALES", "SPREAD_EVEN", {{0, 100}, {1, 100}, {2, 100}, {3, 100}}, 100, 4},
        {"SALES", "SPREAD_SEVERE", {{0, 105}, {1, 95}, {2, 150}, {3, 50}}, 100, 4},
        {"SALES", "SPREAD_THREE", {{1, 120}, {2, 140}, {3, 140}}, 100, 4},
        {"APP", "LOCAL_SETTINGS", {{0, 30}}, 30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = GetDataSkewAnalysis(connection, c.schema, c.name, QString());
        EXPECT_EQ(countsOf(lines), c.counts);
        for (const auto& line : lines) {
            EXPECT_EQ(line->IDEALRECORDSPERNODE, c.ideal);
            EXPECT_EQ(line->NODESINTABLE, c.nodes);
            EXPECT_TRUE(line->HASHINGEXPRESSION.isEmpty());
        }
    }
    EXPECT_TRUE(GetDataSkewAnalysis(connection, "APP", "EMPTY_QUEUE", QString()).empty());
}

// Names as stored: a lower-case table and one whose name holds a blank are counted, not
// reported empty or failed.
TEST_F(TableStatusReaders, StoredNamesAreDelimited) {
    for (const char* name : {"events", "order notes"}) {
        SCOPED_TRACE(name);
        const auto lines = GetDataSkewAnalysis(connection, "APP", name, QString());
        double total = 0;
        for (const auto& line : lines) {
            EXPECT_NE(line->PARTITIONNUMBER, kSkewFailed) << line->QUERY.toStdString();
            total += line->RECORDCOUNT;
        }
        EXPECT_EQ(total, 40);
        const TSimpleDataSkewAnalysis simple =
            GetSimpleDataSkew(connection, "APP", name, QString(), 0, "TABLE");
        EXPECT_EQ(simple.TOTALRECORDCOUNT, 40);
        EXPECT_EQ(simple.NODESINTABLEPARTGROUP, 4);
    }
    EXPECT_TRUE(
        DataSkewSql("APP", "say \"hi\"", "c\"d", 4, QString())
            .contains(
                R"(nodenumber("c""d") partition,count_big(*) count from  "APP"."say ""hi""" where 1 = 1 )"));
}

// Marker lines and rows: why no count was made, and the database's own text when it failed.
TEST_F(TableStatusReaders, MarkersTellWhy) {
    const auto rates = GetDataSkewAnalysis(connection, "APP", "RATES", QString());
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->HASHINGEXPRESSION,
              "No partitioned Key found for this table. No data is returned");
    EXPECT_EQ(rates[0]->RECORDCOUNT, 0);
    const auto simpleRates = GetSimpleDataSkew(connection, "APP", "RATES", QString(), 0, "TABLE");
    EXPECT_EQ(simpleRates.NODESINTABLEPARTGROUP, kSkewFailed);
    EXPECT_EQ(simpleRates.THEQUERY, "No argument for the function SYSIBM.NODENUMBER  could be "
                                    "found for object APP.RATES");

    // A view lies in no tablespace, so in no partition group.
    const auto viewLines = GetDataSkewAnalysis(connection, "APP", "V_OPEN_ORDERS", QString());
    ASSERT_EQ(viewLines.size(), 1u);
    EXPECT_EQ(viewLines[0]->HASHINGEXPRESSION, "The resulting Number of partitions for this table "
                                               "is: 0. That would lead to a division by 0");
    const auto view = GetSimpleDataSkew(connection, "APP", "V_OPEN_ORDERS", QString(), 0, "VIEW");
    EXPECT_EQ(view.NODESINTABLEPARTGROUP, kSkewGroupNotFound);

    // A table dropped behind the catalog's back: the count fails with DB2's text.
    sqlite3_exec(sample::SampleInstance::instance().handle(), R"(DROP TABLE "SALES.SPREAD_EVEN")",
                 nullptr, nullptr, nullptr);
    const auto failed = GetDataSkewAnalysis(connection, "SALES", "SPREAD_EVEN", QString());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]->PARTITIONNUMBER, kSkewFailed);
    EXPECT_EQ(failed[0]->RECORDCOUNT, kSkewFailed);
    EXPECT_TRUE(failed[0]->QUERY.startsWith("Invalid use of the SYSIBM.NODENUMBER probably due to "
                                            "the type of table\nSQL0204N"))
        << failed[0]->QUERY.toStdString();
    EXPECT_TRUE(failed[0]->QUERY.contains("\nQUERY:\nwith t1 as"));
    const auto simple = GetSimpleDataSkew(connection, "SALES", "SPREAD_EVEN", QString(), 0, "T");
    EXPECT_EQ(simple.NODESINTABLE, kSkewFailed);
    EXPECT_EQ(simple.TOTALRECORDCOUNT, kSkewFailed);
    EXPECT_TRUE(simple.THEQUERY.contains("SQL0204N"));
}

// A range-partitioned table: the node count from its first data partition's tablespace,
// each data partition counted within its bounds (open bounds restrict nothing).
TEST_F(TableStatusReaders, DataPartitionsOfARangePartitionedTable) {
    EXPECT_EQ(GetPartitionGroupNodeCount(connection, "SALES", "SALES_BY_YEAR"), 4);
    EXPECT_EQ(GetDataPartitionRangePredicate(connection, "SALES", "SALES_BY_YEAR", "PART1"),
              " and ID >= 34  and ID < 67 ");
    EXPECT_EQ(GetDataPartitionRangePredicate(connection, "SALES", "SALES_BY_YEAR", "PART0"),
              " and ID < 34 ");
    EXPECT_EQ(GetDataPartitionRangePredicate(connection, "SALES", "SALES_BY_YEAR", QString()),
              QString());
    double total = 0;
    for (const char* part : {"PART0", "PART1", "PART2"}) {
        const auto row = GetSimpleDataSkew(connection, "SALES", "SALES_BY_YEAR", part, 0, "TABLE");
        EXPECT_GT(row.TOTALRECORDCOUNT, 0) << part << row.THEQUERY.toStdString();
        total += row.TOTALRECORDCOUNT;
    }
    EXPECT_EQ(total, 40);
}

// A range key of two columns whose catalog rows come back second column first: the count of a
// data partition restricts by the key's first column, as the data partitions window does.
TEST_F(TableStatusReaders, RangeKeyOfSeveralColumnsTakesItsFirstColumn) {
    ASSERT_EQ(sqlite3_exec(instance().handle(), R"(
        DELETE FROM "SYSCAT.DATAPARTITIONEXPRESSION" WHERE TABNAME = 'SALES_BY_YEAR';
        INSERT INTO "SYSCAT.DATAPARTITIONEXPRESSION"
            (TABSCHEMA, TABNAME, DATAPARTITIONKEYSEQ, DATAPARTITIONEXPRESSION, NULLSFIRST)
        VALUES ('SALES', 'SALES_BY_YEAR', 2, 'QTY', 'N'), ('SALES', 'SALES_BY_YEAR', 1, 'ID', 'N'))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Without an order the catalog gives the second column first.
    const Result unordered = query("select datapartitionexpression from "
                                   "SYSCAT.DATAPARTITIONEXPRESSION where tabschema = 'SALES' and "
                                   "tabname = 'SALES_BY_YEAR' with UR");
    ASSERT_FALSE(unordered.rows.empty());
    ASSERT_EQ(unordered.rows[0][0].toString(), "QTY");

    EXPECT_EQ(GetDataPartitionExpression(connection, "SALES", "SALES_BY_YEAR"), "ID");
    EXPECT_EQ(GetDataPartitionRangePredicate(connection, "SALES", "SALES_BY_YEAR", "PART1"),
              " and ID >= 34  and ID < 67 ");
}

// The size of data partition 0 is its own, not the whole table's.
TEST_F(TableStatusReaders, SizeOfEachDataPartition) {
    const TTableSize whole =
        GetTableSize(connection, "SALES", "SALES_BY_YEAR", QString(), "TABLE", 0);
    const TTableSize first =
        GetTableSize(connection, "SALES", "SALES_BY_YEAR", "PART0", "TABLE", 0);
    const TTableSize second =
        GetTableSize(connection, "SALES", "SALES_BY_YEAR", "PART1", "TABLE", 1);
    EXPECT_EQ(whole.DATASIZE, 4 * (1024 + 2048 + 3072));
    EXPECT_EQ(first.DATASIZE, 4 * 1024);
    EXPECT_EQ(first.DATALSIZE, 4 * 1000);
    EXPECT_EQ(second.DATASIZE, 4 * 2048);
    EXPECT_EQ(first.DBPARTITIONNAME, "PART0");
    EXPECT_EQ(first.TABLETYPE, "TABLE");
}

TEST_F(TableStatusReaders, StatusRowsPerPartition) {
    const auto rows = GetAdminTabInfo(connection, " SALES ", "SPREAD_SEVERE", QString(), 0);
    ASSERT_EQ(rows.size(), 4u);
    const TAdmintTabInfo& loading = *rows[2];
    EXPECT_EQ(loading.DBPARTITIONNUM, 2);
    EXPECT_EQ(loading.AVAILABLE, "N");
    EXPECT_EQ(loading.LOAD_STATUS, "IN_PROGRESS");
    EXPECT_EQ(loading.LOB_OBJECT_P_SIZE, 4096);
    const auto part = GetAdminTabInfo(connection, "SALES", "SALES_BY_YEAR", "PART2", 2);
    ASSERT_EQ(part.size(), 4u);
    for (const auto& row : part) {
        EXPECT_EQ(row->DATA_OBJECT_P_SIZE, 3072);
        EXPECT_EQ(row->DATA_PARTITION_ID, 2);
    }
    EXPECT_TRUE(GetAdminTabInfo(connection, "APP", "NO_SUCH", QString(), 0).empty());
}
