#pragma once

#include "model/IndexRows.h"
#include "model/TableObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of what hangs on a table: indexes with their key columns, constraints,
// triggers; and the one changing statement of an index, its compression.

// Typed search texts go into LIKE patterns upper-cased with their quotes doubled; the exact
// index lookup compares upper-cased texts, the exact constraint lookup names as stored.
QString IndexListSql(const QString& schema, const QString& name, bool exact);
// One index by its schema and name as stored (the properties window reads it again after
// a change).
QString IndexSql(const QString& schema, const QString& name);
// The key columns of one index, by its schema and name as stored.
QString IndexColUseSql(const QString& schema, const QString& name);
QString ConstraintListSql(const QString& constName, const QString& schema, const QString& tableName,
                          bool exact);
QString TriggerListSql(const QString& schema, const QString& name);

RowList<TIndex> GetIndexList(db::Connection& connection, const QString& schema, const QString& name,
                             bool exact);
RowList<TIndex> GetIndex(db::Connection& connection, const QString& schema, const QString& name);
RowList<TIndexColUse> GetIndexColUseList(db::Connection& connection, const QString& schema,
                                         const QString& name);
RowList<TConstraint> GetConstraintList(db::Connection& connection, const QString& constName,
                                       const QString& schema, const QString& tableName, bool exact);
RowList<TTrigger> GetTriggerList(db::Connection& connection, const QString& schema,
                                 const QString& name);

// alter Index "SCHEMA"."name" COMPRESS YES|NO: both names as stored, delimited with inner
// double quotes doubled.
QString AlterIndexCompressSql(const QString& schema, const QString& indexName, bool compress);
