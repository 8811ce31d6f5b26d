#pragma once

#include "model/ObjectRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
namespace db {
class Connection;
}

// The statements of one package: a grid of their numbers beside the text of the selected
// one.
class TfmPackageStatements : public QDialog {
    Q_OBJECT
public:
    TfmPackageStatements(db::Connection& connection, QWidget* parent);

    // Reads the statements of one version of the package; false when it has none (the
    // window is then not shown).
    bool PerformAll(const QString& apkgShema, const QString& apkGname, const QString& version);

    QString pkgSchema;
    QString pkgname;
    QString pkgVersion;
    QLabel* texPackageName;
    Grid<TPackageStatement>* GridPackageStatements;
    QCheckBox* chkWordWrap;
    QPlainTextEdit* Memo1;

private:
    void LoadStatements();
    void showSelectedStatement();

    db::Connection& connection_;
};
