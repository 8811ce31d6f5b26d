#pragma once

#include "tests/support/GuiClicks.h"

#include <QHeaderView>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

// A grid scrolled across as the administrator scrolls it, input sent to the top-level window
// as the desktop sends it.
namespace gui {

inline void clickCellThroughWindow(QTableView* table, int row, int column) {
    clickThroughWindow(table->viewport(),
                       table->visualRect(table->model()->index(row, column)).center());
}

inline bool columnShownWhole(QTableView* table, int column) {
    const QHeaderView* header = table->horizontalHeader();
    const int left = header->sectionViewportPosition(column);
    return left >= 0 && left + header->sectionSize(column) <= table->viewport()->width();
}

// Where the scroll bar's style draws one of its parts (an arrow, the groove).
inline QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Clicks the horizontal scroll bar's right arrow until the column shows whole; false when it
// never does.
inline bool scrollRightUntilShown(QTableView* table, int column) {
    QScrollBar* bar = table->horizontalScrollBar();
    for (int click = 0; click <= table->model()->columnCount(); ++click) {
        if (columnShownWhole(table, column))
            return true;
        clickThroughWindow(bar, scrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    }
    return columnShownWhole(table, column);
}

// Presses the right arrow key (the table has the focus) until the column shows whole.
inline bool arrowRightUntilShown(QTableView* table, int column) {
    for (int press = 0; press <= table->model()->columnCount(); ++press) {
        if (columnShownWhole(table, column) && table->currentIndex().column() >= column)
            return true;
        QTest::keyClick(table->window()->windowHandle(), Qt::Key_Right);
    }
    return columnShownWhole(table, column);
}

// Whether the row lies whole within the table's viewport, up and down.
inline bool rowShownWhole(const QTableView* table, int row) {
    const int top = table->rowViewportPosition(row);
    return row >= 0 && top >= 0 && top + table->rowHeight(row) <= table->viewport()->height();
}

} // namespace gui
