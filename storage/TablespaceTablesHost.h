#pragma once

#include "model/TableRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>
#include <functional>

class QWidget;
namespace db {
class Connection;
}

// The progress panel of the tables window, as a run over many tables drives it: shown
// with a text and a maximum, stepped, hidden; a run that may stop early offers Cancel and
// asks whether it was pressed.
struct TableRunPanel {
    std::function<void(const QString& text, int maximum)> show;
    std::function<void(int value)> step;
    std::function<void()> hide;
    std::function<void()> offerCancel;
    std::function<bool()> cancelRequested;
};

// The windows of one table and of many tables that the tables of a tablespace open. They
// live with the tables, the schema objects and the authorizations, which link the storage
// code, so the main window lends them here. A window not lent leaves its button disabled.
struct TablespaceTablesHost {
    using OneTable =
        std::function<void(QWidget* owner, db::Connection& connection, const TTable& table)>;
    using ManyTables = std::function<void(QWidget* owner, db::Connection& connection,
                                          const DisplayList<TTable>& tables)>;
    // A run over many tables with the window's progress panel.
    using TableRun =
        std::function<void(QWidget* owner, db::Connection& connection,
                           const DisplayList<TTable>& tables, const TableRunPanel& panel)>;

    OneTable properties; // "More"
    OneTable columns;    // an "Attached Table" row: the aggregates of its data partition
    OneTable indexes;
    OneTable constraints;
    OneTable references;
    OneTable dataPartitions;
    OneTable compression;
    OneTable skewAnalysis;
    OneTable dependants;
    OneTable baseTables;
    OneTable detached;
    OneTable status;
    OneTable distribution;
    OneTable ddl;
    OneTable authorization;

    TableRun sizes;
    TableRun distributions;
    TableRun ddls;
    ManyTables authorizations;
    ManyTables commands;
};
