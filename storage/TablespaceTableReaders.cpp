#include "storage/TablespaceTableReaders.h"

#include "shell/SqlText.h"
#include "shell/TableRowBinding.h"

namespace {

// clang-format off
const char* const kTablesSelect =
    "select TABSCHEMA, TABNAME, CAST(NULL AS VARCHAR(20)) DATAPARTITIONNAME, 0 "
    "DATAPARTITIONID, OWNER, Type TABLE_TYPE, OWNERTYPE, case WHEN  type = 'T' then 'TABLE'  "
    "when type ='G' then 'TEMP TABLE' when type ='L' then 'DETACHED' when type ='U' then "
    "'TYPED' when type ='N' then 'NICK NAME' when type = 'V' then 'VIEW' when type = 'A' "
    "then 'ALIAS' when type = 'S' then 'MQT TABLE' when type = 'H' then 'HT'  end Type, CASE "
    "when substr(property, 21,1) = 'Y' then 'SYNOPSIS' when substr(property, 23,1) = 'Y' "
    "then 'SHADOW' when substr(property, 15,1) = 'Y' then 'CREATE GLOBAL' when "
    "substr(property, 20,1) = 'Y' then 'COLUMN ORG' when substr(property, 19,1) = 'Y' then "
    "'STAT VIEW INDX' when substr(property, 13,1) = 'Y' then 'STAT VIEW' when "
    "substr(property, 11,1) = 'Y' then 'NICK NAME NO CACHED' when substr(property, 3,1) = "
    "'Y' then 'PROP IMMEDIATE' when substr(property, 2,1) = 'Y' then 'TABLE' when "
    "substr(property, 1,1) = 'Y' then 'USER MQT' end PROPERTY, STATUS, BASE_TABSCHEMA, "
    "BASE_TABNAME, ROWTYPESCHEMA, ROWTYPENAME, CREATE_TIME, ALTER_TIME, INVALIDATE_TIME, "
    "STATS_TIME, COLCOUNT, TABLEID, case when (tbspaceid < 0 and type in ('T', 'S','G')) "
    "THEN 'Yes' ELSE 'No' END RANGEPARTITIONED, TBSPACEID, CARD, NPAGES, FPAGES, OVERFLOW, "
    "TBSPACE, INDEX_TBSPACE, LONG_TBSPACE, PARENTS, CHILDREN, SELFREFS, KEYCOLUMNS, "
    "KEYINDEXID, KEYUNIQUE, CHECKCOUNT, DATACAPTURE, CONST_CHECKED, PMAP_ID, case when "
    "PARTITION_MODE = 'H' then 'HASH' when PARTITION_MODE ='R' then 'REPL' end "
    "PARTITION_MODE, LOG_ATTRIBUTE, PCTFREE, APPEND_MODE, REFRESH, REFRESH_TIME, LOCKSIZE, "
    "VOLATILE, ROW_FORMAT, PROPERTY, STATISTICS_PROFILE, ACCESS_MODE, CLUSTERED, "
    "ACTIVE_BLOCKS, DROPRULE, MAXFREESPACESEARCH, AVGCOMPRESSEDROWSIZE, "
    "AVGROWCOMPRESSIONRATIO, AVGROWSIZE, PCTROWSCOMPRESSED, LOGINDEXBUILD, CODEPAGE, "
    "COLLATIONSCHEMA, COLLATIONNAME, COLLATIONSCHEMA_ORDERBY, COLLATIONNAME_ORDERBY, "
    "ENCODING_SCHEME, PCTPAGESSAVED, LAST_REGEN_TIME, SECPOLICYID, PROTECTIONGRANULARITY, "
    "AUDITPOLICYID, AUDITPOLICYNAME, DEFINER, ONCOMMIT, LOGGED, ONROLLBACK, LASTUSED, CASE "
    "ROWCOMPMODE WHEN 'S' THEN 'STATIC' WHEN 'A' THEN 'ADAPTIVE' END ROWCOMPMODE, CASE "
    "COMPRESSION WHEN 'B' THEN 'VALUE & ROW' WHEN 'N' THEN 'NO' WHEN 'R' THEN 'ROW' WHEN 'V' "
    "THEN 'VALUE' ELSE 'N/A' END COMPRESSION, CASE TEMPORALTYPE WHEN 'A' THEN 'APPLICATION "
    "PERIOD TEMPORAL' WHEN 'B' THEN 'BITEMPORAL' WHEN 'N' THEN 'NO' WHEN 'S' THEN 'SYSTEM "
    "PERIOD TEMPORAL' END TEMPORALTYPE, REMARKS ";
const char* const kPartitionsSelect =
    "select A.TABSCHEMA, A.TABNAME, DATAPARTITIONNAME, DATAPARTITIONID, B.OWNER, CAST('T' as "
    "varchar(20)) TABLE_TYPE, B.OWNERTYPE,  CAST('Attached Table' as varchar(20)) Type, CASE "
    "when substr(property, 21,1) = 'Y' then 'SYNOPSIS' when substr(property, 23,1) = 'Y' "
    "then 'SHADOW' when substr(property, 20,1) = 'Y' then 'COLUMN ORG' when substr(property, "
    "19,1) = 'Y' then 'STAT VIEW INDX' when substr(property, 15,1) = 'Y' then 'CREATE "
    "GLOBAL' when substr(property, 13,1) = 'Y' then 'STAT VIEW' when substr(property, 11,1) "
    "= 'Y' then 'NICK NAME NO CACHED' when substr(property, 3,1) = 'Y' then 'PROP IMM' when "
    "substr(property, 2,1) = 'Y' then 'TABLE' when substr(property, 1,1) = 'Y' then 'USER "
    "MQT' end PROPERTY, b.status status, BASE_TABSCHEMA, BASE_TABNAME, ROWTYPESCHEMA, "
    "ROWTYPENAME, B.CREATE_TIME, ALTER_TIME, INVALIDATE_TIME, A.STATS_TIME, COLCOUNT, "
    "TABLEID, CAST(NULL AS VARCHAR(2)) RANGEPARTITIONED, A.TBSPACEID, A.CARD, A.NPAGES, "
    "A.FPAGES, A.OVERFLOW, C.TBSPACE, INDEX_TBSPACE, LONG_TBSPACE, PARENTS, CHILDREN, "
    "SELFREFS, KEYCOLUMNS, KEYINDEXID, KEYUNIQUE, CHECKCOUNT, DATACAPTURE, CONST_CHECKED, "
    "PMAP_ID, case when PARTITION_MODE = 'H' then 'HASH' when PARTITION_MODE ='R' then "
    "'REPL' end PARTITION_MODE, LOG_ATTRIBUTE, PCTFREE, APPEND_MODE, REFRESH, REFRESH_TIME, "
    "LOCKSIZE, VOLATILE, ROW_FORMAT, PROPERTY, STATISTICS_PROFILE, A.access_mode "
    "ACCESS_MODE, CLUSTERED, A.ACTIVE_BLOCKS, DROPRULE, MAXFREESPACESEARCH, "
    "A.AVGCOMPRESSEDROWSIZE, A.AVGROWCOMPRESSIONRATIO, A.AVGROWSIZE, A.PCTROWSCOMPRESSED, "
    "LOGINDEXBUILD, CODEPAGE, COLLATIONSCHEMA, COLLATIONNAME, COLLATIONSCHEMA_ORDERBY, "
    "COLLATIONNAME_ORDERBY, ENCODING_SCHEME, A.PCTPAGESAVED, LAST_REGEN_TIME, SECPOLICYID, "
    "PROTECTIONGRANULARITY, AUDITPOLICYID, AUDITPOLICYNAME, B.DEFINER, ONCOMMIT, LOGGED, "
    "ONROLLBACK, A.LASTUSED, CASE ROWCOMPMODE WHEN 'S' THEN 'STATIC' WHEN 'A' THEN "
    "'ADAPTIVE' END ROWCOMPMODE, CASE COMPRESSION WHEN 'B' THEN 'VALUE & ROW' WHEN 'N' THEN "
    "'NO' WHEN 'R' THEN 'ROW' WHEN 'V' THEN 'VALUE' ELSE 'N/A' END COMPRESSION, CASE "
    "TEMPORALTYPE WHEN 'A' THEN 'APPLICATION PERIOD TEMPORAL' WHEN 'B' THEN 'BITEMPORAL' "
    "WHEN 'N' THEN 'NO' WHEN 'S' THEN 'SYSTEM PERIOD TEMPORAL' END TEMPORALTYPE, B.REMARKS ";
const char* const kPartitionsFrom =
    " from sysibm.SYSDATAPARTITIONS a , syscat.tablespaces C , SYSCAT.TABLES B where "
    "A.TBSPACEID = C.TBSPACEID  AND A.tabname = b.tabname   AND    a.tabschema = b.tabschema "
    "and lowvalue <> ''   and highvalue <> '' AND C.tbspace = ";
// clang-format on

} // namespace

QString TablespaceTablesSql(const QString& tablespace, const QString& orderColumn) {
    const QString name = sql::Quote(tablespace);
    QString statement = QLatin1StringView(kTablesSelect) + QStringLiteral(" ") +
                        QStringLiteral(" from syscat.tables where 1 =1 ");
    if (!tablespace.isEmpty())
        statement += QStringLiteral(" and tbspace = ") + name + QStringLiteral(" UNION ALL ") +
                     QLatin1StringView(kPartitionsSelect) + QLatin1StringView(kPartitionsFrom) +
                     name;
    if (!orderColumn.isEmpty())
        statement += QStringLiteral(" order by  ") + orderColumn + QStringLiteral(" with UR");
    return statement;
}

RowList<TTable> GetTablespaceTables(db::Connection& connection, const QString& tablespace,
                                    const QString& orderColumn, double db2Release) {
    return ReadTableRows(connection, TablespaceTablesSql(tablespace, orderColumn), db2Release);
}
