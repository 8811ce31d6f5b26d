#include "security/GrantKinds.h"

#include "security/GranteeReaders.h"
#include "security/ObjectGrantReaders.h"
#include "shell/AppState.h"

#include <QLatin1StringView>
#include <initializer_list>

namespace {

// clang-format off
const std::vector<KindSpec> kKinds = {
    {GrantKind::Table, "GroupTableButtons", 309, "CheckBox1", "With Grant Option",
     nullptr, nullptr, nullptr,
     {{"btnSelect", "Select", nullptr, "btnSelect", "Select", "SELECT"},
      {"btnControl", "Control", nullptr, "btnControl", "Control", "CONTROL"},
      {"btnAlter", "Alter", nullptr, "btnAlter", "Alter", "ALTER"},
      {"btnDelete", "Delete", nullptr, "btnDelete", "Delete", "DELETE"},
      {"btnIndex", "Index", nullptr, "btnIndex", "Index", "INDEX"},
      {"btnInsert", "Insert", nullptr, "btnInsert", "Insert", "INSERT"},
      {"btnReference", "References", nullptr, "btnReference", "References", "REFERENCES"},
      {"btnUpdate", "Update", nullptr, "btnUpdate", "Update", "UPDATE"}}},
    {GrantKind::TableSpace, "GroupTableSpaceButtons", 309, "CheckBoxGrantOptionForTableSpace",
     "Grant Option", "GroupBoxButtonTableSpaces", "chkGranOptionTableSpace", "Grant Option",
     {{"btnGranTableSpacetUse", "Use", nullptr, "btnUse", "Use", "USE"}}},
    {GrantKind::Routine, "GroupRoutinesButtons", 309, "CheckBoxGrantOptionForRoutine",
     "Grant Option", "GroupBoxButtonRoutines", "chbGrantOptionRoutine", "Grant Option",
     {{"btnGrantExecuteOnRoutine", "Execute", nullptr, "btnExecute", "Execute", "EXECUTE"}}},
    {GrantKind::Schema, "GroupBoxSchemaAuthorities", 309, "chkGrantOption4Schema",
     "With Grant Option", "GroupBoxButtonSchema", "chkSchemaGrantOption", "Grant Option",
     {{"btnAlterIN", "Alter IN", "alterin ", "btnSequenceAlterIn", "Alter in", "ALTERIN"},
      {"btnCreateIN", "Create IN", "createin ", "btnSequenceCreateIn", "Create in", "CREATEIN"},
      {"btNDropIN", "Drop IN", "dropin ", "btnSequenceDropIn", "Drop in", "DROPIN"}}},
    {GrantKind::Sequence, "GroupBoxSequenceAuthorities", 260, "chkBoxSequenceGrantOption",
     "With Grant Option", "GroupBoxButtonSequence", "chkSequenceGrantOption", "Grant Option",
     {{"btnSequenceUseAuth", "Use", "USAGE ", "btnSequenceUsage", "Usage", "USAGE"},
      {"btnSequenceAletrAuth", "Alter", "alter ", "btnSequenceAlter", "Alter", "ALTER"}}},
    {GrantKind::Index, "GroupBoxIndexAuthorities", 250, nullptr, nullptr,
     "GroupBoxButtonIndex", nullptr, nullptr,
     {{"BtnGrantIndexControl", "Control", "Control ", "btnIndexControl", "Control",
       "CONTROL"}}},
    {GrantKind::Module, "GroupBoxModuleAuthorities", 260, "CheckBoxGrantOption4Module",
     "With Grant Option", "GroupBoxButtonsModule", "grantOptionOnModule", "Grant Option",
     {{"btnModuleExecute", "Execute", "Execute ", "btnModuleExecute", "Execute", "EXECUTE"}}},
    {GrantKind::Package, "GroupBoxPackageAuthorities", 250, "CheckBoxGrantOption4Packages",
     "With Grant Option", "GroupBoxButtonPackage", "chkGranOptionPackage", "Grant Option",
     {{"btnExecuteOnPackage", "Execute", "Execute ", "btnExecutePackage", "Execute", "EXECUTE"},
      {"btnBindlOnPackage", "Bind", "bind ", "btnBindPackage", "Bind", "BIND"},
      {"btnControlOnPackage", "Control", "Control ", "btnControlpackage", "Control",
       "CONTROL"}}},
    {GrantKind::WLM, "GroupBoxWLMAuthButtons", 250, nullptr, nullptr,
     "GroupBoxButtonsWorkLoad", nullptr, nullptr,
     {{"btnUsageOnWLM", "Usage", "Usage ", "btnWorkLoadUsage", "Usage", "USAGE"}}},
    {GrantKind::Role, "GroupBoxRoleAuthButtons", 309, "chkBoxRoleByAll", "BY ALL",
     "GroupBoxButtonsRole", "chkRoleAdminOption", "Admin Option",
     {{"btnRoleAdminAuth", "Admin", "admin option for", nullptr, nullptr, nullptr},
      {"btnRoleRole", "Role", "Role alone", "btnRoleRole", "Role", "ROLE"}}},
    {GrantKind::RoleUser, "GroupBoxRoleAuthButtons", 309, "chkBoxRoleByAll", "BY ALL",
     nullptr, nullptr, nullptr,
     {{"btnRoleAdminAuth", "Admin", "admin option for", nullptr, nullptr, nullptr},
      {"btnRoleRole", "Role", "Role alone", nullptr, nullptr, nullptr}}},
    {GrantKind::DataBase, "GroupBoxDataBaseAuthButtons", 370, nullptr, nullptr,
     nullptr, nullptr, nullptr,
     {{"btnBindDB", "Bind Authority", "BINDADD ", nullptr, nullptr, nullptr},
      {"btnConnectDB", "Connect To DB", "connect ", nullptr, nullptr, nullptr},
      {"btnCreateTable", "Create Table", "CREATETAB ", nullptr, nullptr, nullptr},
      {"btnDBADB", "Db Admin", "DBADM ", nullptr, nullptr, nullptr},
      {"btnExternalEoutineDB", "External Routine", "CREATE_EXTERNAL_ROUTINE ", nullptr, nullptr,
       nullptr},
      {"btnSchemaDB", "Implement Schema", "IMPLICIT_SCHEMA ", nullptr, nullptr, nullptr},
      {"bntLoadDB", "Use Load Command", "LOAD ", nullptr, nullptr, nullptr},
      {"btnNoFenceDB", "Not Fence", "CREATE_NOT_FENCED_ROUTINE ", nullptr, nullptr, nullptr},
      {"btnQuesceDB", "Quiesce Connect", "QUIESCE_CONNECT ", nullptr, nullptr, nullptr},
      {"btnLibraryDB", "Library ADM", nullptr, nullptr, nullptr, nullptr},
      {"btnSecurityDB", "Security ADM", "SECADM ", nullptr, nullptr, nullptr},
      {"btnSQlAdmDB", "SQL ADM", "SQLADM ", nullptr, nullptr, nullptr},
      {"btnWLMDB", "Work Load Mgmt.", "WLMADM ", nullptr, nullptr, nullptr},
      {"btnExplainDB", "Explain Plans", "EXPLAIN ", nullptr, nullptr, nullptr},
      {"btnAccessDB", "Data Access", "DATAACCESS ", nullptr, nullptr, nullptr},
      {"btnControlDB", "Access Control", "ACCESSCTRL ", nullptr, nullptr, nullptr}}},
};
// clang-format on

// A typed grant row turned into the windows' row: who, by whom, and the kind's flags.
template <class Row> struct GrantFields {
    QString Row::*grantee = &Row::GRANTEE;
    QString Row::*granteeType = &Row::GRANTEETYPE;
    std::initializer_list<QString Row::*> flags;
};

template <class Row>
RowList<TObjectGrant> Converted(const RowList<Row>& rows, const GrantFields<Row>& fields) {
    RowList<TObjectGrant> grants;
    for (const auto& row : rows) {
        auto grant = std::make_unique<TObjectGrant>();
        grant->RECORDNO = int(grants.size());
        grant->GRANTEE = (*row).*fields.grantee;
        grant->GRANTEETYPE = (*row).*fields.granteeType;
        grant->GRANTOR = row->GRANTOR;
        grant->GRANTORTYPE = row->GRANTORTYPE;
        for (QString Row::*flag : fields.flags)
            grant->FLAGS << (*row).*flag;
        if constexpr (std::is_same_v<Row, TRoutineAuthorization>)
            grant->GRANTTIME = row->GRANTTIME;
        grants.push_back(std::move(grant));
    }
    return grants;
}

using KTA = TTableAuthority;
using KRoA = TRoleAuthorization;
using KDA = TUserDatabaseAuthorization;

QString Qualified(const GrantObject& o) {
    return Delimited(o.schema) + QLatin1Char('.') + Delimited(o.name);
}

bool IsPublic(const GrantRequest& r) {
    return r.grantee == QLatin1String("PUBLIC");
}

// "user "joe"" or " PUBLIC" (the one-grantee window's grantee part).
QString GranteePart(const GrantRequest& r, bool upperType = false) {
    if (IsPublic(r))
        return QStringLiteral(" PUBLIC");
    const QString word = TypeWord(r.granteeType);
    return (upperType ? word.toUpper() : word) + QLatin1Char(' ') + Delimited(r.grantee);
}

// The object as the one-grantee window writes it after " on ".
QString OneGranteeObject(GrantKind kind, const GrantObject& o) {
    switch (kind) {
    case GrantKind::Table:
        return QStringLiteral("table ") + Qualified(o);
    case GrantKind::Index:
        return QStringLiteral("index ") + Qualified(o);
    case GrantKind::Module:
        return QStringLiteral("module ") + Qualified(o);
    case GrantKind::Package:
        return QStringLiteral("package ") + Qualified(o);
    case GrantKind::Sequence:
        return QStringLiteral("sequence ") + Qualified(o);
    case GrantKind::Schema:
        return QStringLiteral("schema ") + Delimited(o.name);
    case GrantKind::WLM:
        return QStringLiteral("workload ") + Delimited(o.name);
    case GrantKind::DataBase:
        return QStringLiteral("database ");
    case GrantKind::Routine: {
        const QString type = o.routineType == QLatin1String("F")   ? QStringLiteral("Function")
                             : o.routineType == QLatin1String("M") ? QStringLiteral("Method")
                                                                   : QStringLiteral("Procedure");
        return QStringLiteral("SPECIFIC ") + type + QLatin1Char(' ') + Qualified(o);
    }
    default:
        return {};
    }
}

QString RoleStatement(const QString& role, const PrivilegeSpec& p, const GrantRequest& r,
                      bool upper) {
    const bool adminOnly = IsAdminOption(p);
    QString s;
    if (r.grant) {
        s = (upper ? QStringLiteral("GRANT ROLE ") : QStringLiteral("Grant role  ")) +
            Delimited(role) + (upper ? QStringLiteral(" TO ") : QStringLiteral(" to ")) +
            GranteePart(r, upper).trimmed();
        // Asked for PUBLIC too: the database refuses it rather than grant the role alone.
        if (adminOnly || (upper && r.option))
            s += QStringLiteral(" WITH ADMIN OPTION");
        return s;
    }
    s = upper ? QStringLiteral("REVOKE ") : QStringLiteral("Revoke ");
    if (adminOnly)
        s += QStringLiteral("admin option for ");
    s += (upper ? QStringLiteral("ROLE ") : QStringLiteral("role  ")) + Delimited(role) +
         (upper ? QStringLiteral(" FROM ") : QStringLiteral(" from ")) +
         GranteePart(r, upper).trimmed();
    if (r.byAll)
        s += QStringLiteral(" BY ALL");
    return s;
}

} // namespace

