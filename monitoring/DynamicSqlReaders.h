#pragma once

#include "model/DynamicSqlRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The statement GetDynamicStatements sends: every cached statement run at least once, on
// every partition for "<Global>", else on the partition named.
QString DynamicStatementsStatement(const QString& partition);
// The dynamic statements of the package cache, in fetch order.
RowList<TDynamicStmt> GetDynamicStatements(db::Connection& connection, const QString& partition);
