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

// Typed search texts go into LIKE patterns upper-cased and taken literally; the exact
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
// The constraints and the foreign keys of one table: in the exact mode its names as stored
// (byte for byte), otherwise UPPER(column) LIKE the upper-cased texts, taken literally.
QString TableConstraintListSql(const QString& schema, const QString& tableName, bool exact);
QString TableReferenceListSql(const QString& schema, const QString& tableName, bool exact);
// The key columns of one constraint in key order, by its names exactly as given.
QString ConstraintColumnsSql(const QString& schema, const QString& tableName,
                             const QString& constName);

RowList<TIndex> GetIndexList(db::Connection& connection, const QString& schema, const QString& name,
                             bool exact);
RowList<TIndex> GetIndex(db::Connection& connection, const QString& schema, const QString& name);
RowList<TIndexColUse> GetIndexColUseList(db::Connection& connection, const QString& schema,
                                         const QString& name);
RowList<TConstraint> GetConstraintList(db::Connection& connection, const QString& constName,
                                       const QString& schema, const QString& tableName, bool exact);
RowList<TConstraint> GetTableConstraintList(db::Connection& connection, const QString& schema,
                                            const QString& tableName, bool exact);
// The foreign keys of the table; the key columns of both sides are read while the foreign
// keys are still being read, on the same connection.
RowList<TConstraint2> GetTableReferenceList(db::Connection& connection, const QString& schema,
                                            const QString& tableName, bool exact);
// The key column names of one constraint joined by ", " in key order (empty without any);
// leaves the connection open for the statement that asked.
QString GetConstraintColumns(db::Connection& connection, const QString& schema,
                             const QString& tableName, const QString& constName);
RowList<TTrigger> GetTriggerList(db::Connection& connection, const QString& schema,
                                 const QString& name);

// alter Index "SCHEMA"."name" COMPRESS YES|NO: both names as stored, delimited with inner
// double quotes doubled.
QString AlterIndexCompressSql(const QString& schema, const QString& indexName, bool compress);
