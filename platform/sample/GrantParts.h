#pragma once

#include "platform/sample/StatementCursor.h"
#include "platform/sample/Statements.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct sqlite3;

// What GRANT and REVOKE statements share: the grantee list, the checks on a grantee, and
// small catalog queries with text parameters.
namespace sample::grants {

// The database authorities as GRANT and the authorities function name them, with their
// SYSCAT.DBAUTH column.
inline constexpr std::pair<const char*, const char*> kDatabaseAuthorities[] = {
    {"ACCESSCTRL", "ACCESSCTRLAUTH"},
    {"BINDADD", "BINDADDAUTH"},
    {"CONNECT", "CONNECTAUTH"},
    {"CREATETAB", "CREATETABAUTH"},
    {"CREATE_EXTERNAL_ROUTINE", "EXTERNALROUTINEAUTH"},
    {"CREATE_NOT_FENCED_ROUTINE", "NOFENCEAUTH"},
    {"DATAACCESS", "DATAACCESSAUTH"},
    {"DBADM", "DBADMAUTH"},
    {"EXPLAIN", "EXPLAINAUTH"},
    {"IMPLICIT_SCHEMA", "IMPLSCHEMAAUTH"},
    {"LOAD", "LOADAUTH"},
    {"QUIESCE_CONNECT", "QUIESCECONNECTAUTH"},
    {"SECADM", "SECURITYADMAUTH"},
    {"SQLADM", "SQLADMAUTH"},
    {"WLMADM", "WLMADMAUTH"},
};

struct Grantee {
    QString name;
    QString type; // "U", "G" or "R"; PUBLIC is a group
};

// [USER|GROUP|ROLE] name | PUBLIC, separated by commas; stops before WITH, BY and RESTRICT.
std::vector<Grantee> granteeList(StatementCursor& c);

// True while the statement yields a row.
bool exists(sqlite3* db, const QString& sql, const QStringList& params);
void run(sqlite3* db, const QString& sql, const QStringList& params);
// The first column of the first row as text; empty without a row.
QString value(sqlite3* db, const QString& sql, const QStringList& params);

// Whose privileges the session's user acts with: the user itself, PUBLIC, the user's groups
// and every role granted to any of them or to such a role, each with its type (a group named
// like a user is not that user). DB2 counts them all for the dynamic statements checked here.
std::vector<Grantee> sessionIds(const SessionContext& s);

// One of the SYSCAT.DBAUTH columns held by any of the session's ids.
bool holdsDatabaseAuthority(const SessionContext& s, const QStringList& columns);

// A row of a catalog view of grants that `condition` selects (its parameters ?1, ?2, ...
// from `params`), granted to any of the session's ids.
bool heldBySession(const SessionContext& s, const char* view, const QString& condition,
                   const QStringList& params);

// DBADM, or ALTERIN on the schema, held by any of the session's ids: what lets DB2 alter an
// object of the schema that the user does not own.
bool holdsDbadmOrAlterIn(const SessionContext& s, const QString& schema);

// ACCESSCTRL or SECADM (or, with secadmOnly, SECADM), held by any of the session's ids.
bool holdsAccessControl(const SessionContext& s, bool secadmOnly = false);

// A grantee DB2 refuses: the grantor itself (SQL0554N), a role that does not exist (SQL0204N).
void checkGrantee(const SessionContext& s, const Grantee& g);

// Lists a new grantee among the authorization ids and has its authorities read anew.
void noteGrantee(const SessionContext& s, const Grantee& g);

} // namespace sample::grants
