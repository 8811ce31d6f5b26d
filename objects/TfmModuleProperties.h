#pragma once

#include "model/ObjectRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;

// The catalog properties of one module, read-only; its "Modify" button stays disabled.
// Callers: set MyModule (borrowed), call InitializeData, show modally.
class TfmModuleProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmModuleProperties(QWidget* parent = nullptr);
    ~TfmModuleProperties() override;

    const TModule* MyModule = nullptr;
    void InitializeData();

    QLabel* txtModuleTitle;
    QPushButton* btnUnlockModify;

private:
    QGridLayout* fields_;
};
