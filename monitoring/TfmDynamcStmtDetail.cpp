/*
 * Shows one cached dynamic statement's counters in read-only fields and its whole text in a memo
 * below them. The kDynStmtFields table drives both the field layout the constructor builds and the
 * texts InitializeData writes. DynStmtFieldText picks each text's format from the entry's format
 * tag. The caller sets thisDynStmt, a borrowed pointer, before calling InitializeData; the window
 * reads the row only during that call.
 */
#include "monitoring/TfmDynamcStmtDetail.h"

#include "monitoring/DetailFields.h"
#include "shell/Formatting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace {

// Whole prints the counter through FormatCount, SevenDigits through DynStmtSevenDigits, and
// Integer prints the row's DBPARTITIONNUM as a plain number.
enum class DynStmtFormat { Whole, SevenDigits, Integer };

struct DynStmtField {
    const char* label;
    const char* edit;
    double TDynamicStmt::*counter; // nullptr: the partition number
    DynStmtFormat format;
};

// Each entry yields one labelled read-only field, and the constructor lays them out and
// InitializeData fills them in this order. counter must be non-null for Whole and SevenDigits,
// because DynStmtFieldText dereferences it for those formats.
const DynStmtField kDynStmtFields[] = {
    {"Total Executions:", "edtNUM_EXECUTIONS", &TDynamicStmt::NUM_EXECUTIONS, DynStmtFormat::Whole},
    {"Rows Read:", "edtROWS_READ", &TDynamicStmt::ROWS_READ, DynStmtFormat::Whole},
    {"Rows Written:", "edtROWS_WRITTEN", &TDynamicStmt::ROWS_WRITTEN, DynStmtFormat::Whole},
    {"Sort Overflows:", "edtSORT_OVERFLOWS", &TDynamicStmt::SORT_OVERFLOWS, DynStmtFormat::Whole},
    {"Total Sort Time:", "edtTOTAL_SORT_TIME", &TDynamicStmt::TOTAL_SORT_TIME,
     DynStmtFormat::Whole},
    {"Pool Data L Read:", "edtPOOL_DATA_L_READS", &TDynamicStmt::POOL_DATA_L_READS,
     DynStmtFormat::SevenDigits},
    {"Pool Index L Read:", "edtPOOL_INDEX_L_READS", &TDynamicStmt::POOL_INDEX_L_READS,
     DynStmtFormat::SevenDigits},
    {"Pool Temp Data L Reads:", "edtPOOL_TEMP_DATA_L_READS", &TDynamicStmt::POOL_TEMP_DATA_L_READS,
     DynStmtFormat::SevenDigits},
    {"Total Execution Time (ms):", "edtTOTAL_EXEC_TIME_MS", &TDynamicStmt::TOTAL_EXEC_TIME_MS,
     DynStmtFormat::SevenDigits},
    {"Total Usr Execution Time(ms):", "edtTOTAL_USR_CPU_TIME_MS",
     &TDynamicStmt::TOTAL_USR_CPU_TIME_MS, DynStmtFormat::SevenDigits},
    {"Total Sys Execution Time(ms):", "edtTOTAL_SYS_CPU_TIME_MS",
     &TDynamicStmt::TOTAL_SYS_CPU_TIME_MS, DynStmtFormat::SevenDigits},
    {"DB Partition No.:", "edtDBPARTITIONNUM", nullptr, DynStmtFormat::Integer},
};

QString DynStmtFieldText(const DynStmtField& field, const TDynamicStmt& row) {
    switch (field.format) {
    case DynStmtFormat::Whole:
        return FormatCount(row.*field.counter);
    case DynStmtFormat::SevenDigits:
        return DynStmtSevenDigits(row.*field.counter);
    case DynStmtFormat::Integer:
        return QString::number(row.DBPARTITIONNUM);
    }
    // Reached only if format holds a value outside the three enumerators.
    return {};
}

} // namespace

QString DynStmtSevenDigits(double value) {
    // log10 of zero would be minus infinity, and NaN or infinity has no digit count, so all three
    // show as 0.
    if (value == 0 || !std::isfinite(value))
        return FormatCount(0.0);
    // digits counts the places left of the point: 123456789 gives floor(8.09)+1 = 9, so scale is
    // 10^2 and the value rounds to 1234568 * 100 = 123456800. A value below 1 in size gets 0 or
    // fewer digits and is just rounded.
    const int digits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    if (digits <= 7)
        return FormatCount(std::round(value));
    const double scale = std::pow(10.0, digits - 7);
    return FormatCount(std::round(value / scale) * scale);
}

TfmDynamcStmtDetail::TfmDynamcStmtDetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfmDynamcStmtDetail"));
    setWindowTitle(QStringLiteral("Activity Snapshot Agent"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    layout->addWidget(txtTableSpaceName);

    layout->addLayout(AddReadOnlyFieldColumns(kDynStmtFields, fields_));

    layout->addWidget(
        NamedLabel(QStringLiteral("txtStatementTitle"), this, QStringLiteral("Statment")));
    MemoStatement = new QPlainTextEdit(this);
    MemoStatement->setObjectName(QStringLiteral("MemoStatement"));
    MemoStatement->setReadOnly(true);
    MemoStatement->setMinimumHeight(200);
    layout->addWidget(MemoStatement, 1);
}

QLineEdit* TfmDynamcStmtDetail::field(const QString& objectName) const {
    const auto found = fields_.find(objectName);
    return found == fields_.end() ? nullptr : found->second;
}

bool TfmDynamcStmtDetail::InitializeData() {
    // With no statement set, the fields and memo keep whatever they held.
    if (!thisDynStmt)
        return true;
    for (const DynStmtField& spec : kDynStmtFields)
        fields_.at(QString::fromLatin1(spec.edit))->setText(DynStmtFieldText(spec, *thisDynStmt));
    MemoStatement->clear();
    MemoStatement->setPlainText(QStringLiteral("\n") + thisDynStmt->STMT_TEXT);
    // Shows the start of the text rather than wherever the previous statement was scrolled.
    MemoStatement->verticalScrollBar()->setValue(0);
    FitFieldsToText(this);
    // The window is sized only while hidden, so refilling an open window keeps the size the user
    // gave it.
    if (!isVisible())
        FitDetailWindow(this, false);
    return true;
}
