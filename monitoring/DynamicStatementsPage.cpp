#include "monitoring/DynamicStatementsPage.h"

#include "monitoring/DetailFields.h"
#include "monitoring/DynamicSqlReaders.h"
#include "monitoring/TfmDynamcStmtDetail.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using DynRow = TDynamicStmt;

Column<DynRow> DynStmtCount(const char* name, const char* header, const char* sortKey,
                            double DynRow::*field, int width) {
    return CountColumn<DynRow>(QString::fromLatin1(name), QString::fromLatin1(header),
                               QString::fromLatin1(sortKey), field, width);
}

// The hit columns never show a value; "Index L Hit" sorts by the index reads.
Column<DynRow> DynStmtEmpty(const char* name, const char* header, const char* sortKey, int width) {
    return TextColumn<DynRow>(
        QString::fromLatin1(name), QString::fromLatin1(header), QString::fromLatin1(sortKey),
        [](const DynRow&) { return QString(); }, width);
}

// Counter columns are a little wider than the old ones, so that counts of hundreds of
// millions show whole.
std::vector<Column<DynRow>> DynamicStatementColumns() {
    return {
        DynStmtCount("DynStmtNumExecution", "Num. Executions", "numexecutions",
                     &DynRow::NUM_EXECUTIONS, 96),
        DynStmtCount("DynStmtExecTime", "Execution Time", "executiontime",
                     &DynRow::TOTAL_EXEC_TIME_MS, 96),
        DynStmtCount("DynStmtCPUTime", "CPU Time", "cputime", &DynRow::TOTAL_USR_CPU_TIME_MS, 70),
        DynStmtCount("DynStmtRowsRead", "Rows Read", "rowsread", &DynRow::ROWS_READ, 100),
        DynStmtCount("DynStmtRowsWritten", "Rows Written", "rowswritten", &DynRow::ROWS_WRITTEN,
                     100),
        DynStmtCount("DynStmtDataLRead", "Data L read", "datalread", &DynRow::POOL_DATA_L_READS,
                     96),
        DynStmtEmpty("DynStmtDataHit", "Data Hit", "", 55),
        DynStmtCount("DynStmIndexLRead", "Index l Read", "", &DynRow::POOL_INDEX_L_READS, 96),
        DynStmtEmpty("DynStmIndexHit", "Index L Hit", "indexlread", 66),
        TextColumn<DynRow>(
            "DynStmtdbPartNum", "Node", "",
            [](const DynRow& r) { return QString::number(r.DBPARTITIONNUM); }, 36),
        TextColumn<DynRow>(
            "DynStmStatement", "Statement", "",
            [](const DynRow& r) { return DynamicStatementCellText(r.STMT_TEXT); }, 690),
    };
}

std::vector<SortField<DynRow>> DynamicStatementSortFields() {
    return SortFieldsFor<DynRow>(
        u"TDynamicStmt", {Field<DynRow>("NUM_EXECUTIONS", &DynRow::NUM_EXECUTIONS),
                          Field<DynRow>("TOTAL_EXEC_TIME_MS", &DynRow::TOTAL_EXEC_TIME_MS),
                          Field<DynRow>("TOTAL_USR_CPU_TIME_MS", &DynRow::TOTAL_USR_CPU_TIME_MS),
                          Field<DynRow>("ROWS_READ", &DynRow::ROWS_READ),
                          Field<DynRow>("ROWS_WRITTEN", &DynRow::ROWS_WRITTEN),
                          Field<DynRow>("POOL_DATA_L_READS", &DynRow::POOL_DATA_L_READS),
                          Field<DynRow>("POOL_INDEX_L_READS", &DynRow::POOL_INDEX_L_READS)});
}

// The copy writes numbers plainly and the statement with its line breaks; its CPU time is
// user plus system time.
std::vector<CopyColumn<DynRow>> DynamicStatementCopyColumns() {
    auto number = [](const char* header, double DynRow::*field) {
        return CopyColumn<DynRow>{QString::fromLatin1(header),
                                  [field](const DynRow& r) { return FormatGeneral(r.*field); }};
    };
    auto empty = [](const char* header) {
        return CopyColumn<DynRow>{QString::fromLatin1(header),
                                  [](const DynRow&) { return QString(); }};
    };
    return {
        number("Num Executions", &DynRow::NUM_EXECUTIONS),
        number("Execution Time", &DynRow::TOTAL_EXEC_TIME_MS),
        {QStringLiteral("CPU Time"),
         [](const DynRow& r) {
             return FormatGeneral(r.TOTAL_USR_CPU_TIME_MS + r.TOTAL_SYS_CPU_TIME_MS);
         }},
        number("Rows Read", &DynRow::ROWS_READ),
        number("Rows Written", &DynRow::ROWS_WRITTEN),
        number("Data L Read", &DynRow::POOL_DATA_L_READS),
        empty("Data Hit"),
        number("Index L Read", &DynRow::POOL_INDEX_L_READS),
        empty("Index hit"),
        {QStringLiteral("Node"), [](const DynRow& r) { return QString::number(r.DBPARTITIONNUM); }},
        {QStringLiteral("Statament"), [](const DynRow& r) { return r.STMT_TEXT; }},
    };
}

