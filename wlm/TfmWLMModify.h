#pragma once

#include "model/WorkloadRows.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
namespace db {
class Connection;
}

// Changes the collection options, the enabled state and the database access of one
// workload: every change runs at once as one ALTER WORKLOAD and is reported. A change the
// database refuses puts the moved control back where it was.
class TfmWLMModify : public QDialog {
    Q_OBJECT
public:
    explicit TfmWLMModify(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmWLMModify() override;

    // Some statement succeeded: the opener reads the workload again.
    bool hasChanged = false;
    // The workload changed; borrowed from the opener and never written to.
    const TWorkLoad* MyWorkLoadData = nullptr;

    // Sets every control from the workload without running a statement.
    void InitializeData();
    void SwtEnabledSwitchXX();
    void SwitcAllowDBAccessSwitchXX();
    void EditWaitValueChange();

    QCheckBox* SwtEnabled;
    QCheckBox* SwitcAllowDBAccess;
    QLineEdit* EditWaitValue;
    // A radio button by its objectName (e.g. "RadioButtonWaitDatawitHistory").
    QRadioButton* radio(const QString& name) const;

    struct RadioGroup;

private:
    QWidget* buildGroup(RadioGroup& group, QWidget* parent);
    void radioChecked(RadioGroup& group, QAbstractButton* button);
    QString clauseFor(const RadioGroup& group, QAbstractButton* button);
    QString activityDataClause() const;
    RadioGroup* groupNamed(const char* title);
    void runSwitch(QCheckBox* box, const QString& onClause, const QString& offClause);
    void restore(RadioGroup& group);

    db::Connection& connection_;
    std::vector<RadioGroup> groups_;
    bool filling_ = false;
};
