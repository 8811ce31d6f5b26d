#pragma once

#include "model/ObjectRows.h"
#include "objects/SchemaObjectPage.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Modules tab: the modules of the database, filtered as typed, marked, sorted, with
// their properties and their authorizations.
class ModulesPage : public QWidget {
    Q_OBJECT
public:
    ModulesPage(ObjectPageHost host, QWidget* parent);
    ~ModulesPage() override;

    Grid<TModule>* grid() const { return GridModules; }

    void btnGetModulesClick();
    void ClearingEditModuleNameEnter();
    void RefreshModulesGrid();
    void btnModulePropertiesMainClick();
    void btnCopyModuleResultClick();
    void releaseLists();

    QPushButton* btnGetModules;
    QPushButton* btnModulePropertiesMain;
    QPushButton* btnCopyModuleResult;
    QLabel* txtCopyModuleGridInfo;
    QPushButton* btnModuleAutorization;
    QLineEdit* ClearingEditModuleName;
    Grid<TModule>* GridModules;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Connection& connection() const;

    ObjectPageHost host_;
};
