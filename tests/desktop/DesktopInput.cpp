/*
 * Drives the X server as a second client next to the program. DesktopInput opens its own xcb
 * connection, finds the first screen's root window and interns the mark atom. It then sends key,
 * button and motion events through the test extension, and sets a property that the program's own
 * connection later receives as a PropertyNotify. HandledFromServer is a native event filter that
 * records each input event and each change of the mark atom, in the order Qt handles them.
 * inputSetAside then tells whether a mark came through before any input did.
 */
#include "tests/desktop/DesktopInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRect>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xtest.h>

namespace {

constexpr char kMarkName[] = "VQ_TEST_MARK";

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    // only_if_exists is 0, so the server creates the atom if it is absent. A failed reply yields
    // XCB_ATOM_NONE, and the reply xcb allocates is released with free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A round trip: the server has carried out every request sent before it on `connection`.
void roundTrip(xcb_connection_t* connection) {
    // GetInputFocus is used only because it has a reply and changes nothing; its reply is
    // discarded.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

DesktopInput::DesktopInput() {
    // With a null display name xcb takes the DISPLAY environment variable. On failure it still
    // returns a connection object, which must be disconnected; connection_ then stays null, which
    // connected() reports.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    // Fake events are sent relative to this root window.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    mark_ = internAtom(connection_, kMarkName);
}

DesktopInput::~DesktopInput() {
    if (connection_)
        xcb_disconnect(connection_);
}

xcb_keycode_t DesktopInput::keycodeOf(xcb_keysym_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // Asks for every keycode from min to max. The reply is a flat array with keysyms_per_keycode
    // entries per keycode, so keycode min+code owns entries code*perCode up to (code+1)*perCode.
    // For example, with min 8 and perCode 7, a match at entry 63 lies in code 9, which is keycode
    // 17.
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)),
        nullptr);
    // Stays 0 when no keycode carries the keysym or the reply fails.
    xcb_keycode_t found = 0;
    if (reply) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        for (int code = 0; code < count && !found; ++code)
            if (std::find(syms + code * perCode, syms + (code + 1) * perCode, keysym) !=
                syms + (code + 1) * perCode)
                found = xcb_keycode_t(setup->min_keycode + code);
        std::free(reply);
    }
    return found;
}

void DesktopInput::fake(uint8_t type, uint8_t detail, int16_t x, int16_t y) {
    // Requests are only queued here; each public caller flushes. CURRENT_TIME makes the server
    // stamp the event itself, and x,y matter only for motion.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, root_, x, y, 0);
}

void DesktopInput::key(xcb_keysym_t keysym) {
    const xcb_keycode_t code = keycodeOf(keysym);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
    // Flushing hands both requests to the server without waiting for a later request.
    xcb_flush(connection_);
}

void DesktopInput::click(const QWidget* target) {
    // The widget's centre is mapped to global coordinates, which the motion uses on the root.
    click(target->mapToGlobal(target->rect().center()));
}

void DesktopInput::click(QPoint at) {
    // Detail 0 makes the test extension's motion absolute, so the press and release that follow
    // land at `at`.
    fake(XCB_MOTION_NOTIFY, 0, int16_t(at.x()), int16_t(at.y()));
    fake(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1);
    fake(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1);
    xcb_flush(connection_);
}

void DesktopInput::mark(const QWidget* window) {
    const char value = '1';
    // Writes one byte in replace mode, and the server reports each change, even one that sets the
    // same value again.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), mark_,
                        XCB_ATOM_STRING, 8, 1, &value);
    xcb_flush(connection_);
}

void DesktopInput::sync() {
    // The program's own requests (a popup's grab released, a window's focus) come first.
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        roundTrip(x11->connection());
    // This connection goes second, so the fake input and the mark have been processed when sync
    // returns.
    roundTrip(connection_);
}

HandledFromServer::HandledFromServer(xcb_atom_t mark) : mark_(mark) {
    // Recording lasts for the object's scope and needs a QCoreApplication to exist.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HandledFromServer::~HandledFromServer() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool HandledFromServer::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking the high bit, which the X protocol sets on events another client sent, counts such
    // events alike. The method always returns false, so Qt still handles every event.
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
        handled.push_back(Input);
        break;
    case XCB_PROPERTY_NOTIFY:
        // Changes of the mark atom count on any window.
        if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == mark_)
            handled.push_back(Mark);
        break;
    default:
        break;
    }
    return false;
}

bool HandledFromServer::inputSetAside() const {
    const auto mark = std::find(handled.begin(), handled.end(), Mark);
    // True only when a Mark exists and no Input precedes the first one. For example, [Mark, Input]
    // gives true, while [Input, Mark] or a list with no Mark gives false.
    return mark != handled.end() && std::find(handled.begin(), mark, Input) == mark;
}
