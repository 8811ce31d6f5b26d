#pragma once

#include "model/StorageRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// The readers of the Tablespaces tab and of the windows of one tablespace. Each runs one
// statement, returns rows the caller owns and closes the connection, also when the
// statement fails (the database's error goes on to the caller). Readers whose columns
// depend on the server's release take it as db2Release (storage groups above 10).

// Every tablespace name, by name.
RowList<TTableSpaceName> GetTableSpaceNames(db::Connection& connection);

// SYSCAT.TABLESPACES; name: a search text, equal to or contained in the name in any case;
// an empty name lists every tablespace.
RowList<TTableSpace> GetTableSpaceList(db::Connection& connection, const QString& name, bool exact,
                                       double db2Release);

// State and space per tablespace and partition (perPartition), or one row per tablespace
// summed over its partitions; states its partitions differ in are all named (" / ").
RowList<TTableSpaceStatus> GetTableSpaceStatusList(db::Connection& connection, const QString& name,
                                                   bool exact, bool perPartition);

// One tablespace on one member, or summed over every member when member is below 0. An
// exact name is compared as the catalog stores it (callers pass names read from it). The
// summed row covers every member also where the members differ in a per-member column:
// the differing captions are then named in MEMBERS_DIFFER.
TTableSpaceData GetTableSpaceData(db::Connection& connection, const QString& name, bool exact,
                                  int member, double db2Release);

// The Graph View's rows: per tablespace and member, or one summed row per tablespace.
RowList<TTableSpaceData> GetTableSpaceDataList(db::Connection& connection, const QString& name,
                                               bool summed, bool exact);

// The smallest and the largest maximum size of one tablespace over its members, in bytes
// (-1: no maximum); no members when the monitor does not know the tablespace.
struct TableSpaceMaxSizes {
    int members = 0;
    double smallest = 0;
    double largest = 0;
};
TableSpaceMaxSizes GetTableSpaceMaxSizes(db::Connection& connection, const QString& name);

// The largest and the smallest partition of every tablespace spread over more than one
// partition, largest difference first.
RowList<TTableSpaceDiskSkewAnalysis> GetTableSpaceDiskSkew(db::Connection& connection,
                                                           const QString& name, bool exact);

// Containers per partition; objectType "tablespace" (the name) or "container" (part of the
// path), anything else every container.
RowList<TContainerInfo> GetTableSpaceContainers(db::Connection& connection,
                                                const QString& objectName,
                                                const QString& objectType);

// The statements, for the journal checks of the tests.
QString TableSpaceListSql(const QString& name, bool exact, double db2Release);
QString TableSpaceStatusListSql(const QString& name, bool exact, bool perPartition);
QString TableSpaceDataSql(const QString& name, bool exact, int member, double db2Release);
QString TableSpaceDataListSql(const QString& name, bool summed, bool exact);
QString TableSpaceDiskSkewSql(const QString& name, bool exact);
QString TableSpaceContainersSql(const QString& objectName, const QString& objectType);

// Whether file system caching is on: only where the tablespace asks for it (FS_CACHING 0).
// 1 is off, and 2 (not specified) runs without it for the tablespaces of this server.
inline bool FileSystemCachingEnabled(int fsCaching) {
    return fsCaching == 0;
}

// The rows of a summed read folded into one: additive columns summed, the others taken
// as MIN or MAX as the statement does; per-member columns that differ are joined (texts,
// blanks left out) or take the largest (numbers: the id that is set) and are named in
// MEMBERS_DIFFER.
TTableSpaceData MergeMemberRows(const RowList<TTableSpaceData>& rows);
