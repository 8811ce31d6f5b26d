#include "objects/TfmSequenceProperties.h"

#include "objects/PropertyPanel.h"
#include "objects/SchemaObjectReaders.h"
#include "objects/SequenceChanges.h"
#include "objects/TfmModifySequence.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <memory>

namespace {
constexpr int kSequenceWindowWidth = 915;
constexpr int kSequenceWindowHeight = 510;
} // namespace

TfmSequenceProperties::TfmSequenceProperties(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpFixedPropertyWindow(this, QStringLiteral("TfmSequenceProperties"),
                             QStringLiteral("Sequence Properies"), kSequenceWindowWidth,
                             kSequenceWindowHeight);
    const ModifiablePanel panel = AddModifiablePanel(this, QStringLiteral("txtSequenceTitle"));
    txtSequenceTitle = panel.title;
    btnUnlockModify = panel.modify;
    btnUnlockModify->setCheckable(true);
    fields_ = panel.fields;
    connect(btnUnlockModify, &QPushButton::clicked, this,
            Guarded(this, &TfmSequenceProperties::btnUnlockModifyClick));
}

TfmSequenceProperties::~TfmSequenceProperties() = default;

QString TfmSequenceProperties::CycleText(const QString& cycle) {
    if (cycle == QLatin1String("N"))
        return QStringLiteral("SEQ. CANNOT CYCLE");
    if (cycle == QLatin1String("Y"))
        return QStringLiteral("SEQ. CAN CYCLE");
    return QStringLiteral("SEQ IS AN ALIAS");
}

QString TfmSequenceProperties::OrderText(const QString& order) {
    if (order == QLatin1String("N"))
        return QStringLiteral("NO ORDER GENERATION REQUIERED");
    if (order == QLatin1String("Y"))
        return QStringLiteral("ORDER GENERATION REQUIERED");
    return QStringLiteral("SEQ IS AN ALIAS");
}

void TfmSequenceProperties::InitializeData() {
    if (!MyTableData)
        return;
    while (QLayoutItem* item = fields_->takeAt(0)) { // filled again after a modification
        delete item->widget();
        delete item;
    }
    const TSequence& q = *MyTableData;
    txtSequenceTitle->setText(QStringLiteral("Sequence: ") + q.SEQSCHEMA.trimmed() +
                              QLatin1Char('.') + q.SEQNAME);
    AddPropertyColumn(
        fields_, 0,
        {{QStringLiteral("Sequence Schema:"), QStringLiteral("edtSequenceSchema"), q.SEQSCHEMA},
         {QStringLiteral("Sequence Name:"), QStringLiteral("edtSequenceName"), q.SEQNAME},
         {QStringLiteral("Sequence Type:"), QStringLiteral("edtSequenceType"), q.SEQTYPE},
         {QStringLiteral("Definer:"), QStringLiteral("edtSequenceDefiner"), q.DEFINER},
         {QStringLiteral("Sequence ID:"), QStringLiteral("edtSequenceId"),
          QString::number(q.SEQID)},
         {QStringLiteral("Definer Type"), QStringLiteral("imgSequenceDefinerType"),
          OwnerTypeImage(q.DEFINERTYPE), true},
         {QStringLiteral("Owner Type:"), QStringLiteral("imgSequenceOwnerType"),
          OwnerTypeImage(q.OWNERTYPE), true},
         {QStringLiteral("Owner:"), QStringLiteral("edtSequenceOwner"), q.OWNER},
         {QStringLiteral("Base Schema:"), QStringLiteral("edtSequenceBaseSchema"),
          q.BASE_SEQSCHEMA},
         {QStringLiteral("Base Name:"), QStringLiteral("edtSequenceBaseName"), q.BASE_SEQNAME},
         {QStringLiteral("Increment:"), QStringLiteral("edtSequenceIncrement"),
          FormatCount(q.INCREMENT)},
         {QStringLiteral("Precision:"), QStringLiteral("edtSequencePrecision"), q.PRECISION}},
        this);
    AddPropertyColumn(
        fields_, 2,
        {{QStringLiteral("Sequence Start:"), QStringLiteral("edtSequenceStart"),
          FormatCount(q.START)},
         {QStringLiteral("Sequence Data Type:"), QStringLiteral("edtSequenceDataType"),
          QStringLiteral("(") + QString::number(q.DATATYPEID) + QStringLiteral(") ") +
              q.DATATYPEIDDESC},
         {QStringLiteral("MAX Value:"), QStringLiteral("edtSequenceMaxValue"), q.MAXVALUE},
         {QStringLiteral("MIN Value:"), QStringLiteral("edtSequenceMinValue"), q.MINVALUE},
         {QStringLiteral("Next Cache First Value:"), QStringLiteral("edtSequenceNextCacheFirst"),
          q.NEXTCACHEFIRSTVALUE},
         {QStringLiteral("Cycle:"), QStringLiteral("edtSequenceCycle"), CycleText(q.CYCLE)},
         {QStringLiteral("Cache:"), QStringLiteral("edtSequenceCache"),
          FormatCount(qint64(q.CACHE))},
         {QStringLiteral("Order:"), QStringLiteral("edtSequenceOrder"), OrderText(q.ORDER)},
         {QStringLiteral("Source Type ID:"), QStringLiteral("edtSequenceSourceTypeId"),
          QString::number(q.SOURCETYPEID)},
         {QStringLiteral("Create Time:"), QStringLiteral("edtSequenceCreateTime"),
          FormatDateTime(q.CREATE_TIME)},
         {QStringLiteral("Alter Time:"), QStringLiteral("edtSequenceAlterTime"),
          FormatDateTime(q.ALTER_TIME)},
         {QStringLiteral("Origin:"), QStringLiteral("imgSequenceOrigin"), OwnerTypeImage(q.ORIGIN),
          true}},
        this);
    AddWidePanelField(fields_,
                      {QStringLiteral("Remarks:"), QStringLiteral("edtSequenceRemarks"), q.REMARKS},
                      this);
}

void TfmSequenceProperties::btnUnlockModifyClick() {
    if (!MyTableData)
        return;
    setFixedHeight(kSequenceWindowHeight);
    TfmModifySequence window(connection_, this);
    window.MyTableData = MyTableData;
    window.InitializeData();
    Dialogs().exec(&window);
    const QString schema = MyTableData->SEQSCHEMA, name = MyTableData->SEQNAME;
    rereadSequence();
    if (window.hasChanged)
        emit SequenceChanges::instance().altered(schema, name);
}

// What the modification changed is shown, and the next "Modify" starts from it. The
// window then holds its own row: the opener's grid may read its rows again.
void TfmSequenceProperties::rereadSequence() {
    RowList<TSequence> rows =
        GetSequenceList(connection_, MyTableData->SEQSCHEMA, MyTableData->SEQNAME, true);
    if (rows.empty()) {
        if (reread_.empty())
            reread_.push_back(std::make_unique<TSequence>(*MyTableData));
        MyTableData = reread_.front().get();
        return;
    }
    reread_ = std::move(rows);
    MyTableData = reread_.front().get();
    InitializeData();
}
