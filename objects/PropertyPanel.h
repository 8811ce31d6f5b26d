#pragma once

#include <QString>
#include <vector>

class QDialog;
class QGridLayout;
class QLabel;
class QBoxLayout;
class QPushButton;
class QWidget;

// The read-only property windows of schemas, sequences and modules: a title strip and
// columns of labels beside read-only values, described as data.

// One labelled value: a read-only edit with the text, or an image by its name.
struct PanelField {
    QString label;
    QString objectName; // of the value widget
    QString value;      // the text, or the image name
    bool image = false;
};

// Builders, so that a window's field table reads as one line per field.
inline PanelField TextField(const char* label, const char* name, const QString& value) {
    return {QString::fromLatin1(label), QString::fromLatin1(name), value};
}
inline PanelField ImageField(const char* label, const char* name, const QString& imageName) {
    return {QString::fromLatin1(label), QString::fromLatin1(name), imageName, true};
}

// The bold user-object image for "U", else the bold system-object image.
QString OwnerTypeImage(const QString& code);

// The shared property-window frame at a fixed client size.
void SetUpFixedPropertyWindow(QDialog* window, const QString& objectName, const QString& caption,
                              int width, int height);
// The bold title text of the top strip.
QLabel* AddPropertyTitle(QBoxLayout* layout, const QString& objectName, QWidget* parent);
// The body of a read-only window: a strip with the bold title (and, when given, a widget at
// its right end), then a grid of two column pairs.
struct TitledPanel {
    QLabel* title = nullptr;
    QGridLayout* fields = nullptr;
};
TitledPanel AddTitledPanel(QDialog* window, const QString& titleName, QWidget* stripEnd = nullptr);
// The body of a window whose values can be unlocked for change (modules, sequences): a
// strip with the bold title and a "Modify" button, then a grid of two column pairs.
struct ModifiablePanel {
    QLabel* title = nullptr;
    QPushButton* modify = nullptr; // btnUnlockModify
    QGridLayout* fields = nullptr;
};
ModifiablePanel AddModifiablePanel(QDialog* window, const QString& titleName);
// Adds fields in the given pair of grid columns (label, value), from row 0 down.
void AddPropertyColumn(QGridLayout* grid, int firstGridColumn,
                       const std::vector<PanelField>& fields, QWidget* parent);
// A value across the whole width below the columns (the remarks).
void AddWidePanelField(QGridLayout* grid, const PanelField& field, QWidget* parent);
