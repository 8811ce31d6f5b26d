#pragma once

#include <QAbstractButton>
#include <QEvent>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <array>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

// Input and closes queued as the window system queues them, read by a later turn of the event
// loop: a turn that excludes user input leaves them queued (Qt counts a close from the desktop
// as input), and what is read is checked against the modal windows shown then.
namespace desktop {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// A left click at `at` in `target` (its own coordinates), to its top-level window.
inline void queueClick(QWidget* target, QPointF at) {
    QWindow* window = target->window()->windowHandle();
    const QPointF local = target->mapTo(target->window(), at);
    const QPointF global = target->mapToGlobal(at);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
}

inline void queueClick(QWidget* control) {
    queueClick(control, QRectF(control->rect()).center());
}

// A key pressed and released in the window of `anyInWindow`.
inline void queueKey(QWidget* anyInWindow, Qt::Key key) {
    QWindow* window = anyInWindow->window()->windowHandle();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<Queued>(window, type, key, Qt::NoModifier);
}

// The title bar's close: the window system asks the window to close.
inline void queueClose(QWidget* window) {
    QWindowSystemInterface::handleCloseEvent<Queued>(window->windowHandle());
}

// A way the administrator closes a window: its title bar's close, a click on the window's
// own button of that objectName (Exit, Close), or Escape in a dialog.
struct CloseWay {
    const char* name;
    const char* button = nullptr; // none: the title bar's close, or Escape
    bool escape = false;
    void queue(QWidget* window) const {
        if (escape) {
            queueKey(window, Qt::Key_Escape);
            return;
        }
        if (!button) {
            queueClose(window);
            return;
        }
        auto* own = window->findChild<QAbstractButton*>(QString::fromLatin1(button));
        if (!own) {
            ADD_FAILURE() << "no button " << button;
            return;
        }
        queueClick(own);
    }
};

// The title bar's close and the window's own button that closes it.
inline std::array<CloseWay, 2> closeWays(const char* ownButton) {
    return {{{"the title bar's close"}, {ownButton, ownButton}}};
}

// A dialog's closes: the title bar's, its own button's, and Escape.
inline std::array<CloseWay, 3> dialogCloseWays(const char* ownButton) {
    return {{{"the title bar's close"}, {ownButton, ownButton}, {"Escape", nullptr, true}}};
}

} // namespace desktop
