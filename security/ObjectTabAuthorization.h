#pragma once

#include "model/IndexRows.h"
#include "model/ObjectRows.h"
#include "model/StorageRows.h"
#include "model/TableRows.h"
#include "model/WorkloadRows.h"
#include "security/RoleRows.h"
#include "shell/grid/Grid.h"

#include <functional>

class QWidget;
namespace db {
class Connection;
}

// The object tabs' grids whose "Authorization" buttons open the grant windows; nullptr for
// a tab not made.
struct ObjectTabGrids {
    Grid<TTable>* tables = nullptr;
    Grid<TTableSpace>* tableSpaces = nullptr;
    Grid<TProcedure>* procedures = nullptr;
    Grid<TFunction>* functions = nullptr;
    Grid<TPackage>* packages = nullptr;
    Grid<TIndex>* indexes = nullptr;
    Grid<TModule>* modules = nullptr;
    Grid<TSequence>* sequences = nullptr;
    Grid<Tschema>* schemas = nullptr;
    Grid<TWorkLoad>* workLoads = nullptr;
    Grid<TRole>* roles = nullptr;
};

// Registers the One launcher (the selected row: every grantee of that object) and the
// Multiple launcher (the marked rows of the loaded list, hidden ones included: one grantee
// on all of them) of each tab's "Authorization" button.
void RegisterObjectTabAuthorizationLaunchers(QWidget* owner,
                                             std::function<db::Connection&()> connection,
                                             const ObjectTabGrids& grids);
void UnregisterObjectTabAuthorizationLaunchers();

// The tables of a tablespace: every grantee of one table (its type text, schema and name
// as heading), and one grantee on many tables (each table once).
void ShowTableGrantees(QWidget* owner, db::Connection& connection, const TTable& table);
void ShowMultipleTableAuthorization(QWidget* owner, db::Connection& connection,
                                    const DisplayList<TTable>& tables);

// The window of every grantee of one tablespace (the Graph View items' "Users").
void ShowTablespaceGrantees(QWidget* owner, db::Connection& connection, const QString& tablespace);
