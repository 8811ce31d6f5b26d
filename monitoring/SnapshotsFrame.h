#pragma once

#include "model/MonitoringRows.h"
#include "shell/DataUnit.h"
#include "shell/ReaderTemplate.h"
#include "shell/grid/GridSort.h"

#include <QObject>
#include <QString>
#include <functional>

class ActivitiesPage;
class ApplicationsPage;
class DatabaseSnapshotPage;
class DynamicStatementsPage;
class HadrPage;
class HistoryPage;
class LogUtilizationPage;
class MembersPage;
class MemoryPoolsPage;
class QComboBox;
class QGroupBox;
class QTabWidget;
class QWidget;
class SizeUnitGroup;
class TfmResource2;
namespace db {
class Connection;
}

// What the Snapshots frame needs of the main window.
struct SnapshotsFrameHost {
    db::Connection* connection = nullptr;
    RowList<TSnapDB>* snapshot = nullptr;                // ListOfSnapDB
    const RowList<TDB_Partition>* partitions = nullptr;  // ListOfDbPartitons
    QComboBox* partitionCombo = nullptr;                 // CbDbPartition
    QTabWidget* tabs = nullptr;                          // TabControlRealTimeInfo
    std::function<void()> refreshHadr;                   // the main window's HADR refresh
    SortState* sortState = nullptr;                      // the main window's
    QComboBox* dynStmPartitionCombo = nullptr;           // cbdbDynStmDbPartitions
    SizeUnitGroup* factorGroup = nullptr;                // `factor` and its radio group
    data_Unit* instanceMemoryUnit = nullptr;             // factor_instanceMemory
    data_Unit* dataPoolUnit = nullptr;                   // factor_dataPool
    QComboBox* activitiesPartitionCombo = nullptr;       // CbDbPartition4Activities
    std::function<TfmResource2*()> resources2 = nullptr; // the main window's popup menus
    // The main window's caption status.
    std::function<void(const QString& status)> setCaptionStatus = nullptr;
    // Reads `partitions` again once "Free Memory from All Lists" freed it.
    std::function<void()> readPartitions = nullptr;
};

// The Snapshots tab around its sub-tabs: what a visit of each sub-tab loads, the partition
// combo shared by the Database, Log Utilization and History sub-tabs, and its change.
// It builds every sub-tab page; Applications and Activities come later, with the grid
// columns.
class SnapshotsFrame : public QObject {
    Q_OBJECT
public:
    explicit SnapshotsFrame(SnapshotsFrameHost host, QObject* parent = nullptr);

    void TabControlRealTimeInfoChange();
    void CbDbPartitionChange();
    // The Applications and Activities pages come with the grid columns at start-up, once the
    // popup menus exist.
    void buildApplicationsPage();
    void buildActivitiesPage();

    DatabaseSnapshotPage* databasePage() const { return databasePage_; }
    LogUtilizationPage* logPage() const { return logPage_; }
    HadrPage* hadrPage() const { return hadrPage_; }
    DynamicStatementsPage* dynamicStatementsPage() const { return dynamicStatementsPage_; }
    MembersPage* membersPage() const { return membersPage_; }
    MemoryPoolsPage* memoryPoolsPage() const { return memoryPoolsPage_; }
    HistoryPage* historyPage() const { return historyPage_; }
    ApplicationsPage* applicationsPage() const { return applicationsPage_; }
    ActivitiesPage* activitiesPage() const { return activitiesPage_; }

    QGroupBox* RectangleDBPartitionBox_History = nullptr;
    QComboBox* CmbHistoryObject = nullptr;
    QComboBox* CmbHistoryOperation = nullptr;

private:
    void readSnapshot();
    QWidget* subTab(const char* name) const;
    QString activeSubTab() const;
    void buildHistoryFilters();
    // The Dynamic Statements, Members and Memory Pools pages.
    void buildUsagePages();
    void connectHandlers();
    void moveCombo(QGroupBox* box);
    // Fills the empty shared combo and selects "<Global>", which runs its change handler.
    void fillSharedCombo();
    // The database partitions, read again when they were freed.
    const RowList<TDB_Partition>& partitions();
    // "<Global>" and the partition numbers into an empty combo.
    void addPartitionItems(QComboBox* combo);
    // An Activities or Dynamic Statements combo emptied by "Free Memory from All Lists" is
    // filled as after connecting: the first partition number chosen.
    void fillEmptyPageCombo(QComboBox* combo);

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
    void MemoryPoolsVisit();
    // Members: reload the member list (every visit, under the hourglass).
    void btnMemberRefreshClick();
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
    DynamicStatementsPage* dynamicStatementsPage_ = nullptr;
    MembersPage* membersPage_ = nullptr;
    MemoryPoolsPage* memoryPoolsPage_ = nullptr;
    data_Unit ownUnits_[3] = {kUnitMB, kUnitMB, kUnitMB};
    HistoryPage* historyPage_ = nullptr;
    ApplicationsPage* applicationsPage_ = nullptr;
    ActivitiesPage* activitiesPage_ = nullptr;
};
