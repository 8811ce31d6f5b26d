#include "tables/DataPartitionReaders.h"
#include "tables/TableIndexReaders.h"
#include "tables/TableObjectReaders.h"
#include "tables/TableReaders.h"
#include "tables/TableStatusReaders.h"
#include "tables/TempTableReaders.h"
#include "tests/sample/SampleFixture.h"

#include <QStringList>

namespace {

// Each long reading statement of the Tables subsystem, whole and as sent: a dropped column,
// a changed blank or a lost condition fails here, not only a changed ending. Names carry no
// blanks or quotes here; their delimiting is tested where each reader is.
TEST(TableStatementTexts, EachReadingStatementWhole) {
    struct Case {
        const char* what;
        QString sent;
        const char* expected;
    };
    const Case cases[] = {
        {"the tables, exact", SearchTablesSql("APP", "events", true, 10.1),
         "select TABSCHEMA, TABNAME, CAST(NULL AS VARCHAR(20)) DATAPARTITIONNAME, 0 "
         "DATAPARTITIONID, OWNER, type TABLE_TYPE, OWNERTYPE, case WHEN  type = 'T' then "
         "'TABLE'  when type ='G' then 'TEMP TABLE' when type ='L' then 'DETACHED' when "
         "type ='U' then 'TYPED' when type ='N' then 'NICK NAME' when type = 'V' then "
         "'VIEW' when type = 'A' then 'ALIAS' when type = 'S' then 'MQT TABLE' when type "
         "= 'H' then 'HT'  end Type, CASE when substr(property, 21,1) = 'Y' then "
         "'SYNOPSIS' when substr(property, 23,1) = 'Y' then 'SHADOW' when "
         "substr(property, 20,1) = 'Y' then 'COLUMN ORG' when substr(property, 15,1) = "
         "'Y' then 'CREATE GLOBAL' when substr(property, 19,1) = 'Y' then 'STAT VIEW "
         "INDX' when substr(property, 13,1) = 'Y' then 'STAT VIEW' when substr(property, "
         "11,1) = 'Y' then 'NICK NAME NO CACHED' when substr(property, 3,1) = 'Y' then "
         "'PROP IMMEDIATE' when substr(property, 2,1) = 'Y' then 'TABLE' when "
         "substr(property, 1,1) = 'Y' then 'USER MQT' end PROPERTY, STATUS, "
         "BASE_TABSCHEMA, BASE_TABNAME, ROWTYPESCHEMA, ROWTYPENAME, CREATE_TIME, "
         "ALTER_TIME, INVALIDATE_TIME, STATS_TIME, COLCOUNT, TABLEID, case when "
         "(tbspaceid < 0 and type in ('T', 'S','G')) THEN 'Yes' ELSE 'No' END "
         "RANGEPARTITIONED, TBSPACEID, CARD, NPAGES, FPAGES, OVERFLOW, TBSPACE, "
         "INDEX_TBSPACE, LONG_TBSPACE, PARENTS, CHILDREN, SELFREFS, KEYCOLUMNS, "
         "KEYINDEXID, KEYUNIQUE, CHECKCOUNT, DATACAPTURE, CONST_CHECKED, PMAP_ID, case "
         "when PARTITION_MODE = 'H' then 'HASH' when PARTITION_MODE ='R' then 'REPL' end "
         "PARTITION_MODE, LOG_ATTRIBUTE, PCTFREE, APPEND_MODE, REFRESH, REFRESH_TIME, "
         "LOCKSIZE, VOLATILE, ROW_FORMAT, PROPERTY, STATISTICS_PROFILE, ACCESS_MODE, "
         "CLUSTERED, ACTIVE_BLOCKS, DROPRULE, MAXFREESPACESEARCH, AVGCOMPRESSEDROWSIZE, "
         "AVGROWCOMPRESSIONRATIO, AVGROWSIZE, PCTROWSCOMPRESSED, LOGINDEXBUILD, CODEPAGE, "
         "COLLATIONSCHEMA, COLLATIONNAME, COLLATIONSCHEMA_ORDERBY, COLLATIONNAME_ORDERBY, "
         "ENCODING_SCHEME, PCTPAGESSAVED, LAST_REGEN_TIME, SECPOLICYID, "
         "PROTECTIONGRANULARITY, AUDITPOLICYID, AUDITPOLICYNAME, DEFINER, ONCOMMIT, "
         "LOGGED, ONROLLBACK, LASTUSED, CASE ROWCOMPMODE WHEN 'S' THEN 'STATIC' WHEN 'A' "
         "THEN 'ADAPTIVE' END ROWCOMPMODE, REMARKS,  case when COMPRESSION = 'B' then "
         "'VALUE & ROW' when COMPRESSION = 'N' then 'NO' when COMPRESSION='R' then 'ROW'  "
         "when COMPRESSION = 'V' then 'VALUE'  end COMPRESSION  from syscat.tables where "
         "1 = 1   and  TABSCHEMA  = 'APP'  and  TABNAME  = 'events'"},
        {"the columns, exact", ColumnListSql("payload", "APP", "events", true, 10.1),
         "SELECT TABSCHEMA, TABNAME, COLNAME, COLNO, TYPESCHEMA, TYPENAME, LENGTH, SCALE, "
         "cast(DEFAULT as varchar(500)) DEFAULT, NULLS, CODEPAGE, COLLATIONSCHEMA, "
         "COLLATIONNAME, LOGGED, COMPACT, COLCARD, HIGH2KEY, LOW2KEY, AVGCOLLEN, KEYSEQ, "
         "PARTKEYSEQ, NQUANTILES, NMOSTFREQ, NUMNULLS, TARGET_TYPESCHEMA, "
         "TARGET_TYPENAME, SCOPE_TABSCHEMA, SCOPE_TABNAME, SOURCE_TABSCHEMA, "
         "SOURCE_TABNAME, DL_FEATURES, SPECIAL_PROPS, HIDDEN, INLINE_LENGTH, PCTINLINED, "
         "IDENTITY, ROWCHANGETIMESTAMP, CASE GENERATED WHEN 'A' THEN 'ALWAYS' WHEN 'D' "
         "THEN 'DEFAULT' ELSE 'N' END GENERATED, cast(TEXT as varchar(1000)) TEXT, "
         "COMPRESS, AVGDISTINCTPERPAGE, PAGEVARIANCERATIO, SUB_COUNT, SUB_DELIM_LENGTH, "
         "AVGCOLLENCHAR, IMPLICITVALUE, SECLABELNAME, ROWBEGIN, ROWEND, "
         "TRANSACTIONSTARTID, QUALIFIER, cast(FUNC_PATH as varchar(1000)) FUNC_PATH, "
         "REMARKS from syscat.columns where 1 = 1  and  colname = 'payload' and  "
         "TABSCHEMA = 'APP' and TABNAME = 'events' with UR"},
        {"the columns of a table", TableColumnListSql("APP", "events"),
         "select colno, colname, typeName, length, scale ,identity, nulls, default, case "
         "when (PARTKEYSEQ =0 or PARTKEYSEQ is null) then cast(null as smallint) else "
         "PARTKEYSEQ end PARTKEYSEQ from syscat.columns where tabschema = 'APP' and "
         "tabName = 'events' order by colno with UR"},
        {"AVG of a column", AggregateSql(Aggregate::Avg, "APP", "events", "qty", "where 1 = 1 "),
         "select AVG(\"qty\")   from \"APP\".\"events\" where 1 = 1  with UR"},
        {"distinct values of a column",
         AggregateSql(Aggregate::CountDistinct, "APP", "events", "qty", "where 1 = 1 "),
         "select count_big(distinct \"qty\") from \"APP\".\"events\" where 1 = 1  with UR"},
        {"the indexes, exact", IndexListSql("APP", "PK_EVENTS", true),
         "select INDSCHEMA, INDNAME, OWNER, OWNERTYPE, TABSCHEMA, TABNAME, UNIQUERULE, "
         "MADE_UNIQUE, COLCOUNT, UNIQUE_COLCOUNT, INDEXTYPE, ENTRYTYPE, PCTFREE, IID, "
         "NLEAF, NLEVELS, FIRSTKEYCARD, FIRST2KEYCARD, FIRST3KEYCARD, FIRST4KEYCARD, "
         "FULLKEYCARD, CLUSTERRATIO, CLUSTERFACTOR, SEQUENTIAL_PAGES, DENSITY, "
         "USER_DEFINED, SYSTEM_REQUIRED, CREATE_TIME, STATS_TIME, PAGE_FETCH_PAIRS, "
         "MINPCTUSED, REVERSE_SCANS, INTERNAL_FORMAT, COMPRESSION, IESCHEMA, IENAME, "
         "IEARGUMENTS, INDEX_OBJECTID, NUMRIDS, NUMRIDS_DELETED, NUM_EMPTY_LEAFS, "
         "AVERAGE_RANDOM_FETCH_PAGES, AVERAGE_RANDOM_PAGES, AVERAGE_SEQUENCE_GAP, "
         "AVERAGE_SEQUENCE_FETCH_GAP, AVERAGE_SEQUENCE_PAGES, "
         "AVERAGE_SEQUENCE_FETCH_PAGES, TBSPACEID, (select  tbspace  from "
         "SYSCAT.tablespaces a where a.TBSPACEID = b.TBSPACEID ) "
         "TABLESPACENAME,LEVEL2PCTFREE, PAGESPLIT, AVGPARTITION_CLUSTERRATIO, "
         "AVGPARTITION_CLUSTERFACTOR, AVGPARTITION_PAGE_FETCH_PAIRS, PCTPAGESSAVED, "
         "DATAPARTITION_CLUSTERFACTOR, INDCARD, AVGLEAFKEYSIZE, AVGNLEAFKEYSIZE, "
         "OS_PTR_SIZE, COLLECTSTATISTCS, DEFINER, LASTUSED, REMARKS from SYSCAT.INDEXES B "
         " WHERE 1 = 1   and  upper(INDSCHEMA)  = 'APP'  and  upper(INDNAME)  = "
         "'PK_EVENTS' with UR"},
        {"one index again", IndexSql("APP", "PK_EVENTS"),
         "select INDSCHEMA, INDNAME, OWNER, OWNERTYPE, TABSCHEMA, TABNAME, UNIQUERULE, "
         "MADE_UNIQUE, COLCOUNT, UNIQUE_COLCOUNT, INDEXTYPE, ENTRYTYPE, PCTFREE, IID, "
         "NLEAF, NLEVELS, FIRSTKEYCARD, FIRST2KEYCARD, FIRST3KEYCARD, FIRST4KEYCARD, "
         "FULLKEYCARD, CLUSTERRATIO, CLUSTERFACTOR, SEQUENTIAL_PAGES, DENSITY, "
         "USER_DEFINED, SYSTEM_REQUIRED, CREATE_TIME, STATS_TIME, PAGE_FETCH_PAIRS, "
         "MINPCTUSED, REVERSE_SCANS, INTERNAL_FORMAT, COMPRESSION, IESCHEMA, IENAME, "
         "IEARGUMENTS, INDEX_OBJECTID, NUMRIDS, NUMRIDS_DELETED, NUM_EMPTY_LEAFS, "
         "AVERAGE_RANDOM_FETCH_PAGES, AVERAGE_RANDOM_PAGES, AVERAGE_SEQUENCE_GAP, "
         "AVERAGE_SEQUENCE_FETCH_GAP, AVERAGE_SEQUENCE_PAGES, "
         "AVERAGE_SEQUENCE_FETCH_PAGES, TBSPACEID, (select  tbspace  from "
         "SYSCAT.tablespaces a where a.TBSPACEID = b.TBSPACEID ) "
         "TABLESPACENAME,LEVEL2PCTFREE, PAGESPLIT, AVGPARTITION_CLUSTERRATIO, "
         "AVGPARTITION_CLUSTERFACTOR, AVGPARTITION_PAGE_FETCH_PAIRS, PCTPAGESSAVED, "
         "DATAPARTITION_CLUSTERFACTOR, INDCARD, AVGLEAFKEYSIZE, AVGNLEAFKEYSIZE, "
         "OS_PTR_SIZE, COLLECTSTATISTCS, DEFINER, LASTUSED, REMARKS from SYSCAT.INDEXES B "
         " WHERE 1 = 1  and INDSCHEMA = 'APP' and INDNAME = 'PK_EVENTS' with UR"},
        {"the key columns of an index", IndexColUseSql("APP", "PK_EVENTS"),
         "select INDSCHEMA, INDNAME, COLNAME, COLSEQ, COLORDER, COLLATIONSCHEMA, "
         "COLLATIONNAME from SYSCAT.INDEXCOLUSE  WHERE 1 = 1  and  INDSCHEMA = 'APP' and  "
         "INDNAME = 'PK_EVENTS' with UR"},
        {"one constraint", ConstraintListSql("PK", "APP", "events", true),
         "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, TYPE, ENFORCED, "
         "CHECKEXISTINGDATA, ENABLEQUERYOPT, DEFINER, REMARKS from SYSCAT.TABCONST  WHERE "
         "1 = 1  and CONSTNAME = 'PK' and TABSCHEMA = 'APP' and  TABNAME = 'events' with "
         "UR"},
        {"the constraints, searched", ConstraintListSql("pk", "app", "ev", false),
         "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, TYPE, ENFORCED, "
         "CHECKEXISTINGDATA, ENABLEQUERYOPT, DEFINER, REMARKS from SYSCAT.TABCONST  WHERE "
         "1 = 1  AND  UPPER(TABSCHEMA) LIKE '%APP%' ESCAPE '!' AND ((UPPER(TABNAME) LIKE '%EV%' "
         "ESCAPE '!') OR  "
         "(UPPER(CONSTNAME) LIKE '%EV%' ESCAPE '!')) with UR"},
        {"the triggers, searched", TriggerListSql("app", "tr"),
         "Select TRIGSCHEMA, TRIGNAME, OWNER, OWNERTYPE, TABSCHEMA, TABNAME, TRIGTIME, "
         "TRIGEVENT, GRANULARITY, VALID, CREATE_TIME, QUALIFIER, FUNC_PATH, TEXT, "
         "LAST_REGEN_TIME, COLLATIONSCHEMA, COLLATIONNAME, COLLATIONNAME_ORDERBY, "
         "COLLATIONSCHEMA_ORDERBY, DEFINER, REMARKS from SYSCAT.TRIGGERS WHERE 1 =1 AND  "
         "UPPER(TRIGSCHEMA) LIKE '%APP%' ESCAPE '!' AND (UPPER(TRIGNAME) LIKE '%TR%' ESCAPE '!') "
         "with UR"},
        {"the constraints of a table", TableConstraintListSql("APP", "events", true),
         "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, TYPE, ENFORCED, "
         "CHECKEXISTINGDATA, ENABLEQUERYOPT, DEFINER, REMARKS from SYSCAT.TABCONST  WHERE "
         "1 = 1  and  TABSCHEMA = 'APP' and  TABNAME = 'events' with UR"},
        {"the foreign keys of a table", TableReferenceListSql("APP", "events", true),
         "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, 'F' CONST_TYPE , "
         "REFKEYNAME, REFTABSCHEMA, REFTABNAME, COLCOUNT, DELETERULE, UPDATERULE, "
         "CREATE_TIME, FK_COLNAMES, PK_COLNAMES, DEFINER  from SYSCAT.REFERENCES  WHERE 1 "
         "= 1  and  TABSCHEMA = 'APP' and  TABNAME = 'events' ORDER BY 6  DESC with UR"},
        {"the key columns of a constraint", ConstraintColumnsSql("APP", "events", "PK"),
         " select  colname from SYSCAT.KEYCOLUSE where tabschema = 'APP' and tabName = "
         "'events' and constname = 'PK' order by colseq with UR"},
        {"the indexes of a table", TableIndexListSql("APP", "events"),
         "select iid, indschema , indname , PCTPAGESSAVED, lastused, "
         "PCTFREE,  substr(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) , "
         "2 , length(replace (replace (colnames, '-',  (', ')  ), '+',  (', ') ) ) ) "
         "COLUMNNAMES, uniquerule, case made_unique when 'N' then 'As Created' when 'Y' "
         "then 'Converted' end MADE_UNIQUE, colcount, indextype, stats_time , indextype, "
         "clusterfactor, clusterratio, compression, reverse_scans , SYSTEM_REQUIRED, "
         "USER_DEFINED from  syscat.indexes   where tabSchema = 'APP' and tabName = "
         "'events' with UR"},
        {"the data partitions", DataPartitionListSql("SALES", "SALES_BY_YEAR"),
         "select  datapartitionid, datapartitionname, lowvalue, highvalue,lowinclusive, "
         "highinclusive,b.tbspace TBSPACE ,x.tbspace LONGTBSPACE, status, access_mode, "
         "LASTUSED , STATS_TIME from  SYSCAT.DATAPARTITIONS a inner join "
         "syscat.tablespaces b on a.TBSPACEID = b.TBSPACEID left outer join "
         "syscat.tablespaces x on a.LONG_TBSPACEID = x.TBSPACEID  where a.tabschema = "
         "'SALES' and a.tabname ='SALES_BY_YEAR'  group by  datapartitionid, "
         "datapartitionname, lowvalue,  highvalue,lowinclusive, highinclusive,b.tbspace, "
         "x.tbspace, status,access_mode, LASTUSED, STATS_TIME with UR"},
        {"the compression of one data partition",
         CompressionStatusSql(2, "SALES", "SALES_BY_YEAR", "REPORT"),
         " SELECT data_partition_id, COMPRESS_ATTR, DICT_BUILDER,DATAPARTITIONNAME, "
         "DATE(DICT_BUILD_TIMESTAMP) DICT_BUILD_DAY,SUM(CAST(ROWS_SAMPLED AS DEC(31)))  "
         "ROWS_SAMPLED,avg(pages_saved_percent) perc_saved, SUM(CAST(COMPRESS_DICT_SIZE "
         "AS DEC(31))) COMPRESS_DICT_SIZE , SUM(CAST(EXPAND_DICT_SIZE AS DEC(31))) "
         "EXPAND_DICT_SIZE  FROM "
         "TABLE(SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97('SALES','SALES_BY_YEAR', "
         "'REPORT')) AS X, SYSCAT.DATAPARTITIONS Y WHERE DATAPARTITIONID = "
         "data_partition_id AND X.TABSCHEMA = Y.TABSCHEMA AND X.TABNAME = Y.TABNAME and "
         "DICT_BUILD_TIMESTAMP is not null  AND data_partition_id = 2  GROUP BY "
         "data_partition_id, COMPRESS_ATTR, DICT_BUILDER, DATAPARTITIONNAME, "
         "DATE(DICT_BUILD_TIMESTAMP) with UR"},
        {"the compression of every data partition",
         CompressionStatusSql(-1, "SALES", "SALES_BY_YEAR", "REPORT"),
         " SELECT data_partition_id, COMPRESS_ATTR, DICT_BUILDER,DATAPARTITIONNAME, "
         "DATE(DICT_BUILD_TIMESTAMP) DICT_BUILD_DAY,SUM(CAST(ROWS_SAMPLED AS DEC(31)))  "
         "ROWS_SAMPLED,avg(pages_saved_percent) perc_saved, SUM(CAST(COMPRESS_DICT_SIZE "
         "AS DEC(31))) COMPRESS_DICT_SIZE , SUM(CAST(EXPAND_DICT_SIZE AS DEC(31))) "
         "EXPAND_DICT_SIZE  FROM "
         "TABLE(SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97('SALES','SALES_BY_YEAR', "
         "'REPORT')) AS X, SYSCAT.DATAPARTITIONS Y WHERE DATAPARTITIONID = "
         "data_partition_id AND X.TABSCHEMA = Y.TABSCHEMA AND X.TABNAME = Y.TABNAME and "
         "DICT_BUILD_TIMESTAMP is not null  GROUP BY data_partition_id, COMPRESS_ATTR, "
         "DICT_BUILDER, DATAPARTITIONNAME, DATE(DICT_BUILD_TIMESTAMP) with UR"},
        {"the status of one data partition", AdminTabInfoSql("SALES", "SALES_BY_YEAR", "PART2", 2),
         "select TABSCHEMA, TABNAME, TABTYPE, DATA_PARTITION_ID, DBPARTITIONNUM, "
         "AVAILABLE, sum(DATA_OBJECT_L_SIZE) DATA_OBJECT_L_SIZE , sum(DATA_OBJECT_P_SIZE) "
         "DATA_OBJECT_P_SIZE, sum(INDEX_OBJECT_L_SIZE)INDEX_OBJECT_L_SIZE , "
         "sum(INDEX_OBJECT_P_SIZE)INDEX_OBJECT_P_SIZE, "
         "sum(LONG_OBJECT_L_SIZE)LONG_OBJECT_L_SIZE, "
         "sum(LONG_OBJECT_P_SIZE)LONG_OBJECT_P_SIZE, "
         "sum(LOB_OBJECT_L_SIZE)LOB_OBJECT_L_SIZE, "
         "sum(LOB_OBJECT_P_SIZE)LOB_OBJECT_P_SIZE, "
         "sum(XML_OBJECT_L_SIZE)XML_OBJECT_L_SIZE, "
         "sum(XML_OBJECT_P_SIZE)XML_OBJECT_P_SIZE, INDEX_TYPE, REORG_PENDING, "
         "INPLACE_REORG_STATUS, LOAD_STATUS, READ_ACCESS_ONLY, NO_LOAD_RESTART, "
         "NUM_REORG_REC_ALTERS, INDEXES_REQUIRE_REBUILD, LARGE_RIDS, LARGE_SLOTS, "
         "SUM(DICTIONARY_SIZE) DICTIONARY_SIZE FROM TABLE "
         "(SYSPROC.ADMIN_GET_TAB_INFO('SALES', 'SALES_BY_YEAR' )) as T where 1 = 1  AND   "
         "DATA_PARTITION_ID = 2 GROUP BY TABSCHEMA, TABNAME, TABTYPE, DATA_PARTITION_ID, "
         "DBPARTITIONNUM, AVAILABLE, INDEX_TYPE, REORG_PENDING, INPLACE_REORG_STATUS, "
         "LOAD_STATUS, READ_ACCESS_ONLY, NO_LOAD_RESTART, NUM_REORG_REC_ALTERS, "
         "INDEXES_REQUIRE_REBUILD, LARGE_RIDS, LARGE_SLOTS  with UR"},
        {"the status of a table", AdminTabInfoSql("APP", "events", "", 0),
         "select TABSCHEMA, TABNAME, TABTYPE, DBPARTITIONNUM, AVAILABLE, "
         "sum(DATA_OBJECT_L_SIZE) DATA_OBJECT_L_SIZE , sum(DATA_OBJECT_P_SIZE) "
         "DATA_OBJECT_P_SIZE, sum(INDEX_OBJECT_L_SIZE)INDEX_OBJECT_L_SIZE , "
         "sum(INDEX_OBJECT_P_SIZE)INDEX_OBJECT_P_SIZE, "
         "sum(LONG_OBJECT_L_SIZE)LONG_OBJECT_L_SIZE, "
         "sum(LONG_OBJECT_P_SIZE)LONG_OBJECT_P_SIZE, "
         "sum(LOB_OBJECT_L_SIZE)LOB_OBJECT_L_SIZE, "
         "sum(LOB_OBJECT_P_SIZE)LOB_OBJECT_P_SIZE, "
         "sum(XML_OBJECT_L_SIZE)XML_OBJECT_L_SIZE, "
         "sum(XML_OBJECT_P_SIZE)XML_OBJECT_P_SIZE, INDEX_TYPE, REORG_PENDING, "
         "INPLACE_REORG_STATUS, LOAD_STATUS, READ_ACCESS_ONLY, NO_LOAD_RESTART, "
         "NUM_REORG_REC_ALTERS, INDEXES_REQUIRE_REBUILD, LARGE_RIDS, LARGE_SLOTS, "
         "SUM(DICTIONARY_SIZE) DICTIONARY_SIZE FROM TABLE "
         "(SYSPROC.ADMIN_GET_TAB_INFO('APP', 'events' )) as T where 1 = 1  GROUP BY "
         "TABSCHEMA, TABNAME, TABTYPE, DBPARTITIONNUM, AVAILABLE, INDEX_TYPE, "
         "REORG_PENDING, INPLACE_REORG_STATUS, LOAD_STATUS, READ_ACCESS_ONLY, "
         "NO_LOAD_RESTART, NUM_REORG_REC_ALTERS, INDEXES_REQUIRE_REBUILD, LARGE_RIDS, "
         "LARGE_SLOTS  with UR"},
        {"the size of one data partition", TableSizeSql("SALES", "SALES_BY_YEAR", "PART2", 2),
         "select sum(DATA_OBJECT_L_SIZE) DATA_OBJECT_L_SIZE , sum(DATA_OBJECT_P_SIZE) "
         "DATA_OBJECT_P_SIZE, sum(INDEX_OBJECT_L_SIZE)INDEX_OBJECT_L_SIZE , "
         "sum(INDEX_OBJECT_P_SIZE)INDEX_OBJECT_P_SIZE, "
         "sum(LONG_OBJECT_L_SIZE)LONG_OBJECT_L_SIZE, "
         "sum(LONG_OBJECT_P_SIZE)LONG_OBJECT_P_SIZE, "
         "sum(LOB_OBJECT_L_SIZE)LOB_OBJECT_L_SIZE, "
         "sum(LOB_OBJECT_P_SIZE)LOB_OBJECT_P_SIZE, "
         "sum(XML_OBJECT_L_SIZE)XML_OBJECT_L_SIZE, "
         "sum(XML_OBJECT_P_SIZE)XML_OBJECT_P_SIZE FROM TABLE "
         "(SYSPROC.ADMIN_GET_TAB_INFO('SALES','SALES_BY_YEAR')) AS T  where  "
         "data_partition_id = 2  WITH UR "},
        {"the size of a table", TableSizeSql("APP", "events", "", 0),
         "select sum(DATA_OBJECT_L_SIZE) DATA_OBJECT_L_SIZE , sum(DATA_OBJECT_P_SIZE) "
         "DATA_OBJECT_P_SIZE, sum(INDEX_OBJECT_L_SIZE)INDEX_OBJECT_L_SIZE , "
         "sum(INDEX_OBJECT_P_SIZE)INDEX_OBJECT_P_SIZE, "
         "sum(LONG_OBJECT_L_SIZE)LONG_OBJECT_L_SIZE, "
         "sum(LONG_OBJECT_P_SIZE)LONG_OBJECT_P_SIZE, "
         "sum(LOB_OBJECT_L_SIZE)LOB_OBJECT_L_SIZE, "
         "sum(LOB_OBJECT_P_SIZE)LOB_OBJECT_P_SIZE, "
         "sum(XML_OBJECT_L_SIZE)XML_OBJECT_L_SIZE, "
         "sum(XML_OBJECT_P_SIZE)XML_OBJECT_P_SIZE FROM TABLE "
         "(SYSPROC.ADMIN_GET_TAB_INFO('APP','events')) AS T   WITH UR "},
        {"the temporary tables", TempTablesSql("", ""),
         "SELECT APPLICATION_HANDLE, APPL_STATUS, APPLICATION_NAME, TABSCHEMA, TABNAME, "
         "INSTANTIATOR, INSTANTIATORTYPE, CASE TEMPTABTYPE WHEN 'C' THEN 'CREATED' WHEN "
         "'D' THEN 'DECLARED' ELSE TEMPTABTYPE END TEMPTABTYPE, INSTANTIATION_TIME, "
         "COLCOUNT, TAB_FILE_ID,  TBSP_ID, TBSPACE TBSP_NAME, PMAP_ID, CASE "
         "PARTITION_MODE WHEN 'H' THEN 'HASHING'   ELSE '' END PARTITION_MODE, CODEPAGE, "
         "CASE ONCOMMIT WHEN 'D' THEN 'DELETE' WHEN 'P' THEN 'PRESERVE'  ELSE ONCOMMIT "
         "END ONCOMMIT, CASE ONROLLBACK WHEN 'D' THEN 'DELETE' WHEN 'P' THEN 'PRESERVE' "
         "ELSE ONROLLBACK END ONROLLBACK, CASE LOGGED WHEN 'N' THEN 'NOT' WHEN 'Y' THEN "
         "'LOGGED' ELSE LOGGED END LOGGED FROM SYSIBMADM.ADMINTEMPTABLES X, (SELECT "
         "AGENT_ID , MAX(APPL_STATUS) APPL_STATUS FROM  SYSIBMADM.SNAPAPPL_INFO A1 WHERE "
         "EXISTS (SELECT 'XXX' FROM (SELECT AGENT_ID , COALESCE(MAX( STATUS_CHANGE_TIME), "
         "CURRENT TIMESTAMP) MAX_STATUS_CHANGE_TIME  FROM  SYSIBMADM.SNAPAPPL_INFO A2 "
         "WHERE  1 =1 GROUP BY AGENT_ID) A2 WHERE A1.AGENT_ID = A2.AGENT_ID AND "
         "COALESCE(A1.STATUS_CHANGE_TIME, CURRENT TIMESTAMP) = A2.MAX_STATUS_CHANGE_TIME) "
         "GROUP BY AGENT_ID) Y, SYSCAT.TABLESPACES Z WHERE Y.AGENT_ID = "
         "X.APPLICATION_HANDLE AND X.TBSP_ID = Z.TBSPACEID  WITH UR"},
        {"the columns of a temporary table", TempTableColumnsSql("SESSION", "WORK", 7),
         "SELECT "
         "APPLICATION_HANDLE,TABSCHEMA,TABNAME,COLNAME,COLNO,TYPESCHEMA,TYPENAME,LENGTH,SCALE,"
         "DEFAULT,NULLS,CODEPAGE,LOGGED,COMPACT,INLINE_LENGTH,IDENTITY,GENERATED "
         "FROM SYSIBMADM.ADMINTEMPCOLUMNS  WHERE 1 = 1  AND APPLICATION_HANDLE = 7 AND "
         "TABSCHEMA = 'SESSION' AND TABNAME = 'WORK' ORDER BY COLNO WITH UR"},
        {"the status of a temporary table", TempTableStatusSql("SESSION", "WORK", 12),
         "SELECT "
         "TABSCHEMA,TABNAME,MEMBER,TAB_TYPE,TAB_FILE_ID,DATA_PARTITION_ID,TBSP_ID,INDEX_TBSP_ID,"
         "LONG_TBSP_ID,TABLE_SCANS,ROWS_READ,ROWS_INSERTED,ROWS_UPDATED,ROWS_DELETED,OVERFLOW_"
         "ACCESSES,OVERFLOW_CREATES,PAGE_REORGS,DATA_OBJECT_L_PAGES "
         "* PAGESIZE / 1024 DATA_OBJECT_L_PAGES,LOB_OBJECT_L_PAGES * PAGESIZE / 1024 "
         "LOB_OBJECT_L_PAGES ,LONG_OBJECT_L_PAGES  * PAGESIZE / 1024 LONG_OBJECT_L_PAGES "
         ",INDEX_OBJECT_L_PAGES  * PAGESIZE / 1024 "
         "INDEX_OBJECT_L_PAGES,XDA_OBJECT_L_PAGES  * PAGESIZE / 1024 "
         "XDA_OBJECT_L_PAGES,DBPARTITIONNUM FROM   "
         "TABLE(MON_GET_TABLE('SESSION','WORK',-2))  AS T,  SYSCAT.TABLESPACES WHERE "
         "TBSP_ID = TBSPACEID AND TAB_FILE_ID = 12 with UR"},
        {"the size of a temporary table", TempMultipleTableSizeSql("SESSION", "WORK", 12),
         "SELECT TABSCHEMA,TABNAME,TAB_TYPE,TAB_FILE_ID,SUM(ROWS_READ) ROWS_READ "
         ",SUM(ROWS_INSERTED) ROWS_INSERTED,SUM(ROWS_UPDATED) "
         "ROWS_UPDATED,SUM(ROWS_DELETED) ROWS_DELETED,SUM(DATA_OBJECT_L_PAGES * PAGESIZE "
         "/1024) DATA_L_SIZE,SUM(LOB_OBJECT_L_PAGES  * PAGESIZE / 1024) "
         "LOB_L_SIZE,SUM(LONG_OBJECT_L_PAGES  * PAGESIZE/ 1024) "
         "LONG_L_SIZE,SUM(XDA_OBJECT_L_PAGES  * PAGESIZE / 1024) "
         "XDA_L_SIZE,SUM(INDEX_OBJECT_L_PAGES  * PAGESIZE / 1024) INDEX_L_SIZE FROM   "
         "TABLE(MON_GET_TABLE('SESSION','WORK',-2))  AS T , SYSCAT.TABLESPACES M WHERE "
         "TBSP_ID = M.TBSPACEID AND T.TAB_FILE_ID = 12 GROUP BY TABSCHEMA, TABNAME, "
         "TAB_TYPE, TAB_FILE_ID with UR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, QString::fromUtf8(c.expected)) << c.what;
}

using TableStatementsSent = SampleTest;

// The record distribution of one data partition: every statement, in the order sent (first
// plain column, node count through the partition's tablespace, range key and bounds, count).
TEST_F(TableStatementsSent, RecordDistributionOfADataPartition) {
    const QStringList expected = {
        "select colname from  syscat.columns where tabschema = 'SALES' and tabname =  "
        "'SALES_BY_YEAR' AND POSITION ('(',colname,OCTETS) = 0  fetch first 1 row only "
        "with UR",
        "select count(*) from SYSCAT.DBPARTITIONGROUPDEF a, syscat.tablespaces b , "
        "syscat.tables c where b.dbpgname = a.DBPGNAME and b.TBSPACE = c.TBSPACE and "
        "c.TABSCHEMA = 'SALES' and c.TABNAME= 'SALES_BY_YEAR'   with UR ",
        "select tbspaceid from  sysibm.SYSDATAPARTITIONS where TABSCHEMA ='SALES'  and  "
        "TABNAME=  'SALES_BY_YEAR' fetch first 1 row only with UR",
        "select count(*) from SYSCAT.DBPARTITIONGROUPDEF a, syscat.tablespaces b   where "
        "b.dbpgname = a.DBPGNAME and b.TBSPACEID  = 4 with UR",
        "select datapartitionexpression from SYSCAT.DATAPARTITIONEXPRESSION where "
        "tabschema = 'SALES' and tabname = 'SALES_BY_YEAR' order by datapartitionkeyseq "
        "fetch first 1 row only with UR",
        "select LowValue, LowInclusive, highValue, highInclusive  from "
        "sysibm.SYSDATAPARTITIONS where tabschema = 'SALES' and tabname = "
        "'SALES_BY_YEAR' and datapartitionname = 'PART1' with UR",
        "with t1 as (select nodenumber(\"ID\") partition,count_big(*) count from  "
        "\"SALES\".\"SALES_BY_YEAR\" where 1 = 1  and ID >= 34  and ID < 67  group by "
        "cube(nodenumber(\"ID\"))), t2 as (select  cast(count as dec(31)) as Total from "
        "t1 where partition is null) select partition ,count , total/ 4  ideal, "
        "abs(count - total/ 4) theAverage from t1,t2 where partition is not null  with UR",
    };
    instance().clearJournal();
    GetDataSkewAnalysis(connection, "SALES", "SALES_BY_YEAR", "PART1");
    EXPECT_EQ(instance().journal(), expected);

    // The report for many tables reads the same way, then counts the partitions with rows.
    instance().clearJournal();
    GetSimpleDataSkew(connection, "SALES", "SALES_BY_YEAR", "PART1", 0, "TABLE");
    EXPECT_EQ(instance().journal(),
              expected.mid(0, expected.size() - 1)
                  << "select count_big(*) NODESWITHDATA , sum(recordpernode)  totalTableRecords "
                     "from (select nodenumber(\"ID\") partition, count_big(*) recordpernode "
                     "from  \"SALES\".\"SALES_BY_YEAR\" where 1 = 1  and ID >= 34  and ID < 67  "
                     "group by (nodenumber(\"ID\")) )x with UR");
}

} // namespace
