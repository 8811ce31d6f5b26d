#include "monitoring/DetailFields.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
