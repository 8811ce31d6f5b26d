/*
 * Builds the activity statements as text and reads their rows into TActivitieMetrics through one
 * column binding. Both statements start with the same select from ActivitiesSelect and differ only
 * in their WHERE tail. The running list leaves itself out, and the detail statement picks one
 * activity by handle, uow id and activity id. Readers fill each dataset row through the binding
 * table. The cancel calls the WLM_CANCEL_ACTIVITY procedure and turns a database error into
 * message text instead of an exception.
 */
#include "monitoring/ActivityReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

namespace {

// Pieces 1 to 8 of both statements: the occurrence activities of one member joined to
// the metrics of their details documents. The detail statement has a blank before "))".
QString ActivitiesSelect(const QString& member, bool blankBeforeClose) {
    // The member text is pasted into both table-function calls as it is given. The statement ends
    // just after the XMLTABLE column list, left open for the caller to add the ACTMETRICS alias
    // and a WHERE clause. The XML stmt_text column is 1024 wide, but the select cuts it to 200.
    return QStringLiteral("WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES("
                          "NULL, ") +
           member + (blankBeforeClose ? QStringLiteral(" )) ") : QStringLiteral(")) ")) +
           QStringLiteral("WHERE activity_id > 0 )") + QStringLiteral(" SELECT  DISTINCT ") +
           QStringLiteral("A1.application_handle,A1.activity_id,   A1.uow_id,    "
                          "A1.ACTIVITY_TYPE,  A1.NESTING_LEVEL, A1.SERVICE_CLASS_ID,"
                          " A1.SERVICE_CLASS_WORK_CLASS_ID,"
                          " a1.SERVICE_CLASS_WORK_ACTION_SET_ID SERV_CL_WORK_ACT_SET_ID,"
                          " a1.DBPARTITIONNUM,") +
           // The server is release 10.1: member and package columns exist.
           QStringLiteral(" a1.MEMBER, a1.PACKAGE_SCHEMA, a1.PACKAGE_NAME,") +
           QStringLiteral(" ACTMETRICS.total_act_time,  ACTMETRICS.total_act_wait_time,"
                          "A1.ACTIVITY_STATE, CASE WHEN ACTMETRICS.total_act_time > 0 "
                          " THEN DEC((  FLOAT(ACTMETRICS.total_act_wait_time) /"
                          " FLOAT(ACTMETRICS.total_act_time)) * 100, 5, 2) ELSE NULL "
                          "END AS PERCENTAGE_WAIT_TIME ,"
                          "varchar(actmetrics.stmt_text, 200) AS stmt_text FROM A1, ") +
           QStringLiteral("TABLE(MON_GET_ACTIVITY_DETAILS(A1.application_handle, "
                          "A1.uow_id,A1.activity_id, ") +
           member + QStringLiteral("))AS ACTDETAILS,") +
           QStringLiteral("XMLTABLE (XMLNAMESPACES( DEFAULT '") + kDb2MonitorNamespace +
           QStringLiteral("'), '$actmetrics/db2_activity_details'") +
           QStringLiteral(" PASSING XMLPARSE(DOCUMENT ACTDETAILS.DETAILS) AS \"actmetrics\" ") +
           QStringLiteral("COLUMNS\"STMT_TEXT\" VARCHAR(1024) PATH 'stmt_text', "
                          "\"ACTIVITY_STATE\" VARCHAR(200) PATH 'activity_metrics/activity_state', "
                          "\"TOTAL_ACT_TIME\" INTEGER PATH 'activity_metrics/total_act_time', "
                          "\"TOTAL_ACT_WAIT_TIME\" INTEGER PATH "
                          "'activity_metrics/total_act_wait_time' )");
}

// Maps result column names to row fields. SERV_CL_WORK_ACT_SET_ID is the alias the select gives
// the work-action-set column. PERCENTAGE_WAIT_TIME is the CASE result, which is NULL when
// total_act_time is 0.
constexpr Bind<TActivitieMetrics> kActivityBinding[] = {
    {"APPLICATION_HANDLE", &TActivitieMetrics::APPLCATION_HANDLE},
    {"ACTIVITY_ID", &TActivitieMetrics::ACTIVITY_ID},
    {"UOW_ID", &TActivitieMetrics::OUW_ID},
    {"ACTIVITY_TYPE", &TActivitieMetrics::ACTIVITY_TYPE},
    {"TOTAL_ACT_TIME", &TActivitieMetrics::TOTAL_ACT_TIME},
    {"TOTAL_ACT_WAIT_TIME", &TActivitieMetrics::TOTAL_ACT_WAIT_TIME},
    {"PERCENTAGE_WAIT_TIME", &TActivitieMetrics::PERCENTAGE_WAIT_TIME},
    {"ACTIVITY_STATE", &TActivitieMetrics::ACTIVITY_STATE},
    {"STMT_TEXT", &TActivitieMetrics::STMT_TEXT},
    {"NESTING_LEVEL", &TActivitieMetrics::NESTING_LEVEL},
    {"SERVICE_CLASS_ID", &TActivitieMetrics::SERVICE_CLASS_ID},
    {"SERVICE_CLASS_WORK_CLASS_ID", &TActivitieMetrics::SERVICE_CLASS_WORK_CLASS_ID},
    {"SERV_CL_WORK_ACT_SET_ID", &TActivitieMetrics::SERVICE_CLASS_WORK_ACTION_SET_ID},
    {"DBPARTITIONNUM", &TActivitieMetrics::DBPARTITIONNUM},
    {"MEMBER", &TActivitieMetrics::MEMBER},
    {"PACKAGE_SCHEMA", &TActivitieMetrics::PACKAGE_SCHEMA},
    {"PACKAGE_NAME", &TActivitieMetrics::PACKAGE_NAME},
};

} // namespace

