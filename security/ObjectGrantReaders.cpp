#include "security/ObjectGrantReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

namespace {

// How one by-object statement is written: its pieces around the quoted arguments.
struct ObjectGrantStatement {
    ObjectGrantKind kind;
    const char* head;
    const char* afterFirst;  // nullptr: one argument
    const char* afterSecond; // nullptr: two arguments at most
    const char* ending;
    bool schemaSecond; // the schema is the second argument, written first
};

// clang-format off
constexpr ObjectGrantStatement kObjectGrantStatements[] = {
    {ObjectGrantKind::Table,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, CONTROLAUTH, ALTERAUTH, DELETEAUTH, "
     "INDEXAUTH, INSERTAUTH, REFAUTH,  SELECTAUTH, UPDATEAUTH  from SYSCAT.TABAUTH where "
     "tabschema = ", " and tabname = ", nullptr, " order by GRANTEETYPE with UR", false},
    {ObjectGrantKind::TableSpace,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, TBSPACE, USEAUTH  from "
     "SYSCAT.TBSPACEAUTH where TBSPACE = ", nullptr, nullptr, " with UR", false},
    {ObjectGrantKind::Role,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, ROLENAME, ROLEID, ADMIN from "
     "SYSCAT.ROLEAUTH WHERE  ROLENAME = ", nullptr, nullptr, " with UR", false},
    {ObjectGrantKind::Routine,
     "SELECT GRANTOR, GRANTORTYPE, GRANTEE,  GRANTEETYPE,  EXECUTEAUTH, GRANT_TIME from "
     "SYSCAT.ROUTINEAUTH where SCHEMA = ", " and SPECIFICNAME = ", " and ROUTINETYPE  = ",
     " WITH UR", true},
    {ObjectGrantKind::Package,
     "SELECT GRANTOR, GRANTORTYPE, GRANTEE,  GRANTEETYPE,  EXECUTEAUTH, CONTROLAUTH, BINDAUTH "
     "from SYSCAT.PACKAGEAUTH where PKGSCHEMA = ", " and PKGNAME = ", nullptr, " WITH UR",
     false},
    {ObjectGrantKind::Workload,
     "select WORKLOADID, WORKLOADNAME, GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, USAGEAUTH "
     "from SYSCAT.WORKLOADAUTH WHERE  WORKLOADNAME = ", nullptr, nullptr, " with UR",
     false},
    {ObjectGrantKind::Sequence,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SEQSCHEMA, SEQNAME, ALTERAUTH, "
     "USAGEAUTH from SYSCAT.SEQUENCEAUTH WHERE SEQSCHEMA = ", " and  SEQNAME = ", nullptr,
     " with UR", false},
    {ObjectGrantKind::Index,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, INDSCHEMA, INDNAME, CONTROLAUTH from "
     "SYSCAT.INDEXAUTH WHERE INDSCHEMA = ", " and  INDNAME = ", nullptr, " with UR",
     false},
    {ObjectGrantKind::Schema,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SCHEMANAME, ALTERINAUTH, CREATEINAUTH, "
     "DROPINAUTH  from SYSCAT.SCHEMAAUTH WHERE SCHEMANAME = ", nullptr, nullptr, " with UR",
     false},
    {ObjectGrantKind::Module,
     "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, MODULEID, MODULESCHEMA, MODULENAME, "
     "EXECUTEAUTH from SYSCAT.MODULEAUTH WHERE MODULESCHEMA = ", " and  MODULENAME = ", nullptr,
     " with UR", false},
};
// clang-format on

constexpr Read kTrimmedText = Read::Trimmed;
using OTA = TTableAuthority;
using OTSA = TTableSpaceAuthority;
using ORoA = TRoleAuthorization;
using ORA = TRoutineAuthorization;
using OPA = TPackageAuthorization;
using OWA = TWorkLoadMAuthorization;
using OQA = TSequenceAuthorization;
using OIA = TIndexAuthorization;
using OSA = TUserSchemaAuthorization;
using OMA = TModuleAuthorization;

// clang-format off
constexpr Bind<OTA> kObjectTableBinding[] = {
    {"GRANTEE", &OTA::USERNAME}, {"GRANTEETYPE", &OTA::USERTYPE, kTrimmedText},
    {"GRANTOR", &OTA::GRANTOR}, {"GRANTORTYPE", &OTA::GRANTORTYPE, kTrimmedText},
    {"CONTROLAUTH", &OTA::CONTROLAUTH, kTrimmedText}, {"ALTERAUTH", &OTA::ALTERAUTH, kTrimmedText},
    {"DELETEAUTH", &OTA::DELETEAUTH, kTrimmedText}, {"INDEXAUTH", &OTA::INDEXAUTH, kTrimmedText},
    {"INSERTAUTH", &OTA::INSERTAUTH, kTrimmedText}, {"REFAUTH", &OTA::REFAUTH, kTrimmedText},
    {"SELECTAUTH", &OTA::SELECTAUTH, kTrimmedText}, {"UPDATEAUTH", &OTA::UPDATEAUTH, kTrimmedText}};

constexpr Bind<OTSA> kObjectTableSpaceBinding[] = {
    {"GRANTOR", &OTSA::GRANTOR}, {"GRANTORTYPE", &OTSA::GRANTORTYPE, kTrimmedText},
    {"GRANTEE", &OTSA::GRANTEE}, {"GRANTEETYPE", &OTSA::GRANTEETYPE, kTrimmedText},
    {"TBSPACE", &OTSA::TABSPACE}, {"USEAUTH", &OTSA::USEAUTH, kTrimmedText}};

constexpr Bind<ORoA> kObjectRoleBinding[] = {
    {"GRANTOR", &ORoA::GRANTOR}, {"GRANTORTYPE", &ORoA::GRANTORTYPE}, {"GRANTEE", &ORoA::GRANTEE},
    {"GRANTEETYPE", &ORoA::GRANTEETYPE}, {"ROLENAME", &ORoA::ROLENAME},
    {"ROLEID", &ORoA::ROLEID}, {"ADMIN", &ORoA::ADMIN}};

constexpr Bind<ORA> kObjectRoutineBinding[] = {
    {"GRANTOR", &ORA::GRANTOR}, {"GRANTORTYPE", &ORA::GRANTORTYPE},
    {"GRANTEE", &ORA::GRANTEE}, {"GRANTEETYPE", &ORA::GRANTEETYPE},
    {"EXECUTEAUTH", &ORA::EXECUTEAUTH}, {"GRANT_TIME", &ORA::GRANTTIME}};

constexpr Bind<OPA> kObjectPackageBinding[] = {
    {"GRANTOR", &OPA::GRANTOR}, {"GRANTORTYPE", &OPA::GRANTORTYPE},
    {"GRANTEE", &OPA::GRANTEE}, {"GRANTEETYPE", &OPA::GRANTEETYPE},
    {"EXECUTEAUTH", &OPA::EXECUTEAUTH}, {"CONTROLAUTH", &OPA::CONTROLAUTH},
    {"BINDAUTH", &OPA::BINDAUTH}};

constexpr Bind<OWA> kObjectWorkloadBinding[] = {
    {"WORKLOADID", &OWA::WORKLOADID}, {"WORKLOADNAME", &OWA::WORKLOADNAME},
    {"GRANTOR", &OWA::GRANTOR}, {"GRANTORTYPE", &OWA::GRANTORTYPE}, {"GRANTEE", &OWA::GRANTEE},
    {"GRANTEETYPE", &OWA::GRANTEETYPE}, {"USAGEAUTH", &OWA::USAGEAUTH}};

constexpr Bind<OQA> kObjectSequenceBinding[] = {
    {"GRANTOR", &OQA::GRANTOR}, {"GRANTORTYPE", &OQA::GRANTORTYPE}, {"GRANTEE", &OQA::GRANTEE},
    {"GRANTEETYPE", &OQA::GRANTEETYPE}, {"SEQSCHEMA", &OQA::SEQSCHEMA}, {"SEQNAME", &OQA::SEQNAME},
    {"ALTERAUTH", &OQA::ALTERAUTH}, {"USAGEAUTH", &OQA::USAGEAUTH}};

constexpr Bind<OIA> kObjectIndexBinding[] = {
    {"GRANTOR", &OIA::GRANTOR}, {"GRANTORTYPE", &OIA::GRANTORTYPE}, {"GRANTEE", &OIA::GRANTEE},
    {"GRANTEETYPE", &OIA::GRANTEETYPE}, {"INDSCHEMA", &OIA::INDSCHEMA},
    {"INDNAME", &OIA::INDNAME}, {"CONTROLAUTH", &OIA::CONTROLAUTH}};

constexpr Bind<OSA> kObjectSchemaBinding[] = {
    {"GRANTOR", &OSA::GRANTOR}, {"GRANTORTYPE", &OSA::GRANTORTYPE},
    {"GRANTEE", &OSA::GRANTEE}, {"GRANTEETYPE", &OSA::GRANTEETYPE},
    {"SCHEMANAME", &OSA::SCHEMANAME}, {"ALTERINAUTH", &OSA::ALTERINAUTH},
    {"CREATEINAUTH", &OSA::CREATEINAUTH}, {"DROPINAUTH", &OSA::DROPINAUTH}};

constexpr Bind<OMA> kObjectModuleBinding[] = {
    {"GRANTOR", &OMA::GRANTOR}, {"GRANTORTYPE", &OMA::GRANTORTYPE}, {"GRANTEE", &OMA::GRANTEE},
    {"GRANTEETYPE", &OMA::GRANTEETYPE}, {"MODULEID", &OMA::MODULEID},
    {"MODULESCHEMA", &OMA::MODULESCHEMA}, {"MODULENAME", &OMA::MODULENAME},
    {"EXECUTEAUTH", &OMA::EXECUTEAUTH}};
// clang-format on

} // namespace

