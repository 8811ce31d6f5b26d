#pragma once

#include <QString>

// The outcome of one executed changing statement.
struct TCustomCommand {
    QString COMMAND;        // the statement exactly as sent
    qint64 COMMANDRESULT{}; // rows affected; 0 when it failed
    QString EXCEPTIONMSG;   // the database's error text; empty on success
};

inline TCustomCommand NewCustomCommand() {
    return {};
}
