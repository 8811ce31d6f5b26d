#include "shell/Handler.h"

#include "platform/db/DbError.h"
#include "shell/Dialogs.h"
#include "shell/StatementRoad.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <typeindex>
#include <utility>
#include <vector>

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A window the administrator or the desktop closes, tool windows (the property windows)
// too; popups and tips close themselves.
QWidget* closableWindow(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !widget->isWindow())
        return nullptr;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool ? widget : nullptr;
}

// A window whose close was accepted: hidden after it was shown, by its close, its Escape, or
// the program's own accept or reject. A window not yet shown is not closed.
bool isClosed(const QWidget* window) {
    return window->testAttribute(Qt::WA_WState_ExplicitShowHide) && window->isHidden();
}

bool isEscapePress(const QEvent* event) {
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// The window that owns `window`: the window of its parent widget.
QWidget* ownerOf(const QWidget* window) {
    QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

struct Offer {
    const CancelOffer* owner;
    QPointer<QWidget> cancel;
    std::function<void()> cancelRun;
};

// A close asked for during a run: carried out once no more than `handlers` handlers run.
struct PendingClose {
    QPointer<QWidget> window;
    size_t handlers;
};

// A refresh that arrived while events were let through, waiting for the handlers' end; the
// same code for the same owner waits once.
struct PendingRefresh {
    QPointer<QWidget> owner;
    std::type_index code;
    std::function<void()> refresh;
};

class GateFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override;
};

// Input the window system still hands a closed window, read in the same turn as its close:
// it would start work on what the close ends (a login, a GRANT, a window opened from it).
class ClosedWindowFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!isInput(event->type()))
            return false;
        const auto* widget = qobject_cast<QWidget*>(receiver);
        QWidget* window = widget ? closableWindow(widget->window()) : nullptr;
        return window && isClosed(window);
    }
};

// A running modal window's loop: the windows open when it came, which it blocks, and the
// handlers running then, which wait in its loop.
struct ModalLoop {
    QPointer<QWidget> modal;
    std::vector<QPointer<QWidget>> blocked;
    size_t handlersOutside;
};

struct HandlerState {
    std::vector<QPointer<QWidget>> running; // the window of each running handler, outermost first
    int gates = 0;
    std::vector<ModalLoop> modalLoops; // innermost last
    std::vector<Offer> offers;
    std::vector<PendingClose> closes;
    std::vector<PendingRefresh> refreshes;
    std::vector<QPointer<QWidget>> exits;
    // The handlers running when each window being opened read the held-back input, innermost
    // last: its modal window's scope does not read again.
    std::vector<size_t> openings;
    GateFilter filter;
};

HandlerState& state() {
    static HandlerState s;
    return s;
}

void cancelRuns() {
    // A copy: a cancel may withdraw its offer.
    const std::vector<Offer> offers = state().offers;
    for (const Offer& offer : offers)
        offer.cancelRun();
}

// The handlers a close of `window` waits for return: those running in it, and those started
// inside its own modal loop. The handlers waiting in that loop return only once it closed.
size_t handlersToOutlive(const QWidget* window) {
    const HandlerState& s = state();
    size_t handlers = 0;
    for (const ModalLoop& loop : s.modalLoops)
        if (loop.modal == window) {
            handlers = loop.handlersOutside;
            break;
        }
    for (size_t i = handlers; i < s.running.size(); ++i)
        if (s.running[i] == window)
            return i;
    return handlers;
}

// The window closes when the outermost handler running in it has returned; a window no
// handler runs in, when every handler has, but for those waiting in its own modal loop.
void deferClose(QWidget* window) {
    HandlerState& s = state();
    cancelRuns();
    const size_t handlers = handlersToOutlive(window);
    for (PendingClose& pending : s.closes)
        if (pending.window == window) {
            pending.handlers = std::min(pending.handlers, handlers);
            return;
        }
    s.closes.push_back({window, handlers});
}

