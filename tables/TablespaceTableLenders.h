#pragma once

#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "storage/TablespaceTablesHost.h"

class QWidget;
namespace db {
class Connection;
}

// The windows of tables, DDL, dependants and commands that the tables of a tablespace open,
// lent to its window; the authorization slots are the grant windows' to fill.
TablespaceTablesHost TablespaceTableWindows();

// The DDL launchers' host over the tables window: its owner, connection and, for a run
// over many tables, its progress panel.
DdlHost TablesWindowDdlHost(QWidget* owner, db::Connection& connection,
                            const TableRunPanel* panel = nullptr);

// A window of one table opened on a DdlHost, lent in one line.
TablespaceTablesHost::OneTable LendTableWindow(void (*open)(const DdlHost& host,
                                                            const TTable& table));
