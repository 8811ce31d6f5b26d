#pragma once

#include "model/MemoryRows.h"
#include "shell/DataUnit.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SizeUnitGroup;
namespace db {
class Connection;
}

// What the Memory Pools page needs of the main window.
struct MemoryPoolsPageHost {
    db::Connection* connection = nullptr;
    data_Unit* instanceUnit = nullptr; // factor_instanceMemory (required)
    data_Unit* poolUnit = nullptr;     // factor_dataPool (required)
};

// The Memory Pools sub-tab: the instance memory per host and partition above the
// database's memory pools, each panel with its own Refresh, search and size unit.
class MemoryPoolsPage : public QWidget {
    Q_OBJECT
public:
    MemoryPoolsPage(MemoryPoolsPageHost host, QWidget* parent);

    Grid<TInstance_memory>* instanceGrid() const { return GridInstanceMemory; }
    Grid<TMemoryPool>* poolGrid() const { return GridDataPool; }

    // A visit of the sub-tab: loads each panel that holds no list yet.
    void MemoryPoolsVisit();
    // Instance panel: reads anew and shows every row, whatever the search edit holds.
    void btnGetInstanceMemoryClick();
    // Pool panel: reads anew, per host or per partition, filtered by the search edit.
    void btnGetDataPoolClick();
    // Frees the lists of both panels (a new connection, "Free Memory from All Lists").
    void releaseInstanceList();
    void releasePoolList();

    QPushButton* btnGetInstanceMemory;
    QLineEdit* edtSeacrhMemoryInstance;
    QRadioButton* rdInstanceByte;
    QRadioButton* rdInstanceKb;
    QRadioButton* rdInstanceMb;
    QRadioButton* rdInstanceGb;
    Grid<TInstance_memory>* GridInstanceMemory;

    QPushButton* btnGetDataPool;
    QLineEdit* edtSeacrhDataPool;
    QCheckBox* chkSummarizedByHostName;
    QRadioButton* rdDatapoolByte;
    QRadioButton* rdDatapoolKb;
    QRadioButton* rdDatapoolMb;
    QRadioButton* rdDataPoolGb;
    Grid<TMemoryPool>* GridDataPool;

private:
    QWidget* buildInstancePanel();
    QWidget* buildPoolPanel();

    MemoryPoolsPageHost host_;
    SizeUnitGroup* instanceUnits_;
    SizeUnitGroup* poolUnits_;
};

// Rows whose host name holds the text, both compared upper-cased; every row for no text.
DisplayList<TInstance_memory> FilterInstanceMemory(const RowList<TInstance_memory>& list,
                                                   const QString& text);
// Rows whose host name or pool id holds the text, both compared upper-cased.
DisplayList<TMemoryPool> FilterDatapoolMemory(const RowList<TMemoryPool>& list,
                                              const QString& text);
