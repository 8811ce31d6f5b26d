#include "security/UserMultipleLaunchers.h"

#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"

#include <vector>

namespace {

// How one sub-tab's marked rows open the window.
struct MarkedOpening {
    const char* viewType;
    const char* heading;      // after the count
    const char* emptyMessage; // nullptr: the window opens also for no rows
    int height;               // 0: the designed one
};

template <class Row>
void OpenForMarked(QWidget* owner, db::Connection& connection, const DisplayList<Row>& marked,
                   const QString& grantee, const QString& granteeType, const MarkedOpening& how,
                   GrantObject (*objectOf)(const Row&)) {
    std::vector<GrantObject> objects;
    for (const Row* row : marked)
        objects.push_back(objectOf(*row));
    const QString heading = FormatCount(qint64(objects.size())) + QString::fromLatin1(how.heading);
    ShowMultipleObjectAuthorizationFor(
        owner, connection, QString::fromLatin1(how.viewType), std::move(objects), heading,
        how.emptyMessage ? QString::fromLatin1(how.emptyMessage) : QString(), grantee, granteeType,
        how.height);
}

GrantObject MarkedSchemaName(const QString& schema, const QString& name) {
    return {.schema = schema, .name = name};
}

} // namespace

void ChangeAuthorizationMultipleTable(QWidget* owner, db::Connection& c,
                                      const DisplayList<TUserTableAuthorization>& marked,
                                      const QString& grantee, const QString& type) {
    OpenForMarked<TUserTableAuthorization>(
        owner, c, marked, grantee, type,
        {"Table", " Tables to Authorize/Deauthorize Actions for",
         "You should First Mark the Table to Manage Authorization for.", 0},
        [](const TUserTableAuthorization& r) { return MarkedSchemaName(r.TABSCHEMA, r.TABNAME); });
}

void ChangeAuthorizationMultipleTableSpace(QWidget* owner, db::Connection& c,
                                           const DisplayList<TUserTableSpaceAuthorization>& marked,
                                           const QString& grantee, const QString& type) {
    OpenForMarked<TUserTableSpaceAuthorization>(
        owner, c, marked, grantee, type,
        {"Tablespace", " Tables Spaces to Authorize/Deauthorize Actions for",
         "You should first mark the tablespaces to manage usage for.", 0},
        [](const TUserTableSpaceAuthorization& r) { return GrantObject{.name = r.TABLESPACE}; });
}

void ChangeAuthorizationMultipleRoutine(QWidget* owner, db::Connection&,
                                        const DisplayList<TUserRoutineAuthorization>&,
                                        const QString&, const QString&) {
    Dialogs().message(owner, QStringLiteral("Since Procedures and  Functions use different command "
                                            "to assign authorization, the multi-assignment is not "
                                            "implemented in this session"));
}

void ChangeAuthorizationMultipleSchema(QWidget* owner, db::Connection& c,
                                       const DisplayList<TUserSchemaAuthorization>& marked,
                                       const QString& grantee, const QString& type) {
    OpenForMarked<TUserSchemaAuthorization>(
        owner, c, marked, grantee, type,
        {"Schema", " Schemas to Authorize/Deauthorize Actions for", nullptr, 0},
        [](const TUserSchemaAuthorization& r) { return GrantObject{.name = r.SCHEMANAME}; });
}

void ChangeAuthorizationMultipleSequence(QWidget* owner, db::Connection& c,
                                         const DisplayList<TSequenceAuthorization>& marked,
                                         const QString& grantee, const QString& type) {
    OpenForMarked<TSequenceAuthorization>(
        owner, c, marked, grantee, type,
        {"Sequence", " Sequences to Authorize/Deauthorize Actions for", nullptr, 0},
        [](const TSequenceAuthorization& r) { return MarkedSchemaName(r.SEQSCHEMA, r.SEQNAME); });
}

void ChangeAuthorizationMultipleIndex(QWidget* owner, db::Connection& c,
                                      const DisplayList<TIndexAuthorization>& marked,
                                      const QString& grantee, const QString& type) {
    OpenForMarked<TIndexAuthorization>(
        owner, c, marked, grantee, type,
        {"Index", " Indexes to Authorize/Deauthorize Actions for", nullptr, 0},
        [](const TIndexAuthorization& r) { return MarkedSchemaName(r.INDSCHEMA, r.INDNAME); });
}

void ChangeAuthorizationMultipleModule(QWidget* owner, db::Connection& c,
                                       const DisplayList<TModuleAuthorization>& marked,
                                       const QString& grantee, const QString& type) {
    OpenForMarked<TModuleAuthorization>(
        owner, c, marked, grantee, type,
        {"Module", " Modules to Authorize/Deauthorize Actions for", nullptr, 460},
        [](const TModuleAuthorization& r) {
            return MarkedSchemaName(r.MODULESCHEMA, r.MODULENAME);
        });
}

void ChangeAuthorizationMultiplePackage(QWidget* owner, db::Connection& c,
                                        const DisplayList<TPackageAuthorization>& marked,
                                        const QString& grantee, const QString& type) {
    OpenForMarked<TPackageAuthorization>(
        owner, c, marked, grantee, type,
        {"Package", " Packages to Authorize/Deauthorize Actions for", nullptr, 496},
        [](const TPackageAuthorization& r) { return MarkedSchemaName(r.PKGSCHEMA, r.PKGNAME); });
}

void ChangeAuthorizationMultipleWLM(QWidget* owner, db::Connection& c,
                                    const DisplayList<TWorkLoadMAuthorization>& marked,
                                    const QString& grantee, const QString& type) {
    OpenForMarked<TWorkLoadMAuthorization>(
        owner, c, marked, grantee, type,
        {"WorkLoad", " Workloads to Authorize/Deauthorize Actions for", nullptr, 496},
        [](const TWorkLoadMAuthorization& r) {
            return GrantObject{.name = r.WORKLOADNAME, .id = r.WORKLOADID};
        });
}

void ChangeAuthorizationMultipleRole(QWidget* owner, db::Connection& c,
                                     const DisplayList<TRoleAuthorization>& marked,
                                     const QString& grantee, const QString& type) {
    OpenForMarked<TRoleAuthorization>(
        owner, c, marked, grantee, type,
        {"Role", " Roles to Authorize/Deauthorize Actions for", nullptr, 0},
        [](const TRoleAuthorization& r) { return GrantObject{.name = r.ROLENAME}; });
}
