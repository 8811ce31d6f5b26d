#include "objects/PropertyForm.h"

#include "shell/ScreenFit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace {

void propAddField(QGridLayout* grid, int row, int column, const PropertyField& field,
                  int span = 1) {
    auto* label = new QLabel(QString::fromLatin1(field.label));
    auto* edit = new QLineEdit(field.value);
    edit->setObjectName(QStringLiteral("edt") + QLatin1String(field.field));
    edit->setReadOnly(true);
    edit->setCursorPosition(0);
    label->setBuddy(edit);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(edit, row, column * 2 + 1, 1, span);
}

} // namespace

QScrollArea* BuildPropertyForm(QWidget* parent, const std::vector<PropertyField>& left,
                               const std::vector<PropertyField>& right,
                               const std::vector<PropertyField>& wide) {
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (size_t row = 0; row < left.size(); ++row)
        propAddField(grid, int(row), 0, left[row]);
    for (size_t row = 0; row < right.size(); ++row)
        propAddField(grid, int(row), 1, right[row]);
    int row = int(std::max(left.size(), right.size()));
    for (const PropertyField& field : wide)
        propAddField(grid, row++, 0, field, 3);
    grid->setRowStretch(row, 1);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    return scroll;
}

void SetUpPropertyWindow(QDialog* window, const QString& objectName, const QString& caption,
                         int width, int height) {
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    window->setWindowFlag(Qt::Tool);
    window->setSizeGripEnabled(true);
    // QDialog closes on Escape; the hidden button keeps the name the handlers know.
    auto* cancel = new QPushButton(window);
    cancel->setObjectName(QStringLiteral("Button1"));
    cancel->setAutoDefault(false);
    cancel->hide();
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    FitWindowOnScreen(window, QSize(width, height), true);
}

QPushButton* PropertyButton(const char* objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

QLabel* PropertyLabel(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QPlainTextEdit* PropertyMemo(const char* objectName, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(objectName));
    memo->setReadOnly(true);
    QFont bold = memo->font();
    bold.setBold(true);
    memo->setFont(bold);
    return memo;
}

void AddPropertyTitleStrip(QBoxLayout* layout, QWidget* title, QPushButton* button) {
    auto* strip = new QHBoxLayout;
    if (button)
        strip->addWidget(button);
    strip->addStretch();
    strip->addWidget(title);
    strip->addStretch();
    layout->addLayout(strip);
}
