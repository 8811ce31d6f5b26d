#pragma once

#include "model/StorageRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The tables and data partitions stored in a tablespace, each with its physical size on
// the two given partitions. Schema and name come from the listing; a partition without a
// size row leaves that size missing. The connection is closed at the end, also on failure.
RowList<TTablePhysicalSize2Nodes> GetTableSizeOnTwoPartitions(db::Connection& connection,
                                                              const QString& tablespace,
                                                              int smallerNode, int largerNode);

// The statements, for the journal checks of the tests.
QString TablesOfTablespaceSql(const QString& tablespace);
QString TableSizeOnPartitionSql(const QString& schema, const QString& name, int node,
                                const QString& sizeColumn, const QString& dataPartitionName,
                                int dataPartitionId);
