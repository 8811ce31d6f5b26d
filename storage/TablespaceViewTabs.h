#pragma once

#include <QObject>

class QTabBar;
class QTabWidget;

// The handlers of the Tablespaces tab's view tab control: choosing a view makes its search
// edit active; dragging something over the "List View" tab focuses the List View's search;
// a click on the "Tablespaces" tab while it is open hides or shows the Graph View's top
// panel. Switching to the tab leaves the panel as it is, so a visit never hides it.
class TablespaceViewTabs : public QObject {
    Q_OBJECT
public:
    // views: the four views' tab control; tabs: the main tabs holding page, the
    // "Tablespaces" tab.
    TablespaceViewTabs(QTabWidget* views, QTabWidget* tabs, QWidget* page);

    void TabControlTableSpaceViewsChange();
    void TabItemTableSpacesClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* views_;
    QTabBar* bar_;
};
