#pragma once

#include <QString>

// One dynamic statement of the package cache on one database partition. The reader fills
// the counters the Dynamic Statements tab and its detail window show; the others stay 0.
struct TDynamicStmt {
    double NUM_EXECUTIONS{};
    double NUM_COMPILATIONS{};
    double PREP_TIME_WORST{};
    double PREP_TIME_BEST{};
    double INT_ROWS_DELETED{};
    double INT_ROWS_INSERTED{};
    double INT_ROWS_UPDATED{};
    double ROWS_READ{};
    double ROWS_WRITTEN{};
    double STMT_SORTS{};
    double SORT_OVERFLOWS{};
    double TOTAL_SORT_TIME{};
    double POOL_DATA_L_READS{};
    double POOL_DATA_P_READS{};
    double POOL_TEMP_DATA_L_READS{};
    double POOL_TEMP_DATA_P_READS{};
    double POOL_INDEX_L_READS{};
    double POOL_INDEX_P_READS{};
    double POOL_TEMP_INDEX_L_READS{};
    double POOL_TEMP_INDEX_P_READS{};
    double POOL_XDA_L_READS{};
    double POOL_XDA_P_READS{};
    double POOL_TEMP_XDA_L_READS{};
    double POOL_TEMP_XDA_P_READS{};
    double TOTAL_EXEC_TIME{};
    double TOTAL_EXEC_TIME_MS{};
    double TOTAL_USR_CPU_TIME{};
    double TOTAL_USR_CPU_TIME_MS{};
    double TOTAL_SYS_CPU_TIME{};
    double TOTAL_SYS_CPU_TIME_MS{};
    QString STMT_TEXT;
    int DBPARTITIONNUM{};
    double STATS_FABRICATE_TIME{};
    double SYNC_RUNSTATS_TIME{};
    int MEMBER{};
};
