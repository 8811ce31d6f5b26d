#pragma once

#include "model/ObjectRows.h"

#include <QDialog>

class QLabel;
namespace db {
class Connection;
}

// Every catalog property of one package, read-only.
class TfmPackageProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmPackageProperties(QWidget* parent);

    // The row shown; borrowed, the caller keeps it.
    const TPackage* MyPackageData = nullptr;

    void InitializeData();

    QLabel* txtTitle;
    QLabel* imgStatus;
    QLabel* txtStatus;
};

// The state image and text of a package's VALID code (trimmed, any case); both empty for
// an unknown code.
struct PackageStatusText {
    QString image;
    QString text;
};
PackageStatusText PackageStatusOf(const QString& valid);

// More: the package read again by its stored keys, the row of the version given when there
// are several; a package that is gone gives a message and no window.
void ShowPackageProperties(QWidget* parent, db::Connection& connection, const QString& schema,
                           const QString& name, const QString& version = {});
