#pragma once

#include "model/WorkloadRows.h"
#include "shell/ReaderTemplate.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// One work action with its action type explained in words; read-only.
class TfmWorkClassActionProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmWorkClassActionProperties(QWidget* parent = nullptr);

    // The action re-read by id and exact name; the window shows the first row and owns it.
    RowList<TWorkAction> MyWorkClassData;

    void InitializeData();

    QLabel* txtTitle;
    QPlainTextEdit* MemoActionType;
    QLineEdit* field(const QString& name) const;
};
