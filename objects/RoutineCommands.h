#pragma once

#include "model/ObjectRows.h"
#include "shell/StatementRoad.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The administrative calls of the Routines tab, with names quoted as literals.
QString RebindProcedureSql(const TProcedure& row);
QString RevalidateProcedureSql(const TProcedure& row);
QString RevalidateFunctionSql(const TFunction& row);

// What the administrator reads after one call: the upper-cased statement and " Successfuly
// Executed", or the statement and the database's error on the next line.
QString RoutineCommandReport(const QString& statement, const QString& result);

// Runs each statement through the changing road, in order, also after a failure; returns
// the reports, an empty line between two, as a failure when any statement failed.
CommandOutcome RunRoutineCommands(db::Connection& connection, const QStringList& statements);
