#include "shell/SizeUnitGroup.h"

#include "shell/Handler.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// " Bytes" and " bytes" are one unit to the buttons: only the divisor tells units apart.
bool SameDivisor(const data_Unit& a, const data_Unit& b) {
    return a.MathFactor == b.MathFactor;
}

} // namespace

SizeUnitGroup::SizeUnitGroup(data_Unit* unit, QObject* parent) : QObject(parent), unit_(unit) {}

QRadioButton* SizeUnitGroup::addButton(const QString& objectName, const QString& caption,
                                       const data_Unit& unit, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(objectName);
    button->setChecked(SameDivisor(unit, *unit_));
    buttons_.push_back({button, unit});
    // The views redraw in the window of the button ticked.
    connect(button, &QRadioButton::toggled, this, [this, button, unit](bool ticked) {
        if (!ticked)
            return;
        RunHandler(button, [&] {
            *unit_ = unit;
            showUnit();
            emit unitChanged();
        });
    });
    return button;
}

void SizeUnitGroup::showUnit() {
    for (const UnitButton& b : buttons_) {
        if (!b.button || b.button->isChecked() || !SameDivisor(b.unit, *unit_))
            continue;
        const QSignalBlocker blocker(b.button);
        b.button->setChecked(true);
    }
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
