#pragma once

#include "shell/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <utility>

namespace modal {

// Calls `act` with the window at the event loop's first turn after the window shows: a call
// queued before the window's loop could run before it shows (a modal window's scope turns the
// loop first inside a handler).
class ActWhenShown : public QObject {
public:
    ActWhenShown(QDialog* window, std::function<void(QDialog*)> act)
        : window_(window), act_(std::move(act)) {
        window->installEventFilter(this);
    }
    ~ActWhenShown() override { window_->removeEventFilter(this); }
    ActWhenShown(const ActWhenShown&) = delete;
    ActWhenShown& operator=(const ActWhenShown&) = delete;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !queued_) {
            queued_ = true;
            QMetaObject::invokeMethod(
                this, [this] { act(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void act() {
        act_(window_);
        // A window left open ends here, so that its loop never waits for input that no
        // test sends.
        if (window_->isVisible())
            window_->reject();
    }
    QDialog* window_;
    std::function<void(QDialog*)> act_;
    bool queued_ = false;
};

// The next modal window goes through the standard dialog layer, as the program shows it: in
// its modal window's scope and its own loop, where `act` does what the administrator does
// once it shows. The window ends as `act` left it; one left open is rejected after it.
inline void ActInNextModalLoop(ScriptedDialogs& dialogs, std::function<void(QDialog*)> act) {
    dialogs.modalScripts.push_back([&dialogs, act = std::move(act)](QDialog* window) {
        ActWhenShown shown(window, act);
        return dialogs.DialogLayer::exec(window);
    });
}

// Calls `opened` when the window scripted last is opened, before its script runs: after the
// last turn of the event loop that could keep it from opening.
inline void NoteWhenOpened(ScriptedDialogs& dialogs, std::function<void()> opened) {
    std::function<int(QDialog*)> script = std::move(dialogs.modalScripts.back());
    dialogs.modalScripts.back() = [opened = std::move(opened),
                                   script = std::move(script)](QDialog* window) {
        opened();
        return script(window);
    };
}

} // namespace modal
