/*
 * Plain value rows for the snapshot and monitor windows: an application row, a statement row, a
 * unit-of-work row, a lock-wait row and a utility-progress row. Every member has a default (zero,
 * empty string, null QDateTime or false), so each New... factory just returns a value-initialized
 * row, and two fresh rows hold the same values field for field. In this file only
 * TApplication_Info gets a RowTraits specialization, which hands generic row code its
 * record-number and mark fields and its two string keys. The other rows here carry neither a
 * record number nor a mark.
 */
#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One row of the joined application and statement snapshot. Fields left empty by the
// reader are kept so the class mirrors the application snapshot.
struct TApplication_Info {
    // Record number that RowTraits<TApplication_Info>::recordNumber points at. The
    // Tapplication_info entry of ClassKeys names this same field as the text "RECORDNO", so
    // renaming the member means changing that string too.
    int RECORDNO{};
    QString AGENT_ID;
    int CLIENT_PLATFORM{};
    QString STMT_OPERATION;
    QString CLIENT_PLATFORM_DESC;
    double APPL_STATUS{};
    QString APPL_STATUS_DESC;
    double CODEPAGE_ID{};
    double NUM_ASSOC_AGENTS{};
    QString COORD_PARTITION_NUM;
    double AUTHORITY_LVL{};
    double CLIENT_PID{};
    double COORD_AGENT_PID{};
    // Null QDateTime until a reader sets it, so isNull() tells an unset time from a real one.
    QDateTime STATUS_CHANGE_TIME;
    int CLIENT_PROTOCOL{};
    int COUNTRY_CODE{};
    QString APPL_NAME;
    QString APPL_ID;
    QString SEQUENCE_NO;
    QString AUTH_ID;
    QString CLIENT_NNAME;
    QString CLIENT_PRDID;
    QString INPUT_DB_ALIAS;
    QString CLIENT_DB_ALIAS;
    QString DB_NAME;
    QString DB_PATH;
    QString EXECUTION_ID;
    QString CORR_TOKEN;
    QString TPMON_CLIENT_USERID;
    QString TPMON_CLIENT_WKSTN;
    QString TPMON_CLIENT_APP;
    QString TPMON_ACC_STR;
    // Mark flag reached through RowTraits::marked and named "CHECKED" in the ClassKeys entry;
    // false by default, so a new row starts unmarked.
    bool CHECKED = false;
};

template <> struct RowTraits<TApplication_Info> {
    static constexpr auto recordNumber = &TApplication_Info::RECORDNO;
    static constexpr auto marked = &TApplication_Info::CHECKED;
    // Spelled with a lower-case a to equal the key of the first ClassKeys entry. FindClassKey
    // compares exactly, so "TApplication_Info" would find nothing.
    static constexpr const char* classKey = "Tapplication_info";
    // A separate string from classKey and spelled differently, so code keyed by row kind and code
    // keyed by class look up different names for the same row.
    static constexpr const char* rowKindKey = "Application_info";
};

// Value-initialized: RECORDNO 0, CHECKED false, every string empty and STATUS_CHANGE_TIME null.
inline TApplication_Info NewApplicationInfo() {
    return {};
}

// One row of the statement snapshot.
struct TStatement_Snaphot {
    QDateTime SNAPSHOT_TIMESTAMP;
    QString DB_NAME;
    // Held as a double here but as a QString in TApplication_Info, so matching a statement row to
    // its application row by agent id needs a conversion.
    double AGENT_ID{};
    double ROWS_READ{};
    double ROWS_WRITTEN{};
    double NUM_AGENTS{};
    double AGENTS_TOP{};
    QString STMT_TYPE;
    QString STMT_OPERATION;
    double SECTION_NUMBER{};
    double QUERY_COST_ESTIMATE{};
    double QUERY_CARD_ESTIMATE{};
    double DEGREE_PARALLELISM{};
    double STMT_SORTS{};
    double TOTAL_SORT_TIME{};
    double SORT_OVERFLOWS{};
    double INT_ROWS_DELETED{};
    double INT_ROWS_UPDATED{};
    double INT_ROWS_INSERTED{};
    double FETCH_COUNT{};
    QDateTime STMT_START;
    QDateTime STMT_STOP;
    // Each of these times is split across an _S and an _MS field, and no member holds their sum,
    // so a reader wanting one figure has to combine both.
    double STMT_USR_CPU_TIME_S{};
    double STMT_USR_CPU_TIME_MS{};
    double STMT_SYS_CPU_TIME_S{};
    double STMT_SYS_CPU_TIME_MS{};
    double STMT_ELAPSED_TIME_S{};
    double STMT_ELAPSED_TIME_MS{};
    int BLOCKING_CURSOR{};
    int STMT_NODE_NUMBER{};
    QString CURSOR_NAME;
    QString CREATOR;
    QString PACKAGE_NAME;
    QString STMT_TEXT;
    QString CONSISTENCY_TOKEN;
    QString PACKAGE_VERSION_ID;
    double POOL_DATA_L_READS{};
    double POOL_DATA_P_READS{};
    double POOL_INDEX_L_READS{};
    double POOL_INDEX_P_READS{};
    double POOL_XDA_L_READS{};
    double POOL_XDA_P_READS{};
    double POOL_TEMP_DATA_L_READS{};
    double POOL_TEMP_DATA_P_READS{};
    double POOL_TEMP_INDEX_L_READS{};
    double POOL_TEMP_INDEX_P_READS{};
    double POOL_TEMP_XDA_L_READS{};
    double POOL_TEMP_XDA_P_READS{};
    int DBPARTITIONNUM{};
};

