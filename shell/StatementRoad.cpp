#include "shell/StatementRoad.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

void ShowOutcome(QWidget* parent, const CommandOutcome& outcome) {
    if (outcome.text.isEmpty())
        return;
    if (outcome.failed)
        Dialogs().error(parent, outcome.text);
    else
        Dialogs().message(parent, outcome.text);
}

QString FailureText(const QString& message, int nativeCode) {
    if (!message.trimmed().isEmpty())
        return message;
    if (nativeCode != 0)
        return QStringLiteral("Database error %1").arg(nativeCode);
    return QStringLiteral("unknown database error");
}

TCustomCommand ExecuteDirectCommand(db::Connection& connection, const QString& statement) {
    TCustomCommand outcome = NewCustomCommand();
    outcome.COMMAND = statement;
    try {
        outcome.COMMANDRESULT = connection.executeDirect(statement);
    } catch (const db::DbError& error) {
        outcome.COMMANDRESULT = 0;
        outcome.EXCEPTIONMSG = FailureText(error.message(), error.nativeCode());
    }
    return outcome;
}

void ExecuteCommand(db::Connection& connection, const QString& command, QString& result) {
    // The hourglass stays while the statement runs; the guard restores it also on failure.
    HourglassGuard hourglass;
    LetEventsThrough();
    result.clear();
    const TCustomCommand outcome = ExecuteDirectCommand(connection, command);
    result = outcome.EXCEPTIONMSG.isEmpty() ? command : outcome.EXCEPTIONMSG;
}