std::vector<QPointer<QWidget>> takeDueCloses() {
    HandlerState& s = state();
    std::vector<QPointer<QWidget>> due;
    for (auto it = s.closes.begin(); it != s.closes.end();) {
        if (it->handlers >= s.running.size()) {
            due.push_back(it->window);
            it = s.closes.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

// The refreshes that waited, taken once no handler runs and no events are let through.
std::vector<PendingRefresh> takeWaitingRefreshes() {
    HandlerState& s = state();
    if (!s.running.empty() || s.gates > 0)
        return {};
    return std::exchange(s.refreshes, {});
}

// A window closed meanwhile shows nothing to refresh.
void runRefreshes(const std::vector<PendingRefresh>& refreshes) {
    for (const PendingRefresh& pending : refreshes)
        if (pending.owner && pending.owner->window()->isVisible())
            RunHandler(pending.owner, pending.refresh);
}

// The closes and refreshes due go to the event loop, never inside the event that ran the
// handler: a close frees what that event's receiver may still use, such as the popup menu
// whose item started the run.
void carryOutDueLater() {
    for (const QPointer<QWidget>& window : takeDueCloses())
        if (window)
            QMetaObject::invokeMethod(
                window, [window] { window->close(); }, Qt::QueuedConnection);
    std::vector<PendingRefresh> refreshes = takeWaitingRefreshes();
    if (!refreshes.empty())
        QMetaObject::invokeMethod(
            qApp, [refreshes = std::move(refreshes)] { runRefreshes(refreshes); },
            Qt::QueuedConnection);
}

bool takesInput(QObject* receiver) {
    // A window hands its input on to the widget under it, which is judged then.
    if (qobject_cast<QWindow*>(receiver))
        return true;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    for (const Offer& offer : state().offers)
        if (offer.cancel && (offer.cancel == widget || offer.cancel->isAncestorOf(widget)))
            return true;
    const std::vector<QPointer<QWidget>>& exits = state().exits;
    return std::find(exits.begin(), exits.end(), widget) != exits.end();
}

// The window a key is meant for. A popup menu holds the keyboard until the window system
// has its close: a key pressed as its item starts a run still comes addressed to it, and is
// meant for the window owning it.
QWidget* keyWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    while (window && window->windowType() == Qt::Popup && !window->isVisible())
        window = ownerOf(window);
    return window;
}

// Escape in a dialog during a run presses the Cancel its run offers there; where none is
// offered, it is the dialog's close, as its Close button and its title bar's close are: held
// until the handlers return.
bool pressedEscape(QObject* receiver, QEvent* event) {
    if (!isEscapePress(event))
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* dialog = widget ? qobject_cast<QDialog*>(keyWindowOf(widget)) : nullptr;
    if (!dialog)
        return false;
    for (const Offer& offer : state().offers)
        if (offer.cancel && offer.cancel->window() == dialog) {
            const std::function<void()> cancelRun = offer.cancelRun;
            cancelRun();
            return true;
        }
    if (!dialog->isVisible())
        return false;
    deferClose(dialog);
    return true;
}

bool closeHeld(const QWidget* window) {
    const std::vector<PendingClose>& closes = state().closes;
    return std::any_of(closes.begin(), closes.end(),
                       [window](const PendingClose& pending) { return pending.window == window; });
}

// Whether `window`, or a window owning it, was closed or has its close held.
bool closeAskedInChain(QWidget* window) {
    for (; window; window = ownerOf(window))
        if (closeHeld(window) || isClosed(window))
            return true;
    return false;
}

// Whether the innermost modal window's loop runs and `window` was open when it came.
bool blockedByModalWindow(const QWidget* window) {
    const HandlerState& s = state();
    if (s.modalLoops.empty())
        return false;
    const std::vector<QPointer<QWidget>>& blocked = s.modalLoops.back().blocked;
    return std::find(blocked.begin(), blocked.end(), window) != blocked.end();
}

// While events are let through every close waits; in a modal window's loop, the close of a
// window that was open when the modal window came.
bool holdsClose(QWidget* window) {
    return state().gates > 0 || blockedByModalWindow(window);
}

// Input the modal window's loop reads for a window it blocked: read once the modal window
// hid but its loop had not yet returned, in the same turn as its answer. It would start a
// handler inside the one waiting there, under what that handler holds.
bool dropsForModalWindow(QObject* receiver, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && isInput(event->type()) && blockedByModalWindow(widget->window()) &&
           !takesInput(receiver);
}

bool GateFilter::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Close) {
        QWidget* window = closableWindow(receiver);
        if (!window || !holdsClose(window))
            return false;
        deferClose(window);
        event->ignore();
        return true;
    }
    if (state().gates == 0)
        return dropsForModalWindow(receiver, event);
    if (pressedEscape(receiver, event))
        return true;
    return isInput(event->type()) && !takesInput(receiver);
}

bool watches(const HandlerState& s) {
    return s.gates > 0 || !s.modalLoops.empty();
}

// The filter watches while events are let through or a modal window runs: installed and
// removed as that starts and ends, so that it stays where it was among the others.
void followWatch(bool watchedBefore) {
    HandlerState& s = state();
    if (watches(s) && !watchedBefore)
        qApp->installEventFilter(&s.filter);
    else if (!watches(s) && watchedBefore)
        qApp->removeEventFilter(&s.filter);
}

std::vector<QPointer<QWidget>> openWindowsBeside(const QWidget* modal) {
    std::vector<QPointer<QWidget>> open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != modal && window->isVisible() && closableWindow(window))
            open.emplace_back(window);
    return open;
}

