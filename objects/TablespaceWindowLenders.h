#pragma once

#include "storage/TablespacePageHost.h"

class QWidget;
namespace db {
class Connection;
}

// The windows of this subsystem that the Tablespaces views are lent through their host.

// The command window over the marked rows of the List View ("Tablespace") or of the Status
// View ("TablespaceStatus").
void ShowTablespaceCommands(QWidget* owner, db::Connection& connection,
                            const TablespaceCommandRows& rows);

// The modification window on one tablespace, modal; true when one of its statements
// succeeded.
bool ModifyTablespace(QWidget* owner, db::Connection& connection,
                      const TablespaceModifyRequest& request);
