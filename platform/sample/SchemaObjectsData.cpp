/*
 * Fills a Database model with the sample's routines, packages, sequences, modules, summary tables,
 * a detached partition, one trigger and the dependency rows that link them. addSchemaObjects is
 * the only entry point. It appends to the schemas and tables already in the model, then calls
 * helpers that each assign one vector outright: routines, packages, sequences, modules and
 * dependencies. The obj* builders copy their C-string arguments into the model structs through
 * QLatin1String, so every name must be Latin-1. The dependency rows name routines by generated
 * specific names that come from their position in addObjRoutines, so the two lists must change
 * together.
 */
#include "platform/sample/SampleDatabase.h"

// The sample's routines, packages, sequences and modules, and the dependencies that chain
// them: a view and an MQT on a table, triggers on tables, packages on the view, routines on
// routines. One schema, one routine and one trigger carry lower-case delimited names.
namespace sample::model {

namespace {

// Sets only schema, name, type ('P' or 'F' here), language and text. Callers fill parameters,
// grants, specific name and external details on the returned copy.
Routine objRoutine(const char* schema, const char* name, char type, const char* language,
                   const QString& text) {
    Routine r;
    r.schema = QLatin1String(schema);
    r.name = QLatin1String(name);
    r.type = type;
    r.language = QLatin1String(language);
    r.text = text;
    return r;
}

// Sets only the fields every package needs. Version, validity, concurrency and statements are set
// by the caller where a package differs from the Package defaults.
Package objPackage(const char* schema, const char* name, const char* boundBy,
                   const char* isolation) {
    Package p;
    p.schema = QLatin1String(schema);
    p.name = QLatin1String(name);
    p.boundBy = QLatin1String(boundBy);
    p.isolation = QLatin1String(isolation);
    return p;
}

// Start, increment, data type and precision are the fields every sequence sets. Limits, cycle,
// cache and sequence type stay at their defaults unless the caller changes them.
Sequence objSequence(const char* schema, const char* name, qint64 start, qint64 increment,
                     const char* dataType, int precision) {
    Sequence q;
    q.schema = QLatin1String(schema);
    q.name = QLatin1String(name);
    q.start = start;
    q.increment = increment;
    q.dataType = QLatin1String(dataType);
    q.precision = precision;
    return q;
}

// Type is 'M', 'P' or 'A' in this file. Only the alias ('A') also gets a base schema and base
// name, set by the caller.
Module objModule(const char* schema, const char* name, char type, const char* remarks) {
    Module m;
    m.schema = QLatin1String(schema);
    m.name = QLatin1String(name);
    m.type = type;
    m.remarks = QLatin1String(remarks);
    return m;
}

// dependent (type, schema, name) on base (type, schema, name), for packages of a version.
Dependency objDependency(char type, const char* schema, const char* name, char baseType,
                         const char* baseSchema, const char* baseName, const char* version = "") {
    Dependency x;
    x.dependentType = type;
    x.schema = QLatin1String(schema);
    x.name = QLatin1String(name);
    x.baseType = baseType;
    x.baseSchema = QLatin1String(baseSchema);
    x.baseName = QLatin1String(baseName);
    // The default empty version is what every row carries except those of the two P_ORDERS
    // packages, which share schema and name and are told apart only by this field.
    x.version = QLatin1String(version);
    return x;
}

// Assigns d.routines instead of appending, so any routines already in the model are replaced.
void addObjRoutines(Database& d) {
    // Order fixes the generated specific names: SQL70001, SQL70002, ...
    Routine closeOrder =
        objRoutine("APP", "CLOSE_ORDER", 'P', "SQL",
                   "CREATE PROCEDURE APP.CLOSE_ORDER (IN P_ID BIGINT) LANGUAGE SQL BEGIN "
                   "UPDATE APP.ORDERS SET STATUS = 'C' WHERE ORDER_ID = P_ID; END");
    // Parameter types are kept as one comma-separated string without lengths; for example, CHAR(1)
    // is listed as CHARACTER further down.
    closeOrder.parameters = "BIGINT";

    Routine orderTotal =
        objRoutine("APP", "ORDER_TOTAL", 'F', "SQL",
                   "CREATE FUNCTION APP.ORDER_TOTAL (P_ID BIGINT) RETURNS DECIMAL(12,2) "
                   "RETURN SELECT SUM(AMOUNT) FROM APP.ORDERS WHERE ORDER_ID = P_ID");
    // Only routines whose code reads data get 'R'; the external score function gets 'N'. The
    // others keep whatever Routine defaults to.
    orderTotal.sqlAccess = 'R';
    orderTotal.parameters = "BIGINT";
    orderTotal.grants = {{"PUBLIC", 'G', 'G'}, {"R_REPORTING", 'R', 'Y'}};

    // An overload of ORDER_TOTAL under a specific name of its own.
    Routine customerTotal =
        objRoutine("APP", "ORDER_TOTAL", 'F', "SQL",
                   "CREATE FUNCTION APP.ORDER_TOTAL (P_CUST INTEGER, P_STATUS CHAR(1)) "
                   "RETURNS DECIMAL(12,2) SPECIFIC ORDER_TOTAL_CUST RETURN SELECT "
                   "SUM(AMOUNT) FROM APP.ORDERS WHERE CUST_ID = P_CUST AND STATUS = "
                   "P_STATUS");
    // With an explicit specific name, the dependency rows use ORDER_TOTAL_CUST for this overload.
    // It still holds position 3 in the list, which is why no SQL70003 row exists.
    customerTotal.specificName = "ORDER_TOTAL_CUST";
    customerTotal.sqlAccess = 'R';
    customerTotal.parameters = "INTEGER, CHARACTER";
    customerTotal.grants = {{"APPUSER", 'U', 'Y'}, {"PUBLIC", 'G', 'Y'}};

    Routine reprice =
        objRoutine("APP", "REPRICE_ORDERS", 'P', "SQL",
                   "CREATE PROCEDURE APP.REPRICE_ORDERS () LANGUAGE SQL BEGIN FOR R AS SELECT "
                   "ORDER_ID FROM APP.V_OPEN_ORDERS DO CALL APP.CLOSE_ORDER(R.ORDER_ID); END "
                   "FOR; END");
    // A procedure with no parameters gets an empty string.
    reprice.parameters = "";
    reprice.grants = {{"BATCH", 'G', 'Y'}, {"SYSROLE_REPRICE", 'R', 'Y'}, {"MONITOR", 'U', 'N'}};

    Routine archive =
        objRoutine("APP", "ARCHIVE_ORDERS", 'P', "SQL",
                   "CREATE PROCEDURE APP.ARCHIVE_ORDERS (IN P_BEFORE DATE) LANGUAGE SQL BEGIN "
                   "DELETE FROM APP.ORDERS WHERE ORDER_DATE < P_BEFORE; END");
    // The only routine marked invalid.
    archive.valid = 'N';
    archive.parameters = "DATE";

    // An external routine has no SQL body, so its text is a null QString. Its implementation
    // string joins the library and the entry point with '!'.
    Routine report = objRoutine("APP", "CUST_REPORT", 'P', "C", QString());
    report.origin = 'E';
    report.implementation = "custrpt!cust_report";
    report.parameterStyle = "SQL";
    report.sqlAccess = 'R';
    report.resultSets = 1;
    report.parameters = "INTEGER";
    report.remarks = "Customer report, external C";

    Routine score = objRoutine("APP", "CUST_SCORE", 'F', "C", QString());
    score.origin = 'E';
    score.implementation = "custscore!score_rows";
    score.parameterStyle = "DB2SQL";
    score.sqlAccess = 'N';
    score.functionType = 'T';
    score.parameters = "INTEGER";

    // The lower-case schema and name stay as given. Its CREATE text quotes them so they are not
    // folded to upper case. The trigger in addSchemaObjects calls this procedure, and its
    // dependency row names it dev.SQL70008.
    Routine logChange =
        objRoutine("dev", "log_change", 'P', "SQL",
                   "CREATE PROCEDURE \"dev\".\"log_change\" (IN P_WHAT VARCHAR(40)) LANGUAGE "
                   "SQL BEGIN INSERT INTO APP.ORDER_LINES (ORDER_ID, LINE_NO, PRODUCT) "
                   "VALUES (0, 0, P_WHAT); END");
    logChange.parameters = "VARCHAR";
    logChange.grants = {{"R_OPERATOR", 'R', 'G'}};

    // The position in this list fixes the number in each generated specific name. Worked example:
    // closeOrder is first (SQL70001), reprice is fourth (SQL70004) and logChange is eighth
    // (SQL70008).
    d.routines = {closeOrder, orderTotal, customerTotal, reprice,
                  archive,    report,     score,         logChange};
}

// Assigns d.packages outright. The two P_ORDERS versions differ in isolation, validity, concurrent
// access and statements. SYSSH200 and P1234567 keep the defaults and have no statements.
void addObjPackages(Database& d) {
    Package ordersV1 = objPackage("APP", "P_ORDERS", "DB2INST1", "CS");
    ordersV1.version = "1.0";
    ordersV1.statements = {{1, "DECLARE C1 CURSOR FOR SELECT ORDER_ID, AMOUNT FROM "
                               "APP.V_OPEN_ORDERS"}};
    Package ordersV2 = objPackage("APP", "P_ORDERS", "DB2INST1", "RR");
    ordersV2.version = "2.0";
    ordersV2.valid = 'N';
    ordersV2.concurrentAccess = 'U';
    ordersV2.statements = {
        {1, "DECLARE C1 CURSOR FOR SELECT ORDER_ID, AMOUNT FROM APP.V_OPEN_ORDERS"},
        {2, "UPDATE APP.ORDERS SET STATUS = 'S' WHERE ORDER_ID = :H1"}};
    Package batch = objPackage("APP", "P_BATCH", "BATCHUSR", "UR");
    batch.valid = 'X';
    batch.concurrentAccess = 'W';
    batch.statements = {{1, "DELETE FROM APP.ORDER_LINES WHERE ORDER_ID = :H1"}};
    d.packages = {objPackage("NULLID", "SYSSH200", "DB2INST1", "CS"),
                  objPackage("APP", "P1234567", "DB2INST1", "CS"), ordersV1, ordersV2, batch};
}

// One sequence for each data type that ALTER SEQUENCE ranges over (SMALLINT, INTEGER, DECIMAL,
// BIGINT), plus one identity sequence.
void addObjSequences(Database& d) {
    Sequence small = objSequence("APP", "LINE_SEQ", 1, 1, "SMALLINT", 5);
    // 32767 is the top of the SMALLINT range, so this sequence already sits at its type's limit
    // and cycles.
    small.maxValue = 32767;
    small.cycle = true;
    Sequence integer = objSequence("HR", "EMP_SEQ", 100, 10, "INTEGER", 10);
    integer.maxValue = 2147483647;
    // A cache of 0 is what the ALTER code writes for NO CACHE.
    integer.cache = 0;
    Sequence decimal = objSequence("SALES", "INVOICE_SEQ", 1, 1, "DECIMAL", 15);
    // Fifteen nines: the largest value a DECIMAL of precision 15 holds, and the high end
    // seqAlterRangeOf computes for it.
    decimal.maxValue = Q_INT64_C(999999999999999);
    Sequence identity = objSequence("APP", "SQL261201090000000", 1, 1, "BIGINT", 19);
    // ALTER SEQUENCE refuses sequences of type 'I' with SQL20142.
    identity.seqType = 'I';
    d.sequences = {objSequence("APP", "ORDER_SEQ", 1000, 1, "BIGINT", 19), small, integer, decimal,
                   identity};
}

// The alias 'A' points at APP.ORDER_UTIL, the 'M' module defined in the same list.
void addObjModules(Database& d) {
    Module alias = objModule("SALES", "ORDER_UTIL", 'A', "");
    alias.baseSchema = QStringLiteral("APP");
    alias.baseName = QStringLiteral("ORDER_UTIL");
    d.modules = {objModule("APP", "ORDER_UTIL", 'M', "Order helpers"),
                 objModule("APP", "PAYROLL_PKG", 'P', "PL/SQL package"), alias};
}

// Letter codes in these rows: 'F' routines (procedures too), 'K' packages, 'B' triggers, 'L' the
// detached table, 'T' tables, 'V' the view, 'Q' the sequence and 'S' summary tables. 'S' and 'L'
// match the table types set in this file. Each dependent appears once per base it depends on.
void addObjDependencies(Database& d) {
    d.dependencies = {
        objDependency('F', "APP", "SQL70001", 'T', "APP", "ORDERS"),
        objDependency('F', "APP", "SQL70002", 'T', "APP", "ORDERS"),
        objDependency('F', "APP", "ORDER_TOTAL_CUST", 'T', "APP", "ORDERS"),
        objDependency('F', "APP", "SQL70004", 'F', "APP", "SQL70001"),
        objDependency('F', "APP", "SQL70004", 'V', "APP", "V_OPEN_ORDERS"),
        objDependency('F', "APP", "SQL70004", 'Q', "APP", "ORDER_SEQ"),
        objDependency('F', "APP", "SQL70005", 'T', "APP", "ORDERS"),
        objDependency('F', "dev", "SQL70008", 'T', "APP", "ORDER_LINES"),
        objDependency('K', "APP", "P1234567", 'T', "APP", "ORDERS"),
        objDependency('K', "APP", "P_ORDERS", 'V', "APP", "V_OPEN_ORDERS", "1.0"),
        objDependency('K', "APP", "P_ORDERS", 'V', "APP", "V_OPEN_ORDERS", "2.0"),
        objDependency('K', "APP", "P_ORDERS", 'T', "APP", "ORDERS", "2.0"),
        objDependency('K', "APP", "P_BATCH", 'T', "APP", "ORDER_LINES"),
        objDependency('B', "APP", "TRG_ORDERS_INS", 'T', "APP", "ORDERS"),
        objDependency('B', "APP", "TRG_ORDERS_INS", 'T', "APP", "CUSTOMERS"),
        objDependency('B', "HR", "trg_emp_audit", 'T', "HR", "EMPLOYEE"),
        objDependency('B', "HR", "trg_emp_audit", 'F', "dev", "SQL70008"),
        objDependency('L', "SALES", "SALES_2025Q4", 'S', "SALES", "MQT_SALES_REGION"),
        objDependency('L', "SALES", "SALES_2025Q4", 'S', "SALES", "MQT_SALES_MONTH"),
    };
}

// Length and scale default to 0 for types that carry neither, such as DATE and INTEGER.
Column objColumn(const char* name, const char* type, int length = 0, int scale = 0) {
    Column c;
    c.name = QLatin1String(name);
    c.type = QLatin1String(type);
    c.length = length;
    c.scale = scale;
    return c;
}

// Builds a summary table (type 'S'). Its CREATE TABLE ... AS text is stored in viewText, the field
// a view's text would use.
Table objSummary(const char* schema, const char* name, const QString& text,
                 std::vector<Column> columns) {
    Table t;
    t.schema = QLatin1String(schema);
    t.name = QLatin1String(name);
    t.type = 'S';
    t.viewText = text;
    t.columns = std::move(columns);
    return t;
}

// A partition detached from SALES_HISTORY that waits for its two MQTs to be refreshed.
void addObjDetachedPartition(Database& d) {
    Table detached;
    detached.schema = QStringLiteral("SALES");
    detached.name = QStringLiteral("SALES_2025Q4");
    // Type 'L' marks the detached table. Its dependency rows on the two 'S' tables pushed below
    // are what keep it waiting.
    detached.type = 'L';
    detached.tablespace = QStringLiteral("TS_DATA");
    detached.columns = {objColumn("SALES_DATE", "DATE"), objColumn("REGION", "VARCHAR", 15),
                        objColumn("SALES", "INTEGER")};
    d.tables.push_back(detached);
    d.tables.push_back(
        objSummary("SALES", "MQT_SALES_REGION",
                   "CREATE TABLE SALES.MQT_SALES_REGION AS (SELECT REGION, SUM(SALES) SALES FROM "
                   "SALES.SALES_HISTORY GROUP BY REGION) DATA INITIALLY DEFERRED REFRESH DEFERRED",
                   {objColumn("REGION", "VARCHAR", 15), objColumn("SALES", "INTEGER")}));
    d.tables.push_back(objSummary(
        "SALES", "MQT_SALES_MONTH",
        "CREATE TABLE SALES.MQT_SALES_MONTH AS (SELECT MONTH(SALES_DATE) MONTH, SUM(SALES) "
        "SALES FROM SALES.SALES_HISTORY GROUP BY MONTH(SALES_DATE)) DATA INITIALLY DEFERRED "
        "REFRESH DEFERRED",
        {objColumn("MONTH", "INTEGER"), objColumn("SALES", "INTEGER")}));
}

} // namespace

// Appends to d.schemas and d.tables, so those must already hold the base schemas and tables. Every
// helper after the trigger assigns its vector outright.
void addSchemaObjects(Database& d) {
    // The lower-case schema that holds log_change and its dependency row.
    d.schemas << QStringLiteral("dev");
    d.tables.push_back(
        objSummary("APP", "MQT_ORDER_TOTALS",
                   "CREATE TABLE APP.MQT_ORDER_TOTALS AS (SELECT CUST_ID, SUM(AMOUNT) TOTAL FROM "
                   "APP.ORDERS GROUP BY CUST_ID) DATA INITIALLY DEFERRED REFRESH DEFERRED",
                   {objColumn("CUST_ID", "INTEGER"), objColumn("TOTAL", "DECIMAL", 31, 2)}));
    addObjDetachedPartition(d);
    // The 'A' and 'U' codes match the AFTER UPDATE in the text. The body calls dev.log_change,
    // which is why the dependency list has trg_emp_audit on dev.SQL70008.
    d.triggers.push_back({"HR", "trg_emp_audit", "HR", "EMPLOYEE", 'A', 'U',
                          "CREATE TRIGGER HR.\"trg_emp_audit\" AFTER UPDATE ON HR.EMPLOYEE FOR "
                          "EACH ROW CALL \"dev\".\"log_change\"('EMPLOYEE')"});
    addObjRoutines(d);
    addObjPackages(d);
    addObjSequences(d);
    addObjModules(d);
    addObjDependencies(d);
}

} // namespace sample::model
