/*
 * Sends the sample instance the exact SQL texts the shell's readers build and checks the rows and
 * columns they get back. Most tests read the default scenario first, then change it through
 * instance() setters (release, partition count, HADR role, availability of SNAP_GET_DB_V97) and
 * query again within the same test. query() returns columns and rows, and failure() returns the
 * error text or an empty string. Spacing and letter case in the SQL strings are kept as the shell
 * sends them, so they must not be tidied.
 */
#include "SampleFixture.h"

// The statements the shell's readers send, exactly as they build them.
namespace {

// The column order matters: the snapshot test compares the result's column list to this one
// exactly, so any column added, renamed or moved must also change in the instance.
const QStringList kSnapDbColumns = {"SNAPSHOT_TIMESTAMP",
                                    "DB_NAME",
                                    "DB_PATH",
                                    "INPUT_DB_ALIAS",
                                    "DB_STATUS",
                                    "CATALOG_PARTITION",
                                    "CATALOG_PARTITION_NAME",
                                    "SERVER_PLATFORM",
                                    "DB_LOCATION",
                                    "DB_CONN_TIME",
                                    "LAST_RESET",
                                    "LAST_BACKUP",
                                    "CONNECTIONS_TOP",
                                    "TOTAL_CONS",
                                    "TOTAL_SEC_CONS",
                                    "APPLS_CUR_CONS",
                                    "APPLS_IN_DB2",
                                    "NUM_ASSOC_AGENTS",
                                    "AGENTS_TOP",
                                    "COORD_AGENTS_TOP",
                                    "LOCKS_HELD",
                                    "LOCK_WAITS",
                                    "LOCK_WAIT_TIME",
                                    "LOCK_LIST_IN_USE",
                                    "DEADLOCKS",
                                    "LOCK_ESCALS",
                                    "X_LOCK_ESCALS",
                                    "LOCKS_WAITING",
                                    "LOCK_TIMEOUTS",
                                    "NUM_INDOUBT_TRANS",
                                    "SORT_HEAP_ALLOCATED",
                                    "SORT_SHRHEAP_ALLOCATED",
                                    "SORT_SHRHEAP_TOP",
                                    "POST_SHRTHRESHOLD_SORTS",
                                    "TOTAL_SORTS",
                                    "TOTAL_SORT_TIME",
                                    "SORT_OVERFLOWS",
                                    "ACTIVE_SORTS",
                                    "POOL_DATA_L_READS",
                                    "POOL_DATA_P_READS",
                                    "POOL_TEMP_DATA_L_READS",
                                    "POOL_TEMP_DATA_P_READS",
                                    "POOL_ASYNC_DATA_READS",
                                    "POOL_DATA_WRITES",
                                    "POOL_ASYNC_DATA_WRITES",
                                    "POOL_INDEX_L_READS",
                                    "POOL_INDEX_P_READS",
                                    "POOL_TEMP_INDEX_L_READS",
                                    "POOL_TEMP_INDEX_P_READS",
                                    "POOL_ASYNC_INDEX_READS",
                                    "POOL_INDEX_WRITES",
                                    "POOL_ASYNC_INDEX_WRITES",
                                    "POOL_XDA_P_READS",
                                    "POOL_XDA_L_READS",
                                    "POOL_XDA_WRITES",
                                    "POOL_ASYNC_XDA_READS",
                                    "POOL_ASYNC_XDA_WRITES",
                                    "POOL_TEMP_XDA_P_READS",
                                    "POOL_TEMP_XDA_L_READS",
                                    "POOL_READ_TIME",
                                    "POOL_WRITE_TIME",
                                    "POOL_ASYNC_READ_TIME",
                                    "POOL_ASYNC_WRITE_TIME",
                                    "POOL_ASYNC_DATA_READ_REQS",
                                    "POOL_ASYNC_INDEX_READ_REQS",
                                    "POOL_ASYNC_XDA_READ_REQS",
                                    "POOL_NO_VICTIM_BUFFER",
                                    "POOL_LSN_GAP_CLNS",
                                    "POOL_DRTY_PG_STEAL_CLNS",
                                    "POOL_DRTY_PG_THRSH_CLNS",
                                    "PREFETCH_WAIT_TIME",
                                    "UNREAD_PREFETCH_PAGES",
                                    "DIRECT_READS",
                                    "DIRECT_WRITES",
                                    "DIRECT_READ_REQS",
                                    "DIRECT_WRITE_REQS",
                                    "DIRECT_READ_TIME",
                                    "DIRECT_WRITE_TIME",
                                    "FILES_CLOSED",
                                    "ELAPSED_EXEC_TIME_S",
                                    "ELAPSED_EXEC_TIME_MS",
                                    "COMMIT_SQL_STMTS",
                                    "ROLLBACK_SQL_STMTS",
                                    "DYNAMIC_SQL_STMTS",
                                    "STATIC_SQL_STMTS",
                                    "FAILED_SQL_STMTS",
                                    "SELECT_SQL_STMTS",
                                    "UID_SQL_STMTS",
                                    "DDL_SQL_STMTS",
                                    "INT_AUTO_REBINDS",
                                    "INT_ROWS_DELETED",
                                    "INT_ROWS_INSERTED",
                                    "INT_ROWS_UPDATED",
                                    "INT_COMMITS",
                                    "INT_ROLLBACKS",
                                    "INT_DEADLOCK_ROLLBACKS",
                                    "ROWS_DELETED",
                                    "ROWS_INSERTED",
                                    "ROWS_UPDATED",
                                    "ROWS_SELECTED",
                                    "ROWS_READ",
                                    "BINDS_PRECOMPILES",
                                    "TOTAL_LOG_AVAILABLE",
                                    "TOTAL_LOG_USED",
                                    "SEC_LOG_USED_TOP",
                                    "TOT_LOG_USED_TOP",
                                    "SEC_LOGS_ALLOCATED",
                                    "LOG_READS",
                                    "LOG_READ_TIME_S",
                                    "LOG_READ_TIME_NS",
                                    "LOG_WRITES",
                                    "LOG_WRITE_TIME_S",
                                    "LOG_WRITE_TIME_NS",
                                    "NUM_LOG_WRITE_IO",
                                    "NUM_LOG_READ_IO",
                                    "NUM_LOG_PART_PAGE_IO",
                                    "NUM_LOG_BUFFER_FULL",
                                    "NUM_LOG_DATA_FOUND_IN_BUFFER",
                                    "APPL_ID_OLDEST_XACT",
                                    "LOG_TO_REDO_FOR_RECOVERY",
                                    "LOG_HELD_BY_DIRTY_PAGES",
                                    "PKG_CACHE_LOOKUPS",
                                    "PKG_CACHE_INSERTS",
                                    "PKG_CACHE_NUM_OVERFLOWS",
                                    "PKG_CACHE_SIZE_TOP",
                                    "APPL_SECTION_LOOKUPS",
                                    "APPL_SECTION_INSERTS",
                                    "CAT_CACHE_LOOKUPS",
                                    "CAT_CACHE_INSERTS",
                                    "CAT_CACHE_OVERFLOWS",
                                    "CAT_CACHE_SIZE_TOP",
                                    "PRIV_WORKSPACE_SIZE_TOP",
                                    "PRIV_WORKSPACE_NUM_OVERFLOWS",
                                    "PRIV_WORKSPACE_SECTION_INSERTS",
                                    "PRIV_WORKSPACE_SECTION_LOOKUPS",
                                    "SHR_WORKSPACE_SIZE_TOP",
                                    "SHR_WORKSPACE_NUM_OVERFLOWS",
                                    "SHR_WORKSPACE_SECTION_INSERTS",
                                    "SHR_WORKSPACE_SECTION_LOOKUPS",
                                    "TOTAL_HASH_JOINS",
                                    "TOTAL_HASH_LOOPS",
                                    "HASH_JOIN_OVERFLOWS",
                                    "HASH_JOIN_SMALL_OVERFLOWS",
                                    "POST_SHRTHRESHOLD_HASH_JOINS",
                                    "ACTIVE_HASH_JOINS",
                                    "NUM_DB_STORAGE_PATHS",
                                    "DBPARTITIONNUM",
                                    "SMALLEST_LOG_AVAIL_NODE",
                                    "TOTAL_OLAP_FUNCS",
                                    "OLAP_FUNC_OVERFLOWS",
                                    "ACTIVE_OLAP_FUNCS",
                                    "STATS_CACHE_SIZE",
                                    "STATS_FABRICATIONS",
                                    "SYNC_RUNSTATS",
                                    "ASYNC_RUNSTATS",
                                    "STATS_FABRICATE_TIME",
                                    "SYNC_RUNSTATS_TIME",
                                    "NUM_THRESHOLD_VIOLATIONS"};

// Joins every column into the select list and pastes the arguments in: the function name and
// partition go in bare, and the database goes in single quotes. For example, ("SNAP_GET_DB_V97",
// "VQSAMPLE", "-1") gives "SELECT SNAPSHOT_TIMESTAMP, DB_NAME, ... FROM
// TABLE(SNAP_GET_DB_V97('VQSAMPLE', -1)) AS T WITH UR".
QString snapshotStatement(const QString& function, const QString& db, const QString& partition) {
    return QStringLiteral("SELECT ") + kSnapDbColumns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM TABLE(%1('%2', %3)) AS T WITH UR").arg(function, db, partition);
}

} // namespace

