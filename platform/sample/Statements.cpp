#include "platform/sample/Statements.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/CreateRole.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/DdlGeneration.h"
#include "platform/sample/GrantConnect.h"
#include "platform/sample/GrantRevoke.h"
#include "platform/sample/IndexAlter.h"
#include "platform/sample/RoutineAdmin.h"
#include "platform/sample/SequenceAlter.h"
#include "platform/sample/State.h"
#include "platform/sample/StorageAlter.h"
#include "platform/sample/WlmAlter.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace sample {

using namespace sql;

namespace {

bool isSysadm(const SessionContext& s) {
    const model::User* u = s.state.database.user(s.user);
    return u && u->sysadm;
}

db::DbError noAuthority(const QString& user) {
    return errors::make(-1092,
                        QStringLiteral("The requested command or operation failed because the "
                                       "user ID does not have the authority to perform the "
                                       "requested command or operation.  User ID: \"%1\".")
                            .arg(user),
                        QStringLiteral("42501"));
}

// FORCE APPLICATION (h1, h2, ...) removes the applications and their monitor rows.
void forceApplications(SessionContext& s, const QString& command) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*FORCE\s+APPLICATION\s*\(\s*([0-9,\s]+)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression all(QStringLiteral(R"(^\s*FORCE\s+APPLICATION\s+ALL\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<qint64> handles;
    const auto m = re.match(command);
    if (m.hasMatch()) {
        for (const QString& h : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            handles << h.trimmed().toLongLong();
    } else if (all.match(command).hasMatch()) {
        for (const model::Application& a : s.state.database.applications)
            handles << a.handle;
    } else {
        const Tokens t = tokenize(command);
        throw errors::unexpectedToken(t.size() > 2 ? t[2].text : command, QStringLiteral("FORCE"));
    }
    if (!isSysadm(s))
        throw noAuthority(s.user);
    auto& apps = s.state.database.applications;
    apps.erase(
        std::remove_if(apps.begin(), apps.end(),
                       [&](const model::Application& a) { return handles.contains(a.handle); }),
        apps.end());
    auto& statements = s.state.database.statements;
    statements.erase(
        std::remove_if(statements.begin(), statements.end(),
                       [&](const model::Statement& x) { return handles.contains(x.agent); }),
        statements.end());
    writer::rewriteApplicationObjects(s.state.db, s.state.database);
}

void adminCmd(SessionContext& s, const QStringList& args) {
    if (args.size() != 1)
        throw errors::noRoutine(QStringLiteral("ADMIN_CMD"), QStringLiteral("PROCEDURE"));
    const QString command = args.first().trimmed();
    if (command.startsWith(QLatin1String("FORCE"), Qt::CaseInsensitive))
        return forceApplications(s, command);
    const Tokens t = tokenize(command);
    throw errors::unexpectedToken(t.empty() ? command : t.front().text,
                                  QStringLiteral("BEGIN-OF-STATEMENT"));
}

// CALL [schema.]name('text', 'text' ...) with literal arguments.
qint64 callStatement(SessionContext& s, const Tokens& t, const QString&) {
    size_t i = 1;
    if (i + 2 < t.size() && t[i + 1].isPunct("."))
        i += 2;
    if (i >= t.size() || t[i].kind != Tok::Word)
        throw errors::unexpectedToken(i < t.size() ? t[i].text : QStringLiteral("END-OF-STATEMENT"),
                                      QStringLiteral("CALL"));
    const QString name = t[i].upper;
    QStringList args;
    if (i + 1 < t.size()) {
        if (!t[i + 1].isPunct("("))
            throw errors::unexpectedToken(t[i + 1].text, t[i].text);
        const size_t close = matching(t, i + 1);
        if (close == size_t(-1) || close + 1 != t.size())
            throw errors::unexpectedToken(close == size_t(-1) ? QStringLiteral("END-OF-STATEMENT")
                                                              : t[close + 1].text,
                                          QStringLiteral(")"));
        for (const auto& [b, e] : splitArgs(t, i + 1, close)) {
            if (e == b + 1 && t[b].kind == Tok::String)
                args << literalValue(t[b]);
            else if (e == b + 1 && t[b].is("NULL"))
                args << QString();
            else
                args << join(t, b, e);
        }
    }
    callProcedure(s, name, args);
    return 0;
}

// The schemas of the catalog, whose objects no INSERT, UPDATE or DELETE changes (SYSSTAT's
// statistics views are updatable).
bool isCatalogSchema(const QString& schema) {
    static const QStringList schemas = {QStringLiteral("SYSCAT"), QStringLiteral("SYSIBM"),
                                        QStringLiteral("SYSIBMADM")};
    return schemas.contains(schema);
}

// INSERT INTO, UPDATE, DELETE FROM a catalog object: the catalog tables (SYSIBM.SYS...)
// are system objects, the views over them read-only targets. Other targets hold no rows
// here and stay unknown statements.
qint64 changeStatement(SessionContext&, const Tokens& t, const QString&) {
    size_t at = 1;
    if (at < t.size() && (t[at].is("INTO") || t[at].is("FROM")))
        ++at;
    const bool qualified = at + 2 < t.size() && t[at].kind == Tok::Word && t[at + 1].isPunct(".") &&
                           t[at + 2].kind == Tok::Word;
    if (qualified && isCatalogSchema(t[at].upper)) {
        const bool table = t[at].is("SYSIBM") && !t[at + 2].is("SYSDUMMY1");
        if (table)
            throw errors::make(
                -607, QStringLiteral("\"%1\" is not defined for system objects.").arg(t[0].upper),
                QStringLiteral("42832"));
        throw errors::make(-150,
                           QStringLiteral("The target fullselect, view, typed table, "
                                          "materialized query table, range-clustered table, or "
                                          "staging table in the INSERT, DELETE, UPDATE, MERGE, "
                                          "or TRUNCATE statement is a target for which the "
                                          "requested operation is not permitted."),
                           QStringLiteral("42807"));
    }
    throw errors::unexpectedToken(t.front().text, QStringLiteral("BEGIN-OF-STATEMENT"));
}

} // namespace

const std::vector<StatementHandler>& statementHandlers() {
    static const std::vector<StatementHandler> handlers = {
        {{QStringLiteral("CALL")}, callStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("TABLESPACE")}, alterTablespaceStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("TABLE")}, alterTableStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("SEQUENCE")}, alterSequenceStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("INDEX")}, alterIndexStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("WORKLOAD")}, alterWorkloadStatement},
        {{QStringLiteral("ALTER"), QStringLiteral("WORK"), QStringLiteral("CLASS"),
          QStringLiteral("SET")},
         alterWorkClassSetStatement},
        {{QStringLiteral("GRANT"), QStringLiteral("CONNECT"), QStringLiteral("ON"),
          QStringLiteral("DATABASE")},
         grantConnectStatement},
        {{QStringLiteral("GRANT")}, grantStatement},
        {{QStringLiteral("REVOKE")}, revokeStatement},
        {{QStringLiteral("CREATE"), QStringLiteral("ROLE")}, createRoleStatement},
        {{QStringLiteral("INSERT")}, changeStatement},
        {{QStringLiteral("UPDATE")}, changeStatement},
        {{QStringLiteral("DELETE")}, changeStatement},
    };
    return handlers;
}

