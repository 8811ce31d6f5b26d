#pragma once

#include <QAction>
#include <QChar>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

// Real clicks on the controls of a page or window, found by objectName.
namespace gui {

template <class T> T* control(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// A window's menu item found by objectName; a missing one fails the test and gives nullptr.
inline QAction* menuAction(QObject* window, const char* name) {
    auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << "no menu item " << name;
    return found;
}

// The menu's item of that caption; a missing menu or item fails the test and gives nullptr.
inline QAction* menuItem(const QMenu* menu, const char* text) {
    if (!menu) {
        ADD_FAILURE() << "no menu for " << text;
        return nullptr;
    }
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String(text))
            return action;
    ADD_FAILURE() << "no menu item " << text;
    return nullptr;
}

// Picks a menu item found above; a missing one has failed the test already, and the test
// goes on instead of the whole program dying.
inline void trigger(QAction* item) {
    if (item)
        item->trigger();
}

// A click on a shown popup menu's item, sent to the menu's window as the desktop sends it.
// Press and release are delivered with no turn of the event loop between or after them, so
// that the caller sees what the release's handling left.
inline void clickMenuItem(QMenu* menu, const char* text) {
    QAction* item = menuItem(menu, text);
    if (!item)
        return;
    const QPoint at = menu->actionGeometry(item).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, menu->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(menu->windowHandle(), &event);
    }
}

inline void press(QWidget* parent, const char* button) {
    QTest::mouseClick(control<QPushButton>(parent, button), Qt::LeftButton);
}

// A click on the row's cell in the given column, as the administrator selects it (column 0
// of a markable grid ticks the mark).
inline void clickCell(QTableView* table, int row, int column) {
    const QPoint at = table->visualRect(table->model()->index(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
}

// A click on the check box of a row's mark cell, wherever the style draws it.
inline void clickMark(QTableView* table, int row, int column = 0) {
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualRect(table->model()->index(row, column));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
}

// The middle of a column's header where it is drawn now, in the header's viewport.
inline QPoint headerPoint(const QTableView* table, int column) {
    const QHeaderView* header = table->horizontalHeader();
    return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2};
}

inline void clickHeader(QTableView* table, int column) {
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      headerPoint(table, column));
}

// A left click at a point of a widget, sent to its top-level window as the desktop sends it.
inline void clickThroughWindow(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers, widget->mapTo(top, at));
}

inline void clickThroughWindow(QWidget* widget) {
    clickThroughWindow(widget, widget->rect().center());
}

// Characters typed, a key press each, to the window of `anyInWindow`: its focus widget takes
// them.
inline void typeThroughWindow(QWidget* anyInWindow, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(anyInWindow->window()->windowHandle(), c.toLatin1());
}

} // namespace gui
