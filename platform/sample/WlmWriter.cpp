#include "platform/sample/CatalogWriter.h"

#include <QString>
#include <QVariant>

// The workload-management catalog: the default service classes and workloads DB2 creates,
// three workloads of the site with connection attributes of several types, one work class
// set with a class of every work type, and two work action sets.
namespace sample::writer {

namespace {

struct WlmServiceClass {
    int id;
    const char* name;
    int parentId; // 0 for a superclass
    const char* parent;
};
constexpr WlmServiceClass kWlmServiceClasses[] = {
    {1, "SYSDEFAULTSYSTEMCLASS", 0, nullptr},
    {2, "SYSDEFAULTMAINTENANCECLASS", 0, nullptr},
    {3, "SYSDEFAULTUSERCLASS", 0, nullptr},
    {11, "SYSDEFAULTSUBCLASS", 1, "SYSDEFAULTSYSTEMCLASS"},
    {12, "SYSDEFAULTSUBCLASS", 2, "SYSDEFAULTMAINTENANCECLASS"},
    {13, "SYSDEFAULTSUBCLASS", 3, "SYSDEFAULTUSERCLASS"},
    {14, "SC_BATCH", 0, nullptr},
    {15, "SYSDEFAULTSUBCLASS", 14, "SC_BATCH"},
    {16, "SC_REPORTS", 0, nullptr},
    {17, "SYSDEFAULTSUBCLASS", 16, "SC_REPORTS"},
    {18, "RPT_SHORT", 16, "SC_REPORTS"},
    {19, "RPT_LONG", 16, "SC_REPORTS"},
};

struct WlmWorkload {
    int id;
    const char* name;
    int evaluationOrder;
    const char* created;
    const char* altered;
    const char* enabled;
    const char* allowAccess;
    const char* serviceClass;
    const char* parentServiceClass;
    // COLLECTAGGACTDATA, COLLECTACTDATA, COLLECTACTPARTITION, COLLECTDEADLOCK,
    // COLLECTLOCKTIMEOUT, COLLECTLOCKWAIT, COLLECTACTMETRICS, COLLECTUOWDATA
    const char* collect[8];
    int lockWaitValue;
    const char* externalName;
    const char* remarks;
};
// clang-format off
constexpr WlmWorkload kWlmWorkloads[] = {
    {1, "SYSDEFAULTUSERWORKLOAD", 4, "2025-06-02 08:00:00.000000", "2025-06-02 08:00:00.000000",
     "Y", "Y", "SYSDEFAULTSUBCLASS", "SYSDEFAULTUSERCLASS",
     {"N", "N", "C", "W", "W", "N", "B", "N"}, 0, nullptr, nullptr},
    {2, "SYSDEFAULTADMWORKLOAD", 5, "2025-06-02 08:00:00.000000", "2025-06-02 08:00:00.000000",
     "Y", "Y", "SYSDEFAULTSUBCLASS", "SYSDEFAULTUSERCLASS",
     {"N", "N", "C", "W", "W", "N", "B", "N"}, 0, nullptr, nullptr},
    {3, "WL_BATCH", 1, "2026-02-10 21:30:00.000000", "2026-11-03 07:45:00.000000",
     "Y", "Y", "SYSDEFAULTSUBCLASS", "SC_BATCH",
     {"B", "W", "C", "H", "H", "W", "B", "B"}, 5, nullptr, "Nightly batch chains"},
    {4, "WL_REPORTING", 2, "2026-03-21 10:05:00.000000", "2026-09-15 16:20:00.000000",
     "Y", "Y", "RPT_SHORT", "SC_REPORTS",
     {"E", "D", "D", "V", "V", "V", "E", "P"}, 30, nullptr, "Reporting users and servers"},
    {5, "WL_ETL", 3, "2026-04-07 06:40:00.000000", "2026-04-07 06:40:00.000000",
     "N", "N", "SC_BATCH", nullptr,
     {"N", "X", "C", "N", "N", "N", "N", "N"}, 0, "ETL_LOADS", nullptr},
};
// clang-format on

struct WlmConnAttr {
    int workloadId;
    const char* workload;
    const char* type;
    const char* value;
};
constexpr WlmConnAttr kWlmConnAttrs[] = {
    {3, "WL_BATCH", "APPLNAME", "db2bp"},
    {3, "WL_BATCH", "SESSION_USER", "BATCHUSR"},
    {4, "WL_REPORTING", "SESSION_USER GROUP", "REPORTERS"},
    {4, "WL_REPORTING", "CURRENT CLIENT_WRKSTNNAME", "rpthost01"},
    {4, "WL_REPORTING", "CURRENT CLIENT_APPLNAME", "monthly_sales"},
    {5, "WL_ETL", "ADDRESS", "10.20.30.40"},
    {5, "WL_ETL", "SESSION_USER ROLE", "ETL_LOADER"},
    {5, "WL_ETL", "CURRENT CLIENT_USERID", "etlsvc"},
    {5, "WL_ETL", "SYSTEM_USER", "ETLSVC"},
};

constexpr const char* kWlmClassSet = "WCS_SITE";
constexpr int kWlmClassSetId = 1;

// One work class of every work type, with the attributes DB2 10.1 records for it.
struct WlmWorkClass {
    int id;
    const char* name;
    double workType;       // 1 ALL, 2 READ, 3 WRITE, 4 CALL, 5 DML, 6 DDL, 7 LOAD
    const char* rangeType; // TIMERONCOST, CARDINALITY or none
    double from;
    double to; // -1: no upper bound
    const char* routineSchema;
    const char* created;
};
constexpr WlmWorkClass kWlmWorkClasses[] = {
    {1, "WC_READ_SHORT", 2, "TIMERONCOST", 0, 10000, nullptr, "2026-03-21 10:00:00.000000"},
    {2, "WC_WRITE", 3, nullptr, 0, 0, nullptr, "2026-03-21 10:00:00.000000"},
    {3, "WC_CALL_APP", 4, nullptr, 0, 0, "APP", "2026-03-22 09:10:00.000000"},
    {4, "WC_DML_BIG", 5, "CARDINALITY", 100000, -1, nullptr, "2026-03-22 09:10:00.000000"},
    {5, "WC_DDL", 6, nullptr, 0, 0, nullptr, "2026-05-04 14:00:00.000000"},
    {6, "WC_LOAD", 7, nullptr, 0, 0, nullptr, "2026-05-04 14:00:00.000000"},
    {7, "WC_ALL", 1, nullptr, 0, 0, nullptr, "2026-05-04 14:00:00.000000"},
};

struct WlmActionSet {
    int id;
    const char* name;
    const char* objectType; // b: service superclass, w: workload, blank: database
    const char* objectName;
};
constexpr WlmActionSet kWlmActionSets[] = {
    {1, "WAS_DATABASE", " ", nullptr},
    {2, "WAS_REPORTS", "b", "SC_REPORTS"},
};

struct WlmAction {
    int id;
    const char* name;
    int actionSetId;
    int workClassId;
    const char* actionType;
    const char* enabled;
    int refObjectId; // 0: none
    const char* refObjectType;
};
constexpr WlmAction kWlmActions[] = {
    {1, "ACT_COUNT_WRITES", 1, 2, "C", "Y", 0, nullptr},
    {2, "ACT_PREVENT_LOAD", 1, 6, "P", "N", 0, nullptr},
    {3, "ACT_DDL_DETAILS", 1, 5, "D", "Y", 0, nullptr},
    {4, "ACT_BIG_DML_LIMIT", 1, 4, "T", "Y", 7, "THRESHOLD"},
    {5, "ACT_MAP_SHORT_READS", 2, 1, "M", "Y", 18, "SERVICE CLASS"},
    {6, "ACT_CALL_SECTION", 2, 3, "S", "Y", 0, nullptr},
    {7, "ACT_ALL_AGGREGATE", 2, 7, "E", "Y", 0, nullptr},
};

const QString kWlmCreated = QStringLiteral("2026-03-21 10:00:00.000000");

QVariant wlmOrNull(const char* text) {
    return text ? QVariant(QString::fromLatin1(text)) : QVariant();
}

const WlmWorkClass& wlmWorkClass(int id) {
    for (const WlmWorkClass& c : kWlmWorkClasses)
        if (c.id == id)
            return c;
    return kWlmWorkClasses[0];
}

const WlmActionSet& wlmActionSet(int id) {
    for (const WlmActionSet& s : kWlmActionSets)
        if (s.id == id)
            return s;
    return kWlmActionSets[0];
}

void writeWlmServiceClasses(sqlite3* db) {
    RowWriter w(db, QStringLiteral("SYSCAT.SERVICECLASSES"));
    for (const WlmServiceClass& c : kWlmServiceClasses)
        w.set("SERVICECLASSNAME", c.name)
            .set("PARENTSERVICECLASSNAME", wlmOrNull(c.parent))
            .set("SERVICECLASSID", c.id)
            .set("PARENTID", c.parentId)
            .set("CREATE_TIME", kWlmCreated)
            .set("ALTER_TIME", kWlmCreated)
            .set("ENABLED", "Y")
            .set("AGENTPRIORITY", -32768)
            .set("PREFETCHPRIORITY", " ")
            .set("MAXDEGREE", -1)
            .set("BUFFERPOOLPRIORITY", " ")
            .set("COLLECTAGGACTDATA", "N")
            .set("COLLECTAGGREQDATA", "N")
            .set("COLLECTACTDATA", "N")
            .set("COLLECTUOWDATA", "N")
            .set("COLLECTAGGUOWDATA", "N")
            .set("CPUSHARES", 1000)
            .set("CPUSHARETYPE", "S")
            .set("CPULIMIT", -1)
            .insert();
}

void writeWlmWorkloads(sqlite3* db) {
    RowWriter w(db, QStringLiteral("SYSCAT.WORKLOADS"));
    static const char* const collectColumns[] = {
        "COLLECTAGGACTDATA",  "COLLECTACTDATA",  "COLLECTACTPARTITION", "COLLECTDEADLOCK",
        "COLLECTLOCKTIMEOUT", "COLLECTLOCKWAIT", "COLLECTACTMETRICS",   "COLLECTUOWDATA"};
    for (const WlmWorkload& l : kWlmWorkloads) {
        for (int i = 0; i < 8; ++i)
            w.set(collectColumns[i], l.collect[i]);
        w.set("WORKLOADID", l.id)
            .set("WORKLOADNAME", l.name)
            .set("EVALUATIONORDER", l.evaluationOrder)
            .set("CREATE_TIME", l.created)
            .set("ALTER_TIME", l.altered)
            .set("ENABLED", l.enabled)
            .set("ALLOWACCESS", l.allowAccess)
            .set("MAXDEGREE", -1)
            .set("SERVICECLASSNAME", l.serviceClass)
            .set("PARENTSERVICECLASSNAME", wlmOrNull(l.parentServiceClass))
            .set("LOCKWAITVALUE", l.lockWaitValue)
            .set("COLLECTAGGUOWDATA", "N")
            .set("EXTERNALNAME", wlmOrNull(l.externalName))
            .set("REMARKS", wlmOrNull(l.remarks))
            .insert();
    }
    RowWriter a(db, QStringLiteral("SYSCAT.WORKLOADCONNATTR"));
    for (const WlmConnAttr& c : kWlmConnAttrs)
        a.set("WORKLOADID", c.workloadId)
            .set("WORKLOADNAME", c.workload)
            .set("CONNATTRTYPE", c.type)
            .set("CONNATTRVALUE", c.value)
            .insert();
}

void writeWlmWorkClasses(sqlite3* db) {
    RowWriter set(db, QStringLiteral("SYSCAT.WORKCLASSSETS"));
    set.set("WORKCLASSSETNAME", kWlmClassSet)
        .set("WORKCLASSSETID", kWlmClassSetId)
        .set("CREATE_TIME", kWlmCreated)
        .set("ALTER_TIME", QStringLiteral("2026-05-04 14:00:00.000000"))
        .set("REMARKS", "Every kind of work the site tells apart")
        .insert();
    RowWriter classes(db, QStringLiteral("SYSCAT.WORKCLASSES"));
    RowWriter attributes(db, QStringLiteral("SYSCAT.WORKCLASSATTRIBUTES"));
    auto attribute = [&](const WlmWorkClass& c, const char* type, QVariant v1, QVariant v2,
                         QVariant v3) {
        attributes.set("WORKCLASSNAME", c.name)
            .set("WORKCLASSSETNAME", kWlmClassSet)
            .set("WORKCLASSID", c.id)
            .set("WORKCLASSSETID", kWlmClassSetId)
            .set("TYPE", type)
            .set("VALUE1", v1)
            .set("VALUE2", v2)
            .set("VALUE3", v3)
            .insert();
    };
    for (const WlmWorkClass& c : kWlmWorkClasses) {
        classes.set("WORKCLASSNAME", c.name)
            .set("WORKCLASSSETNAME", kWlmClassSet)
            .set("WORKCLASSID", c.id)
            .set("WORKCLASSSETID", kWlmClassSetId)
            .set("CREATE_TIME", c.created)
            .set("ALTER_TIME", c.created)
            .set("EVALUATIONORDER", c.id)
            .insert();
        attribute(c, "WORK TYPE", c.workType, QVariant(), QVariant());
        if (c.rangeType)
            attribute(c, c.rangeType, c.from, c.to, QVariant());
        if (c.routineSchema)
            attribute(c, "ROUTINE SCHEMA", QVariant(), QVariant(), c.routineSchema);
    }
}

void writeWlmWorkActions(sqlite3* db) {
    RowWriter sets(db, QStringLiteral("SYSCAT.WORKACTIONSETS"));
    for (const WlmActionSet& s : kWlmActionSets)
        sets.set("ACTIONSETNAME", s.name)
            .set("ACTIONSETID", s.id)
            .set("WORKCLASSSETNAME", kWlmClassSet)
            .set("WORKCLASSSETID", kWlmClassSetId)
            .set("CREATE_TIME", QStringLiteral("2026-05-04 14:05:00.000000"))
            .set("ALTER_TIME", QStringLiteral("2026-05-04 14:05:00.000000"))
            .set("ENABLED", "Y")
            .set("OBJECTTYPE", s.objectType)
            .set("OBJECTNAME", wlmOrNull(s.objectName))
            .insert();
    RowWriter actions(db, QStringLiteral("SYSCAT.WORKACTIONS"));
    for (const WlmAction& a : kWlmActions)
        actions.set("ACTIONNAME", a.name)
            .set("ACTIONID", a.id)
            .set("ACTIONSETNAME", wlmActionSet(a.actionSetId).name)
            .set("ACTIONSETID", a.actionSetId)
            .set("WORKCLASSNAME", wlmWorkClass(a.workClassId).name)
            .set("WORKCLASSID", a.workClassId)
            .set("CREATE_TIME", QStringLiteral("2026-05-04 14:05:00.000000"))
            .set(
                "ALTER_TIME",
                QStringLiteral("2026-%1-10 08:00:00.000000").arg(5 + a.id, 2, 10, QLatin1Char('0')))
            .set("ENABLED", a.enabled)
            .set("ACTIONTYPE", a.actionType)
            .set("REFOBJECTID", a.refObjectId ? QVariant(a.refObjectId) : QVariant())
            .set("REFOBJECTTYPE", wlmOrNull(a.refObjectType))
            .insert();
}

} // namespace

void writeWorkloadManagement(sqlite3* db) {
    writeWlmServiceClasses(db);
    writeWlmWorkloads(db);
    writeWlmWorkClasses(db);
    writeWlmWorkActions(db);
}

} // namespace sample::writer
