#include "security/UserObjectProperties.h"

#include "objects/ReRead.h"
#include "objects/SchemaObjectReaders.h"
#include "objects/TfmFunctionProperties.h"
#include "objects/TfmModuleProperties.h"
#include "objects/TfmPackageProperties.h"
#include "objects/TfmProcedureProperties.h"
#include "objects/TfmSchemaProperties.h"
#include "objects/TfmSequenceProperties.h"
#include "security/AuthorizationLaunchers.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/WaitGuard.h"
#include "tables/TableObjectReaders.h"
#include "tables/TableReaders.h"
#include "tables/TfmIndexProperties.h"
#include "tables/TfmTablePropertiesNew.h"
#include "wlm/TfmWorkLoadProperties.h"
#include "wlm/WorkloadReaders.h"

namespace {

// The first row of an exact re-read, or the gone message.
template <class Row>
Row* FoundOrTold(QWidget* owner, const RowList<Row>& rows, const char* kind, const QString& schema,
                 const QString& name) {
    Row* row = FirstRowOf(rows);
    if (!row)
        Dialogs().message(owner, ObjectGoneMessage(QString::fromLatin1(kind), schema, name));
    return row;
}

template <class Window, class Row>
void ShowWindow(Window& window, const Row* Window::*field, const Row* row) {
    window.*field = row;
    window.InitializeData();
    Dialogs().exec(&window);
}

} // namespace

void ShowTableOfPrivilege(QWidget* owner, db::Connection& connection,
                          const TUserTableAuthorization& row) {
    const RowList<TTable> rows = [&] {
        HourglassGuard hourglass;
        return SearchTables(connection, row.TABSCHEMA, row.TABNAME, true, App().Db2Release);
    }();
    if (const TTable* table = FoundOrTold(owner, rows, "table", row.TABSCHEMA, row.TABNAME)) {
        TfmTablePropertiesNew window(connection, owner);
        window.MyTableData = *table;
        // Views, aliases and nicknames take no ALTER TABLE.
        window.TableModifyeble =
            table->T_TYPE == QLatin1String("TABLE") || table->T_TYPE == QLatin1String("MQT TABLE");
        window.InitializeData();
        Dialogs().exec(&window);
    }
}

void ShowIndexOfPrivilege(QWidget* owner, db::Connection& connection,
                          const TIndexAuthorization& row) {
    const RowList<TIndex> rows = [&] {
        HourglassGuard hourglass;
        return GetIndex(connection, row.INDSCHEMA, row.INDNAME);
    }();
    if (TIndex* index = FoundOrTold(owner, rows, "index", row.INDSCHEMA, row.INDNAME)) {
        TfmIndexProperties window(connection, owner);
        window.MyIndexData = index;
        // The compression statement names the index as the privilege row does.
        window.originalIndexName = row.INDNAME;
        window.InitializeData();
        Dialogs().exec(&window);
    }
}

void ShowRoutineOfPrivilege(QWidget* owner, db::Connection& connection,
                            const TUserRoutineAuthorization& row) {
    if (IsSchemaWideRoutineGrant(row)) {
        Dialogs().message(owner, SchemaWideRoutineGrantMessage(row));
        return;
    }
    if (row.ROUTINETYPE == QLatin1String("P"))
        ShowProcedureProperties(
            owner, connection,
            LoadProcedureProperties(connection, row.ROUTINESCHEMA, row.SPECIFICNAME));
    else if (row.ROUTINETYPE == QLatin1String("F"))
        ShowFunctionProperties(
            owner, LoadFunctionProperties(connection, row.ROUTINESCHEMA, row.SPECIFICNAME));
}

void ShowSchemaOfPrivilege(QWidget* owner, db::Connection& connection,
                           const TUserSchemaAuthorization& row) {
    const RowList<Tschema> rows = [&] {
        HourglassGuard hourglass;
        return GetSchemaList(connection, row.SCHEMANAME, true);
    }();
    if (const Tschema* schema = FoundOrTold(owner, rows, "schema", QString(), row.SCHEMANAME)) {
        TfmSchemaProperties window(owner);
        ShowWindow(window, &TfmSchemaProperties::schemaData, schema);
    }
}

void ShowSequenceOfPrivilege(QWidget* owner, db::Connection& connection,
                             const TSequenceAuthorization& row) {
    const RowList<TSequence> rows = [&] {
        HourglassGuard hourglass;
        return GetSequenceList(connection, row.SEQSCHEMA, row.SEQNAME, true);
    }();
    if (const TSequence* sequence =
            FoundOrTold(owner, rows, "sequence", row.SEQSCHEMA, row.SEQNAME)) {
        TfmSequenceProperties window(connection, owner);
        ShowWindow(window, &TfmSequenceProperties::MyTableData, sequence);
    }
}

void ShowModuleOfPrivilege(QWidget* owner, db::Connection& connection,
                           const TModuleAuthorization& row) {
    const RowList<TModule> rows = [&] {
        HourglassGuard hourglass;
        return GetModuleList(connection, row.MODULESCHEMA, row.MODULENAME, true);
    }();
    if (const TModule* module =
            FoundOrTold(owner, rows, "module", row.MODULESCHEMA, row.MODULENAME)) {
        TfmModuleProperties window(owner);
        ShowWindow(window, &TfmModuleProperties::MyModule, module);
    }
}

void ShowPackageOfPrivilege(QWidget* owner, db::Connection& connection,
                            const TPackageAuthorization& row) {
    ShowPackageProperties(owner, connection, row.PKGSCHEMA, row.PKGNAME);
}

void ShowWorkloadOfPrivilege(QWidget* owner, db::Connection& connection,
                             const TWorkLoadMAuthorization& row) {
    const RowList<TWorkLoad> rows = [&] {
        HourglassGuard hourglass;
        return GetWorkLoadList(connection, row.WORKLOADID, row.WORKLOADNAME, true);
    }();
    if (const TWorkLoad* workload =
            FoundOrTold(owner, rows, "workload", QString(), row.WORKLOADNAME)) {
        TfmWorkLoadProperties window(connection, owner);
        ShowWindow(window, &TfmWorkLoadProperties::MyWorkLoadData, workload);
    }
}
