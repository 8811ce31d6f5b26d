#pragma once

#include "platform/sample/SampleDatabase.h"

#include <QSet>
#include <QString>

struct sqlite3;

namespace sample {

// The sample's own tables with a few rows each, its views and aliases, as SQLite tables and
// views named "SCHEMA.NAME", so readers can count and distribute their rows.
// Returns the names created; dropped (the previous set) before creating again.
QSet<QString> writeUserData(sqlite3* db, const model::Database& d, const QSet<QString>& previous);

} // namespace sample
