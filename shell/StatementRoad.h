#pragma once

#include "model/CommandRows.h"

#include <QString>

class QWidget;

namespace db {
class Connection;
}

// Runs one changing statement directly; a database error is kept in EXCEPTIONMSG (never
// empty on failure), anything else goes on to the caller.
TCustomCommand ExecuteDirectCommand(db::Connection& connection, const QString& statement);

// The changing road: result is the statement itself on success, the database's error text
// otherwise; callers compare the two. Shows nothing itself.
void ExecuteCommand(db::Connection& connection, const QString& command, QString& result);

// What a changing statement ended with: the text to show and whether it failed.
struct CommandOutcome {
    QString text;
    bool failed = false;
};
// A failure in the error box, a success in a message box; an empty text shows nothing.
void ShowOutcome(QWidget* parent, const CommandOutcome& outcome);

// The error text to report for a failure whose own message may be empty.
QString FailureText(const QString& message, int nativeCode);
