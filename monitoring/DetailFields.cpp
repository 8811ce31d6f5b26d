#include "monitoring/DetailFields.h"

#include "shell/ScreenFit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <algorithm>

QLineEdit* AddReadOnlyField(QGridLayout* layout, int row, int column, const QString& label,
                            const QString& objectName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    layout->addWidget(new QLabel(label), row, column * 2);
    layout->addWidget(edit, row, column * 2 + 1);
    return edit;
}

QPushButton* NamedButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QLabel* NamedLabel(const QString& objectName, QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

void AddStrip(QBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    auto* strip = new QHBoxLayout;
    for (QWidget* w : widgets)
        strip->addWidget(w);
    strip->addStretch();
    layout->addLayout(strip);
}

QLabel* AddSnapshotTimeBand(QBoxLayout* layout, QWidget* parent) {
    QLabel* value = NamedLabel(QStringLiteral("Text1"), parent);
    AddStrip(layout, {new QLabel(QStringLiteral("Snapshot Taken at:"), parent), value});
    return value;
}

namespace {
const char* const kReservedWidth = "reservedWidth";
}

void ReserveTextWidth(QLabel* label, const QString& longest) {
    // The text never sets the window's minimum size, so showing it never grows the window;
    // the window opens with room for the longest text where the screen allows.
    label->setMinimumWidth(1);
    label->setProperty(kReservedWidth, label->fontMetrics().horizontalAdvance(longest) +
                                           2 * label->margin() + 2 * label->frameWidth());
}

namespace {

// The width a line edit needs to show text whole, frame and margins included.
int DetailEditWidthFor(const QLineEdit* edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? 1 : 0;
    const QMargins margins = edit->textMargins();
    const int textWidth =
        edit->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 8;
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option,
                           QSize(textWidth, edit->fontMetrics().height()), edit)
        .width();
}

// Widens the columns whose cells hold more than the column's width (dates in long
// locale formats); a detail grid holds few rows.
void DetailWidenColumnsToCells(QTableView* table) {
    const QAbstractItemView* view = table; // sizeHintForColumn is public here
    for (int column = 0; column < table->horizontalHeader()->count(); ++column)
        if (!table->isColumnHidden(column))
            table->setColumnWidth(
                column, std::max(table->columnWidth(column), view->sizeHintForColumn(column)));
}

int DetailTableWidth(const QTableView* table) {
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->horizontalHeader()->count(); ++column)
        if (!table->isColumnHidden(column))
            width += table->columnWidth(column);
    return width;
}

} // namespace

void FitFieldsToText(QWidget* box) {
    for (QLineEdit* edit : box->findChildren<QLineEdit*>())
        if (edit->isReadOnly())
            edit->setMinimumWidth(
                std::max(edit->minimumWidth(), DetailEditWidthFor(edit, edit->text())));
}

void FitDetailWindow(QDialog* window, bool centreOnScreen) {
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    QSize wanted = window->sizeHint();
    for (const QLabel* label : window->findChildren<QLabel*>())
        wanted.rwidth() +=
            std::max(0, label->property(kReservedWidth).toInt() - label->sizeHint().width());
    const QMargins margins = window->layout() ? window->layout()->contentsMargins() : QMargins();
    const int sides = margins.left() + margins.right();
    for (QTableView* table : window->findChildren<QTableView*>()) {
        DetailWidenColumnsToCells(table);
        wanted.setWidth(std::max(wanted.width(), DetailTableWidth(table) + sides));
    }
    for (const QScrollArea* scroll : window->findChildren<QScrollArea*>()) {
        const QWidget* inner = scroll->widget();
        if (!inner)
            continue;
        const int frame = 2 * scroll->frameWidth();
        const QSize content = inner->sizeHint();
        wanted.setWidth(
            std::max(wanted.width(), content.width() + frame +
                                         scroll->verticalScrollBar()->sizeHint().width() + sides));
        // The whole form, and the rest of the window at its own size below or beside it.
        wanted.setHeight(std::max(wanted.height(), wanted.height() - scroll->sizeHint().height() +
                                                       content.height() + frame));
    }
    FitWindowOnScreen(window, wanted, centreOnScreen);
}
