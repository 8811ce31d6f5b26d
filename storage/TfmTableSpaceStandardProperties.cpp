#include "storage/TfmTableSpaceStandardProperties.h"

#include "shell/Formatting.h"
#include "storage/TablespaceViewParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using TS = TTableSpace;

const std::vector<WindowField> kStandardLeftFields{
    {"Tablespace:", "edtTablespace"},      {"Owner:", "edtOwner"},
    {"Owner Type:", "imgOwnerType", true}, {"Create Time:", "edtCreateTime"},
    {"Tablespace ID:", "edtTablespaceId"}, {"Tablespace Type:", "edtTablespaceType"},
    {"Data Type:", "edtDataType"},         {"Extent Size:", "edtExtentSize"},
    {"Prefetch Size:", "edtPrefetchSize"}, {"Overhead:", "edtOverhead"},
    {"Transfer Rate:", "edtTransferRate"},
};
const std::vector<WindowField> kStandardRightFields{
    {"Write Overhead:", "edtWriteOverhead"},
    {"Write Transfer rate:", "edtWriteTransferRate"},
    {"Page Size:", "edtPageSize"},
    {"Partition Group:", "edtPartitionGroup"},
    {"Buffer Pool ID:", "edtBufferPoolId"},
    {"Buffer Pool Name:", "edtBufferPoolName"},
    {"Drop Recovery:", "imgDropRecovery", true},
    {"Definer:", "edtDefiner"},
    {"Data Priority:", "edtDataPriority"},
    {"Remarks:", "edtRemarks"},
};

struct StandardFieldValue {
    const char* name;
    std::function<QString(const TS&)> text;
};

const std::vector<StandardFieldValue>& standardFieldValues() {
    auto decimals2 = [](double TS::*field) {
        return [field](const TS& r) { return FormatNumber(r.*field, 2); };
    };
    auto number = [](int TS::*field) {
        return [field](const TS& r) { return QString::number(r.*field); };
    };
    static const std::vector<StandardFieldValue> values{
        {"edtTablespace", [](const TS& r) { return r.TBSPACE; }},
        {"edtOwner", [](const TS& r) { return r.OWNER; }},
        {"edtCreateTime", [](const TS& r) { return FormatDateTime(r.CREATE_TIME); }},
        {"edtTablespaceId", number(&TS::TBSPACEID)},
        {"edtTablespaceType", [](const TS& r) { return r.TBSPACETYPE; }},
        {"edtExtentSize", number(&TS::EXTENTSIZE)},
        {"edtPrefetchSize",
         [](const TS& r) {
             return r.PREFETCHSIZE == -1 ? QStringLiteral("AUTOMATIC")
                                         : QString::number(r.PREFETCHSIZE);
         }},
        {"edtOverhead", decimals2(&TS::OVERHEAD)},
        {"edtTransferRate", decimals2(&TS::TRANSFERRATE)},
        {"edtWriteOverhead", decimals2(&TS::WRITEOVERHEAD)},
        {"edtWriteTransferRate", decimals2(&TS::WRITETRANSFERRATE)},
        {"edtPageSize", number(&TS::PAGESIZE)},
        {"edtPartitionGroup", [](const TS& r) { return r.DBPGNAME; }},
        {"edtBufferPoolId", number(&TS::BUFFERPOOLID)},
        {"edtBufferPoolName", [](const TS& r) { return r.BUFFERPOOLNAME; }},
        {"edtDefiner", [](const TS& r) { return r.DEFINER; }},
        {"edtDataPriority", [](const TS& r) { return r.DATAPRIORITY; }},
        {"edtRemarks", [](const TS& r) { return r.REMARKS; }},
    };
    return values;
}

} // namespace

TfmTableSpaceStandardProperties::TfmTableSpaceStandardProperties(QWidget* parent)
    : QDialog(parent) {
    txtTitle =
        SetUpTablespaceWindow(this, "TfmTableSpaceStandardProperties", "Table Space Properties");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(FieldColumns(kStandardLeftFields, kStandardRightFields, fields, this));
    layout->addStretch();
}

void TfmTableSpaceStandardProperties::InitializeData() {
    if (!tablespaceItem)
        return;
    const TS& r = *tablespaceItem;
    txtTitle->setText(QStringLiteral("Tablespace: ") + r.TBSPACE.trimmed());
    for (const StandardFieldValue& value : standardFieldValues())
        fields.edits.at(QString::fromLatin1(value.name))->setText(value.text(r));
    // Another code leaves the data type as it was.
    const QString dataType = DataTypeText(r.DATATYPE);
    if (!dataType.isEmpty())
        fields.edits.at(QStringLiteral("edtDataType"))->setText(dataType);
    ShowFieldImage(fields.images.at(QStringLiteral("imgOwnerType")),
                   OwnerTypeImageName(r.OWNERTYPE));
    QLabel* dropRecovery = fields.images.at(QStringLiteral("imgDropRecovery"));
    if (r.DROP_RECOVERY == QLatin1String("Y"))
        ShowFieldImage(dropRecovery, QStringLiteral("Image_Enable"));
    else if (r.DROP_RECOVERY == QLatin1String("N"))
        ShowFieldImage(dropRecovery, QStringLiteral("Image_Disable"));
    else
        dropRecovery->clear();
    FitWindowToFields(this, fields);
}