class ShellStatements : public SampleTest {};

// The default scenario reports release 10.1. After setRelease("10.5"), the same text must return
// 10.5, so the value is read from the scenario and not fixed in the view.
TEST_F(ShellStatements, ReleaseReadsTheScenarioRelease) {
    const QString sql = QStringLiteral("SELECT  CAST(PROD_RELEASE  AS  FLOAT) PROD_RELEASE FROM "
                                       "SYSIBMADM.ENV_PROD_INFO  FETCH FIRST 1 ROW ONLY WITH UR");
    auto r = query(sql);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), 10.1);
    instance().setRelease(QStringLiteral("10.5"));
    EXPECT_DOUBLE_EQ(query(sql).rows[0][0].toDouble(), 10.5);
}

TEST_F(ShellStatements, SysmonGroupMembership) {
    // Counts the user's groups that equal the SYSMON_GROUP setting. A user with no groups still
    // yields one row holding 0, so indexing rows[0] is valid for every case below.
    auto count = [&](const QString& user) {
        return query(
                   QStringLiteral("SELECT COUNT(*) MO FROM TABLE "
                                  "(SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID('%1')) AS T WHERE GROUP = "
                                  "(SELECT VALUE FROM  SYSIBMADM.DBMCFG WHERE UPPER(NAME) = "
                                  "'SYSMON_GROUP') WITH UR")
                       .arg(user))
            .rows[0][0]
            .toInt();
    };
    EXPECT_EQ(count(QStringLiteral("monitor")), 1);
    // The authid matches whatever its case, so "monitor" and "MONITOR" both find the group.
    EXPECT_EQ(count(QStringLiteral("MONITOR")), 1);
    EXPECT_EQ(count(QStringLiteral("appuser")), 0);
    EXPECT_EQ(count(QStringLiteral("nobody")), 0);
}

