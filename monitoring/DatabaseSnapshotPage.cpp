#include "monitoring/DatabaseSnapshotPage.h"

#include "monitoring/DatabaseSnapshot.h"
#include "monitoring/DetailFields.h"
#include "monitoring/SnapshotFields.h"
#include "shell/AppState.h"
#include "shell/FlowLayout.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/WaitGuard.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>
#include <QVBoxLayout>

#include <QColor>
#include <QFont>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

using F = SnapshotFormat;

// The panel's three columns, top to bottom.
const SnapshotField kDbSnapLeft[] = {
    {"Input DB Alias:", "edtINPUT_DB_ALIAS", "INPUT_DB_ALIAS", F::Text},
    {"Catalog Partition:", "edtCATALOG_PARTITION", "CATALOG_PARTITION", F::Integer},
    {"Catalog Partition name:", "edtCATALOG_PARTITION_NAME", "CATALOG_PARTITION_NAME", F::Text},
    {"Db Location:", "edtDB_LOCATION", "DB_LOCATION", F::Text},
    {"DB Connection Time:", "edtDB_CONN_TIME", "DB_CONN_TIME", F::DateTime},
    {"Last Reset:", "edtLAST_RESET", "LAST_RESET", F::DateTime},
    {"Last Backup:", "edtLAST_BACKUP", "LAST_BACKUP", F::DateTime},
    {"Connections Top:", "edtCONNECTIONS_TOP", "CONNECTIONS_TOP", F::Whole},
    {"Total Connections: *", "edtTOTAL_CONS", "TOTAL_CONS", F::Whole},
    {"Total Sec.Connections: *", "edtTOTAL_SEC_CONS", "TOTAL_SEC_CONS", F::Whole},
    {"App. Currently Connected:", "edtAPPLS_CUR_CONS", "APPLS_CUR_CONS", F::Whole},
    {"App. Executing in DB2:", "edtAPPLS_IN_DB2", "APPLS_IN_DB2", F::Whole},
    {"No. of Associated Agents:", "edtNUM_ASSOC_AGENTS", "NUM_ASSOC_AGENTS", F::Whole},
    {"Post Threshold Hash Joins:", "edtPOST_SHRTHRESHOLD_HASH_JOINS",
     "POST_SHRTHRESHOLD_HASH_JOINS", F::Whole},
    {"Agents Top:", "edtAGENTS_TOP", "AGENTS_TOP", F::Whole},
    {"Coodinating Agents Top:", "edtCOORD_AGENTS_TOP", "COORD_AGENTS_TOP", F::Whole},
    {"Locks Held:", "edtLOCKS_HELD", "LOCKS_HELD", F::Whole},
    {"Locks Wait:", "edtLOCK_WAITS", "LOCK_WAITS", F::Whole},
    {"Lock Wait Time:", "edtLOCK_WAIT_TIME", "LOCK_WAIT_TIME", F::Whole},
    {"Lock List in Use:", "edtLOCK_LIST_IN_USE", "LOCK_LIST_IN_USE", F::Whole},
    {"Deadlocks Total:", "edtDEADLOCKS", "DEADLOCKS", F::Whole},
    {"Lock Escalations::", "edtLOCK_ESCALS", "LOCK_ESCALS", F::Whole},
    {"X Lock Escalations:", "edtX_LOCK_ESCALS", "X_LOCK_ESCALS", F::Whole},
    {"Locks Waiting:", "edtLOCKS_WAITING", "LOCKS_WAITING", F::Whole},
    {"Locks Timeout:", "edtLOCK_TIMEOUTS", "LOCK_TIMEOUTS", F::Whole},
    {"Indoubt Transactions:", "edtNUM_INDOUBT_TRANS", "NUM_INDOUBT_TRANS", F::Whole},
    {"Sort Heap Allocated:", "edtSORT_HEAP_ALLOCATED", "SORT_HEAP_ALLOCATED", F::Whole},
    {"Sort Shr. Heap Allocated:", "edtSORT_SHRHEAP_ALLOCATED", "SORT_SHRHEAP_ALLOCATED", F::Whole},
    {"Sort Shr. Heap Top:", "edtSORT_SHRHEAP_TOP", "SORT_SHRHEAP_TOP", F::Whole},
    {"Post Shr. Threshold Sorts:", "edtPOST_SHRTHRESHOLD_SORTS", "POST_SHRTHRESHOLD_SORTS",
     F::Whole},
    {"Total Sorts:", "edtTOTAL_SORTS", "TOTAL_SORTS", F::Whole},
    {"Total Sort Time:", "edtTOTAL_SORT_TIME", "TOTAL_SORT_TIME", F::Whole},
    {"Sort Overflow:", "edtSORT_OVERFLOWS", "SORT_OVERFLOWS", F::Whole},
    {"Active Sorts:", "edtACTIVE_SORTS", "ACTIVE_SORTS", F::Whole},
    {"Pools Data L Reads:", "edtPOOL_DATA_L_READS", "POOL_DATA_L_READS", F::Whole},
    {"Pools Data P Reads:", "edtPOOL_DATA_P_READS", "POOL_DATA_P_READS", F::Whole},
    {"Pools Temp  Data L Reads:", "edtPOOL_TEMP_DATA_L_READS", "POOL_TEMP_DATA_L_READS", F::Whole},
    {"Pools Temp  Data P Reads:", "edtPOOL_TEMP_DATA_P_READS", "POOL_TEMP_DATA_P_READS", F::Whole},
    {"Pools Async  Data  Reads:", "edtPOOL_ASYNC_DATA_READS", "POOL_ASYNC_DATA_READS", F::Whole},
    {"Pool Data Writes:", "edtPOOL_DATA_WRITES", "POOL_DATA_WRITES", F::Whole},
    {"Pool Async Data Writes:", "edtPOOL_ASYNC_DATA_WRITES", "POOL_ASYNC_DATA_WRITES", F::Whole},
    {"Pool Index L Read:", "edtPOOL_INDEX_L_READS", "POOL_INDEX_L_READS", F::Whole},
    {"Sec. Log Used Top:", "edtSEC_LOG_USED_TOP", "SEC_LOG_USED_TOP", F::Size},
    {"Pool Index P Read:", "edtPOOL_INDEX_P_READS", "POOL_INDEX_P_READS", F::Whole},
    {"Pools Temp  Index L Reads:", "edtPOOL_TEMP_INDEX_L_READS", "POOL_TEMP_INDEX_L_READS",
     F::Whole},
    {"Pools Temp  Index P Reads:", "edtPOOL_TEMP_INDEX_P_READS", "POOL_TEMP_INDEX_P_READS",
     F::Whole},
    {"Pool Async Index Reads:", "edtPOOL_ASYNC_INDEX_READS", "POOL_ASYNC_INDEX_READS", F::Whole},
    {"Num. Log Write IO:", "edtNUM_LOG_WRITE_IO", "NUM_LOG_WRITE_IO", F::Whole},
    {"Num. Log Read IO:", "edtNUM_LOG_READ_IO", "NUM_LOG_READ_IO", F::Whole},
    {"DB Path:", "edtDB_PATH", "DB_PATH", F::Text},
};
const SnapshotField kDbSnapMiddle[] = {
    {"Prefetch Wait Time:", "edtPREFETCH_WAIT_TIME", "PREFETCH_WAIT_TIME", F::Whole},
    {"Unread Prefetch Pages:", "edtUNREAD_PREFETCH_PAGES", "UNREAD_PREFETCH_PAGES", F::Whole},
    {"Direct Read:", "edtDIRECT_READS", "DIRECT_READS", F::Whole},
    {"Direct Writes:", "edtDIRECT_WRITES", "DIRECT_WRITES", F::Whole},
    {"Direct Read Reqs:", "edtDIRECT_READ_REQS", "DIRECT_READ_REQS", F::Whole},
    {"Direct Write Reqs:", "edtDIRECT_WRITE_REQS", "DIRECT_WRITE_REQS", F::Whole},
    {"Direct Read Time:", "edtDIRECT_READ_TIME", "DIRECT_READ_TIME", F::Whole},
    {"Direct Write Time:", "edtDIRECT_WRITE_TIME", "DIRECT_WRITE_TIME", F::Whole},
    {"Files Closed:", "edtFILES_CLOSED", "FILES_CLOSED", F::Whole},
    {"Elapsed Exec. Time (s):", "edtELAPSED_EXEC_TIME_S", "ELAPSED_EXEC_TIME_S", F::Whole},
    {"Commit SQl Statements:", "edtCOMMIT_SQL_STMTS", "COMMIT_SQL_STMTS", F::Whole},
    {"Rollbackt SQl Statements:", "edtROLLBACK_SQL_STMTS", "ROLLBACK_SQL_STMTS", F::Whole},
    {"Dynamic SQl Statements:", "edtDYNAMIC_SQL_STMTS", "DYNAMIC_SQL_STMTS", F::Whole},
    {"Static SQl Statements:", "edtSTATIC_SQL_STMTS", "STATIC_SQL_STMTS", F::Whole},
    {"Failed SQl Statements:", "edtFAILED_SQL_STMTS", "FAILED_SQL_STMTS", F::Whole},
    {"Select SQl Statements:", "edtSELECT_SQL_STMTS", "SELECT_SQL_STMTS", F::Whole},
    {"U/I/D SQl Statements:", "edtUID_SQL_STMTS", "UID_SQL_STMTS", F::Whole},
    {"DDL SQl Statements:", "edtDDL_SQL_STMTS", "DDL_SQL_STMTS", F::Whole},
    {"Internal Auto Rebinds:", "edtINT_AUTO_REBINDS", "INT_AUTO_REBINDS", F::Whole},
    {"Internal Row Deleted:", "edtINT_ROWS_DELETED", "INT_ROWS_DELETED", F::Whole},
    {"Internal Row Inserted:", "edtINT_ROWS_INSERTED", "INT_ROWS_INSERTED", F::Whole},
    {"Internal Row Updated:", "edtINT_ROWS_UPDATED", "INT_ROWS_UPDATED", F::Whole},
    {"Internal Commits:", "edtINT_COMMITS", "INT_COMMITS", F::Whole},
    {"Internal Rollbacks:", "edtINT_ROLLBACKS", "INT_ROLLBACKS", F::Whole},
    {"Internal Deadlock Rollbacks:", "edtINT_DEADLOCK_ROLLBACKS", "INT_DEADLOCK_ROLLBACKS",
     F::Whole},
    {"Row Deleted:", "edtROWS_DELETED", "ROWS_DELETED", F::Whole},
    {"Row Inserted:", "edtROWS_INSERTED", "ROWS_INSERTED", F::Whole},
    {"Row Updated:", "edtROWS_UPDATED", "ROWS_UPDATED", F::Whole},
    {"Row Selected:", "edtROWS_SELECTED", "ROWS_SELECTED", F::Whole},
    {"Rows Read:", "edtROWS_READ", "ROWS_READ", F::Whole},
    {"Bind Precompiles:", "edtBINDS_PRECOMPILES", "BINDS_PRECOMPILES", F::Whole},
    {"Total Log Available:", "edtTOTAL_LOG_AVAILABLE", "TOTAL_LOG_AVAILABLE", F::Size},
    {"Total Log Used:", "edtTOTAL_LOG_USED", "TOTAL_LOG_USED", F::Size},
    {"Total Log Used Top:", "edtTOT_LOG_USED_TOP", "TOT_LOG_USED_TOP", F::Size},
    {"Sec Log Allocated:", "edtSEC_LOGS_ALLOCATED", "SEC_LOGS_ALLOCATED", F::Whole},
    {"Log Reads:", "edtLOG_READS", "LOG_READS", F::Whole},
    {"Log Read Time Expent (s):", "edtLOG_READ_TIME_S", "LOG_READ_TIME_S", F::Whole},
    {"Log Writes:", "edtLOG_WRITES", "LOG_WRITES", F::Whole},
    {"Log Write Spent (s):", "edtLOG_WRITE_TIME_S", "LOG_WRITE_TIME_S", F::Whole},
    {"No. of Log Full Buffers:", "edtNUM_LOG_BUFFER_FULL", "NUM_LOG_BUFFER_FULL", F::Whole},
    {"No. of Log Data Found in Buffers:", "edtNUM_LOG_DATA_FOUND_IN_BUFFER",
     "NUM_LOG_DATA_FOUND_IN_BUFFER", F::Whole},
    {"App. holding Oldest Transaction:", "edtAPPL_ID_OLDEST_XACT", "APPL_ID_OLDEST_XACT",
     F::General},
    {"Log to be Redone if Recovery:", "edtLOG_TO_REDO_FOR_RECOVERY", "LOG_TO_REDO_FOR_RECOVERY",
     F::Size},
    {"Log Held by Dirty Pages:", "edtLOG_HELD_BY_DIRTY_PAGES", "LOG_HELD_BY_DIRTY_PAGES", F::Size},
    {"Package Cache lookups:", "edtPKG_CACHE_LOOKUPS", "PKG_CACHE_LOOKUPS", F::Whole},
    {"Package Cache Inserts:", "edtPKG_CACHE_INSERTS", "PKG_CACHE_INSERTS", F::Whole},
    {"Package Cache Num. Overflows:", "edtPKG_CACHE_NUM_OVERFLOWS", "PKG_CACHE_NUM_OVERFLOWS",
     F::Whole},
    {"Package Cache Size Top:", "edtPKG_CACHE_SIZE_TOP", "PKG_CACHE_SIZE_TOP", F::Whole},
    {"Num. Log Part Page IO:", "edtNUM_LOG_PART_PAGE_IO", "NUM_LOG_PART_PAGE_IO", F::Whole},
};
const SnapshotField kDbSnapRight[] = {
    {"Pool Async Write Time:", "edtPOOL_ASYNC_WRITE_TIME", "POOL_ASYNC_WRITE_TIME", F::Whole},
    {"Pool Async Data Read Req:", "edtPOOL_ASYNC_DATA_READ_REQS", "POOL_ASYNC_DATA_READ_REQS",
     F::Whole},
    {"Pool Async Index Read Req:", "edtPOOL_ASYNC_INDEX_READ_REQS", "POOL_ASYNC_INDEX_READ_REQS",
     F::Whole},
    {"Pool No. Victim Buffer:", "edtPOOL_NO_VICTIM_BUFFER", "POOL_NO_VICTIM_BUFFER", F::Whole},
    {"Pool LSN Gap Cleaners:", "edtPOOL_LSN_GAP_CLNS", "POOL_LSN_GAP_CLNS", F::Whole},
    {"Pool Dirty Page Steal Cleaners:", "edtPOOL_DRTY_PG_STEAL_CLNS", "POOL_DRTY_PG_STEAL_CLNS",
     F::Whole},
    {"Pool Dirty Page Thrs. Cleaners:", "edtPOOL_DRTY_PG_THRSH_CLNS", "POOL_DRTY_PG_THRSH_CLNS",
     F::Whole},
    {"Active Hash Joins:", "edtACTIVE_HASH_JOINS", "ACTIVE_HASH_JOINS", F::Whole},
    {"Smallest Log Available Node:", "edtSMALLEST_LOG_AVAIL_NODE", "SMALLEST_LOG_AVAIL_NODE",
     F::Integer},
    {"Total OLAP Functions:", "edtTOTAL_OLAP_FUNCS", "TOTAL_OLAP_FUNCS", F::Whole},
    {"Stat Cache Size:", "edtSTATS_CACHE_SIZE", "STATS_CACHE_SIZE", F::Whole},
    {"Stat Fabrications:", "edtSTATS_FABRICATIONS", "STATS_FABRICATIONS", F::Whole},
    {"Sync Runstats:", "edtSYNC_RUNSTATS", "SYNC_RUNSTATS", F::Whole},
    {"Async Runstats:", "edtASYNC_RUNSTATS", "ASYNC_RUNSTATS", F::Whole},
    {"Shared Workspace Size Top:", "edtSHR_WORKSPACE_SIZE_TOP", "SHR_WORKSPACE_SIZE_TOP", F::Whole},
    {"Shared Workspace Overflows:", "edtSHR_WORKSPACE_NUM_OVERFLOWS", "SHR_WORKSPACE_NUM_OVERFLOWS",
     F::Whole},
    {"Shared Workspace Section Inserts:", "edtSHR_WORKSPACE_SECTION_INSERTS",
     "SHR_WORKSPACE_SECTION_INSERTS", F::Whole},
    {"Shared Workspace Section Lookups:", "edtSHR_WORKSPACE_SECTION_LOOKUPS",
     "SHR_WORKSPACE_SECTION_LOOKUPS", F::Whole},
    {"Total Hash Joins:", "edtTOTAL_HASH_JOINS", "TOTAL_HASH_JOINS", F::Whole},
    {"Total Hash  Loops:", "edtTOTAL_HASH_LOOPS", "TOTAL_HASH_LOOPS", F::Whole},
    {"Hash Join Overflows:", "edtHASH_JOIN_OVERFLOWS", "HASH_JOIN_OVERFLOWS", F::Whole},
    {"Hash Join Small Overflows:", "edtHASH_JOIN_SMALL_OVERFLOWS", "HASH_JOIN_SMALL_OVERFLOWS",
     F::Whole},
    {"Num. DB Storage Path:", "edtNUM_DB_STORAGE_PATHS", "NUM_DB_STORAGE_PATHS", F::Whole},
    {"Stat Fabricate Time:", "edtSTATS_FABRICATE_TIME", "STATS_FABRICATE_TIME", F::Whole},
    {"Sync Runstat Time:", "edtSYNC_RUNSTATS_TIME", "SYNC_RUNSTATS_TIME", F::Whole},
    {"Num. Threshold Violations:", "edtNUM_THRESHOLD_VIOLATIONS", "NUM_THRESHOLD_VIOLATIONS",
     F::Whole},
    {"OLAP Funtion Overflows:", "edtOLAP_FUNC_OVERFLOWS", "OLAP_FUNC_OVERFLOWS", F::Whole},
    {"Active OLAP Functions:", "edtACTIVE_OLAP_FUNCS", "ACTIVE_OLAP_FUNCS", F::Whole},
    {"Server Platoform:", "edtSERVER_PLATFORM", "SERVER_PLATFORM", F::Text},
    {"Pool Async Read Time:", "edtPOOL_ASYNC_READ_TIME", "POOL_ASYNC_READ_TIME", F::Whole},
    {"Catalog Cache Lookups:", "edtCAT_CACHE_LOOKUPS", "CAT_CACHE_LOOKUPS", F::Whole},
    {"Catalog Cache Inserts:", "EDTCAT_CACHE_INSERTS", "CAT_CACHE_INSERTS", F::Whole},
    {"Catalog Cache Overflows:", "edtCAT_CACHE_OVERFLOWS", "CAT_CACHE_OVERFLOWS", F::Whole},
    {"Private Workspace Size Top:", "edtPRIV_WORKSPACE_SIZE_TOP", "PRIV_WORKSPACE_SIZE_TOP",
     F::Whole},
    {"Private Workspace Overflows:", "edtPRIV_WORKSPACE_NUM_OVERFLOWS",
     "PRIV_WORKSPACE_NUM_OVERFLOWS", F::Whole},
    {"Private Workspace Section Inserts:", "edtPRIV_WORKSPACE_SECTION_INSERTS",
     "PRIV_WORKSPACE_SECTION_INSERTS", F::Whole},
    {"Private Workspace Section Lookups:", "edtPRIV_WORKSPACE_SECTION_LOOKUPS",
     "PRIV_WORKSPACE_SECTION_LOOKUPS", F::Whole},
    {"Pool XDA L Reads:", "edtPOOL_XDA_L_READS", "POOL_XDA_L_READS", F::Whole},
    {"Pool Async XDA Reads:", "edtPOOL_ASYNC_XDA_READS", "POOL_ASYNC_XDA_READS", F::Whole},
    {"Pool Async XDA Writes:", "edtPOOL_ASYNC_XDA_WRITES", "POOL_ASYNC_XDA_WRITES", F::Whole},
    {"Pool Temp XDA P Reads:", "edtPOOL_TEMP_XDA_P_READS", "POOL_TEMP_XDA_P_READS", F::Whole},
    {"Pool Temp XDA L Reads:", "edtPOOL_TEMP_XDA_L_READS", "POOL_TEMP_XDA_L_READS", F::Whole},
    {"Pool Read Time:", "edtPOOL_READ_TIME", "POOL_READ_TIME", F::Whole},
    {"Pool Write Time:", "edtPOOL_WRITE_TIME", "POOL_WRITE_TIME", F::Whole},
    {"Appl. Section Lookups:", "edtAPPL_SECTION_LOOKUPS", "APPL_SECTION_LOOKUPS", F::Whole},
    {"Appl. Section Inserts:", "edtAPPL_SECTION_INSERTS", "APPL_SECTION_INSERTS", F::Whole},
    {"Pool Index Writes:", "edtPOOL_INDEX_WRITES", "POOL_INDEX_WRITES", F::Whole},
    {"Pool XDA P Reads:", "edtPOOL_XDA_P_READS", "POOL_XDA_P_READS", F::Whole},
    {"Catalog Cache Size Top:", "edtCAT_CACHE_SIZE_TOP", "CAT_CACHE_SIZE_TOP", F::Whole},
};

