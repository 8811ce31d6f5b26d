#pragma once

#include "model/TableStatusRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of the table status window and of the record distribution analysis.

// SYSPROC.ADMIN_GET_TAB_INFO grouped per database partition (and per data partition when a
// data partition name is given, restricted to its id); schema and name trimmed and quoted.
QString AdminTabInfoSql(const QString& schema, const QString& name, const QString& dataPartName,
                        int dataPartId);
RowList<TAdmintTabInfo> GetAdminTabInfo(db::Connection& connection, const QString& schema,
                                        const QString& name, const QString& dataPartName,
                                        int dataPartId);

// The summed sizes of a table; restricted to the data partition whenever its name is given
// (data partition ids start at 0).
QString TableSizeSql(const QString& schema, const QString& name, const QString& dataPartName,
                     int dataPartId);
TTableSize GetTableSize(db::Connection& connection, const QString& schema, const QString& name,
                        const QString& dataPartName, const QString& tableType, int dataPartId);

// The first column whose name holds no "(", trimmed; empty when there is none.
QString GetFirstPlainColumnName(db::Connection& connection, const QString& schema,
                                const QString& name);
// The database partitions of the partition group that holds the table (for a range-
// partitioned table, the group of its first data partition's tablespace); 0 when not found.
int GetPartitionGroupNodeCount(db::Connection& connection, const QString& schema,
                               const QString& name);
// " and E >= low  and E < high " restricting a statement to one data partition; empty without
// a data partition name or expression. A MINVALUE or MAXVALUE bound restricts nothing.
QString GetDataPartitionRangePredicate(db::Connection& connection, const QString& schema,
                                       const QString& name, const QString& dataPartName);

// The per-partition count of a table; names as stored, delimited.
QString DataSkewSql(const QString& schema, const QString& name, const QString& column,
                    int nodeCount, const QString& predicate);
// One line per database partition holding rows; a marker line when no analysis was made.
RowList<TDataSkewAnalysis> GetDataSkewAnalysis(db::Connection& connection, const QString& schema,
                                               const QString& name, const QString& dataPartName);

// The count of partitions with rows and of rows; names as stored, delimited.
QString SimpleDataSkewSql(const QString& schema, const QString& name, const QString& column,
                          const QString& predicate);
TSimpleDataSkewAnalysis GetSimpleDataSkew(db::Connection& connection, const QString& schema,
                                          const QString& name, const QString& dataPartName,
                                          int dataPartNo, const QString& tableType);

// The texts of the marker lines.
inline const QString kNoPlainColumnText =
    QStringLiteral("No partitioned Key found for this table. No data is returned");
inline const QString kNodeNumberFailedText =
    QStringLiteral("Invalid use of the SYSIBM.NODENUMBER probably due to the type of table");
