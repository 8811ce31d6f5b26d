#pragma once

#include <QAbstractButton>
#include <QHeaderView>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

// A shown window lies inside its screen's free area and gives its contents the room they
// need; each of its visible buttons and boxes lies whole inside the window; each visible grid shows
// every column, or scrolls so that its last column can be brought into sight.
inline void ExpectOnScreen(QWidget* window) {
    const QString name = window->objectName();
    SCOPED_TRACE(name.toStdString());
    const QRect free = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(free.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " on a free area of " << free.width() << "x" << free.height();
    if (const QLayout* layout = window->layout()) {
        const QSize least = layout->totalMinimumSize();
        EXPECT_TRUE(least.width() <= window->width() && least.height() <= window->height())
            << "contents need " << least.width() << "x" << least.height() << ", given "
            << window->width() << "x" << window->height();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << button->objectName().toStdString();
        EXPECT_GE(button->width(), button->minimumSizeHint().width())
            << button->objectName().toStdString();
    }
    for (QTableView* table : window->findChildren<QTableView*>()) {
        if (!table->isVisibleTo(window) || !table->model() || table->model()->columnCount() == 0)
            continue;
        SCOPED_TRACE(table->objectName().toStdString());
        const QHeaderView* header = table->horizontalHeader();
        const int last = header->logicalIndex(header->count() - 1);
        QScrollBar* bar = table->horizontalScrollBar();
        if (header->length() > table->viewport()->width()) {
            EXPECT_TRUE(bar->isVisible())
                << "columns " << header->length() << " in " << table->viewport()->width();
            bar->setValue(bar->maximum());
        }
        EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last),
                  table->viewport()->width());
        bar->setValue(bar->minimum());
    }
}
