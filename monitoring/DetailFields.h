#pragma once

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders the detail windows share.

// A label and a read-only edit named objectName in one row of a two-column form;
// column 0 or 1 picks the side.
QLineEdit* AddReadOnlyField(QGridLayout* layout, int row, int column, const QString& label,
                            const QString& objectName);
QPushButton* NamedButton(const QString& objectName, const QString& caption, QWidget* parent);
QLabel* NamedLabel(const QString& objectName, QWidget* parent, const QString& text = {});
// A row of widgets, left-aligned, appended to the window's layout.
void AddStrip(QBoxLayout* layout, std::initializer_list<QWidget*> widgets);
// The "Snapshot Taken at:" band; returns its value label, named Text1.
QLabel* AddSnapshotTimeBand(QBoxLayout* layout, QWidget* parent);
