#include "tables/TempTableReaders.h"

#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

namespace {

// The derived table Y holds one status per agent: several status rows of one agent with the
// same latest change time (one per member, or none with a time) would list each temporary
// table once per row.
const QString kTempTablesBase = QStringLiteral(
    "SELECT APPLICATION_HANDLE, APPL_STATUS, APPLICATION_NAME, TABSCHEMA, TABNAME, "
    "INSTANTIATOR, INSTANTIATORTYPE, CASE TEMPTABTYPE WHEN 'C' THEN 'CREATED' WHEN 'D' THEN "
    "'DECLARED' ELSE TEMPTABTYPE END TEMPTABTYPE, INSTANTIATION_TIME, COLCOUNT, TAB_FILE_ID,  "
    "TBSP_ID, TBSPACE TBSP_NAME, PMAP_ID, CASE PARTITION_MODE WHEN 'H' THEN 'HASHING'   ELSE '' "
    "END PARTITION_MODE, CODEPAGE, CASE ONCOMMIT WHEN 'D' THEN 'DELETE' WHEN 'P' THEN 'PRESERVE' "
    " ELSE ONCOMMIT END ONCOMMIT, CASE ONROLLBACK WHEN 'D' THEN 'DELETE' WHEN 'P' THEN "
    "'PRESERVE' ELSE ONROLLBACK END ONROLLBACK, CASE LOGGED WHEN 'N' THEN 'NOT' WHEN 'Y' THEN "
    "'LOGGED' ELSE LOGGED END LOGGED FROM SYSIBMADM.ADMINTEMPTABLES X, (SELECT AGENT_ID , "
    "MAX(APPL_STATUS) APPL_STATUS FROM  SYSIBMADM.SNAPAPPL_INFO A1 WHERE EXISTS (SELECT 'XXX' "
    "FROM (SELECT AGENT_ID , COALESCE(MAX( STATUS_CHANGE_TIME), CURRENT TIMESTAMP) "
    "MAX_STATUS_CHANGE_TIME  FROM  SYSIBMADM.SNAPAPPL_INFO A2 WHERE  1 =1 GROUP BY AGENT_ID) A2 "
    "WHERE A1.AGENT_ID = A2.AGENT_ID AND COALESCE(A1.STATUS_CHANGE_TIME, CURRENT TIMESTAMP) = "
    "A2.MAX_STATUS_CHANGE_TIME) GROUP BY AGENT_ID) Y, SYSCAT.TABLESPACES Z WHERE Y.AGENT_ID = "
    "X.APPLICATION_HANDLE AND X.TBSP_ID = Z.TBSPACEID ");

constexpr Bind<TTempTable> kTempTableBinding[] = {
    {"APPLICATION_HANDLE", &TTempTable::APPLICATION_HANDLE},
    {"APPLICATION_NAME", &TTempTable::APPLICATION_NAME, Read::Trimmed},
    {"APPL_STATUS", &TTempTable::APPL_STATUS, Read::Trimmed},
    {"TABSCHEMA", &TTempTable::TABSCHEMA},
    {"TABNAME", &TTempTable::TABNAME},
    {"INSTANTIATOR", &TTempTable::INSTANTIATOR, Read::Trimmed},
    {"INSTANTIATORTYPE", &TTempTable::INSTANTIATORTYPE, Read::Trimmed},
    {"TEMPTABTYPE", &TTempTable::TEMPTABTYPE, Read::Trimmed},
    {"INSTANTIATION_TIME", &TTempTable::INSTANTIATION_TIME},
    {"COLCOUNT", &TTempTable::COLCOUNT},
    {"TAB_FILE_ID", &TTempTable::TAB_FILE_ID},
    {"TBSP_ID", &TTempTable::TBSP_ID},
    {"TBSP_NAME", &TTempTable::TBSP_NAME, Read::Trimmed},
    {"PMAP_ID", &TTempTable::PMAP_ID},
    {"PARTITION_MODE", &TTempTable::PARTITION_MODE, Read::Trimmed},
    {"CODEPAGE", &TTempTable::CODEPAGE},
    {"ONCOMMIT", &TTempTable::ONCOMMIT, Read::Trimmed},
    {"ONROLLBACK", &TTempTable::ONROLLBACK, Read::Trimmed},
    {"LOGGED", &TTempTable::LOGGED},
};

constexpr Bind<TTempTableColumn> kTempTableColumnBinding[] = {
    {"APPLICATION_HANDLE", &TTempTableColumn::APPLICATION_HANDLE},
    {"TABSCHEMA", &TTempTableColumn::TABSCHEMA},
    {"TABNAME", &TTempTableColumn::TABNAME},
    {"COLNAME", &TTempTableColumn::COLNAME},
    {"COLNO", &TTempTableColumn::COLNO},
    {"TYPESCHEMA", &TTempTableColumn::TYPESCHEMA},
    {"TYPENAME", &TTempTableColumn::TYPENAME},
    {"LENGTH", &TTempTableColumn::LENGTH},
    {"SCALE", &TTempTableColumn::SCALE},
    {"DEFAULT", &TTempTableColumn::DEFAULT_},
    {"NULLS", &TTempTableColumn::NULLS},
    {"CODEPAGE", &TTempTableColumn::CODEPAGE},
    {"LOGGED", &TTempTableColumn::LOGGED},
    {"COMPACT", &TTempTableColumn::COMPACT},
    {"INLINE_LENGTH", &TTempTableColumn::INLINE_LENGTH},
    {"IDENTITY", &TTempTableColumn::IDENTITY},
    {"GENERATED", &TTempTableColumn::GENERATED},
};

constexpr Bind<TTempTableStatus> kTempTableStatusBinding[] = {
    {"TABSCHEMA", &TTempTableStatus::TABSCHEMA},
    {"TABNAME", &TTempTableStatus::TABNAME},
    {"MEMBER", &TTempTableStatus::MEMBER},
    {"TAB_TYPE", &TTempTableStatus::TAB_TYPE},
    {"TAB_FILE_ID", &TTempTableStatus::TAB_FILE_ID},
    {"DATA_PARTITION_ID", &TTempTableStatus::DATA_PARTITION_ID},
    {"TBSP_ID", &TTempTableStatus::TBSP_ID},
    {"INDEX_TBSP_ID", &TTempTableStatus::INDEX_TBSP_ID},
    {"LONG_TBSP_ID", &TTempTableStatus::LONG_TBSP_ID},
    {"TABLE_SCANS", &TTempTableStatus::TABLE_SCANS},
    {"ROWS_READ", &TTempTableStatus::ROWS_READ},
    {"ROWS_INSERTED", &TTempTableStatus::ROWS_INSERTED},
    {"ROWS_UPDATED", &TTempTableStatus::ROWS_UPDATED},
    {"ROWS_DELETED", &TTempTableStatus::ROWS_DELETED},
    {"OVERFLOW_ACCESSES", &TTempTableStatus::OVERFLOW_ACCESSES},
    {"OVERFLOW_CREATES", &TTempTableStatus::OVERFLOW_CREATES},
    {"PAGE_REORGS", &TTempTableStatus::PAGE_REORGS},
    {"DATA_OBJECT_L_PAGES", &TTempTableStatus::DATA_OBJECT_L_PAGES},
    {"LOB_OBJECT_L_PAGES", &TTempTableStatus::LOB_OBJECT_L_PAGES},
    {"LONG_OBJECT_L_PAGES", &TTempTableStatus::LONG_OBJECT_L_PAGES},
    {"INDEX_OBJECT_L_PAGES", &TTempTableStatus::INDEX_OBJECT_L_PAGES},
    {"XDA_OBJECT_L_PAGES", &TTempTableStatus::XDA_OBJECT_L_PAGES},
    {"DBPARTITIONNUM", &TTempTableStatus::DBPARTITIONNUM},
};

constexpr Bind<TTempMultipleTableSize> kTempMultipleTableSizeBinding[] = {
    {"TAB_FILE_ID", &TTempMultipleTableSize::TAB_FILE_ID},
    {"INDEX_L_SIZE", &TTempMultipleTableSize::INDEXLSIZE},
    {"DATA_L_SIZE", &TTempMultipleTableSize::DATALSIZE},
    {"LONG_L_SIZE", &TTempMultipleTableSize::LONGLSIZE},
    {"XDA_L_SIZE", &TTempMultipleTableSize::XMLLSIZE},
    {"LOB_L_SIZE", &TTempMultipleTableSize::LOBLSIZE},
    {"ROWS_READ", &TTempMultipleTableSize::ROWSREAD},
    {"ROWS_INSERTED", &TTempMultipleTableSize::ROWSINSERTED},
    {"ROWS_UPDATED", &TTempMultipleTableSize::ROWSUPDATED},
    {"ROWS_DELETED", &TTempMultipleTableSize::ROWSDELETED},
};

// "TABLE(MON_GET_TABLE('S','T',-2))": the table on all members.
QString MonGetTableOfTemp(const QString& schema, const QString& name) {
    return QStringLiteral("TABLE(MON_GET_TABLE(") + sql::Quote(schema) + QLatin1Char(',') +
           sql::Quote(name) + QStringLiteral(",-2))");
}

} // namespace