TEST_F(ShellStatements, InstanceNameAndInfo) {
    auto r = query(QStringLiteral("SELECT INST_NAME FROM SYSIBMADM.ENV_INST_INFO AS T WITH UR"));
    ASSERT_EQ(r.rows.size(), 1u);
    // The name is upper-cased before comparing, so the instance may store it in either case.
    EXPECT_EQ(r.rows[0][0].toString().toUpper(), QStringLiteral("DB2INST1"));
    r = query(
        QStringLiteral("SELECT INST_NAME,IS_INST_PARTITIONABLE,NUM_DBPARTITIONS,INST_PTR_SIZE,"
                       "RELEASE_NUM,SERVICE_LEVEL,BLD_LEVEL,PTF,FIXPACK_NUM FROM "
                       "SYSIBMADM.ENV_INST_INFO AS T WITH UR"));
    // The default scenario has 4 database partitions and a pointer size of 64 (the values in
    // columns 2 and 3). setPartitionCount(1) must then change NUM_DBPARTITIONS on the next read.
    ASSERT_EQ(r.columns.size(), 9);
    EXPECT_EQ(r.rows[0][2].toInt(), 4);
    EXPECT_EQ(r.rows[0][3].toInt(), 64);
    instance().setPartitionCount(1);
    EXPECT_EQ(query(QStringLiteral("SELECT NUM_DBPARTITIONS FROM SYSIBMADM.ENV_INST_INFO"))
                  .rows[0][0]
                  .toInt(),
              1);
}

