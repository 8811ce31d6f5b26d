#pragma once

#include "model/ObjectRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Packages tab: the packages with their state, searched, marked, sorted and copied; the
// property, statements, dependents and authorization windows of the selected package.
class PackagesPage : public QWidget {
    Q_OBJECT
public:
    PackagesPage(ObjectPageHost host, QWidget* parent);

    Grid<TPackage>* grid() const { return GridPackages; }

    void btnGetpackagesClick();
    void BtnCopyPackageGridClick();
    void btnPackagePropertiesClick();
    void btnPkgStatementsClick();
    void btnDependenOfPakgtObjectsClick();
    void releaseLists();

    QLineEdit* SearchPackageName;
    QPushButton* btnGetpackages;
    QPushButton* BtnCopyPackageGrid;
    QLabel* txtInfopackagesGridCopied;
    QPushButton* btnPackageAuthorization;
    QPushButton* btnDependenOfPakgtObjects;
    QPushButton* btnPkgStatements;
    QPushButton* btnPackageProperties;
    Grid<TPackage>* GridPackages;

private:
    void buildGrid();
    void connectHandlers();
    void RefreshPackagesGrid();

    ObjectPageHost host_;
    QPointer<TfmResource2> resources2_;
};

DisplayList<TPackage> FilterPackageList(const RowList<TPackage>& loaded, const QString& schema,
                                        const QString& name);
// The state image of a package's VALID code; empty for an unknown code.
QString PackageStatusImage(const QString& valid);
