/*
 * Builds the catalog queries behind the workload, connection-attribute, work-class and work-action
 * lists, and reads their rows into the model types. Each query is a fixed select ending in "WHERE
 * 1 = 1", so wlmStatement can append every condition as " and ..." before " with UR". Each Get
 * function pairs a query with a binding table of column names and members and hands both to
 * ReadRows. Work classes depend on the release. Below kWorkClassTypeColumnsUntil, the type columns
 * are read directly and INITIALSQLDATAPRIORITY is filled by an extra step. Later releases compute
 * those columns as subqueries under the same names, so one binding fits both.
 */
#include "wlm/WorkloadReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

namespace {

// How one reader states its conditions.
struct WlmConditions {
    // The column compared with the id when the id is not 0.
    const char* idColumn;
    const char* exactColumn; // compared with the trimmed, quoted name
    // The column matched case-insensitively when exact is false.
    const char* likeColumn;
    bool upperCase; // the name is upper-cased in both forms
};

// Workloads compare the upper-cased name with UPPER(WORKLOADNAME), so their exact match ignores
// case. The other three readers compare the name as given.
constexpr WlmConditions kWorkLoadConditions{"WORKLOADID", "UPPER(WORKLOADNAME)", "WORKLOADNAME",
                                            true};
constexpr WlmConditions kConnAttrConditions{"WORKLOADID", "(WORKLOADNAME)", "WORKLOADNAME", false};
constexpr WlmConditions kWorkClassConditions{"WORKCLASSID", "WORKCLASSNAME", "WORKCLASSNAME",
                                             false};
constexpr WlmConditions kWorkActionConditions{"ACTIONID", "ACTIONNAME", "ACTIONNAME", false};

// The base text, then the id and name conditions, then " with UR".
QString wlmStatement(const QString& base, const WlmConditions& c, int id, const QString& name,
                     bool exact) {
    // For example, id 5, name " ab " and exact true with the workload conditions give the base,
    // then " and  WORKLOADID = 5", then " and  UPPER(WORKLOADNAME) = " with sql::Quote of "AB",
    // then the UR text.
    QString sql = base;
    // An id of 0 adds no id condition, which is how the page loaders read every row.
    if (id != 0)
        sql += QStringLiteral(" and  %1 = %2").arg(QLatin1StringView(c.idColumn)).arg(id);
    if (!name.isEmpty()) {
        // Only the exact branch uses this text. The LIKE branch takes the name as passed.
        const QString text = c.upperCase ? name.toUpper() : name;
        if (exact)
            sql += QStringLiteral(" and  %1 = ").arg(QLatin1StringView(c.exactColumn)) +
                   sql::Quote(text.trimmed());
        else // found whatever the case, as the grid's typing filter finds it
            sql +=
                QStringLiteral(" and  ") + sql::LikeAnyCase(QLatin1StringView(c.likeColumn), name);
    }
    // The UR text always comes last, after any conditions.
    return sql + sql::WithUR;
}

// The six columns work classes had before release 10, each with a blank after its comma.
constexpr const char* kWorkClassTypeColumns[] = {"WORKTYPE, ",      "RANGEUNITS, ",
                                                 "FROMVALUE, ",     "TOVALUE, ",
                                                 "ROUTINESCHEMA, ", "INITIALSQLDATAPRIORITY, "};

// Releases below kWorkClassTypeColumnsUntil still have the type columns on SYSCAT.WORKCLASSES. A
// release equal to it reads the attribute rows instead.
bool workClassHasTypeColumns(double db2Release) {
    return db2Release < kWorkClassTypeColumnsUntil;
}

// From release 10 on the work type and its range or schema are rows of
// SYSCAT.WORKCLASSATTRIBUTES; each is read under the name of the column it replaces.
QString workClassAttribute(const char* value, const char* types, const char* alias) {
    // Each piece is a scalar subquery correlated on C.WORKCLASSID and ends with a comma, so pieces
    // can be joined and followed directly by EVALUATIONORDER. The subquery must return at most one
    // row per class for the statement to run. With no matching row, the column is null.
    return QStringLiteral("(SELECT %1 FROM SYSCAT.WORKCLASSATTRIBUTES A WHERE A.WORKCLASSID = "
                          "C.WORKCLASSID AND A.TYPE IN (%2)) %3, ")
        .arg(QLatin1StringView(value), QLatin1StringView(types), QLatin1StringView(alias));
}

// The range rows are those of type TIMERONCOST or CARDINALITY. RANGEUNITS becomes 'T' for the
// first type and 'C' otherwise. FROMVALUE and TOVALUE are that row's VALUE1 and VALUE2.
QString workClassAttributeColumns() {
    const char* const ranges = "'TIMERONCOST', 'CARDINALITY'";
    return workClassAttribute("INTEGER(A.VALUE1)", "'WORK TYPE'", "WORKTYPE") +
           workClassAttribute("CASE A.TYPE WHEN 'TIMERONCOST' THEN 'T' ELSE 'C' END", ranges,
                              "RANGEUNITS") +
           workClassAttribute("A.VALUE1", ranges, "FROMVALUE") +
           workClassAttribute("A.VALUE2", ranges, "TOVALUE") +
           workClassAttribute("A.VALUE3", "'ROUTINE SCHEMA'", "ROUTINESCHEMA");
}

} // namespace

