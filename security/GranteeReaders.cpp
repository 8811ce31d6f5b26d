#include "security/GranteeReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "security/GranteeRowNames.h"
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

using namespace grantee_rows;
constexpr Read kTrim = Read::Trimmed;

// clang-format off
constexpr Bind<DU> kIdBinding[] = {
    {"AUTHID", &DU::USERNAME}, {"authidtype", &DU::USERTYPE, kTrim}};

constexpr Bind<GA> kAuthorityBinding[] = {
    {"AUTHORITY", &GA::AUTHORITY}, {"D_USER", &GA::D_USER}, {"D_GROUP", &GA::D_GROUP},
    {"D_PUBLIC", &GA::D_PUBLIC}, {"ROLE_USER", &GA::ROLE_USER}, {"ROLE_GROUP", &GA::ROLE_GROUP},
    {"ROLE_PUBLIC", &GA::ROLE_PUBLIC}, {"D_ROLE", &GA::D_ROLE}};

constexpr Bind<TUserGroup> kGroupBinding[] = {{"GROUP", &TUserGroup::USERGROUP}};

constexpr Bind<RU> kRoleUserBinding[] = {
    {"ROLEID", &RU::ROLEID}, {"ROLENAME", &RU::ROLENAME}, {"GRANTOR", &RU::GRANTOR},
    {"GRANTORTYPE", &RU::GRANTORTYPE}, {"GRANTEE", &RU::GRANTEE},
    {"GRANTEETYPE", &RU::GRANTEETYPE}, {"ADMIN", &RU::ADMIN}};

constexpr Bind<DA> kDatabaseBinding[] = {
    {"GRANTOR", &DA::GRANTOR}, {"GRANTORTYPE", &DA::GRANTORTYPE},
    {"GRANTEE", &DA::GRANTEE}, {"GRANTEETYPE", &DA::GRANTEETYPE},
    {"BINDADDAUTH", &DA::BINDADDAUTH}, {"CONNECTAUTH", &DA::CONNECTAUTH},
    {"CREATETABAUTH", &DA::CREATETABAUTH}, {"DBADMAUTH", &DA::DBADMAUTH},
    {"EXTERNALROUTINEAUTH", &DA::EXTERNALROUTINEAUTH}, {"IMPLSCHEMAAUTH", &DA::IMPLSCHEMAAUTH},
    {"LOADAUTH", &DA::LOADAUTH}, {"NOFENCEAUTH", &DA::NOFENCEAUTH},
    {"QUIESCECONNECTAUTH", &DA::QUIESCECONNECTAUTH}, {"LIBRARYADMAUTH", &DA::LIBRARYADMAUTH},
    {"SECURITYADMAUTH", &DA::SECURITYADMAUTH}, {"SQLADMAUTH", &DA::SQLADMAUTH},
    {"WLMADMAUTH", &DA::WLMADMAUTH}, {"EXPLAINAUTH", &DA::EXPLAINAUTH},
    {"DATAACCESSAUTH", &DA::DATAACCESSAUTH}, {"ACCESSCTRLAUTH", &DA::ACCESSCTRLAUTH}};

constexpr Bind<TA> kTableBinding[] = {
    {"GRANTOR", &TA::GRANTOR}, {"GRANTORTYPE", &TA::GRANTORTYPE},
    {"GRANTEE", &TA::GRANTEE}, {"GRANTEETYPE", &TA::GRANTEETYPE},
    {"TABSCHEMA", &TA::TABSCHEMA}, {"TABNAME", &TA::TABNAME},
    {"SELECTAUTH", &TA::SELECTAUTH}, {"UPDATEAUTH", &TA::UPDATEAUTH},
    {"CONTROLAUTH", &TA::CONTROLAUTH}, {"ALTERAUTH", &TA::ALTERAUTH},
    {"DELETEAUTH", &TA::DELETEAUTH}, {"INDEXAUTH", &TA::INDEXAUTH},
    {"INSERTAUTH", &TA::INSERTAUTH}, {"REFAUTH", &TA::REFAUTH}};

constexpr Bind<TSA> kTableSpaceBinding[] = {
    {"GRANTOR", &TSA::GRANTOR}, {"GRANTORTYPE", &TSA::GRANTORTYPE},
    {"GRANTEE", &TSA::GRANTEE}, {"GRANTEETYPE", &TSA::GRANTEETYPE},
    {"TBSPACE", &TSA::TABLESPACE}, {"USEAUTH", &TSA::USEAUTH}};

