#include "shell/SizeUnitGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

SizeUnitGroup::SizeUnitGroup(data_Unit* unit, QObject* parent)
    : QObject(parent), unit_(unit), buttons_(new QButtonGroup(this)) {
    buttons_->setExclusive(true);
}

QRadioButton* SizeUnitGroup::addButton(const QString& objectName, const QString& caption,
                                       const data_Unit& unit, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(objectName);
    if (!buttons_->checkedButton() && unit == *unit_)
        button->setChecked(true);
    buttons_->addButton(button);
    connect(button, &QRadioButton::toggled, this, [this, unit](bool ticked) {
        if (!ticked)
            return;
        *unit_ = unit;
        emit unitChanged();
    });
    return button;
}

QGroupBox* NumberFormatBox(SizeUnitGroup& group, std::initializer_list<SizeUnitButton> buttons,
                           QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Number Format"), parent);
    auto* layout = new QHBoxLayout(box);
    for (const SizeUnitButton& spec : buttons)
        layout->addWidget(group.addButton(QString::fromLatin1(spec.objectName),
                                          QString::fromLatin1(spec.caption), spec.unit, box));
    return box;
}
