#pragma once

#include "platform/sample/SqlTokens.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace sample {

class State;

// Who runs a statement: the session's user and what the instance holds.
struct SessionContext {
    State& state;
    QString user; // upper case
    QVariantList outputs; // the output parameters a procedure sets, in order
};

// Statements other than queries, dispatched on their leading keywords. Later issues add
// GRANT, REVOKE, CREATE ROLE, ALTER ... by adding rows to these tables.
struct StatementHandler {
    QStringList leadingWords; // e.g. {"CALL"}, {"GRANT"}, {"CREATE", "ROLE"}
    std::function<qint64(SessionContext&, const sql::Tokens&, const QString& text)> run;
};

using ProcedureHandler = std::function<void(SessionContext&, const QStringList& arguments)>;

struct ProcedureEntry {
    QString name; // without schema
    ProcedureHandler run;
};

const std::vector<StatementHandler>& statementHandlers();
const std::vector<ProcedureEntry>& procedures();

// WLM_CANCEL_ACTIVITY(handle, uow id, activity id): ends the activity (ActivityStatements.cpp).
void wlmCancelActivity(SessionContext& session, const QStringList& args);

// Runs a changing statement or CALL; unknown statements fail with SQL0104N.
qint64 executeStatement(SessionContext& session, const QString& text);
// Runs a procedure with string arguments (the CALL of a stored-procedure object).
void callProcedure(SessionContext& session, const QString& procedure, const QStringList& args);

} // namespace sample
