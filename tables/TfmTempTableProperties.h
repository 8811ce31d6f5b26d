#pragma once

#include "model/TempTableRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;

// One temporary table as the Temporary sub-tab read it, read-only. Callers: hand over
// thisObject (borrowed), call InitializeData, show modally.
class TfmTempTableProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmTempTableProperties(QWidget* parent = nullptr);
    ~TfmTempTableProperties() override;

    const TTempTable* thisObject = nullptr;
    void InitializeData();

    // "USER" for the code "U"; any other code as stored.
    static QString InstantiatorTypeText(const QString& code);

    QLabel* txtTempTableTitle;

private:
    QGridLayout* fields_;
};
