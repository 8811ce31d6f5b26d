// What a tablespace holds besides plain tables: summary, detached, hierarchy and typed
// tables, and a range-partitioned table with a lower-case name whose data partitions lie in
// two tablespaces.
#include "platform/sample/CatalogWriter.h"

#include <sqlite3.h>

namespace sample::writer {

void writeTablespaceTables(sqlite3* db) {
    // Objects of other types stored in TS_DATA, each with an id of its own there.
    RunSampleScript(db, R"(
        CREATE TEMP TABLE stored_kinds (TABSCHEMA, TABNAME, TABLEID);
        INSERT INTO stored_kinds VALUES ('SALES', 'MQT_SALES_REGION', 201),
            ('HR', 'MQT_DEPT_SALARIES', 202), ('SALES', 'SALES_2025Q4', 203),
            ('HR', 'PERSON_HIERARCHY', 204), ('HR', 'PERSON', 205);
        UPDATE "SYSCAT.TABLES" SET TBSPACE = 'TS_DATA', LONG_TBSPACE = 'TS_DATA',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA'),
            TABLEID = (SELECT k.TABLEID FROM stored_kinds k WHERE k.TABSCHEMA =
                "SYSCAT.TABLES".TABSCHEMA AND k.TABNAME = "SYSCAT.TABLES".TABNAME),
            STATS_TIME = '2026-11-30 22:15:00', CARD = 120, NPAGES = 3, FPAGES = 3,
            OVERFLOW = 0, PARTITION_MODE = 'H'
        WHERE EXISTS (SELECT 1 FROM stored_kinds k WHERE k.TABSCHEMA =
            "SYSCAT.TABLES".TABSCHEMA AND k.TABNAME = "SYSCAT.TABLES".TABNAME);
        DROP TABLE stored_kinds;)");
    // SALES."returns by year": like SALES.SALES_BY_YEAR, ranged on ID, its data partitions
    // part_a and part_c in TS_DATA and part_b in USERSPACE1.
    RunSampleScript(db, R"(
        CREATE TEMP TABLE returns_copy AS SELECT * FROM "SYSCAT.TABLES"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        UPDATE returns_copy SET TABNAME = 'returns by year', TABLEID = 40, CARD = 90,
            REMARKS = 'Returned orders by year';
        INSERT INTO "SYSCAT.TABLES" SELECT * FROM returns_copy;
        DROP TABLE returns_copy;
        CREATE TEMP TABLE returns_copy AS SELECT * FROM "SYSCAT.COLUMNS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        UPDATE returns_copy SET TABNAME = 'returns by year';
        INSERT INTO "SYSCAT.COLUMNS" SELECT * FROM returns_copy;
        DROP TABLE returns_copy;
        INSERT INTO "SYSCAT.DATAPARTITIONEXPRESSION"
            (TABSCHEMA, TABNAME, DATAPARTITIONKEYSEQ, DATAPARTITIONEXPRESSION, NULLSFIRST)
        VALUES ('SALES', 'returns by year', 1, 'ID', 'N');
        CREATE TEMP TABLE returns_parts AS SELECT * FROM "SYSIBM.SYSDATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR' AND DATAPARTITIONID = 0;
        UPDATE returns_parts SET TABNAME = 'returns by year', DATAPARTITIONNAME = 'part_a',
            PARTITIONOBJECTID = 40, LOWVALUE = 'MINVALUE', LOWINCLUSIVE = 'Y', HIGHVALUE = '30',
            HIGHINCLUSIVE = 'N', CARD = 20, NPAGES = 1, FPAGES = 1, ACCESS_MODE = 'F',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA');
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM returns_parts;
        UPDATE returns_parts SET DATAPARTITIONNAME = 'part_b', DATAPARTITIONID = 1, SEQNO = 1,
            LOWVALUE = '30', HIGHVALUE = '60', CARD = 30, ACCESS_MODE = 'R', STATS_TIME = NULL,
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'USERSPACE1');
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM returns_parts;
        UPDATE returns_parts SET DATAPARTITIONNAME = 'part_c', DATAPARTITIONID = 2, SEQNO = 2,
            LOWVALUE = '60', HIGHVALUE = 'MAXVALUE', HIGHINCLUSIVE = 'Y', CARD = 40,
            ACCESS_MODE = 'F', STATS_TIME = '2026-12-01 03:00:00',
            TBSPACEID = (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_DATA');
        INSERT INTO "SYSIBM.SYSDATAPARTITIONS" SELECT * FROM returns_parts;
        DROP TABLE returns_parts;
        INSERT INTO "SYSCAT.DATAPARTITIONS" (DATAPARTITIONNAME, TABSCHEMA, TABNAME,
            DATAPARTITIONID, TBSPACEID, PARTITIONOBJECTID, LONG_TBSPACEID, ACCESS_MODE, STATUS,
            SEQNO, LOWINCLUSIVE, LOWVALUE, HIGHINCLUSIVE, HIGHVALUE, CARD, NPAGES, FPAGES,
            OVERFLOW, STATS_TIME)
        SELECT DATAPARTITIONNAME, TABSCHEMA, TABNAME, DATAPARTITIONID, TBSPACEID,
            PARTITIONOBJECTID, LONG_TBSPACEID, ACCESS_MODE, STATUS, SEQNO, LOWINCLUSIVE,
            LOWVALUE, HIGHINCLUSIVE, HIGHVALUE, CARD, NPAGES, FPAGES, OVERFLOW, STATS_TIME
        FROM "SYSIBM.SYSDATAPARTITIONS"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'returns by year';
        CREATE TEMP TABLE returns_info AS SELECT * FROM "SYSPROC.ADMIN_GET_TAB_INFO"
        WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
        UPDATE returns_info SET TABNAME = 'returns by year';
        INSERT INTO "SYSPROC.ADMIN_GET_TAB_INFO" SELECT * FROM returns_info;
        DROP TABLE returns_info;)");
}

} // namespace sample::writer
