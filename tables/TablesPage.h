#pragma once

#include "model/TableRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Permanent" sub-tab of the Tables tab: the objects of SYSCAT.TABLES searched by schema
// and name, filtered by type, marked, sorted and copied; the windows of the selected table
// (properties, columns, indexes, dependents, DDL) and command templates for the marked tables.
// Buttons whose windows are not built yet stay disabled.
class TablesPage : public QWidget {
    Q_OBJECT
public:
    TablesPage(ObjectPageHost host, QWidget* parent);
    ~TablesPage() override;

    Grid<TTable>* grid() const { return GridTableSearch; }

    void btnRefreshTableSearchClick();
    void btnCopyTableResultClick();
    void btnTablePropertiesClick();
    void btnColumnsClick();
    void btnTableIndexesClick();
    void btnTableCustomCommandsClick();
    void btnDependantsClick();
    void btnBaseObjectsClick();
    void btnDetachDependentsClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QLineEdit* SearchTableName;
    QComboBox* ppTableType;
    QLabel* txtInfoCopied;
    QPushButton* btnRefreshTableSearch;
    QPushButton* btnTableProperties;
    QPushButton* btnColumns;
    QPushButton* btnTableIndexes;
    QPushButton* btnTableConstraints;
    QPushButton* btnTableReferences;
    QPushButton* btnDatapartitions;
    QPushButton* btnCompressionStatus;
    QPushButton* btnDetailedDataSkew;
    QPushButton* btnTableRedistribution;
    QPushButton* btnTableStatusMain;
    QPushButton* btnMultipleDDL;
    QPushButton* btnUserAccess;
    QPushButton* btnTableCustomCommands;
    QPushButton* btnDependants;
    QPushButton* btnBaseObjects;
    QPushButton* btnDetachDependents;
    QPushButton* btnCopyTableResult;
    Grid<TTable>* GridTableSearch;

private:
    void buildGrid();
    void layOut();
    void connectHandlers();
    void connectStatusButtons();
    void connectPartitionButtons();
    void RefreshTablesGrid();
    void showDependents(const QString& mode);

    ObjectPageHost host_;
    QPointer<TfmResource2> resources2_;
};

// The items of the type popup and the rows each keeps: every row ("All"), the rows of one
// type text, or the range-partitioned tables ("Data Partitioned Table").
QStringList TableTypeItems();
DisplayList<TTable> FilterTablesByType(const DisplayList<TTable>& rows, const QString& item);
