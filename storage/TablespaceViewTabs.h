#pragma once

#include <QObject>

class QTabBar;
class QTabWidget;

// The handlers of the Tablespaces tab's view tab control: choosing a view makes its search
// edit active; dragging something over the "List View" tab focuses the List View's search.
class TablespaceViewTabs : public QObject {
    Q_OBJECT
public:
    explicit TablespaceViewTabs(QTabWidget* views);

    void TabControlTableSpaceViewsChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget* views_;
    QTabBar* bar_;
};
