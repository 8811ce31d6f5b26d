#include "storage/TfmstoragegroupProperties.h"

#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using SG = TStorageGroups;

const std::vector<WindowField> kStoragePathLeftFields{
    {"Strage Grouo Id:", "edtStorageGroupId"},
    {"State", "edtState"},
    {"db Part. Number:", "edtPartitionNumber"},
    {"Storage Path id:", "edtStoragePathId"},
    {"Path:", "edtPath"},
    {"Path data part. expression:", "edtPathWithDpe"},
};
const std::vector<WindowField> kStoragePathRightFields{
    {"File System id:", "edtFileSystemId"},
    {"FS Total Size:", "edtFsTotalSize"},
    {"FS Used Size:", "edtFsUsedSize"},
    {"SG Free Size:", "edtSgFreeSize"},
};

struct StoragePathFieldValue {
    const char* name;
    std::function<QString(const SG&)> text;
};

const std::vector<StoragePathFieldValue>& storagePathFieldValues() {
    auto bytes = [](double SG::*field) {
        return [field](const SG& r) { return FormatSize(QStringLiteral("bytes"), 1, r.*field); };
    };
    static const std::vector<StoragePathFieldValue> values{
        {"edtStorageGroupId", [](const SG& r) { return QString::number(r.STORAGE_GROUP_ID); }},
        {"edtState", [](const SG& r) { return r.DB_STORAGE_PATH_STATE; }},
        {"edtPartitionNumber", [](const SG& r) { return QString::number(r.DBPARTITIONNUM); }},
        {"edtStoragePathId", [](const SG& r) { return FormatGeneral(r.DB_STORAGE_PATH_ID); }},
        {"edtPath", [](const SG& r) { return r.DB_STORAGE_PATH; }},
        {"edtPathWithDpe", [](const SG& r) { return r.DB_STORAGE_PATH_WITH_DPE; }},
        {"edtFileSystemId", [](const SG& r) { return r.FS_ID; }},
        {"edtFsTotalSize", bytes(&SG::FS_TOTAL_SIZE)},
        {"edtFsUsedSize", bytes(&SG::FS_USED_SIZE)},
        {"edtSgFreeSize", bytes(&SG::STO_PATH_FREE_SIZE)},
    };
    return values;
}

} // namespace

TfmstoragegroupProperties::TfmstoragegroupProperties(QWidget* parent) : QDialog(parent) {
    txtTableSpaceName =
        SetUpTablespaceWindow(this, "TfmstoragegroupProperties", "Storage Group Properties");
    txtTableSpaceName->setObjectName(QStringLiteral("txtTableSpaceName"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTableSpaceName);
    layout->addLayout(FieldColumns(kStoragePathLeftFields, kStoragePathRightFields, fields, this));
    layout->addStretch();
}

void TfmstoragegroupProperties::InitializeData() {
    txtTableSpaceName->setText(QStringLiteral("Storage Group: ") +
                               BPData.STORAGE_GROUP_NAME.trimmed());
    for (const StoragePathFieldValue& value : storagePathFieldValues())
        fields.edits.at(QString::fromLatin1(value.name))->setText(value.text(BPData));
    FitWindowToFields(this, fields);
}
