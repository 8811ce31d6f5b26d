/*
 * Lists the progress of the utilities running on the instance. A search box filters the rows, and
 * a memo shows the selected utility's description. InitializeData loads the grid and reports when
 * nothing is running, and Refresh simply repeats it. The grid's refreshed and selection signals
 * keep the copy button and the memo in step with the rows shown. Copying writes the grid to the
 * clipboard through its own copy column set.
 */
#include "monitoring/TfmUtilitySnapshotDetail.h"

#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/DetailFields.h"
#include "shell/Dialogs.h"
#include "shell/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using P = TSnapshot_Utilities_Progress;

QString Integer(int value) {
    // Plain decimal text for the integer ids, partition numbers and priority.
    return QString::number(value);
}

std::vector<Column<P>> UtilityColumns() {
    // The key strings in the third place match the keys in UtilitySortFields one for one. Progress
    // is the only number column, and it hands the grid the raw PROGRESS value rather than text.
    return {
        TextColumn<P>(
            "UtilitydbPartNo", "BB Part Num.", "dbNode",
            [](const P& r) { return Integer(r.DBPARTITIONNUM); }, 90),
        TextColumn<P>(
            "UtilityID", "Utility ID:", "UtilityID",
            [](const P& r) { return Integer(r.UTILITY_ID); }, 70),
        TextColumn<P>("UtilityType", "Utility Type", "UtilityType", &P::UTILITY_TYPE, 150),
        TextColumn<P>("UtilityState", "Utility State", "UtilityState", &P::UTILITY_STATE, 95),
        TextColumn<P>("UtilityPrgressDescription", "Operation", "UtilityProgressDesc",
                      &P::PROGRESS_DESCRIPTION, 110),
        DateTimeColumn<P>("UtilityStartTime", "Progress Start Time", "StartTime",
                          &P::PROGRESS_START_TIME, 135),
        NumberColumn<P>(
            "UtilityProgress", "Progress (%)", "UtilityProgress", CellKind::Number,
            [](const P& r) { return r.PROGRESS; }, 90, 1),
        TextColumn<P>("UtilityWorkMetric", "Work Metric", "UtilityWrokMetric",
                      &P::PROGRESS_WORK_METRIC, 95),
        TextColumn<P>(
            "UtilityPriority", "Priority", "UtilityPriority",
            [](const P& r) { return Integer(r.UTILITY_PRIORITY); }, 46),
        TextColumn<P>("UtilityElapsedTime", "Elapsed  Time", "UtilityElapsedTime", &P::ELAPSED_TIME,
                      80),
    };
}

// "Elapsed  Time" orders by the progress start time, not by its text.
std::vector<SortField<P>> UtilitySortFields() {
    return {SortByNumber<P>("dbNode", &P::DBPARTITIONNUM),
            SortByNumber<P>("UtilityID", &P::UTILITY_ID),
            SortByText<P>("UtilityType", &P::UTILITY_TYPE),
            SortByText<P>("UtilityState", &P::UTILITY_STATE),
            SortByText<P>("UtilityProgressDesc", &P::PROGRESS_DESCRIPTION),
            SortByDateTime<P>("StartTime", &P::PROGRESS_START_TIME),
            SortByNumber<P>("UtilityProgress", &P::PROGRESS),
            SortByText<P>("UtilityWrokMetric", &P::PROGRESS_WORK_METRIC),
            SortByNumber<P>("UtilityPriority", &P::UTILITY_PRIORITY),
            SortByDateTime<P>("UtilityElapsedTime", &P::PROGRESS_START_TIME)};
}

std::vector<CopyColumn<P>> UtilityCopyColumns() {
    // The copy has its own headers and order. It adds UTILITY_DESCRIPTION and SNAPSHOT_TIMESTAMP
    // and leaves out the priority and the progress start time.
    return {
        {QStringLiteral("Utility id"), [](const P& r) { return Integer(r.UTILITY_ID); }},
        {QStringLiteral("Utility Type"), [](const P& r) { return r.UTILITY_TYPE; }},
        {QStringLiteral("Start Time"),
         [](const P& r) { return FormatDateTime(r.SNAPSHOT_TIMESTAMP); }},
        {QStringLiteral("State"), [](const P& r) { return r.UTILITY_STATE; }},
        {QStringLiteral("Description"), [](const P& r) { return r.UTILITY_DESCRIPTION; }},
        {QStringLiteral("Stage"), [](const P& r) { return r.PROGRESS_DESCRIPTION; }},
        {QStringLiteral("Progress"), [](const P& r) { return FormatNumber(r.PROGRESS, 0); }},
        {QStringLiteral("DB Part. No."), [](const P& r) { return Integer(r.DBPARTITIONNUM); }},
        {QStringLiteral("Work Metric"), [](const P& r) { return r.PROGRESS_WORK_METRIC; }},
        {QStringLiteral("Elapsed Time"), [](const P& r) { return r.ELAPSED_TIME; }},
    };
}

} // namespace

// Passed to ReserveTextWidth in the constructor and shown after each copy.
const QString UtilityCopiedText =
    QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format");

DisplayList<P> FilterUtilityList(const RowList<P>& list, const QString& text) {
    // The search text is trimmed and both sides are upper-cased, so case and surrounding spaces
    // don't matter, and empty text keeps every row. A row passes when PROGRESS_DESCRIPTION,
    // PROGRESS_WORK_METRIC or UTILITY_STATE contains the text, so "  exec " keeps a row whose
    // state is "Executing". UTILITY_TYPE is not searched. The kept pointers borrow rows owned by
    // list.
    const QString upper = text.trimmed().toUpper();
    DisplayList<P> kept;
    for (const auto& row : list)
        if (upper.isEmpty() || row->PROGRESS_DESCRIPTION.toUpper().contains(upper) ||
            row->PROGRESS_WORK_METRIC.toUpper().contains(upper) ||
            row->UTILITY_STATE.toUpper().contains(upper))
            kept.push_back(row.get());
    return kept;
}