QString TempTablesSql(const QString& schema, const QString& name) {
    QString sql = kTempTablesBase;
    // Typed parts find names whatever the case, as the typing filter does.
    if (!schema.isEmpty())
        sql += QStringLiteral(" AND ") + sql::LikeAnyCase(QStringLiteral("X.TABSCHEMA"), schema);
    if (!name.isEmpty())
        sql += QStringLiteral(" AND ") + sql::LikeAnyCase(QStringLiteral("X.TABNAME"), name);
    return sql + QStringLiteral(" WITH UR");
}

RowList<TTempTable> GetTempTables(db::Connection& connection, const QString& schema,
                                  const QString& name) {
    return ReadRows<TTempTable>(connection, TempTablesSql(schema, name), kTempTableBinding);
}

// Every condition follows "WHERE 1 = 1 ", so that any of them may be missing.
QString TempTableColumnsSql(const QString& schema, const QString& name, double handle) {
    QString sql = QStringLiteral(
        "SELECT APPLICATION_HANDLE,TABSCHEMA,TABNAME,COLNAME,COLNO,TYPESCHEMA,TYPENAME,LENGTH,"
        "SCALE,DEFAULT,NULLS,CODEPAGE,LOGGED,COMPACT,INLINE_LENGTH,IDENTITY,GENERATED FROM "
        "SYSIBMADM.ADMINTEMPCOLUMNS  WHERE 1 = 1 ");
    if (handle != 0)
        sql += QStringLiteral(" AND APPLICATION_HANDLE = ") + sql::Decimal(handle);
    if (!schema.isEmpty())
        sql += QStringLiteral(" AND TABSCHEMA = ") + sql::Quote(schema);
    if (!name.isEmpty())
        sql += QStringLiteral(" AND TABNAME = ") + sql::Quote(name);
    return sql + QStringLiteral(" ORDER BY COLNO WITH UR");
}

