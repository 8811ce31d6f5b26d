#include "storage/TablespaceViewTabs.h"

#include "shell/Handler.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The search edit of each view, by the view's page.
constexpr const char* kViewSearchEdits[] = {"ClearEdtSearchTBSPName",
                                            "ClearEdtSearchTBSPNameStatusView",
                                            "ClearEdtSearchTBSPNameSkewView", "editTableSpacename"};

QLineEdit* searchEditOf(QWidget* view) {
    if (!view)
        return nullptr;
    for (const char* name : kViewSearchEdits)
        if (auto* edit = view->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return edit;
    return nullptr;
}

} // namespace

TablespaceViewTabs::TablespaceViewTabs(QTabWidget* views, QTabWidget* tabs, QWidget* page)
    : QObject(views), views_(views), bar_(views->tabBar()) {
    connect(views_, &QTabWidget::currentChanged, this,
            [this] { RunHandler(views_, [this] { TabControlTableSpaceViewsChange(); }); });
    // Reported on the press, before a switch: the tab was open when it is current already.
    connect(tabs, &QTabWidget::tabBarClicked, this, [this, tabs, page](int index) {
        if (index >= 0 && tabs->widget(index) == page && tabs->currentWidget() == page)
            RunHandler(views_, [this] { TabItemTableSpacesClick(); });
    });
    bar_->setAcceptDrops(true);
    bar_->installEventFilter(this);
}

void TablespaceViewTabs::TabControlTableSpaceViewsChange() {
    if (QLineEdit* edit = searchEditOf(views_->currentWidget()))
        edit->setFocus();
}

void TablespaceViewTabs::TabItemTableSpacesClick() {
    if (auto* panel =
            views_->findChild<QWidget*>(QStringLiteral("RectangleTopTableSpacesGraphView")))
        panel->setHidden(!panel->isHidden());
}

bool TablespaceViewTabs::eventFilter(QObject* watched, QEvent* event) {
    // The bar's own pointer: the filter also sees the bar's events while the tab widget goes.
    if (event->type() == QEvent::DragEnter && watched == bar_) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const int tab = bar_->tabAt(drag->position().toPoint());
        QWidget* page = tab >= 0 ? views_->widget(tab) : nullptr;
        if (page && page->objectName() == QLatin1String("TabItemTableSpaceListView"))
            if (QLineEdit* edit = searchEditOf(page))
                RunHandler(views_, [edit] { edit->setFocus(); });
    }
    return QObject::eventFilter(watched, event);
}
