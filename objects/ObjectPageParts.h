#pragma once

#include "objects/DdlLaunchers.h"

#include <QString>
#include <initializer_list>

class GridView;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TfmResource2;
struct SortState;
namespace db {
class Connection;
}

// What a schema-object page needs of the main window.
struct ObjectPageHost {
    db::Connection* connection = nullptr; // nullptr: the program's connection
    SortState* sortState = nullptr;       // the main window's; nullptr: the grid's own
    TfmResource2* resources2 = nullptr;   // the popup menus; nullptr: buttons act on the selection
    DdlHost ddl; // the progress panel of the DDL launchers; the page fills in the rest
};

db::Connection& PageConnection(const ObjectPageHost& host);
// The DDL launchers' host: the page's connection, the page as owner, the preference read at
// each call.
DdlHost PageDdlHost(const ObjectPageHost& host, QWidget* owner);

QPushButton* ObjectPageButton(const char* objectName, const char* caption, QWidget* parent);
QLabel* ObjectPageLabel(const char* objectName, QWidget* parent);
QLineEdit* ObjectPageSearchEdit(const char* objectName, QWidget* parent);

// The page's layout: the tool bar of widgets, the strip of the grid's count text and
// "Show Only Marked Records" box, then the grid filling the rest.
void LayOutObjectPage(QWidget* page, std::initializer_list<QWidget*> toolBar, GridView* grid);

// The info text of every copy button.
inline const QString kGridCopiedText =
    QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format");