TfmUtilitySnapshotDetail::TfmUtilitySnapshotDetail(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmUtilitySnapshotDetail"));
    setWindowTitle(QStringLiteral("Utility Snapshot Agent"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    btnGetAplications =
        NamedButton(QStringLiteral("btnGetAplications"), QStringLiteral("Refresh"), this);
    btnCopyStatements =
        NamedButton(QStringLiteral("btnCopyStatements"), QStringLiteral("Copy Result"), this);
    // Enabled by RefreshUtilityGrid once the grid shows rows.
    btnCopyStatements->setEnabled(false);
    txtApplicationInformationCopied =
        NamedLabel(QStringLiteral("txtApplicationInformationCopied"), this);
    ReserveTextWidth(txtApplicationInformationCopied, UtilityCopiedText);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    ReserveTextWidth(txtTableSpaceName);
    AddStrip(layout, {btnGetAplications, btnCopyStatements, txtApplicationInformationCopied,
                      txtTableSpaceName});

    Text1 = AddSnapshotTimeBand(layout, this);

    GridSetup<P> setup;
    setup.names = {QStringLiteral("GridUtilities"), {}, {}, QStringLiteral("txtApplicationsFound")};
    setup.columns = UtilityColumns();
    setup.sortFields = UtilitySortFields();
    setup.rowKindKey = QStringLiteral("Utility_info");
    GridUtilities = new Grid<P>(std::move(setup), this);
    GridUtilities->table()->setShowGrid(false);
    // Ignores its text argument: every load reads all utilities, and the search text only filters
    // them.
    GridUtilities->setLoader([this](const QString&) { return GetUtilitiesProgress(connection_); });
    GridUtilities->setFilter(FilterUtilityList);
    GridUtilities->setCopyColumns(UtilityCopyColumns());

    auto* search = new QHBoxLayout;
    ClearingEditUtilityType = new QLineEdit(this);
    ClearingEditUtilityType->setObjectName(QStringLiteral("ClearingEditUtilityType"));
    ClearingEditUtilityType->setClearButtonEnabled(true);
    // The grid's count label and the search edit share one row above the grid.
    search->addWidget(GridUtilities->countLabel());
    search->addStretch();
    search->addWidget(ClearingEditUtilityType);
    layout->addLayout(search);
    layout->addWidget(GridUtilities, 1);
    GridUtilities->bindSearchEdit(ClearingEditUtilityType, false);

    DDlMemo = new QPlainTextEdit(this);
    DDlMemo->setObjectName(QStringLiteral("DDlMemo"));
    DDlMemo->setReadOnly(true);
    // Added without stretch, so extra height goes to the grid.
    layout->addWidget(DDlMemo);

    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &TfmUtilitySnapshotDetail::btnGetAplicationsClick));
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmUtilitySnapshotDetail::btnCopyStatementsClick));
    connect(GridUtilities, &GridView::refreshed, this,
            &TfmUtilitySnapshotDetail::RefreshUtilityGrid);
    connect(GridUtilities, &GridView::selectionChanged, this,
            &TfmUtilitySnapshotDetail::GridUtilitiesSelChanged);
}

TfmUtilitySnapshotDetail::~TfmUtilitySnapshotDetail() = default;

bool TfmUtilitySnapshotDetail::InitializeData() {
    txtTableSpaceName->setText(QStringLiteral("Utility Snapshot"));
    GridUtilities->load();
    const RowList<P>* loaded = GridUtilities->lists().loaded();
    // Emptiness is judged on the loaded list, not the displayed one, so a search text that hides
    // every row still counts as success. A null loaded list counts as nothing running.
    if (!loaded || loaded->empty()) {
        Dialogs().message(this, QStringLiteral("No instance utilities running at this time"));
        // The lists are freed and the grid refreshed so no rows from an earlier load stay on
        // screen.
        GridUtilities->freeLists();
        GridUtilities->refresh();
        return false;
    }
    Text1->setText(FormatDateTime(loaded->front()->SNAPSHOT_TIMESTAMP));
    // Sized only while hidden, so a refresh keeps the user's window size.
    if (!isVisible())
        FitDetailWindow(this, true);
    return true;
}

void TfmUtilitySnapshotDetail::RefreshUtilityGrid() {
    btnCopyStatements->setEnabled(GridUtilities->lists().displayCount() > 0);
    // Also runs the selection handler, since a reload may leave a different row, or none,
    // selected.
    GridUtilitiesSelChanged();
}

void TfmUtilitySnapshotDetail::GridUtilitiesSelChanged() {
    const P* row = GridUtilities->selectedDisplayRow();
    // With no selection the memo is cleared rather than left on the previous description.
    DDlMemo->setPlainText(row ? row->UTILITY_DESCRIPTION : QString());
}

void TfmUtilitySnapshotDetail::btnGetAplicationsClick() {
    // Repeats the whole load, including the message when nothing is running.
    InitializeData();
}

void TfmUtilitySnapshotDetail::btnCopyStatementsClick() {
    CopyLinesToClipboard(GridUtilities->copyLines());
    txtApplicationInformationCopied->setText(UtilityCopiedText);
}
