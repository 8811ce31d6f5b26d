#include "shell/FlowLayout.h"

#include <QWidget>
#include <algorithm>
#include <utility>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
    // One row of every item.
    const int space = gap();
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? space : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
    // One item a row: the widest and the tallest item.
    QSize size(0, 0);
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        QSize least = item->minimumSize().expandedTo(item->sizeHint());
        // An item that wraps itself, such as a group of buttons in a flow of its own, needs
        // only its narrowest width.
        if (item->hasHeightForWidth())
            least.setWidth(item->minimumSize().width());
        size = size.expandedTo(least);
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const {
    // The style may leave the spacing to each pair of controls; a row of tool bar groups
    // then takes the usual gap of a box layout.
    const int set = spacing();
    return set >= 0 ? set : 6;
}

QSize FlowLayout::placedSize(const QLayoutItem* item, int rowWidth) {
    const QSize hint = item->sizeHint();
    if (!item->hasHeightForWidth() || hint.width() <= rowWidth)
        return hint;
    // Too wide for a row of its own: it wraps itself to the row.
    const int width = std::max(rowWidth, item->minimumSize().width());
    return QSize(width, item->heightForWidth(width));
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int space = gap();
    int top = area.top();
    // Rows as runs of items: each row's height is its tallest item.
    QList<std::pair<QLayoutItem*, QSize>> row;
    int rowWidth = 0;
    int rowHeight = 0;
    const auto finishRow = [&] {
        if (row.isEmpty())
            return;
        if (place) {
            int x = area.left();
            for (const auto& [item, size] : row) {
                const int width = std::min(size.width(), std::max(area.width(), 0));
                item->setGeometry(
                    QRect(x, top + (rowHeight - size.height()) / 2, width, size.height()));
                x += width + space;
            }
        }
        top += rowHeight + space;
        row.clear();
        rowWidth = 0;
        rowHeight = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = placedSize(item, area.width());
        if (!row.isEmpty() && rowWidth + space + size.width() > area.width())
            finishRow();
        rowWidth += (row.isEmpty() ? 0 : space) + size.width();
        rowHeight = std::max(rowHeight, size.height());
        row.append({item, size});
    }
    finishRow();
    const int used = top == area.top() ? 0 : top - space - area.top();
    return used + m.top() + m.bottom();
}
