#pragma once

#include "model/ApplicationRows.h"
#include "model/CommandRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <span>

namespace db {
class Connection;
}

// A code of the server and the text the statement decodes it into.
struct CodeText {
    int code;
    const char* text;
};
std::span<const CodeText> ClientPlatforms();
std::span<const CodeText> ApplicationStatuses();
// A lock mode code and its description.
struct ModeText {
    const char* mode;
    const char* text;
};
std::span<const ModeText> LockModes();

// The statement texts, as sent.
QString ApplicationsRunningSql(const QString& databaseName, const QString& member);
QString AgentStatementsSql(const QString& databaseName, const QString& member,
                           const QString& agentId);
QString UnitOfWorkSql(int member, double handle);
QString AgentLockWaitsSql(const QString& databaseName, const QString& member,
                          const QString& agentId);
QString UtilitiesProgressSql();

// Applications with the statements of their agents, by agent id and newest statement first.
RowList<TApplication_Info> GetApplicationsRunning(db::Connection& connection,
                                                  const QString& databaseName,
                                                  const QString& member);
RowList<TStatement_Snaphot> GetAgentStatements(db::Connection& connection,
                                               const QString& databaseName, const QString& member,
                                               const QString& agentId);
RowList<Tmon_get_unit_of_work> GetUnitOfWorkStatus(db::Connection& connection, int member,
                                                   double handle);
RowList<TSnapshot_Lockwait> GetAgentLockWaits(db::Connection& connection,
                                              const QString& databaseName, const QString& member,
                                              const QString& agentId);
RowList<TSnapshot_Utilities_Progress> GetUtilitiesProgress(db::Connection& connection);

// FORCE APPLICATION through ADMIN_CMD; a failure of the database lands in EXCEPTIONMSG.
TCustomCommand ForceApplication(db::Connection& connection, const QString& idList);
