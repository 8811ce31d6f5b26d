#pragma once

#include "model/ApplicationRows.h"
#include "shell/Resource2.h"
#include "shell/StatementRoad.h"
#include "shell/grid/Grid.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// What the Applications page needs of the main window.
struct ApplicationsPageHost {
    db::Connection* connection = nullptr;
    std::function<void(const QString& status)> setCaptionStatus;
    SortState* sortState = nullptr;          // the main window's; nullptr: the grid's own
    TfmResource2* resources2 = nullptr;      // the main window's popup menus (required)
    std::function<QStringList()> partitions; // database partition numbers, for member combos
};

// The Applications sub-tab: the connected applications with the statement of each agent,
// four display filters, marking, sorting, copying, the detail windows and forcing
// applications off the database.
class ApplicationsPage : public QWidget {
    Q_OBJECT
public:
    ApplicationsPage(ApplicationsPageHost host, QWidget* parent);
    ~ApplicationsPage() override;

    Grid<TApplication_Info>* grid() const { return GridApplicaions; }
    bool AnyApplicationMarked() const { return GridApplicaions->anyMarked(); }
    // The popup-menu module whose menu "Force App." shows (the main window's).
    TfmResource2* resources2() const { return resources2_; }

    // Refresh: reads the applications anew and rebuilds the display list.
    void btnGetAplicationsClick();
    void LoadApplicationList();
    // Forces the listed agents off; on success reads the list again, keeping the chosen agent
    // while it is still listed. The outcome is what to show.
    CommandOutcome ExecuteApplicationKilling(const QString& idList);
    void KillOneApplication();
    void KillMultipleApplication();

    void btnKillProcessClick();
    void btnCopyApplicationInfoResultsClick();
    void chkApplicationShowActiveApplicationsOnlyChange();
    void ClearingEditApplicationAgentIDEnter();
    void GridApplicaionsDblClick();
    void btnAgentSnapshotClick();
    void btnApplicatioCurrentStatusClick();
    void btnLockApplicationsClick();
    void btnUtilitiesClick();

    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    QPushButton* btnGetAplications;
    QPushButton* btnCopyApplicationInfoResults;
    QLabel* txtApplicationInformationCopied;
    QPushButton* btnUtilities;
    QCheckBox* chkApplicationShowActiveApplicationsOnly;
    QCheckBox* chkApplicationsinBackGround;
    QPushButton* btnAgentSnapshot;
    QPushButton* btnApplicatioCurrentStatus;
    QPushButton* btnLockApplications;
    QPushButton* btnKillProcess;
    QLineEdit* ClearingEditApplicationAgentID;
    Grid<TApplication_Info>* GridApplicaions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolBar();
    void buildGrid();
    void connectHandlers();
    DisplayList<TApplication_Info> displayRows(const RowList<TApplication_Info>& loaded,
                                               const QString& text) const;
    // Enables the buttons after every refresh, mark click and selection change.
    void RefreshApplicationsGrid();
    // By value: the grid may be read again while the question is open, freeing its rows.
    void askAndForce(QString idList);
    db::Connection& connection() const;

    ApplicationsPageHost host_;
    // The module outlives the page in a run; a click after shut-down finds it gone.
    QPointer<TfmResource2> resources2_;
};
