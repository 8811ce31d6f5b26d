#include "tables/TfmColumnProperties.h"

#include "objects/PropertyPanel.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kColumnWindowWidth = 1010;
constexpr int kColumnWindowHeight = 780;

PanelField columnText(const char* label, const char* name, const QString& value) {
    return {QString::fromLatin1(label), QString::fromLatin1(name), value};
}
PanelField columnInteger(const char* label, const char* name, qint64 value) {
    return columnText(label, name, QString::number(value));
}

} // namespace

TfmColumnProperties::TfmColumnProperties(QWidget* parent) : QDialog(parent) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmColumnProperties"),
                             QStringLiteral("Column Properties"), kColumnWindowWidth,
                             kColumnWindowHeight);
    const ModifiablePanel panel = AddModifiablePanel(this, QStringLiteral("txtColumnName"));
    txtColumnName = panel.title;
    // The column window changes nothing.
    panel.modify->hide();
    fields_ = panel.fields;
}

TfmColumnProperties::~TfmColumnProperties() = default;

QString TfmColumnProperties::CompressText(const QString& code) {
    if (code == QLatin1String("O"))
        return QStringLiteral("OFF");
    if (code == QLatin1String("S"))
        return QStringLiteral("COMPRESS SYSTEM DEFAULT");
    return code;
}

QString TfmColumnProperties::HiddenText(const QString& code) {
    if (code == QLatin1String("I"))
        return QStringLiteral("IMPLICIT HIDDEN");
    if (code == QLatin1String("S"))
        return QStringLiteral("SYS MANAGED HIDEEN COLUMN");
    return QStringLiteral("NO");
}

QString TfmColumnProperties::AverageCharactersText(int value) {
    return value < 1 ? QString::number(value) : QString::number(value) + QStringLiteral(" bytes");
}

void TfmColumnProperties::InitializeData() {
    if (!MyColumnData || fields_->count() > 0)
        return;
    const TColumn& c = *MyColumnData;
    txtColumnName->setText(QStringLiteral("Column: ") + c.COLNAME);
    AddPropertyColumn(
        fields_, 0,
        {columnText("Table Schema:", "edtTabSchema", c.TABSCHEMA),
         columnText("Table Name:", "edtTabName", c.TABNAME),
         columnInteger("Column No.:", "edtColNo", c.COLNO),
         columnText("Type Schema:", "edtTypeSchema", c.TYPESCHEMA),
         columnText("Type Name:", "edtTypeName", c.TYPENAME),
         columnInteger("Length:", "edtLength", c.LENGTH),
         columnInteger("Scale:", "edtScale", c.SCALE),
         columnText("Default:", "edtDefault", c.DEFAULTVALUE),
         columnText("Nulls:", "edtNulls", c.NULLS),
         columnInteger("Code Page:", "edtCodePage", c.CODEPAGE),
         columnText("Collation Schema:", "edtCollationSchema", c.COLLATIONSCHEMA),
         columnText("Collation Name:", "edtCollationName", c.COLLATIONNAME),
         columnText("Logged:", "edtLogged", c.LOGGED),
         columnText("Compact:", "edtCompact", c.COMPACT),
         columnText("Cardinalaty:", "edtColCard", FormatCount(c.COLCARD)),
         columnText("High2Key:", "edtHigh2Key", c.HIGH2KEY),
         columnText("Low2key:", "edtLow2Key", c.LOW2KEY),
         columnInteger("AVG Length:", "edtAvgColLen", c.AVGCOLLEN),
         columnText("Compress:", "edtCompress", CompressText(c.COMPRESS)),
         columnInteger("Sub Count:", "edtSubCount", c.SUB_COUNT),
         columnInteger("Sub Delimiter Length:", "edtSubDelimLength", c.SUB_DELIM_LENGTH)},
        this);
    AddPropertyColumn(
        fields_, 2,
        {columnText("AVG Num. Characters:", "edtAvgColLenChar",
                    AverageCharactersText(c.AVGCOLLENCHAR)),
         columnText("Implicit Value:", "edtImplicitValue", c.IMPLICITVALUE),
         columnText("Security Label:", "edtSecLabelName", c.SECLABELNAME),
         columnInteger("P. Key Sequence:", "edtKeySeq", c.KEYSEQ),
         columnInteger("Part. Key Sequence:", "edtPartKeySeq", c.PARTKEYSEQ),
         columnInteger("Num. Quantiles:", "edtNQuantiles", c.NQUANTILES),
         columnInteger("Num. Most Frequent Values:", "edtNMostFreq", c.NMOSTFREQ),
         columnText("Num. Nulls:", "edtNumNulls", FormatCount(c.NUMNULLS)),
         columnText("Target Type Schema:", "edtTargetTypeSchema", c.TARGET_TYPESCHEMA),
         columnText("Target Type Name:", "edtTargetTypeName", c.TARGET_TYPENAME),
         columnText("Scope Type Schema:", "edtScopeTabSchema", c.SCOPE_TABSCHEMA),
         columnText("Scope Type Name:", "edtScopeTabName", c.SCOPE_TABNAME),
         columnText("Source Type Schema:", "edtSourceTabSchema", c.SOURCE_TABSCHEMA),
         columnText("Source Type Name:", "edtSourceTabName", c.SOURCE_TABNAME),
         columnText("Data Link Features:", "edtDlFeatures", c.DL_FEATURES),
         columnText("Special Props:", "edtSpecialProps", c.SPECIAL_PROPS),
         columnText("Hidden:", "edtHidden", HiddenText(c.HIDDEN)),
         columnInteger("Inline Legth:", "edtInlineLength", c.INLINE_LENGTH),
         columnInteger("PCT Inlined:", "edtPctInlined", c.PCTINLINED),
         columnText("Identity:", "edtIdentity", c.IDENTITY),
         columnText("Row Change Timestamp:", "edtRowChangeTimestamp", c.ROWCHANGETIMESTAMP),
         columnText("Generated:", "edtGenerated", c.GENERATED),
         columnText("Row Begin Column:", "edtRowBegin", c.ROWBEGIN),
         columnText("Row End Column:", "edtRowEnd", c.ROWEND),
         columnText("Trans. Start ID Column:", "edtTransactionStartId", c.TRANSACTIONSTARTID)},
        this);
    AddWidePanelField(fields_, columnText("Generated Text:", "edtGeneratedText", c.TEXT), this);
    AddWidePanelField(fields_, columnText("Remarks:", "edtRemarks", c.REMARKS), this);
}

void ShowColumnProperties(QWidget* parent, const TColumn& column) {
    TfmColumnProperties window(parent);
    window.MyColumnData = &column;
    window.InitializeData();
    Dialogs().exec(&window);
}
