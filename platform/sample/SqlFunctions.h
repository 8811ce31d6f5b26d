#pragma once

#include <QString>

struct sqlite3;

namespace sample {

// Registers the DB2 scalar functions the translation maps to (db2_varchar, db2_dec, ...).
// partitionCount is read at each call of the partition functions.
void registerSqlFunctions(sqlite3* db, const int* partitionCount);

// The database partition of a row whose distribution value reads as text (NODENUMBER).
int PartitionOfValue(const QString& text, int partitionCount);

} // namespace sample
