#pragma once

#include "model/TableRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The rows of a statement over SYSCAT.TABLES (the Tables tab's and the tables of a
// tablespace, whose data partition rows carry the same columns) as TTable rows, unmarked;
// the row compression mode only from releases above 10.
RowList<TTable> ReadTableRows(db::Connection& connection, const QString& sql, double db2Release);
