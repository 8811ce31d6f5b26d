#include "objects/DependencyReaders.h"

#include "platform/db/Dataset.h"

#include <QLatin1StringView>

namespace {

// clang-format off
constexpr CatalogCode kTableDepTypes[] = {
    {"A", "Alias"}, {"F", "Routine"}, {"I", "Index"}, {"G", "Global Temp. Table"},
    {"N", "Nickname"},
    {"O", "Privilege dependency on all subtables or subviews in a table or view hierarchy"},
    {"R", "User-defined structured type"}, {"S", "MQT Table"}, {"T", "Table"},
    {"U", "Typed Table"}, {"V", "View"}, {"W", "Typed View"}, {"Z", "XSR Object"},
    {"u", "Module Alias"}, {"v", "Global variable"}};

constexpr CatalogCode kIndexDepTypes[] = {
    {"A", "Alias"}, {"B", "Trigger"}, {"F", "Routine"}, {"G", "Global Temp. Table"},
    {"H", "Hierachy Table"}, {"K", "Package"}, {"L", "Detached Table"}, {"N", "Nickname"},
    {"O", "Privilege dependency on all subtables or subviews in a table or view hierarchy"},
    {"Q", "Sequence"}, {"R", "User-defined data type"}, {"S", "MQT Table"}, {"T", "Table"},
    {"U", "Typed Table"}, {"V", "View"}, {"W", "Typed View"}, {"X", "Index Extension"},
    {"Z", "XSR Object"}, {"q", "Sequence Alias"}, {"u", "Module Alias"},
    {"v", "Global Variable"}, {"*", "Anchored to the row of a base"}};

constexpr CatalogCode kPackageDepTypes[] = {
    {"A", "Alias"}, {"B", "Trigger"}, {"D", "Server definition"}, {"F", "Routine"},
    {"G", "User Temp. Table"}, {"I", "Index"}, {"M", "Function Mapping"}, {"N", "Nickname"},
    {"O", "Privilege Dependency "}, {"P", "Page Size"}, {"Q", "Sequence Object"},
    {"R", "User-defined Data Type"}, {"S", "MQT Table"}, {"T", "Table"}, {"U", "Typed Table"},
    {"V", "View"}, {"W", "Typed View"}, {"Z", "XSR Object"}, {"m", "Module"},
    {"n", "Database Partition Group"}, {"q", "Sequence Alias"}, {"u", "Module Alias"},
    {"v", "Global Variable"}};

constexpr CatalogCode kTriggerRoutineDepTypes[] = {
    {"A", "Table Alias"}, {"B", "Trigger"}, {"D", "Server definition"}, {"F", "Routine"},
    {"G", "User temporary table"}, {"K", "Package"}, {"L", "Detached table"},
    {"N", "Nickname"}, {"O", "Privilege dependency "}, {"P", "Page size"},
    {"Q", "Sequence object"}, {"R", "User-defined data type"}, {"S", "MQT"}, {"T", "Table"},
    {"U", "Typed table"}, {"V", "View"}, {"W", "Typed view"}, {"Z", "XSR object"},
    {"m", "Module"}, {"n", "Database partition group"}, {"q", "Sequence alias"},
    {"u", "Module alias"}, {"v", "Global variable"}};
// clang-format on

// "CASE BTYPE WHEN ... END BTYPEDESC"; no ELSE, so an unknown code gives null.
QString dependencyTypeCase(const char* head, std::span<const CatalogCode> types,
                           const char* tail = " END BTYPEDESC") {
    return QLatin1StringView(head) + objsql::CaseArms(types) + QLatin1StringView(tail);
}

// The select list of the two TABDEP readers from the CASE on; the refresh and statistics
// subselects before it differ.
QString tableDepRest(const char* decodedColumn) {
    return QStringLiteral("OWNER, OWNERTYPE, BTYPE, ") +
           dependencyTypeCase(decodedColumn, kTableDepTypes) +
           QStringLiteral(", BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH, VARAUTH, DEFINER "
                          "from    syscat.tabdep A where ");
}

QString tableSubselect(const char* column, const char* side, const char* alias) {
    return QStringLiteral("(SELECT %1 from SYSCAT.TABLES B WHERE %2 FETCH FIRST 1 ROW ONLY ) %3, ")
        .arg(QLatin1StringView(column), QLatin1StringView(side), QLatin1StringView(alias));
}

constexpr Bind<TTableDep> kTableDepBinding[] = {
    {"TABSCHEMA", &TTableDep::TABSCHEMA},
    {"TABNAME", &TTableDep::TABNAME},
    {"DTYPE", &TTableDep::DTYPE},
    {"MQTREFRESHMETHOD", &TTableDep::MQTREFRESHMETHOD},
    {"STATSTIME", &TTableDep::STATSTIME},
    {"OWNER", &TTableDep::OWNER},
    {"OWNERTYPE", &TTableDep::OWNERTYPE},
    {"BTYPE", &TTableDep::BTYPE},
    {"BTYPEDESC", &TTableDep::DTYPEDESC},
    {"BSCHEMA", &TTableDep::BSCHEMA},
    {"BMODULENAME", &TTableDep::BMODULENAME},
    {"BNAME", &TTableDep::BNAME},
    {"BMODULEID", &TTableDep::BMODULEID},
    {"TABAUTH", &TTableDep::TABAUTH},
    {"VARAUTH", &TTableDep::VARAUTH},
    {"DEFINER", &TTableDep::DEFINER},
};

constexpr const char* kDependent = "A.TABSCHEMA = B.TABSCHEMA AND A.TABNAME = B.TABNAME";
constexpr const char* kBase = "A.BSCHEMA = B.TABSCHEMA AND A.BNAME = B.TABNAME";

} // namespace

