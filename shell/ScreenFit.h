#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window may lie: the free area (without task bars) of the screen it shows on.
QRect FreeScreenArea(const QWidget* window);

// The frame the window system draws around a window: the real one once the window has been
// shown, before that a title bar and borders as large as the usual desktops draw.
QMargins WindowFrame(const QWidget* window);

// The size a window's contents ask for: its layout's, taller where rows wrap.
QSize ContentSize(QWidget* window);

// Gives a window the size it wants, but never more than the free area of its screen less its
// frame, so that every control stays reachable and its grids scroll instead. A window not
// yet placed is centred over its parent (on the screen when asked or without one), and any
// window is moved so that its frame lies inside the area.
void FitWindowOnScreen(QWidget* window, QSize wanted, bool centre = false);
