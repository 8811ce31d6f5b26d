#pragma once

#include <QEventLoop>

#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

// Runs a handler body so that no exception crosses Qt's event loop: a failure shows the
// error's text once in the standard error box and the handler stops there. While another
// handler lets events through, no handler starts: the body is not run.
void RunHandler(QWidget* owner, const std::function<void()>& body);

// A handler no input starts (a focus, a show, a timer) that refreshes what owner's window
// shows. It runs as RunHandler runs it; arriving while a handler lets events through, it runs
// once the outermost handler has returned: once however often it arrived, and not at all if
// owner went or its window closed meanwhile. The body outlives the call: capture by value.
void RunRefresh(QWidget* owner, std::function<void()> refresh);

// Drops the input the window system still hands a window after its close was accepted (its
// Close, Escape, the title bar's close, or the program's own accept or reject), read in the
// same turn as the close. The program's main calls it once the application exists.
void DropInputForClosedWindows();

// A slot for connect(): RunHandler around a member handler.
template <class Window> auto Guarded(Window* window, void (Window::*handler)()) {
    return [window, handler] { RunHandler(window, [&] { (window->*handler)(); }); };
}

// The event loop running inside a handler, to repaint or to hear a run's Cancel, for the
// gate's life. A turn of it that takes input also takes what the desktop sent during earlier
// turns that excluded input. Meanwhile only an offered Cancel takes input and no handler
// starts; a window asked to close cancels the offered runs and closes at the event loop's next
// turn after the handler running in it has returned, so that nothing a run or the event that
// started it holds is freed under it.
class EventGate {
public:
    EventGate();
    ~EventGate();
    EventGate(const EventGate&) = delete;
    EventGate& operator=(const EventGate&) = delete;
};

// A modal window's own event loop (a message box, a question, a result window), for the
// scope's life; the dialog layer opens one around each. Inside a handler, the input the window
// system held back (a run that only repaints), a close from the desktop among it, is read first
// through an EventGate (unless the window's ModalWindowOpening read it), so that the close is
// held, not dropped by the modal window that blocks its window.
// Meanwhile the windows open before the modal window came close only after the handler, at the
// event loop's next turn: closed in the same turn as the modal window, they would free what the
// handler, or the event that started it, still uses. Their other input is dropped, as the modal
// window drops it, also once it hid while its loop still runs (input read in the same turn as
// its answer). A close of the modal window itself never waits for the handlers waiting in its
// loop.
class ModalWindowScope {
public:
    explicit ModalWindowScope(QWidget* modal);
    ~ModalWindowScope();
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;
};

// A modal window about to open from `from` (a message box, a question, a result window), for
// the scope's life: inside a handler the input the window system held back is read first,
// once, so that a close sent with the input that started the handler, or during its run, is
// held, not dropped by the modal window.
class ModalWindowOpening {
public:
    explicit ModalWindowOpening(QWidget* from);
    ~ModalWindowOpening();
    ModalWindowOpening(const ModalWindowOpening&) = delete;
    ModalWindowOpening& operator=(const ModalWindowOpening&) = delete;
    // Whether a close was asked, carried out or held, for the window `from` is in or a window
    // owning it, or for the window of the innermost running handler: then nothing opens.
    bool closeAsked() const { return closeAsked_; }

private:
    bool closeAsked_ = false;
};

// One turn of the event loop through an EventGate.
void LetEventsThrough(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// One turn of the event loop to repaint, through an EventGate; input waits for the run's
// next turn that takes it (its Cancel check), or for the handler's end.
inline void RepaintNow() {
    LetEventsThrough(QEventLoop::ExcludeUserInputEvents);
}

// A run's Cancel for the offer's life: the control takes input while events are let through
// (Escape in its dialog presses it too), and `cancelRun` is called when a window is asked to
// close, also when that was asked before the offer.
class CancelOffer {
public:
    CancelOffer(QWidget* cancel, std::function<void()> cancelRun);
    ~CancelOffer();
    CancelOffer(const CancelOffer&) = delete;
    CancelOffer& operator=(const CancelOffer&) = delete;
};

// A window's Exit: it takes input also while events are let through, where its press asks
// the close as the desktop's close does (the offered runs are cancelled and the window closes
// after them). Its slot calls close() itself: RunHandler would refuse it then.
void LetExitThrough(QWidget* exit);

// A dialog's own Close button, which is an Exit to its window: it rejects the window as the
// title bar's close does, also during the window's runs.
void ConnectCloseButton(QDialog* window, QAbstractButton* close);
