#pragma once

#include "model/WorkloadRows.h"
#include "shell/grid/Grid.h"
#include "wlm/WlmPageParts.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The "Work Classes" sub-tab of the WLM tab: the work classes with search, sorting and
// copying; "More" re-reads the selected class and opens its window.
class WorkClassesPage : public QWidget {
    Q_OBJECT
public:
    WorkClassesPage(WlmPageHost host, QWidget* parent);

    Grid<TWorkClass>* grid() const { return GridWorkClasses; }

    void btnGetWorClassesClick();
    void btnWorkClassCopyResultClick();
    void btnWorkClassPropertyClick();
    void releaseLists();

    Grid<TWorkClass>* GridWorkClasses;
    QLineEdit* ClearingEditWorkClassName;
    QPushButton* btnGetWorClasses;
    QPushButton* btnWorkClassProperty;
    QPushButton* btnWorkClassCopyResult;
    QLabel* txtCopyWorkClassGridInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshWorkClassesGrid();

    WlmPageHost host_;
};
