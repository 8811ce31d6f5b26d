#pragma once

#include "model/DynamicSqlRows.h"
#include "shell/grid/Grid.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// What the Dynamic Statements page needs of the main window.
struct DynamicStatementsPageHost {
    db::Connection* connection = nullptr;
    SortState* sortState = nullptr;      // the main window's; nullptr: the grid's own
    QComboBox* partitionCombo = nullptr; // cbdbDynStmDbPartitions, filled after connecting
    // Fills the combo again when "Free Memory from All Lists" emptied it.
    std::function<void()> fillEmptyPartitionCombo = nullptr;
};

// The Dynamic Statements sub-tab: the cached dynamic statements with their counters, for
// one database partition or all, and the detail window of one statement.
class DynamicStatementsPage : public QWidget {
    Q_OBJECT
public:
    DynamicStatementsPage(DynamicStatementsPageHost host, QWidget* parent);

    Grid<TDynamicStmt>* grid() const { return GridDynStm; }

    void btnRefreshDynStmClick();
    void btnDynStmCopyClick();
    void btnDynStmPropertiesClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QPushButton* btnRefreshDynStm;
    QPushButton* btnDynStmCopy;
    QPushButton* btnDynStmProperties;
    QLabel* txtDynStmCopyInfo;
    Grid<TDynamicStmt>* GridDynStm;

private:
    QWidget* buildToolBar();
    void buildGrid();
    // Enables More and Copy Result after every refresh and selection change.
    void RefreshDynamicStatementsGrid();

    DynamicStatementsPageHost host_;
};

// The statement text on one line: every carriage return and line feed becomes a blank.
QString DynamicStatementCellText(const QString& statement);
