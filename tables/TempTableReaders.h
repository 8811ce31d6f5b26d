#pragma once

#include "model/TempTableRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of the temporary tables and of their status.

// The temporary tables with their application's latest status, one row per table: typed
// schema and name parts go into UPPER(column) LIKE patterns, upper-cased and taken literally
// (quotes doubled, wildcards escaped), so names are found whatever their case.
QString TempTablesSql(const QString& schema, const QString& name);
RowList<TTempTable> GetTempTables(db::Connection& connection, const QString& schema,
                                  const QString& name);

// The columns of one temporary table of one application in column order; a zero handle or
// an empty name adds no condition.
QString TempTableColumnsSql(const QString& schema, const QString& name, double handle);
RowList<TTempTableColumn> GetTempTableColumns(db::Connection& connection, const QString& schema,
                                              const QString& name, double handle);

// The table on every member (MON_GET_TABLE over all members), picked by its file id; the
// logical sizes in KB.
QString TempTableStatusSql(const QString& schema, const QString& name, double fileId);
RowList<TTempTableStatus> GetTempTableStatus(db::Connection& connection, const QString& schema,
                                             const QString& name, double fileId);

// The same figures summed over the members; zeros when the monitor no longer reports it.
QString TempMultipleTableSizeSql(const QString& schema, const QString& name, double fileId);
TTempMultipleTableSize GetTempMultipleTableSize(db::Connection& connection, const QString& schema,
                                                const QString& name, double fileId, double appId);