struct DbSnapPanelColumn {
    const SnapshotField* begin;
    const SnapshotField* end;
};
const std::array<DbSnapPanelColumn, 3> kDbSnapColumns{{
    {std::begin(kDbSnapLeft), std::end(kDbSnapLeft)},
    {std::begin(kDbSnapMiddle), std::end(kDbSnapMiddle)},
    {std::begin(kDbSnapRight), std::end(kDbSnapRight)},
}};

void setLabelHighlighted(QLabel* label, bool highlighted) {
    QFont font = label->font();
    font.setBold(highlighted);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, highlighted ? QColor(0, 0, 255) : QColor(0, 0, 0));
    label->setPalette(palette);
}

} // namespace

DatabaseSnapshotPage::DatabaseSnapshotPage(SnapshotPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("DatabaseSnapshotPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBoxDBSnap"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(buildElementPanel());
    layout->addWidget(scroll, 1);

    connect(btnDBSize, &QPushButton::clicked, this,
            Guarded(this, &DatabaseSnapshotPage::btnDBSizeClick));
    connect(edtHighLiteDBSnapElements, &QLineEdit::textChanged, this,
            Guarded(this, &DatabaseSnapshotPage::edtHighLiteDBSnapElementsTyping));
}

namespace {

// The widest "All partitions, taken <date-time>" of the locale: every month (names differ
// in width), the morning and the evening.
int WidestTakenText(const QFontMetrics& metrics) {
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (int hour : {10, 22})
            widest = std::max(
                widest, metrics.horizontalAdvance(QStringLiteral("All partitions, taken ") +
                                                  FormatDateTime(QDateTime(QDate(2000, month, 28),
                                                                           QTime(hour, 58, 58)))));
    return widest + metrics.averageCharWidth();
}

} // namespace

QWidget* DatabaseSnapshotPage::buildToolBar() {
    auto* bar = new QWidget(this);
    // The parts wrap onto a second row on a narrow screen.
    auto* row = new FlowLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    btnGetDBSnapInfo =
        NamedButton(QStringLiteral("btnGetDBSnapInfo"), QStringLiteral("Refresh"), bar);
    row->addWidget(btnGetDBSnapInfo);

    RectangleDBPartitionBox_DB = new QGroupBox(QStringLiteral("Database Partition"), bar);
    RectangleDBPartitionBox_DB->setObjectName(QStringLiteral("RectangleDBPartitionBox_DB"));
    new QHBoxLayout(RectangleDBPartitionBox_DB);
    RectangleDBPartitionBox_DB->setMinimumWidth(140);
    row->addWidget(RectangleDBPartitionBox_DB);

    auto* sizeBox = new QGroupBox(QStringLiteral("DB Size"), bar);
    sizeBox->setObjectName(QStringLiteral("RectangleDBSize"));
    auto* sizeRow = new QHBoxLayout(sizeBox);
    btnDBSize = NamedButton(QStringLiteral("btnDBSize"), QStringLiteral("Get DB Size"), sizeBox);
    txtAllocatedDbSize = NamedLabel(QStringLiteral("txtAllocatedDbSize"), sizeBox);
    txtUsedDbSize = NamedLabel(QStringLiteral("txtUsedDbSize"), sizeBox);
    txtAllocatedDbSize->setMinimumWidth(90);
    txtUsedDbSize->setMinimumWidth(90);
    sizeRow->addWidget(btnDBSize);
    sizeRow->addWidget(new QLabel(QStringLiteral("Allocated:"), sizeBox));
    sizeRow->addWidget(txtAllocatedDbSize);
    sizeRow->addWidget(new QLabel(QStringLiteral("Used:"), sizeBox));
    sizeRow->addWidget(txtUsedDbSize);
    row->addWidget(sizeBox);
    txtDbSnapshotTaken = NamedLabel(QStringLiteral("txtDbSnapshotTaken"), bar);
    // Room for the longest text: the controls to its right stay put whatever it says.
    txtDbSnapshotTaken->setMinimumWidth(WidestTakenText(txtDbSnapshotTaken->fontMetrics()));
    row->addWidget(txtDbSnapshotTaken);

    // The search stays on one row with its caption and its count.
    auto* search = new QWidget(bar);
    auto* searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(new QLabel(QStringLiteral("Search for monitor element:"), search));
    edtHighLiteDBSnapElements = new QLineEdit(search);
    edtHighLiteDBSnapElements->setObjectName(QStringLiteral("edtHighLiteDBSnapElements"));
    edtHighLiteDBSnapElements->setMinimumWidth(180);
    searchRow->addWidget(edtHighLiteDBSnapElements);
    txtInfoElementsHighLited = NamedLabel(QStringLiteral("txtInfoElementsHighLited"), search);
    txtInfoElementsHighLited->setMinimumWidth(130);
    searchRow->addWidget(txtInfoElementsHighLited);
    row->addWidget(search);
    return bar;
}

QWidget* DatabaseSnapshotPage::buildElementPanel() {
    RectangleDBSnapElemets = new QWidget;
    RectangleDBSnapElemets->setObjectName(QStringLiteral("RectangleDBSnapElemets"));
    auto* grid = new QGridLayout(RectangleDBSnapElemets);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (int column = 0; column < int(kDbSnapColumns.size()); ++column) {
        int row = 0;
        for (const SnapshotField* field = kDbSnapColumns[column].begin;
             field != kDbSnapColumns[column].end; ++field)
            edits_.emplace_back(
                AddSnapshotField(grid, row++, column, *field, QStringLiteral("wait...")), field);
        grid->setColumnStretch(column * 2 + 1, 1);
    }
    grid->setRowStretch(int(std::size(kDbSnapLeft)), 1);
    return RectangleDBSnapElemets;
}

void DatabaseSnapshotPage::btnGetDBSnapInfoClick() {
    host_.snapshot->clear();
    HourglassGuard hourglass;
    const QString partition = host_.partitionCombo->count() == 0
                                  ? QStringLiteral("<Global>")
                                  : host_.partitionCombo->currentText();
    readPartition_ = partition;
    *host_.snapshot =
        ReadDatabaseSnapshot(*host_.connection, App().ConnectedDatabaseName, partition);
}

void DatabaseSnapshotPage::ShowDatabaseSnapshotDetails() {
    if (host_.snapshot->empty()) {
        for (const auto& [edit, field] : edits_)
            edit->clear();
        txtDbSnapshotTaken->clear();
        snapshotShown_ = false; // nothing shown: the next visit loads again
        return;
    }
    const TSnapDB& row = *host_.snapshot->front();
    for (const auto& [edit, field] : edits_)
        edit->setText(SnapshotValueText(row, field->column, field->format));
    // "<Global>" reads the aggregate of all partitions, whose row carries one partition's
    // number.
    const QString shown =
        readPartition_ == QLatin1String("<Global>")
            ? QStringLiteral("All partitions")
            : QStringLiteral("Partition ") +
                  SnapshotValueText(row, "DBPARTITIONNUM", SnapshotFormat::Integer);
    txtDbSnapshotTaken->setText(
        shown + QStringLiteral(", taken ") +
        SnapshotValueText(row, "SNAPSHOT_TIMESTAMP", SnapshotFormat::DateTime));
    snapshotShown_ = true;
}

void DatabaseSnapshotPage::edtHighLiteDBSnapElementsTyping() {
    const QString search = edtHighLiteDBSnapElements->text().toUpper();
    int count = 0;
    for (QLabel* label :
         RectangleDBSnapElemets->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool found = !search.isEmpty() && label->text().toUpper().contains(search);
        setLabelHighlighted(label, found);
        count += found ? 1 : 0;
    }
    txtInfoElementsHighLited->setText(
        count > 0 ? QString::number(count) + QStringLiteral(" Elements Found") : QString());
}

void DatabaseSnapshotPage::btnDBSizeClick() {
    HourglassGuard hourglass;
    const TDB_Size size = GetDatabaseSize(*host_.connection);
    txtAllocatedDbSize->setText(
        FormatSize(QStringLiteral("bytes"), 0, size.DB_SIZE_ALLOCATED_BYTES));
    txtUsedDbSize->setText(FormatSize(QStringLiteral("bytes"), 0, size.DB_SIZE_USED_BYTES));
}
