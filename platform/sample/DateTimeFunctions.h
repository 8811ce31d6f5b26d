#pragma once

#include <QString>

struct sqlite3;

namespace sample {

// Registers the DB2 date-time functions the translation maps to (db2_timestamp, db2_add, ...).
void registerDateTimeFunctions(sqlite3* db);

// CHAR of a stored date-time value in DB2's ISO form (yyyy-mm-dd-hh.mm.ss.ffffff for a
// timestamp); false when the text is no stored date-time.
bool dateTimeCharForm(const QString& stored, QString* out);

} // namespace sample
