#pragma once

#include "model/DataPartitionRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of the data partitions of a table and of their compression dictionaries.
// Schema and table names are taken as stored and quoted with their single quotes doubled.

// The data partitions with their tablespace and, outer-joined, the tablespace of their long
// data.
QString DataPartitionListSql(const QString& schema, const QString& name);
RowList<TDataPartition> GetDataPartitionList(db::Connection& connection, const QString& schema,
                                             const QString& name);

// The table's partitioning expression (its first key column); empty when there is none.
QString DataPartitionExpressionSql(const QString& schema, const QString& name);
QString GetDataPartitionExpression(db::Connection& connection, const QString& schema,
                                   const QString& name);

// The execution modes of the compression function.
inline const QString kCompressReport = QStringLiteral("REPORT");
inline const QString kCompressEstimate = QStringLiteral("ESTIMATE");

// One row per data partition that has a dictionary; every data partition for an id below 0.
QString CompressionStatusSql(int dataPartitionId, const QString& schema, const QString& name,
                             const QString& execMode);
RowList<TDataPartitionCompressionInfo>
GetCompressionStatus(db::Connection& connection, int dataPartitionId, const QString& schema,
                     const QString& name, const QString& execMode);
