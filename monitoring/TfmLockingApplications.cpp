/*
 * Lists the locks one agent is waiting for, together with the agents holding them, and lets the
 * user force a holder off or copy the grid. The grid's loader queries by the agent_id member, so
 * InitializeData stores the id before loading. The grid's filter reads the radio buttons each time
 * it runs and keeps either all rows or one row per holder. The grid's refreshed and selection
 * signals drive the copy button and the statement memo. A force goes through the Killer the caller
 * supplied and then reloads.
 */
#include "monitoring/TfmLockingApplications.h"

#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/DetailFields.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Resources.h"
#include "shell/SqlText.h"
#include "shell/StatementRoad.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using L = TSnapshot_Lockwait;

QString Whole(double value) {
    // Truncates toward zero, so an agent id held as 12.0 prints as 12 with no decimals.
    return QString::number(qint64(value));
}

std::vector<Column<L>> LockColumns() {
    // Each column gives an object name, a header, a key string, the cell text and a width. The key
    // strings match the keys in LockSortFields one for one.
    return {
        TextColumn<L>(
            "LockingAppAgentID", "Locking Agent ID", "UtilityID",
            [](const L& r) { return Whole(r.AGENT_ID_HOLDING_LK); }, 98),
        TextColumn<L>("LockingAppExecutor", "Executor", "UtilityType", &L::EXECUTOR, 80),
        TextColumn<L>("LockingAppLockMode", "Lock Mode", "UtilityState", &L::LOCK_MODE_DESC, 165),
        TextColumn<L>("LockingAppObjectType", "Lock Object Type", "StartTime", &L::LOCK_OBJECT_TYPE,
                      98),
        TextColumn<L>("LockingAppTableSchema", "Table Schema", "UtilityDesc", &L::TABSCHEMA, 100),
        TextColumn<L>("LockingAppTableName", "Table Name", "UtilityProgressDesc", &L::TABNAME, 200),
        DateTimeColumn<L>("LockAppStartTime", "Lock Start Time", "UtilityProgress",
                          &L::LOCK_WAIT_START_TIME, 115),
        TextColumn<L>("LockAppLockModeRequested", "Lock Mode Requested", "dbNode",
                      &L::LOCK_MODE_REQUESTED_DESC, 166),
        TextColumn<L>(
            "LockAppdbPartNo", "DB Part. No.", "UtilityWrokMetric",
            [](const L& r) { return QString::number(r.DBPARTITIONNUM); }, 72),
    };
}

// The lock modes sort by their code, not by the description shown.
std::vector<SortField<L>> LockSortFields() {
    return {SortByNumber<L>("UtilityID", &L::AGENT_ID_HOLDING_LK),
            SortByText<L>("UtilityType", &L::EXECUTOR),
            SortByText<L>("UtilityState", &L::LOCK_MODE),
            SortByText<L>("StartTime", &L::LOCK_OBJECT_TYPE),
            SortByText<L>("UtilityDesc", &L::TABSCHEMA),
            SortByText<L>("UtilityProgressDesc", &L::TABNAME),
            SortByDateTime<L>("UtilityProgress", &L::LOCK_WAIT_START_TIME),
            SortByText<L>("dbNode", &L::LOCK_MODE_REQUESTED),
            SortByNumber<L>("UtilityWrokMetric", &L::DBPARTITIONNUM)};
}

} // namespace

// Passed to ReserveTextWidth in the constructor and shown on the label after each copy.
const QString LockCopiedText =
    QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format");

DisplayList<L> FilterOneRowPerHolder(const RowList<L>& list) {
    // A row is kept only when its holder differs from the row before it, so the list's order
    // matters: holders 5, 5, 7, 5 keep the first, third and fourth rows. The kept pointers borrow
    // rows owned by list and are valid only while list lives.
    DisplayList<L> kept;
    double remembered = 0;
    for (const auto& row : list) {
        if (row->AGENT_ID_HOLDING_LK != remembered)
            kept.push_back(row.get());
        remembered = row->AGENT_ID_HOLDING_LK;
    }
    return kept;
}

