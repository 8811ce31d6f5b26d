#pragma once

#include "shell/DataUnit.h"

#include <QObject>
#include <QString>
#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QWidget;

// The size unit of one or more views and its radio buttons: ticking any button of the
// group sets the unit and unticks the others, wherever they sit (the group is no widget,
// so the main window's `factor` group spans the Members view and the tablespace views).
// Views redraw their sizes on unitChanged; nothing is read again.
class SizeUnitGroup : public QObject {
    Q_OBJECT
public:
    // The group keeps the pointer; the owner of the unit outlives the group.
    explicit SizeUnitGroup(data_Unit* unit, QObject* parent = nullptr);

    // A radio button for unit. The first button whose unit is the current one starts ticked.
    QRadioButton* addButton(const QString& objectName, const QString& caption,
                            const data_Unit& unit, QWidget* parent);

    const data_Unit& unit() const { return *unit_; }

signals:
    // A button was ticked; the unit is already set.
    void unitChanged();

private:
    data_Unit* unit_;
    QButtonGroup* buttons_;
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
