#include "security/ObjectTabAuthorization.h"

#include "security/TfmObjectAuthorization.h"
#include "security/TfmObjectAuthorization4MultipleObjects.h"
#include "security/TfmUserPriviledges1.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resource2.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

// What one tab's pair of launchers needs to know of its rows.
template <class Row> struct TabAuthorization {
    const char* one;
    const char* multiple;
    const char* objectType; // of the all-grantees window
    const char* typeLabel;
    const char* viewType; // of the many-objects window
    const char* routineKind;
    const char* countText;
    const char* emptyMessage;
    bool separators; // the count with thousands separators
    GrantObject (*object)(const Row&);
    QString (*label)(const Row&);
};

QString TabDotted(const QString& schema, const QString& name) {
    return schema + QLatin1Char('.') + name;
}

const std::vector<const char*> kTabLauncherNames = {
    "DisplayOneTableAutyhorization",   "DisplayMultipleTableAuthorization",
    "TablespacesOneAuthoritation",     "TablespacesMultipleAuthoritation",
    "ProcedureOneAuthorization",       "ProcedureMultipleAuthorization",
    "FunctionOneAuthorization",        "FunctionMultipleAuthorization",
    "DisplayOnePackageAuthorization",  "DisplayMultiplePackageAuthorization",
    "DisplayOneIndexAuthorization",    "DisplayMultipleIndexAuthorization",
    "DisplayOneModuleAuthorization",   "DisplayMultipleModuleAuthorization",
    "displayOneSequenceAuthorization", "displayMultipleSequenceAuthorization",
    "DisplayOneSchemaAuthorization",   "DisplayMultipleSchemaAuthorization",
    "DisplayOneWLMAuthorization",      "DisplayMultipleWLMAuthorization",
    "DisplayOneRoleAuthorization",     "DisplayMultipleRoleAuthorization",
};

template <class Row>
void RegisterTabPair(QWidget* owner, const std::function<db::Connection&()>& connection,
                     Grid<Row>* grid, const TabAuthorization<Row>& tab) {
    if (!grid)
        return;
    Launchers().Register(QString::fromLatin1(tab.one), [=] {
        RunHandler(owner, [&] {
            const Row* row = grid->selectedDisplayRow();
            if (!row)
                return;
            // A copy: the grid may be reloaded while the window is open.
            const Row chosen = *row;
            if (!tab.objectType) {
                const GrantObject o = tab.object(chosen);
                ShowTablePrivileges(owner, connection(), o.schema, o.name, tab.label(chosen));
                return;
            }
            ShowObjectAuthorization(owner, connection(), QString::fromLatin1(tab.objectType),
                                    tab.object(chosen), QString::fromLatin1(tab.typeLabel),
                                    tab.label(chosen));
        });
    });
    Launchers().Register(QString::fromLatin1(tab.multiple), [=] {
        RunHandler(owner, [&] {
            std::vector<GrantObject> objects;
            for (const Row* row : grid->markedRows())
                objects.push_back(tab.object(*row));
            const qlonglong count = qlonglong(objects.size());
            const QString number = tab.separators ? FormatCount(count) : QString::number(count);
            ShowMultipleObjectAuthorization(
                owner, connection(), QString::fromLatin1(tab.viewType),
                QString::fromLatin1(tab.routineKind), std::move(objects),
                number + QString::fromLatin1(tab.countText), QString::fromLatin1(tab.emptyMessage));
        });
    });
}

} // namespace

