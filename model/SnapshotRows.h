#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <variant>

// The allocated and used size of the connected database, in bytes.
struct TDB_Size {
    double DB_SIZE_ALLOCATED_BYTES{};
    double DB_SIZE_USED_BYTES{};
};

// One database partition's log use, from the log utilization view.
struct TLog_Utilization {
    double LOG_UTILIZATION_PERCENT{};
    double TOTAL_LOG_USED_KB{};
    double TOTAL_LOG_AVAILABLE_KB{};
    double TOTAL_LOG_USED_TOP_KB{};
    int DBPARTITIONNUM{};
    double LOG_TO_REDO_FOR_RECOVERY{}; // not read
};

inline TLog_Utilization NewLogUtilization() {
    return {};
}

// The HADR state of one standby.
struct THADR {
    QString HADR_ROLE;
    QString REPLAY_TYPE;
    QString HADR_SYNCMODE;
    int STANDBY_ID{};
    int LOG_STREAM_ID{};
    QString HADR_STATE;
    QString PRIMARY_MEMBER_HOST;
    QString PRIMARY_INSTANCE;
    int PRIMARY_MEMBER{};
    QString STANDBY_MEMBER_HOST;
    QString STANDBY_INSTANCE;
    int STANDBY_MEMBER{};
    QString HADR_CONNECT_STATUS;
    QDateTime HADR_CONNECT_STATUS_TIME;
    double HEARTBEAT_INTERVAL{};
    double HADR_TIMEOUT{};
    double TIME_SINCE_LAST_RECV{};
    double PEER_WAIT_LIMIT{};
    double LOG_HADR_WAIT_CUR{};
    double LOG_HADR_WAIT_TIME{};
    double LOG_HADR_WAITS_TOTAL{};
    double SOCK_SEND_BUF_REQUESTED{};
    double SOCK_SEND_BUF_ACTUAL{};
    double SOCK_RECV_BUF_REQUESTED{};
    double SOCK_RECV_BUF_ACTUAL{};
    QString PRIMARY_LOG_FILE;
    double PRIMARY_LOG_PAGE{};
    double PRIMARY_LOG_POS{};
    QDateTime PRIMARY_LOG_TIME;
    QString STANDBY_LOG_FILE;
    double STANDBY_LOG_PAGE{};
    double STANDBY_LOG_POS{};
    QDateTime STANDBY_LOG_TIME;
    double HADR_LOG_GAP{};
    QString STANDBY_REPLAY_LOG_FILE;
    double STANDBY_REPLAY_LOG_PAGE{};
    double STANDBY_REPLAY_LOG_POS{};
    QDateTime STANDBY_REPLAY_LOG_TIME;
    double STANDBY_RECV_REPLAY_GAP{};
    double STANDBY_REPLAY_DELAY{};
    double STANDBY_RECV_BUF_SIZE{};
    double STANDBY_RECV_BUF_PERCENT{};
    double STANDBY_SPOOL_LIMIT{};
    double PEER_WINDOW{};
    QDateTime PEER_WINDOW_END;
    double TAKEOVER_APP_REMAINING_PRIMARY{};
    double TAKEOVER_APP_REMAINING_STANDBY{};
    QString READS_ON_STANDBY_ENABLED;
    QString STANDBY_REPLAY_ONLY_WINDOW_ACTIVE;
    QDateTime STANDBY_REPLAY_ONLY_WINDOW_START;
    // Declared but not read by the statement.
    double STANDBY_REPLAY_ONLY_WINDOW_TRAN_COUNT{};
    QString HADR_FLAGS;
    int HEARTBEAT_EXPECTED{};
    int HEARTBEAT_MISSED{};
    QDateTime STANDBY_ERROR_TIME;
    double STANDBY_SPOOL_PERCENT{};
};

inline THADR NewHADR() {
    return {};
}

// The HADR statement's result columns in select order, each with the field it fills.
struct HadrColumn {
    const char* name;
    std::variant<QString THADR::*, QDateTime THADR::*, int THADR::*, double THADR::*> field;
};
extern const std::array<HadrColumn, 50> HadrColumns;
