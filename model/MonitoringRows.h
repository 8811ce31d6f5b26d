/*
 * Row types for the monitoring readers: a database snapshot row, one database partition of the
 * instance, and the instance description. SnapDbColumns pairs each column name of the snapshot
 * statement, in select order, with a pointer to the TSnapDB member that receives it. The member
 * pointer's type says which conversion the value needs. The fields of TSnapDB must therefore stay
 * in step with that table and with the statement.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <variant>

// One row of the database snapshot table function.
struct TSnapDB {
    // Column order is the statement's select order.
    QDateTime SNAPSHOT_TIMESTAMP;
    // TSnapDB has 158 fields, counting SNAPSHOT_TIMESTAMP. That matches the size of SnapDbColumns,
    // so a field added or removed here must be added to or removed from that table as well.
    QString DB_NAME;
    QString DB_PATH;
    QString INPUT_DB_ALIAS;
    QString DB_STATUS;
    int CATALOG_PARTITION{};
    QString CATALOG_PARTITION_NAME;
    QString SERVER_PLATFORM;
    QString DB_LOCATION;
    QDateTime DB_CONN_TIME;
    QDateTime LAST_RESET;
    QDateTime LAST_BACKUP;
    // Counters from here on are doubles. A count above 2^53 can no longer be held exactly, so very
    // large counters may be rounded.
    double CONNECTIONS_TOP{};
    double TOTAL_CONS{};
    double TOTAL_SEC_CONS{};
    double APPLS_CUR_CONS{};
    double APPLS_IN_DB2{};
    double NUM_ASSOC_AGENTS{};
    double AGENTS_TOP{};
    double COORD_AGENTS_TOP{};
    double LOCKS_HELD{};
    double LOCK_WAITS{};
    double LOCK_WAIT_TIME{};
    double LOCK_LIST_IN_USE{};
    double DEADLOCKS{};
    double LOCK_ESCALS{};
    double X_LOCK_ESCALS{};
    double LOCKS_WAITING{};
    double LOCK_TIMEOUTS{};
    double NUM_INDOUBT_TRANS{};
    double SORT_HEAP_ALLOCATED{};
    double SORT_SHRHEAP_ALLOCATED{};
    double SORT_SHRHEAP_TOP{};
    double POST_SHRTHRESHOLD_SORTS{};
    double TOTAL_SORTS{};
    double TOTAL_SORT_TIME{};
    double SORT_OVERFLOWS{};
    double ACTIVE_SORTS{};
    double POOL_DATA_L_READS{};
    double POOL_DATA_P_READS{};
    double POOL_TEMP_DATA_L_READS{};
    double POOL_TEMP_DATA_P_READS{};
    double POOL_ASYNC_DATA_READS{};
    double POOL_DATA_WRITES{};
    double POOL_ASYNC_DATA_WRITES{};
    double POOL_INDEX_L_READS{};
    double POOL_INDEX_P_READS{};
    double POOL_TEMP_INDEX_L_READS{};
    double POOL_TEMP_INDEX_P_READS{};
    double POOL_ASYNC_INDEX_READS{};
    double POOL_INDEX_WRITES{};
    double POOL_ASYNC_INDEX_WRITES{};
    double POOL_XDA_P_READS{};
    double POOL_XDA_L_READS{};
    double POOL_XDA_WRITES{};
    double POOL_ASYNC_XDA_READS{};
    double POOL_ASYNC_XDA_WRITES{};
    double POOL_TEMP_XDA_P_READS{};
    double POOL_TEMP_XDA_L_READS{};
    double POOL_READ_TIME{};
    double POOL_WRITE_TIME{};
    double POOL_ASYNC_READ_TIME{};
    double POOL_ASYNC_WRITE_TIME{};
    double POOL_ASYNC_DATA_READ_REQS{};
    double POOL_ASYNC_INDEX_READ_REQS{};
    double POOL_ASYNC_XDA_READ_REQS{};
    double POOL_NO_VICTIM_BUFFER{};
    double POOL_LSN_GAP_CLNS{};
    double POOL_DRTY_PG_STEAL_CLNS{};
    double POOL_DRTY_PG_THRSH_CLNS{};
    double PREFETCH_WAIT_TIME{};
    double UNREAD_PREFETCH_PAGES{};
    double DIRECT_READS{};
    double DIRECT_WRITES{};
    double DIRECT_READ_REQS{};
    double DIRECT_WRITE_REQS{};
    double DIRECT_READ_TIME{};
    double DIRECT_WRITE_TIME{};
    double FILES_CLOSED{};
    double ELAPSED_EXEC_TIME_S{};
    double ELAPSED_EXEC_TIME_MS{};
    double COMMIT_SQL_STMTS{};
    double ROLLBACK_SQL_STMTS{};
    double DYNAMIC_SQL_STMTS{};
    double STATIC_SQL_STMTS{};
    double FAILED_SQL_STMTS{};
    double SELECT_SQL_STMTS{};
    double UID_SQL_STMTS{};
    double DDL_SQL_STMTS{};
    double INT_AUTO_REBINDS{};
    double INT_ROWS_DELETED{};
    double INT_ROWS_INSERTED{};
    double INT_ROWS_UPDATED{};
    double INT_COMMITS{};
    double INT_ROLLBACKS{};
    double INT_DEADLOCK_ROLLBACKS{};
    double ROWS_DELETED{};
    double ROWS_INSERTED{};
    double ROWS_UPDATED{};
    double ROWS_SELECTED{};
    double ROWS_READ{};
    double BINDS_PRECOMPILES{};
    double TOTAL_LOG_AVAILABLE{};
    double TOTAL_LOG_USED{};
    double SEC_LOG_USED_TOP{};
    double TOT_LOG_USED_TOP{};
    double SEC_LOGS_ALLOCATED{};
    double LOG_READS{};
    double LOG_READ_TIME_S{};
    double LOG_READ_TIME_NS{};
    double LOG_WRITES{};
    double LOG_WRITE_TIME_S{};
    double LOG_WRITE_TIME_NS{};
    double NUM_LOG_WRITE_IO{};
    double NUM_LOG_READ_IO{};
    double NUM_LOG_PART_PAGE_IO{};
    double NUM_LOG_BUFFER_FULL{};
    double NUM_LOG_DATA_FOUND_IN_BUFFER{};
    double APPL_ID_OLDEST_XACT{};
    double LOG_TO_REDO_FOR_RECOVERY{};
    double LOG_HELD_BY_DIRTY_PAGES{};
    double PKG_CACHE_LOOKUPS{};
    double PKG_CACHE_INSERTS{};
    double PKG_CACHE_NUM_OVERFLOWS{};
    double PKG_CACHE_SIZE_TOP{};
    double APPL_SECTION_LOOKUPS{};
    double APPL_SECTION_INSERTS{};
    double CAT_CACHE_LOOKUPS{};
    double CAT_CACHE_INSERTS{};
    double CAT_CACHE_OVERFLOWS{};
    double CAT_CACHE_SIZE_TOP{};
    double PRIV_WORKSPACE_SIZE_TOP{};
    double PRIV_WORKSPACE_NUM_OVERFLOWS{};
    double PRIV_WORKSPACE_SECTION_INSERTS{};
    double PRIV_WORKSPACE_SECTION_LOOKUPS{};
    double SHR_WORKSPACE_SIZE_TOP{};
    double SHR_WORKSPACE_NUM_OVERFLOWS{};
    double SHR_WORKSPACE_SECTION_INSERTS{};
    double SHR_WORKSPACE_SECTION_LOOKUPS{};
    double TOTAL_HASH_JOINS{};
    double TOTAL_HASH_LOOPS{};
    double HASH_JOIN_OVERFLOWS{};
    double HASH_JOIN_SMALL_OVERFLOWS{};
    double POST_SHRTHRESHOLD_HASH_JOINS{};
    double ACTIVE_HASH_JOINS{};
    double NUM_DB_STORAGE_PATHS{};
    // One of the few int fields among the counters. Its table entry must use the int alternative
    // of the variant, not the double one.
    int DBPARTITIONNUM{};
    int SMALLEST_LOG_AVAIL_NODE{};
    double TOTAL_OLAP_FUNCS{};
    double OLAP_FUNC_OVERFLOWS{};
    double ACTIVE_OLAP_FUNCS{};
    double STATS_CACHE_SIZE{};
    double STATS_FABRICATIONS{};
    double SYNC_RUNSTATS{};
    double ASYNC_RUNSTATS{};
    double STATS_FABRICATE_TIME{};
    double SYNC_RUNSTATS_TIME{};
    double NUM_THRESHOLD_VIOLATIONS{};
};

// The snapshot's columns in select order, each with the field it fills.
struct SnapDbColumn {
    // The column name exactly as the snapshot statement selects it.
    const char* name;
    // The alternative held tells the reader which type to convert the fetched value to before
    // assigning it through the pointer. A field of any other type cannot be listed until an
    // alternative is added here.
    std::variant<QString TSnapDB::*, QDateTime TSnapDB::*, int TSnapDB::*, double TSnapDB::*> field;
};
// The size is part of the type, so the definition must declare the same 158 entries.
extern const std::array<SnapDbColumn, 158> SnapDbColumns;

// A new snapshot row has empty texts, null date-times and every counter at zero.
inline TSnapDB NewSnapDB() {
    return {};
}

// One database partition of the instance.
struct TDB_Partition {
    // The number of the database partition.
    int PARTITION_NUMBER{};
    QString HOST_NAME;
    int PORT_NUMBER{};
    QString SWITCH_NAME;
};

// A new partition row has partition and port 0 and empty names.
inline TDB_Partition NewDBPartition() {
    return {};
}

// The instance as SYSIBMADM.ENV_INST_INFO describes it.
struct Tinstance {
    // Filled from SYSIBMADM.ENV_INST_INFO. The release and levels stay text, as the view gives
    // them; the counts and the fix pack are numbers.
    QString INSTANCE_NAME;
    int IS_INST_PARTITIONABLE{};
    int NUM_DBPARTITIONS{};
    int INST_PTR_SIZE{};
    QString RELEASE_NUM;
    QString SERVICE_LEVEL;
    QString BUILD_LEVEL;
    QString PROGRAM_TEMP_FIX;
    // Zero when not read, the same as the value-initialized default.
    int FIXPACK_NUM{};
};
