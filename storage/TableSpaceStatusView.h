#pragma once

#include "model/StorageRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"
#include "storage/TablespacePageHost.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;

// The "Status View" of the Tablespaces tab: state and space of the tablespaces per
// partition or summed per tablespace, sizes in the shared unit, seven totals over the rows
// shown, search, sorting, marking, copying; the property window of the selected row and
// the command window for the marked ones.
class TableSpaceStatusView : public QWidget {
    Q_OBJECT
public:
    TableSpaceStatusView(TablespacePageHost host, QWidget* parent);

    Grid<TTableSpaceStatus>* grid() const { return GridTableSpaceStatusView; }
    bool AnyTableSpaceStatusMarked() const { return GridTableSpaceStatusView->anyMarked(); }
    QPushButton* button(const char* name) const;
    // A summary edit by its objectName.
    QLineEdit* summary(const char* name) const;

    void btnGetTableSpacesStatusViewClick();
    void btnTableSpacesCopyResultsStatusViewClick();
    void btnTableSpacePropertiesCurrentStatusViewClick();
    void btnTablespaceCommandsStatusViewClick();
    void btnTableSpacesTablesStatusViewClick();
    void ComputeTableSpaceStatusTotals();
    void WidenForFoldedStates();
    void releaseLists();

    Grid<TTableSpaceStatus>* GridTableSpaceStatusView;
    QLineEdit* ClearEdtSearchTBSPNameStatusView;
    QCheckBox* chkTableSpacesGroupedbydbPartNo;
    QLabel* textTablesPaceResultCopiedstatusView;

private:
    QWidget* buildNumberFormat();
    QWidget* buildMultiPartition();
    QWidget* buildSummary();
    void buildGrid();
    void connectHandlers();
    void RefreshTableSpaceStatusGrid();

    TablespacePageHost host_;
    data_Unit ownUnit_ = kUnitMB; // without a shared unit
    SizeUnitGroup* units_;
    std::map<QString, QPushButton*> buttons_;
    std::map<QString, QLineEdit*> summary_;
};

// Pages of a tablespace's page size, in bytes.
double PagesInBytes(const TTableSpaceStatus& row, double pages);
