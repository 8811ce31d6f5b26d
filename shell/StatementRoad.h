#pragma once

#include "model/CommandRows.h"

#include <QString>

namespace db {
class Connection;
}

// Runs one changing statement directly; a database error is kept in EXCEPTIONMSG (never
// empty on failure), anything else goes on to the caller.
TCustomCommand ExecuteDirectCommand(db::Connection& connection, const QString& statement);

// The changing road: result is the statement itself on success, the database's error text
// otherwise; callers compare the two. Shows nothing itself.
void ExecuteCommand(db::Connection& connection, const QString& command, QString& result);

// The error text to report for a failure whose own message may be empty.
QString FailureText(const QString& message, int nativeCode);