constexpr Bind<RA> kRoutineBinding[] = {
    {"GRANTOR", &RA::GRANTOR}, {"GRANTORTYPE", &RA::GRANTORTYPE},
    {"GRANTEE", &RA::GRANTEE}, {"GRANTEETYPE", &RA::GRANTEETYPE},
    {"SCHEMA", &RA::ROUTINESCHEMA}, {"SPECIFICNAME", &RA::SPECIFICNAME},
    {"ROUTINETYPE", &RA::ROUTINETYPE}, {"EXECUTEAUTH", &RA::EXECUTEAUTH}};

constexpr Bind<SA> kSchemaBinding[] = {
    {"GRANTOR", &SA::GRANTOR}, {"GRANTORTYPE", &SA::GRANTORTYPE},
    {"GRANTEE", &SA::GRANTEE}, {"GRANTEETYPE", &SA::GRANTEETYPE},
    {"SCHEMANAME", &SA::SCHEMANAME}, {"ALTERINAUTH", &SA::ALTERINAUTH},
    {"CREATEINAUTH", &SA::CREATEINAUTH}, {"DROPINAUTH", &SA::DROPINAUTH}};

constexpr Bind<QA> kSequenceBinding[] = {
    {"GRANTOR", &QA::GRANTOR}, {"GRANTORTYPE", &QA::GRANTORTYPE}, {"GRANTEE", &QA::GRANTEE},
    {"GRANTEETYPE", &QA::GRANTEETYPE}, {"SEQSCHEMA", &QA::SEQSCHEMA}, {"SEQNAME", &QA::SEQNAME},
    {"ALTERAUTH", &QA::ALTERAUTH}, {"USAGEAUTH", &QA::USAGEAUTH}};

constexpr Bind<IA> kIndexBinding[] = {
    {"GRANTOR", &IA::GRANTOR}, {"GRANTORTYPE", &IA::GRANTORTYPE}, {"GRANTEE", &IA::GRANTEE},
    {"GRANTEETYPE", &IA::GRANTEETYPE}, {"INDSCHEMA", &IA::INDSCHEMA},
    {"INDNAME", &IA::INDNAME}, {"CONTROLAUTH", &IA::CONTROLAUTH}};

constexpr Bind<MA> kModuleBinding[] = {
    {"GRANTOR", &MA::GRANTOR}, {"GRANTORTYPE", &MA::GRANTORTYPE}, {"GRANTEE", &MA::GRANTEE},
    {"GRANTEETYPE", &MA::GRANTEETYPE}, {"MODULEID", &MA::MODULEID},
    {"MODULESCHEMA", &MA::MODULESCHEMA}, {"MODULENAME", &MA::MODULENAME},
    {"EXECUTEAUTH", &MA::EXECUTEAUTH}};

constexpr Bind<PA> kPackageBinding[] = {
    {"PKGSCHEMA", &PA::PKGSCHEMA}, {"PKGNAME", &PA::PKGNAME},
    {"GRANTOR", &PA::GRANTOR}, {"GRANTORTYPE", &PA::GRANTORTYPE},
    {"GRANTEE", &PA::GRANTEE}, {"GRANTEETYPE", &PA::GRANTEETYPE},
    {"EXECUTEAUTH", &PA::EXECUTEAUTH}, {"CONTROLAUTH", &PA::CONTROLAUTH},
    {"BINDAUTH", &PA::BINDAUTH}};

constexpr Bind<WA> kWorkloadBinding[] = {
    {"WORKLOADID", &WA::WORKLOADID}, {"WORKLOADNAME", &WA::WORKLOADNAME},
    {"GRANTOR", &WA::GRANTOR}, {"GRANTORTYPE", &WA::GRANTORTYPE}, {"GRANTEE", &WA::GRANTEE},
    {"GRANTEETYPE", &WA::GRANTEETYPE}, {"USAGEAUTH", &WA::USAGEAUTH}};

constexpr Bind<RoA> kRoleBinding[] = {
    {"GRANTOR", &RoA::GRANTOR}, {"GRANTORTYPE", &RoA::GRANTORTYPE}, {"GRANTEE", &RoA::GRANTEE},
    {"GRANTEETYPE", &RoA::GRANTEETYPE}, {"ROLENAME", &RoA::ROLENAME},
    {"ROLEID", &RoA::ROLEID}, {"ADMIN", &RoA::ADMIN}};
// clang-format on

