#include "tables/TablespaceTableLenders.h"

#include "objects/DependentObjectRows.h"
#include "objects/TfmDependentObjectGeneral.h"
#include "objects/TfmGenericCommands.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "tables/TableStatusLaunchers.h"
#include "tables/TableStatusReaders.h"
#include "tables/TfmTableColums.h"
#include "tables/TfmTableConstraints.h"
#include "tables/TfmTableConstraintsRealConstraint.h"
#include "tables/TfmTableDataPartition.h"
#include "tables/TfmTableDataPartitionCompressionStatus.h"
#include "tables/TfmTablePropertiesNew.h"
#include "tables/TfmtableIndex.h"

#include <algorithm>
#include <vector>

namespace {

using OneTable = TablespaceTablesHost::OneTable;

bool IsModifiableTable(const TTable& t) {
    return t.T_TYPE == QLatin1String("TABLE") || t.T_TYPE == QLatin1String("MQT TABLE");
}

void ShowTablePropertiesOf(QWidget* owner, db::Connection& connection, const TTable& t) {
    ShowTableProperties(owner, connection, t.TABSCHEMA, t.TABNAME, IsModifiableTable(t));
}

// A data partition's aggregates cover that data partition only.
void ShowTableColumnsOf(QWidget* owner, db::Connection& connection, const TTable& t) {
    const QString schema = t.TABSCHEMA, name = t.TABNAME;
    QString clause = QStringLiteral("where 1 = 1 ");
    if (!t.DATAPARTITIONNAME.isEmpty())
        clause += GetDataPartitionRangePredicate(connection, schema, name, t.DATAPARTITIONNAME);
    ShowTableColumns(owner, connection, schema, name, t.T_TYPE, clause);
}

OneTable DependentsOf(const QString& mode) {
    return [mode](QWidget* owner, db::Connection& connection, const TTable& t) {
        ShowDependentObjects(owner, connection, t.TABSCHEMA, t.TABNAME, mode);
    };
}

// The object whose DDL a row stands for: its own type; a data partition's is its table's.
TTable DdlObjectOf(const TTable& t) {
    TTable object = t;
    if (!object.DATAPARTITIONNAME.isEmpty())
        object.T_TYPE = QStringLiteral("TABLE");
    return object;
}

void ShowTableDdlOf(QWidget* owner, db::Connection& connection, const TTable& t) {
    const TTable object = DdlObjectOf(t);
    ShowOneObjectDLL(TablesWindowDdlHost(owner, connection), &object, QStringLiteral("ShowAll"));
}

// The rows in their order, one per table: the data partitions of a table stand for it once.
DisplayList<TTable> OneRowPerTable(const DisplayList<TTable>& rows) {
    DisplayList<TTable> kept;
    for (TTable* row : rows)
        if (std::none_of(kept.begin(), kept.end(), [row](const TTable* k) {
                return k->TABSCHEMA == row->TABSCHEMA && k->TABNAME == row->TABNAME;
            }))
            kept.push_back(row);
    return kept;
}

// The marked rows' DDL in their order; a data partition's is its table's.
void ShowTablesDdlOf(QWidget* owner, db::Connection& connection, const DisplayList<TTable>& tables,
                     const TableRunPanel& panel) {
    std::vector<TTable> objects;
    for (const TTable* row : OneRowPerTable(tables))
        objects.push_back(DdlObjectOf(*row));
    DisplayList<TTable> rows;
    for (TTable& object : objects)
        rows.push_back(&object);
    ShowMultipleDDl(TablesWindowDdlHost(owner, connection, &panel), rows,
                    QStringLiteral("ShowAll"));
}

void ShowTableCommandsOf(QWidget* owner, db::Connection& connection,
                         const DisplayList<TTable>& tables) {
    TfmGenericCommands window(connection, owner);
    for (const TTable* row : OneRowPerTable(tables))
        window.List.push_back(row);
    if (!window.List.empty())
        window.PrepareWindow(QStringLiteral("Table"));
    Dialogs().exec(&window);
}

} // namespace

DdlHost TablesWindowDdlHost(QWidget* owner, db::Connection& connection,
                            const TableRunPanel* panel) {
    DdlHost host;
    host.owner = owner;
    host.connection = &connection;
    host.cplFormat = [] { return App().preferences.usedb2clpsyntax; };
    if (panel) {
        host.showProgress = panel->show;
        host.stepProgress = panel->step;
        host.hideProgress = panel->hide;
        host.offerCancel = panel->offerCancel;
        host.cancelRequested = panel->cancelRequested;
    }
    return host;
}

OneTable LendTableWindow(void (*open)(const DdlHost& host, const TTable& table)) {
    return [open](QWidget* owner, db::Connection& connection, const TTable& table) {
        open(TablesWindowDdlHost(owner, connection), table);
    };
}

TablespaceTablesHost TablespaceTableWindows() {
    TablespaceTablesHost host;
    host.properties = ShowTablePropertiesOf;
    host.columns = ShowTableColumnsOf;
    host.indexes = LendTableWindow(ShowTableIndexes);
    host.constraints = LendTableWindow(ShowTableConstraints);
    host.references = LendTableWindow(ShowTableReferences);
    host.dataPartitions = LendTableWindow(ShowTableDataPartitions);
    host.compression = LendTableWindow(ShowTableCompressionStatus);
    host.skewAnalysis = [](QWidget* owner, db::Connection& connection, const TTable& t) {
        ShowTableDataSkew(owner, connection, &t);
    };
    host.dependants = DependentsOf(dependent_mode::TableDependants);
    host.baseTables = DependentsOf(dependent_mode::BaseTable);
    host.detached = DependentsOf(dependent_mode::TableDetached);
    host.status = [](QWidget* owner, db::Connection& connection, const TTable& t) {
        DisplayOneTableStatus(owner, connection, &t);
    };
    host.distribution = [](QWidget* owner, db::Connection& connection, const TTable& t) {
        DataDistributionAnalysisOneTable(owner, connection, &t);
    };
    host.ddl = ShowTableDdlOf;
    host.sizes = [](QWidget* owner, db::Connection& connection, const DisplayList<TTable>& tables,
                    const TableRunPanel& panel) {
        DisplayMultipleTableStatus(TablesWindowDdlHost(owner, connection, &panel), tables);
    };
    host.distributions = [](QWidget* owner, db::Connection& connection,
                            const DisplayList<TTable>& tables, const TableRunPanel& panel) {
        DataDistributionAnalysisMultipleTable(
            TablesWindowDdlHost(owner, connection, &panel), tables,
            QStringLiteral("Performing Record Distribution Analysis. Wait...."));
    };
    host.ddls = ShowTablesDdlOf;
    host.commands = ShowTableCommandsOf;
    return host;
}