// The selected columns match kWorkLoadListBinding one for one.
QString WorkLoadListSql(int id, const QString& name, bool exact) {
    return wlmStatement(
        QStringLiteral("select WORKLOADID, WORKLOADNAME, EVALUATIONORDER, CREATE_TIME, "
                       "ALTER_TIME, ENABLED, ALLOWACCESS, SERVICECLASSNAME, "
                       "PARENTSERVICECLASSNAME, COLLECTAGGACTDATA, COLLECTACTDATA, "
                       "COLLECTACTPARTITION, COLLECTDEADLOCK, COLLECTLOCKTIMEOUT, "
                       "COLLECTLOCKWAIT, LOCKWAITVALUE, COLLECTACTMETRICS, COLLECTUOWDATA, "
                       "EXTERNALNAME, REMARKS from SYSCAT.WORKLOADS  WHERE 1 = 1 "),
        kWorkLoadConditions, id, name, exact);
}

// Uses the connection-attribute conditions, so an exact name is compared as given rather than
// upper-cased.
QString WorkloadConnAttributesSql(int id, const QString& name, bool exact) {
    return wlmStatement(QStringLiteral("select WORKLOADID, WORKLOADNAME, CONNATTRTYPE, "
                                       "CONNATTRVALUE from SYSCAT.WORKLOADCONNATTR  WHERE 1 = 1 "),
                        kConnAttrConditions, id, name, exact);
}

// Both branches end with EVALUATIONORDER. Only the newer one aliases SYSCAT.WORKCLASSES as C,
// which the attribute subqueries refer to.
QString WorkClassListSql(int id, const QString& name, bool exact, double db2Release) {
    QString base = QStringLiteral("select WORKCLASSNAME, WORKCLASSSETNAME, WORKCLASSID, "
                                  "WORKCLASSSETID, CREATE_TIME, ALTER_TIME, ");
    if (!workClassHasTypeColumns(db2Release)) {
        base += workClassAttributeColumns() +
                QStringLiteral("EVALUATIONORDER from SYSCAT.WORKCLASSES C WHERE 1 = 1 ");
        return wlmStatement(base, kWorkClassConditions, id, name, exact);
    }
    // Older releases append the six listed columns as they are, each with its trailing comma
    // already in place.
    for (const char* column : kWorkClassTypeColumns)
        base += QLatin1StringView(column);
    base += QStringLiteral("EVALUATIONORDER from SYSCAT.WORKCLASSES  WHERE 1 = 1 ");
    return wlmStatement(base, kWorkClassConditions, id, name, exact);
}

QString WorkActionListSql(int id, const QString& name, bool exact) {
    return wlmStatement(
        QStringLiteral("select ACTIONNAME, ACTIONID, ACTIONSETNAME, ACTIONSETID, WORKCLASSNAME, "
                       "WORKCLASSID, CREATE_TIME, ALTER_TIME, ENABLED, ACTIONTYPE, REFOBJECTID, "
                       "REFOBJECTTYPE from SYSCAT.WORKACTIONS  WHERE 1 = 1 "),
        kWorkActionConditions, id, name, exact);
}

constexpr Bind<TWorkLoad> kWorkLoadListBinding[] = {
    {"WORKLOADID", &TWorkLoad::WORKLOADID},
    {"WORKLOADNAME", &TWorkLoad::WORKLOADNAME},
    {"EVALUATIONORDER", &TWorkLoad::EVALUATIONORDER},
    {"CREATE_TIME", &TWorkLoad::CREATE_TIME},
    {"ALTER_TIME", &TWorkLoad::ALTER_TIME},
    {"ENABLED", &TWorkLoad::ENABLED},
    {"ALLOWACCESS", &TWorkLoad::ALLOWACCESS},
    {"SERVICECLASSNAME", &TWorkLoad::SERVICECLASSNAME},
    {"PARENTSERVICECLASSNAME", &TWorkLoad::PARENTSERVICECLASSNAME},
    {"COLLECTAGGACTDATA", &TWorkLoad::COLLECTAGGACTDATA},
    {"COLLECTACTDATA", &TWorkLoad::COLLECTACTDATA},
    {"COLLECTACTPARTITION", &TWorkLoad::COLLECTACTPARTITION},
    {"COLLECTDEADLOCK", &TWorkLoad::COLLECTDEADLOCK},
    {"COLLECTLOCKTIMEOUT", &TWorkLoad::COLLECTLOCKTIMEOUT},
    {"COLLECTLOCKWAIT", &TWorkLoad::COLLECTLOCKWAIT},
    {"LOCKWAITVALUE", &TWorkLoad::LOCKWAITVALUE},
    {"COLLECTACTMETRICS", &TWorkLoad::COLLECTACTMETRICS},
    {"COLLECTUOWDATA", &TWorkLoad::COLLECTUOWDATA},
    {"EXTERNALNAME", &TWorkLoad::EXTERNALNAME},
    {"REMARKS", &TWorkLoad::REMARKS},
};

