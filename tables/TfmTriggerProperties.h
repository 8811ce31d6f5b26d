#pragma once

#include "model/TableObjectRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// One trigger in full, read-only, with its body; "Copy Trigger Body" puts the body on the
// clipboard. Callers: set MyTableData (borrowed), call InitializeData, show modally.
class TfmTriggerProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmTriggerProperties(QWidget* parent = nullptr);
    ~TfmTriggerProperties() override;

    const TTrigger* MyTableData = nullptr;
    void InitializeData();
    void btnCopyStatementsClick();

    // "After", "Delete", "Row", "Invalid", ... by the codes; empty for other codes.
    static QString TimeText(const QString& code);
    static QString EventText(const QString& code);
    static QString GranularityText(const QString& code);
    static QString ValidText(const QString& code);

    QLabel* txtTriggerTitle;
    QPushButton* btnCopyStatements;
    QPlainTextEdit* MemoTriggerBody;

private:
    QGridLayout* fields_;
};