inline TStatement_Snaphot NewStatementSnapshot() {
    return {};
}

// One row of the unit-of-work monitor function: the columns the window reads.
struct Tmon_get_unit_of_work {
    // Unlike the other rows in this file, this one has no New... factory; a default row comes from
    // plain value-initialization.
    QString SERVICE_SUPERCLASS_NAME;
    QString SERVICE_SUBCLASS_NAME;
    QString APPLICATION_ID;
    QString WORKLOAD_NAME;
    QString WORKLOAD_OCCURRENCE_STATE;
    QString CLIENT_WRKSTNNAME;
    QString CLIENT_ACCTNG;
    QString CLIENT_USERID;
    QString CLIENT_APPLNAME;
    QString SESSION_AUTH_ID;
    QString CLIENT_HOSTNAME;
    QString LAST_REQUEST_TYPE;
    QString INTRA_PARALLEL_STATE;
    QDateTime UOW_START_TIME;
    // qint16, so member numbers are limited to -32768..32767.
    qint16 MEMBER{};
    qint16 COORD_MEMBER{};
    double LOG_DISK_WAIT_TIME{};
    double NUM_LOCKS_HELD{};
    double RQSTS_COMPLETED_TOTAL{};
    double ROWS_MODIFIED{};
    double ROWS_READ{};
    double ROWS_RETURNED{};
    double TCPIP_RECV_VOLUME{};
    double TCPIP_SEND_VOLUME{};
    double TOTAL_APP_RQST_TIME{};
    double TOTAL_RQST_TIME{};
    double TOTAL_CPU_TIME{};
    double TOTAL_WAIT_TIME{};
    double TOTAL_SECTION_SORT_TIME{};
    double TOTAL_SECTION_SORT_PROC_TIME{};
    double TOTAL_SECTION_SORTS{};
    double TOTAL_SORTS{};
    double POST_THRESHOLD_SORTS{};
    double SORT_OVERFLOWS{};
    double TOTAL_SECTION_TIME{};
    double TOTAL_SECTION_PROC_TIME{};
    double TOTAL_ACT_TIME{};
    double TOTAL_ACT_WAIT_TIME{};
    double ACT_RQSTS_TOTAL{};
    double TOTAL_ROUTINE_TIME{};
    double UOW_LOG_SPACE_USED{};
    double LOCK_WAITS_GLOBAL{};
    double LOCK_WAIT_TIME_GLOBAL{};
};

// One lock an agent waits for, with the holder's executor and latest statement.
struct TSnapshot_Lockwait {
    QDateTime SNAPSHOT_TIMESTAMP;
    double AGENT_ID{};
    double SUBSECTION_NUMBER{};
    QString EXECUTOR;
    QString STMT_TEXT;
    QString LOCK_MODE;
    QString LOCK_MODE_DESC;
    QString LOCK_OBJECT_TYPE;
    double AGENT_ID_HOLDING_LK{};
    QDateTime LOCK_WAIT_START_TIME;
    QString LOCK_MODE_REQUESTED;
    QString LOCK_MODE_REQUESTED_DESC;
    int LOCK_ESCALATION{};
    QString TABNAME;
    QString TABSCHEMA;
    QString TBSP_NAME;
    QString APPL_ID_HOLDING_LK;
    QString LOCK_ATTRIBUTES;
    QString LOCK_CURRENT_MODE;
    QString LOCK_NAME;
    double LOCK_RELEASE_FLAGS{};
    int DATA_PARTITION_ID{};
    int DBPARTITIONNUM{};
};

inline TSnapshot_Lockwait NewLockwaitSnapshot() {
    return {};
}

// One utility with one of its progress entries.
struct TSnapshot_Utilities_Progress {
    QDateTime SNAPSHOT_TIMESTAMP;
    int UTILITY_ID{};
    QString UTILITY_TYPE;
    QString UTILITY_STATE;
    QString UTILITY_DESCRIPTION;
    QDateTime UTILITY_START_TIME;
    int PROGRESS_SEQ_NUM{};
    QString PROGRESS_DESCRIPTION;
    QDateTime PROGRESS_START_TIME;
    QString PROGRESS_WORK_METRIC;
    double PROGRESS_TOTAL_UNITS{};
    double PROGRESS_COMPLETED_UNITS{};
    double PROGRESS{};
    int DBPARTITIONNUM{};
    int UTILITY_PRIORITY{};
    // Kept as text, separately from START_TIME; nothing in this file derives one from the other.
    QString ELAPSED_TIME;
    QDateTime START_TIME;
};

inline TSnapshot_Utilities_Progress NewUtilityProgress() {
    return {};
}
