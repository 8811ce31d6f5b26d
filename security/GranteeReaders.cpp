#include "security/GranteeReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

namespace {

// How one by-grantee statement is written: its base text ends in "GRANTEE = ", then the
// grantee, the grantee-type condition and the closing clause.
struct GranteeStatement {
    GranteeKind kind;
    const char* base;
    const char* typeCondition;
    const char* ending;
};

// clang-format off
constexpr GranteeStatement kGranteeStatements[] = {
    {GranteeKind::Table,
     "select grantor, grantorType, grantee, granteeType, tabschema, tabname, SELECTAUTH, "
     "UPDATEAUTH, CONTROLAUTH, ALTERAUTH, DELETEAUTH, INDEXAUTH, INSERTAUTH, REFAUTH from "
     "SYSCAT.TABAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::TableSpace,
     "select grantor, grantorType, grantee, granteeType, TBSPACE, USEAUTH from "
     "SYSCAT.TBSPACEAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Routine,
     "select grantor, grantorType, grantee, granteeType, SCHEMA, SPECIFICNAME, ROUTINETYPE, "
     "EXECUTEAUTH from SYSCAT.ROUTINEAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Database,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, BINDADDAUTH, CONNECTAUTH, "
     "CREATETABAUTH, DBADMAUTH, EXTERNALROUTINEAUTH, IMPLSCHEMAAUTH, LOADAUTH, NOFENCEAUTH, "
     "QUIESCECONNECTAUTH, LIBRARYADMAUTH, SECURITYADMAUTH, SQLADMAUTH, WLMADMAUTH, EXPLAINAUTH, "
     "DATAACCESSAUTH, ACCESSCTRLAUTH from SYSCAT.DBAUTH WHERE GRANTEE = ",
     " and  granteeType = ", " with UR"},
    {GranteeKind::Index,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, INDSCHEMA, INDNAME, CONTROLAUTH from "
     "SYSCAT.INDEXAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Sequence,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SEQSCHEMA, SEQNAME, ALTERAUTH, "
     "USAGEAUTH from SYSCAT.SEQUENCEAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Schema,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SCHEMANAME, ALTERINAUTH, CREATEINAUTH, "
     "DROPINAUTH  from SYSCAT.SCHEMAAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Module,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, MODULEID, MODULESCHEMA, MODULENAME, "
     "EXECUTEAUTH from SYSCAT.MODULEAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Workload,
     "select WORKLOADID, WORKLOADNAME, GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, USAGEAUTH "
     "from SYSCAT.WORKLOADAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Role,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, ROLENAME, ROLEID, ADMIN from "
     "SYSCAT.ROLEAUTH WHERE GRANTEE = ", " and  granteeType = ", " with UR"},
    {GranteeKind::Package,
     "SELECT PKGSCHEMA, PKGNAME, GRANTOR, GRANTORTYPE, GRANTEE,  GRANTEETYPE,  EXECUTEAUTH, "
     "CONTROLAUTH, BINDAUTH from SYSCAT.PACKAGEAUTH where GRANTEE = ", " and GRANTEETYPE = ",
     " WITH UR"},
};
// clang-format on

QString text(const db::Dataset& ds, const char* column) {
    return ds.text(QLatin1StringView(column));
}
QString trimmed(const db::Dataset& ds, const char* column) {
    return ds.text(QLatin1StringView(column)).trimmed();
}
int integer(const db::Dataset& ds, const char* column) {
    return int(ds.integer(QLatin1StringView(column)));
}

// The sixteen database authorities, in the order of the statement and the grid.
constexpr QString TUserDatabaseAuthorization::*kDatabaseAuthorities[] = {
    &TUserDatabaseAuthorization::BINDADDAUTH,
    &TUserDatabaseAuthorization::CONNECTAUTH,
    &TUserDatabaseAuthorization::CREATETABAUTH,
    &TUserDatabaseAuthorization::DBADMAUTH,
    &TUserDatabaseAuthorization::EXTERNALROUTINEAUTH,
    &TUserDatabaseAuthorization::IMPLSCHEMAAUTH,
    &TUserDatabaseAuthorization::LOADAUTH,
    &TUserDatabaseAuthorization::NOFENCEAUTH,
    &TUserDatabaseAuthorization::QUIESCECONNECTAUTH,
    &TUserDatabaseAuthorization::LIBRARYADMAUTH,
    &TUserDatabaseAuthorization::SECURITYADMAUTH,
    &TUserDatabaseAuthorization::SQLADMAUTH,
    &TUserDatabaseAuthorization::WLMADMAUTH,
    &TUserDatabaseAuthorization::EXPLAINAUTH,
    &TUserDatabaseAuthorization::DATAACCESSAUTH,
    &TUserDatabaseAuthorization::ACCESSCTRLAUTH,
};
constexpr const char* kDatabaseAuthorityColumns[] = {
    "BINDADDAUTH",         "CONNECTAUTH",    "CREATETABAUTH",   "DBADMAUTH",
    "EXTERNALROUTINEAUTH", "IMPLSCHEMAAUTH", "LOADAUTH",        "NOFENCEAUTH",
    "QUIESCECONNECTAUTH",  "LIBRARYADMAUTH", "SECURITYADMAUTH", "SQLADMAUTH",
    "WLMADMAUTH",          "EXPLAINAUTH",    "DATAACCESSAUTH",  "ACCESSCTRLAUTH",
};

} // namespace