TfmLockingApplications::TfmLockingApplications(db::Connection& connection, Killer killer,
                                               QWidget* parent)
    : QDialog(parent), connection_(connection), killer_(std::move(killer)) {
    setObjectName(QStringLiteral("TfmLockingApplications"));
    setWindowTitle(QStringLiteral("Utility Snapshot Agent"));
    setModal(true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    btnGetAplications =
        NamedButton(QStringLiteral("btnGetAplications"), QStringLiteral("Refresh"), this);
    btnKillProcess =
        NamedButton(QStringLiteral("btnKillProcess"), QStringLiteral("Force App."), this);
    btnCopyStatements =
        NamedButton(QStringLiteral("btnCopyStatements"), QStringLiteral("Copy Statement"), this);
    // Copy is enabled by RefreshLockGrid once rows are shown, and Force is handed to
    // bindRowActions below.
    btnKillProcess->setEnabled(false);
    btnCopyStatements->setEnabled(false);
    txtApplicationInformationCopied =
        NamedLabel(QStringLiteral("txtApplicationInformationCopied"), this);
    ReserveTextWidth(txtApplicationInformationCopied, LockCopiedText);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    ReserveTextWidth(txtTableSpaceName);
    auto* options = new QGroupBox(QStringLiteral("Display Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    RadioButton1 = new QRadioButton(QStringLiteral("All Locks"), options);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Locks per db Partition"), options);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    optionsLayout->addWidget(RadioButton1);
    optionsLayout->addWidget(RadioButton2);
    AddStrip(layout, {btnGetAplications, btnKillProcess, btnCopyStatements,
                      txtApplicationInformationCopied, txtTableSpaceName, options});

    Text1 = AddSnapshotTimeBand(layout, this);

    GridSetup<L> setup;
    setup.names = {QStringLiteral("Grid"), {}, {}, QStringLiteral("txtApplicationsFound")};
    setup.columns = LockColumns();
    setup.sortFields = LockSortFields();
    setup.rowKindKey = QStringLiteral("Snapshot_Wait");
    Grid_ = new Grid<L>(std::move(setup), this);
    Grid_->table()->setShowGrid(false);
    // The loader ignores its text argument and reads agent_id when it runs, so agent_id must be
    // set before each load.
    Grid_->setLoader([this](const QString&) {
        return GetAgentLockWaits(connection_, App().ConnectedDatabaseName, QStringLiteral("-2"),
                                 agent_id);
    });
    // The choice is made at filter time, so switching the radio buttons only refilters the loaded
    // rows, with no new query.
    Grid_->setFilter([this](const RowList<L>& loaded, const QString&) {
        return RadioButton2->isChecked() ? FilterOneRowPerHolder(loaded) : AllRows(loaded);
    });

    auto* memoBox = new QWidget(this);
    auto* memoLayout = new QVBoxLayout(memoBox);
    memoLayout->addWidget(new QLabel(QStringLiteral("Locking Agent Current Statment's Texts:")));
    Memo1 = new QPlainTextEdit(memoBox);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    memoLayout->addWidget(Memo1);
    // The splitter lets the user trade height between the grid and the statement memo.
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(Grid_);
    splitter->addWidget(memoBox);
    layout->addWidget(splitter, 1);

    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &TfmLockingApplications::btnGetAplicationsClick));
    connect(btnKillProcess, &QPushButton::clicked, this,
            Guarded(this, &TfmLockingApplications::btnKillProcessClick));
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmLockingApplications::btnCopyStatementsClick));
    // toggled fires for the button being cleared as well as the one being checked. Acting only on
    // true runs one handler per switch.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RunHandler(this, [this] { RadioButton1Change(); });
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RunHandler(this, [this] { RadioButton2Change(); });
    });
    connect(Grid_, &GridView::refreshed, this, &TfmLockingApplications::RefreshLockGrid);
    connect(Grid_, &GridView::selectionChanged, this, &TfmLockingApplications::GridSelChanged);
    Grid_->bindRowActions({btnKillProcess});
}

TfmLockingApplications::~TfmLockingApplications() = default;

bool TfmLockingApplications::InitializeData(QString agentId) {
    agent_id = agentId;
    txtTableSpaceName->setText(QStringLiteral("Locking Application Snapshot for Agent: ") +
                               agentId);
    txtApplicationInformationCopied->clear();
    // On failure the lists are freed and the grid refreshed, so it shows no rows rather than rows
    // from an earlier load.
    if (!LoadLockWaits()) {
        Dialogs().message(this, QStringLiteral("No locks detected for agent ") + agentId);
        Grid_->freeLists();
        Grid_->refresh();
        return false;
    }
    // front is reached only after LoadLockWaits found at least one displayed row, and the filter
    // takes those rows from the loaded list, so that list is not empty.
    Text1->setText(FormatDateTime(Grid_->lists().loaded()->front()->SNAPSHOT_TIMESTAMP));
    if (!isVisible())
        FitDetailWindow(this, false);
    return true;
}

bool TfmLockingApplications::LoadLockWaits() {
    // Every load shows the view that is checked.
    Grid_->load();
    // Success is judged after filtering, on the rows shown.
    return Grid_->lists().displayCount() > 0;
}

void TfmLockingApplications::RefreshLockGrid() {
    btnCopyStatements->setEnabled(Grid_->lists().displayCount() > 0);
    GridSelChanged();
}

void TfmLockingApplications::GridSelChanged() {
    // With no selection, Memo1 keeps the last statement it showed.
    if (const L* row = Grid_->selectedDisplayRow())
        Memo1->setPlainText(row->STMT_TEXT);
}

void TfmLockingApplications::RadioButton1Change() {
    Grid_->filter();
}

void TfmLockingApplications::RadioButton2Change() {
    Grid_->filter();
}

// Reloads for the stored agent. InitializeData takes its id by value, so passing agent_id while it
// assigns agent_id does no harm.
void TfmLockingApplications::btnGetAplicationsClick() {
    InitializeData(agent_id);
}

void TfmLockingApplications::btnCopyStatementsClick() {
    CopyLinesToClipboard(Grid_->copyLines());
    txtApplicationInformationCopied->setText(LockCopiedText);
}

void TfmLockingApplications::btnKillProcessClick() {
    const L* row = Grid_->selectedDisplayRow();
    if (!row)
        return;
    const QString holder = sql::Decimal(row->AGENT_ID_HOLDING_LK); // goes into FORCE APPLICATION
    if (!Dialogs().question(this, QStringLiteral("The following  Application  will by forced out. "
                                                 "Are you sure you want to proceed?\n") +
                                      holder))
        return;
    // Shows whatever the Killer reports, then reloads the locks so the grid reflects the state
    // after the force.
    ShowOutcome(this, killer_(holder));
    btnGetAplicationsClick();
}