// Input a turn that excluded it left with the window system waits in its queue, and under the
// desktop's default (glib) dispatcher that queue is read again only once the dispatcher is
// woken: by the desktop's next event, perhaps only at the run's end. Woken as events are let
// through, the first turn that takes input reads it.
void handOutHeldInput() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace

void DropInputForClosedWindows() {
    static ClosedWindowFilter filter;
    qApp->installEventFilter(&filter);
}

ModalWindowOpening::ModalWindowOpening(QWidget* from) {
    HandlerState& s = state();
    // A close sent with the input that started the handler is still queued with it.
    if (!s.running.empty() && s.gates == 0)
        LetEventsThrough();
    s.openings.push_back(s.running.size());
    QWidget* handlerWindow = s.running.empty() ? nullptr : s.running.back().data();
    closeAsked_ =
        closeAskedInChain(from ? from->window() : nullptr) || closeAskedInChain(handlerWindow);
}

ModalWindowOpening::~ModalWindowOpening() {
    state().openings.pop_back();
}

void RunHandler(QWidget* owner, const std::function<void()>& body) {
    HandlerState& s = state();
    if (s.gates > 0)
        return;
    s.running.emplace_back(owner ? owner->window() : nullptr);
    {
        auto leave = qScopeGuard([&s] { s.running.pop_back(); });
        try {
            body();
        } catch (const db::DbError& error) {
            Dialogs().error(owner, FailureText(error.message(), error.nativeCode()));
        } catch (const std::exception& error) {
            Dialogs().error(owner, QString::fromLocal8Bit(error.what()));
        }
    }
    carryOutDueLater();
}

void RunRefresh(QWidget* owner, std::function<void()> refresh) {
    HandlerState& s = state();
    if (s.gates == 0) {
        RunHandler(owner, refresh);
        return;
    }
    const std::type_index code(refresh.target_type());
    for (const PendingRefresh& pending : s.refreshes)
        if (pending.owner == owner && pending.code == code)
            return;
    s.refreshes.push_back({owner, code, std::move(refresh)});
}

EventGate::EventGate() {
    HandlerState& s = state();
    const bool watched = watches(s);
    ++s.gates;
    followWatch(watched);
    handOutHeldInput();
}

EventGate::~EventGate() {
    HandlerState& s = state();
    const bool watched = watches(s);
    --s.gates;
    followWatch(watched);
    // Outside any handler no return will carry the closes and refreshes out.
    if (s.gates == 0 && s.running.empty())
        carryOutDueLater();
}

ModalWindowScope::ModalWindowScope(QWidget* modal) {
    HandlerState& s = state();
    // A close the window system held back with the input during a run reaches its window
    // now, before the modal window blocks it and Qt drops it; read once for its opening.
    const bool readAtOpening = !s.openings.empty() && s.openings.back() == s.running.size();
    if (!s.running.empty() && s.gates == 0 && !readAtOpening)
        LetEventsThrough();
    const bool watched = watches(s);
    s.modalLoops.push_back({modal, openWindowsBeside(modal), s.running.size()});
    followWatch(watched);
}

ModalWindowScope::~ModalWindowScope() {
    HandlerState& s = state();
    const bool watched = watches(s);
    s.modalLoops.pop_back();
    followWatch(watched);
    // A close held for no more handlers than run now (outside any handler, or a window whose
    // own loop the handlers wait in) is due; no return of theirs would carry it out.
    if (s.gates == 0)
        carryOutDueLater();
}

void LetEventsThrough(QEventLoop::ProcessEventsFlags flags) {
    EventGate gate;
    QCoreApplication::processEvents(flags);
}

CancelOffer::CancelOffer(QWidget* cancel, std::function<void()> cancelRun) {
    HandlerState& s = state();
    // A close asked for earlier in the handler cancels this run too.
    if (!s.closes.empty())
        cancelRun();
    s.offers.push_back({this, cancel, std::move(cancelRun)});
}

CancelOffer::~CancelOffer() {
    auto& offers = state().offers;
    offers.erase(std::remove_if(offers.begin(), offers.end(),
                                [this](const Offer& offer) { return offer.owner == this; }),
                 offers.end());
}

void LetExitThrough(QWidget* exit) {
    std::vector<QPointer<QWidget>>& exits = state().exits;
    exits.erase(std::remove_if(exits.begin(), exits.end(),
                               [](const QPointer<QWidget>& gone) { return gone.isNull(); }),
                exits.end());
    exits.emplace_back(exit);
}

void ConnectCloseButton(QDialog* window, QAbstractButton* close) {
    LetExitThrough(close);
    QObject::connect(close, &QAbstractButton::clicked, window, &QDialog::reject);
}