QStringList AuthorizationIdsSql() {
    return {QStringLiteral("select Rolename AUTHID, 'R'  authidtype from  SYSCAT.ROLES  WHERE 1 = "
                           "1  and Rolename not like 'SYSROLE%' order by Rolename with UR"),
            QStringLiteral("select distinct AUTHID , authidtype from SYSIBMADM.AUTHORIZATIONIDS "
                           "where authidtype in (  'G'  )  order by AUTHID with UR"),
            QStringLiteral("select distinct AUTHID, authidtype from SYSIBMADM.AUTHORIZATIONIDS "
                           "where authidtype  =  'U'  order by AUTHID with UR")};
}

QString AuthoritiesSql(const QString& authId, const QString& authIdType) {
    return QStringLiteral(
               "SELECT AUTHORITY, D_USER, D_GROUP, D_PUBLIC, ROLE_USER, ROLE_GROUP, "
               "ROLE_PUBLIC, D_ROLE  FROM TABLE (SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID "
               "( ") +
           sql::Quote(authId) + QStringLiteral(", ") + sql::Quote(authIdType) +
           QStringLiteral(")) as T with UR");
}

QString GroupsSql(const QString& authId) {
    return QStringLiteral("SELECT * FROM TABLE (SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID(") +
           sql::Quote(authId) + QStringLiteral(")) AS T WITH UR");
}

QString RoleAuthorizationsSql(const QString& roleName) {
    QString sql = QStringLiteral("select ROLEID, ROLENAME, GRANTOR, GRANTORTYPE, GRANTEE, "
                                 "GRANTEETYPE, ADMIN from SYSCAT.roleauth WHERE 1 =1");
    if (!roleName.isEmpty())
        sql += QStringLiteral(" and ROLENAME = ") + sql::Quote(roleName);
    return sql + QStringLiteral("  with UR");
}

QString GranteeSql(GranteeKind kind, const QString& grantee, const QString& granteeType) {
    for (const GranteeStatement& s : kGranteeStatements)
        if (s.kind == kind)
            return QLatin1StringView(s.base) + sql::Quote(grantee) +
                   QLatin1StringView(s.typeCondition) + sql::Quote(granteeType) +
                   QLatin1StringView(s.ending);
    return {};
}

RowList<TDatabaseUser> GetAuthorizationIds(db::Connection& connection) {
    RowList<TDatabaseUser> ids;
    const QStringList statements = AuthorizationIdsSql();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const AfterRead after = i + 1 < statements.size() ? AfterRead::KeepOpen : AfterRead::Close;
        RowList<TDatabaseUser> part = ReadRows<TDatabaseUser>(
            connection, statements[i],
            [](const db::Dataset& ds, TDatabaseUser& r) {
                r.USERNAME = trimmed(ds, "AUTHID");
                r.USERTYPE = trimmed(ds, "authidtype");
            },
            after);
        for (auto& row : part)
            ids.push_back(std::move(row));
    }
    return ids;
}

