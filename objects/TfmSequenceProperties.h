#pragma once

#include "model/ObjectRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// The catalog properties of one sequence, read-only; "Modify" opens the sequence
// modification window for it. The values stay those the window was opened with.
// Callers: set MyTableData (borrowed), call InitializeData, show modally.
class TfmSequenceProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmSequenceProperties(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmSequenceProperties() override;

    const TSequence* MyTableData = nullptr;
    void InitializeData();
    void btnUnlockModifyClick();

    // "SEQ. CAN CYCLE", "NO ORDER GENERATION REQUIERED", ... ("SEQ IS AN ALIAS" otherwise).
    static QString CycleText(const QString& cycle);
    static QString OrderText(const QString& order);

    QLabel* txtSequenceTitle;
    QPushButton* btnUnlockModify;

private:
    db::Connection& connection_;
    QGridLayout* fields_;
};
