#pragma once

#include "model/TableRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The tables of one tablespace: every object of SYSCAT.TABLES stored in it, then one
// "Attached Table" row per data partition (of a range-partitioned table) that lies in it.
// The name is compared as the catalog stores it; an empty name lists every table of the
// database and no data partition. An empty order column leaves the order (and " with UR")
// out. Closes the connection, also when the statement fails.
QString TablespaceTablesSql(const QString& tablespace, const QString& orderColumn);
RowList<TTable> GetTablespaceTables(db::Connection& connection, const QString& tablespace,
                                    const QString& orderColumn, double db2Release);
