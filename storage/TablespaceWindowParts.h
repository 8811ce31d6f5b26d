#pragma once

#include <QString>
#include <map>
#include <vector>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The pieces the two tablespace property windows share.

// One labelled value: a read-only edit, or an image when image is set.
struct WindowField {
    const char* label;
    const char* name; // the value widget's objectName
    bool image = false;
};

// The widgets of a window's fields, by the value widget's objectName.
struct WindowFields {
    std::map<QString, QLabel*> labels;
    std::map<QString, QLineEdit*> edits;
    std::map<QString, QLabel*> images;
};

// Adds the fields one per row in the given pair of grid columns (label, value).
void AddWindowFields(QGridLayout* grid, int firstColumn, const std::vector<WindowField>& fields,
                     WindowFields& into, QWidget* parent);
// Shows the named image of the status images (16 pixels) in an image field.
void ShowFieldImage(QLabel* image, const QString& imageName);
// The frame both windows share: name, caption, the hidden cancel button Button1 that
// closes the window on Escape; returns the bold title label txtTitle (not yet laid out).
QLabel* SetUpTablespaceWindow(QDialog* window, const char* objectName, const char* caption);
// Two columns of fields, left and right, as one grid.
QGridLayout* FieldColumns(const std::vector<WindowField>& left,
                          const std::vector<WindowField>& right, WindowFields& into,
                          QWidget* parent);
// Widens every edit to show its whole text; before the window is first shown, also sizes
// it to show every field.
void FitWindowToFields(QDialog* window, const WindowFields& fields);
