#pragma once

#include "model/MonitoringRows.h"
#include "shell/ReaderTemplate.h"
#include "shell/grid/GridSort.h"

#include <QObject>
#include <functional>

class DatabaseSnapshotPage;
class HadrPage;
class HistoryPage;
class LogUtilizationPage;
class QComboBox;
class QGroupBox;
class QTabWidget;
class QWidget;
namespace db {
class Connection;
}

// What the Snapshots frame needs of the main window.
struct SnapshotsFrameHost {
    db::Connection* connection = nullptr;
    RowList<TSnapDB>* snapshot = nullptr;               // ListOfSnapDB
    const RowList<TDB_Partition>* partitions = nullptr; // ListOfDbPartitons
    QComboBox* partitionCombo = nullptr;                // CbDbPartition
    QTabWidget* tabs = nullptr;                         // TabControlRealTimeInfo
    std::function<void()> refreshHadr;                  // the main window's HADR refresh
    SortState* sortState = nullptr;                     // the main window's
};

// The Snapshots tab around its sub-tabs: what a visit of each sub-tab loads, the partition
// combo shared by the Database, Log Utilization and History sub-tabs, and its change.
// The Database, Log Utilization and HADR pages are built here; the other sub-tabs' pages
// slot into the placeholders below.
class SnapshotsFrame : public QObject {
    Q_OBJECT
public:
    explicit SnapshotsFrame(SnapshotsFrameHost host, QObject* parent = nullptr);

    void TabControlRealTimeInfoChange();
    void CbDbPartitionChange();

    DatabaseSnapshotPage* databasePage() const { return databasePage_; }
    LogUtilizationPage* logPage() const { return logPage_; }
    HadrPage* hadrPage() const { return hadrPage_; }
    HistoryPage* historyPage() const { return historyPage_; }

    QGroupBox* RectangleDBPartitionBox_History = nullptr;
    QComboBox* CmbHistoryObject = nullptr;
    QComboBox* CmbHistoryOperation = nullptr;

private:
    QWidget* subTab(const char* name) const;
    QString activeSubTab() const;
    void buildHistoryFilters();
    void connectHandlers();
    void moveCombo(QGroupBox* box);
    // Fills the empty shared combo and selects "<Global>", which runs its change handler.
    void fillSharedCombo();

    void visitDatabase();
    void visitLogUtilization();
    void visitMembers();
    void visitHistory();
    void visitHadr();
    // Refresh of the Database sub-tab: reload, then show or report that nothing came back.
    void databaseRefreshClick();
    void btnGetDBLogInfoClick();
    void showSnapshotOrReportNoData();
    void showSnapshot();

    // Placeholders for the pages of later sub-tabs; each lazy load lands here.
    // Memory Pools: load the instance memory and the data pools, each only when not loaded.
    void MemoryPoolsVisit() {}
    // Members: reload the member list (every visit, under the hourglass).
    void btnMemberRefreshClick() {}
    // History: the object and operation combos' own change handlers.
    void CmbHistoryObjectChange();
    void CmbHistoryOperationChange();
    // History: the partition changed while History is shown (re-filter the loaded list).
    void HistoryPartitionChange();
    void buildHistoryPage();

    SnapshotsFrameHost host_;
    DatabaseSnapshotPage* databasePage_ = nullptr;
    LogUtilizationPage* logPage_ = nullptr;
    HadrPage* hadrPage_ = nullptr;
    HistoryPage* historyPage_ = nullptr;
};
