#pragma once

#include "model/IndexRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The indexes of one table for its indexes window.

// The table's indexes with their key columns, statistics and flags, in the order the
// catalog gives; schema and name compared as stored, byte for byte.
QString TableIndexListSql(const QString& schema, const QString& name);
RowList<TTableIndex> GetTableIndexList(db::Connection& connection, const QString& schema,
                                       const QString& name);
