#pragma once

#include "model/ColumnRows.h"
#include "model/TableRows.h"
#include "shell/ReaderTemplate.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of the Tables and Columns tabs and of the windows of one table.

// SYSCAT.TABLES: in search mode UPPER(column) LIKE on schema and name (typed text,
// upper-cased, taken literally), finding names whatever their case; in exact mode the stored
// schema and name compared as stored, byte for byte.
QString SearchTablesSql(const QString& schema, const QString& name, bool exact, double db2Release);
RowList<TTable> SearchTables(db::Connection& connection, const QString& schema, const QString& name,
                             bool exact, double db2Release);
// The search for what the administrator typed: an undelimited part as in search mode, a
// part between double quotes equal to the column as written; a delimited name alone is
// compared with TABNAME only.
QString SearchTablesSql(const TypedQualifiedName& typed, double db2Release);
RowList<TTable> SearchTables(db::Connection& connection, const TypedQualifiedName& typed,
                             double db2Release);
// One table read again; throws when it is no longer there.
TTable LoadTableProperties(db::Connection& connection, const QString& schema, const QString& name,
                           double db2Release);

// SYSCAT.COLUMNS: in search mode UPPER(colname) LIKE the typed text, whatever the case; in
// exact mode one column of one table, its names as stored.
QString ColumnListSql(const QString& column, const QString& schema, const QString& name, bool exact,
                      double db2Release);
RowList<TColumn> GetColumnList(db::Connection& connection, const QString& column,
                               const QString& schema, const QString& name, bool exact,
                               double db2Release);

QString TableColumnListSql(const QString& schema, const QString& name);
RowList<TTableColumn> GetTableColumnList(db::Connection& connection, const QString& schema,
                                         const QString& name);

// The aggregates of the table columns window over one column of a user table.
enum class Aggregate { Count, CountDistinct, Avg, Sum, Min, Max };
// The statement, names delimited as stored, never upper-cased; clause follows the table.
QString AggregateSql(Aggregate aggregate, const QString& schema, const QString& table,
                     const QString& column, const QString& clause);
// Whether DB2 takes the aggregate over a column of this type (AVG and SUM want numbers).
bool AggregateApplies(Aggregate aggregate, const QString& typeName);
// The first value of the statement's first row formatted by the column type; the
// connection stays open. A type the aggregates cannot format gives the message text.
QString GetAggregateValue(db::Connection& connection, const QString& statement,
                          const QString& typeName);
inline const QString kNoAggregateType =
    QStringLiteral("No appropiate type field for this opperation");
