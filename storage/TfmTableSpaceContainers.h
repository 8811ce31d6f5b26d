#pragma once

#include "model/StorageRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// "Table Space Container": the containers per database partition, with a name filter, a
// partition filter, a size unit and the totals of the rows shown. Opened for one tablespace
// (loaded at once, Refresh disabled) or as a container lookup (empty until Refresh or Enter).
class TfmTableSpaceContainers : public QDialog {
    Q_OBJECT
public:
    // partitions: the numbers the partition combo offers after "<Global>".
    TfmTableSpaceContainers(db::Connection& connection, const std::vector<int>& partitions,
                            QWidget* parent);

    data_Unit factor = kUnitMB;

    // objectType "tablespace": that tablespace's containers; "container": the containers
    // whose name contains objectName. Both filters apply to the rows read.
    void GetContainers(const QString& objectName, const QString& objectType);
    void btnRefreshGridClick();
    // Enter in the name edit: a window of one tablespace reads that tablespace again.
    void edtContainreNameKeyUp();
    void CalculateSummary();

    QLabel* textTablespacename;
    QLineEdit* edtContainreName;
    QComboBox* CbDbPartition;
    QPushButton* btnRefreshGrid;
    Grid<TContainerInfo>* ContainerGrid;
    QLineEdit* edtTotalSize;
    QLineEdit* edtTotalUsableSize;

private:
    DisplayList<TContainerInfo> filterRows(const RowList<TContainerInfo>& loaded,
                                           const QString& text) const;
    double shown(double bytes) const { return bytes / factor.MathFactor; }

    db::Connection& connection_;
    SizeUnitGroup* units_;
    QString loadName_;
    QString loadType_;
    QString oneTablespace_; // set while the window shows one tablespace
};

// The containers of one tablespace, modally.
void ShowTableSpaceContainers(QWidget* owner, db::Connection& connection,
                              const std::vector<int>& partitions, const QString& tablespace);
// The container lookup of the Global Objects menu, modally.
void ShowContainerLookup(QWidget* owner, db::Connection& connection,
                         const std::vector<int>& partitions);
