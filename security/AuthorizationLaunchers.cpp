#include "security/AuthorizationLaunchers.h"

#include "security/TfmAuthorizationChange.h"
#include "shell/Dialogs.h"

namespace {

struct Opening {
    GrantKind kind;
    GrantObject object;
    const char* typeText;
    QString objectText;
};

QString Dotted(const QString& schema, const QString& name) {
    return schema + QLatin1Char('.') + name;
}

void Open(QWidget* owner, db::Connection& connection, const QString& grantee,
          const QString& granteeType, const Opening& o) {
    if (grantee.isEmpty()) {
        Dialogs().message(owner, QStringLiteral("Select the User to Modify  Authorities."));
        return;
    }
    TfmAuthorizationChange window(connection, owner);
    window.fillUserInfo(granteeType, grantee, QString(), QString());
    window.Fill(o.kind, o.object, QString::fromLatin1(o.typeText), o.objectText);
    Dialogs().exec(&window);
}

} // namespace

bool IsSchemaWideRoutineGrant(const TUserRoutineAuthorization& row) {
    return row.SPECIFICNAME.isEmpty();
}

QString SchemaWideRoutineGrantMessage(const TUserRoutineAuthorization& row) {
    const QString kind = row.ROUTINETYPE.trimmed() == QLatin1String("P")
                             ? QStringLiteral("procedure")
                             : QStringLiteral("function");
    return QStringLiteral("This row is EXECUTE on every %1 of schema %2, granted for the schema "
                          "as a whole. It names no single routine and is shown only.")
        .arg(kind, row.ROUTINESCHEMA.trimmed());
}

void ChangeAuthorizationOneTable(QWidget* owner, db::Connection& c,
                                 const TUserTableAuthorization& row, const QString& grantee,
                                 const QString& type) {
    const GrantObject o{.schema = row.TABSCHEMA, .name = row.TABNAME};
    Open(owner, c, grantee, type, {GrantKind::Table, o, "Table", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOneTableSpace(QWidget* owner, db::Connection& c,
                                      const TUserTableSpaceAuthorization& row,
                                      const QString& grantee, const QString& type) {
    const GrantObject o{.name = row.TABLESPACE};
    Open(owner, c, grantee, type, {GrantKind::TableSpace, o, "Tablespace", o.name});
}

void ChangeAuthorizationOneRoutine(QWidget* owner, db::Connection& c,
                                   const TUserRoutineAuthorization& row, const QString& grantee,
                                   const QString& type) {
    if (IsSchemaWideRoutineGrant(row)) {
        Dialogs().message(owner, SchemaWideRoutineGrantMessage(row));
        return;
    }
    const GrantObject o{.schema = row.ROUTINESCHEMA,
                        .name = row.SPECIFICNAME,
                        .routineType = row.ROUTINETYPE.trimmed()};
    Open(owner, c, grantee, type, {GrantKind::Routine, o, "Routine", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOneSchema(QWidget* owner, db::Connection& c,
                                  const TUserSchemaAuthorization& row, const QString& grantee,
                                  const QString& type) {
    const GrantObject o{.schema = row.SCHEMANAME, .name = row.SCHEMANAME};
    Open(owner, c, grantee, type, {GrantKind::Schema, o, "Schema:", o.name});
}

void ChangeAuthorizationOneSequence(QWidget* owner, db::Connection& c,
                                    const TSequenceAuthorization& row, const QString& grantee,
                                    const QString& type) {
    const GrantObject o{.schema = row.SEQSCHEMA, .name = row.SEQNAME};
    Open(owner, c, grantee, type, {GrantKind::Sequence, o, "Sequence:", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOneIndex(QWidget* owner, db::Connection& c, const TIndexAuthorization& row,
                                 const QString& grantee, const QString& type) {
    const GrantObject o{.schema = row.INDSCHEMA, .name = row.INDNAME};
    Open(owner, c, grantee, type, {GrantKind::Index, o, "Index:", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOneModule(QWidget* owner, db::Connection& c,
                                  const TModuleAuthorization& row, const QString& grantee,
                                  const QString& type) {
    const GrantObject o{.schema = row.MODULESCHEMA, .name = row.MODULENAME};
    Open(owner, c, grantee, type, {GrantKind::Module, o, "Module:", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOnePackage(QWidget* owner, db::Connection& c,
                                   const TPackageAuthorization& row, const QString& grantee,
                                   const QString& type) {
    const GrantObject o{.schema = row.PKGSCHEMA, .name = row.PKGNAME};
    Open(owner, c, grantee, type, {GrantKind::Package, o, "Package:", Dotted(o.schema, o.name)});
}

void ChangeAuthorizationOneWLM(QWidget* owner, db::Connection& c,
                               const TWorkLoadMAuthorization& row, const QString& grantee,
                               const QString& type) {
    GrantObject o{.name = row.WORKLOADNAME};
    o.id = row.WORKLOADID;
    Open(owner, c, grantee, type,
         {GrantKind::WLM, o,
          "WorkLoad:", o.name + QLatin1Char('(') + QString::number(o.id) + QLatin1Char(')')});
}

void ChangeAuthorizationOneRole(QWidget* owner, db::Connection& c, const TRoleAuthorization& row,
                                const QString& grantee, const QString& type) {
    GrantObject o{.name = row.ROLENAME};
    o.id = row.ROLEID;
    Open(owner, c, grantee, type, {GrantKind::Role, o, "Role:", o.name});
}

void ChangeAuthorizationDataBase(QWidget* owner, db::Connection& c, const QString& grantee,
                                 const QString& type) {
    const GrantObject o{.name = QStringLiteral("Database")};
    Open(owner, c, grantee, type,
         {GrantKind::DataBase, o, "Data Base", QStringLiteral("Data Base")});
}

void ChangeAuthorizationRoleUser(QWidget* owner, db::Connection& c, const TRoleUser& row,
                                 const QString& role, const QString& roleType) {
    GrantObject o{.name = role};
    o.holder = row.GRANTEE;
    o.holderType = row.GRANTEETYPE.trimmed();
    Open(owner, c, role, roleType, {GrantKind::RoleUser, o, "User:", o.holder});
}
