#pragma once

#include "model/ActivityRows.h"
#include "shell/Resource2.h"
#include "shell/StatementRoad.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// What the Activities page needs of the main window.
struct ActivitiesPageHost {
    db::Connection* connection = nullptr;
    SortState* sortState = nullptr;      // the main window's; nullptr: the grid's own
    TfmResource2* resources2 = nullptr;  // the main window's popup menus
    QComboBox* partitionCombo = nullptr; // CbDbPartition4Activities
    // Fills the combo again when "Free Memory from All Lists" emptied it.
    std::function<void()> fillEmptyPartitionCombo = nullptr;
};

// The Activities sub-tab: the activities running on the database, searched, marked,
// sorted and copied, the details of one, and cancelling the selected or marked ones.
class ActivitiesPage : public QWidget {
    Q_OBJECT
public:
    ActivitiesPage(ActivitiesPageHost host, QWidget* parent);
    ~ActivitiesPage() override;

    Grid<TActivitieMetrics>* grid() const { return GridActivities; }
    bool AnyActivityMarked() const { return GridActivities->anyMarked(); }

    void btnGetActivitiesClick();
    void btnCopyActivityInfoResultsClick();
    void btnAgentActivitySnapshotClick();
    void btnKillActivityClick();
    void KillOneActivity();
    void KillMultipleActivities();
    // Cancels one activity; what to show. Reloads after a success when asked.
    CommandOutcome ExecuteActivityKilling(const QString& handle, const QString& uowId,
                                          const QString& activityId, bool refreshWindow);

    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QPushButton* btnGetActivities;
    QPushButton* btnCopyActivityInfoResults;
    QPushButton* btnAgentActivitySnapshot;
    QPushButton* btnKillActivity;
    QLabel* txtActivityInformationCopied;
    QLineEdit* ClearingEditActivity;
    Grid<TActivitieMetrics>* GridActivities;

private:
    void buildGrid();
    void connectHandlers();
    void RefreshActivitiesGrid();
    QStringList listedPartitions() const;
    db::Connection& connection() const;

    ActivitiesPageHost host_;
    QPointer<TfmResource2> resources2_;
};
