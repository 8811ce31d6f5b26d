#include "SampleFixture.h"

#include <QRegularExpression>

// Statements of the monitoring readers, as they are written; the rows behind them derive
// from the same applications, so forcing one removes it from every view at once.
class MonitoringReaders : public SampleTest {
protected:
    const QString lockWaits = QStringLiteral(
        "SELECT LOCKS.SNAPSHOT_TIMESTAMP, LOCKS.AGENT_ID, SUBSECTION_NUMBER, LOCK_MODE, CASE "
        "LOCK_MODE WHEN 'IS' THEN 'Intention Share Lock' WHEN 'X' THEN 'Exclusive Lock' END "
        "LOCK_MODE_DESC, LOCK_OBJECT_TYPE, AGENT_ID_HOLDING_LK, LOCK_WAIT_START_TIME, "
        "LOCK_MODE_REQUESTED, LOCK_ESCALATION, TABNAME, TABSCHEMA, TBSP_NAME, APPL_ID_HOLDING_LK, "
        "LOCK_ATTRIBUTES, LOCK_CURRENT_MODE, LOCK_NAME, LOCK_RELEASE_FLAGS, DATA_PARTITION_ID, "
        "LOCKS.DBPARTITIONNUM, EXECUTION_ID, (SELECT STMT_TEXT FROM "
        "TABLE(SNAP_GET_STMT('VQSAMPLE',-2)) AS STMT WHERE STMT.AGENT_ID = agent_id_holding_lk  "
        "order by STMT_START desc  fetch first 1 row only) STMT_TEXT FROM "
        "TABLE(SNAP_GET_LOCKWAIT('VQSAMPLE',-2)) AS LOCKS,   SYSIBMADM.SNAPAPPL_INFO AS APPS   "
        "where agent_id_holding_lk  = APPS.AGENT_ID and LOCKS.AGENT_ID = 31 with UR");
};

TEST_F(MonitoringReaders, ApplicationsWithTheirStatements) {
    const auto r = query(QStringLiteral(
        "select  cast(a.agent_id as varchar(100)) agent_id, STMT_OPERATION, num_assoc_agents, "
        "cast(coord_partition_num as varchar(4)) coord_partition_num , client_pid,AUTH_ID, "
        "INPUT_DB_ALIAS,a.DB_NAME,  APPL_ID, APPL_NAME, coord_agent_pid, client_platform, "
        "appl_status, case when client_platform = 0  then 'Unknown' when client_platform = 30 then "
        "'Linux/X8664' else 'Unknown Platform' end client_platform_desc, case when appl_status = 0 "
        " "
        "then 'Initializing' when appl_status = 3 then 'UOW Executing' end "
        "application_status_desc , client_nname, execution_id  from "
        "table(snapshot_appl_info('VQSAMPLE',-2)) as a ,      table(SNAP_GET_STMT('VQSAMPLE',-2)) "
        "as b  where 1 = 1  and a.agent_id = b.agent_id  order by a.agent_id, STMT_START desc WITH "
        "UR"));
    ASSERT_EQ(r.rows.size(), 9u); // 12 three times, 15, 31, 40, 50, 52, 61 once; 44 runs nothing
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("12"));
    // The one without a start first (NULLs lead a descending order), then the latest.
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("PREPARE"));
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("FETCH"));
    EXPECT_EQ(r.rows[0][r.columns.indexOf(QStringLiteral("CLIENT_PLATFORM_DESC"))].toString(),
              QStringLiteral("Linux/X8664"));
}

TEST_F(MonitoringReaders, LockWaitsNameTheHoldersStatement) {
    const auto r = query(lockWaits);
    ASSERT_EQ(r.rows.size(), 4u);
    const int text = int(r.columns.indexOf(QStringLiteral("STMT_TEXT")));
    EXPECT_EQ(r.rows[0][text].toString(),
              QStringLiteral("UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7"));
    EXPECT_TRUE(r.rows[3][text].isNull()); // the holder 44 runs no statement

    connection.callProcedure(QStringLiteral("ADMIN_CMD"),
                             {QStringLiteral("FORCE APPLICATION (15)")});
    EXPECT_EQ(query(lockWaits).rows.size(), 1u);
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM TABLE(MON_GET_UNIT_OF_WORK(15, -2)) AS t"))
                  .rows[0][0]
                  .toInt(),
              0);
}

