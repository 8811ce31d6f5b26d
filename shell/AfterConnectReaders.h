#pragma once

#include "model/MonitoringRows.h"
#include "shell/ReaderTemplate.h"

namespace db {
class Connection;
}

// The database name behind an alias; status is "OK" or the error's text.
QString GetConnectedDatabaseName(db::Connection& connection, const QString& alias, QString& status);
RowList<TDB_Partition> GetDatabasePartitions(db::Connection& connection);
Tinstance GetInstanceInfo(db::Connection& connection);