std::span<const CatalogCode> TableDepTypes() {
    return kTableDepTypes;
}
std::span<const CatalogCode> IndexDepTypes() {
    return kIndexDepTypes;
}
std::span<const CatalogCode> PackageDepTypes() {
    return kPackageDepTypes;
}
std::span<const CatalogCode> TriggerRoutineDepTypes() {
    return kTriggerRoutineDepTypes;
}

QString DependencyTypeText(std::span<const CatalogCode> types, const QString& code) {
    return objsql::Decode({"BTYPE", "BTYPEDESC", types, Unmatched::Null}, code);
}

QString TableDependentsSql(const QString& schema, const QString& name) {
    return QStringLiteral("select  TABSCHEMA, TABNAME, DTYPE, ") +
           tableSubselect("REFRESH", kDependent, "MQTREFRESHMETHOD") +
           tableSubselect("refresh_time", kDependent, "REFRESHTIME") +
           tableSubselect("stats_time", kDependent, "STATSTIME") + tableDepRest("CASE DTYPE ") +
           QStringLiteral("BSCHEMA  = ") + objsql::Stored(schema) +
           QStringLiteral(" and BNAME = ") + objsql::Stored(name) + QStringLiteral(" with UR");
}

QString TableBaseObjectsSql(const QString& schema, const QString& name) {
    return QStringLiteral("select  TABSCHEMA, TABNAME, DTYPE, ") +
           tableSubselect("REFRESH", kBase, "MQTREFRESHMETHOD") +
           tableSubselect("stats_time", kBase, "STATSTIME") + tableDepRest("CASE BTYPE ") +
           QStringLiteral("TABSCHEMA  = ") + objsql::Stored(schema) +
           QStringLiteral(" and TABNAME = ") + objsql::Stored(name) + QStringLiteral(" with UR");
}

QString TableDetachedDependentsSql(const QString& schema, const QString& name) {
    return QStringLiteral("SELECT TABSCHEMA, TABNAME, DEPTABSCHEMA, DEPTABNAME FROM "
                          "SYSCAT.TABDETACHEDDEP WHERE TABSCHEMA= ") +
           objsql::Stored(schema) + QStringLiteral(" AND   TABNAME= ") + objsql::Stored(name) +
           QStringLiteral(" with UR");
}

QString IndexDependenciesSql(const QString& schema, const QString& name) {
    return QStringLiteral("select INDSCHEMA, INDNAME, BTYPE, ") +
           dependencyTypeCase("CASE BTYPE", kIndexDepTypes, "  END BTYPEDESC") +
           QStringLiteral(", BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH  from  "
                          "SYSCAT.INDEXDEP where INDSCHEMA = ") +
           objsql::Stored(schema) + QStringLiteral(" and INDNAME = ") + objsql::Stored(name) +
           QStringLiteral(" with UR");
}

QString PackageDependenciesSql(const QString& schema, const QString& name,
                               const std::optional<QString>& version) {
    return QStringLiteral("select PKGSCHEMA, PKGNAME, BINDER, BINDERTYPE, BTYPE, ") +
           dependencyTypeCase("CASE BTYPE", kPackageDepTypes) +
           QStringLiteral(", BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH, VARAUTH, "
                          "UNIQUE_ID, PKGVERSION FROM SYSCAT.PACKAGEDEP  WHERE PKGSCHEMA= ") +
           objsql::AsGiven(schema) + QStringLiteral(" AND   PKGNAME= ") + objsql::AsGiven(name) +
           (version ? QStringLiteral(" AND PKGVERSION = ") + objsql::AsGiven(*version)
                    : QString()) +
           QStringLiteral(" with UR");
}

