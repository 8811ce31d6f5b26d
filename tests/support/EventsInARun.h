#pragma once

#include <QAbstractEventDispatcher>
#include <QChar>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <utility>

// Real events arriving while a handler lets events through.
namespace runs {

// Calls `act` at every turn of the event loop from now, before that turn delivers what is
// posted. Qt's dispatcher says when the loop turns, whoever turns it: a site that turns it
// outside the guard is seen too.
class EachTurn {
public:
    explicit EachTurn(std::function<void()> act)
        : turns_(QObject::connect(QAbstractEventDispatcher::instance(),
                                  &QAbstractEventDispatcher::awake, std::move(act))) {}
    ~EachTurn() { QObject::disconnect(turns_); }
    EachTurn(const EachTurn&) = delete;
    EachTurn& operator=(const EachTurn&) = delete;

private:
    QMetaObject::Connection turns_;
};

// Calls `act` at the step-th turn of the event loop from now, so that what it posts arrives
// at that moment of the run. `seen` counts the turns; step 0 only counts.
class AtStep {
public:
    AtStep(int step, std::function<void()> act)
        : turns_([this, step, act = std::move(act)] {
              if (++seen != step)
                  return;
              act();
              posted = true;
          }) {}

    int seen = 0;
    bool posted = false; // the step came and `act` ran

private:
    EachTurn turns_;
};

// A close as the desktop sends it: to the window-system window.
inline void postDesktopClose(QWidget* window) {
    QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
}

// Whether the run had ended when the window went: a test of it when the window hides.
class EndedAtHide : public QObject {
public:
    EndedAtHide(QWidget* window, std::function<bool()> ended) : ended_(std::move(ended)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !hidden) {
            hidden = true;
            endedBefore = ended_();
        }
        return false;
    }
    bool hidden = false;
    bool endedBefore = false;

private:
    std::function<bool()> ended_;
};

// What a close from the desktop at the step-th letting through of a run did.
struct CloseDuringRun {
    bool hidden = false;      // the window hid, during the run or when it ended
    bool endedBefore = false; // `ended` held when it hid
    int steps = 0;            // the turns of the event loop during the run
    bool posted = false;      // the close was posted: the run turned the loop step times
};

// The event loop's next turn, where a close asked during a run is carried out once the
// handler has returned.
inline void nextTurn() {
    QCoreApplication::processEvents();
}

// Runs `run` with a close of `window` asked at its step-th letting through: by `askClose`,
// or else posted from the desktop.
inline CloseDuringRun closeDuringRun(QWidget* window, int step, const std::function<void()>& run,
                                     std::function<bool()> ended,
                                     std::function<void()> askClose = {}) {
    EndedAtHide atClose(window, std::move(ended));
    if (!askClose)
        askClose = [window] { postDesktopClose(window); };
    CloseDuringRun result;
    {
        AtStep closing(step, std::move(askClose));
        run();
        result.steps = closing.seen;
        result.posted = closing.posted;
    }
    nextTurn();
    result.hidden = atClose.hidden;
    result.endedBefore = atClose.endedBefore;
    return result;
}

// Input as the desktop sends it: to the top-level window's QWindow, which hands a mouse
// event to the widget under the point and a key to its focus widget, so that the gate
// judges the window first and the widget then.
inline void postToWindow(QWidget* anyInWindow, QEvent* event) {
    QCoreApplication::postEvent(anyInWindow->window()->windowHandle(), event);
}

// The left button at `at` in `target` (its own coordinates), as the window receives it.
inline void postMouse(QWidget* target, QPointF at, QEvent::Type type) {
    const QPointF inWindow = target->mapTo(target->window(), at);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    postToWindow(target, new QMouseEvent(type, inWindow, inWindow, target->mapToGlobal(at),
                                         Qt::LeftButton, held, Qt::NoModifier));
}

// A lone press, which some controls act on (a tab, a grid row).
inline void postPress(QWidget* target, QPointF at) {
    postMouse(target, at, QEvent::MouseButtonPress);
}

inline void postClick(QWidget* target, QPointF at) {
    postMouse(target, at, QEvent::MouseButtonPress);
    postMouse(target, at, QEvent::MouseButtonRelease);
}

inline void postClick(QWidget* control) {
    postClick(control, QRectF(control->rect()).center());
}

// A key pressed and released in the window of `anyInWindow`: its focus widget takes it.
inline void postKey(QWidget* anyInWindow, Qt::Key key, const QString& text = {}) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        postToWindow(anyInWindow, new QKeyEvent(type, key, Qt::NoModifier, text));
}

// Letters and digits typed into the window's focus widget.
inline void postTyping(QWidget* anyInWindow, const QString& text) {
    for (const QChar letter : text)
        postKey(anyInWindow, Qt::Key(letter.toUpper().unicode()), QString(letter));
}

} // namespace runs
