#pragma once

#include "objects/DependentObjectsDdl.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class GridView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QGridLayout;
class QWidget;
namespace db {
class Connection;
}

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

// What an object depends on, what depends on it, what an id owns or a schema holds, or the
// connection attributes of a workload, in one grid with search, sort, marks, copy and DDL.
class TfmDependentObjectGeneral : public QDialog {
    Q_OBJECT
public:
    // ddlWindows: where DDL goes; empty for the program's DDL window.
    explicit TfmDependentObjectGeneral(db::Connection& connection,
                                       DependentDdlWindowFactory ddlWindows = {},
                                       QWidget* parent = nullptr);
    ~TfmDependentObjectGeneral() override;

    // Reads the rows of the mode and lays the window out for it; a failing read throws.
    void InitializeDependancy(const QString& anObjectSchema, const QString& anObjectName,
                              const QString& anObjectType, const QString& anObjectOwner);

    void btnCopyClick();
    void btnMultipleDDLClick();
    void ShowDDL4SelectedObject();
    void ShowDDL4MarkedObjects();

    QString objectName_;
    QString ObjectSchema;
    QString ObjectType;
    QString ObjectOwner;
    bool someObjectsAreMarked = false;

    QLabel* txtTableSpaceName;
    QLineEdit* edtObjectSchema;
    QWidget* RectangleResult;
    QPushButton* btnCopy;
    QPushButton* btnMultipleDDL;
    QLabel* txtInfoCopied;
    QLabel* textWait;
    QLabel* txtInfroNothingFound;
    QPushButton* btnCLose;
    QMenu* PopupObjectDDL;

    DependentRows* rows() const { return rows_.get(); }

private:
    void FillObjectGrid();
    void runDdl(DependentDdlWindow& ddl, const DependentDdlObject& object);
    QString titleFor(const QString& schema, const QString& name) const;

    db::Connection& connection_;
    DependentDdlWindowFactory ddlWindows_;
    std::unique_ptr<DependentRows> rows_;
    QGridLayout* gridArea_;
    QWidget* searchRow_;
    bool ddlModes_ = false;
};

// The sequence every caller follows: create the window owned by the caller, fill it, show
// it modally, free it (also when filling fails; the error then goes on to the caller).
void ShowDependentObjects(QWidget* owner, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& mode,
                          const QString& objectOwner = {});
