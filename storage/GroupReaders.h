#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The database partition groups and the storage paths of the storage groups. Each reader
// runs one statement and closes the connection, also when it fails. Names are compared as
// stored: never upper-cased.

// Every partition group, or the one named (trimmed).
RowList<TDBPartitionGroup> GetPartitionGroupList(db::Connection& connection, const QString& name);
// The named partition group; none when the catalog holds no such group.
std::optional<TDBPartitionGroup> GetPartitionGroup(db::Connection& connection, const QString& name);
// The partitions of a partition group (of every group when the name is empty).
RowList<TDbPartitionGroupDef> GetPartitionGroupDefinition(db::Connection& connection,
                                                          const QString& name);
// The paths of a storage group per database partition (of every group when the name is
// empty); the name is not trimmed.
RowList<TStorageGroups> GetStorageGroupPaths(db::Connection& connection, const QString& name);

// The statements, for the journal checks of the tests.
QString PartitionGroupListSql(const QString& name);
QString PartitionGroupDefinitionSql(const QString& name);
QString StorageGroupPathsSql(const QString& name);
