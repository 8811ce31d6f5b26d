#pragma once

#include "model/TableStatusRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// "Table Actual Status ": the status of one table (or data partition) on each database
// partition, or the sizes of many tables; sizes and totals in the chosen unit (values are KB).
class TfmAdminTabInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfmAdminTabInfo(db::Connection& connection, QWidget* parent = nullptr);

    // The status view; a failing read passes the database's error on. A table without a
    // status row leaves the head empty and says so.
    void GetTableInfo(const QString& aTabSchema, const QString& aTabName, int aDataPartNo,
                      const QString& aDataPartName);
    // The size view over the rows handed in; the window owns them from here on.
    void continueProcess(RowList<TTableSize> sizes);

    void btnCoppyResultClick();
    void btnColumnsClick();

    data_Unit factor;
    QString DataPartName;
    QLabel* txtTableSpaceName;
    QLineEdit* SearchTableName;
    QLabel* txtShownCountOfTableSpacesFoundSkedView;
    QPushButton* btnCoppyResult;
    QLabel* txtApplicationInformationCopied;
    QPushButton* btnColumns;
    // The status view's grid (objectName "Grid") and the size view's.
    Grid<TAdmintTabInfo>* StatusGrid;
    Grid<TTableSize>* GridSizes;

private:
    void DisplayTotals();
    void redrawSizes();
    QLineEdit* headEdit(const char* name) const;

    db::Connection& connection_;
    SizeUnitGroup* units_;
    std::map<QString, QLineEdit*> head_;
};

// The size view's copy: the header names KB, the unit the sizes are written in.
QString TableSizeCopyHeader();