const std::vector<ProcedureEntry>& procedures() {
    static const std::vector<ProcedureEntry> list = {
        {QStringLiteral("ADMIN_CMD"), adminCmd},
        {QStringLiteral("REBIND_ROUTINE_PACKAGE"), rebindRoutinePackage},
        {QStringLiteral("ADMIN_REVALIDATE_DB_OBJECTS"), adminRevalidateDbObjects},
        {QStringLiteral("DB2LK_GENERATE_DDL"), generateDdl},
        {QStringLiteral("WLM_CANCEL_ACTIVITY"), wlmCancelActivity},
    };
    return list;
}

qint64 executeStatement(SessionContext& session, const QString& text) {
    const Tokens t = tokenize(text);
    if (t.empty())
        throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"),
                                      QStringLiteral("BEGIN-OF-STATEMENT"));
    for (const StatementHandler& h : statementHandlers()) {
        bool match = h.leadingWords.size() <= qsizetype(t.size());
        for (qsizetype k = 0; match && k < h.leadingWords.size(); ++k)
            match = t[size_t(k)].upper == h.leadingWords[k];
        if (match)
            return h.run(session, t, text);
    }
    throw errors::unexpectedToken(t.front().text, QStringLiteral("BEGIN-OF-STATEMENT"));
}

void callProcedure(SessionContext& session, const QString& procedure, const QStringList& args) {
    const QString name = procedure.section(QLatin1Char('.'), -1).trimmed().toUpper();
    for (const ProcedureEntry& p : procedures())
        if (p.name == name)
            return p.run(session, args);
    throw errors::noRoutine(name, QStringLiteral("PROCEDURE"));
}

} // namespace sample