TEST_F(MonitoringReaders, UtilitiesProgressWithElapsedTime) {
    const auto r = query(QStringLiteral(
        "SELECT A.UTILITY_ID, UTILITY_TYPE, UTILITY_START_TIME, B.UTILITY_STATE, UTILITY_PRIORITY, "
        "PROGRESS_DESCRIPTION, UTILITY_DESCRIPTION, CASE WHEN PROGRESS_TOTAL_UNITS > 0 THEN "
        "CAST(CAST(PROGRESS_COMPLETED_UNITS AS DEC(20))/CAST(PROGRESS_TOTAL_UNITS AS DEC(20)) * "
        "100 "
        "AS DEC(4,1)) ELSE 0 END  PROGRESS, b.SNAPSHOT_TIMESTAMP, PROGRESS_SEQ_NUM, "
        "A.DBPARTITIONNUM, PROGRESS_WORK_METRIC, PROGRESS_START_TIME , CASE WHEN "
        "TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  PROGRESS_START_TIME))  / 60 >= 1 THEN "
        "VARCHAR(TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  PROGRESS_START_TIME))  / 60)  || 'h' || "
        " "
        "VARCHAR( MOD(TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  PROGRESS_START_TIME)) ,60))  || "
        "'m' ELSE VARCHAR( MOD(TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  PROGRESS_START_TIME)) "
        ",60))  || 'm'  END ELAPSED_TIME FROM SYSIBMADM.SNAPUTIL A, SYSIBMADM.SNAPUTIL_PROGRESS B "
        "WHERE A.UTILITY_ID = B.UTILITY_ID AND A.DBPARTITIONNUM = B.DBPARTITIONNUM ORDER BY "
        "A.DBPARTITIONNUM,UTILITY_STATE  WITH UR"));
    ASSERT_EQ(r.rows.size(), 3u); // a backup and a load on partition 0, runstats on 1
    const auto backup = std::find_if(r.rows.begin(), r.rows.end(),
                                     [](const auto& row) { return row[0].toInt() == 3; });
    ASSERT_NE(backup, r.rows.end());
    EXPECT_DOUBLE_EQ((*backup)[r.columns.indexOf(QStringLiteral("PROGRESS"))].toDouble(), 60.0);
    const QString elapsed = (*backup)[r.columns.indexOf(QStringLiteral("ELAPSED_TIME"))].toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(\\d+h)?\\d+m$")).match(elapsed).hasMatch())
        << elapsed.toStdString();
}

TEST_F(MonitoringReaders, HistoryBetweenTwoTimes) {
    const auto r = query(QStringLiteral(
        "select  DBPARTITIONNUM,EID,START_TIME,END_TIME,FIRSTLOG,LASTLOG,TABSCHEMA,TABNAME,COMMENT,"
        "OPERATION,OPERATIONTYPE,OBJECTTYPE, CASE OPERATION WHEN 'B' THEN 'BACKUP' WHEN 'L' THEN "
        "'LOAD' END OPERATION_DESC FROM  SYSIBMADM.DB_HISTORY     WHERE    START_TIME  >= "
        "20261206000000 and   START_TIME   < 20261209000000 with UR"));
    // Three nightly log archives, two loads, a reorganisation and the failed backup.
    EXPECT_EQ(r.rows.size(), 7u);
}

// Cancelling an activity ends it on every partition that reports it; what DB2 refuses
// fails as DB2 words it.
TEST_F(MonitoringReaders, CancelActivityEndsItOrFailsDb2Style) {
    const QString count = QStringLiteral(
        "SELECT COUNT(*) FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES(NULL, -2)) AS a "
        "WHERE a.application_handle = 12");
    const QString details =
        QStringLiteral("SELECT COUNT(*) FROM TABLE(MON_GET_ACTIVITY_DETAILS(12, 1, 1, -2)) AS d");
    ASSERT_EQ(query(count).rows[0][0].toInt(), 2); // partitions 0 and 2
    const auto cancel = [&](const QStringList& args) -> QString {
        try {
            connection.callProcedure(QStringLiteral("WLM_CANCEL_ACTIVITY"), args);
        } catch (const db::DbError& e) {
            return e.message();
        }
        return {};
    };
    EXPECT_TRUE(cancel({"12", "1", "9"}).startsWith("SQL4702N")); // no such activity
    EXPECT_TRUE(cancel({"12", "1", "x"}).startsWith("SQL0420N"));
    connect(QStringLiteral("monitor"), QStringLiteral("monitor"));
    EXPECT_TRUE(cancel({"12", "1", "1"}).startsWith("SQL0551N"));
    connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    EXPECT_EQ(cancel({"12", "1", "1"}), QString());
    EXPECT_EQ(query(count).rows[0][0].toInt(), 0);
    EXPECT_EQ(query(details).rows[0][0].toInt(), 0);
    EXPECT_TRUE(cancel({"12", "1", "1"}).startsWith("SQL4702N")); // already ended
}

TEST_F(MonitoringReaders, FailedHistoryEntryCarriesItsSqlca) {
    const auto r = query(QStringLiteral(
        "select SQLCAID, SQLCODE, SQLERRMC, ENTRY_STATUS, END_TIME FROM SYSIBMADM.DB_HISTORY "
        "WHERE SQLCODE IS NOT NULL OR END_TIME IS NULL with UR"));
    ASSERT_EQ(r.rows.size(), 2u); // the failed backup and the reorganisation still running
    const auto failed = r.rows[0][1].isNull() ? r.rows[1] : r.rows[0];
    EXPECT_EQ(failed[0].toString(), "SQLCA");
    EXPECT_EQ(failed[1].toInt(), -2036);
    EXPECT_EQ(failed[2].toString(), "/db2/bkp_missing");
}