// The sixteen database authorities of the placeholder row.
constexpr QString DA::*kDatabaseAuthorities[] = {
    &DA::BINDADDAUTH,         &DA::CONNECTAUTH,    &DA::CREATETABAUTH,   &DA::DBADMAUTH,
    &DA::EXTERNALROUTINEAUTH, &DA::IMPLSCHEMAAUTH, &DA::LOADAUTH,        &DA::NOFENCEAUTH,
    &DA::QUIESCECONNECTAUTH,  &DA::LIBRARYADMAUTH, &DA::SECURITYADMAUTH, &DA::SQLADMAUTH,
    &DA::WLMADMAUTH,          &DA::EXPLAINAUTH,    &DA::DATAACCESSAUTH,  &DA::ACCESSCTRLAUTH,
};

// A by-grantee reader: its statement and its row class's binding.
template <class Row>
RowList<Row> ReadGrantee(db::Connection& connection, GranteeKind kind, const QString& grantee,
                         const QString& granteeType, Binding<Row> binding) {
    return ReadRows<Row>(connection, GranteeSql(kind, grantee, granteeType), binding);
}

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
        for (auto& row : ReadRows<DU>(connection, statements[i], kIdBinding, NoMoreFields{}, after))
            ids.push_back(std::move(row));
    }
    return ids;
}

RowList<GA> GetAuthorities4AuthId(db::Connection& connection, const QString& authId,
                                  const QString& authIdType) {
    return ReadRows<GA>(connection, AuthoritiesSql(authId, authIdType), kAuthorityBinding);
}

RowList<TUserGroup> GetGroups4AuthId(db::Connection& connection, const QString& authId) {
    return ReadRows<TUserGroup>(connection, GroupsSql(authId), kGroupBinding,
                                [&authId](const db::Dataset&, TUserGroup& r) { r.USER = authId; });
}

RowList<RU> GetRoleAuthorizations(db::Connection& connection, const QString& roleName) {
    return ReadRows<RU>(connection, RoleAuthorizationsSql(roleName), kRoleUserBinding);
}

RowList<DA> GetDatabaseAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                             const QString& granteeType,
                                             const QString& placeholderGrantor) {
    RowList<DA> rows =
        ReadGrantee<DA>(connection, GranteeKind::Database, grantee, granteeType, kDatabaseBinding);
    if (rows.empty()) {
        auto placeholder = std::make_unique<DA>();
        placeholder->GRANTOR = placeholderGrantor;
        placeholder->GRANTORTYPE = QStringLiteral("U");
        placeholder->GRANTEE = grantee;
        placeholder->GRANTEETYPE = granteeType;
        for (QString DA::*flag : kDatabaseAuthorities)
            (*placeholder).*flag = QStringLiteral("*");
        rows.push_back(std::move(placeholder));
    }
    return rows;
}

RowList<TA> GetTableAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                          const QString& granteeType) {
    return ReadGrantee<TA>(connection, GranteeKind::Table, grantee, granteeType, kTableBinding);
}

RowList<TSA> GetTableSpaceAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                                const QString& granteeType) {
    return ReadGrantee<TSA>(connection, GranteeKind::TableSpace, grantee, granteeType,
                            kTableSpaceBinding);
}

RowList<RA> GetRoutineAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                            const QString& granteeType) {
    return ReadGrantee<RA>(connection, GranteeKind::Routine, grantee, granteeType, kRoutineBinding);
}

RowList<SA> GetSchemaAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                           const QString& granteeType) {
    return ReadGrantee<SA>(connection, GranteeKind::Schema, grantee, granteeType, kSchemaBinding);
}

RowList<QA> GetSequenceAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                             const QString& granteeType) {
    return ReadGrantee<QA>(connection, GranteeKind::Sequence, grantee, granteeType,
                           kSequenceBinding);
}

RowList<IA> GetIndexAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                          const QString& granteeType) {
    return ReadGrantee<IA>(connection, GranteeKind::Index, grantee, granteeType, kIndexBinding);
}

RowList<MA> GetModuleAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                           const QString& granteeType) {
    return ReadGrantee<MA>(connection, GranteeKind::Module, grantee, granteeType, kModuleBinding);
}

RowList<PA> GetGranteePackageAuthorizations(db::Connection& connection, const QString& grantee,
                                            const QString& granteeType) {
    return ReadGrantee<PA>(connection, GranteeKind::Package, grantee, granteeType, kPackageBinding);
}

RowList<WA> GetGranteeWorkloadAuthorizations(db::Connection& connection, const QString& grantee,
                                             const QString& granteeType) {
    return ReadGrantee<WA>(connection, GranteeKind::Workload, grantee, granteeType,
                           kWorkloadBinding);
}

RowList<RoA> GetRoleAuthorityList4Grantee(db::Connection& connection, const QString& grantee,
                                          const QString& granteeType) {
    return ReadGrantee<RoA>(connection, GranteeKind::Role, grantee, granteeType, kRoleBinding);
}
