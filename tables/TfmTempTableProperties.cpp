#include "tables/TfmTempTableProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kTempPropertiesWidth = 820;
constexpr int kTempPropertiesHeight = 400;
} // namespace

TfmTempTableProperties::TfmTempTableProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmTempTableProperties"),
                             QStringLiteral("Temporary Table Properties"), kTempPropertiesWidth,
                             kTempPropertiesHeight);
    const TitledPanel panel = AddTitledPanel(this, QStringLiteral("txtTempTableTitle"));
    txtTempTableTitle = panel.title;
    fields_ = panel.fields;
}

TfmTempTableProperties::~TfmTempTableProperties() = default;

QString TfmTempTableProperties::InstantiatorTypeText(const QString& code) {
    return code == QLatin1String("U") ? QStringLiteral("USER") : code;
}

void TfmTempTableProperties::InitializeData() {
    if (!thisObject || fields_->count() > 0)
        return;
    const TTempTable& t = *thisObject;
    const QString schema = t.TABSCHEMA;
    const QString name = t.TABNAME;
    txtTempTableTitle->setText(QStringLiteral("Temporary Table : ") + schema + QLatin1Char('.') +
                               name);
    AddPropertyColumn(fields_, 0,
                      {TextField("Table Schema:", "edtTempTabSchema", schema),
                       TextField("Table Name", "edtTempTabName", name),
                       TextField("App. Id:", "edtTempAppId", FormatGeneral(t.APPLICATION_HANDLE)),
                       TextField("App Name:", "edtTempAppName", t.APPLICATION_NAME),
                       TextField("App Status:", "edtTempAppStatus", t.APPL_STATUS),
                       TextField("Instantiator:", "edtTempInstantiator", t.INSTANTIATOR),
                       TextField("Instantiator Type:", "edtTempInstantiatorType",
                                 InstantiatorTypeText(t.INSTANTIATORTYPE)),
                       TextField("Instantiator Time:", "edtTempInstantiationTime",
                                 FormatDateTime(t.INSTANTIATION_TIME)),
                       TextField("Temp Table Type:", "edtTempTableType", t.TEMPTABTYPE),
                       TextField("Column Count:", "edtTempColCount", QString::number(t.COLCOUNT))},
                      this);
    AddPropertyColumn(fields_, 2,
                      {TextField("File ID:", "edtTempFileId", FormatGeneral(t.TAB_FILE_ID)),
                       TextField("Tablespace ID:", "edtTempTbspId", FormatGeneral(t.TBSP_ID)),
                       TextField("Tablespace Name:", "edtTempTbspName", t.TBSP_NAME),
                       TextField("Map ID:", "edtTempPmapId", QString::number(t.PMAP_ID)),
                       TextField("Partition Mode:", "edtTempPartitionMode", t.PARTITION_MODE),
                       TextField("Code Page:", "edtTempCodePage", QString::number(t.CODEPAGE)),
                       TextField("On commit:", "edtTempOnCommit", t.ONCOMMIT),
                       TextField("On rollback:", "edtTempOnRollback", t.ONROLLBACK),
                       TextField("Logged:", "edtTempLogged", t.LOGGED)},
                      this);
}
