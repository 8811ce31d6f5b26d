#pragma once

#include "shell/Dialogs.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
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

// The next modal window goes through the standard dialog layer in its own loop, where
// `queue` queues the administrator's input through the window system at the first turn the
// window is on the screen; the loop reads it, and the window ends as that input leaves it.
// One still open twenty seconds later lost its end: it fails and is rejected.
inline void QueueInNextModalLoop(ScriptedDialogs& dialogs, std::function<void(QDialog*)> queue) {
    dialogs.modalScripts.push_back([&dialogs, queue = std::move(queue)](QDialog* window) {
        bool queued = false;
        QElapsedTimer since;
        QTimer tick; // turns the loop while it waits for nothing
        tick.start(100);
        runs::EachTurn input([&] {
            if (!queued && window->windowHandle() && window->windowHandle()->isExposed()) {
                queued = true;
                since.start();
                queue(window);
            } else if (queued && window->isVisible() && since.elapsed() > 20000) {
                ADD_FAILURE() << "the window's end was lost";
                window->reject();
            }
        });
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

// Messages, errors and questions shown for real, each in its own modal loop through the
// standard layer, and recorded in `scripted` as it records them; modal windows go to
// `scripted`, which is the layer again once the scope ends.
class RealBoxes : public DialogLayer {
public:
    explicit RealBoxes(ScriptedDialogs& scripted) : scripted_(scripted) { SetDialogLayer(this); }
    ~RealBoxes() override { SetDialogLayer(&scripted_); }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

    void message(QWidget* parent, const QString& text) override {
        scripted_.messages << text;
        DialogLayer::message(parent, text);
    }
    void error(QWidget* parent, const QString& text) override {
        scripted_.errors << text;
        DialogLayer::error(parent, text);
    }
    bool question(QWidget* parent, const QString& text) override {
        scripted_.questions << text;
        return DialogLayer::question(parent, text);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, const QString& defaultSuffix = {}) override {
        return scripted_.saveFileName(parent, caption, dir, filter, defaultSuffix);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override {
        return scripted_.openFileName(parent, caption, dir, filter);
    }
    int exec(QDialog* dialog) override { return scripted_.exec(dialog); }

private:
    ScriptedDialogs& scripted_;
};

} // namespace modal