TEST_F(ShellStatements, CanReadSnapshotsDependsOnTheUser) {
    const QString sql =
        QStringLiteral("select 1  from  SYSIBMADM.SNAPAPPL_INFO  as T Fetch first 1 row only");
    // Both the default user and monitor may read the snapshot view. For appuser the whole message
    // is compared, including the two spaces after the code and the SQLSTATE.
    EXPECT_EQ(failure(sql), QString());
    connect(QStringLiteral("monitor"), QStringLiteral("monitor"));
    EXPECT_EQ(failure(sql), QString());
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_EQ(failure(sql),
              QStringLiteral("SQL0551N  \"APPUSER\" does not have the required authorization or "
                             "privilege to perform operation \"SELECT\" on object "
                             "\"SYSIBMADM.SNAPAPPL_INFO\".  SQLSTATE=42501"));
}

TEST_F(ShellStatements, ConnectedDatabaseName) {
    // The view is queried in lower case, but the result column must still come back as DB_NAME,
    // and only the row for the VQSAMPLE alias counts.
    auto r = query(QStringLiteral("select db_name  from  table(SNAPSHOT_APPL_INFO('','-1')) as T "
                                  "where client_db_alias = 'VQSAMPLE' fetch first 1 row only"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns, QStringList{QStringLiteral("DB_NAME")});
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("VQSAMPLE"));
}

TEST_F(ShellStatements, DatabasePartitions) {
    const QString sql =
        QStringLiteral("SELECT PARTITION_NUMBER, HOST_NAME, PORT_NUMBER, SWITCH_NAME "
                       "FROM TABLE(DB_PARTITIONS()) AS T WITH UR");
    auto r = query(sql);
    // Rows come in partition order from 0, so row 2 is partition 2 on dbhost02, and row 3 has port
    // number 1. After setPartitionCount(1), one row is left.
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[2][0].toInt(), 2);
    EXPECT_EQ(r.rows[2][1].toString(), QStringLiteral("dbhost02"));
    EXPECT_EQ(r.rows[3][2].toInt(), 1);
    instance().setPartitionCount(1);
    EXPECT_EQ(query(sql).rows.size(), 1u);
}

TEST_F(ShellStatements, ConfigurationReaders) {
    auto dbm =
        query(QStringLiteral("SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, "
                             "DEFERRED_VALUE_FLAGS, DATATYPE FROM SYSIBMADM.DBMCFG  WITH UR"));
    // The grouped query drops DBPARTITIONNUM, so it folds the four per-partition copies of each
    // parameter into one row. With 30 grouped rows, the per-partition query must return 120. This
    // holds only while every parameter has the same values on all four partitions.
    EXPECT_GT(dbm.rows.size(), 5u);
    const auto grouped = query(QStringLiteral(
        "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE  FROM "
        "SYSIBMADM.DBCFG  group by name, value, value_flags, DEFERRED_VALUE,  "
        "DEFERRED_VALUE_FLAGS, "
        "DATATYPE  WITH UR"));
    const auto perPartition = query(QStringLiteral(
        "SELECT NAME, VALUE, VALUE_FLAGS, DEFERRED_VALUE, DEFERRED_VALUE_FLAGS, DATATYPE , "
        "DBPARTITIONNUM  FROM SYSIBMADM.DBCFG  WITH UR"));
    EXPECT_EQ(perPartition.rows.size(), grouped.rows.size() * 4);
    EXPECT_EQ(perPartition.columns.last(), QStringLiteral("DBPARTITIONNUM"));
    auto reg =
        query(QStringLiteral("SELECT DBPARTITIONNUM, REG_VAR_NAME, REG_VAR_VALUE, IS_AGGREGATE, "
                             "AGGREGATE_NAME, LEVEL FROM SYSIBMADM.REG_VARIABLES  WITH UR"));
    // The registry reader names six columns and needs at least one row.
    EXPECT_EQ(reg.columns.size(), 6);
    EXPECT_FALSE(reg.rows.empty());
}