RowList<TAuth_List_authorities_for_ID> GetAuthorities4AuthId(db::Connection& connection,
                                                             const QString& authId,
                                                             const QString& authIdType) {
    return ReadRows<TAuth_List_authorities_for_ID>(
        connection, AuthoritiesSql(authId, authIdType),
        [](const db::Dataset& ds, TAuth_List_authorities_for_ID& r) {
            r.AUTHORITY = text(ds, "AUTHORITY");
            r.D_USER = text(ds, "D_USER");
            r.D_GROUP = text(ds, "D_GROUP");
            r.D_PUBLIC = text(ds, "D_PUBLIC");
            r.ROLE_USER = text(ds, "ROLE_USER");
            r.ROLE_GROUP = text(ds, "ROLE_GROUP");
            r.ROLE_PUBLIC = text(ds, "ROLE_PUBLIC");
            r.D_ROLE = text(ds, "D_ROLE");
        });
}

RowList<TUserGroup> GetGroups4AuthId(db::Connection& connection, const QString& authId) {
    return ReadRows<TUserGroup>(connection, GroupsSql(authId),
                                [&authId](const db::Dataset& ds, TUserGroup& r) {
                                    r.USER = authId;
                                    r.USERGROUP = text(ds, "GROUP");
                                });
}

RowList<TRoleUser> GetRoleAuthorizations(db::Connection& connection, const QString& roleName) {
    return ReadRows<TRoleUser>(connection, RoleAuthorizationsSql(roleName),
                               [](const db::Dataset& ds, TRoleUser& r) {
                                   r.ROLEID = integer(ds, "ROLEID");
                                   r.ROLENAME = text(ds, "ROLENAME");
                                   r.GRANTOR = text(ds, "GRANTOR");
                                   r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                   r.GRANTEE = text(ds, "GRANTEE");
                                   r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                   r.ADMIN = text(ds, "ADMIN");
                               });
}

RowList<TUserDatabaseAuthorization>
GetDatabaseAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                 const QString& granteeType, const QString& placeholderGrantor) {
    RowList<TUserDatabaseAuthorization> rows = ReadRows<TUserDatabaseAuthorization>(
        connection, GranteeSql(GranteeKind::Database, grantee, granteeType),
        [](const db::Dataset& ds, TUserDatabaseAuthorization& r) {
            r.GRANTOR = trimmed(ds, "GRANTOR");
            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
            r.GRANTEE = trimmed(ds, "GRANTEE");
            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
            for (size_t i = 0; i < std::size(kDatabaseAuthorities); ++i)
                r.*kDatabaseAuthorities[i] = text(ds, kDatabaseAuthorityColumns[i]);
        });
    if (rows.empty()) {
        auto placeholder = std::make_unique<TUserDatabaseAuthorization>();
        placeholder->GRANTOR = placeholderGrantor;
        placeholder->GRANTORTYPE = QStringLiteral("U");
        placeholder->GRANTEE = grantee;
        placeholder->GRANTEETYPE = granteeType;
        for (QString TUserDatabaseAuthorization::*flag : kDatabaseAuthorities)
            (*placeholder).*flag = QStringLiteral("*");
        rows.push_back(std::move(placeholder));
    }
    return rows;
}

