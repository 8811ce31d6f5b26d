#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// "Storage Groups": the storage paths of the storage groups per database partition, with a
// search text, a size unit and the totals of the rows shown. Callers call GetStorageGroup
// (one storage group, or every one for an empty name) and show the window modally.
class TfmStorageGroups : public QDialog {
    Q_OBJECT
public:
    TfmStorageGroups(db::Connection& connection, QWidget* parent);

    // The sizes are read in bytes and shown in KB divided by the unit: "KB" 1, "MB" 1024,
    // "GB" 1048576, "TB" 1073741824.
    data_Unit factor{QStringLiteral("MB"), 1024};

    void GetStorageGroup(const QString& stGrpName);
    void btnEnvVarClick();             // Refresh: every storage group
    void btnTableSpacePropertyClick(); // More: the selected path

    QLabel* txtTitle;
    Grid<TStorageGroups>* GridEnvVar;
    QLineEdit* edtSGSearch;
    QPushButton* btnEnvVar;
    QPushButton* btnTableSpaceProperty;
    QLineEdit* edtTbspTotalSizeSum;
    QLineEdit* edtTbspUsableSizeSum;
    QLineEdit* edtTbspFreeSizeSum;

private:
    void showTotals();
    double shown(double bytes) const { return bytes / 1024 / factor.MathFactor; }

    db::Connection& connection_;
    SizeUnitGroup* units_;
    QString storageGroup_; // the storage group of the last load; empty: every one
};
