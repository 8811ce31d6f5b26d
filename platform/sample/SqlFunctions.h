#pragma once

#include <QString>

struct sqlite3;

namespace sample {

// Registers the DB2 scalar functions the translation maps to (db2_varchar, db2_dec, ...).
// partitionCount is read at each call of the partition functions.
void registerSqlFunctions(sqlite3* db, const int* partitionCount);

// UPPER and LOWER as DB2 does them in a Unicode database: each character becomes its
// one-character counterpart unless that is of another length in bytes (ß and ı stay).
QString Db2UpperCase(const QString& text);
QString Db2LowerCase(const QString& text);

// The database partition of a row whose distribution value reads as text (NODENUMBER).
int PartitionOfValue(const QString& text, int partitionCount);

} // namespace sample
