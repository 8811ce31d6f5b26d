#include "wlm/WorkloadReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

namespace {

// How one reader states its conditions.
struct WlmConditions {
    const char* idColumn;
    const char* exactColumn; // compared with the trimmed, quoted name
    const char* likeColumn;
    bool upperCase; // the name is upper-cased in both forms
};

constexpr WlmConditions kWorkLoadConditions{"WORKLOADID", "UPPER(WORKLOADNAME)", "WORKLOADNAME",
                                            true};
constexpr WlmConditions kConnAttrConditions{"WORKLOADID", "(WORKLOADNAME)", "WORKLOADNAME", false};
constexpr WlmConditions kWorkClassConditions{"WORKCLASSID", "WORKCLASSNAME", "WORKCLASSNAME",
                                             false};
constexpr WlmConditions kWorkActionConditions{"ACTIONID", "ACTIONNAME", "ACTIONNAME", false};

// The base text, then the id and name conditions, then " with UR".
QString wlmStatement(const QString& base, const WlmConditions& c, int id, const QString& name,
                     bool exact) {
    QString sql = base;
    if (id != 0)
        sql += QStringLiteral(" and  %1 = %2").arg(QLatin1StringView(c.idColumn)).arg(id);
    if (!name.isEmpty()) {
        const QString text = c.upperCase ? name.toUpper() : name;
        if (exact)
            sql += QStringLiteral(" and  %1 = ").arg(QLatin1StringView(c.exactColumn)) +
                   sql::Quote(text.trimmed());
        else // found whatever the case, as the grid's typing filter finds it
            sql +=
                QStringLiteral(" and  ") + sql::LikeAnyCase(QLatin1StringView(c.likeColumn), name);
    }
    return sql + sql::WithUR;
}

int wlmInt(const db::Dataset& ds, const char* column) {
    return int(ds.integer(QLatin1StringView(column)));
}
QString wlmText(const db::Dataset& ds, const char* column) {
    return ds.text(QLatin1StringView(column));
}
QDateTime wlmTime(const db::Dataset& ds, const char* column) {
    return ds.dateTime(QLatin1StringView(column));
}

// The six columns work classes had before release 10, each with a blank after its comma.
constexpr const char* kWorkClassTypeColumns[] = {"WORKTYPE, ",      "RANGEUNITS, ",
                                                 "FROMVALUE, ",     "TOVALUE, ",
                                                 "ROUTINESCHEMA, ", "INITIALSQLDATAPRIORITY, "};

bool workClassHasTypeColumns(double db2Release) {
    return db2Release < kWorkClassTypeColumnsUntil;
}

// From release 10 on the work type and its range or schema are rows of
// SYSCAT.WORKCLASSATTRIBUTES; each is read under the name of the column it replaces.
QString workClassAttribute(const char* value, const char* types, const char* alias) {
    return QStringLiteral("(SELECT %1 FROM SYSCAT.WORKCLASSATTRIBUTES A WHERE A.WORKCLASSID = "
                          "C.WORKCLASSID AND A.TYPE IN (%2)) %3, ")
        .arg(QLatin1StringView(value), QLatin1StringView(types), QLatin1StringView(alias));
}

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

QString WorkloadConnAttributesSql(int id, const QString& name, bool exact) {
    return wlmStatement(QStringLiteral("select WORKLOADID, WORKLOADNAME, CONNATTRTYPE, "
                                       "CONNATTRVALUE from SYSCAT.WORKLOADCONNATTR  WHERE 1 = 1 "),
                        kConnAttrConditions, id, name, exact);
}

QString WorkClassListSql(int id, const QString& name, bool exact, double db2Release) {
    QString base = QStringLiteral("select WORKCLASSNAME, WORKCLASSSETNAME, WORKCLASSID, "
                                  "WORKCLASSSETID, CREATE_TIME, ALTER_TIME, ");
    if (!workClassHasTypeColumns(db2Release)) {
        base += workClassAttributeColumns() +
                QStringLiteral("EVALUATIONORDER from SYSCAT.WORKCLASSES C WHERE 1 = 1 ");
        return wlmStatement(base, kWorkClassConditions, id, name, exact);
    }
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

RowList<TWorkLoad> GetWorkLoadList(db::Connection& connection, int id, const QString& name,
                                   bool exact) {
    return ReadRows<TWorkLoad>(connection, WorkLoadListSql(id, name, exact),
                               [](const db::Dataset& ds, TWorkLoad& r) {
                                   r.WORKLOADID = wlmInt(ds, "WORKLOADID");
                                   r.WORKLOADNAME = wlmText(ds, "WORKLOADNAME");
                                   r.EVALUATIONORDER = wlmInt(ds, "EVALUATIONORDER");
                                   r.CREATE_TIME = wlmTime(ds, "CREATE_TIME");
                                   r.ALTER_TIME = wlmTime(ds, "ALTER_TIME");
                                   r.ENABLED = wlmText(ds, "ENABLED");
                                   r.ALLOWACCESS = wlmText(ds, "ALLOWACCESS");
                                   r.SERVICECLASSNAME = wlmText(ds, "SERVICECLASSNAME");
                                   r.PARENTSERVICECLASSNAME = wlmText(ds, "PARENTSERVICECLASSNAME");
                                   r.COLLECTAGGACTDATA = wlmText(ds, "COLLECTAGGACTDATA");
                                   r.COLLECTACTDATA = wlmText(ds, "COLLECTACTDATA");
                                   r.COLLECTACTPARTITION = wlmText(ds, "COLLECTACTPARTITION");
                                   r.COLLECTDEADLOCK = wlmText(ds, "COLLECTDEADLOCK");
                                   r.COLLECTLOCKTIMEOUT = wlmText(ds, "COLLECTLOCKTIMEOUT");
                                   r.COLLECTLOCKWAIT = wlmText(ds, "COLLECTLOCKWAIT");
                                   r.LOCKWAITVALUE = wlmInt(ds, "LOCKWAITVALUE");
                                   r.COLLECTACTMETRICS = wlmText(ds, "COLLECTACTMETRICS");
                                   r.COLLECTUOWDATA = wlmText(ds, "COLLECTUOWDATA");
                                   r.EXTERNALNAME = wlmText(ds, "EXTERNALNAME");
                                   r.REMARKS = wlmText(ds, "REMARKS");
                               });
}

RowList<TWorkloadConnAttr> GetWorkloadConnAttributes(db::Connection& connection, int id,
                                                     const QString& name, bool exact) {
    return ReadRows<TWorkloadConnAttr>(connection, WorkloadConnAttributesSql(id, name, exact),
                                       [](const db::Dataset& ds, TWorkloadConnAttr& r) {
                                           r.WORKLOADID = wlmInt(ds, "WORKLOADID");
                                           r.WORKLOADNAME = wlmText(ds, "WORKLOADNAME");
                                           r.CONNATTRTYPE = wlmText(ds, "CONNATTRTYPE");
                                           r.CONNATTRVALUE = wlmText(ds, "CONNATTRVALUE");
                                       });
}

RowList<TWorkClass> GetWorkClassList(db::Connection& connection, int id, const QString& name,
                                     bool exact, double db2Release) {
    const bool typeColumns = workClassHasTypeColumns(db2Release);
    return ReadRows<TWorkClass>(connection, WorkClassListSql(id, name, exact, db2Release),
                                [typeColumns](const db::Dataset& ds, TWorkClass& r) {
                                    r.WORKCLASSNAME = wlmText(ds, "WORKCLASSNAME");
                                    r.WORKCLASSSETNAME = wlmText(ds, "WORKCLASSSETNAME");
                                    r.WORKCLASSID = wlmInt(ds, "WORKCLASSID");
                                    r.WORKCLASSSETID = wlmInt(ds, "WORKCLASSSETID");
                                    r.CREATE_TIME = wlmTime(ds, "CREATE_TIME");
                                    r.ALTER_TIME = wlmTime(ds, "ALTER_TIME");
                                    r.WORKTYPE = wlmInt(ds, "WORKTYPE");
                                    r.RANGEUNITS = wlmText(ds, "RANGEUNITS");
                                    r.FROMVALUE = ds.real(QStringLiteral("FROMVALUE"));
                                    r.TOVALUE = ds.real(QStringLiteral("TOVALUE"));
                                    r.ROUTINESCHEMA = wlmText(ds, "ROUTINESCHEMA");
                                    if (typeColumns)
                                        r.INITIALSQLDATAPRIORITY =
                                            wlmText(ds, "INITIALSQLDATAPRIORITY");
                                    r.EVALUATIONORDER = wlmInt(ds, "EVALUATIONORDER");
                                });
}

RowList<TWorkAction> GetWorkActionList(db::Connection& connection, int id, const QString& name,
                                       bool exact) {
    return ReadRows<TWorkAction>(connection, WorkActionListSql(id, name, exact),
                                 [](const db::Dataset& ds, TWorkAction& r) {
                                     r.ACTIONNAME = wlmText(ds, "ACTIONNAME");
                                     r.ACTIONID = wlmInt(ds, "ACTIONID");
                                     r.ACTIONSETNAME = wlmText(ds, "ACTIONSETNAME");
                                     r.ACTIONSETID = wlmInt(ds, "ACTIONSETID");
                                     r.WORKCLASSNAME = wlmText(ds, "WORKCLASSNAME");
                                     r.WORKCLASSID = wlmInt(ds, "WORKCLASSID");
                                     r.CREATE_TIME = wlmTime(ds, "CREATE_TIME");
                                     r.ALTER_TIME = wlmTime(ds, "ALTER_TIME");
                                     r.ENABLED = wlmText(ds, "ENABLED");
                                     r.ACTIONTYPE = wlmText(ds, "ACTIONTYPE");
                                     r.REFOBJECTID = wlmInt(ds, "REFOBJECTID");
                                     r.REFOBJECTTYPE = wlmText(ds, "REFOBJECTTYPE");
                                 });
}
