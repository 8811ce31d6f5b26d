/*
 * Builds a fixed-size, read-only window for one module's catalog row. The constructor lays out a
 * titled panel, disables its Modify button and keeps the panel's field grid. InitializeData then
 * fills that grid from the borrowed MyModule: one column of five fields at grid column 0, another
 * at grid column 2, and the remarks in a wide field below them.
 */
#include "objects/TfmModuleProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TfmModuleProperties::TfmModuleProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmModuleProperties"),
                             QStringLiteral("Sequence Properies"), 915, 298);
    const ModifiablePanel panel = AddModifiablePanel(this, QStringLiteral("txtModuleTitle"));
    txtModuleTitle = panel.title;
    btnUnlockModify = panel.modify;
    btnUnlockModify->setEnabled(false);
    fields_ = panel.fields;
}

TfmModuleProperties::~TfmModuleProperties() = default;

void TfmModuleProperties::InitializeData() {
    // Does nothing without a row. It also does nothing once the grid already holds widgets, so a
    // second call adds no duplicate fields.
    if (!MyModule || fields_->count() > 0)
        return;
    const TModule& m = *MyModule;
    // Only the schema is trimmed here; e.g. schema "APP   " and name "M1" give "Module: APP.M1".
    txtModuleTitle->setText(QStringLiteral("Module: ") + m.MODULESCHEMA.trimmed() +
                            QLatin1Char('.') + m.MODULENAME);
    AddPropertyColumn(
        fields_, 0,
        {{QStringLiteral("Module Schema:"), QStringLiteral("edtModuleSchema"), m.MODULESCHEMA},
         {QStringLiteral("Module Name:"), QStringLiteral("edtModuleName"), m.MODULENAME},
         {QStringLiteral("Module ID:"), QStringLiteral("edtModuleId"), QString::number(m.MODULEID)},
         {QStringLiteral("Dialect:"), QStringLiteral("edtModuleDialect"), m.DIALECT},
         {QStringLiteral("Owner:"), QStringLiteral("edtModuleOwner"), m.OWNER}},
        this);
    // The module type reads as "(code) description". The owner type entry ends with true and takes
    // its value from OwnerTypeImage rather than plain text.
    AddPropertyColumn(
        fields_, 2,
        {{QStringLiteral("Create Time:"), QStringLiteral("edtModuleCreateTime"),
          FormatDateTime(m.CREATE_TIME)},
         {QStringLiteral("Base Modul Schema:"), QStringLiteral("edtModuleBaseSchema"),
          m.BASE_MODULESCHEMA},
         {QStringLiteral("Base Module name:"), QStringLiteral("edtModuleBaseName"),
          m.BASE_MODULENAME},
         {QStringLiteral("Module Type:"), QStringLiteral("edtModuleType"),
          QStringLiteral("(") + m.MODULETYPE + QStringLiteral(") ") + m.MODULETYPEDESC},
         {QStringLiteral("Owner Type"), QStringLiteral("imgModuleOwnerType"),
          OwnerTypeImage(m.OWNERTYPE), true}},
        this);
    AddWidePanelField(
        fields_, {QStringLiteral("Remarks:"), QStringLiteral("edtModuleRemarks"), m.REMARKS}, this);
}
