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

TablespaceViewTabs::TablespaceViewTabs(QTabWidget* views) : QObject(views), views_(views) {
    connect(views_, &QTabWidget::currentChanged, this,
            &TablespaceViewTabs::TabControlTableSpaceViewsChange);
    views_->tabBar()->setAcceptDrops(true);
    views_->tabBar()->installEventFilter(this);
}

void TablespaceViewTabs::TabControlTableSpaceViewsChange() {
    if (QLineEdit* edit = searchEditOf(views_->currentWidget()))
        edit->setFocus();
}

bool TablespaceViewTabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == views_->tabBar() && event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        const int tab = views_->tabBar()->tabAt(drag->position().toPoint());
        QWidget* page = tab >= 0 ? views_->widget(tab) : nullptr;
        if (page && page->objectName() == QLatin1String("TabItemTableSpaceListView"))
            if (QLineEdit* edit = searchEditOf(page))
                edit->setFocus();
    }
    return QObject::eventFilter(watched, event);
}
