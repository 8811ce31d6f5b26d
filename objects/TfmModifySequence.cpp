#include "objects/TfmModifySequence.h"

#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/SqlText.h"
#include "shell/StatementRoad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>

namespace {

// The whole numbers a sequence of a data type holds; DECIMAL by its digits (up to 31).
struct SequenceTypeRange {
    const char* type;
    qint64 low;
    qint64 high;
};
constexpr SequenceTypeRange kSequenceTypeRanges[] = {
    {"SMALLINT", -32768, 32767},
    {"INTEGER", std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
    {"BIGINT", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()},
};
constexpr int kDecimalDigits = 31;

QLineEdit* ModifySequenceEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* ModifySequenceButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Apply"), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QCheckBox* ModifySequenceBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A group of edit, Apply and its "No ..." box.
QGroupBox* ModifySequenceGroup(const char* title, QLineEdit* edit, QPushButton* apply,
                               QCheckBox* none, QWidget* parent) {
    auto* group = new QGroupBox(QLatin1String(title), parent);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(edit, 1);
    layout->addWidget(apply);
    layout->addWidget(none);
    return group;
}

} // namespace

TfmModifySequence::TfmModifySequence(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmModifySequence"));
    setWindowTitle(QStringLiteral("Sequence Modification"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    txtSequenceName = new QLabel(this);
    txtSequenceName->setObjectName(QStringLiteral("txtSequenceName"));
    layout->addWidget(txtSequenceName);

    auto* top = new QGridLayout;
    edtRestartSeqWith = ModifySequenceEdit("edtRestartSeqWith", this);
    btnRestertSequence = ModifySequenceButton("btnRestertSequence", this);
    edtIncrementBy = ModifySequenceEdit("edtIncrementBy", this);
    btnIncrementBy = ModifySequenceButton("btnIncrementBy", this);
    top->addWidget(new QLabel(QStringLiteral("Restart Sequence with:"), this), 0, 0);
    top->addWidget(edtRestartSeqWith, 0, 1);
    top->addWidget(btnRestertSequence, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Increment by:"), this), 1, 0);
    top->addWidget(edtIncrementBy, 1, 1);
    top->addWidget(btnIncrementBy, 1, 2);
    layout->addLayout(top);

    edtNewCacheValue = ModifySequenceEdit("edtNewCacheValue", this);
    btnApplyCache = ModifySequenceButton("btnApplyCache", this);
    chkNoCache = ModifySequenceBox("chkNoCache", "No Cache", this);
    layout->addWidget(
        ModifySequenceGroup("Cache", edtNewCacheValue, btnApplyCache, chkNoCache, this));
    edtNewMaxValue = ModifySequenceEdit("edtNewMaxValue", this);
    btnApplyMaxValue = ModifySequenceButton("btnApplyMaxValue", this);
    chkNoMAXValue = ModifySequenceBox("chkNoMAXValue", "No MAX Value", this);
    layout->addWidget(
        ModifySequenceGroup("Max Value:", edtNewMaxValue, btnApplyMaxValue, chkNoMAXValue, this));
    edtNewMinValue = ModifySequenceEdit("edtNewMinValue", this);
    btnApplyMinValue = ModifySequenceButton("btnApplyMinValue", this);
    chkNoMinValue = ModifySequenceBox("chkNoMinValue", "No MIN Value", this);
    layout->addWidget(
        ModifySequenceGroup("Min Value:", edtNewMinValue, btnApplyMinValue, chkNoMinValue, this));

    chkOrder = ModifySequenceBox("chkOrder", "Order", this);
    chkCycle = ModifySequenceBox("chkCycle", "Cycle", this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkOrder);
    boxes->addWidget(chkCycle);
    boxes->addStretch();
    layout->addLayout(boxes);
    layout->addStretch();
    resize(520, 330);

    const std::pair<QPushButton*, void (TfmModifySequence::*)()> buttons[] = {
        {btnRestertSequence, &TfmModifySequence::btnRestertSequenceClick},
        {btnIncrementBy, &TfmModifySequence::btnIncrementByClick},
        {btnApplyCache, &TfmModifySequence::btnApplyCacheClick},
        {btnApplyMaxValue, &TfmModifySequence::btnApplyMaxValueClick},
        {btnApplyMinValue, &TfmModifySequence::btnApplyMinValueClick}};
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    connect(chkCycle, &QCheckBox::toggled, this, Guarded(this, &TfmModifySequence::chkCycleChange));
    connect(chkOrder, &QCheckBox::toggled, this, Guarded(this, &TfmModifySequence::chkOrderChange));
    // Typing a value takes back that group's "No ..." choice.
    const std::pair<QLineEdit*, QCheckBox*> typed[] = {{edtNewCacheValue, chkNoCache},
                                                       {edtNewMaxValue, chkNoMAXValue},
                                                       {edtNewMinValue, chkNoMinValue}};
    for (const auto& [edit, box] : typed)
        connect(edit, &QLineEdit::textEdited, box,
                [this, box = box] { RunHandler(this, [&] { box->setChecked(false); }); });
}

TfmModifySequence::~TfmModifySequence() = default;

void TfmModifySequence::InitializeData() {
    if (!MyTableData)
        return;
    txtSequenceName->setText(QStringLiteral("Sequence: ") + MyTableData->SEQSCHEMA.trimmed() +
                             QLatin1Char('.') + MyTableData->SEQNAME.trimmed());
    {
        const QSignalBlocker cycle(chkCycle), order(chkOrder);
        chkCycle->setChecked(MyTableData->CYCLE == QLatin1String("Y"));
        chkOrder->setChecked(MyTableData->ORDER == QLatin1String("Y"));
    }
    // 0 is the catalog's "no preallocation"; 1 is kept as no cache as well.
    chkNoCache->setChecked(MyTableData->CACHE == 0 || MyTableData->CACHE == 1);
}

QString TfmModifySequence::SequenceStatement(const QString& clause) const {
    return QStringLiteral("alter sequence ") +
           sql::QualifiedName(MyTableData->SEQSCHEMA, MyTableData->SEQNAME) + clause;
}

bool TfmModifySequence::RunSequenceCommand(const QString& statement) {
    QString result;
    ExecuteCommand(connection_, statement, result);
    if (result == statement) {
        hasChanged = true;
        Dialogs().message(this, statement + QStringLiteral("\nSuccessfully executed."));
        return true;
    }
    Dialogs().message(this, QStringLiteral("Command:\n") + statement +
                                QStringLiteral("\nerros out:\n") + result);
    return false;
}

std::optional<QString> TfmModifySequence::SequenceValueIn(QLineEdit* edit, const QString& field) {
    const QString text = edit->text().trimmed();
    const QString type = MyTableData->DATATYPEIDDESC.trimmed().toUpper();
    for (const SequenceTypeRange& range : kSequenceTypeRanges) {
        if (type != QLatin1String(range.type))
            continue;
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok && value >= range.low && value <= range.high)
            return QString::number(value);
        Dialogs().message(this, QStringLiteral("%1 takes a whole number from %2 to %3 (%4); \"%5\" "
                                               "is not one.")
                                    .arg(field)
                                    .arg(range.low)
                                    .arg(range.high)
                                    .arg(type, edit->text()));
        return std::nullopt;
    }
    static const QRegularExpression decimal(
        QStringLiteral("^([+-]?)0*(\\d{1,%1})$").arg(kDecimalDigits));
    const QRegularExpressionMatch match = decimal.match(text);
    if (match.hasMatch())
        return (match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()) +
               match.captured(2);
    Dialogs().message(this,
                      QStringLiteral("%1 takes a whole number of at most %2 digits; \"%3\" is "
                                     "not one.")
                          .arg(field)
                          .arg(kDecimalDigits)
                          .arg(edit->text()));
    return std::nullopt;
}

std::optional<QString> TfmModifySequence::CacheValueIn(QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (ok && value >= 2)
        return QString::number(value);
    Dialogs().message(this, QStringLiteral("Cache takes a whole number from 2 to %1; \"%2\" is not "
                                           "one.")
                                .arg(std::numeric_limits<qint32>::max())
                                .arg(edit->text()));
    return std::nullopt;
}

void TfmModifySequence::btnRestertSequenceClick() {
    if (!MyTableData)
        return;
    if (const auto value =
            SequenceValueIn(edtRestartSeqWith, QStringLiteral("Restart Sequence with")))
        RunSequenceCommand(SequenceStatement(QStringLiteral(" restart with ") + *value));
}

void TfmModifySequence::btnIncrementByClick() {
    if (!MyTableData)
        return;
    if (const auto value = SequenceValueIn(edtIncrementBy, QStringLiteral("Increment by")))
        RunSequenceCommand(SequenceStatement(QStringLiteral(" INCREMENT BY ") + *value));
}

void TfmModifySequence::btnApplyCacheClick() {
    if (!MyTableData)
        return;
    if (chkNoCache->isChecked()) {
        RunSequenceCommand(SequenceStatement(QStringLiteral(" NO cache")));
        return;
    }
    if (const auto value = CacheValueIn(edtNewCacheValue))
        RunSequenceCommand(SequenceStatement(QStringLiteral(" CACHE ") + *value));
}

void TfmModifySequence::btnApplyMaxValueClick() {
    if (!MyTableData)
        return;
    if (chkNoMAXValue->isChecked()) {
        RunSequenceCommand(SequenceStatement(QStringLiteral(" NO MAXVALUE")));
        return;
    }
    if (const auto value = SequenceValueIn(edtNewMaxValue, QStringLiteral("Max Value")))
        RunSequenceCommand(SequenceStatement(QStringLiteral(" MAXVALUE ") + *value));
}

void TfmModifySequence::btnApplyMinValueClick() {
    if (!MyTableData)
        return;
    if (chkNoMinValue->isChecked()) {
        RunSequenceCommand(SequenceStatement(QStringLiteral(" NO MINVALUE")));
        return;
    }
    if (const auto value = SequenceValueIn(edtNewMinValue, QStringLiteral("Min Value")))
        RunSequenceCommand(SequenceStatement(QStringLiteral(" MINVALUE ") + *value));
}

void TfmModifySequence::RunBoxCommand(QCheckBox* box, const QString& ticked,
                                      const QString& unticked) {
    if (!MyTableData)
        return;
    const bool wanted = box->isChecked();
    bool done = false;
    try {
        done = RunSequenceCommand(SequenceStatement(wanted ? ticked : unticked));
    } catch (...) {
        const QSignalBlocker detached(box);
        box->setChecked(!wanted);
        throw;
    }
    if (!done) {
        const QSignalBlocker detached(box);
        box->setChecked(!wanted);
    }
}

void TfmModifySequence::chkCycleChange() {
    RunBoxCommand(chkCycle, QStringLiteral(" cycle "), QStringLiteral(" no cycle "));
}

void TfmModifySequence::chkOrderChange() {
    RunBoxCommand(chkOrder, QStringLiteral(" order "), QStringLiteral(" no order "));
}
