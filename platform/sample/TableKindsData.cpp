// Tables of every type the Tables tab decodes, with statuses, compression codes, a range-
// partitioned table, identity and generated columns and names that need delimiting.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/SampleDatabase.h"

#include <sqlite3.h>

namespace sample {

namespace model {

namespace {

Column column(const char* name, const char* type, int length = 0, bool nullable = true,
              int scale = 0) {
    Column c;
    c.name = QString::fromUtf8(name);
    c.type = QLatin1String(type);
    c.length = length ? length : FixedTypeLength(c.type);
    c.nullable = nullable;
    c.scale = scale;
    return c;
}

Table ofType(const char* schema, const char* name, char type) {
    Table t;
    t.schema = QLatin1String(schema);
    t.name = QString::fromUtf8(name);
    t.type = type;
    t.columns = {column("ID", "INTEGER", 0, false), column("NAME", "VARCHAR", 40)};
    return t;
}

Table* find(Database& d, const char* schema, const char* name) {
    for (Table& t : d.tables)
        if (t.schema == QLatin1String(schema) && t.name == QLatin1String(name))
            return &t;
    return nullptr;
}

} // namespace

void addTableKinds(Database& d) {
    // A lower-case table with rows, an identity key, a generated column, a default and
    // columns whose names need delimiting (lower case, a blank, a double quote).
    Table events;
    events.schema = QStringLiteral("APP");
    events.name = QStringLiteral("events");
    events.tablespace = QStringLiteral("USERSPACE1");
    events.columns = {column("ID", "INTEGER", 0, false),
                      column("payload", "VARCHAR", 40),
                      column("event time", "TIMESTAMP"),
                      column("AMOUNT", "DECIMAL", 9, true, 2),
                      column("say \"hi\"", "VARCHAR", 20),
                      column("KIND", "CHAR", 1, false),
                      column("AMOUNT_TAXED", "DECIMAL", 11, true, 2),
                      column("qty", "INTEGER")};
    events.columns[5].defaultValue = QStringLiteral("'N'");
    events.indexes = {{QStringLiteral("PK_EVENTS"), {QStringLiteral("+ID")}, 'P'}};
    events.card = 40;
    events.compression = 'R';
    events.rowCompMode = 'A';
    d.tables.push_back(events);
    Table blank = ofType("APP", "order notes", 'T');
    blank.tablespace = QStringLiteral("USERSPACE1");
    blank.card = 40;
    d.tables.push_back(blank);
    // A range-partitioned table (its tablespace id is written negative afterwards).
    Table byYear = ofType("SALES", "SALES_BY_YEAR", 'T');
    byYear.tablespace = QStringLiteral("TS_DATA");
    byYear.card = 40;
    byYear.compression = 'R';
    byYear.rowCompMode = 'S';
    d.tables.push_back(byYear);

    Table mqt = ofType("HR", "MQT_DEPT_SALARIES", 'S');
    mqt.viewText = QStringLiteral("CREATE TABLE HR.MQT_DEPT_SALARIES AS (SELECT WORKDEPT, "
                                  "SUM(SALARY) TOTAL FROM HR.EMPLOYEE GROUP BY WORKDEPT) DATA "
                                  "INITIALLY DEFERRED REFRESH DEFERRED");
    d.tables.push_back(mqt);
    for (auto [schema, name, type] :
         {std::tuple{"SALES", "REMOTE_ORDERS", 'N'}, std::tuple{"APP", "SESSION_WORK", 'G'},
          std::tuple{"HR", "PERSON_HIERARCHY", 'H'}, std::tuple{"HR", "PERSON", 'U'},
          std::tuple{"SALES", "SALES_2019_OLD", 'L'}})
        d.tables.push_back(ofType(schema, name, type));

    // Compression codes: value and row, value only, row.
    if (Table* orders = find(d, "APP", "ORDERS")) {
        orders->compression = 'B';
        orders->rowCompMode = 'S';
    }
    if (Table* lines = find(d, "APP", "ORDER_LINES"))
        lines->compression = 'V';
}

} // namespace model

namespace writer {

void RunSampleScript(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

void writeTableDetails(sqlite3* db) {
    // Statuses and access modes the tab shows as images; property flags of the MQT (user
    // maintained) and the nickname (not cached).
    RunSampleScript(db, R"(UPDATE "SYSCAT.TABLES" SET STATUS = 'C', ACCESS_MODE = 'R'
               WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_HISTORY';
               UPDATE "SYSCAT.TABLES" SET STATUS = 'X' WHERE TABSCHEMA = 'APP'
                 AND TABNAME = 'V_OPEN_ORDERS';
               UPDATE "SYSCAT.TABLES" SET ACCESS_MODE = 'N', STATUS = 'C'
               WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_2019_OLD';
               UPDATE "SYSCAT.TABLES" SET PROPERTY = 'Y' || substr(PROPERTY, 2)
               WHERE TABSCHEMA = 'HR' AND TABNAME = 'MQT_DEPT_SALARIES';
               UPDATE "SYSCAT.TABLES" SET PROPERTY = substr(PROPERTY, 1, 10) || 'Y' ||
                 substr(PROPERTY, 12) WHERE TABSCHEMA = 'SALES' AND TABNAME = 'REMOTE_ORDERS';
               UPDATE "SYSCAT.TABLES" SET PROPERTY = substr(PROPERTY, 1, 14) || 'Y' ||
                 substr(PROPERTY, 16), ONCOMMIT = 'D', ONROLLBACK = 'D', LOGGED = 'N'
               WHERE TABSCHEMA = 'APP' AND TABNAME = 'SESSION_WORK';
               UPDATE "SYSCAT.TABLES" SET ROWTYPESCHEMA = 'HR', ROWTYPENAME = 'PERSON_T'
               WHERE TABSCHEMA = 'HR' AND TABNAME IN ('PERSON', 'PERSON_HIERARCHY');
               UPDATE "SYSCAT.TABLES" SET TBSPACEID = -6
               WHERE TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR';
               UPDATE "SYSCAT.COLUMNS" SET IDENTITY = 'Y', GENERATED = 'A'
               WHERE TABSCHEMA = 'APP' AND TABNAME = 'events' AND COLNAME = 'ID';
               UPDATE "SYSCAT.COLUMNS" SET GENERATED = 'A', TEXT = 'AS (AMOUNT * 1.2)'
               WHERE TABSCHEMA = 'APP' AND TABNAME = 'events' AND COLNAME = 'AMOUNT_TAXED';)");
}

} // namespace writer

} // namespace sample
