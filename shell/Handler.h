#pragma once

#include <functional>

class QWidget;

// Runs a handler body so that no exception crosses Qt's event loop: a failure shows the
// error's text once in the standard error box and the handler stops there.
void RunHandler(QWidget* owner, const std::function<void()>& body);

// A slot for connect(): RunHandler around a member handler.
template <class Window>
auto Guarded(Window* window, void (Window::*handler)()) {
    return [window, handler] { RunHandler(window, [&] { (window->*handler)(); }); };
}
