#pragma once

#include "model/SnapshotRows.h"
#include "monitoring/DatabaseSnapshotPage.h"
#include "shell/ReaderTemplate.h"

#include <QWidget>
#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Log Utilization sub-tab: the logging values of the database snapshot for the chosen
// partition, and one item per database partition with its log use as bars.
class LogUtilizationPage : public QWidget {
    Q_OBJECT
public:
    LogUtilizationPage(SnapshotPageHost host, QWidget* parent);

    // Reloads the utilization list and rebuilds the list box; on failure the list stays
    // empty and the list box keeps its items.
    void btnLogUtilizationClick();
    void FillLogUtilizationList();
    void AddLogUtilizationItem(const TLog_Utilization& row);
    // Writes the 24 texts from the first snapshot row; nothing without a row.
    void ShowDatabaseSnapshotSummary();
    // Frees the list and empties the list box (a new connection, "Free Memory").
    void releaseList();

    const RowList<TLog_Utilization>& logUtilization() const { return ListOfLogUtilization; }

    QPushButton* btnGetDBLogInfo;
    QPushButton* btnLogUtilization;
    QGroupBox* RectangleDBPartitionBox_Log;
    QListWidget* CbListBoxLogUtilization;

private:
    QWidget* buildToolBar();
    QWidget* buildSummary();

    SnapshotPageHost host_;
    RowList<TLog_Utilization> ListOfLogUtilization;
    std::vector<std::pair<QLineEdit*, const SnapshotField*>> edits_;
};
