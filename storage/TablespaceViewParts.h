#pragma once

#include "shell/Handler.h"
#include "shell/grid/Grid.h"
#include "storage/TablespacePageHost.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <map>

class GridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the Tablespaces views share.

// One button of a view's tool bar: the captioned group it sits in, its name and caption.
struct ViewButton {
    const char* group;
    const char* name;
    const char* caption;
};

// A tool bar of captioned groups, in the order the buttons first name them; each button
// kept under its objectName. The copy text, when given, sits in the "Copy" group.
QWidget* BuildViewToolBar(QWidget* parent, std::initializer_list<ViewButton> buttons,
                          std::map<QString, QPushButton*>& byName, QLabel* copyText = nullptr);

QLineEdit* ViewSearchEdit(const char* name, QWidget* parent);
QLabel* ViewCopyText(const char* name, QWidget* parent);
// Below the tool bar: the record count, the search edit and "Show Only Marked Records"; then
// the grid filling the rest. Extra widgets (the summary, unit groups) go beside the tool bar.
void LayOutView(QWidget* view, QWidget* toolBar, std::initializer_list<QWidget*> beside,
                GridView* grid, QLineEdit* search);

// Entering the search edit filters again (refilter) when the grid's display list exists and
// shows no row; the grid's lists tell.
template <class Row> void RefilterOnEnter(QLineEdit* edit, Grid<Row>* grid) {
    RunOnFocusIn(edit, [grid] {
        if (grid->lists().hasDisplay() && grid->lists().displayCount() == 0)
            RunRefresh(grid, [grid] { grid->filter(); });
    });
}

// Runs action whenever the edit receives the focus.
void RunOnFocusIn(QLineEdit* edit, std::function<void()> action);

// What the copy text reads after a copy (two blanks after "copied").
inline const QString kTablespaceCopiedText =
    QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format");

// The owner-type image: the user object for "U", else the system object.
QString OwnerTypeImageName(const QString& ownerType);
// The image of a tracking state; empty for a state without one.
QString TrackModImageName(const QString& trackModState);
// "A" REGULAR, "L" LARGE, "T" SYSTEM TEMPORARY, "U" USER TEMPORARY; empty for another code.
QString DataTypeText(const QString& code);