// The literal is exactly the first 46 characters ActivitiesSelect produces: 12 for "WITH A1 AS (",
// 14 for "SELECT * FROM ", 6 for "TABLE(" and 14 for "WLM_GET_WORKLO".
QString RunningActivitiesSql(const QString& partition) {
    return ActivitiesSelect(partition, false) +
           // Only this very statement is left out: an activity without statement text (a
           // load) is listed too.
           QStringLiteral(
               "AS ACTMETRICS  WHERE coalesce(substr( varchar(actmetrics.stmt_text, "
               "1024) , 1 ,46), '') <> 'WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLO'  ");
}

// The three ids are pasted unquoted as SQL literals. WITH UR reads at uncommitted-read isolation.
QString ActivityDetailSql(const QString& handle, const QString& uowId, const QString& activityId,
                          const QString& member) {
    return ActivitiesSelect(member, true) +
           QStringLiteral("AS ACTMETRICS   WHERE A1.application_handle = ") + handle +
           QStringLiteral(" and A1.uow_id = ") + uowId + QStringLiteral(" and A1.activity_id = ") +
           activityId + QStringLiteral(" WITH UR");
}

// The closer is held across every member's query. With chosen "<Global>" and partitions {"0","1"},
// two queries run and their rows are numbered 0..n-1, then onward from n. Any other choice runs
// one query for that text, even when it is not among the partitions.
RowList<TActivitieMetrics> GetRunningActivities(db::Connection& connection,
                                                const QStringList& partitions,
                                                const QString& chosen) {
    detail::ConnectionCloser closer(connection, AfterRead::Close);
    const QStringList members =
        chosen == QLatin1String("<Global>") ? partitions : QStringList{chosen};
    RowList<TActivitieMetrics> rows;
    int recordNumber = 0;
    for (const QString& member : members) {
        db::Dataset ds = connection.openQuery(RunningActivitiesSql(member));
        // A binding is made anew for each member's dataset before its rows are filled.
        BoundColumns<TActivitieMetrics> bound(kActivityBinding);
        for (; !ds.eof(); ds.next()) {
            auto row = std::make_unique<TActivitieMetrics>();
            row->RECORNUM = recordNumber++;
            bound.fill(ds, *row);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The callback only records that it was called. When ReadOne never calls it, the row ReadOne
// returned is dropped and nullopt comes back.
std::optional<TActivitieMetrics> GetActivityDetail(db::Connection& connection,
                                                   const QString& handle, const QString& uowId,
                                                   const QString& activityId,
                                                   const QString& member) {
    bool found = false;
    TActivitieMetrics row = ReadOne<TActivitieMetrics>(
        connection, ActivityDetailSql(handle, uowId, activityId, member), kActivityBinding,
        [&found](const db::Dataset&, TActivitieMetrics&) { found = true; });
    if (!found)
        return std::nullopt;
    return row;
}

TCustomCommand CancelActivity(db::Connection& connection, const QString& handle,
                              const QString& uowId, const QString& activityId) {
    detail::ConnectionCloser closer(connection, AfterRead::Close);
    TCustomCommand command = NewCustomCommand();
    // COMMAND is only the readable form of the call for the result display; the procedure itself
    // receives the three values as parameters.
    command.COMMAND = QStringLiteral("WLM_CANCEL_ACTIVITY (") + handle + QStringLiteral(", ") +
                      uowId + QStringLiteral(",") + activityId + QStringLiteral(")");
    // Only db::DbError is caught: its message goes into EXCEPTIONMSG and the command is returned
    // normally. Any other exception leaves the function.
    try {
        connection.callProcedure(QStringLiteral("WLM_CANCEL_ACTIVITY"),
                                 {handle, uowId, activityId});
    } catch (const db::DbError& e) {
        command.EXCEPTIONMSG = e.message();
    }
    return command;
}
