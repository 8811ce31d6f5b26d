#include "monitoring/ActivityReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

namespace {

// Pieces 1 to 8 of both statements: the occurrence activities of one member joined to
// the metrics of their details documents. The detail statement has a blank before "))".
QString ActivitiesSelect(const QString& member, bool blankBeforeClose) {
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

void FillActivityRow(const db::Dataset& ds, TActivitieMetrics& r) {
    r.APPLCATION_HANDLE = ds.real(QStringLiteral("APPLICATION_HANDLE"));
    r.ACTIVITY_ID = int(ds.integer(QStringLiteral("ACTIVITY_ID")));
    r.OUW_ID = int(ds.integer(QStringLiteral("UOW_ID")));
    r.ACTIVITY_TYPE = ds.text(QStringLiteral("ACTIVITY_TYPE"));
    r.TOTAL_ACT_TIME = ds.real(QStringLiteral("TOTAL_ACT_TIME"));
    r.TOTAL_ACT_WAIT_TIME = ds.real(QStringLiteral("TOTAL_ACT_WAIT_TIME"));
    r.PERCENTAGE_WAIT_TIME = ds.real(QStringLiteral("PERCENTAGE_WAIT_TIME"));
    r.ACTIVITY_STATE = ds.text(QStringLiteral("ACTIVITY_STATE"));
    r.STMT_TEXT = ds.text(QStringLiteral("STMT_TEXT"));
    r.NESTING_LEVEL = int(ds.integer(QStringLiteral("NESTING_LEVEL")));
    r.SERVICE_CLASS_ID = int(ds.integer(QStringLiteral("SERVICE_CLASS_ID")));
    r.SERVICE_CLASS_WORK_CLASS_ID = int(ds.integer(QStringLiteral("SERVICE_CLASS_WORK_CLASS_ID")));
    r.SERVICE_CLASS_WORK_ACTION_SET_ID = int(ds.integer(QStringLiteral("SERV_CL_WORK_ACT_SET_ID")));
    r.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
    r.MEMBER = int(ds.integer(QStringLiteral("MEMBER")));
    r.PACKAGE_SCHEMA = ds.text(QStringLiteral("PACKAGE_SCHEMA"));
    r.PACKAGE_NAME = ds.text(QStringLiteral("PACKAGE_NAME"));
    r.CHECK = false;
}

} // namespace

QString RunningActivitiesSql(const QString& partition) {
    return ActivitiesSelect(partition, false) +
           // Only this very statement is left out: an activity without statement text (a
           // load) is listed too.
           QStringLiteral(
               "AS ACTMETRICS  WHERE coalesce(substr( varchar(actmetrics.stmt_text, "
               "1024) , 1 ,46), '') <> 'WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLO'  ");
}

QString ActivityDetailSql(const QString& handle, const QString& uowId, const QString& activityId,
                          const QString& member) {
    return ActivitiesSelect(member, true) +
           QStringLiteral("AS ACTMETRICS   WHERE A1.application_handle = ") + handle +
           QStringLiteral(" and A1.uow_id = ") + uowId + QStringLiteral(" and A1.activity_id = ") +
           activityId + QStringLiteral(" WITH UR");
}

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
        for (; !ds.eof(); ds.next()) {
            auto row = std::make_unique<TActivitieMetrics>();
            row->RECORNUM = recordNumber++;
            FillActivityRow(ds, *row);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::optional<TActivitieMetrics> GetActivityDetail(db::Connection& connection,
                                                   const QString& handle, const QString& uowId,
                                                   const QString& activityId,
                                                   const QString& member) {
    bool found = false;
    TActivitieMetrics row =
        ReadOne<TActivitieMetrics>(connection, ActivityDetailSql(handle, uowId, activityId, member),
                                   [&found](const db::Dataset& ds, TActivitieMetrics& r) {
                                       found = true;
                                       FillActivityRow(ds, r);
                                   });
    if (!found)
        return std::nullopt;
    return row;
}

TCustomCommand CancelActivity(db::Connection& connection, const QString& handle,
                              const QString& uowId, const QString& activityId) {
    detail::ConnectionCloser closer(connection, AfterRead::Close);
    TCustomCommand command = NewCustomCommand();
    command.COMMAND = QStringLiteral("WLM_CANCEL_ACTIVITY (") + handle + QStringLiteral(", ") +
                      uowId + QStringLiteral(",") + activityId + QStringLiteral(")");
    try {
        connection.callProcedure(QStringLiteral("WLM_CANCEL_ACTIVITY"),
                                 {handle, uowId, activityId});
    } catch (const db::DbError& e) {
        command.EXCEPTIONMSG = e.message();
    }
    return command;
}
