#include "tables/TfmTriggerProperties.h"

#include "objects/PropertyForm.h"
#include "objects/PropertyPanel.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int kTriggerWindowWidth = 1180;
constexpr int kTriggerWindowHeight = 640;

using CodeText = std::pair<const char*, const char*>;

template <size_t N> QString textOf(const CodeText (&codes)[N], const QString& code) {
    for (const auto& [letter, text] : codes)
        if (code == QLatin1String(letter))
            return QLatin1String(text);
    return {};
}

} // namespace

QString TfmTriggerProperties::TimeText(const QString& code) {
    static const CodeText kTimes[] = {{"A", "After"}, {"B", "Before"}, {"I", "Instead"}};
    return textOf(kTimes, code);
}

QString TfmTriggerProperties::EventText(const QString& code) {
    static const CodeText kEvents[] = {
        {"D", "Delete"}, {"I", "Insert"}, {"M", "Multiple"}, {"U", "Update"}};
    return textOf(kEvents, code);
}

QString TfmTriggerProperties::GranularityText(const QString& code) {
    static const CodeText kGranularities[] = {{"R", "Row"}, {"S", "Statement"}};
    return textOf(kGranularities, code);
}

QString TfmTriggerProperties::ValidText(const QString& code) {
    static const CodeText kValidity[] = {
        {"N", "Invalid"}, {"X", "Inoperative. Recreation Needed"}, {"Y", "Valid"}};
    return textOf(kValidity, code);
}

TfmTriggerProperties::TfmTriggerProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmTriggerProperties"),
                             QStringLiteral("Function Properties"), kTriggerWindowWidth,
                             kTriggerWindowHeight);
    auto* layout = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    txtTriggerTitle = AddPropertyTitle(strip, QStringLiteral("txtTriggerTitle"), this);
    strip->addStretch();
    btnCopyStatements = PropertyButton("btnCopyStatements", "Copy Trigger Body", this);
    strip->addWidget(btnCopyStatements);
    layout->addLayout(strip);
    fields_ = new QGridLayout;
    fields_->setColumnStretch(1, 1);
    fields_->setColumnStretch(3, 1);
    layout->addLayout(fields_);
    layout->addWidget(new QLabel(QStringLiteral("Body:"), this));
    MemoTriggerBody = PropertyMemo("MemoTriggerBody", this);
    layout->addWidget(MemoTriggerBody, 1);
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmTriggerProperties::btnCopyStatementsClick));
}

TfmTriggerProperties::~TfmTriggerProperties() = default;

void TfmTriggerProperties::InitializeData() {
    if (!MyTableData || fields_->count() > 0)
        return;
    const TTrigger& t = *MyTableData;
    txtTriggerTitle->setText(QStringLiteral("Trigger: ") + t.TRIGSCHEMA + QLatin1Char('.') +
                             t.TRIGNAME);
    auto field = [](const char* label, const char* name, const QString& value) {
        return PanelField{QLatin1String(label), QLatin1String(name), value};
    };
    AddPropertyColumn(
        fields_, 0,
        {field("Trigger Schema:", "edtTriggerSchema", t.TRIGSCHEMA),
         field("Trigger Name:", "edtTriggerName", t.TRIGNAME),
         {QStringLiteral("Owner:"), QStringLiteral("imgTriggerOwnerType"),
          OwnerTypeImage(t.OWNERTYPE.trimmed()), true},
         field("Table Schema:", "edtTriggerTableSchema", t.TABSCHEMA),
         field("Table Name:", "edtTriggerTableName", t.TABNAME),
         field("Trigger Time:", "edtTriggerTime", TimeText(t.TRIGTIME)),
         field("trigger Event:", "edtTriggerEvent", EventText(t.TRIGEVENT)),
         field("Granularity:", "edtTriggerGranularity", GranularityText(t.GRANULARITY)),
         field("Qualifier:", "edtTriggerQualifier", t.QUALIFIER),
         field("Fun. Path:", "edtTriggerFuncPath", t.FUNC_PATH)},
        this);
    AddPropertyColumn(
        fields_, 2,
        {field("Last Ren. Time:", "edtTriggerLastRegenTime", FormatDateTime(t.LAST_REGEN_TIME)),
         field("Collation Schema:", "edtTriggerCollationSchema", t.COLLATIONSCHEMA),
         field("Collation Name:", "edtTriggerCollationName", t.COLLATIONNAME),
         field("Collation Schema Order by:", "edtTriggerCollationSchemaOrderBy",
               t.COLLATIONSCHEMA_ORDERBY),
         field("Collation Name Order by:", "edtTriggerCollationNameOrderBy",
               t.COLLATIONNAME_ORDERBY),
         field("Definer:", "edtTriggerDefiner", t.DEFINER),
         field("Valid:", "edtTriggerValid", ValidText(t.VALID)),
         field("Create Time:", "edtTriggerCreateTime", FormatDateTime(t.CREATE_TIME))},
        this);
    AddWidePanelField(fields_, field("Remarks:", "edtTriggerRemarks", t.REMARKS), this);
    MemoTriggerBody->setPlainText(t.TEXT);
    MemoTriggerBody->moveCursor(QTextCursor::Start);
}

void TfmTriggerProperties::btnCopyStatementsClick() {
    MemoTriggerBody->selectAll();
    MemoTriggerBody->copy();
}