TEST_F(ShellStatements, DatabaseSnapshotHasEveryColumnAndFallsBack) {
    auto r = query(snapshotStatement(QStringLiteral("SNAP_GET_DB_V97"), QStringLiteral("VQSAMPLE"),
                                     QStringLiteral("-1")));
    // Partition -1 gives one row, while -2 gives one row for each of the four partitions.
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns, kSnapDbColumns);
    EXPECT_EQ(r.rows[0][r.columns.indexOf(QStringLiteral("CATALOG_PARTITION_NAME"))].toString(),
              QStringLiteral("dbhost01"));
    EXPECT_EQ(r.rows[0][r.columns.indexOf(QStringLiteral("SERVER_PLATFORM"))].toString(),
              QStringLiteral("LINUXAMD64"));
    EXPECT_EQ(query(snapshotStatement(QStringLiteral("SNAP_GET_DB_V97"), QStringLiteral("VQSAMPLE"),
                                      QStringLiteral("-2")))
                  .rows.size(),
              4u);

    // With SNAP_GET_DB_V97 switched off, that function fails with SQL0440N. SNAP_GET_DB_V95,
    // taking the same column list, must still return a row, which is the fallback the reader
    // takes.
    instance().setSnapGetDbV97Available(false);
    EXPECT_TRUE(failure(snapshotStatement(QStringLiteral("SNAP_GET_DB_V97"),
                                          QStringLiteral("VQSAMPLE"), QStringLiteral("-1")))
                    .startsWith(QStringLiteral("SQL0440N  No authorized routine named "
                                               "\"SNAP_GET_DB_V97\"")));
    EXPECT_EQ(query(snapshotStatement(QStringLiteral("SNAP_GET_DB_V95"), QStringLiteral("VQSAMPLE"),
                                      QStringLiteral("-1")))
                  .rows.size(),
              1u);
}

TEST_F(ShellStatements, HadrRoleAndStandbyCount) {
    const QString role =
        QStringLiteral("SELECT HADR_ROLE  from table (mon_get_hadr(-1)) as  x with UR");
    const QString count =
        QStringLiteral("select count(*) NUMOFSTANDBY FROM table (mon_get_hadr(-1)) as  x with UR");
    // With no HADR set up, the role query returns no rows, while COUNT(*) still returns one row
    // holding 0.
    EXPECT_TRUE(query(role).rows.empty());
    EXPECT_EQ(query(count).rows[0][0].toInt(), 0);
    for (int standbys = 1; standbys <= 3; ++standbys) {
        // setHadrPrimary(n) gives n rows, each with role PRIMARY, so the count follows the loop
        // value 1, 2, 3.
        instance().setHadrPrimary(standbys);
        EXPECT_EQ(query(role).rows[0][0].toString(), QStringLiteral("PRIMARY"));
        EXPECT_EQ(query(count).rows[0][0].toInt(), standbys);
    }
    instance().setHadrStandby();
    EXPECT_EQ(query(role).rows[0][0].toString(), QStringLiteral("STANDBY"));
}

TEST_F(ShellStatements, HadrStandbyDetails) {
    instance().setHadrPrimary(2);
    // The text ends without WITH UR so a WHERE can be appended. The breaks inside names ("HADR_"
    // "TIMEOUT") are adjacent literals that C++ joins, so the select list has 50 names, including
    // the two aliased window columns.
    const QString base = QStringLiteral(
        "SELECT HADR_ROLE,REPLAY_TYPE,HADR_SYNCMODE,STANDBY_ID,LOG_STREAM_ID,HADR_STATE,"
        "PRIMARY_MEMBER_HOST,PRIMARY_INSTANCE,PRIMARY_MEMBER,STANDBY_MEMBER_HOST,STANDBY_INSTANCE,"
        "STANDBY_MEMBER,HADR_CONNECT_STATUS,HADR_CONNECT_STATUS_TIME,HEARTBEAT_INTERVAL,HADR_"
        "TIMEOUT,"
        "TIME_SINCE_LAST_RECV,PEER_WAIT_LIMIT,LOG_HADR_WAIT_CUR,LOG_HADR_WAIT_TIME,"
        "LOG_HADR_WAITS_TOTAL,SOCK_SEND_BUF_REQUESTED,SOCK_SEND_BUF_ACTUAL,SOCK_RECV_BUF_REQUESTED,"
        "SOCK_RECV_BUF_ACTUAL,PRIMARY_LOG_FILE,PRIMARY_LOG_PAGE,PRIMARY_LOG_POS,PRIMARY_LOG_TIME,"
        "STANDBY_LOG_FILE,STANDBY_LOG_PAGE,STANDBY_LOG_POS,STANDBY_LOG_TIME,HADR_LOG_GAP,"
        "STANDBY_REPLAY_LOG_FILE,STANDBY_REPLAY_LOG_PAGE,STANDBY_REPLAY_LOG_POS,"
        "STANDBY_REPLAY_LOG_TIME,STANDBY_RECV_REPLAY_GAP,STANDBY_REPLAY_DELAY,STANDBY_RECV_BUF_"
        "SIZE,"
        "STANDBY_RECV_BUF_PERCENT,STANDBY_SPOOL_LIMIT,PEER_WINDOW,PEER_WINDOW_END,"
        "TAKEOVER_APP_REMAINING_PRIMARY,TAKEOVER_APP_REMAINING_STANDBY,READS_ON_STANDBY_ENABLED,"
        "STANDBY_REPLAY_ONLY_WINDOW_ACTIVE STANDBY_WINDOW_ACTIVE,STANDBY_REPLAY_ONLY_WINDOW_START "
        "STANDBY_WINDOW_START FROM table (mon_get_hadr(-1)) as  x ");
    auto all = query(base + QStringLiteral("  with UR"));
    EXPECT_EQ(all.columns.size(), 50);
    EXPECT_EQ(all.rows.size(), 2u);
    auto second = query(base + QStringLiteral(" where standby_id = 2  with UR"));
    ASSERT_EQ(second.rows.size(), 1u);
    // Column 3 is STANDBY_ID, so the filtered row must carry 2.
    EXPECT_EQ(second.rows[0][3].toInt(), 2);
}

