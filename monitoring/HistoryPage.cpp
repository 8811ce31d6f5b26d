/*
 * Builds the History sub-tab: a toolbar with Refresh, Copy Result, More and a name edit, above a
 * Grid of recovery-history rows. The grid's loader reads the entries whose start time falls in the
 * range held in readFrom_ and readTo_. Its filter callback narrows the loaded rows by the host's
 * object and operation combos, the typed name and, when partitionFilter_ is set, the partition
 * combo. Refresh checks the host's range edits before any read, while the name, object, operation
 * and partition handlers only re-filter rows already loaded. More re-reads the selected entry in
 * full and shows it in a dialog.
 */
#include "monitoring/HistoryPage.h"

#include "monitoring/HistoryFilters.h"
#include "monitoring/HistoryReaders.h"
#include "monitoring/TfmHistoryRecordProperties.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace {

using HistRow = THistory_File;

std::vector<Column<HistRow>> HistoryColumns() {
    // Wraps TextColumn for the plain text fields, turning the Latin-1 literals into QStrings.
    const auto text = [](const char* name, const char* header, const char* key,
                         QString HistRow::*field, int width) {
        return TextColumn<HistRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                                   QString::fromLatin1(key), field, width);
    };
    return {
        TextColumn<HistRow>(
            QStringLiteral("HistoryEID"), QStringLiteral("EID"), QStringLiteral("histEID"),
            [](const HistRow& r) { return FormatGeneral(r.EID); }, 55),
        // Wide enough for the 14 digits of a time stamp.
        text("HistoryStartTime", "Start Time", "histStartTime", &HistRow::START_TIME, 120),
        text("HistoryEndTime", "End Time", "histEndTime", &HistRow::END_TIME, 120),
        text("HistoryFirstLog", "First Log", "histFirstLog", &HistRow::FIRSTLOG, 100),
        text("HistoryLastLog", "last Log", "histLastLog", &HistRow::LASTLOG, 100),
        text("HistoryObject", "Object", "histObject", &HistRow::OBJECTTYPE_DESC, 135),
        text("HistoryTableschema", "Table Schema", "histTabSchema", &HistRow::TABSCHEMA, 100),
        text("HistoryTableName", "Table Name", "histTableName", &HistRow::TABNAME, 230),
        text("HistoryOperation", "Operation", "histOperation", &HistRow::OPERATION_DESC, 130),
        text("HistoryOperationType", "Operation Type", "histOperationType",
             &HistRow::OPERATIONTYPE_DESC, 170),
        text("HistoryComment", "Comment", "histComment", &HistRow::COMMENT, 240),
        TextColumn<HistRow>(
            QStringLiteral("HistorydbpartNum"), QStringLiteral("db Part. Number"),
            QStringLiteral("histDbPartNum"),
            [](const HistRow& r) { return QString::number(r.DBPARTITIONNUM); }, 95),
    };
}

std::vector<SortField<HistRow>> HistorySortFields() {
    // The sort fields name the row's members by their column names and cover the same twelve
    // fields the grid shows.
    return SortFieldsFor<HistRow>(
        u"THistoryFile",
        {Field<HistRow>("EID", &HistRow::EID), Field<HistRow>("START_TIME", &HistRow::START_TIME),
         Field<HistRow>("END_TIME", &HistRow::END_TIME),
         Field<HistRow>("FIRSTLOG", &HistRow::FIRSTLOG),
         Field<HistRow>("LASTLOG", &HistRow::LASTLOG),
         Field<HistRow>("TABSCHEMA", &HistRow::TABSCHEMA),
         Field<HistRow>("TABNAME", &HistRow::TABNAME),
         Field<HistRow>("OPERATIONTYPE_DESC", &HistRow::OPERATIONTYPE_DESC),
         Field<HistRow>("OBJECTTYPE_DESC", &HistRow::OBJECTTYPE_DESC),
         Field<HistRow>("OPERATION_DESC", &HistRow::OPERATION_DESC),
         Field<HistRow>("COMMENT", &HistRow::COMMENT),
         Field<HistRow>("DBPARTITIONNUM", &HistRow::DBPARTITIONNUM)});
}

QPushButton* HistoryButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A picked calendar day with the time of the current moment, as 14 digits.
QString HistoryStampOfDay(const QDate& day) {
    // Only the day comes from the calendar. The time part is the clock time at the moment of the
    // change, so picking the same day twice can give different stamps.
    return HistoryStamp(QDateTime(day, QTime::currentTime()));
}

