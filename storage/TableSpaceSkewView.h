#pragma once

#include "model/StorageRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"
#include "storage/TablespacePageHost.h"

#include <QWidget>
#include <map>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SizeUnitGroup;

// The "Space Allocation View" of the Tablespaces tab: per tablespace spread over more than
// one partition (and of IBMTEMPGROUP), the partitions with the most and the least container
// space, largest difference first; sizes in the unit shared with the Status View; search,
// sorting, marking, copying; the property window, the table sizes on the two partitions and
// the containers of the selected row, the command window for the marked ones.
class TableSpaceSkewView : public QWidget {
    Q_OBJECT
public:
    TableSpaceSkewView(TablespacePageHost host, QWidget* parent);

    Grid<TTableSpaceDiskSkewAnalysis>* grid() const { return GridTablespaceDiskSkew; }
    QPushButton* button(const char* name) const;

    void btnGetTableSpaceSkewClick();
    void btnCopyTablesspaceSkewViewClick();
    void btnTableSpacePropertiesCurrentStatusSkweViewClick();
    void btnTables4SkewedTablespacesClick();
    void btnTableSpaceContainersFromSkewViewClick();
    void btnCommandsTableSpaceSkewViewClick();
    void releaseLists();

    Grid<TTableSpaceDiskSkewAnalysis>* GridTablespaceDiskSkew;
    QLineEdit* ClearEdtSearchTBSPNameSkewView;
    QLabel* TBSPResultCopied;

private:
    void buildGrid();
    void connectHandlers();
    void FillTableSpaceSkewGrid();

    TablespacePageHost host_;
    QGroupBox* GroupFactorTablespaceSkewView;
    data_Unit ownUnit_ = kUnitMB; // without a shared unit
    SizeUnitGroup* units_;
    std::map<QString, QPushButton*> buttons_;
};
