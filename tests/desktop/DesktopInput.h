#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPoint>
#include <QWidget>
#include <vector>
#include <xcb/xcb.h>

// The administrator's keyboard and mouse: input sent through the X server's test extension on
// a connection of its own, which the server hands the program as it hands a real device's.
class DesktopInput {
public:
    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    bool connected() const { return connection_ != nullptr; }
    // A key pressed and released, to the window that has the keyboard.
    void key(xcb_keysym_t keysym);
    // The pointer moved to the middle of `target` and its left button clicked there.
    void click(const QWidget* target);
    // The same at a point of the screen.
    void click(QPoint at);
    // A property changed on `window`'s X window: an event the server hands the program after
    // the input sent before it, and one the program reads also in a turn that excludes input.
    void mark(const QWidget* window);
    xcb_atom_t markAtom() const { return mark_; }
    // Returns once the server has carried out what the program and this input asked so far.
    void sync();

private:
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const;
    void fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t mark_ = 0;
};

// What the program's X connection handed Qt, in the order Qt handled it: input events and the
// marks. Input the program read but set aside is handled, and listed, only when handed out.
class HandledFromServer : public QAbstractNativeEventFilter {
public:
    enum Event { Input, Mark };
    explicit HandledFromServer(xcb_atom_t mark);
    ~HandledFromServer() override;
    HandledFromServer(const HandledFromServer&) = delete;
    HandledFromServer& operator=(const HandledFromServer&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    // Whether a mark was handled before the input sent ahead of it: the input was read in a
    // turn that excluded it and set aside.
    bool inputSetAside() const;

    std::vector<Event> handled;

private:
    xcb_atom_t mark_;
};
