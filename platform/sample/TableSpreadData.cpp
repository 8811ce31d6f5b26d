// Tables whose rows lie evenly, mildly or heavily skewed over the four database partitions,
// on three of four, on a one-partition group; an empty table, one without a plain column,
// and the data partitions of the range-partitioned table with their sizes.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleDatabase.h"

#include <sqlite3.h>

namespace sample {

namespace model {

namespace {

Column spreadColumn(const char* name, const char* type, int length = 0, int scale = 0) {
    Column c;
    c.name = QString::fromUtf8(name);
    c.type = QLatin1String(type);
    c.length = length;
    c.scale = scale;
    return c;
}

Table spreadTable(const char* schema, const char* name, const char* tablespace,
                  std::vector<int> rowsOnPartition) {
    Table t;
    t.schema = QLatin1String(schema);
    t.name = QLatin1String(name);
    t.tablespace = QLatin1String(tablespace);
    t.columns = {spreadColumn("ID", "INTEGER"), spreadColumn("NOTE", "VARCHAR", 20)};
    for (int rows : rowsOnPartition)
        t.card += rows;
    t.rowsOnPartition = std::move(rowsOnPartition);
    return t;
}

} // namespace

void addTableSpread(Database& d) {
    // Deviations from the ideal 100 rows: all 0 %; 1 % and 2 %; 5 % and 50 %.
    d.tables.push_back(spreadTable("SALES", "SPREAD_EVEN", "TS_DATA", {100, 100, 100, 100}));
    d.tables.push_back(spreadTable("SALES", "SPREAD_MILD", "TS_DATA", {101, 99, 102, 98}));
    d.tables.push_back(spreadTable("SALES", "SPREAD_SEVERE", "TS_DATA", {105, 95, 150, 50}));
    // Rows on three partitions of four.
    d.tables.push_back(spreadTable("SALES", "SPREAD_THREE", "TS_DATA", {0, 120, 140, 140}));
    // SYSTOOLSPACE lies in the one-partition catalog group.
    d.tables.push_back(spreadTable("APP", "LOCAL_SETTINGS", "SYSTOOLSPACE", {30}));
    d.tables.push_back(spreadTable("APP", "EMPTY_QUEUE", "USERSPACE1", {0, 0, 0, 0}));
    // Every column name holds a parenthesis: NODENUMBER has no plain column to take.
    Table rates = spreadTable("APP", "RATES", "USERSPACE1", {});
    rates.columns = {spreadColumn("RATE(EUR)", "DECIMAL", 9, 4),
                     spreadColumn("RATE(USD)", "DECIMAL", 9, 4)};
    rates.card = 40;
    d.tables.push_back(rates);
}

} // namespace model

namespace writer {

void writeTableSpread(sqlite3* db) {
    // SALES.SALES_BY_YEAR: ranged on ID in three data partitions; like DB2 the catalog gives
    // the table no tablespace of its own.
    RunSampleScript(db, R"(
        UPDATE "SYSCAT.TABLES" SET TBSPACE = NULL
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        INSERT INTO "SYSCAT.DATAPARTITIONEXPRESSION"
            (TABSCHEMA, TABNAME, DATAPARTITIONKEYSEQ, DATAPARTITIONEXPRESSION, NULLSFIRST)
        VALUES ('SALES', 'SALES_BY_YEAR', 1, 'ID', 'N');
        CREATE TEMP TABLE spread_parts AS SELECT * FROM "SYSIBM.SYSDATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        DELETE FROM "SYSIBM.SYSDATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        DELETE FROM "SYSCAT.DATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        UPDATE spread_parts SET LOWVALUE = 'MINVALUE', LOWINCLUSIVE = 'Y', HIGHVALUE = '34',
            HIGHINCLUSIVE = 'N';
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM spread_parts;
        UPDATE spread_parts SET DATAPARTITIONNAME = 'PART1', DATAPARTITIONID = 1, SEQNO = 1,
            LOWVALUE = '34', LOWINCLUSIVE = 'Y', HIGHVALUE = '67', HIGHINCLUSIVE = 'N';
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM spread_parts;
        UPDATE spread_parts SET DATAPARTITIONNAME = 'PART2', DATAPARTITIONID = 2, SEQNO = 2,
            LOWVALUE = '67', LOWINCLUSIVE = 'Y', HIGHVALUE = 'MAXVALUE', HIGHINCLUSIVE = 'Y';
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM spread_parts;
        DROP TABLE spread_parts;
        INSERT INTO "SYSCAT.DATAPARTITIONS" (DATAPARTITIONNAME, TABSCHEMA, TABNAME,
            DATAPARTITIONID, TBSPACEID, PARTITIONOBJECTID, LONG_TBSPACEID, ACCESS_MODE, STATUS,
            SEQNO, LOWINCLUSIVE, LOWVALUE, HIGHINCLUSIVE, HIGHVALUE, CARD, NPAGES, FPAGES,
            OVERFLOW, STATS_TIME)
        SELECT DATAPARTITIONNAME, TABSCHEMA, TABNAME, DATAPARTITIONID, TBSPACEID,
            PARTITIONOBJECTID, LONG_TBSPACEID, ACCESS_MODE, STATUS, SEQNO, LOWINCLUSIVE,
            LOWVALUE, HIGHINCLUSIVE, HIGHVALUE, CARD, NPAGES, FPAGES, OVERFLOW, STATS_TIME
        FROM "SYSIBM.SYSDATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';)");
    // Its sizes per data partition: data partition n holds (n + 1) MB on each database
    // partition.
    RunSampleScript(db, R"(
        CREATE TEMP TABLE spread_info AS SELECT * FROM "SYSPROC.ADMIN_GET_TAB_INFO"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        DELETE FROM "SYSPROC.ADMIN_GET_TAB_INFO"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        UPDATE spread_info SET DATA_PARTITION_ID = 0, DATA_OBJECT_P_SIZE = 1024,
            DATA_OBJECT_L_SIZE = 1000, INDEX_OBJECT_P_SIZE = 256, INDEX_OBJECT_L_SIZE = 200;
        INSERT INTO "SYSPROC.ADMIN_GET_TAB_INFO" SELECT * FROM spread_info;
        UPDATE spread_info SET DATA_PARTITION_ID = 1, DATA_OBJECT_P_SIZE = 2048,
            DATA_OBJECT_L_SIZE = 2000;
        INSERT INTO "SYSPROC.ADMIN_GET_TAB_INFO" SELECT * FROM spread_info;
        UPDATE spread_info SET DATA_PARTITION_ID = 2, DATA_OBJECT_P_SIZE = 3072,
            DATA_OBJECT_L_SIZE = 3000;
        INSERT INTO "SYSPROC.ADMIN_GET_TAB_INFO" SELECT * FROM spread_info;
        DROP TABLE spread_info;)");
    // States worth seeing: the heavily skewed table is being loaded on partition 2.
    RunSampleScript(db, R"(
        UPDATE "SYSPROC.ADMIN_GET_TAB_INFO" SET AVAILABLE = 'N', LOAD_STATUS = 'IN_PROGRESS',
            REORG_PENDING = 'Y', NO_LOAD_RESTART = 'Y', INDEXES_REQUIRE_REBUILD = 'Y',
            NUM_REORG_REC_ALTERS = 2, LONG_OBJECT_P_SIZE = 512, LOB_OBJECT_P_SIZE = 4096,
            XML_OBJECT_P_SIZE = 128
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SPREAD_SEVERE' AND DBPARTITIONNUM = 2;)");
}

} // namespace writer

} // namespace sample
