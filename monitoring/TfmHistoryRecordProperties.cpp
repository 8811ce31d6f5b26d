/*
 * Shows every column of one recovery history entry as labelled read-only fields, with its command
 * text in a wrapping memo below. HistoryRecordFields is the single list that both the constructor
 * and InitializeData walk: the constructor lays out the fields, and InitializeData fills them.
 * Entries without a value function are the time fields that InitializeData fills itself. The entry
 * is moved into the window at construction, and InitializeData must run after that to put its
 * values on screen.
 */
#include "monitoring/TfmHistoryRecordProperties.h"

#include "monitoring/DetailFields.h"
#include "monitoring/HistoryReaders.h"
#include "shell/Formatting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using HistRow = THistory_File;

struct HistoryRecordField {
    const char* label;
    const char* edit;
    std::function<QString(const HistRow&)> value; // empty: filled from the times
};

// Each helper wraps a member pointer in a function that reads that member from whatever row it is
// given, so the table below holds no row of its own.
std::function<QString(const HistRow&)> HistoryText(QString HistRow::*field) {
    return [field](const HistRow& r) { return r.*field; };
}
std::function<QString(const HistRow&)> HistoryInt(int HistRow::*field) {
    return [field](const HistRow& r) { return QString::number(r.*field); };
}

const std::vector<HistoryRecordField>& HistoryRecordFields() {
    // Built on the first call and kept for the program's life. The edit names here are the ones
    // valueEdit is later asked for.
    static const std::vector<HistoryRecordField> fields = {
        {"EID:", "edtEID", [](const HistRow& r) { return FormatGeneral(r.EID); }},
        {"Start Time:", "edtStartTime", {}},
        {"End Time", "edtEndTime", {}},
        {"Calculated Duration:", "edtDuration", {}},
        {"Num Log Elements:", "edtNumLogElements", HistoryInt(&HistRow::NUM_LOG_ELEMS)},
        {"First Log:", "edtFirstLog", HistoryText(&HistRow::FIRSTLOG)},
        {"Last Log:", "edtLastLog", HistoryText(&HistRow::LASTLOG)},
        {"Backup Id:", "edtBackupId", HistoryText(&HistRow::BACKUP_ID)},
        {"Table Schema:", "edtTableSchema", HistoryText(&HistRow::TABSCHEMA)},
        {"Table Name:", "edtTableName", HistoryText(&HistRow::TABNAME)},
        {"Location:", "edtLocation", HistoryText(&HistRow::LOCATION)},
        {"DB Partition No:", "edtDbPartition", HistoryInt(&HistRow::DBPARTITIONNUM)},
        {"Num. of Tablespaces:", "edtNumTablespaces", HistoryInt(&HistRow::NUM_TBSPS)},
        {"Tablespace names:", "edtTablespaceNames", HistoryText(&HistRow::TBSPNAMES)},
        {"Operation:", "edtOperation", HistoryText(&HistRow::OPERATION_DESC)},
        {"Operation Type:", "edtOperationType", HistoryText(&HistRow::OPERATIONTYPE_DESC)},
        {"Object Type:", "edtObjectType", HistoryText(&HistRow::OBJECTTYPE_DESC)},
        {"Comment:", "edtComment", HistoryText(&HistRow::COMMENT)},
        {"Device Type:", "edtDeviceType", HistoryText(&HistRow::DEVICETYPE_DESC)},
        {"Entry Status:", "edtEntryStatus", HistoryText(&HistRow::ENTRY_STATUS_DESC)},
    };
    return fields;
}

} // namespace

TfmHistoryRecordProperties::TfmHistoryRecordProperties(THistory_File record, QWidget* parent)
    : QDialog(parent), MyHistoryRecord(std::move(record)) {
    setObjectName(QStringLiteral("TfmHistoryRecordProperties"));
    setWindowTitle(QStringLiteral("Contraint Properies"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    txtHistoryTitle = NamedLabel(QStringLiteral("txtHistoryTitle"), this);
    QFont bold = txtHistoryTitle->font();
    bold.setBold(true);
    txtHistoryTitle->setFont(bold);
    layout->addWidget(txtHistoryTitle);

    layout->addLayout(AddReadOnlyFieldColumns(HistoryRecordFields(), fields_));
    layout->addWidget(new QLabel(QStringLiteral("Command Text:"), this));
    memoCmdText = new QPlainTextEdit(this);
    memoCmdText->setObjectName(QStringLiteral("memoCmdText"));
    memoCmdText->setReadOnly(true);
    // Wraps at the widget's width, so long commands need no horizontal scrolling.
    memoCmdText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoCmdText->setMinimumHeight(90);
    layout->addWidget(memoCmdText, 1);
}

// Returns nullptr for a name not in the table. InitializeData calls setText on the result
// directly, so every name it asks for must appear in HistoryRecordFields.
QLineEdit* TfmHistoryRecordProperties::valueEdit(const QString& objectName) const {
    const auto it = fields_.find(objectName);
    return it == fields_.end() ? nullptr : it->second;
}

QString TfmHistoryRecordProperties::DurationText(const QDateTime& start, const QDateTime& end) {
    // secsTo gives seconds from start to end, and integer division drops partial minutes, so 7,530
    // seconds becomes 125 minutes and prints as 02H:05M. %2.2lld pads to at least two digits but
    // lets a longer hour count grow.
    const qint64 minutes = start.secsTo(end) / 60;
    return QString::asprintf("%2.2lldH:%2.2lldM", minutes / 60, minutes % 60);
}

void TfmHistoryRecordProperties::InitializeData() {
    const HistRow& r = MyHistoryRecord;
    // A time that is not a valid date and time leaves its field, and the duration, empty.
    const auto start = ParseHistoryStamp(r.START_TIME);
    const auto end = ParseHistoryStamp(r.END_TIME);
    valueEdit(QStringLiteral("edtStartTime"))->setText(start ? FormatDateTime(*start) : QString());
    valueEdit(QStringLiteral("edtEndTime"))->setText(end ? FormatDateTime(*end) : QString());
    valueEdit(QStringLiteral("edtDuration"))
        ->setText(start && end ? DurationText(*start, *end) : QString());
    txtHistoryTitle->setText(QStringLiteral("History Detail for Entry ID: ") +
                             FormatGeneral(r.EID) + QStringLiteral(", db partition: ") +
                             QString::number(r.DBPARTITIONNUM));
    // Entries with no value function were filled from the parsed times above and are skipped here.
    for (const HistoryRecordField& f : HistoryRecordFields())
        if (f.value)
            valueEdit(QString::fromLatin1(f.edit))->setText(f.value(r));
    memoCmdText->setPlainText(r.CMD_TEXT);
    FitFieldsToText(this);
    // Unlike the other detail windows here, this one is sized on every fill, visible or not.
    FitDetailWindow(this, true);
}
