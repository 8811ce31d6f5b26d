#pragma once

#include "model/MemoryRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The statements the readers below send.
QString MemberSpaceUsageStatement(int partitionCount);
QString InstanceMemoryStatement();
QString MemoryPoolsStatement(const QString& databaseName, bool summarisePerHost);

// Tablespace space per member with the totals of all members beside each row.
RowList<TMember> GetMemberSpaceUsage(db::Connection& connection, int partitionCount);
// Instance memory per host and partition, each host's partitions followed by its total row.
RowList<TInstance_memory> GetInstanceMemory(db::Connection& connection);
// The database's memory pools per host, partition and pool, or per host and pool.
RowList<TMemoryPool> GetMemoryPools(db::Connection& connection, const QString& databaseName,
                                    bool summarisePerHost);