QString TriggerDependenciesSql(const QString& schema, const QString& name) {
    QString statement = QStringLiteral("select TRIGSCHEMA, TRIGNAME, BTYPE, ") +
                        dependencyTypeCase("CASE BTYPE", kTriggerRoutineDepTypes) +
                        QStringLiteral(", BSCHEMA, BNAME, BMODULENAME, BMODULEID, TABAUTH from "
                                       "SYSCAT.TRIGDEP WHERE 1 = 1");
    if (!schema.isEmpty())
        statement += QStringLiteral(" and  TRIGSCHEMA = ") + objsql::Stored(schema);
    if (!name.isEmpty())
        statement += QStringLiteral(" and  TRIGNAME = ") + objsql::Stored(name);
    return statement + QStringLiteral("  with UR");
}

QString RoutineDependenciesSql(const QString& schema, const QString& specificName) {
    return QStringLiteral("select ROUTINESCHEMA, ROUTINEMODULENAME, SPECIFICNAME, "
                          "ROUTINEMODULEID, BTYPE, ") +
           dependencyTypeCase("CASE BTYPE", kTriggerRoutineDepTypes) +
           QStringLiteral(", BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH, ROUTINENAME FROM "
                          "SYSCAT.ROUTINEDEP WHERE ROUTINESCHEMA = ") +
           objsql::Stored(schema) + QStringLiteral("AND SPECIFICNAME =  ") +
           objsql::Stored(specificName) + QStringLiteral(" WITH UR");
}

QString ObjectOwnershipsSql(const QString& owner, const QString& schema) {
    QString statement = QStringLiteral("select  OWNER, OWNERTYPE, OBJECTNAME, OBJECTSCHEMA, "
                                       "OBJECTTYPE from SYSIBMADM.OBJECTOWNERS WHERE 1 =1 ");
    if (!owner.isEmpty())
        statement +=
            QStringLiteral(" and  OWNER = ") + objsql::Stored(owner) + QStringLiteral(" with UR");
    else if (!schema.isEmpty())
        statement += QStringLiteral(" and  OBJECTSCHEMA = ") + objsql::Stored(schema) +
                     QStringLiteral(" with UR");
    return statement;
}

RowList<TTableDep> GetTableDependents(db::Connection& connection, const QString& schema,
                                      const QString& name) {
    return ReadRows<TTableDep>(connection, TableDependentsSql(schema, name), kTableDepBinding,
                               [](const db::Dataset& ds, TTableDep& row) {
                                   row.MQTREFRESHTIME = ds.dateTime(QStringLiteral("REFRESHTIME"));
                               });
}

RowList<TTableDep> GetTableBaseObjects(db::Connection& connection, const QString& schema,
                                       const QString& name) {
    return ReadRows<TTableDep>(connection, TableBaseObjectsSql(schema, name), kTableDepBinding);
}

constexpr Bind<TTableDetachedDep> kTableDetachedDependentsBinding[] = {
    {"TABSCHEMA", &TTableDetachedDep::TABSCHEMA},
    {"TABNAME", &TTableDetachedDep::TABNAME},
    {"DEPTABSCHEMA", &TTableDetachedDep::DEPTABSCHEMA},
    {"DEPTABNAME", &TTableDetachedDep::DEPTABNAME},
};

RowList<TTableDetachedDep> GetTableDetachedDependents(db::Connection& connection,
                                                      const QString& schema, const QString& name) {
    return ReadRows<TTableDetachedDep>(connection, TableDetachedDependentsSql(schema, name),
                                       kTableDetachedDependentsBinding);
}

constexpr Bind<TIndexDep> kIndexDependenciesBinding[] = {
    {"INDSCHEMA", &TIndexDep::INDSCHEMA}, {"INDNAME", &TIndexDep::INDNAME},
    {"BTYPE", &TIndexDep::BTYPE},         {"BTYPEDESC", &TIndexDep::BTYPEDESC},
    {"BSCHEMA", &TIndexDep::BSCHEMA},     {"BMODULENAME", &TIndexDep::BMODULENAME},
    {"BNAME", &TIndexDep::BNAME},         {"BMODULEID", &TIndexDep::BMODULEID},
    {"TABAUTH", &TIndexDep::TABAUTH},
};

