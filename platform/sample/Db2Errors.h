#pragma once

#include "platform/db/DbError.h"

#include <QString>

// DB2-style failures: "SQLnnnnN  message.  SQLSTATE=nnnnn" (DB2 puts two blanks after the
// code and before SQLSTATE).
namespace sample::errors {

db::DbError make(int sqlcode, const QString& text, const QString& sqlState);

db::DbError undefinedName(const QString& name);                          // SQL0204N
db::DbError unknownColumn(const QString& name);                          // SQL0206N
db::DbError ambiguousColumn(const QString& name);                        // SQL0203N
db::DbError unexpectedToken(const QString& token, const QString& after); // SQL0104N
db::DbError noRoutine(const QString& name, const QString& type);         // SQL0440N
db::DbError notAuthorized(const QString& user, const QString& operation,
                          const QString& object);                             // SQL0551N
db::DbError clauseNotSupported(const QString& clause);                        // SQL0109N
db::DbError loginFailed();                                                    // SQL30082N reason 24
db::DbError systemError(const QString& reason);                               // SQL0901N
db::DbError tooComplex();                                                     // SQL0101N
db::DbError invalidCharacter(const QString& character, const QString& after); // SQL0007N
db::DbError nameTooLong(const QString& name);                                 // SQL0107N
db::DbError stringTooLong(const QString& constant);                           // SQL0102N
db::DbError emptyDelimitedName();                                             // SQL0113N
db::DbError badEscape();                                                      // SQL0130N
db::DbError badEscapeSequence(); // SQL0130N, an escape before another character

// Turns an SQLite error text into the DB2 error a server would give for the same fault.
db::DbError fromSqlite(const QString& sqliteMessage);

} // namespace sample::errors