RowList<TTempTableColumn> GetTempTableColumns(db::Connection& connection, const QString& schema,
                                              const QString& name, double handle) {
    return ReadRows<TTempTableColumn>(connection, TempTableColumnsSql(schema, name, handle),
                                      kTempTableColumnBinding);
}

QString TempTableStatusSql(const QString& schema, const QString& name, double fileId) {
    return QStringLiteral(
               "SELECT TABSCHEMA,TABNAME,MEMBER,TAB_TYPE,TAB_FILE_ID,DATA_PARTITION_ID,TBSP_ID,"
               "INDEX_TBSP_ID,LONG_TBSP_ID,TABLE_SCANS,ROWS_READ,ROWS_INSERTED,ROWS_UPDATED,"
               "ROWS_DELETED,OVERFLOW_ACCESSES,OVERFLOW_CREATES,PAGE_REORGS,DATA_OBJECT_L_PAGES "
               "* PAGESIZE / 1024 DATA_OBJECT_L_PAGES,LOB_OBJECT_L_PAGES * PAGESIZE / 1024 "
               "LOB_OBJECT_L_PAGES ,LONG_OBJECT_L_PAGES  * PAGESIZE / 1024 LONG_OBJECT_L_PAGES "
               ",INDEX_OBJECT_L_PAGES  * PAGESIZE / 1024 INDEX_OBJECT_L_PAGES,XDA_OBJECT_L_PAGES "
               " * PAGESIZE / 1024 XDA_OBJECT_L_PAGES,DBPARTITIONNUM FROM   ") +
           MonGetTableOfTemp(schema, name) +
           QStringLiteral("  AS T,  SYSCAT.TABLESPACES WHERE TBSP_ID = TBSPACEID AND "
                          "TAB_FILE_ID = ") +
           sql::Decimal(fileId) + sql::WithUR;
}

RowList<TTempTableStatus> GetTempTableStatus(db::Connection& connection, const QString& schema,
                                             const QString& name, double fileId) {
    return ReadRows<TTempTableStatus>(connection, TempTableStatusSql(schema, name, fileId),
                                      kTempTableStatusBinding);
}

QString TempMultipleTableSizeSql(const QString& schema, const QString& name, double fileId) {
    return QStringLiteral(
               "SELECT TABSCHEMA,TABNAME,TAB_TYPE,TAB_FILE_ID,SUM(ROWS_READ) ROWS_READ "
               ",SUM(ROWS_INSERTED) ROWS_INSERTED,SUM(ROWS_UPDATED) ROWS_UPDATED,SUM(ROWS_DELETED) "
               "ROWS_DELETED,SUM(DATA_OBJECT_L_PAGES * PAGESIZE /1024) "
               "DATA_L_SIZE,SUM(LOB_OBJECT_L_PAGES  * PAGESIZE / 1024) "
               "LOB_L_SIZE,SUM(LONG_OBJECT_L_PAGES  * PAGESIZE/ 1024) "
               "LONG_L_SIZE,SUM(XDA_OBJECT_L_PAGES  * PAGESIZE / 1024) "
               "XDA_L_SIZE,SUM(INDEX_OBJECT_L_PAGES  * PAGESIZE / 1024) INDEX_L_SIZE FROM   ") +
           MonGetTableOfTemp(schema, name) +
           QStringLiteral("  AS T , SYSCAT.TABLESPACES M WHERE TBSP_ID = M.TBSPACEID AND "
                          "T.TAB_FILE_ID = ") +
           sql::Decimal(fileId) +
           QStringLiteral(" GROUP BY TABSCHEMA, TABNAME, TAB_TYPE, TAB_FILE_ID with UR");
}

TTempMultipleTableSize GetTempMultipleTableSize(db::Connection& connection, const QString& schema,
                                                const QString& name, double fileId, double appId) {
    TTempMultipleTableSize size = ReadOne<TTempMultipleTableSize>(
        connection, TempMultipleTableSizeSql(schema, name, fileId), kTempMultipleTableSizeBinding);
    size.TABSCHEMA = schema;
    size.TABNAME = name;
    size.APPLICATION_ID = appId;
    return size;
}
