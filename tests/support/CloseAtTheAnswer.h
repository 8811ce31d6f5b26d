#pragma once

#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

// A window's own Close clicked in the same turn of a box's loop as the box's answer, as a busy
// machine reads them: the click reaches the window once the box hid, while the handler that
// showed the box still waits in its loop.
namespace boxes {

// What came of it.
struct CloseAtTheAnswer {
    int boxes = 0;             // the boxes answered
    bool hidden = false;       // the window hid, at the latest at the event loop's next turn
    bool afterHandler = false; // the handler had returned when it hid
};

// Clicks `opener` of `window` through the window system; at the first turn of the box its
// handler shows (a real one, modal::RealBoxes), the box's `answer` and then a click on the
// window's button `close` are queued as the desktop queues them, and one turn reads both.
// `window` runs in its own modal loop, as the program shows it.
inline CloseAtTheAnswer clickAndCloseAtTheAnswer(QDialog* window, QAbstractButton* opener,
                                                 QMessageBox::StandardButton answer,
                                                 const char* close) {
    CloseAtTheAnswer result;
    bool returned = false;
    runs::EndedAtHide atClose(window, [&] { return returned; });
    // Connected after the window's own handler: called once that has returned.
    QObject::connect(opener, &QAbstractButton::clicked, &atClose, [&] { returned = true; });
    {
        QPointer<QMessageBox> answered;
        runs::EachTurn answering([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == answered)
                return;
            answered = box;
            ++result.boxes;
            QAbstractButton* button = box->button(answer);
            if (!button) {
                ADD_FAILURE() << "the box has no such answer";
                box->reject(); // its loop ends instead of waiting for an answer never sent
                return;
            }
            desktop::queueClick(button);
            desktop::CloseWay{close, close}.queue(window);
        });
        // A box still up long after its answer was queued lost it: it fails instead of hanging.
        QTimer bound;
        QObject::connect(&bound, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the box is still up";
                box->reject();
            }
        });
        bound.start(20000);
        gui::clickThroughWindow(opener);
    }
    runs::nextTurn();
    result.hidden = atClose.hidden;
    result.afterHandler = atClose.endedBefore;
    return result;
}

} // namespace boxes

namespace runs {

// Clicks `button` of `window` through the window system, and the window's `close` is queued as
// the desktop queues it at the step-th turn of the event loop of the run the click starts:
// what the close did, `endedBefore` telling whether the button's handler had returned when the
// window hid.
inline CloseDuringRun clickWithCloseAtStep(QWidget* window, QAbstractButton* button, int step,
                                           const desktop::CloseWay& close) {
    bool returned = false;
    // Connected after the window's own handler: called once that has returned.
    QObject afterTheHandler;
    QObject::connect(button, &QAbstractButton::clicked, &afterTheHandler, [&] { returned = true; });
    return closeDuringRun(
        window, step, [&] { gui::clickThroughWindow(button); }, [&] { return returned; },
        [&] { close.queue(window); });
}

} // namespace runs
