#include "platform/sample/SampleDatabase.h"

#include <QHash>

namespace sample::model {

int Database::partitionCount() const {
    int n = 0;
    for (const Host& h : hosts)
        n += h.partitions.size();
    return n;
}

QList<int> Database::partitions() const {
    QList<int> all;
    for (const Host& h : hosts)
        all += h.partitions;
    return all;
}

QList<int> Database::partitionsOf(const QString& group) const {
    for (const PartitionGroup& g : partitionGroups) {
        if (g.name != group)
            continue;
        if (!g.allPartitions)
            return {0};
        if (g.partitions.isEmpty())
            break;
        QList<int> present;
        for (int p : g.partitions)
            if (partitions().contains(p))
                present << p;
        return present.isEmpty() ? QList<int>{0} : present;
    }
    return partitions();
}

int Database::bufferPoolId(const QString& name) const {
    for (size_t i = 0; i < bufferPools.size(); ++i)
        if (bufferPools[i].name == name)
            return int(i) + 1;
    return 0;
}

QString Database::hostOf(int partition) const {
    for (const Host& h : hosts)
        if (h.partitions.contains(partition))
            return h.name;
    return {};
}

const User* Database::user(const QString& name) const {
    for (const User& u : users)
        if (u.name.compare(name, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

QString Database::sysmonGroup() const {
    for (const ConfigValue& c : dbmConfig)
        if (c.name == QLatin1String("sysmon_group"))
            return c.value;
    return {};
}

bool Database::canMonitor(const QString& name) const {
    const User* u = user(name);
    return u && (u->sysadm || u->groups.contains(sysmonGroup()));
}

int FixedTypeLength(const QString& type) {
    static const QHash<QString, int> fixed = {{"INTEGER", 4}, {"SMALLINT", 2},   {"BIGINT", 8},
                                              {"DATE", 4},    {"TIMESTAMP", 10}, {"DOUBLE", 8},
                                              {"XML", 0},     {"CLOB", 1048576}};
    return fixed.value(type, 0);
}

namespace {

Column col(const char* name, const char* type, int length = 0, bool nullable = true,
           int scale = 0) {
    Column c;
    c.name = QLatin1String(name);
    c.type = QLatin1String(type);
    c.nullable = nullable;
    c.scale = scale;
    c.length = length ? length : FixedTypeLength(c.type);
    return c;
}

Table table(const char* schema, const char* name, const char* tablespace,
            std::vector<Column> columns, std::vector<Index> indexes, qint64 card) {
    Table t;
    t.schema = QLatin1String(schema);
    t.name = QLatin1String(name);
    t.tablespace = QLatin1String(tablespace);
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    t.card = card;
    return t;
}

ConfigValue cfg(const char* name, const char* value, const char* type = "INTEGER") {
    return {QLatin1String(name), QLatin1String(value), QLatin1String(type), {}};
}

// A parameter updated since the instance started: the new value is only deferred.
ConfigValue pending(const char* name, const char* value, const char* deferred, const char* type) {
    return {QLatin1String(name), QLatin1String(value), QLatin1String(type),
            QLatin1String(deferred)};
}

void addTablesAndObjects(Database& d) {
    d.schemas = {"APP", "HR", "SALES"};
    d.tables.push_back(
        table("APP", "CUSTOMERS", "USERSPACE1",
              {col("CUST_ID", "INTEGER", 0, false), col("NAME", "VARCHAR", 100, false),
               col("CITY", "VARCHAR", 60), col("CREATED", "TIMESTAMP")},
              {{"PK_CUSTOMERS", {"+CUST_ID"}, 'P'}, {"IX_CUST_NAME", {"+NAME"}, 'D'}}, 12500));
    Table orders = table(
        "APP", "ORDERS", "TS_DATA",
        {col("ORDER_ID", "BIGINT", 0, false), col("CUST_ID", "INTEGER", 0, false),
         col("ORDER_DATE", "DATE", 0, false), col("AMOUNT", "DECIMAL", 12, true, 2),
         col("STATUS", "CHAR", 1, false)},
        {{"PK_ORDERS", {"+ORDER_ID"}, 'P'}, {"IX_ORDERS_CUST", {"+CUST_ID", "-ORDER_DATE"}, 'D'}},
        480000);
    orders.indexTablespace = "TS_INDEX";
    orders.columns[4].defaultValue = "'N'";
    orders.foreignKeys.push_back(
        {"FK_ORDERS_CUST", {"CUST_ID"}, "APP", "CUSTOMERS", "PK_CUSTOMERS", 'R'});
    orders.checks << "STATUS IN ('N', 'S', 'C')";
    d.tables.push_back(orders);
    d.tables.push_back(table(
        "APP", "ORDER_LINES", "TS_DATA",
        {col("ORDER_ID", "BIGINT", 0, false), col("LINE_NO", "SMALLINT", 0, false),
         col("PRODUCT", "VARCHAR", 40, false), col("QTY", "INTEGER"), col("NOTE", "CLOB", 65536)},
        {{"PK_ORDER_LINES", {"+ORDER_ID", "+LINE_NO"}, 'P'}}, 1900000));
    d.tables.push_back(table("HR", "EMPLOYEE", "USERSPACE1",
                             {col("EMPNO", "CHAR", 6, false), col("FIRSTNME", "VARCHAR", 12, false),
                              col("LASTNAME", "VARCHAR", 15, false), col("WORKDEPT", "CHAR", 3),
                              col("SALARY", "DECIMAL", 9, true, 2), col("HIREDATE", "DATE")},
                             {{"PK_EMPLOYEE", {"+EMPNO"}, 'P'}, {"XEMP2", {"+WORKDEPT"}, 'D'}},
                             42));
    d.tables.push_back(table("HR", "DEPARTMENT", "USERSPACE1",
                             {col("DEPTNO", "CHAR", 3, false),
                              col("DEPTNAME", "VARCHAR", 36, false), col("MGRNO", "CHAR", 6)},
                             {{"PK_DEPARTMENT", {"+DEPTNO"}, 'P'}}, 14));
    d.tables.push_back(table("SALES", "SALES_HISTORY", "TS_DATA",
                             {col("SALES_DATE", "DATE", 0, false), col("REGION", "VARCHAR", 15),
                              col("SALES", "INTEGER"), col("DOC", "XML")},
                             {{"IX_SALES_DATE", {"+SALES_DATE"}, 'D'}}, 3500000));
    Table view;
    view.schema = "APP";
    view.name = "V_OPEN_ORDERS";
    view.type = 'V';
    view.columns = {col("ORDER_ID", "BIGINT", 0, false), col("CUST_ID", "INTEGER", 0, false),
                    col("AMOUNT", "DECIMAL", 12, true, 2)};
    view.viewText = "CREATE VIEW APP.V_OPEN_ORDERS AS SELECT ORDER_ID, CUST_ID, AMOUNT FROM "
                    "APP.ORDERS WHERE STATUS = 'N'";
    d.tables.push_back(view);
    Table alias;
    alias.schema = "SALES";
    alias.name = "ORDERS";
    alias.type = 'A';
    alias.baseSchema = "APP";
    alias.baseName = "ORDERS";
    d.tables.push_back(alias);

    d.triggers = {{"APP", "TRG_ORDERS_INS", "APP", "ORDERS", 'A', 'I',
                   "CREATE TRIGGER APP.TRG_ORDERS_INS AFTER INSERT ON APP.ORDERS FOR EACH ROW "
                   "UPDATE APP.CUSTOMERS SET CITY = CITY WHERE CUST_ID = 0"}};
    d.roles = {{"R_REPORTING", {"APPUSER"}}, {"R_OPERATOR", {"MONITOR"}}};
    d.tableGrants = {{"APPUSER", 'U', "APP", "ORDERS", "SNUD"},
                     {"R_REPORTING", 'R', "SALES", "SALES_HISTORY", "S"},
                     {"PUBLIC", 'G', "HR", "DEPARTMENT", "S"}};
}

void addApplications(Database& d) {
    const QString alias = d.alias;
    d.applications = {
        {12, "APPUSER", "java", 3, "appsrv01", "appuser", 24816, 30, 0, alias},
        {15, "APPUSER", "java", 4, "appsrv01", "appuser", 24817, 30, 0, alias},
        {31, "BATCHUSR", "db2bp", 5, "batch01", "batchusr", 31002, 30, 1, alias},
        {40, "DB2INST1", "db2fw1", 4, "dbhost01", "db2inst1", 0, 30, 0, alias},
        {44, "MONITOR", "db2bp", 2, "dbhost02", "monitor", 5120, 30, 2, alias},
        // the administrator's own connection, an idle command line, a remote client
        {61, "DB2INST1", "velquar", 4, "dbadmin01", "db2inst1", 4242, 18, 0, alias},
        {50, "APPUSER", "db2bp", 2, "appsrv02", "appuser", 6001, 3, 0, alias},
        {52, "APPUSER", "report.exe", 4, "winpc07", "appuser", 7340, 23, 1, alias},
    };
    d.statements = {
        {12, "FETCH", "SELECT * FROM APP.ORDERS WHERE STATUS = ?", "2026-12-12 10:00:00.000000",
         true},
        {12, "EXECUTE", "UPDATE APP.ORDERS SET STATUS = 'S' WHERE ORDER_ID = ?",
         "2026-12-12 09:59:58.000000", false},
        {12, "PREPARE", "", "", false},
        {15, "EXECUTE", "UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7",
         "2026-12-12 09:58:00.000000", false},
        {31, "EXECUTE", "DELETE FROM APP.ORDERS WHERE ORDER_DATE < '2020-01-01'",
         "2026-12-12 10:01:00.000000", true},
        {40, "NONE", "", "", false},
        {61, "OPEN", "select  cast(a.agent_id as varchar(100)) agent_id, STMT_OPERATION",
         "2026-12-12 10:01:59.000000", false},
        {50, "NONE", "", "", false},
        {52, "FETCH", "SELECT CUST_ID, SUM(AMOUNT) FROM APP.ORDERS GROUP BY CUST_ID",
         "2026-12-12 09:30:00.000000", false},
    };
    d.lockWaits = {{31, 15, "X", "U", "APP", "ORDERS", "TS_DATA"},
                   {31, 15, "X", "X", "APP", "ORDERS", "TS_DATA"},
                   {31, 15, "IX", "IX", "APP", "ORDER_LINES", "TS_DATA"},
                   {31, 44, "S", "X", "APP", "CUSTOMERS", "USERSPACE1"}};
    d.subagentWork = {{12, 2}};
    d.utilities = {{3, "BACKUP", "OFFLINE DB", 0, 1000, 600},
                   {5, "LOAD", "APP.ORDER_LINES", 0, 4000, 1000},
                   {4, "RUNSTATS", "APP.ORDERS", 1, 0, 0}};
}

void addConfiguration(Database& d) {
    d.dbmConfig = {cfg("nodetype", "ESE", "VARCHAR(128)"),
                   cfg("release", "0x0f00", "VARCHAR(128)"),
                   cfg("svcename", "db2c_db2inst1", "VARCHAR(14)"),
                   cfg("sysadm_group", "DB2IADM1", "VARCHAR(128)"),
                   cfg("sysctrl_group", "", "VARCHAR(128)"),
                   cfg("sysmaint_group", "", "VARCHAR(128)"),
                   cfg("sysmon_group", "DB2MON", "VARCHAR(128)"),
                   cfg("instance_memory", "AUTOMATIC(8388608)", "BIGINT"),
                   cfg("numdb", "32", "INTEGER"),
                   cfg("dftdbpath", "/home/db2inst1", "VARCHAR(215)"),
                   cfg("dft_mon_bufpool", "ON", "VARCHAR(3)"),
                   cfg("diaglevel", "3", "INTEGER"),
                   cfg("mon_heap_sz", "AUTOMATIC(90)", "BIGINT"),
                   pending("intra_parallel", "NO", "YES", "VARCHAR(3)"),
                   cfg("trust_allclnts", "YES", "VARCHAR(8)"),
                   cfg("federated", "NO", "VARCHAR(3)"),
                   cfg("authentication", "SERVER", "VARCHAR(32)")};
    d.dbConfig = {cfg("codepage", "1208", "INTEGER"),
                  cfg("codeset", "UTF-8", "VARCHAR(9)"),
                  cfg("logfilsiz", "10240", "BIGINT"),
                  cfg("logprimary", "13", "INTEGER"),
                  cfg("logsecond", "12", "INTEGER"),
                  cfg("logarchmeth1", "DISK:/db2/archive/", "VARCHAR(252)"),
                  cfg("locklist", "AUTOMATIC(8192)", "BIGINT"),
                  cfg("maxlocks", "AUTOMATIC(10)", "INTEGER"),
                  cfg("sortheap", "AUTOMATIC(512)", "BIGINT"),
                  cfg("hadr_local_host", "dbhost01", "VARCHAR(255)"),
                  cfg("hadr_syncmode", "NEARSYNC", "VARCHAR(8)"),
                  cfg("auto_maint", "ON", "VARCHAR(3)")};
    d.registry = {cfg("DB2COMM", "TCPIP", "I"), cfg("DB2_PARALLEL_IO", "*", "I"),
                  cfg("DB2AUTOSTART", "YES", "G"), cfg("DB2SYSTEM", "dbhost01", "G")};
}

} // namespace

Database pristine(int partitionCount) {
    Database d;
    if (partitionCount <= 1)
        d.hosts = {{"dbhost01", {0}}};
    else
        d.hosts = {{"dbhost01", {0, 1}}, {"dbhost02", {2, 3}}};
    d.users = {{"DB2INST1", "db2inst1", {"DB2IADM1"}, true},
               {"MONITOR", "monitor", {"DB2MON", "STAFF"}, false},
               {"APPUSER", "appuser", {"STAFF"}, false}};
    addGlobalObjects(d);
    auto ts = [](const char* name, char type, char dataType, bool autoStorage, int pageSize,
                 const char* bp, const char* pg, const char* sg, qint64 total, qint64 used) {
        Tablespace t;
        t.name = name;
        t.type = type;
        t.dataType = dataType;
        t.autoStorage = autoStorage;
        t.pageSize = pageSize;
        t.bufferPool = bp;
        t.partitionGroup = pg;
        t.storageGroup = sg;
        t.totalPages = total;
        t.usedPages = used;
        t.autoResize = autoStorage;
        return t;
    };
    d.tablespaces = {
        ts("SYSCATSPACE", 'D', 'A', true, 4096, "IBMDEFAULTBP", "IBMCATGROUP", "IBMSTOGROUP", 32768,
           27500),
        ts("TEMPSPACE1", 'S', 'T', true, 4096, "IBMDEFAULTBP", "IBMTEMPGROUP", "IBMSTOGROUP", 1, 1),
        ts("USERSPACE1", 'D', 'L', true, 4096, "IBMDEFAULTBP", "IBMDEFAULTGROUP", "IBMSTOGROUP",
           16384, 4096),
        ts("SYSTOOLSPACE", 'D', 'L', true, 4096, "IBMDEFAULTBP", "IBMCATGROUP", "IBMSTOGROUP", 8192,
           512),
        ts("TS_DATA", 'D', 'L', true, 8192, "BP8K", "PG_DATA", "SG_HOT", 262144, 190000),
        ts("TS_INDEX", 'D', 'L', false, 8192, "BP8K", "PG_DATA", "", 65536, 30000),
        ts("TS_USRTMP", 'S', 'U', false, 32768, "BP32K", "IBMDEFAULTGROUP", "", 100, 10),
    };
    // Index pages fill partitions 2 and 3 up to the top: only 0 and 1 can give space back.
    d.tablespaces[5].usedPagesOn = {{2, 65400}, {3, 65472}};
    addContainerLayouts(d);
    addTablespaceStates(d);
    addTablesAndObjects(d);
    addTableKinds(d);
    addTableSpread(d);
    addTablespaceTables(d);
    addSchemaObjects(d);
    addDdlObjects(d);
    addReferenceTables(d);
    addApplications(d);
    addRecoveryHistory(d);
    addRunningActivities(d);
    addConfiguration(d);
    return d;
}

} // namespace sample::model
