#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Readers keyed by an authorization id: the ids the database knows, and what one id (a
// user, a group or a role, told apart by its type letter) holds. Ids come from the catalog
// and are compared as stored, so an id with lower-case letters finds its own rows.

// What one by-grantee statement reads.
enum class GranteeKind {
    Table,
    TableSpace,
    Routine,
    Database,
    Index,
    Sequence,
    Schema,
    Module,
    Workload,
    Role,
    Package,
};

// The statement texts, as sent.
QStringList AuthorizationIdsSql();
QString AuthoritiesSql(const QString& authId, const QString& authIdType);
QString GroupsSql(const QString& authId);
QString RoleAuthorizationsSql(const QString& roleName);
QString GranteeSql(GranteeKind kind, const QString& grantee, const QString& granteeType);

// Roles (but SYSROLE...), then groups, then users, each by name.
RowList<TDatabaseUser> GetAuthorizationIds(db::Connection& connection);
RowList<TAuth_List_authorities_for_ID>
GetAuthorities4AuthId(db::Connection& connection, const QString& authId, const QString& authIdType);
RowList<TUserGroup> GetGroups4AuthId(db::Connection& connection, const QString& authId);
// Every member of the role; every row of SYSCAT.ROLEAUTH for an empty name.
RowList<TRoleUser> GetRoleAuthorizations(db::Connection& connection, const QString& roleName);

// Never empty: a grantee without database authorities gets one row of "*" flags granted by
// placeholderGrantor.
RowList<TUserDatabaseAuthorization>
GetDatabaseAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                 const QString& granteeType, const QString& placeholderGrantor);
RowList<TUserTableAuthorization> GetTableAuthorityList4Grantee(db::Connection& connection,
                                                               const QString& grantee,
                                                               const QString& granteeType);
RowList<TUserTableSpaceAuthorization>
GetTableSpaceAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                   const QString& granteeType);
RowList<TUserRoutineAuthorization> GetRoutineAuthorityList4Grantee(db::Connection& connection,
                                                                   const QString& grantee,
                                                                   const QString& granteeType);
RowList<TUserSchemaAuthorization> GetSchemaAuthorityList4Grantee(db::Connection& connection,
                                                                 const QString& grantee,
                                                                 const QString& granteeType);
RowList<TSequenceAuthorization> GetSequenceAuthorityList4Grantee(db::Connection& connection,
                                                                 const QString& grantee,
                                                                 const QString& granteeType);
RowList<TIndexAuthorization> GetIndexAuthorityList4Grantee(db::Connection& connection,
                                                           const QString& grantee,
                                                           const QString& granteeType);
RowList<TModuleAuthorization> GetModuleAuthorityList4Grantee(db::Connection& connection,
                                                             const QString& grantee,
                                                             const QString& granteeType);
RowList<TPackageAuthorization> GetGranteePackageAuthorizations(db::Connection& connection,
                                                               const QString& grantee,
                                                               const QString& granteeType);
RowList<TWorkLoadMAuthorization> GetGranteeWorkloadAuthorizations(db::Connection& connection,
                                                                  const QString& grantee,
                                                                  const QString& granteeType);
RowList<TRoleAuthorization> GetRoleAuthorityList4Grantee(db::Connection& connection,
                                                         const QString& grantee,
                                                         const QString& granteeType);
