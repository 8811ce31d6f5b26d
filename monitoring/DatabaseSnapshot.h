#pragma once

#include "model/MonitoringRows.h"
#include "shell/ReaderTemplate.h"

namespace db {
class Connection;
}

// The database snapshot of one partition ("<Global>" for all). A server without the V97
// function is asked the V95 one; when that fails too the list is empty, silently.
RowList<TSnapDB> GetDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                     const QString& partition);

// The statement for one function version, as sent.
QString DatabaseSnapshotStatement(const QString& function, const QString& databaseName,
                                  const QString& partition);
