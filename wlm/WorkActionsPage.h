#pragma once

#include "model/WorkloadRows.h"
#include "shell/grid/Grid.h"
#include "wlm/WlmPageParts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Work Actions" sub-tab of the WLM tab: the work actions with search, sorting and
// copying; "More" re-reads the selected action and opens its window.
class WorkActionsPage : public QWidget {
    Q_OBJECT
public:
    WorkActionsPage(WlmPageHost host, QWidget* parent);

    Grid<TWorkAction>* grid() const { return GridWorkActions; }

    void btnGetWorkActionsClick();
    void btnCopytWorkActionsClick();
    void btnWorkActionPropertiesClick();
    void releaseLists();

    Grid<TWorkAction>* GridWorkActions;
    QLineEdit* ClearingEditWorkActionClassName;
    QPushButton* btnGetWorkActions;
    QPushButton* btnWorkActionProperties;
    QPushButton* btnCopytWorkActions;
    QLabel* txtCopyWorkactionGridInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshWorkActionsGrid();

    WlmPageHost host_;
};
