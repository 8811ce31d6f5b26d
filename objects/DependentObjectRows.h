#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class GridView;
class QLabel;
class QTableView;
class QWidget;
namespace db {
class Connection;
}

// The modes of the dependent-objects window: which reader fills the grid, its columns,
// search, sort, copy and DDL, per row class.

// The mode texts of the dependent-objects window, as every caller passes them.
namespace dependent_mode {
inline const QString Trigger = QStringLiteral("Trigger");
inline const QString Index = QStringLiteral("Index");
inline const QString TableDependants = QStringLiteral("Dependants of Table");
inline const QString BaseTable = QStringLiteral("BaseTable");
inline const QString TableDetached = QStringLiteral("TableDetached");
inline const QString Package = QStringLiteral("Package");
inline const QString Routine = QStringLiteral("Routine");
inline const QString OwnershipByOwner = QStringLiteral("Ownership By Owner");
inline const QString SchemaObjects = QStringLiteral("Schema Objects");
inline const QString WorkloadConnAttributes = QStringLiteral("Workload Connnnection Attributes");
} // namespace dependent_mode

// One object that DDL is asked for: its catalog type code, schema and name.
struct DependentDdlObject {
    QString typeCode;
    QString schema;
    QString name;
};

// The rows of one mode in their grid; implemented per row class.
class DependentRows {
public:
    virtual ~DependentRows() = default;
    virtual GridView* widget() = 0;
    virtual QTableView* table() = 0;
    virtual QLabel* countText() = 0;
    virtual bool isEmpty() const = 0;
    virtual int displayCount() const = 0;
    virtual void filter(const QString& text) = 0;
    virtual bool anyMarked() const = 0;
    // One line of four tab-delimited fields per displayed row.
    virtual QStringList copyLines() const = 0;
    virtual std::optional<DependentDdlObject> selectedObject() const = 0;
    // The marked rows of the loaded list, in loaded order.
    virtual std::vector<DependentDdlObject> markedObjects() const = 0;
};

// How a mode lays its grid out and what its title names after the mode text.
enum class DependentLayout {
    ThreeColumns,
    TwoColumns,
    TableWithRefresh,
    Table,
    Routine,
    Package,
    Workload
};
enum class DependentTitle { SchemaAndName, Owner, Schema, Name };

struct DependentModeInfo {
    const QString* text;
    DependentLayout layout;
    DependentTitle title;
    // Modes with a mark column and DDL.
    bool hasMarks() const;
};

// nullptr for a text that is none of the ten.
const DependentModeInfo* FindDependentMode(const QString& text);

// Reads the mode's rows into a new grid, a child of parent; a failing read throws and
// leaves no grid. version: a package's one version (nullopt: every version).
std::unique_ptr<DependentRows> ReadDependentRows(const DependentModeInfo& mode,
                                                 db::Connection& connection, const QString& schema,
                                                 const QString& name, const QString& owner,
                                                 QWidget* parent,
                                                 const std::optional<QString>& version = {});

// What the DDL window is asked for an object of a catalog type code.
struct DependentDdlKind {
    QString typeWord; // empty for a code without one
    enum Action { Object, Routine, Sequence, Skip } action;
};
DependentDdlKind DependentDdlKindOf(const QString& code);