QString ObjectGrantSql(ObjectGrantKind kind, const QString& first, const QString& second,
                       const QString& third) {
    for (const ObjectGrantStatement& s : kObjectGrantStatements) {
        if (s.kind != kind)
            continue;
        QString sql = QLatin1StringView(s.head) + sql::Quote(s.schemaSecond ? second : first);
        if (s.afterFirst)
            sql += QLatin1StringView(s.afterFirst) + sql::Quote(s.schemaSecond ? first : second);
        if (s.afterSecond)
            sql += QLatin1StringView(s.afterSecond) + sql::Quote(third);
        return sql + QLatin1StringView(s.ending);
    }
    return {};
}

RowList<OTA> GetTableAuthorityList4Table(db::Connection& connection, const QString& tabSchema,
                                         const QString& tabName) {
    return ReadRows<OTA>(connection, ObjectGrantSql(ObjectGrantKind::Table, tabSchema, tabName),
                         kObjectTableBinding);
}

RowList<OTSA> GetTableSpaceAuthorityList4TableSpace(db::Connection& connection,
                                                    const QString& tableSpace) {
    return ReadRows<OTSA>(connection, ObjectGrantSql(ObjectGrantKind::TableSpace, tableSpace),
                          kObjectTableSpaceBinding);
}

RowList<ORoA> GetRoleAuthorityList4Role(db::Connection& connection, const QString& roleName) {
    return ReadRows<ORoA>(connection, ObjectGrantSql(ObjectGrantKind::Role, roleName),
                          kObjectRoleBinding);
}

