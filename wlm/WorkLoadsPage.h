#pragma once

#include "model/WorkloadRows.h"
#include "shell/grid/Grid.h"
#include "wlm/WlmPageParts.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Work Loads" sub-tab of the WLM tab: the workloads with search, marking, sorting and
// copying, and the windows of the selected workload ("More", "Conn. Attr.").
class WorkLoadsPage : public QWidget {
    Q_OBJECT
public:
    WorkLoadsPage(WlmPageHost host, QWidget* parent);

    Grid<TWorkLoad>* grid() const { return GridWorkLoad; }
    bool WorkLoadsAnyMarked() const { return GridWorkLoad->anyMarked(); }

    void btnGetWorloadClick();
    void btnWorkLoadCopyResultsClick();
    void btnworkLoadPropertiesClick();
    void btnWorkloadConnAttrClick();
    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseLists();

    Grid<TWorkLoad>* GridWorkLoad;
    QLineEdit* ClearingEditWorkLoadName;
    QPushButton* btnGetWorload;
    QPushButton* btnworkLoadProperties;
    QPushButton* btnWorkloadConnAttr;
    QPushButton* btnWorkLoadCopyResults;
    QLabel* txtCopyWorkLoadGridInfo;
    QPushButton* btnWorkLoadAuthorizations;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolBar();
    void buildGrid();
    void connectHandlers();
    void RefreshWorkLoadsGrid();

    WlmPageHost host_;
};
