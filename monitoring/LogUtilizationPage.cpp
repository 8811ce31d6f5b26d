/*
 * Builds the Log Utilization sub-tab and fills its two halves separately. The constructor lays out
 * a tool bar, a summary grid with one edit per entry of three static field tables, and a list box.
 * Each edit is kept in edits_ with the table entry that names its snapshot column and format.
 * ShowDatabaseSnapshotSummary writes those edits from the host's snapshot. btnLogUtilizationClick
 * reads the per-partition log use into ListOfLogUtilization and rebuilds the list box with one
 * LogUtilizationItem per row, and releaseList empties both.
 */
#include "monitoring/LogUtilizationPage.h"

#include "monitoring/DatabaseSnapshot.h"
#include "monitoring/DetailFields.h"
#include "monitoring/LogUtilizationItem.h"
#include "monitoring/SnapshotFields.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The header strip, then the two columns below it, top to bottom.
const SnapshotField kLogHeader[] = {
    {"Last Snapshot:", "edt_log_SNAPSHOT_TIMESTAMP", "SNAPSHOT_TIMESTAMP",
     SnapshotFormat::DateTime},
    {"DB Partition Number:", "edt_log_DBPARTITIONNUM", "DBPARTITIONNUM", SnapshotFormat::Integer},
};
// Shown in grid column 0 from row 2 down, one row per entry, in this order on screen.
const SnapshotField kLogLeft[] = {
    {"App. holding Oldest Transaction:", "edt_log_APPL_ID_OLDEST_XACT", "APPL_ID_OLDEST_XACT",
     SnapshotFormat::General},
    {"Total Log Available:", "edt_log_TOTAL_LOG_AVAILABLE", "TOTAL_LOG_AVAILABLE",
     SnapshotFormat::Size},
    {"Total Log Used:", "edt_log_TOTAL_LOG_USED", "TOTAL_LOG_USED", SnapshotFormat::Size},
    {"Total Log Used Top:", "edt_log_TOT_LOG_USED_TOP", "TOT_LOG_USED_TOP", SnapshotFormat::Size},
    {"Sec Log Allocated:", "edt_log_SEC_LOGS_ALLOCATED", "SEC_LOGS_ALLOCATED",
     SnapshotFormat::Whole},
    {"Sec. Log Used Top:", "edt_log_SEC_LOG_USED_TOP", "SEC_LOG_USED_TOP", SnapshotFormat::Size},
    {"Log Reads:", "edt_log_LOG_READS", "LOG_READS", SnapshotFormat::Whole},
    {"Log Read Time Expent (s):", "edt_log_LOG_READ_TIME_S", "LOG_READ_TIME_S",
     SnapshotFormat::Whole},
    {"Log Writes:", "edt_log_LOG_WRITES", "LOG_WRITES", SnapshotFormat::Whole},
    {"Log Write Spent (s):", "edt_log_LOG_WRITE_TIME_S", "LOG_WRITE_TIME_S", SnapshotFormat::Whole},
    {"No. of Log Full Buffers:", "edt_log_NUM_LOG_BUFFER_FULL", "NUM_LOG_BUFFER_FULL",
     SnapshotFormat::Whole},
};
// Shown in grid column 1 from row 2 down, beside kLogLeft row for row. Both tables have 11
// entries, so with the header's 2 the page holds 24 edits.
const SnapshotField kLogRight[] = {
    {"Log to be Redone if Recovery:", "edt_log_LOG_TO_REDO_FOR_RECOVERY",
     "LOG_TO_REDO_FOR_RECOVERY", SnapshotFormat::Size},
    {"Indoubt Transactions:", "edt_log_NUM_INDOUBT_TRANS", "NUM_INDOUBT_TRANS",
     SnapshotFormat::Whole},
    {"Smallest Log Available Node:", "edt_log_SMALLEST_LOG_AVAIL_NODE", "SMALLEST_LOG_AVAIL_NODE",
     SnapshotFormat::Integer},
    {"Pool LSN Gap Cleaners:", "edt_log_POOL_LSN_GAP_CLNS", "POOL_LSN_GAP_CLNS",
     SnapshotFormat::Whole},
    {"Pool Dirty Page Steal Cleaners:", "edt_log_POOL_DRTY_PG_STEAL_CLNS",
     "POOL_DRTY_PG_STEAL_CLNS", SnapshotFormat::Whole},
    {"Pool Dirty Page Thrs. Cleaners:", "edt_log_POOL_DRTY_PG_THRSH_CLNS",
     "POOL_DRTY_PG_THRSH_CLNS", SnapshotFormat::Whole},
    {"Num. Log Write IO:", "edt_log_NUM_LOG_WRITE_IO", "NUM_LOG_WRITE_IO", SnapshotFormat::Whole},
    {"Num. Log Read IO:", "edt_log_NUM_LOG_READ_IO", "NUM_LOG_READ_IO", SnapshotFormat::Whole},
    {"Log Held by Dirty Pages:", "edt_log_LOG_HELD_BY_DIRTY_PAGES", "LOG_HELD_BY_DIRTY_PAGES",
     SnapshotFormat::Size},
    {"Num. Log Part Page IO:", "edt_log_NUM_LOG_PART_PAGE_IO", "NUM_LOG_PART_PAGE_IO",
     SnapshotFormat::Whole},
    {"No. of Log Data Found in Buffers:", "edt_log_NUM_LOG_DATA_FOUND_IN_BUFFER",
     "NUM_LOG_DATA_FOUND_IN_BUFFER", SnapshotFormat::Whole},
};

} // namespace