QPushButton* DynStmtButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

QString DynamicStatementCellText(const QString& statement) {
    QString text = statement;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

DynamicStatementsPage::DynamicStatementsPage(DynamicStatementsPageHost host, QWidget* parent)
    : QWidget(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("DynamicStatementsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildToolBar());
    buildGrid();
    auto* counts = new QHBoxLayout;
    counts->addWidget(GridDynStm->countLabel());
    counts->addStretch();
    layout->addLayout(counts);
    layout->addWidget(GridDynStm, 1);

    connect(btnRefreshDynStm, &QPushButton::clicked, this,
            Guarded(this, &DynamicStatementsPage::btnRefreshDynStmClick));
    connect(btnDynStmCopy, &QPushButton::clicked, this,
            Guarded(this, &DynamicStatementsPage::btnDynStmCopyClick));
    connect(btnDynStmProperties, &QPushButton::clicked, this,
            Guarded(this, &DynamicStatementsPage::btnDynStmPropertiesClick));
    connect(GridDynStm, &GridView::refreshed, this, [this] {
        txtDynStmCopyInfo->clear();
        RefreshDynamicStatementsGrid();
    });
    GridDynStm->bindRowActions({btnDynStmProperties});
    RefreshDynamicStatementsGrid();
}

QWidget* DynamicStatementsPage::buildToolBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    auto* partitionBox = new QGroupBox(QStringLiteral("Database Partition"), bar);
    partitionBox->setObjectName(QStringLiteral("RectangleDBPartitionBox_DynStm"));
    auto* boxLayout = new QHBoxLayout(partitionBox);
    host_.partitionCombo->setMinimumWidth(110);
    boxLayout->addWidget(host_.partitionCombo);
    btnRefreshDynStm = DynStmtButton("btnRefreshDynStm", "Refresh", bar);
    btnDynStmCopy = DynStmtButton("btnDynStmCopy", "Copy Result", bar);
    btnDynStmProperties = DynStmtButton("btnDynStmProperties", "More", bar);
    txtDynStmCopyInfo = new QLabel(bar);
    txtDynStmCopyInfo->setObjectName(QStringLiteral("txtDynStmCopyInfo"));
    ReserveTextWidth(txtDynStmCopyInfo); // the message never widens the main window
    layout->addWidget(partitionBox);
    layout->addWidget(btnRefreshDynStm);
    layout->addWidget(btnDynStmCopy);
    layout->addWidget(btnDynStmProperties);
    layout->addWidget(txtDynStmCopyInfo);
    layout->addStretch();
    return bar;
}

void DynamicStatementsPage::buildGrid() {
    GridSetup<DynRow> setup;
    setup.names = NamesFor<DynRow>(QStringLiteral("GridDynStm"), QStringLiteral("txtDynStmFound"));
    setup.columns = DynamicStatementColumns();
    setup.sortFields = DynamicStatementSortFields();
    setup.rowKindKey = QStringLiteral("TDynamicStmt");
    setup.sortState = host_.sortState;
    GridDynStm = new Grid<DynRow>(std::move(setup), this);
    GridDynStm->setWaitText(QStringLiteral("wait ..."));
    GridDynStm->setCopyColumns(DynamicStatementCopyColumns());
    // The statement takes the width that remains.
    GridDynStm->table()->horizontalHeader()->setStretchLastSection(true);
    GridDynStm->setLoader([this](const QString&) {
        // An empty combo reads all partitions: never an empty partition number.
        const QString chosen = host_.partitionCombo->count() > 0
                                   ? host_.partitionCombo->currentText()
                                   : QStringLiteral("<Global>");
        return GetDynamicStatements(*host_.connection, chosen);
    });
}

void DynamicStatementsPage::btnRefreshDynStmClick() {
    if (host_.fillEmptyPartitionCombo)
        host_.fillEmptyPartitionCombo();
    GridDynStm->load(QString());
}

void DynamicStatementsPage::RefreshDynamicStatementsGrid() {
    btnDynStmCopy->setEnabled(GridDynStm->lists().displayCount() > 0);
}

void DynamicStatementsPage::btnDynStmCopyClick() {
    {
        HourglassGuard hourglass;
        CopyLinesToClipboard(GridDynStm->copyLines());
    }
    txtDynStmCopyInfo->setText(
        QStringLiteral("Grid Content copied to the Clipboard in a tab delimited format"));
}

void DynamicStatementsPage::btnDynStmPropertiesClick() {
    TDynamicStmt* row = GridDynStm->selectedDisplayRow();
    if (!row)
        return;
    TfmDynamcStmtDetail window(this);
    window.thisDynStmt = row;
    if (window.InitializeData())
        Dialogs().exec(&window);
}

void DynamicStatementsPage::releaseLists() {
    GridDynStm->freeLists();
    GridDynStm->refresh();
}
