#pragma once

#include "model/ObjectRows.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// Changes one sequence at once: each Apply button or check box runs one ALTER SEQUENCE
// statement through the changing road and reports the result in a message box.
//
// Callers: set MyTableData (borrowed), call InitializeData, show modally.
class TfmModifySequence : public QDialog {
    Q_OBJECT
public:
    explicit TfmModifySequence(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmModifySequence() override;

    const TSequence* MyTableData = nullptr;
    // Some statement succeeded: the opener reads the sequence again.
    bool hasChanged = false;

    // Ticks Cycle, Order and No Cache from the row without running their handlers.
    void InitializeData();

    void btnRestertSequenceClick();
    void btnIncrementByClick();
    void btnApplyCacheClick();
    void btnApplyMaxValueClick();
    void btnApplyMinValueClick();
    void chkCycleChange();
    void chkOrderChange();

    QLabel* txtSequenceName;
    QLineEdit* edtRestartSeqWith;
    QPushButton* btnRestertSequence;
    QLineEdit* edtIncrementBy;
    QPushButton* btnIncrementBy;
    QLineEdit* edtNewCacheValue;
    QPushButton* btnApplyCache;
    QCheckBox* chkNoCache;
    QLineEdit* edtNewMaxValue;
    QPushButton* btnApplyMaxValue;
    QCheckBox* chkNoMAXValue;
    QLineEdit* edtNewMinValue;
    QPushButton* btnApplyMinValue;
    QCheckBox* chkNoMinValue;
    QCheckBox* chkOrder;
    QCheckBox* chkCycle;

private:
    // "alter sequence " + the sequence's name as DB2 needs it + clause.
    QString SequenceStatement(const QString& clause) const;
    // Runs one statement and reports it; true on success.
    bool RunSequenceCommand(const QString& statement);
    // A box's statement: kept ticked as the administrator left it on success, turned back
    // without its handler on failure.
    void RunBoxCommand(QCheckBox* box, const QString& ticked, const QString& unticked);
    // The typed value as the statement writes it: a whole number the sequence's data type
    // holds (or, for the cache, from 2 up); otherwise a message and nothing.
    std::optional<QString> SequenceValueIn(QLineEdit* edit, const QString& field);
    std::optional<QString> CacheValueIn(QLineEdit* edit);

    db::Connection& connection_;
};