RowList<ORA> GetRoutineAuthorizations(db::Connection& connection, const QString& specificName,
                                      const QString& routineSchema, const QString& routineType) {
    return ReadRows<ORA>(
        connection,
        ObjectGrantSql(ObjectGrantKind::Routine, specificName, routineSchema, routineType),
        kObjectRoutineBinding, [&](const db::Dataset&, ORA& row) {
            row.SCHEMA = routineSchema;
            row.SPECIFICNAME = specificName;
            row.ROUTINETYPE = routineType;
        });
}

RowList<OPA> GetPackageAuthorizations(db::Connection& connection, const QString& pkgSchema,
                                      const QString& pkgName) {
    return ReadRows<OPA>(connection, ObjectGrantSql(ObjectGrantKind::Package, pkgSchema, pkgName),
                         kObjectPackageBinding);
}

RowList<OWA> GetWorkloadAuthorizations(db::Connection& connection, int,
                                       const QString& workloadName) {
    return ReadRows<OWA>(connection, ObjectGrantSql(ObjectGrantKind::Workload, workloadName),
                         kObjectWorkloadBinding);
}

RowList<OQA> GetSequenceAuthorityList4Sequence(db::Connection& connection, const QString& seqSchema,
                                               const QString& seqName) {
    return ReadRows<OQA>(connection, ObjectGrantSql(ObjectGrantKind::Sequence, seqSchema, seqName),
                         kObjectSequenceBinding);
}

RowList<OIA> GetIndexAuthorityList4Index(db::Connection& connection, const QString& indSchema,
                                         const QString& indName) {
    return ReadRows<OIA>(connection, ObjectGrantSql(ObjectGrantKind::Index, indSchema, indName),
                         kObjectIndexBinding);
}

RowList<OSA> GetSchemaAuthorityList4Schema(db::Connection& connection, const QString& schemaName) {
    return ReadRows<OSA>(connection, ObjectGrantSql(ObjectGrantKind::Schema, schemaName),
                         kObjectSchemaBinding);
}

RowList<OMA> GetModuleAuthorityList4Module(db::Connection& connection, const QString& moduleSchema,
                                           const QString& moduleName) {
    return ReadRows<OMA>(connection,
                         ObjectGrantSql(ObjectGrantKind::Module, moduleSchema, moduleName),
                         kObjectModuleBinding);
}
