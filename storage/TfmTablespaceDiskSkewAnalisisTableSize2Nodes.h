#pragma once

#include "model/StorageRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"
#include "storage/TablespacePageHost.h"

#include <QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// "Table Disk Skew Report in 2 Nodes": the tables and data partitions of a tablespace with
// their physical size on its emptiest and on its fullest partition, filtered by schema and
// name, sorted, totalled, copied; the property, status and record distribution windows of
// the selected table.
class TfmTablespaceDiskSkewAnalisisTableSize2Nodes : public QDialog {
    Q_OBJECT
public:
    TfmTablespaceDiskSkewAnalisisTableSize2Nodes(db::Connection& connection,
                                                 ShowTableWindowFn showTableWindow,
                                                 QWidget* parent);

    QString formTableSpace;
    int formMinNode = 0;
    int formMaxNode = 0;
    // Sizes are read in KB: "KB" 1, "MB" 1024, "GB" 1048576.
    data_Unit factor{QStringLiteral("MB"), 1024};

    void btnGetTableSpacesClick();
    void btnPropertiesClick();
    void btnTablesClick();
    void btnDetailedDataSkewClick();
    void btnCopyClick();
    void ShowSizeTotals();

    QLabel* txtTableSpaceName;
    Grid<TTablePhysicalSize2Nodes>* Grid2Nodes;
    QLineEdit* SearchTableSchema;
    QLineEdit* SearchTableName;
    QLabel* txtInfroNothingFound;
    QLabel* txtInfoCopied;

private:
    void RefreshSizeGrid();
    void openForSelected(TableWindow which);
    double shown(double kb) const { return kb / factor.MathFactor; }

    db::Connection& connection_;
    ShowTableWindowFn showTableWindow_;
    SizeUnitGroup* units_;
    std::map<QString, QPushButton*> buttons_;
};

// The window for a row of the Space Allocation View, loaded and shown modally.
void ShowTableSizeOnTwoPartitions(QWidget* owner, db::Connection& connection,
                                  const TTableSpaceDiskSkewAnalysis& row,
                                  ShowTableWindowFn showTableWindow);