// The range edit's date-time, or a message naming the edit and no value.
std::optional<QDateTime> HistoryRangeValue(QWidget* parent, const QLineEdit* edit,
                                           const QString& name) {
    // Surrounding spaces are trimmed before parsing, so only the 14 digits themselves must be
    // exact.
    const auto value = ParseHistoryStamp(edit->text().trimmed());
    // The message is shown here, and the empty result tells the caller to stop.
    if (!value)
        Dialogs().message(parent, QStringLiteral("The ") + name +
                                      QStringLiteral(" date is not a valid date and time. Pick "
                                                     "it in the calendar or type 14 digits, "
                                                     "yyyymmddhhmmss."));
    return value;
}

} // namespace

HistoryPage::HistoryPage(HistoryPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("HistoryPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    btnHistoryList = HistoryButton("btnHistoryList", "Refresh", this);
    btnHistoryCopy = HistoryButton("btnHistoryCopy", "Copy Result", this);
    btnHistoryCopy->setEnabled(false); // the history view has no copy
    btnHistoryProperties = HistoryButton("btnHistoryProperties", "More", this);
    ClearingObjectName = new QLineEdit(this);
    ClearingObjectName->setObjectName(QStringLiteral("ClearingObjectName"));
    ClearingObjectName->setPlaceholderText(kHistoryNameHint);
    ClearingObjectName->setClearButtonEnabled(true);
    ClearingObjectName->setMinimumWidth(200);
    // The grid must exist before its count label goes into the bar below.
    buildGrid();
    bar->addWidget(btnHistoryList);
    bar->addWidget(btnHistoryCopy);
    bar->addWidget(btnHistoryProperties);
    bar->addWidget(ClearingObjectName);
    bar->addWidget(GridHistoryList->countLabel());
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(GridHistoryList, 1);

    // Handlers are connected last, once every widget they refer to exists.
    connectHandlers();
}

void HistoryPage::buildGrid() {
    GridSetup<HistRow> setup;
    setup.names =
        NamesFor<HistRow>(QStringLiteral("GridHistoryList"), QStringLiteral("edHistoryFound"));
    setup.columns = HistoryColumns();
    setup.sortFields = HistorySortFields();
    setup.sortState = host_.sortState;
    GridHistoryList = new Grid<HistRow>(std::move(setup), this);
    // The loader ignores the grid's text and reads the range stored by the last accepted Refresh,
    // so readFrom_ and readTo_ must be set before load is called.
    GridHistoryList->setLoader(
        [this](const QString&) { return GetHistoryList(connection(), readFrom_, readTo_); });
    // The filter also ignores its text argument and reads the combos and the name edit directly.
    // Any call of filter or load therefore re-applies all current choices.
    GridHistoryList->setFilter(
        [this](const RowList<HistRow>& loaded, const QString&) { return displayRows(loaded); });
}

void HistoryPage::connectHandlers() {
    connect(btnHistoryList, &QPushButton::clicked, this,
            Guarded(this, &HistoryPage::btnHistoryListClick));
    connect(btnHistoryProperties, &QPushButton::clicked, this,
            Guarded(this, &HistoryPage::btnHistoryPropertiesClick));
    connect(ClearingObjectName, &QLineEdit::textChanged, this,
            Guarded(this, &HistoryPage::ClearingObjectNameTyping));
    // Focus events of the name edit come to eventFilter, which clears a leftover hint text.
    ClearingObjectName->installEventFilter(this);
    connect(host_.CalendarHistoryFrom, &QDateEdit::dateChanged, this,
            Guarded(this, &HistoryPage::CalendarHistoryFromChange));
    connect(host_.CalendarHistoryTo, &QDateEdit::dateChanged, this,
            Guarded(this, &HistoryPage::CalendarHistoryToChange));
    GridHistoryList->bindRowActions({btnHistoryProperties});
}

db::Connection& HistoryPage::connection() const {
    // Without a connection from the host, the page falls back to SQLConnection().
    return host_.connection ? *host_.connection : SQLConnection();
}

DisplayList<HistRow> HistoryPage::displayRows(const RowList<HistRow>& loaded) const {
    // The object-and-name filter goes first because it is the one that turns the owned rows into a
    // display list; the operation and partition filters then only shrink that list.
    auto rows = FilterHistoryByObject(loaded, host_.CmbHistoryObject->currentText(),
                                      ClearingObjectName->text());
    rows = FilterHistoryByOperation(std::move(rows), host_.CmbHistoryOperation->currentText());
    if (partitionFilter_)
        rows = FilterHistoryByPartition(std::move(rows), host_.CbDbPartition->currentText());
    return rows;
}

void HistoryPage::refilter(bool withPartition) {
    // The flag stays as set until the next refilter or Refresh. Typing a name therefore passes
    // false and drops a partition filter that a combo change had turned on.
    partitionFilter_ = withPartition;
    GridHistoryList->filter(ClearingObjectName->text());
}

void HistoryPage::btnHistoryListClick() {
    // Only two valid date-times reach the statement, as literals built from them.
    const auto from = HistoryRangeValue(this, host_.edtHistoryFrom, QStringLiteral("From"));
    if (!from)
        return;
    const auto to = HistoryRangeValue(this, host_.edtHistoryto, QStringLiteral("To"));
    if (!to)
        return;
    // The stored range changes only after both values are valid, so a refused range leaves the
    // last one in force for later loads.
    readFrom_ = *from;
    readTo_ = *to;
    // A fresh load shows every partition until a combo or partition change turns the partition
    // filter back on.
    partitionFilter_ = false;
    GridHistoryList->load(ClearingObjectName->text());
}

void HistoryPage::ClearingObjectNameTyping() {
    refilter(false);
}

void HistoryPage::ClearingObjectNameEnter() {
    // Only a text equal to the hint is cleared; a real name stays.
    if (ClearingObjectName->text() == kHistoryNameHint)
        ClearingObjectName->clear();
}

bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClearingObjectName && event->type() == QEvent::FocusIn)
        RunRefresh(this, [this] { ClearingObjectNameEnter(); });
    return QWidget::eventFilter(watched, event);
}

