#pragma once

#include <QString>
#include <vector>

class QDialog;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// One label of a property window and the text its read-only edit shows. The edit is
// named "edt" + field (the catalog column), so that each value can be found by name.
struct PropertyField {
    const char* label;
    const char* field;
    QString value;
};

// A scroll box with the fields in two columns, left then right, top to bottom. Fields
// named in wide stand alone on a row of their own across both columns, after the rest.
QScrollArea* BuildPropertyForm(QWidget* parent, const std::vector<PropertyField>& left,
                               const std::vector<PropertyField>& right,
                               const std::vector<PropertyField>& wide = {});

// The frame every property window shares: a tool window of the given client size, centred
// on the screen, closing on Escape through a hidden cancel button named Button1.
void SetUpPropertyWindow(QDialog* window, const QString& objectName, const QString& caption,
                         int width, int height);

QPushButton* PropertyButton(const char* objectName, const char* caption, QWidget* parent);
QLabel* PropertyLabel(const char* objectName, QWidget* parent);
// The strip above a property window's fields: an optional button on the left, the title
// centred.
void AddPropertyTitleStrip(QBoxLayout* layout, QWidget* title, QPushButton* button = nullptr);
// The read-only memo of a routine's text, in bold.
QPlainTextEdit* PropertyMemo(const char* objectName, QWidget* parent);
