#include "monitoring/TfmAgentSnapshotDetail.h"

#include "monitoring/Data4ApplicationsRunning.h"
#include "monitoring/DetailFields.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/WaitGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

namespace {

using S = TStatement_Snaphot;
using Rows = RowList<S>;

QString Sum(const Rows& rows, const std::function<double(const S&)>& value) {
    double total = 0;
    for (const auto& row : rows)
        total += value(*row);
    return FormatCount(total);
}

QString SumOf(const Rows& rows, double S::*field) {
    return Sum(rows, [field](const S& r) { return r.*field; });
}

// Seconds from the whole-second and microsecond parts of a time.
QString SecondsOf(const Rows& rows, double S::*seconds, double S::*micro) {
    return Sum(rows, [=](const S& r) { return (r.*seconds * 1000000 + r.*micro) / 1000000; });
}

QString ListOf(const Rows& rows, const std::function<QString(const S&)>& value) {
    QStringList values;
    for (const auto& row : rows)
        values << value(*row);
    return values.join(QLatin1Char('|'));
}

QString ListOfNumbers(const Rows& rows, double S::*field) {
    return ListOf(rows, [field](const S& r) { return FormatCount(r.*field); });
}

QString ListOfIntegers(const Rows& rows, int S::*field) {
    return ListOf(rows, [field](const S& r) { return QString::number(r.*field); });
}

QString ListOfTexts(const Rows& rows, QString S::*field, const QString& prefix = {}) {
    return ListOf(rows, [=](const S& r) { return prefix + r.*field; });
}

QString ListOfTrimmed(const Rows& rows, QString S::*field) {
    return ListOf(rows, [field](const S& r) { return (r.*field).trimmed(); });
}

struct Total {
    const char* label;
    const char* edit;
    int side; // 0 left, 1 right
    std::function<QString(const Rows&)> value;
};

const std::vector<Total>& Totals() {
    static const std::vector<Total> totals = {
        {"DB. Partition Numbers:", "text_dbpartitionnum", 0,
         [](const Rows& r) { return ListOfIntegers(r, &S::DBPARTITIONNUM); }},
        {"Total Elapsed Time (sec):", "text_stmt_elapsed_time_s", 0,
         [](const Rows& r) {
             return SecondsOf(r, &S::STMT_ELAPSED_TIME_S, &S::STMT_ELAPSED_TIME_MS);
         }},
        {"Num. Agents:", "text_num_agents", 0,
         [](const Rows& r) { return ListOfNumbers(r, &S::NUM_AGENTS); }},
        {"Top Agents:", "text_agents_top", 0,
         [](const Rows& r) { return ListOfNumbers(r, &S::AGENTS_TOP); }},
        {"Statement Types:", "text_stmt_type", 0,
         [](const Rows& r) { return ListOfTexts(r, &S::STMT_TYPE); }},
        {"Statement Operations:", "text_stmt_operation", 0,
         [](const Rows& r) { return ListOfTexts(r, &S::STMT_OPERATION); }},
        {"Section Numbers:", "text_section_number", 0,
         [](const Rows& r) { return ListOfNumbers(r, &S::SECTION_NUMBER); }},
        {"Total Cost Estimated:", "text_query_cost_estimate", 0,
         [](const Rows& r) { return SumOf(r, &S::QUERY_COST_ESTIMATE); }},
        {"Total  Cardinality Estimated:", "text_query_card_estimate", 0,
         [](const Rows& r) { return SumOf(r, &S::QUERY_CARD_ESTIMATE); }},
        {"Parallelism Degree:", "text_degree_parallelism", 0,
         [](const Rows& r) { return ListOfNumbers(r, &S::DEGREE_PARALLELISM); }},
        {"Total Statement Sort:", "text_stmt_sorts", 0,
         [](const Rows& r) { return SumOf(r, &S::STMT_SORTS); }},
        {"Total Sort Time:", "text_total_sort_time", 0,
         [](const Rows& r) { return SumOf(r, &S::TOTAL_SORT_TIME); }},
        {"Total Sort Overflows:", "text_sort_overflows", 0,
         [](const Rows& r) { return SumOf(r, &S::SORT_OVERFLOWS); }},
        {"Total Rows Deleted:", "text_int_rows_deleted", 0,
         [](const Rows& r) { return SumOf(r, &S::INT_ROWS_DELETED); }},
        {"Total Rows Updated:", "text_int_rows_updated", 0,
         [](const Rows& r) { return SumOf(r, &S::INT_ROWS_UPDATED); }},
        {"Total Rows Inserted:", "text_int_rows_inserted", 0,
         [](const Rows& r) { return SumOf(r, &S::INT_ROWS_INSERTED); }},
        {"Total Fetch Count:", "text_fetch_count", 0,
         [](const Rows& r) { return SumOf(r, &S::FETCH_COUNT); }},
        {"Total User CPU Time (sec):", "text_stmt_usr_cpu_time_s", 0,
         [](const Rows& r) {
             return SecondsOf(r, &S::STMT_USR_CPU_TIME_S, &S::STMT_USR_CPU_TIME_MS);
         }},
        {"Total System CPU Time(sec):", "text_stmt_sys_cpu_time_s", 0,
         [](const Rows& r) {
             return SecondsOf(r, &S::STMT_SYS_CPU_TIME_S, &S::STMT_SYS_CPU_TIME_MS);
         }},
        {"Total Rows Read:", "text_rows_read", 1,
         [](const Rows& r) { return SumOf(r, &S::ROWS_READ); }},
        {"Total Rows Written:", "text_rows_written", 1,
         [](const Rows& r) { return SumOf(r, &S::ROWS_WRITTEN); }},
        {"Total  Data Logical Reads:", "text_pool_data_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_DATA_L_READS); }},
        {"Total  Data Physical Reads:", "text_pool_data_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_DATA_P_READS); }},
        {"Total Index Logical Reads:", "text_pool_index_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_INDEX_L_READS); }},
        {"Total  Index Physical Reads:", "text_pool_index_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_INDEX_P_READS); }},
        {"Total  XDA Logical Reads:", "text_pool_xda_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_XDA_L_READS); }},
        {"Total  XDA Physical Reads:", "text_pool_xda_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_XDA_P_READS); }},
        {"Total  tmp Data Logical Reads:", "text_pool_temp_data_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_DATA_L_READS); }},
        {"Total  tmp Data Physical Reads:", "text_pool_temp_data_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_DATA_P_READS); }},
        {"Total  tmp Index Logical Reads:", "text_pool_temp_index_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_INDEX_L_READS); }},
        {"Total  tmp Index Physical Reads:", "text_pool_temp_index_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_INDEX_P_READS); }},
        {"Total  tmp. XDA Logical Reads:", "text_pool_temp_xda_l_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_XDA_L_READS); }},
        {"Total  tmp. XDA Physical Reads:", "text_pool_temp_xda_p_reads", 1,
         [](const Rows& r) { return SumOf(r, &S::POOL_TEMP_XDA_P_READS); }},
        {"Blocking Cursors:", "text_blocking_cursor", 1,
         [](const Rows& r) { return ListOfIntegers(r, &S::BLOCKING_CURSOR); }},
        {"Stmt. Node Numbers:", "text_stmt_node_number", 1,
         [](const Rows& r) { return ListOfIntegers(r, &S::STMT_NODE_NUMBER); }},
        {"Cursor Names:", "text_cursor_name", 1,
         [](const Rows& r) { return ListOfTexts(r, &S::CURSOR_NAME, QStringLiteral(" ")); }},
        {"Application Creators:", "text_creator", 1,
         [](const Rows& r) { return ListOfTexts(r, &S::CREATOR); }},
        {"Package Names:", "text_package_name", 1,
         [](const Rows& r) { return ListOfTexts(r, &S::PACKAGE_NAME, QStringLiteral(" ")); }},
        {"Consistency Tokens:", "text_consistency_token", 1,
         [](const Rows& r) { return ListOfTrimmed(r, &S::CONSISTENCY_TOKEN); }},
        {"Package Version IDs:", "text_package_version_id", 1,
         [](const Rows& r) { return ListOfTrimmed(r, &S::PACKAGE_VERSION_ID); }},
        {"Number of Statements for this Agent ID:", "text_NoOfStatemets", 1,
         [](const Rows& r) { return QString::number(r.size()); }},
    };
    return totals;
}

const QString AgentCopiedText = QStringLiteral("Statement information was copied to the Clipboard");

// Start and stop times before 1900 are the empty timestamp.
QString StatementTime(const QDateTime& time) {
    static const QDateTime first(QDate(1900, 1, 1), QTime(0, 0));
    return time.isValid() && time >= first ? FormatDateTime(time) : QStringLiteral("N/A");
}

} // namespace

TfmAgentSnapshotDetail::TfmAgentSnapshotDetail(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("TfmAgentSnapshotDetail"));
    setWindowTitle(QStringLiteral("Statement Snapshot Agent"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    btnGetAplications =
        NamedButton(QStringLiteral("btnGetAplications"), QStringLiteral("Refresh"), this);
    btnCopyStatements =
        NamedButton(QStringLiteral("btnCopyStatements"), QStringLiteral("Copy Cmd."), this);
    btnCopyStatements->setEnabled(false);
    txtApplicationInformationCopied =
        NamedLabel(QStringLiteral("txtApplicationInformationCopied"), this);
    ReserveTextWidth(txtApplicationInformationCopied, AgentCopiedText);
    txtTableSpaceName = NamedLabel(QStringLiteral("txtTableSpaceName"), this);
    ReserveTextWidth(txtTableSpaceName);
    AddStrip(layout, {btnGetAplications, btnCopyStatements, txtApplicationInformationCopied,
                      txtTableSpaceName});

    auto* scroll = new QScrollArea;
    auto* box = new QWidget;
    auto* form = new QGridLayout(box);
    text_snapshot_timestamp = AddReadOnlyField(form, 0, 0, QStringLiteral("Snapshot Taken at:"),
                                               QStringLiteral("text_snapshot_timestamp"));
    text_db_name =
        AddReadOnlyField(form, 1, 0, QStringLiteral("Database:"), QStringLiteral("text_db_name"));
    int rows[2] = {2, 0};
    for (const Total& total : Totals())
        fields_[QString::fromLatin1(total.edit)] =
            AddReadOnlyField(form, rows[total.side]++, total.side, QString::fromLatin1(total.label),
                             QString::fromLatin1(total.edit));
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);

    auto* memoBox = new QWidget;
    auto* memoLayout = new QVBoxLayout(memoBox);
    aaStmtAmount = NamedLabel(QStringLiteral("aaStmtAmount"), memoBox,
                              QStringLiteral("Agent Current Statment's Texts:"));
    DDlMemo = new QPlainTextEdit(memoBox);
    DDlMemo->setObjectName(QStringLiteral("DDlMemo"));
    DDlMemo->setReadOnly(true);
    DDlMemo->setLineWrapMode(QPlainTextEdit::NoWrap); // separator lines stay one line each
    memoLayout->addWidget(aaStmtAmount);
    memoLayout->addWidget(DDlMemo);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(scroll);
    splitter->addWidget(memoBox);
    splitter->setStretchFactor(0, 2); // the fields first, then the statement texts
    layout->addWidget(splitter, 1);

    connect(btnGetAplications, &QPushButton::clicked, this,
            Guarded(this, &TfmAgentSnapshotDetail::btnGetAplicationsClick));
    connect(btnCopyStatements, &QPushButton::clicked, this,
            Guarded(this, &TfmAgentSnapshotDetail::btnCopyStatementsClick));
    connect(DDlMemo, &QPlainTextEdit::textChanged, this,
            [this] { btnCopyStatements->setEnabled(!DDlMemo->toPlainText().isEmpty()); });
}

TfmAgentSnapshotDetail::~TfmAgentSnapshotDetail() = default;

QLineEdit* TfmAgentSnapshotDetail::field(const char* name) const {
    return fields_.at(QString::fromLatin1(name));
}

bool TfmAgentSnapshotDetail::InitializeData(const QString& agentId, const QString& executor) {
    thisagentID = agentId;
    thisExecutor = executor;
    if (!LoadAgentStatements(agentId)) {
        Dialogs().message(this,
                          QStringLiteral("Application Id ") + agentId +
                              QStringLiteral(" seems to be gone. Refresh your application Grid"));
        statatementList.clear();
        return false;
    }
    ShowStatementTexts();
    txtTableSpaceName->setText(QStringLiteral("Statement Snapshot for agent id: ") + agentId +
                               QStringLiteral(" (") + executor.trimmed() + QStringLiteral(")"));
    text_snapshot_timestamp->setText(FormatDateTime(statatementList.front()->SNAPSHOT_TIMESTAMP));
    text_db_name->setText(statatementList.front()->DB_NAME);
    ShowStatementTotals();
    statementCount_ = int(statatementList.size());
    statatementList.clear(); // only the count and the texts shown are used afterwards
    FitFieldsToText(this);
    if (!isVisible())
        FitDetailWindow(this, false);
    return true;
}

bool TfmAgentSnapshotDetail::LoadAgentStatements(const QString& agentId) {
    HourglassGuard hourglass;
    statatementList.clear();
    statatementList =
        GetAgentStatements(connection_, App().ConnectedDatabaseName, QStringLiteral("-2"), agentId);
    return !statatementList.empty();
}

void TfmAgentSnapshotDetail::ShowStatementTexts() {
    QStringList lines;
    int n = 0;
    for (const auto& row : statatementList) {
        const QString number = QStringLiteral("Statement: ") + QString::number(++n);
        const QString text = row->STMT_TEXT.trimmed().isEmpty()
                                 ? QStringLiteral("No SQL query available at this time")
                                 : row->STMT_TEXT;
        lines << number + QStringLiteral(". Started at ") + StatementTime(row->STMT_START) +
                     QStringLiteral(".          Operation: ") + row->STMT_OPERATION
              << number + QStringLiteral(". Stopped at ") + StatementTime(row->STMT_STOP)
              << number + QStringLiteral(". Query: ") + text << QString(184, QLatin1Char('-'));
    }
    statementLines_ = lines;
    DDlMemo->setPlainText(lines.join(QLatin1Char('\n')));
    DDlMemo->moveCursor(QTextCursor::Start);
}

void TfmAgentSnapshotDetail::ShowStatementTotals() {
    for (const Total& total : Totals())
        field(total.edit)->setText(total.value(statatementList));
    const int count = int(statatementList.size());
    aaStmtAmount->setText(QString::number(count) + (count == 1 ? QStringLiteral(" Statement")
                                                               : QStringLiteral(" Statements")));
}

void TfmAgentSnapshotDetail::btnGetAplicationsClick() {
    InitializeData(thisagentID, thisExecutor);
    txtApplicationInformationCopied->clear();
}

void TfmAgentSnapshotDetail::btnCopyStatementsClick() {
    const QString rule(78, QLatin1Char('-'));
    QStringList lines{
        rule,
        QStringLiteral("Command issued by: ") + thisExecutor.trimmed(),
        QStringLiteral("Agent id assigned: ") + thisagentID.trimmed(),
        QStringLiteral("Number of statements running: ") + QString::number(statementCount_),
        QStringLiteral("Type of statements: ") + field("text_stmt_type")->text(),
        QStringLiteral("Statement operations: ") + field("text_stmt_operation")->text(),
        QStringLiteral("Total rows read: ") + field("text_rows_read")->text(),
        QStringLiteral("Total rows written: ") + field("text_rows_written")->text(),
        QStringLiteral("Query cost estimated: ") + field("text_query_cost_estimate")->text(),
        QStringLiteral("Cardinality estimated: ") + field("text_query_card_estimate")->text(),
        rule};
    lines << statementLines_;
    CopyLinesToClipboard(lines);
    txtApplicationInformationCopied->setText(AgentCopiedText);
}