TEST_F(ShellStatements, WorkloadConnectionAttributes) {
    // The "WHERE 1 = 1" and the parenthesised (WORKLOADNAME) are kept as the shell writes them.
    // Workload 3 has two connection attributes.
    auto r =
        query(QStringLiteral("select WORKLOADID, WORKLOADNAME, CONNATTRTYPE, CONNATTRVALUE from "
                             "SYSCAT.WORKLOADCONNATTR  WHERE 1 = 1  and  WORKLOADID = 3 and  "
                             "(WORKLOADNAME) = 'WL_BATCH' with UR"));
    EXPECT_EQ(r.rows.size(), 2u);
}

TEST_F(ShellStatements, TablespaceReduction) {
    auto autoStorage = query(QStringLiteral("SELECT TBSP_USING_AUTO_STORAGE FROM "
                                            "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = "
                                            "'TS_DATA' WITH UR"));
    ASSERT_FALSE(autoStorage.rows.empty());
    EXPECT_EQ(autoStorage.rows[0][0].toInt(), 1);
    // The product of page top and page size must be positive for TS_DATA.
    auto top = query(QStringLiteral("SELECT (TBSP_PAGE_TOP * TBSP_PAGE_SIZE) NUMPAGES FROM "
                                    "SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = 'TS_DATA' "
                                    "WITH UR"));
    EXPECT_GT(top.rows[0][0].toDouble(), 0);
    // Joins SNAPTBSP_PART to SYSCAT.TABLESPACES on the name and keeps DMS ('D') rows whose
    // reduction is above 0. TS_DATA gives one row for each of the four partitions.
    auto reduce = query(QStringLiteral(
        "select tbsp_name , dbpartitionnum, (tbsp_USABLE_PAGES -tbsp_page_top  "
        ")/tbsp_num_containers "
        " - 2 *(extentsize)  reduction ,  ((tbsp_USABLE_PAGES -tbsp_page_top  "
        ")/tbsp_num_containers  "
        "- 2 *(extentsize) ) *  tbsp_num_containers reducedSizePerNode from "
        "SYSIBMADM.SNAPTBSP_PART ,  "
        "SYSCAT.TABLESPACES  where tbsp_name = tbspace and  TBSPACETYPE = 'D' AND tbsp_name  = "
        "'TS_DATA' and (tbsp_USABLE_PAGES -tbsp_page_top  )/tbsp_num_containers  - 2*(extentsize) "
        "> 0 "
        "with UR"));
    EXPECT_EQ(reduce.rows.size(), 4u);
    // Because all the operands are integers, the reduction column stays an integer: for example,
    // (10 - 3)/2 - 2*1 gives 1, not 1.5.
    EXPECT_EQ(reduce.rows[0][2].typeId(), QMetaType::LongLong); // integer division
}
