#pragma once

#include <QString>
#include <initializer_list>

class GridView;
class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the windows of buffer pools, partition groups and storage groups share.

// A button that Enter does not press (Enter belongs to the window's edits).
QPushButton* WindowButton(QWidget* parent, const char* name, const char* caption);

// A read-only edit for a number, right-aligned.
QLineEdit* NumberEdit(QWidget* parent, const char* name);

// The frame of a list window: the heading and the buttons in a row above the grid, the
// grid below filling the rest; returns the layout, so that a window adds what it has more.
QBoxLayout* LayOutListWindow(QDialog* window, QLabel* heading,
                             std::initializer_list<QPushButton*> buttons, GridView* grid);

// The window made wide enough to show every column of the grid and tall enough for rows
// more, within the screen: a grid wider than that scrolls. Before it is first shown only.
void FitWindowToGrid(QDialog* window, GridView* grid, int height);
