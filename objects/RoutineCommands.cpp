#include "objects/RoutineCommands.h"

#include "shell/SqlText.h"
#include "shell/StatementRoad.h"

#include <QString>
#include <QStringList>

QString RebindProcedureSql(const TProcedure& row) {
    return QStringLiteral("CALL SYSPROC.REBIND_ROUTINE_PACKAGE (") +
           sql::Quote(QStringLiteral("SP")) + QLatin1Char(',') +
           sql::Quote(row.PROCSCHEMA.trimmed()) + QStringLiteral(",'',") +
           sql::Quote(row.SPECIFICNAME.trimmed()) +
           QStringLiteral(",'RESOLVE ANY REOPT ONCE APREUSE YES')");
}

QString RevalidateProcedureSql(const TProcedure& row) {
    return QStringLiteral("call sysproc.admin_revalidate_db_objects('PROCEDURE',") +
           sql::Quote(row.PROCSCHEMA.trimmed()) + QLatin1Char(',') +
           sql::Quote(row.PROCNAME.trimmed()) + QLatin1Char(')');
}

QString RevalidateFunctionSql(const TFunction& row) {
    return QStringLiteral("call sysproc.admin_revalidate_db_objects('FUNCTION',") +
           sql::Quote(row.FUNCSCHEMA.trimmed()) + QLatin1Char(',') +
           sql::Quote(row.FUNCNAME.trimmed()) + QLatin1Char(')');
}

QString RoutineCommandReport(const QString& statement, const QString& result) {
    if (result == statement)
        return statement + QStringLiteral(" Successfuly Executed");
    return QStringLiteral("Command: ") + statement + QStringLiteral(" returned this error:\n") +
           result;
}

CommandOutcome RunRoutineCommands(db::Connection& connection, const QStringList& statements) {
    QStringList reports;
    bool failed = false;
    for (const QString& statement : statements) {
        QString result;
        ExecuteCommand(connection, statement, result);
        failed = failed || result != statement;
        reports << RoutineCommandReport(statement, result);
    }
    return {reports.join(QStringLiteral("\n\n")), failed};
}
