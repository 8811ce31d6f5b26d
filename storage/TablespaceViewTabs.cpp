#include "storage/TablespaceViewTabs.h"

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

TablespaceViewTabs::TablespaceViewTabs(QTabWidget* views)
    : QObject(views), views_(views), bar_(views->tabBar()) {
    connect(views_, &QTabWidget::currentChanged, this,
            &TablespaceViewTabs::TabControlTableSpaceViewsChange);
    bar_->setAcceptDrops(true);
    bar_->installEventFilter(this);
}

void TablespaceViewTabs::TabControlTableSpaceViewsChange() {
    if (QLineEdit* edit = searchEditOf(views_->currentWidget()))
        edit->setFocus();
}

bool TablespaceViewTabs::eventFilter(QObject* watched, QEvent* event) {
    // The bar's own pointer: the filter also sees the bar's events while the tab widget goes.
    if (event->type() == QEvent::DragEnter && watched == bar_) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const int tab = bar_->tabAt(drag->position().toPoint());
        QWidget* page = tab >= 0 ? views_->widget(tab) : nullptr;
        if (page && page->objectName() == QLatin1String("TabItemTableSpaceListView"))
            if (QLineEdit* edit = searchEditOf(page))
                edit->setFocus();
    }
    return QObject::eventFilter(watched, event);
}
