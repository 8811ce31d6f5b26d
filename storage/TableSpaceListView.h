#pragma once

#include "model/StorageRows.h"
#include "shell/grid/Grid.h"
#include "storage/TablespacePageHost.h"

#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

// The "List View" of the Tablespaces tab: the catalog definition of the tablespaces with
// a name search, sorting, marking and copying; the property windows of the selected
// tablespace ("Status", "More"), of its buffer pool, partition group and storage group, and
// the command window for the marked ones.
class TableSpaceListView : public QWidget {
    Q_OBJECT
public:
    TableSpaceListView(TablespacePageHost host, QWidget* parent);

    Grid<TTableSpace>* grid() const { return GridTableSpaces; }
    bool AnyTableSpaceMarked() const { return GridTableSpaces->anyMarked(); }
    QPushButton* button(const char* name) const;

    void btnGetTableSpacesClick();
    void btnTableSpacesCopyResultsClick();
    void btnTableSpacePropertiesCurrentStatusClick();
    void btnTableSpacePropertyClick();
    void btnStorageGroupClick();
    void btnTableSpacesContainersClick();
    void btnTableSpacesTablesMainClick();
    void btnTBBufferpoolPropertiesClick();
    void btnTBPartitionGroupClick();
    void btnTablespaceReduceSizeClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    Grid<TTableSpace>* GridTableSpaces;
    QLineEdit* ClearEdtSearchTBSPName;
    QLabel* textTablesPaceResultCopied;

private:
    void buildGrid();
    void connectHandlers();
    void RefreshTableSpacesGrid();

    TablespacePageHost host_;
    std::map<QString, QPushButton*> buttons_;
};
