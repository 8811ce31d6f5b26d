#pragma once

#include "model/StorageRows.h"
#include "storage/TablespaceTablesHost.h"

#include <QString>
#include <functional>
#include <variant>
#include <vector>

class QWidget;
class SizeUnitGroup;
class TfmResource2;
struct SortState;
namespace db {
class Connection;
}

// The marked rows handed to the command window, borrowed from a view's loaded list.
using TablespaceCommandRows =
    std::variant<std::vector<const TTableSpace*>, std::vector<const TTableSpaceStatus*>,
                 std::vector<const TTableSpaceDiskSkewAnalysis*>>;

// What the modification window is opened with for one tablespace: the name as the
// catalog stores it, its space (pages and bytes as read) and the values of its switches
// and edits (sizes in MB, -1 for none).
struct TablespaceModifyRequest {
    QString name;
    double usedPages = 0;
    double freePages = 0;
    double pageSize = 0;
    double highWaterMark = 0;
    bool usingAutoStorage = false;
    bool autoResize = false;
    bool fileSystemCaching = false; // caching on
    double maxSize = -1;
    double sizeToIncrease = 0;
    double prefetchSize = 0;
    double extendContainersBy = 0;
};

// The windows of one table that the tablespace windows open.
enum class TableWindow { Properties, Status, DataSkew };
// Opens a window of one table or data partition (schema and names as stored; data partition
// name empty and id 0 for a whole table).
using ShowTableWindowFn = std::function<void(
    QWidget* owner, db::Connection& connection, TableWindow window, const QString& schema,
    const QString& name, int dataPartitionId, const QString& dataPartitionName)>;

// What the Tablespaces views and windows need of the main window. The command and
// modification windows live with the schema objects, which read the storage readers, so
// they are lent here instead of linked. A window not lent leaves its button disabled.
struct TablespacePageHost {
    db::Connection* connection = nullptr; // nullptr: the program's connection
    SortState* sortState = nullptr;       // the main window's; nullptr: the grid's own
    // The size unit the Status and Space Allocation Views share with its buttons: a choice in
    // either view ticks the same unit in the other. nullptr: each view keeps its own unit.
    SizeUnitGroup* factorGroup = nullptr;
    std::function<void(QWidget* owner, db::Connection& connection,
                       const TablespaceCommandRows& rows)>
        showCommands;
    // Shows the modification window modally; true when one of its statements succeeded.
    std::function<bool(QWidget* owner, db::Connection& connection,
                       const TablespaceModifyRequest& request)>
        modifyTablespace;
    // The database partition numbers of the connection (the partition filters' items).
    std::function<std::vector<int>()> dbPartitions;
    // The windows of one table (they live with the tables).
    ShowTableWindowFn showTableWindow;
    // The windows the tables of a tablespace open.
    TablespaceTablesHost tables;
    // The storage group window (a later part of the tab).
    std::function<void(QWidget* owner, db::Connection& connection, const QString& storageGroup)>
        showStorageGroup;
    // Every grantee of one tablespace (the Graph View items' "Users"; the grant windows live
    // with the authorizations).
    std::function<void(QWidget* owner, db::Connection& connection, const QString& tablespace)>
        showTablespaceGrantees;
    // A view's run (a read, or a drawing that offers its own Cancel in the view): called with
    // false when the run starts and with true when it ends, so that the main window shows
    // disabled what waits beside it. `run` is the view, which stays enabled.
    std::function<void(QWidget* run, bool enabled)> enableBesideTheRun;
    // The popup menus of the buttons that act on the selected or the marked tablespaces;
    // nullptr: the Authorization button stays disabled.
    TfmResource2* resources2 = nullptr;
};

db::Connection& TablespaceConnection(const TablespacePageHost& host);
// The partition numbers the host gives; none without a host function.
std::vector<int> TablespacePartitions(const TablespacePageHost& host);
