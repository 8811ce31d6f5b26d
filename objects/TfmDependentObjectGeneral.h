#pragma once

#include "objects/DependentObjectRows.h"
#include "objects/DependentObjectsDdl.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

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
    // Package mode: the version whose dependencies are read; nullopt reads every version.
    std::optional<QString> PackageVersion;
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
// The same for what one version of a package depends on.
void ShowPackageDependents(QWidget* owner, db::Connection& connection, const QString& schema,
                           const QString& name, const QString& version);
// The same for the connection attributes of a workload.
void ShowWorkloadConnAttributes(QWidget* owner, db::Connection& connection, int workloadId,
                                const QString& workloadName);
