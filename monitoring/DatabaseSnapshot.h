#pragma once

#include "model/MonitoringRows.h"
#include "model/SnapshotRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The database snapshot of one partition ("<Global>" for all). A server without the V97
// function is asked the V95 one; when that fails too, the second error goes on to the
// caller, so the administrator sees why there is no snapshot.
RowList<TSnapDB> ReadDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                      const QString& partition);
// The same for the after-connect set-up, which stays silent: a failure gives an empty list.
RowList<TSnapDB> GetDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                     const QString& partition);

// The statement for one function version, as sent.
QString DatabaseSnapshotStatement(const QString& function, const QString& databaseName,
                                  const QString& partition);

// The allocated and used bytes of every table space of the connected database.
TDB_Size GetDatabaseSize(db::Connection& connection);

// One row per database partition, the highest utilization first.
RowList<TLog_Utilization> GetLogUtilization(db::Connection& connection);
