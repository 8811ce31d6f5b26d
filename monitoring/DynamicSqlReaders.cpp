#include "monitoring/DynamicSqlReaders.h"

#include "platform/db/Dataset.h"

#include <QLatin1String>
#include <iterator>

namespace {

// The fields the tab and the detail window show, each from its same-named column.
constexpr Bind<TDynamicStmt> kDynamicSqlBinding[] = {
    {"NUM_EXECUTIONS", &TDynamicStmt::NUM_EXECUTIONS},
    {"ROWS_READ", &TDynamicStmt::ROWS_READ},
    {"ROWS_WRITTEN", &TDynamicStmt::ROWS_WRITTEN},
    {"SORT_OVERFLOWS", &TDynamicStmt::SORT_OVERFLOWS},
    {"TOTAL_SORT_TIME", &TDynamicStmt::TOTAL_SORT_TIME},
    {"POOL_DATA_L_READS", &TDynamicStmt::POOL_DATA_L_READS},
    {"POOL_TEMP_DATA_L_READS", &TDynamicStmt::POOL_TEMP_DATA_L_READS},
    {"POOL_INDEX_L_READS", &TDynamicStmt::POOL_INDEX_L_READS},
    {"POOL_TEMP_INDEX_L_READS", &TDynamicStmt::POOL_TEMP_INDEX_L_READS},
    {"TOTAL_EXEC_TIME_MS", &TDynamicStmt::TOTAL_EXEC_TIME_MS},
    {"TOTAL_USR_CPU_TIME_MS", &TDynamicStmt::TOTAL_USR_CPU_TIME_MS},
    {"TOTAL_SYS_CPU_TIME_MS", &TDynamicStmt::TOTAL_SYS_CPU_TIME_MS},
    {"STMT_TEXT", &TDynamicStmt::STMT_TEXT},
    {"DBPARTITIONNUM", &TDynamicStmt::DBPARTITIONNUM},
};

} // namespace

QString DynamicStatementsStatement(const QString& partition) {
    QString statement = QStringLiteral(
        "select NUM_EXECUTIONS, NUM_COMPILATIONS, PREP_TIME_WORST ,PREP_TIME_BEST "
        ",INT_ROWS_DELETED ,INT_ROWS_INSERTED, INT_ROWS_UPDATED, ROWS_READ, ROWS_WRITTEN, "
        "STMT_SORTS, SORT_OVERFLOWS, TOTAL_SORT_TIME, POOL_DATA_L_READS, POOL_DATA_P_READS, "
        "POOL_TEMP_DATA_L_READS, POOL_TEMP_DATA_P_READS, POOL_INDEX_L_READS, "
        "POOL_INDEX_P_READS, POOL_TEMP_INDEX_L_READS, POOL_TEMP_INDEX_P_READS, "
        "POOL_XDA_L_READS, POOL_XDA_P_READS, POOL_TEMP_XDA_L_READS, POOL_TEMP_XDA_P_READS, "
        "TOTAL_EXEC_TIME, TOTAL_EXEC_TIME_MS, TOTAL_USR_CPU_TIME, TOTAL_USR_CPU_TIME_MS, "
        "TOTAL_SYS_CPU_TIME, TOTAL_SYS_CPU_TIME_MS, STMT_TEXT, DBPARTITIONNUM, "
        "STATS_FABRICATE_TIME, SYNC_RUNSTATS_TIME  FROM SYSIBMADM.SNAPDYN_SQL WHERE "
        "NUM_EXECUTIONS > 0 ");
    if (partition != QLatin1String("<Global>"))
        statement += QStringLiteral(" AND DBPARTITIONNUM = ") + partition + QLatin1Char(' ');
    return statement + QStringLiteral(" WITH UR");
}

RowList<TDynamicStmt> GetDynamicStatements(db::Connection& connection, const QString& partition) {
    return ReadRows<TDynamicStmt>(connection, DynamicStatementsStatement(partition),
                                  kDynamicSqlBinding);
}
