#pragma once

#include <QGridLayout>
#include <QString>

#include <initializer_list>
#include <iterator>
#include <map>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders the detail windows share.

// A label and a read-only edit named objectName in one row of a two-column form;
// column 0 or 1 picks the side.
QLineEdit* AddReadOnlyField(QGridLayout* layout, int row, int column, const QString& label,
                            const QString& objectName);
// The fields of a table (each with a label and an edit name) as a two-column form,
// filled left first, top to bottom; each edit is kept under its name.
template <class Fields>
QGridLayout* AddReadOnlyFieldColumns(const Fields& fields, std::map<QString, QLineEdit*>& edits) {
    auto* form = new QGridLayout;
    const int half = int(std::size(fields) + 1) / 2;
    int at = 0;
    for (const auto& field : fields) {
        const QString name = QString::fromLatin1(field.edit);
        edits[name] =
            AddReadOnlyField(form, at % half, at / half, QString::fromLatin1(field.label), name);
        ++at;
    }
    return form;
}
QPushButton* NamedButton(const QString& objectName, const QString& caption, QWidget* parent);
QLabel* NamedLabel(const QString& objectName, QWidget* parent, const QString& text = {});
// A row of widgets, left-aligned, appended to the window's layout.
void AddStrip(QBoxLayout* layout, std::initializer_list<QWidget*> widgets);
// The "Snapshot Taken at:" band; returns its value label, named Text1.
QLabel* AddSnapshotTimeBand(QBoxLayout* layout, QWidget* parent);

// Reserves room for the longest text a message label shows, so that showing it never
// changes the window's size; the label gives way first on a small screen. An empty text
// reserves the room of the label's text when the window is sized (titles).
void ReserveTextWidth(QLabel* label, const QString& longest = {});
// Widens every read-only field inside box to show its whole text.
void FitFieldsToText(QWidget* box);
// Sizes a detail window before it is first shown so that every field and every grid
// column shows whole, within the screen's free area; centred on the screen when asked.
void FitDetailWindow(QDialog* window, bool centreOnScreen);