void HistoryPage::CmbHistoryObjectChange() {
    {
        // The hint comes back: a typed name does not outlive a change of object.
        const QSignalBlocker blocker(ClearingObjectName);
        ClearingObjectName->clear();
    }
    refilter(true);
}

void HistoryPage::CmbHistoryOperationChange() {
    refilter(true);
}

void HistoryPage::HistoryPartitionChange() {
    // A partition change reuses the object handler, so it too clears the typed name before
    // filtering with the partition.
    CmbHistoryObjectChange();
}

void HistoryPage::CalendarHistoryFromChange() {
    // Only the edit's text changes; the list is read with the new range at the next Refresh.
    host_.edtHistoryFrom->setText(HistoryStampOfDay(host_.CalendarHistoryFrom->date()));
}

void HistoryPage::CalendarHistoryToChange() {
    host_.edtHistoryto->setText(HistoryStampOfDay(host_.CalendarHistoryTo->date()));
}

void HistoryPage::btnHistoryPropertiesClick() {
    // Nothing happens when no row is selected.
    const HistRow* row = GridHistoryList->selectedDisplayRow();
    if (!row)
        return;
    std::optional<THistory_File> entry;
    {
        // The guard's scope covers only the read, so it ends before any message or dialog appears.
        HourglassGuard hourglass;
        // The list rows carry only the list columns, so the whole entry is read again by partition
        // and EID.
        entry = GetHistoryEntry(connection(), row->DBPARTITIONNUM, row->EID);
    }
    // No row means the entry is gone since the list was read. The row stays in the grid until the
    // next Refresh.
    if (!entry) {
        Dialogs().message(this, QStringLiteral("History entry ") + FormatGeneral(row->EID) +
                                    QStringLiteral(" of db partition ") +
                                    QString::number(row->DBPARTITIONNUM) +
                                    QStringLiteral(" no longer exists. Refresh the list."));
        return;
    }
    // The dialog takes the entry by move, fills itself in InitializeData and is shown through
    // Dialogs().exec.
    TfmHistoryRecordProperties window(std::move(*entry), this);
    window.InitializeData();
    Dialogs().exec(&window);
}

void HistoryPage::releaseList() {
    // Freeing comes first and the refresh second, so the grid ends up showing the now empty lists.
    GridHistoryList->freeLists();
    GridHistoryList->refresh();
}
