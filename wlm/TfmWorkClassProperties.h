#pragma once

#include "model/WorkloadRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace db {
class Connection;
}

// One work class; "Modify" reveals the lower panel, whose two "Apply" buttons change the
// class's range or routine schema and its position in its set (ALTER WORK CLASS SET).
class TfmWorkClassProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmWorkClassProperties(db::Connection& connection, QWidget* parent = nullptr);

    // The class re-read by id and exact name; the window shows the first row and owns it.
    RowList<TWorkClass> MyWorkClassData;
    // A change was applied: the opener's grid reads the work classes again.
    bool hasChanged = false;

    void InitializeData();
    void btnUnlockModifyClick();
    void CheckBoxUnboundedChange();
    void btnApplyWorkTypeChangeClick();
    void Button2Click();

    QLabel* txtTitle;
    QPushButton* btnUnlockModify;
    QWidget* PanelModify;
    QGroupBox* GroupBoxForFromToClause;
    QRadioButton* RadioButtonTimerons;
    QRadioButton* RadioButtonCardinalaty;
    QRadioButton* RadioButtonAllUnitaUnbouded;
    QLineEdit* EditFromValue;
    QLineEdit* EditToValue;
    QCheckBox* CheckBoxUnbounded;
    QLineEdit* edtRoutineSchema;
    QCheckBox* CheckBoxallSchemas;
    QPushButton* btnApplyWorkTypeChange;
    QLineEdit* EdtPositionBefore;
    QLineEdit* EdiPositionAfter;
    QCheckBox* CheckBoxPositionLast;
    QLineEdit* EdtPositionAtNo;
    QPushButton* Button2;

    QLineEdit* field(const QString& name) const;

private:
    QWidget* buildLowerPanel();
    void positionTyped(QLineEdit* typedIn);
    // A change was applied: the class is read again and shown as the catalog now holds it.
    void changed();
    // The work-type clause; nullopt when a typed value is refused.
    std::optional<QString> workTypeClause(const TWorkClass& c);
    std::optional<QString> rangeClause(const QString& units, const QString& unboundedEnd);

    db::Connection& connection_;
};