RowList<TUserTableAuthorization> GetTableAuthorityList4Grantee(db::Connection& connection,
                                                               const QString& grantee,
                                                               const QString& granteeType) {
    return ReadRows<TUserTableAuthorization>(connection,
                                             GranteeSql(GranteeKind::Table, grantee, granteeType),
                                             [](const db::Dataset& ds, TUserTableAuthorization& r) {
                                                 r.GRANTOR = trimmed(ds, "GRANTOR");
                                                 r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                                 r.GRANTEE = trimmed(ds, "GRANTEE");
                                                 r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                                 r.TABSCHEMA = trimmed(ds, "TABSCHEMA");
                                                 r.TABNAME = trimmed(ds, "TABNAME");
                                                 r.SELECTAUTH = text(ds, "SELECTAUTH");
                                                 r.UPDATEAUTH = text(ds, "UPDATEAUTH");
                                                 r.CONTROLAUTH = text(ds, "CONTROLAUTH");
                                                 r.ALTERAUTH = text(ds, "ALTERAUTH");
                                                 r.DELETEAUTH = text(ds, "DELETEAUTH");
                                                 r.INDEXAUTH = text(ds, "INDEXAUTH");
                                                 r.INSERTAUTH = text(ds, "INSERTAUTH");
                                                 r.REFAUTH = text(ds, "REFAUTH");
                                             });
}

RowList<TUserTableSpaceAuthorization>
GetTableSpaceAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                   const QString& granteeType) {
    return ReadRows<TUserTableSpaceAuthorization>(
        connection, GranteeSql(GranteeKind::TableSpace, grantee, granteeType),
        [](const db::Dataset& ds, TUserTableSpaceAuthorization& r) {
            r.GRANTOR = trimmed(ds, "GRANTOR");
            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
            r.GRANTEE = trimmed(ds, "GRANTEE");
            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
            r.TABLESPACE = text(ds, "TBSPACE");
            r.USEAUTH = text(ds, "USEAUTH");
        });
}

RowList<TUserRoutineAuthorization> GetRoutineAuthorityList4Grantee(db::Connection& connection,
                                                                   const QString& grantee,
                                                                   const QString& granteeType) {
    return ReadRows<TUserRoutineAuthorization>(
        connection, GranteeSql(GranteeKind::Routine, grantee, granteeType),
        [](const db::Dataset& ds, TUserRoutineAuthorization& r) {
            r.GRANTOR = trimmed(ds, "GRANTOR");
            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
            r.GRANTEE = trimmed(ds, "GRANTEE");
            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
            r.ROUTINESCHEMA = text(ds, "SCHEMA");
            r.SPECIFICNAME = text(ds, "SPECIFICNAME");
            r.ROUTINETYPE = text(ds, "ROUTINETYPE");
            r.EXECUTEAUTH = text(ds, "EXECUTEAUTH");
        });
}

RowList<TUserSchemaAuthorization> GetSchemaAuthorityList4Grantee(db::Connection& connection,
                                                                 const QString& grantee,
                                                                 const QString& granteeType) {
    return ReadRows<TUserSchemaAuthorization>(
        connection, GranteeSql(GranteeKind::Schema, grantee, granteeType),
        [](const db::Dataset& ds, TUserSchemaAuthorization& r) {
            r.GRANTOR = trimmed(ds, "GRANTOR");
            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
            r.GRANTEE = trimmed(ds, "GRANTEE");
            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
            r.SCHEMANAME = trimmed(ds, "SCHEMANAME");
            r.ALTERINAUTH = text(ds, "ALTERINAUTH");
            r.CREATEINAUTH = text(ds, "CREATEINAUTH");
            r.DROPINAUTH = text(ds, "DROPINAUTH");
        });
}

RowList<TSequenceAuthorization> GetSequenceAuthorityList4Grantee(db::Connection& connection,
                                                                 const QString& grantee,
                                                                 const QString& granteeType) {
    return ReadRows<TSequenceAuthorization>(connection,
                                            GranteeSql(GranteeKind::Sequence, grantee, granteeType),
                                            [](const db::Dataset& ds, TSequenceAuthorization& r) {
                                                r.GRANTOR = text(ds, "GRANTOR");
                                                r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                                r.GRANTEE = text(ds, "GRANTEE");
                                                r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                                r.SEQSCHEMA = text(ds, "SEQSCHEMA");
                                                r.SEQNAME = text(ds, "SEQNAME");
                                                r.ALTERAUTH = text(ds, "ALTERAUTH");
                                                r.USAGEAUTH = text(ds, "USAGEAUTH");
                                            });
}

