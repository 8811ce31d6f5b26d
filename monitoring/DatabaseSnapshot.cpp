/*
 * Reads a database snapshot into TSnapDB rows, plus the database size and log utilization.
 * SnapDbColumns drives both the select list and the fill, so the two stay in step. The newer
 * snapshot function is tried first, with a fallback to the older one, and GetDatabaseSnapshot
 * turns a failure of both into an empty list.
 */
#include "monitoring/DatabaseSnapshot.h"

#include "monitoring/ColumnFill.h"
#include "platform/db/DbError.h"
#include "shell/SqlText.h"

#include <QStringList>

namespace {

// Adapts FillFromColumns to the fill signature that ReadRows takes, reading each SnapDbColumns
// entry by name as its field's type.
void FillSnapDB(const db::Dataset& ds, TSnapDB& row) {
    FillFromColumns(ds, row, SnapDbColumns);
}

} // namespace

QString DatabaseSnapshotStatement(const QString& function, const QString& databaseName,
                                  const QString& partition) {
    // The column list is built once, on the first call, from SnapDbColumns in table order. Later
    // calls reuse it.
    static const QString columns = [] {
        QStringList names;
        for (const SnapDbColumn& column : SnapDbColumns)
            names << QLatin1String(column.name);
        return names.join(QStringLiteral(", "));
    }();
    // The "<Global>" label is mapped to -2. Any other partition text is spliced unquoted, so it
    // must be a number in SQL form.
    const QString part = partition == QLatin1String("<Global>") ? QStringLiteral("-2") : partition;
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM TABLE(") + function +
           QLatin1Char('(') + sql::Quote(databaseName) + QStringLiteral(", ") + part +
           QStringLiteral(")) AS T WITH UR");
}

// Tries SNAP_GET_DB_V97 first. Any DbError from it falls through to SNAP_GET_DB_V95, and an error
// there propagates to the caller.
RowList<TSnapDB> ReadDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                      const QString& partition) {
    try {
        return ReadRows<TSnapDB>(
            connection, DatabaseSnapshotStatement("SNAP_GET_DB_V97", databaseName, partition),
            FillSnapDB);
    } catch (const db::DbError&) {
    }
    return ReadRows<TSnapDB>(connection,
                             DatabaseSnapshotStatement("SNAP_GET_DB_V95", databaseName, partition),
                             FillSnapDB);
}

// Swallows a DbError from both attempts and returns an empty list, so a failure looks the same as
// a snapshot with no rows.
RowList<TSnapDB> GetDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                     const QString& partition) {
    try {
        return ReadDatabaseSnapshot(connection, databaseName, partition);
    } catch (const db::DbError&) {
        return {};
    }
}

// Allocated and used bytes are the sums of pages × page size, computed as bigint, over the
// tablespaces that snapshot_tbs_cfg('', -2) returns. ReadOne gives a single row.
TDB_Size GetDatabaseSize(db::Connection& connection) {
    return ReadOne<TDB_Size>(
        connection,
        QStringLiteral("select sum(cast(total_pages as bigint) * Page_Size ) allocated ,  "
                       "sum(cast(used_pages as bigint) * Page_Size ) used  from "
                       "table(snapshot_tbs_cfg('',-2)) TBS_SPCE"),
        [](const db::Dataset& ds, TDB_Size& size) {
            size.DB_SIZE_ALLOCATED_BYTES = ds.real(QStringLiteral("allocated"));
            size.DB_SIZE_USED_BYTES = ds.real(QStringLiteral("used"));
        });
}

// One row per partition, the most used log first.
RowList<TLog_Utilization> GetLogUtilization(db::Connection& connection) {
    return ReadRows<TLog_Utilization>(
        connection,
        QStringLiteral("SELECT LOG_UTILIZATION_PERCENT, TOTAL_LOG_USED_KB, "
                       "TOTAL_LOG_AVAILABLE_KB, TOTAL_LOG_USED_TOP_KB, DBPARTITIONNUM FROM "
                       "SYSIBMADM.LOG_UTILIZATION A ORDER BY LOG_UTILIZATION_PERCENT DESC WITH UR"),
        [](const db::Dataset& ds, TLog_Utilization& row) {
            row.LOG_UTILIZATION_PERCENT = ds.real(QStringLiteral("LOG_UTILIZATION_PERCENT"));
            row.TOTAL_LOG_USED_KB = ds.real(QStringLiteral("TOTAL_LOG_USED_KB"));
            row.TOTAL_LOG_AVAILABLE_KB = ds.real(QStringLiteral("TOTAL_LOG_AVAILABLE_KB"));
            row.TOTAL_LOG_USED_TOP_KB = ds.real(QStringLiteral("TOTAL_LOG_USED_TOP_KB"));
            row.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}
