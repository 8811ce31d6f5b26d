#pragma once

#include "model/ObjectRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// The catalog properties of one sequence, read-only; "Modify" opens the sequence
// modification window for it, and once that closes the window reads the sequence again
// and tells SequenceChanges when it was altered.
// Callers: set MyTableData (borrowed), call InitializeData, show modally.
class TfmSequenceProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmSequenceProperties(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmSequenceProperties() override;

    // Borrowed from the opener; after a modification it points at the window's own row.
    const TSequence* MyTableData = nullptr;
    void InitializeData();
    void btnUnlockModifyClick();

    // "SEQ. CAN CYCLE", "NO ORDER GENERATION REQUIERED", ... ("SEQ IS AN ALIAS" otherwise).
    static QString CycleText(const QString& cycle);
    static QString OrderText(const QString& order);

    QLabel* txtSequenceTitle;
    QPushButton* btnUnlockModify;

private:
    void rereadSequence();

    db::Connection& connection_;
    QGridLayout* fields_;
    RowList<TSequence> reread_;
};
