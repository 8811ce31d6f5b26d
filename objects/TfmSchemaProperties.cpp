#include "objects/TfmSchemaProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TfmSchemaProperties::TfmSchemaProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmSchemaProperties"),
                             QStringLiteral("Table Space Properties"), 800, 295);
    auto* layout = new QVBoxLayout(this);
    txtSchemaTitle = AddPropertyTitle(layout, QStringLiteral("txtSchemaTitle"), this);
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    layout->addLayout(fields_);
    layout->addStretch();
}

TfmSchemaProperties::~TfmSchemaProperties() = default;

void TfmSchemaProperties::InitializeData() {
    if (!schemaData || fields_->count() > 0)
        return;
    const Tschema& s = *schemaData;
    txtSchemaTitle->setText(QStringLiteral("Schema: ") + s.SCHEMANAME.trimmed());
    // The schema window trims and upper-cases the type codes before choosing the image.
    AddPropertyColumn(
        fields_, 0,
        {{QStringLiteral("Schema Name:"), QStringLiteral("edtSchemaName"), s.SCHEMANAME},
         {QStringLiteral("Owner:"), QStringLiteral("edtSchemaOwner"), s.OWNER},
         {QStringLiteral("Owner Type:"), QStringLiteral("imgSchemaOwnerType"),
          OwnerTypeImage(s.OWNERTYPE.trimmed().toUpper()), true},
         {QStringLiteral("Definer:"), QStringLiteral("edtSchemaDefiner"), s.DEFINER},
         {QStringLiteral("Definer Type:"), QStringLiteral("imgSchemaDefinerType"),
          OwnerTypeImage(s.DEFINERTYPE.trimmed().toUpper()), true},
         {QStringLiteral("Create Time:"), QStringLiteral("edtSchemaCreateTime"),
          FormatDateTime(s.CREATE_TIME)}},
        this);
    AddWidePanelField(
        fields_, {QStringLiteral("Remarks:"), QStringLiteral("edtSchemaRemarks"), s.REMARKS}, this);
}