void RegisterObjectTabAuthorizationLaunchers(QWidget* owner,
                                             std::function<db::Connection&()> connection,
                                             const ObjectTabGrids& grids) {
    // clang-format off
    RegisterTabPair<TTable>(owner, connection, grids.tables, {
        "DisplayOneTableAutyhorization", "DisplayMultipleTableAuthorization", nullptr, nullptr,
        "Table", "", " Tables to Authorize/Deauthorize",
        "You should First Mark the Tables to Manage Authorizations for.", true,
        [](const TTable& r) { return GrantObject{.schema = r.TABSCHEMA, .name = r.TABNAME}; },
        [](const TTable& r) { return r.TABSCHEMA + QLatin1Char('.') + r.TABNAME; }});
    RegisterTabPair<TTableSpace>(owner, connection, grids.tableSpaces, {
        "TablespacesOneAuthoritation", "TablespacesMultipleAuthoritation", "Tablespace",
        "Tablespace:", "Tablespace", "", " Tablespaces to Grant or Revoke Use",
        "You should first mark the tablespaces to manage usage for.", false,
        [](const TTableSpace& r) { return GrantObject{.name = r.TBSPACE}; },
        [](const TTableSpace& r) { return r.TBSPACE; }});
    RegisterTabPair<TProcedure>(owner, connection, grids.procedures, {
        "ProcedureOneAuthorization", "ProcedureMultipleAuthorization", "Procedure",
        "Store Procedure:", "Procedure", "P", " Procedures to Grant or Revoke Execute",
        "You should First Mark the Procedures to Manage Execution for.", false,
        [](const TProcedure& r) {
            return GrantObject{.schema = r.PROCSCHEMA, .name = r.SPECIFICNAME,
                               .routineType = QStringLiteral("P")};
        },
        [](const TProcedure& r) { return TabDotted(r.PROCSCHEMA, r.PROCNAME); }});
    RegisterTabPair<TFunction>(owner, connection, grids.functions, {
        "FunctionOneAuthorization", "FunctionMultipleAuthorization", "Function", "Function:",
        "Function", "F", " Functions to Grant or Revoke Execute",
        "You should First Mark the Functions to Manage Execution for.", false,
        [](const TFunction& r) {
            return GrantObject{.schema = r.FUNCSCHEMA, .name = r.SPECIFICNAME,
                               .routineType = QStringLiteral("F")};
        },
        [](const TFunction& r) { return TabDotted(r.FUNCSCHEMA, r.FUNCNAME); }});
    RegisterTabPair<TPackage>(owner, connection, grids.packages, {
        "DisplayOnePackageAuthorization", "DisplayMultiplePackageAuthorization", "Package",
        "Package:", "Package", "", " Packages to Grant or Revoke Execute",
        "You should First Mark the Packages to Manage Execution for.", false,
        [](const TPackage& r) {
            return GrantObject{.schema = r.PKGSCHEMA, .name = r.PKGNAME};
        },
        [](const TPackage& r) { return TabDotted(r.PKGSCHEMA, r.PKGNAME); }});
    RegisterTabPair<TIndex>(owner, connection, grids.indexes, {
        "DisplayOneIndexAuthorization", "DisplayMultipleIndexAuthorization", "Index", "Index:",
        "Index", "", " Indexes to Grant or Revoke Execute",
        "You should First Mark the Indexes to Manage Usage for.", false,
        [](const TIndex& r) {
            return GrantObject{.schema = r.INDSCHEMA, .name = r.INDNAME};
        },
        [](const TIndex& r) { return TabDotted(r.INDSCHEMA, r.INDNAME); }});
    RegisterTabPair<TModule>(owner, connection, grids.modules, {
        "DisplayOneModuleAuthorization", "DisplayMultipleModuleAuthorization", "Module",
        "Module:", "Module", "", " Modules to Grant or Revoke Execute",
        "You should First Mark the Module to Manage Usage for.", false,
        [](const TModule& r) {
            return GrantObject{.schema = r.MODULESCHEMA, .name = r.MODULENAME};
        },
        [](const TModule& r) { return TabDotted(r.MODULESCHEMA, r.MODULENAME); }});
    RegisterTabPair<TSequence>(owner, connection, grids.sequences, {
        "displayOneSequenceAuthorization", "displayMultipleSequenceAuthorization", "Sequence",
        "Sequence:", "Sequence", "", " Sequence to Grant or Revoke Features",
        "You should First Mark the Sequence to Manage Usage for.", false,
        [](const TSequence& r) {
            return GrantObject{.schema = r.SEQSCHEMA, .name = r.SEQNAME};
        },
        [](const TSequence& r) { return TabDotted(r.SEQSCHEMA, r.SEQNAME); }});
    RegisterTabPair<Tschema>(owner, connection, grids.schemas, {
        "DisplayOneSchemaAuthorization", "DisplayMultipleSchemaAuthorization", "Schema",
        "Schema:", "Schema", "", " Schema/s to Grant or Revoke Features",
        "You should First Mark the Schema to Manage Usage for.", false,
        [](const Tschema& r) { return GrantObject{.name = r.SCHEMANAME}; },
        [](const Tschema& r) { return r.SCHEMANAME; }});
    RegisterTabPair<TWorkLoad>(owner, connection, grids.workLoads, {
        "DisplayOneWLMAuthorization", "DisplayMultipleWLMAuthorization", "WorkLoad", "WorkLoad:",
        "WorkLoad", "", " WorkLoads to Grant or Revoke Execute",
        "You should first mark the workLoad to manage usage for.", false,
        [](const TWorkLoad& r) {
            return GrantObject{.name = r.WORKLOADNAME, .id = r.WORKLOADID};
        },
        [](const TWorkLoad& r) { return r.WORKLOADNAME; }});
    RegisterTabPair<TRole>(owner, connection, grids.roles, {
        "DisplayOneRoleAuthorization", "DisplayMultipleRoleAuthorization", "Role", "Role:",
        "Role", "", " Roles to Grant or Revoke Execute",
        "You should First Mark the Roles to Manage Usage for.", false,
        [](const TRole& r) { return GrantObject{.name = r.ROLENAME, .id = r.ROLEID}; },
        [](const TRole& r) { return r.ROLENAME; }});
    // clang-format on
}

void UnregisterObjectTabAuthorizationLaunchers() {
    for (const char* name : kTabLauncherNames)
        Launchers().Unregister(QString::fromLatin1(name));
}

void ShowTableGrantees(QWidget* owner, db::Connection& connection, const TTable& table) {
    // The table's names as stored: trimming " LEAD" would name the table LEAD.
    ShowTablePrivileges(owner, connection, table.TABSCHEMA, table.TABNAME,
                        table.T_TYPE.trimmed() + QStringLiteral(": ") + table.TABSCHEMA +
                            QLatin1Char('.') + table.TABNAME);
}

// A table and its data partitions are one object to grant on.
void ShowMultipleTableAuthorization(QWidget* owner, db::Connection& connection,
                                    const DisplayList<TTable>& tables) {
    std::vector<GrantObject> objects;
    for (const TTable* row : tables) {
        const QString& schema = row->TABSCHEMA;
        const QString& name = row->TABNAME;
        if (std::none_of(objects.begin(), objects.end(), [&](const GrantObject& o) {
                return o.schema == schema && o.name == name;
            }))
            objects.push_back(GrantObject{.schema = schema, .name = name});
    }
    const QString heading =
        FormatCount(qint64(objects.size())) + QStringLiteral(" Tables to Authorize/Deauthorize");
    ShowMultipleObjectAuthorization(
        owner, connection, QStringLiteral("Table"), QString(), std::move(objects), heading,
        QStringLiteral("You should First Mark the Tables to Manage Authorizations for."));
}

void ShowTablespaceGrantees(QWidget* owner, db::Connection& connection, const QString& tablespace) {
    ShowObjectAuthorization(owner, connection, QStringLiteral("Tablespace"),
                            GrantObject{.name = tablespace}, QStringLiteral("Tablespace:"),
                            tablespace);
}
