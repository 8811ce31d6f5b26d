#include "security/TfmRoleProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfmRoleProperties::TfmRoleProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmRoleProperties"),
                             QStringLiteral("Role Properties"), 800, 295);
    auto* layout = new QVBoxLayout(this);
    txtRoleTitle = AddPropertyTitle(layout, QStringLiteral("txtRoleTitle"), this);
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    layout->addLayout(fields_);
    layout->addStretch();
}

TfmRoleProperties::~TfmRoleProperties() = default;

void TfmRoleProperties::InitializeData() {
    if (!MyWorkLoadData || fields_->count() > 0)
        return;
    const TRole& r = *MyWorkLoadData;
    txtRoleTitle->setText(QStringLiteral("Role: ") + r.ROLENAME.trimmed());
    AddPropertyColumn(
        fields_, 0,
        {{QStringLiteral("Role ID:"), QStringLiteral("edtRoleId"), QString::number(r.ROLEID)},
         {QStringLiteral("Role Name:"), QStringLiteral("edtRoleName"), r.ROLENAME},
         {QStringLiteral("Create Time:"), QStringLiteral("edtCreateTime"),
          FormatDateTime(r.CREATE_TIME)},
         {QStringLiteral("Audit Police ID:"), QStringLiteral("edtAuditPoliceId"),
          QString::number(r.AUDITPOLICYID)},
         {QStringLiteral("Audit Policy:"), QStringLiteral("edtAuditPolicy"), r.AUDITPOLICYNAME}},
        this);
    AddWidePanelField(fields_,
                      {QStringLiteral("Remarks:"), QStringLiteral("edtremarks"), r.REMARKS}, this);
}