RowList<TIndexDep> GetIndexDependencies(db::Connection& connection, const QString& schema,
                                        const QString& name) {
    return ReadRows<TIndexDep>(connection, IndexDependenciesSql(schema, name),
                               kIndexDependenciesBinding);
}

constexpr Bind<TPackageDep> kPackageDependenciesBinding[] = {
    {"PKGSCHEMA", &TPackageDep::PKGSCHEMA}, {"PKGNAME", &TPackageDep::PKGNAME},
    {"BINDER", &TPackageDep::BINDER},       {"BINDERTYPE", &TPackageDep::BINDERTYPE},
    {"BTYPE", &TPackageDep::BTYPE},         {"BTYPEDESC", &TPackageDep::BTYPEDESC},
    {"BSCHEMA", &TPackageDep::BSCHEMA},     {"BMODULENAME", &TPackageDep::BMODULENAME},
    {"BNAME", &TPackageDep::BNAME},         {"BMODULEID", &TPackageDep::BMODULEID},
    {"TABAUTH", &TPackageDep::TABAUTH},     {"VARAUTH", &TPackageDep::VARAUTH},
    {"UNIQUE_ID", &TPackageDep::UNIQUE_ID}, {"PKGVERSION", &TPackageDep::PKGVERSION},
};

RowList<TPackageDep> GetPackageDependencies(db::Connection& connection, const QString& schema,
                                            const QString& name,
                                            const std::optional<QString>& version) {
    return ReadRows<TPackageDep>(connection, PackageDependenciesSql(schema, name, version),
                                 kPackageDependenciesBinding);
}

constexpr Bind<TTriggerDep> kTriggerDependenciesBinding[] = {
    {"TRIGSCHEMA", &TTriggerDep::TRIGSCHEMA},
    {"TRIGNAME", &TTriggerDep::TRIGNAME},
    {"BTYPE", &TTriggerDep::BTYPE},
    {"BTYPEDESC", &TTriggerDep::BTYPEDESC},
    {"BSCHEMA", &TTriggerDep::BSCHEMA},
    {"BNAME", &TTriggerDep::BNAME},
    {"BMODULENAME", &TTriggerDep::BMODULENAME},
    {"BMODULEID", &TTriggerDep::BMODULEID},
    {"TABAUTH", &TTriggerDep::TABAUTH},
};

RowList<TTriggerDep> GetTriggerDependencies(db::Connection& connection, const QString& schema,
                                            const QString& name) {
    return ReadRows<TTriggerDep>(connection, TriggerDependenciesSql(schema, name),
                                 kTriggerDependenciesBinding);
}

constexpr Bind<TRoutineDep> kRoutineDependenciesBinding[] = {
    {"ROUTINESCHEMA", &TRoutineDep::ROUTINESCHEMA},
    {"ROUTINEMODULENAME", &TRoutineDep::ROUTINEMODULENAME},
    {"SPECIFICNAME", &TRoutineDep::SPECIFICNAME},
    {"ROUTINEMODULEID", &TRoutineDep::ROUTINEMODULEID},
    {"BTYPE", &TRoutineDep::BTYPE},
    {"BTYPEDESC", &TRoutineDep::BTYPEDESC},
    {"BSCHEMA", &TRoutineDep::BSCHEMA},
    {"BMODULENAME", &TRoutineDep::BMODULENAME},
    {"BNAME", &TRoutineDep::BNAME},
    {"BMODULEID", &TRoutineDep::BMODULEID},
    {"TABAUTH", &TRoutineDep::TABAUTH},
    {"ROUTINENAME", &TRoutineDep::ROUTINENAME},
};

RowList<TRoutineDep> GetRoutineDependencies(db::Connection& connection, const QString& schema,
                                            const QString& specificName) {
    return ReadRows<TRoutineDep>(connection, RoutineDependenciesSql(schema, specificName),
                                 kRoutineDependenciesBinding);
}

constexpr Bind<TObjectOwnership> kObjectOwnershipsBinding[] = {
    {"OWNER", &TObjectOwnership::OWNER},
    {"OWNERTYPE", &TObjectOwnership::OWNERTYPE},
    {"OBJECTNAME", &TObjectOwnership::OBJECTNAME},
    {"OBJECTSCHEMA", &TObjectOwnership::OBJECTSCHEMA},
    {"OBJECTTYPE", &TObjectOwnership::OBJECTTYPE},
};

RowList<TObjectOwnership> GetObjectOwnerships(db::Connection& connection, const QString& owner,
                                              const QString& schema) {
    return ReadRows<TObjectOwnership>(connection, ObjectOwnershipsSql(owner, schema),
                                      kObjectOwnershipsBinding);
}
