#pragma once

#include "model/DynamicSqlRows.h"

#include <QDialog>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// More counters and the whole text of one cached dynamic statement. Escape closes it.
class TfmDynamcStmtDetail : public QDialog {
    Q_OBJECT
public:
    explicit TfmDynamcStmtDetail(QWidget* parent = nullptr);

    // Fills the window from thisDynStmt; always true.
    bool InitializeData();
    // The field beside a label, by its objectName (e.g. "edtNUM_EXECUTIONS").
    QLineEdit* field(const QString& objectName) const;

    const TDynamicStmt* thisDynStmt = nullptr; // borrowed from the tab's display list
    QLabel* txtTableSpaceName;
    QPlainTextEdit* MemoStatement;

private:
    std::map<QString, QLineEdit*> fields_;
};

// A counter with seven significant digits, thousands separators and no decimals:
// 123456789 shows as "123,456,800".
QString DynStmtSevenDigits(double value);
