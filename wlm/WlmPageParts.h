#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TfmResource2;
struct SortState;
namespace db {
class Connection;
}

// What a WLM view needs of the main window.
struct WlmPageHost {
    db::Connection* connection = nullptr; // nullptr: the program's connection
    SortState* sortState = nullptr;       // the main window's; nullptr: the grid's own
    TfmResource2* resources2 = nullptr;   // the popup menus of "Authorization"
    // "Conn. Attr.": the dependent-objects window, which lives with the schema objects (they
    // read the WLM catalog, so the WLM views are lent the window instead of linking it).
    std::function<void(QWidget* owner, db::Connection& connection, int workloadId,
                       const QString& workloadName)>
        showConnectionAttributes = nullptr;
};
// The host's connection, or the program's one.
db::Connection& WlmConnection(const WlmPageHost& host);

// The pieces the three WLM views share: named buttons in captioned groups, the search
// edit and the copy confirmation.
QPushButton* WlmButton(const char* name, const char* caption, QWidget* parent);
QGroupBox* WlmGroup(const char* title, std::initializer_list<QWidget*> widgets, QWidget* parent);
QLineEdit* WlmSearchEdit(const char* name, QWidget* parent);
QLabel* WlmCopyInfo(const char* name, QWidget* parent);

// What the copy confirmation reads (two blanks after "copied").
inline const QString kWlmCopiedText =
    QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format");
