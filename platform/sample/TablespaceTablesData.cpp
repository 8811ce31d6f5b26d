// What a tablespace holds besides plain tables: summary and detached tables, and a
// range-partitioned table with a lower-case name whose data partitions lie in two
// tablespaces.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleDatabase.h"

#include <QString>
#include <sqlite3.h>
#include <tuple>

namespace sample {

namespace model {

void addTablespaceTables(Database& d) {
    Table returns;
    returns.schema = QStringLiteral("SALES");
    returns.name = QStringLiteral("returns by year");
    returns.tablespace = QStringLiteral("TS_DATA");
    for (auto [name, type, length] :
         {std::tuple{"ID", "INTEGER", 4}, std::tuple{"REASON", "VARCHAR", 40}}) {
        Column c;
        c.name = QLatin1String(name);
        c.type = QLatin1String(type);
        c.length = length;
        returns.columns.push_back(c);
    }
    returns.card = 90;
    d.tables.push_back(returns);
}

} // namespace model

namespace writer {

void writeTablespaceTables(sqlite3* db) {
    // Objects of other types stored in TS_DATA, each with an id of its own there.
    RunSampleScript(db, R"(
        CREATE TEMP TABLE stored_kinds (TABSCHEMA, TABNAME, TABLEID);
        INSERT INTO stored_kinds VALUES ('SALES', 'MQT_SALES_REGION', 201),
            ('SALES', 'MQT_SALES_MONTH', 202), ('SALES', 'SALES_2025Q4', 203);
        UPDATE "SYSCAT.TABLES" SET TBSPACE = 'TS_DATA', LONG_TBSPACE = 'TS_DATA',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA'),
            TABLEID = (SELECT k.TABLEID FROM stored_kinds k WHERE k.TABSCHEMA =
                "SYSCAT.TABLES".TABSCHEMA AND k.TABNAME = "SYSCAT.TABLES".TABNAME),
            STATS_TIME = '2026-11-30 22:15:00', CARD = 120, NPAGES = 3, FPAGES = 3,
            OVERFLOW = 0, PARTITION_MODE = 'H'
        WHERE EXISTS (SELECT 1 FROM stored_kinds k WHERE k.TABSCHEMA =
            "SYSCAT.TABLES".TABSCHEMA AND k.TABNAME = "SYSCAT.TABLES".TABNAME);
        DROP TABLE stored_kinds;)");
    // SALES."returns by year": ranged on ID, its data partitions part_a and part_c in TS_DATA
    // and part_b (with its long data) in TS_INDEX; like DB2 the catalog gives the table no
    // tablespace of its own.
    RunSampleScript(db, R"(
        UPDATE "SYSCAT.TABLES" SET TBSPACE = NULL, TBSPACEID = -6
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'returns by year';
        INSERT INTO "SYSCAT.DATAPARTITIONEXPRESSION"
            (TABSCHEMA, TABNAME, DATAPARTITIONKEYSEQ, DATAPARTITIONEXPRESSION, NULLSFIRST)
        VALUES ('SALES', 'returns by year', 1, 'ID', 'N');)");
    // The catalog view and its SYSIBM twin hold the same rows.
    const QString parts = QStringLiteral(R"(
        CREATE TEMP TABLE returns_parts AS SELECT * FROM "%1"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'returns by year';
        DELETE FROM "%1" WHERE TABSCHEMA = 'SALES' AND TABNAME = 'returns by year';
        UPDATE returns_parts SET DATAPARTITIONNAME = 'part_a', LOWVALUE = 'MINVALUE',
            LOWINCLUSIVE = 'Y', HIGHVALUE = '30', HIGHINCLUSIVE = 'N', CARD = 20, NPAGES = 1,
            FPAGES = 1, ACCESS_MODE = 'F',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA');
        INSERT INTO "%1" SELECT * FROM returns_parts;
        UPDATE returns_parts SET DATAPARTITIONNAME = 'part_b', DATAPARTITIONID = 1, SEQNO = 1,
            LOWVALUE = '30', HIGHVALUE = '60', CARD = 30, ACCESS_MODE = 'R', STATS_TIME = NULL,
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_INDEX'),
            LONG_TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES"
                              WHERE TBSPACE = 'TS_INDEX');
        INSERT INTO "%1" SELECT * FROM returns_parts;
        UPDATE returns_parts SET DATAPARTITIONNAME = 'part_c', DATAPARTITIONID = 2, SEQNO = 2,
            LOWVALUE = '60', HIGHVALUE = 'MAXVALUE', HIGHINCLUSIVE = 'Y', CARD = 40,
            ACCESS_MODE = 'F', STATS_TIME = '2026-12-01 03:00:00',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA'),
            LONG_TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES"
                              WHERE TBSPACE = 'TS_DATA');
        INSERT INTO "%1" SELECT * FROM returns_parts;
        DROP TABLE returns_parts;)");
    for (const char* catalog : {"SYSIBM.SYSDATAPARTITIONS", "SYSCAT.DATAPARTITIONS"})
        RunSampleScript(db, parts.arg(QLatin1String(catalog)).toUtf8().constData());
}

} // namespace writer

} // namespace sample