const KindSpec& Spec(GrantKind kind) {
    for (const KindSpec& k : kKinds)
        if (k.kind == kind)
            return k;
    return kKinds.front();
}

QString Delimited(const QString& name) {
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString TypeWord(const QString& typeLetter) {
    if (typeLetter == QLatin1String("U"))
        return QStringLiteral("user");
    if (typeLetter == QLatin1String("G"))
        return QStringLiteral("group");
    if (typeLetter == QLatin1String("R"))
        return QStringLiteral("role");
    return {};
}

QString IdTypeImage(const QString& typeLetter) {
    if (typeLetter == QLatin1String("U"))
        return QStringLiteral("ImageUser");
    if (typeLetter == QLatin1String("G"))
        return QStringLiteral("ImageGroup");
    if (typeLetter == QLatin1String("R"))
        return QStringLiteral("ImageRole");
    return {};
}

RowList<TObjectGrant> ReadObjectGrants(db::Connection& c, GrantKind kind, const GrantObject& o,
                                       const QString& grantee, const QString& granteeType) {
    switch (kind) {
    case GrantKind::Table:
        return Converted<KTA>(
            GetTableAuthorityList4Table(c, o.schema, o.name),
            {&KTA::USERNAME,
             &KTA::USERTYPE,
             {&KTA::SELECTAUTH, &KTA::CONTROLAUTH, &KTA::ALTERAUTH, &KTA::DELETEAUTH,
              &KTA::INDEXAUTH, &KTA::INSERTAUTH, &KTA::REFAUTH, &KTA::UPDATEAUTH}});
    case GrantKind::TableSpace:
        return Converted<TTableSpaceAuthority>(GetTableSpaceAuthorityList4TableSpace(c, o.name),
                                               {.flags = {&TTableSpaceAuthority::USEAUTH}});
    case GrantKind::Routine:
        return Converted<TRoutineAuthorization>(
            GetRoutineAuthorizations(c, o.name, o.schema, o.routineType),
            {.flags = {&TRoutineAuthorization::EXECUTEAUTH}});
    case GrantKind::Schema:
        return Converted<TUserSchemaAuthorization>(
            GetSchemaAuthorityList4Schema(c, o.name),
            {.flags = {&TUserSchemaAuthorization::ALTERINAUTH,
                       &TUserSchemaAuthorization::CREATEINAUTH,
                       &TUserSchemaAuthorization::DROPINAUTH}});
    case GrantKind::Sequence:
        return Converted<TSequenceAuthorization>(
            GetSequenceAuthorityList4Sequence(c, o.schema, o.name),
            {.flags = {&TSequenceAuthorization::USAGEAUTH, &TSequenceAuthorization::ALTERAUTH}});
    case GrantKind::Index:
        return Converted<TIndexAuthorization>(GetIndexAuthorityList4Index(c, o.schema, o.name),
                                              {.flags = {&TIndexAuthorization::CONTROLAUTH}});
    case GrantKind::Module:
        return Converted<TModuleAuthorization>(GetModuleAuthorityList4Module(c, o.schema, o.name),
                                               {.flags = {&TModuleAuthorization::EXECUTEAUTH}});
    case GrantKind::Package:
        return Converted<TPackageAuthorization>(
            GetPackageAuthorizations(c, o.schema, o.name),
            {.flags = {&TPackageAuthorization::EXECUTEAUTH, &TPackageAuthorization::BINDAUTH,
                       &TPackageAuthorization::CONTROLAUTH}});
    case GrantKind::WLM:
        return Converted<TWorkLoadMAuthorization>(GetWorkloadAuthorizations(c, o.id, o.name),
                                                  {.flags = {&TWorkLoadMAuthorization::USAGEAUTH}});
    case GrantKind::Role:
    case GrantKind::RoleUser:
        return Converted<KRoA>(GetRoleAuthorityList4Role(c, o.name),
                               {.flags = {&KRoA::ADMIN, &KRoA::MYROLE}});
    case GrantKind::DataBase:
        return Converted<KDA>(
            GetDatabaseAuthorityList4Grantee(c, grantee, granteeType, App().ConnectedUserName),
            {.flags = {&KDA::BINDADDAUTH, &KDA::CONNECTAUTH, &KDA::CREATETABAUTH, &KDA::DBADMAUTH,
                       &KDA::EXTERNALROUTINEAUTH, &KDA::IMPLSCHEMAAUTH, &KDA::LOADAUTH,
                       &KDA::NOFENCEAUTH, &KDA::QUIESCECONNECTAUTH, &KDA::LIBRARYADMAUTH,
                       &KDA::SECURITYADMAUTH, &KDA::SQLADMAUTH, &KDA::WLMADMAUTH, &KDA::EXPLAINAUTH,
                       &KDA::DATAACCESSAUTH, &KDA::ACCESSCTRLAUTH}});
    }
    return {};
}

const QString kNoAdminOptionForPublic =
    QStringLiteral("The admin option cannot be granted to PUBLIC. Grant the role alone, without "
                   "the admin option.");

bool AdminOptionForPublic(GrantKind kind, const GrantRequest& request, bool adminOption) {
    return (kind == GrantKind::Role || kind == GrantKind::RoleUser) && request.grant &&
           adminOption && IsPublic(request);
}

bool IsAdminOption(const PrivilegeSpec& privilege) {
    return privilege.keyword &&
           QLatin1StringView(privilege.keyword) == QLatin1String("admin option for");
}

QString OneGranteeStatement(GrantKind kind, int privilege, const GrantObject& o,
                            const GrantRequest& r) {
    const PrivilegeSpec& p = Spec(kind).privileges.at(size_t(privilege));
    if (kind == GrantKind::Role || kind == GrantKind::RoleUser)
        return RoleStatement(o.name, p, r, false);
    const QString verb = r.grant ? QStringLiteral("Grant ") : QStringLiteral("Revoke ");
    QString s;
    if (kind == GrantKind::TableSpace)
        s = verb + QLatin1String(p.changeWord) + QStringLiteral(" of tablespace ") +
            Delimited(o.name);
    else
        s = verb + (p.keyword ? QLatin1String(p.keyword) : QLatin1String(p.changeWord)) +
            QStringLiteral(" on ") + OneGranteeObject(kind, o);
    s += (r.grant ? QStringLiteral(" to ") : QStringLiteral(" from ")) + GranteePart(r);
    if (kind == GrantKind::Routine && !r.grant)
        s += QStringLiteral(" RESTRICT");
    if (r.grant && r.option)
        s += QStringLiteral(" WITH GRANT OPTION");
    return s;
}

QString AllGranteesStatement(GrantKind kind, int privilege, const GrantObject& o,
                             const GrantRequest& r) {
    const PrivilegeSpec& p = Spec(kind).privileges.at(size_t(privilege));
    if (kind == GrantKind::Role)
        return RoleStatement(o.name, p, r, true);
    QString object;
    switch (kind) {
    case GrantKind::TableSpace:
        object = QStringLiteral("USE OF TABLESPACE ") + Delimited(o.name);
        break;
    case GrantKind::Routine:
        // By specific name: an overloaded routine is one of several under its name.
        object = QLatin1String(p.sqlWord) + QStringLiteral(" ON SPECIFIC ") +
                 (o.routineType == QLatin1String("F") ? QStringLiteral("Function")
                                                      : QStringLiteral("Procedure")) +
                 QLatin1Char(' ') + Qualified(o);
        break;
    case GrantKind::Package:
    case GrantKind::Index:
    case GrantKind::Module:
    case GrantKind::Sequence:
    case GrantKind::Table:
        object = QLatin1String(p.sqlWord) + QStringLiteral(" ON ") +
                 QString::fromLatin1(kind == GrantKind::Package  ? "PACKAGE "
                                     : kind == GrantKind::Index  ? "INDEX "
                                     : kind == GrantKind::Module ? "MODULE "
                                     : kind == GrantKind::Table  ? "TABLE "
                                                                 : "SEQUENCE ") +
                 Qualified(o);
        break;
    case GrantKind::Schema:
    case GrantKind::WLM:
        object =
            QLatin1String(p.sqlWord) + QStringLiteral(" ON ") +
            (kind == GrantKind::Schema ? QStringLiteral("SCHEMA ") : QStringLiteral("WORKLOAD ")) +
            Delimited(o.name);
        break;
    default:
        break;
    }
    QString s = (r.grant ? QStringLiteral("GRANT ") : QStringLiteral("REVOKE ")) + object +
                (r.grant ? QStringLiteral(" TO ") : QStringLiteral(" FROM ")) +
                GranteePart(r, true).trimmed();
    if (kind == GrantKind::Routine && !r.grant)
        s += QStringLiteral(" RESTRICT");
    if (r.grant && r.option)
        s += QStringLiteral(" WITH GRANT OPTION");
    return s;
}

QString TablePrivilegeStatement(const QString& caption, const GrantObject& table,
                                const GrantRequest& r) {
    QString s = caption + QStringLiteral(" on table ") + Qualified(table) +
                (r.grant ? QStringLiteral(" to ") : QStringLiteral(" from ")) + GranteePart(r);
    if (r.grant && r.option)
        s += QStringLiteral(" WITH GRANT OPTION");
    return s;
}
