#pragma once

#include "shell/DataUnit.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <initializer_list>
#include <vector>

class QGroupBox;
class QRadioButton;
class QWidget;

// The size unit of one or more views and its radio buttons. The group is no widget, so the
// main window's `factor` group spans the Members view and the tablespace views: ticking a
// button anywhere sets the unit and ticks the button of that unit in every other box, so
// each box shows the unit the sizes are in. Views redraw their sizes on unitChanged;
// nothing is read again.
class SizeUnitGroup : public QObject {
    Q_OBJECT
public:
    // The group keeps the pointer; the owner of the unit outlives the group.
    explicit SizeUnitGroup(data_Unit* unit, QObject* parent = nullptr);

    // A radio button for unit, ticked when its unit is the current one. Buttons that share
    // a parent exclude each other.
    QRadioButton* addButton(const QString& objectName, const QString& caption,
                            const data_Unit& unit, QWidget* parent);

    const data_Unit& unit() const { return *unit_; }

signals:
    // A button was ticked; the unit is already set.
    void unitChanged();

private:
    struct UnitButton {
        QPointer<QRadioButton> button;
        data_Unit unit;
    };
    // Ticks, without running their handlers, the buttons of the current unit.
    void showUnit();

    data_Unit* unit_;
    std::vector<UnitButton> buttons_;
};

// One button of a view's "Number Format" box.
struct SizeUnitButton {
    const char* objectName;
    const char* caption;
    data_Unit unit;
};

// A "Number Format" box holding a row of the group's buttons, in the order given.
QGroupBox* NumberFormatBox(SizeUnitGroup& group, std::initializer_list<SizeUnitButton> buttons,
                           QWidget* parent);
