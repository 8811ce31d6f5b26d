// Declared and created temporary tables of several applications, with their columns and
// their monitor figures on every member; one application reported on two members with the
// same status change time, as a partitioned database reports an application whose agents
// work on more than one member.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"

#include <QString>
#include <sqlite3.h>

namespace sample::writer {

namespace {

struct TempColumnData {
    const char* name;
    const char* type;
    int length;
    int scale;
    const char* nulls;
    const char* defaultValue; // nullptr: none
};

struct TempTableData {
    qint64 handle;
    const char* schema;
    const char* name;
    const char* instantiator;
    const char* type; // D declared, C created
    const char* instantiated;
    int fileId;
    const char* tablespace;
    const char* onCommit;   // D delete rows, P preserve rows
    const char* onRollback; // D delete rows, P preserve rows
    const char* logged;     // Y, N
    qint64 rowsRead;        // on member 0; the other members read a little less
    qint64 dataPages;       // logical data pages on member 0
    qint64 indexPages;
    std::initializer_list<TempColumnData> columns;
};

// Two applications hold a SESSION.ORDER_WORK of their own: only the file id tells them apart.
const TempTableData kTempTables[] = {
    {12,
     "SESSION",
     "ORDER_WORK",
     "APPUSER",
     "D",
     "2026-12-12 09:55:00.000000",
     2,
     "TS_USRTMP",
     "P",
     "D",
     "N",
     4200,
     56,
     8,
     {{"ORDER_ID", "INTEGER", 4, 0, "N", nullptr},
      {"AMOUNT", "DECIMAL", 11, 2, "Y", "0"},
      {"NOTE", "VARCHAR", 132, 0, "Y", nullptr}}},
    {12,
     "SESSION",
     "STAGE_LINES",
     "APPUSER",
     "D",
     "2026-12-12 09:56:30.000000",
     3,
     "TS_USRTMP",
     "D",
     "D",
     "N",
     900,
     12,
     0,
     {{"LINE_NO", "SMALLINT", 2, 0, "N", nullptr}, {"QTY", "INTEGER", 4, 0, "Y", nullptr}}},
    {15,
     "SESSION",
     "ORDER_WORK",
     "APPUSER",
     "D",
     "2026-12-12 09:40:10.000000",
     4,
     "TS_USRTMP",
     "D",
     "D",
     "Y",
     150,
     3,
     0,
     {{"ORDER_ID", "INTEGER", 4, 0, "N", nullptr},
      {"AMOUNT", "DECIMAL", 11, 2, "Y", "0"},
      {"NOTE", "VARCHAR", 320, 0, "Y", nullptr}}},
    {31,
     "APP",
     "GTT_BATCH",
     "BATCHUSR",
     "C",
     "2026-12-12 08:00:00.000000",
     5,
     "TS_USRTMP",
     "P",
     "P",
     "Y",
     88000,
     640,
     96,
     {{"BATCH_ID", "BIGINT", 8, 0, "N", nullptr},
      {"PAYLOAD", "CLOB", 1048576, 0, "Y", nullptr},
      {"CREATED", "TIMESTAMP", 10, 6, "N", "CURRENT TIMESTAMP"}}},
    {52,
     "APP",
     "GTT_BATCH",
     "APPUSER",
     "C",
     "2026-12-12 09:30:05.000000",
     6,
     "TS_USRTMP",
     "P",
     "P",
     "Y",
     12,
     1,
     0,
     {{"BATCH_ID", "BIGINT", 8, 0, "N", nullptr},
      {"PAYLOAD", "CLOB", 1048576, 0, "Y", nullptr},
      {"CREATED", "TIMESTAMP", 10, 6, "N", "CURRENT TIMESTAMP"}}},
    // A delimited name with a blank and a single quote.
    {52,
     "SESSION",
     "month's totals",
     "APPUSER",
     "D",
     "2026-12-12 09:31:00.000000",
     7,
     "TS_USRTMP",
     "P",
     "D",
     "N",
     30,
     2,
     0,
     {{"MONTH", "DATE", 4, 0, "N", nullptr}, {"TOTAL", "DECIMAL", 15, 2, "Y", nullptr}}},
};

// The application reported on a second member with the same status change time.
constexpr qint64 kTwoMemberApplication = 12;
constexpr int kItsSecondMember = 2;

void runTempTableSql(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

int tempTablespaceId(const model::Database& d, const char* name) {
    for (size_t i = 0; i < d.tablespaces.size(); ++i)
        if (d.tablespaces[i].name == QLatin1String(name))
            return int(i);
    return 0;
}

// The connected application's name; false when it is gone.
bool connectedApplicationName(const model::Database& d, qint64 handle, QString& name) {
    for (const model::Application& a : d.applications)
        if (a.handle == handle) {
            name = a.applName;
            return true;
        }
    return false;
}

bool hasLobColumn(const TempTableData& t) {
    for (const TempColumnData& c : t.columns)
        if (QLatin1String(c.type) == QLatin1String("CLOB"))
            return true;
    return false;
}

void writeTempTableRows(sqlite3* db, const model::Database& d) {
    RowWriter tables(db, QStringLiteral("SYSIBMADM.ADMINTEMPTABLES"));
    RowWriter columns(db, QStringLiteral("SYSIBMADM.ADMINTEMPCOLUMNS"));
    RowWriter figures(db, QStringLiteral("SYSPROC.MON_GET_TABLE"));
    for (const TempTableData& t : kTempTables) {
        QString applName;
        if (!connectedApplicationName(d, t.handle, applName))
            continue; // a temporary table ends with its application
        const int tbsp = tempTablespaceId(d, t.tablespace);
        tables.set("APPLICATION_HANDLE", t.handle)
            .set("APPLICATION_NAME", applName)
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", QString::fromUtf8(t.name))
            .set("INSTANTIATOR", t.instantiator)
            .set("INSTANTIATORTYPE", "U")
            .set("TEMPTABTYPE", t.type)
            .set("INSTANTIATION_TIME", t.instantiated)
            .set("COLCOUNT", int(t.columns.size()))
            .set("TAB_FILE_ID", t.fileId)
            .set("TBSP_ID", tbsp)
            .set("PMAP_ID", 1)
            .set("PARTITION_MODE", "H")
            .set("CODEPAGE", 1208)
            .set("ONCOMMIT", t.onCommit)
            .set("ONROLLBACK", t.onRollback)
            .set("LOGGED", t.logged)
            .insert();
        int colno = 0;
        for (const TempColumnData& c : t.columns)
            columns.set("APPLICATION_HANDLE", t.handle)
                .set("APPLICATION_NAME", applName)
                .set("TABSCHEMA", t.schema)
                .set("TABNAME", QString::fromUtf8(t.name))
                .set("COLNAME", c.name)
                .set("COLNO", colno++)
                .set("TYPESCHEMA", "SYSIBM")
                .set("TYPENAME", c.type)
                .set("LENGTH", c.length)
                .set("SCALE", c.scale)
                .set("DEFAULT", c.defaultValue ? QVariant(c.defaultValue) : QVariant())
                .set("NULLS", c.nulls)
                .set("CODEPAGE", QLatin1String(c.type).contains(QLatin1String("CHAR")) ? 1208 : 0)
                .set("LOGGED", "")
                .set("COMPACT", "")
                .set("INLINE_LENGTH", 0)
                .set("IDENTITY", "N")
                .set("GENERATED", "")
                .insert();
        for (int p : d.partitions())
            figures.set("TABSCHEMA", t.schema)
                .set("TABNAME", QString::fromUtf8(t.name))
                .set("MEMBER", p)
                .set("TAB_TYPE", "TEMP_TABLE")
                .set("TAB_FILE_ID", t.fileId)
                .set("DATA_PARTITION_ID", 0)
                .set("TBSP_ID", tbsp)
                .set("INDEX_TBSP_ID", tbsp)
                .set("LONG_TBSP_ID", tbsp)
                .set("TABLE_SCANS", 2 + p)
                .set("ROWS_READ", t.rowsRead - p * (t.rowsRead / 10))
                .set("ROWS_INSERTED", t.rowsRead / 3 + p)
                .set("ROWS_UPDATED", t.rowsRead / 20)
                .set("ROWS_DELETED", p)
                .set("OVERFLOW_ACCESSES", 0)
                .set("OVERFLOW_CREATES", 0)
                .set("PAGE_REORGS", 0)
                .set("DATA_OBJECT_L_PAGES", t.dataPages + p)
                .set("LOB_OBJECT_L_PAGES", hasLobColumn(t) ? 4 : 0)
                .set("LONG_OBJECT_L_PAGES", 0)
                .set("INDEX_OBJECT_L_PAGES", t.indexPages)
                .set("XDA_OBJECT_L_PAGES", 0)
                .set("DBPARTITIONNUM", p)
                .insert();
    }
}

} // namespace

void writeTemporaryTables(sqlite3* db, const model::Database& d) {
    runTempTableSql(db, QStringLiteral(R"(DELETE FROM "SYSIBMADM.ADMINTEMPTABLES";
        DELETE FROM "SYSIBMADM.ADMINTEMPCOLUMNS";
        DELETE FROM "SYSPROC.MON_GET_TABLE" WHERE TAB_TYPE = 'TEMP_TABLE';)"));
    writeTempTableRows(db, d);
    QString name;
    if (!connectedApplicationName(d, kTwoMemberApplication, name) ||
        !d.partitions().contains(kItsSecondMember))
        return;
    runTempTableSql(db, QStringLiteral(R"(CREATE TEMP TABLE temp_tables_second_member AS
          SELECT * FROM "SYSIBMADM.SNAPAPPL_INFO" WHERE AGENT_ID = %1;
        UPDATE temp_tables_second_member SET DBPARTITIONNUM = %2, MEMBER = %2;
        INSERT INTO "SYSIBMADM.SNAPAPPL_INFO" SELECT * FROM temp_tables_second_member;
        DROP TABLE temp_tables_second_member;)")
                            .arg(kTwoMemberApplication)
                            .arg(kItsSecondMember));
}

} // namespace sample::writer
