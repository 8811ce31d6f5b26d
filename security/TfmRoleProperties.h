#pragma once

#include "security/RoleRows.h"

#include <QDialog>

class QGridLayout;
class QLabel;

// The catalog properties of one role, read-only.
// Callers: set MyWorkLoadData (borrowed), call InitializeData, show modally.
class TfmRoleProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmRoleProperties(QWidget* parent = nullptr);
    ~TfmRoleProperties() override;

    const TRole* MyWorkLoadData = nullptr;
    void InitializeData();

    QLabel* txtRoleTitle;

private:
    QGridLayout* fields_;
};