RowList<TIndexAuthorization> GetIndexAuthorityList4Grantee(db::Connection& connection,
                                                           const QString& grantee,
                                                           const QString& granteeType) {
    return ReadRows<TIndexAuthorization>(connection,
                                         GranteeSql(GranteeKind::Index, grantee, granteeType),
                                         [](const db::Dataset& ds, TIndexAuthorization& r) {
                                             r.GRANTOR = text(ds, "GRANTOR");
                                             r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                             r.GRANTEE = text(ds, "GRANTEE");
                                             r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                             r.INDSCHEMA = trimmed(ds, "INDSCHEMA");
                                             r.INDNAME = trimmed(ds, "INDNAME");
                                             r.CONTROLAUTH = text(ds, "CONTROLAUTH");
                                         });
}

RowList<TModuleAuthorization> GetModuleAuthorityList4Grantee(db::Connection& connection,
                                                             const QString& grantee,
                                                             const QString& granteeType) {
    return ReadRows<TModuleAuthorization>(connection,
                                          GranteeSql(GranteeKind::Module, grantee, granteeType),
                                          [](const db::Dataset& ds, TModuleAuthorization& r) {
                                              r.GRANTOR = text(ds, "GRANTOR");
                                              r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                              r.GRANTEE = text(ds, "GRANTEE");
                                              r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                              r.MODULEID = integer(ds, "MODULEID");
                                              r.MODULESCHEMA = text(ds, "MODULESCHEMA");
                                              r.MODULENAME = text(ds, "MODULENAME");
                                              r.EXECUTEAUTH = text(ds, "EXECUTEAUTH");
                                          });
}

RowList<TPackageAuthorization> GetGranteePackageAuthorizations(db::Connection& connection,
                                                               const QString& grantee,
                                                               const QString& granteeType) {
    return ReadRows<TPackageAuthorization>(connection,
                                           GranteeSql(GranteeKind::Package, grantee, granteeType),
                                           [](const db::Dataset& ds, TPackageAuthorization& r) {
                                               r.PKGSCHEMA = trimmed(ds, "PKGSCHEMA");
                                               r.PKGNAME = trimmed(ds, "PKGNAME");
                                               r.GRANTOR = trimmed(ds, "GRANTOR");
                                               r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                               r.GRANTEE = trimmed(ds, "GRANTEE");
                                               r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                               r.EXECUTEAUTH = text(ds, "EXECUTEAUTH");
                                               r.CONTROLAUTH = text(ds, "CONTROLAUTH");
                                               r.BINDAUTH = text(ds, "BINDAUTH");
                                           });
}

RowList<TWorkLoadMAuthorization> GetGranteeWorkloadAuthorizations(db::Connection& connection,
                                                                  const QString& grantee,
                                                                  const QString& granteeType) {
    return ReadRows<TWorkLoadMAuthorization>(
        connection, GranteeSql(GranteeKind::Workload, grantee, granteeType),
        [](const db::Dataset& ds, TWorkLoadMAuthorization& r) {
            r.WORKLOADID = integer(ds, "WORKLOADID");
            r.WORKLOADNAME = text(ds, "WORKLOADNAME");
            r.GRANTOR = text(ds, "GRANTOR");
            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
            r.GRANTEE = text(ds, "GRANTEE");
            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
            r.USAGEAUTH = text(ds, "USAGEAUTH");
        });
}

RowList<TRoleAuthorization> GetRoleAuthorityList4Grantee(db::Connection& connection,
                                                         const QString& grantee,
                                                         const QString& granteeType) {
    return ReadRows<TRoleAuthorization>(connection,
                                        GranteeSql(GranteeKind::Role, grantee, granteeType),
                                        [](const db::Dataset& ds, TRoleAuthorization& r) {
                                            r.GRANTOR = text(ds, "GRANTOR");
                                            r.GRANTORTYPE = text(ds, "GRANTORTYPE");
                                            r.GRANTEE = text(ds, "GRANTEE");
                                            r.GRANTEETYPE = text(ds, "GRANTEETYPE");
                                            r.ROLENAME = text(ds, "ROLENAME");
                                            r.ROLEID = integer(ds, "ROLEID");
                                            r.ADMIN = text(ds, "ADMIN");
                                        });
}
