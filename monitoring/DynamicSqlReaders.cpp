#include "monitoring/DynamicSqlReaders.h"

#include "platform/db/Dataset.h"

#include <QLatin1String>
#include <iterator>

namespace {

// The fields the tab and the detail window show, each from its same-named column.
double TDynamicStmt::*const kDynamicSqlCounters[] = {
    &TDynamicStmt::NUM_EXECUTIONS,
    &TDynamicStmt::ROWS_READ,
    &TDynamicStmt::ROWS_WRITTEN,
    &TDynamicStmt::SORT_OVERFLOWS,
    &TDynamicStmt::TOTAL_SORT_TIME,
    &TDynamicStmt::POOL_DATA_L_READS,
    &TDynamicStmt::POOL_TEMP_DATA_L_READS,
    &TDynamicStmt::POOL_INDEX_L_READS,
    &TDynamicStmt::POOL_TEMP_INDEX_L_READS,
    &TDynamicStmt::TOTAL_EXEC_TIME_MS,
    &TDynamicStmt::TOTAL_USR_CPU_TIME_MS,
    &TDynamicStmt::TOTAL_SYS_CPU_TIME_MS,
};
const char* const kDynamicSqlCounterColumns[] = {
    "NUM_EXECUTIONS",
    "ROWS_READ",
    "ROWS_WRITTEN",
    "SORT_OVERFLOWS",
    "TOTAL_SORT_TIME",
    "POOL_DATA_L_READS",
    "POOL_TEMP_DATA_L_READS",
    "POOL_INDEX_L_READS",
    "POOL_TEMP_INDEX_L_READS",
    "TOTAL_EXEC_TIME_MS",
    "TOTAL_USR_CPU_TIME_MS",
    "TOTAL_SYS_CPU_TIME_MS",
};
static_assert(std::size(kDynamicSqlCounters) == std::size(kDynamicSqlCounterColumns));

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
                                  [](const db::Dataset& ds, TDynamicStmt& row) {
                                      for (size_t i = 0; i < std::size(kDynamicSqlCounters); ++i)
                                          row.*kDynamicSqlCounters[i] =
                                              ds.real(QLatin1String(kDynamicSqlCounterColumns[i]));
                                      row.STMT_TEXT = ds.text(QStringLiteral("STMT_TEXT"));
                                      row.DBPARTITIONNUM =
                                          int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
                                  });
}