LogUtilizationPage::LogUtilizationPage(SnapshotPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("LogUtilizationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());

    auto* body = new QHBoxLayout;
    // The summary has stretch 0 and is top-aligned, so extra width goes to the list column, which
    // is added with stretch 1.
    body->addWidget(buildSummary(), 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    auto* info = NamedLabel(QStringLiteral("txtLogUtilizationInfo"), this,
                            QStringLiteral("Log Utilization per DB Partition Node. Sorted Desc by "
                                           "Utlization."));
    right->addWidget(info);
    CbListBoxLogUtilization = new QListWidget(this);
    CbListBoxLogUtilization->setObjectName(QStringLiteral("CbListBoxLogUtilization"));
    CbListBoxLogUtilization->setMinimumWidth(560);
    TfmResources::applyStyle(CbListBoxLogUtilization, QStringLiteral("LogInfoLayout"));
    right->addWidget(CbListBoxLogUtilization, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
}

QWidget* LogUtilizationPage::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    btnGetDBLogInfo =
        NamedButton(QStringLiteral("btnGetDBLogInfo"), QStringLiteral("Refresh"), bar);
    btnLogUtilization =
        NamedButton(QStringLiteral("btnLogUtilization"), QStringLiteral("Utilization"), bar);
    row->addWidget(btnGetDBLogInfo);
    // The group box gets an empty horizontal layout; nothing on this page adds widgets to it.
    RectangleDBPartitionBox_Log = new QGroupBox(QStringLiteral("Database Partition"), bar);
    RectangleDBPartitionBox_Log->setObjectName(QStringLiteral("RectangleDBPartitionBox_Log"));
    RectangleDBPartitionBox_Log->setMinimumWidth(140);
    new QHBoxLayout(RectangleDBPartitionBox_Log);
    row->addWidget(RectangleDBPartitionBox_Log);
    row->addWidget(btnLogUtilization);
    row->addStretch();
    return bar;
}

QWidget* LogUtilizationPage::buildSummary() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("RectangleLogSummary"));
    auto* grid = new QGridLayout(panel);
    grid->setVerticalSpacing(3);
    const QString wait = QStringLiteral("wait...");
    int column = 0;
    // The header fields sit side by side in row 0. &field points into a namespace-scope array, so
    // the pointer kept in edits_ stays valid for the whole run.
    for (const SnapshotField& field : kLogHeader)
        edits_.emplace_back(AddSnapshotField(grid, 0, column++, field, wait), &field);
    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    // Row 1 holds a horizontal rule spanning four grid columns, between the header and the two
    // columns.
    grid->addWidget(line, 1, 0, 1, 4);
    int row = 2;
    for (const SnapshotField& field : kLogLeft)
        edits_.emplace_back(AddSnapshotField(grid, row++, 0, field, wait), &field);
    // Restarting at row 2 lines the right column up with the left one.
    row = 2;
    for (const SnapshotField& field : kLogRight)
        edits_.emplace_back(AddSnapshotField(grid, row++, 1, field, wait), &field);
    for (const auto& [edit, field] : edits_)
        edit->setMinimumWidth(150);
    return panel;
}

// Clearing first means a read that throws leaves the list empty instead of holding the previous
// rows. The list box is rebuilt only after the read returns.
void LogUtilizationPage::btnLogUtilizationClick() {
    ListOfLogUtilization.clear();
    // A local guard, so it covers both the read and the rebuild and ends however the method exits.
    HourglassGuard hourglass;
    ListOfLogUtilization = GetLogUtilization(*host_.connection);
    FillLogUtilizationList();
}

// Rebuilds from scratch: empties the list box, then adds one item per row in the list's order.
void LogUtilizationPage::FillLogUtilizationList() {
    CbListBoxLogUtilization->clear();
    for (const auto& row : ListOfLogUtilization)
        AddLogUtilizationItem(*row);
}

void LogUtilizationPage::AddLogUtilizationItem(const TLog_Utilization& row) {
    auto* item = new QListWidgetItem(CbListBoxLogUtilization);
    // Creating the item with the list box as parent appends it, so count() - 1 is its own index.
    // The third item added gets position 2, which picks its background colour.
    auto* widget = new LogUtilizationItem(row, CbListBoxLogUtilization->count() - 1);
    item->setSizeHint(QSize(0, LogUtilizationItem::kHeight));
    // The widget has no parent of its own; setItemWidget gives it to the list box, which deletes
    // it along with its item.
    CbListBoxLogUtilization->setItemWidget(item, widget);
}

void LogUtilizationPage::ShowDatabaseSnapshotSummary() {
    if (host_.snapshot->empty()) { // no partition's values under another's number
        for (const auto& [edit, field] : edits_)
            edit->clear();
        return;
    }
    // Only the first row is used, and each edit is formatted by the column and SnapshotFormat of
    // its own table entry.
    const TSnapDB& row = *host_.snapshot->front();
    for (const auto& [edit, field] : edits_)
        edit->setText(SnapshotValueText(row, field->column, field->format));
}

// Afterwards logUtilization() returns an empty list until the next btnLogUtilizationClick.
void LogUtilizationPage::releaseList() {
    CbListBoxLogUtilization->clear();
    ListOfLogUtilization.clear();
}