RowList<TWorkLoad> GetWorkLoadList(db::Connection& connection, int id, const QString& name,
                                   bool exact) {
    return ReadRows<TWorkLoad>(connection, WorkLoadListSql(id, name, exact), kWorkLoadListBinding);
}

// The four bound columns are the four the connection-attribute query selects.
constexpr Bind<TWorkloadConnAttr> kWorkloadConnAttributesBinding[] = {
    {"WORKLOADID", &TWorkloadConnAttr::WORKLOADID},
    {"WORKLOADNAME", &TWorkloadConnAttr::WORKLOADNAME},
    {"CONNATTRTYPE", &TWorkloadConnAttr::CONNATTRTYPE},
    {"CONNATTRVALUE", &TWorkloadConnAttr::CONNATTRVALUE},
};

RowList<TWorkloadConnAttr> GetWorkloadConnAttributes(db::Connection& connection, int id,
                                                     const QString& name, bool exact) {
    return ReadRows<TWorkloadConnAttr>(connection, WorkloadConnAttributesSql(id, name, exact),
                                       kWorkloadConnAttributesBinding);
}

// WORKTYPE through ROUTINESCHEMA are bound on every release, because the newer query supplies them
// under the old names. INITIALSQLDATAPRIORITY is kept apart because only the older query selects
// it.
constexpr Bind<TWorkClass> kWorkClassBinding[] = {
    {"WORKCLASSNAME", &TWorkClass::WORKCLASSNAME},
    {"WORKCLASSSETNAME", &TWorkClass::WORKCLASSSETNAME},
    {"WORKCLASSID", &TWorkClass::WORKCLASSID},
    {"WORKCLASSSETID", &TWorkClass::WORKCLASSSETID},
    {"CREATE_TIME", &TWorkClass::CREATE_TIME},
    {"ALTER_TIME", &TWorkClass::ALTER_TIME},
    {"EVALUATIONORDER", &TWorkClass::EVALUATIONORDER},
    {"WORKTYPE", &TWorkClass::WORKTYPE},
    {"RANGEUNITS", &TWorkClass::RANGEUNITS},
    {"FROMVALUE", &TWorkClass::FROMVALUE},
    {"TOVALUE", &TWorkClass::TOVALUE},
    {"ROUTINESCHEMA", &TWorkClass::ROUTINESCHEMA},
};
// Only releases before 10 give the priority column.
constexpr Bind<TWorkClass> kWorkClassPriorityBinding[] = {
    {"INITIALSQLDATAPRIORITY", &TWorkClass::INITIALSQLDATAPRIORITY},
};

// The extra step fills the priority only when the older columns were selected; on newer releases
// that member stays as ReadRows left it. The priority binding is captured by reference and lives
// until ReadRows returns.
RowList<TWorkClass> GetWorkClassList(db::Connection& connection, int id, const QString& name,
                                     bool exact, double db2Release) {
    const bool typeColumns = workClassHasTypeColumns(db2Release);
    BoundColumns<TWorkClass> priority(kWorkClassPriorityBinding);
    return ReadRows<TWorkClass>(connection, WorkClassListSql(id, name, exact, db2Release),
                                kWorkClassBinding,
                                [typeColumns, &priority](const db::Dataset& ds, TWorkClass& r) {
                                    if (typeColumns)
                                        priority.fill(ds, r);
                                });
}

// The binding lists the same twelve columns the work-action query selects.
constexpr Bind<TWorkAction> kWorkActionListBinding[] = {
    {"ACTIONNAME", &TWorkAction::ACTIONNAME},
    {"ACTIONID", &TWorkAction::ACTIONID},
    {"ACTIONSETNAME", &TWorkAction::ACTIONSETNAME},
    {"ACTIONSETID", &TWorkAction::ACTIONSETID},
    {"WORKCLASSNAME", &TWorkAction::WORKCLASSNAME},
    {"WORKCLASSID", &TWorkAction::WORKCLASSID},
    {"CREATE_TIME", &TWorkAction::CREATE_TIME},
    {"ALTER_TIME", &TWorkAction::ALTER_TIME},
    {"ENABLED", &TWorkAction::ENABLED},
    {"ACTIONTYPE", &TWorkAction::ACTIONTYPE},
    {"REFOBJECTID", &TWorkAction::REFOBJECTID},
    {"REFOBJECTTYPE", &TWorkAction::REFOBJECTTYPE},
};

// The name condition here compares ACTIONNAME as given, with no upper-casing for an exact match.
RowList<TWorkAction> GetWorkActionList(db::Connection& connection, int id, const QString& name,
                                       bool exact) {
    return ReadRows<TWorkAction>(connection, WorkActionListSql(id, name, exact),
                                 kWorkActionListBinding);
}
