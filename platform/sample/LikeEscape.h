#pragma once

struct sqlite3;

namespace sample {

// LIKE ... ESCAPE as DB2 reads it: the escape character may precede only %, _ or itself
// (else SQL0130N, SQLSTATE 22025); an escape of other than one character is SQL0130N,
// SQLSTATE 22019. Matching stays case-sensitive, character by character.
void registerLikeEscape(sqlite3* db);

} // namespace sample
