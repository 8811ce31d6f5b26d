#pragma once

#include "model/ObjectRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Functions sub-tab of the Routines tab: the user-defined functions, searched, marked,
// sorted and copied; revalidation of the selected or the marked functions; the property,
// dependents, DDL and authorization windows.
class FunctionsPage : public QWidget {
    Q_OBJECT
public:
    FunctionsPage(ObjectPageHost host, QWidget* parent);
    ~FunctionsPage() override;

    Grid<TFunction>* grid() const { return GridFunctions; }

    void btnGetFunctionsClick();
    void BtnCopyFunctionsGridClick();
    void RevalidateOneFunction();
    void RevalidateMultipleFunctions();
    void btnFunctionPropertiesClick();
    void btnFuntionDependantsClick();
    void releaseLists();

    QLineEdit* SearchFunctionbyName;
    QPushButton* btnGetFunctions;
    QPushButton* btnFunctionDDL;
    QPushButton* BtnCopyFunctionsGrid;
    QLabel* txtInfoFunctionsGridCopied;
    QPushButton* btnFunctionAuthorization;
    QPushButton* btnBindFunction;
    QPushButton* btnFunctionProperties;
    QPushButton* btnFuntionDependants;
    Grid<TFunction>* GridFunctions;

private:
    void buildGrid();
    void connectHandlers();
    void RefreshFunctionsGrid();
    void revalidate(const DisplayList<TFunction>& rows);

    ObjectPageHost host_;
    QPointer<TfmResource2> resources2_;
};

DisplayList<TFunction> FilterFunctionList(const RowList<TFunction>& loaded, const QString& schema,
                                          const QString& name);
