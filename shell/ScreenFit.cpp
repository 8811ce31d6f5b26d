#include "shell/ScreenFit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The frame's top-left that puts it inside the free area, as near to wanted as it can.
QPoint Inside(const QRect& free, QPoint wanted, QSize outer) {
    return QPoint(std::clamp(wanted.x(), free.left(),
                             std::max(free.left(), free.right() + 1 - outer.width())),
                  std::clamp(wanted.y(), free.top(),
                             std::max(free.top(), free.bottom() + 1 - outer.height())));
}

} // namespace

QRect FreeScreenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

QMargins WindowFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle && handle->handle() && window->isVisible())
        return handle->frameMargins();
    return QMargins(8, 32, 8, 8);
}

QSize ContentSize(QWidget* window) {
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (!layout)
        return window->sizeHint();
    layout->activate();
    QSize size = window->sizeHint();
    if (layout->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    return size;
}

void FitWindowOnScreen(QWidget* window, QSize wanted, bool centre) {
    const QRect free = FreeScreenArea(window);
    const QMargins frame = WindowFrame(window);
    window->resize(wanted.boundedTo(free.marginsRemoved(frame).size()));
    const QSize outer = window->size().grownBy(frame);
    // pos() is where the frame begins, as move() takes it.
    QPoint topLeft = window->pos();
    if (centre || (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))) {
        // Qt would centre a dialog over its parent but let its lower border pass the screen's
        // edge; placed here instead.
        const QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QPoint middle =
            !centre && over && over->isVisible() ? over->frameGeometry().center() : free.center();
        topLeft = middle - QPoint(outer.width() / 2, outer.height() / 2);
    }
    const QPoint inside = Inside(free, topLeft, outer);
    if (inside != window->pos() || !window->testAttribute(Qt::WA_Moved))
        window->move(inside);
}
