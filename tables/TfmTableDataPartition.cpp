/*
 * Shows the data partitions of one table in a grid, together with the table's partitioning
 * expression. For the selected partition it writes ADD, ATTACH, DETACH or SELECT text into a memo,
 * and it opens the status, compression, skew and DDL windows. ShowTableDataPartitions sets
 * tableSchema and Tablename before btnRefreshGridClick, which loads the grid and then the
 * expression. The constructor sets host_.owner to this dialog, so windows opened through host_ get
 * it as owner. Row-action bindings enable the buttons for a selected row; the skew button also
 * needs more than one database partition.
 */
#include "tables/TfmTableDataPartition.h"

#include "objects/PropertyForm.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "shell/ScriptText.h"
#include "shell/SqlText.h"
#include "shell/WaitGuard.h"
#include "tables/DataPartitionReaders.h"
#include "tables/TableStatusLaunchers.h"
#include "tables/TfmTableDataPartitionCompressionStatus.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <initializer_list>

namespace {

using DP = TDataPartition;

constexpr int kPartitionsWindowWidth = 1180;
constexpr int kPartitionsWindowHeight = 660;

struct CodeImage {
    const char* code;
    const char* image;
};
// Maps status codes to images; any other code, including empty, shows ImageNormal.
constexpr CodeImage kPartitionStatusImages[] = {
    {"D", "ImageDetachedwitMQT"},
    {"I", "ImageIndexCleanup"},
    {"A", "ImageNewlyAttached"},
    {"L", "ImagelogicallyDetached"},
};
// Maps access modes to images; an unlisted mode gets an empty image name.
constexpr CodeImage kPartitionAccessImages[] = {
    {"F", "table_accessFull_Access"},
    {"D", "Table_Status_noData_Movement"},
    {"N", "ImageTable_Access_No_access"},
    {"R", "Imagetable_access_Read_Only"},
};

// Linear lookup where the first matching code wins; if nothing matches, otherwise is returned.
template <size_t N>
QString imageOfCode(const CodeImage (&images)[N], const QString& code, const char* otherwise) {
    for (const CodeImage& c : images)
        if (code == QLatin1String(c.code))
            return QLatin1String(c.image);
    return QLatin1String(otherwise);
}

std::vector<Column<DP>> partitionColumns() {
    return {
        CountColumn<DP>("dpid", "DbP. Id", "dpid", &DP::DATAPARTITIONID, 60),
        TextColumn<DP>("dpName", "DB Part. Name", "dpName", &DP::DATAPARTITIONNAME, 130),
        ImageColumn<DP>(
            "status", "Status", "status",
            [](const DP& r) {
                return imageOfCode(kPartitionStatusImages, r.STATUS, "ImageNormal");
            },
            55),
        TextColumn<DP>("lowvalue", "Low Value", "lowvalue", &DP::LOWVALUE, 110),
        TextColumn<DP>("highvalue", "High Value", "highvalue", &DP::HIGHVALUE, 110),
        TextColumn<DP>("lowinclusive", "L. Inclusive", "lowinclusive", &DP::LOWINCLUSIVE, 80),
        TextColumn<DP>("highinclusive", "H. Inclusive", "highinclusive", &DP::HIGHINCLUSIVE, 80),
        TextColumn<DP>("tbspace", "Table Space", "tbspace", &DP::TABSPACE, 120),
        TextColumn<DP>("longtbspace", "Long Table Space", "longtbspace", &DP::LONGTABSPACE, 130),
        ImageColumn<DP>(
            "mode", "Access Mode", "mode",
            [](const DP& r) { return imageOfCode(kPartitionAccessImages, r.ACCESS_MODE, ""); }, 90),
        DateTimeColumn<DP>("lastused", "Last Used", "lastused", &DP::LASTUSED, 150),
    };
}

std::vector<SortField<DP>> partitionSortFields() {
    return {SortByNumber<DP>("dpid", &DP::DATAPARTITIONID),
            SortByText<DP>("dpName", &DP::DATAPARTITIONNAME),
            SortByText<DP>("status", &DP::STATUS),
            SortByText<DP>("lowvalue", &DP::LOWVALUE),
            SortByText<DP>("highvalue", &DP::HIGHVALUE),
            SortByText<DP>("lowinclusive", &DP::LOWINCLUSIVE),
            SortByText<DP>("highinclusive", &DP::HIGHINCLUSIVE),
            SortByText<DP>("tbspace", &DP::TABSPACE),
            SortByText<DP>("longtbspace", &DP::LONGTABSPACE),
            SortByText<DP>("mode", &DP::ACCESS_MODE),
            SortByDateTime<DP>("lastused", &DP::LASTUSED)};
}

// Any value other than "Y", including empty, is treated as exclusive.
QString boundWord(const QString& inclusive) {
    return inclusive == QLatin1String("Y") ? QStringLiteral("inclusive")
                                           : QStringLiteral("exclusive");
}

// Case and surrounding spaces are ignored, so " maxvalue " counts as unbounded.
bool isUnboundedLimit(const QString& value) {
    const QString v = value.trimmed().toUpper();
    return v == QLatin1String("MINVALUE") || v == QLatin1String("MAXVALUE");
}

// Starts with a space so it can follow a partition name. For example, LOWVALUE 1 with LOWINCLUSIVE
// Y and HIGHVALUE 100 with HIGHINCLUSIVE N gives " starting from (1) inclusive ending at (100)
// exclusive".
QString boundsText(const DP& p) {
    return QStringLiteral(" starting from (") + p.LOWVALUE + QStringLiteral(") ") +
           boundWord(p.LOWINCLUSIVE) + QStringLiteral(" ending at (") + p.HIGHVALUE +
           QStringLiteral(") ") + boundWord(p.HIGHINCLUSIVE);
}

QPushButton* addGroupButton(QBoxLayout* layout, const char* name, const char* caption,
                            QWidget* parent) {
    QPushButton* button = PropertyButton(name, caption, parent);
    layout->addWidget(button);
    return button;
}

} // namespace

// ATTACH names a source table, and DETACH a target table, that takes the partition's name in the
// table's schema. ADD places the partition in its own TABSPACE.
QString DataPartitionCommand(PartitionCommand command, const QString& schema, const QString& name,
                             const DP& p) {
    const QString table = QStringLiteral("alter table ") + sql::QualifiedName(schema, name);
    const QString partition = sql::Identifier(p.DATAPARTITIONNAME);
    const QString partitionTable = sql::QualifiedName(schema, p.DATAPARTITIONNAME);
    switch (command) {
    case PartitionCommand::Add:
        // mid(1) drops the leading space of boundsText because a space is already added after the
        // partition name.
        return table + QStringLiteral(" add partition ") + partition + QLatin1Char(' ') +
               boundsText(p).mid(1) + QStringLiteral(" in ") + sql::Identifier(p.TABSPACE);
    case PartitionCommand::Attach:
        return table + QStringLiteral(" attach partition ") + partition + boundsText(p) +
               QStringLiteral(" from table ") + partitionTable;
    case PartitionCommand::Detach:
        return table + QStringLiteral(" detach partition ") + partition +
               QStringLiteral(" into table ") + partitionTable;
    }
    // Reached only for a command value outside the three cases.
    return {};
}

// "where 1 = 1" lets each bound append its own " and ..." without checking whether the other bound
// was added. A MINVALUE or MAXVALUE bound adds nothing. For example, expression YEAR with low 2020
// inclusive and high 2021 exclusive yields "... and YEAR >= 2020 ... and YEAR < 2021 ... with UR".
QString DataPartitionSelect(const QString& schema, const QString& name, const DP& p,
                            const QString& expression) {
    QString line = QStringLiteral("Select * from ") + sql::QualifiedName(schema, name) +
                   QStringLiteral(" where 1 = 1 ");
    if (!isUnboundedLimit(p.LOWVALUE))
        line += QStringLiteral(" and ") + expression +
                (p.LOWINCLUSIVE == QLatin1String("Y") ? QStringLiteral(" >= ")
                                                      : QStringLiteral(" > ")) +
                p.LOWVALUE + QLatin1Char(' ');
    if (!isUnboundedLimit(p.HIGHVALUE))
        line += QStringLiteral(" and ") + expression +
                (p.HIGHINCLUSIVE == QLatin1String("Y") ? QStringLiteral(" <=")
                                                       : QStringLiteral(" < ")) +
                p.HIGHVALUE + QLatin1Char(' ');
    return line + QStringLiteral(" with UR");
}

// Blank or whitespace-only text shows every row. Otherwise a row matches when the search is found
// in its name, status, tablespace or either bound.
DisplayList<DP> FilterDataPartitions(const RowList<DP>& rows, const QString& text) {
    if (text.trimmed().isEmpty())
        return AllRows(rows);
    const TextSearch search(text);
    return RowsWhere(rows, [&](const DP& p) {
        return search.foundInAny(p.DATAPARTITIONNAME, p.STATUS, p.TABSPACE, p.LOWVALUE,
                                 p.HIGHVALUE);
    });
}

TfmTableDataPartition::TfmTableDataPartition(const DdlHost& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    // Windows opened through host_ from this dialog are owned by it.
    host_.owner = this;
    SetUpPropertyWindow(this, QStringLiteral("TfmTableDataPartition"),
                        QStringLiteral("Table Data Partitions"), kPartitionsWindowWidth,
                        kPartitionsWindowHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    AddPropertyTitleStrip(layout, textTablespacename);

    SearchTableSchema = new QLineEdit(this);
    SearchTableSchema->setObjectName(QStringLiteral("SearchTableSchema"));
    SearchTableSchema->setClearButtonEnabled(true);
    SearchTableSchema->setMinimumWidth(220);
    GridSetup<DP> setup;
    setup.names =
        GridNames{QStringLiteral("GridDataPartition"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = partitionColumns();
    setup.sortFields = partitionSortFields();
    GridDataPartition = new Grid<DP>(std::move(setup), this);
    // Reads tableSchema and Tablename when the load runs, so callers set them before
    // btnRefreshGridClick.
    GridDataPartition->setLoader([this](const QString&) {
        return GetDataPartitionList(*host_.connection, tableSchema, Tablename);
    });
    GridDataPartition->setFilter(FilterDataPartitions);
    GridDataPartition->bindSearchEdit(SearchTableSchema, false);
    GridDataPartition->countLabel()->setMinimumWidth(170);
    auto* bar = new QHBoxLayout;
    bar->addWidget(SearchTableSchema);
    bar->addWidget(GridDataPartition->countLabel());
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(GridDataPartition, 1);

    auto* expression = new QHBoxLayout;
    expression->addWidget(new QLabel(QStringLiteral("Datapartition Expression:"), this));
    Text1 = PropertyLabel("Text1", this);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    expression->addWidget(Text1, 1);
    layout->addLayout(expression);

    auto* groups = new QHBoxLayout;
    Rectangle1 = new QGroupBox(QStringLiteral("Useful Data Partition Command Syntax"), this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    auto* commands = new QHBoxLayout(Rectangle1);
    btnDetachCmd = addGroupButton(commands, "btnDetachCmd", "Detach", Rectangle1);
    btnAttachPartitionSyntax =
        addGroupButton(commands, "btnAttachPartitionSyntax", "Attach", Rectangle1);
    btnSelectFromPartotionSyntax =
        addGroupButton(commands, "btnSelectFromPartotionSyntax", "Select *", Rectangle1);
    btnAddPartitionSyntax = addGroupButton(commands, "btnAddPartitionSyntax", "Add", Rectangle1);
    groups->addWidget(Rectangle1);
    auto* structure = new QGroupBox(QStringLiteral("Object Structure"), this);
    auto* structureButtons = new QHBoxLayout(structure);
    btnTableStatus = addGroupButton(structureButtons, "btnTableStatus", "Status", structure);
    DetailedDateSkewAnalysis =
        addGroupButton(structureButtons, "DetailedDateSkewAnalysis", "Detailed Skew", structure);
    btnCompressionStatus =
        addGroupButton(structureButtons, "btnCompressionStatus", "Compression", structure);
    groups->addWidget(structure);
    auto* ddl = new QGroupBox(QStringLiteral("Object DDL"), this);
    auto* ddlButtons = new QHBoxLayout(ddl);
    btnGetFullDDL = addGroupButton(ddlButtons, "btnGetFullDDL", "DDL", ddl);
    groups->addWidget(ddl);
    groups->addStretch();
    layout->addLayout(groups);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(120);
    Memo1->hide();
    layout->addWidget(Memo1);

    // Pairs each button with its handler so the loop below connects all of them through Guarded.
    const std::pair<QPushButton*, void (TfmTableDataPartition::*)()> handlers[] = {
        {btnAddPartitionSyntax, &TfmTableDataPartition::btnAddPartitionSyntaxClick},
        {btnAttachPartitionSyntax, &TfmTableDataPartition::btnAttachPartitionSyntaxClick},
        {btnDetachCmd, &TfmTableDataPartition::btnDetachCmdClick},
        {btnSelectFromPartotionSyntax, &TfmTableDataPartition::btnSelectFromPartotionSyntaxClick},
        {btnTableStatus, &TfmTableDataPartition::btnTableStatusClick},
        {btnCompressionStatus, &TfmTableDataPartition::btnCompressionStatusClick},
        {DetailedDateSkewAnalysis, &TfmTableDataPartition::DetailedDateSkewAnalysisClick},
        {btnGetFullDDL, &TfmTableDataPartition::btnGetFullDDLClick},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, Guarded(this, handler));
    // Ties the command group box and the status, compression and DDL buttons to the selected row.
    // The skew button additionally requires App().DbPartitionCount above 1.
    GridDataPartition->bindRowActions(
        {Rectangle1, btnTableStatus, btnCompressionStatus, btnGetFullDDL});
    GridDataPartition->bindRowAction(DetailedDateSkewAnalysis,
                                     [](const DP&) { return App().DbPartitionCount > 1; });
    FitWindowOnScreen(this, QSize(kPartitionsWindowWidth, kPartitionsWindowHeight), true);
}

TfmTableDataPartition::~TfmTableDataPartition() = default;

// Refreshes the Text1 label but not the dataPartitionExpression copy that the SELECT text uses.
void TfmTableDataPartition::btnRefreshGridClick() {
    GridDataPartition->load();
    LoadPartitionExpression();
}

void TfmTableDataPartition::LoadPartitionExpression() {
    HourglassGuard hourglass;
    Text1->setText(GetDataPartitionExpression(*host_.connection, tableSchema, Tablename));
}

// Each command is one entry of a script, as the preference writes generated scripts.
void TfmTableDataPartition::appendCommand(const QString& line) {
    // The usedb2clpsyntax preference chooses how the statement is written. The memo is shown on
    // the first command.
    Memo1->appendPlainText(script::FormFor(App().preferences.usedb2clpsyntax).statement(line));
    Memo1->show();
}

// Without a selected row nothing is appended.
void TfmTableDataPartition::appendCommandOf(PartitionCommand command) {
    if (const DP* row = GridDataPartition->selectedDisplayRow())
        appendCommand(DataPartitionCommand(command, tableSchema, Tablename, *row));
}

void TfmTableDataPartition::btnAddPartitionSyntaxClick() {
    appendCommandOf(PartitionCommand::Add);
}

void TfmTableDataPartition::btnAttachPartitionSyntaxClick() {
    appendCommandOf(PartitionCommand::Attach);
}

void TfmTableDataPartition::btnDetachCmdClick() {
    appendCommandOf(PartitionCommand::Detach);
}

// dataPartitionExpression is filled from Text1 on first use, after reading the expression again.
// If it is still empty, a message is shown and nothing is appended.
void TfmTableDataPartition::btnSelectFromPartotionSyntaxClick() {
    const DP* row = GridDataPartition->selectedDisplayRow();
    if (!row)
        return;
    if (dataPartitionExpression.isEmpty()) {
        LoadPartitionExpression();
        dataPartitionExpression = Text1->text();
    }
    if (dataPartitionExpression.isEmpty()) {
        Dialogs().message(
            this,
            QStringLiteral("The Data Partition Expression could not be found for this Table"));
        return;
    }
    appendCommand(DataPartitionSelect(tableSchema, Tablename, *row, dataPartitionExpression));
}

// Describes the partition as a table of type "T"/"TABLE" that carries the partition's name and id,
// for the status, skew and DDL windows that take a TTable.
TTable TfmTableDataPartition::partitionTable(const DP& row) const {
    TTable table;
    table.TABSCHEMA = tableSchema;
    table.TABNAME = Tablename;
    table.TABLE_TYPE = QStringLiteral("T");
    table.T_TYPE = QStringLiteral("TABLE");
    table.DATAPARTITIONNAME = row.DATAPARTITIONNAME;
    table.DATAPARTITIONID = row.DATAPARTITIONID;
    return table;
}

void TfmTableDataPartition::btnTableStatusClick() {
    if (const DP* row = GridDataPartition->selectedDisplayRow()) {
        const TTable table = partitionTable(*row);
        DisplayOneTableStatus(this, *host_.connection, &table);
    }
}

// The last argument is the message used when the partition has no compression status.
void TfmTableDataPartition::btnCompressionStatusClick() {
    if (const DP* row = GridDataPartition->selectedDisplayRow())
        ShowCompressionStatus(host_, tableSchema, Tablename, row->DATAPARTITIONNAME,
                              row->DATAPARTITIONID,
                              QStringLiteral("Table has no partition compression status build"));
}

void TfmTableDataPartition::DetailedDateSkewAnalysisClick() {
    if (const DP* row = GridDataPartition->selectedDisplayRow()) {
        const TTable table = partitionTable(*row);
        ShowTableDataSkew(this, *host_.connection, &table);
    }
}

void TfmTableDataPartition::btnGetFullDDLClick() {
    if (const DP* row = GridDataPartition->selectedDisplayRow()) {
        const TTable table = partitionTable(*row);
        ShowOneObjectDLL(host_, &table, QStringLiteral("ShowAll"));
    }
}

// The hourglass covers both the grid load and the expression read; focus then goes to the search
// field before the modal run.
void ShowTableDataPartitions(const DdlHost& host, const TTable& table) {
    TfmTableDataPartition window(host, host.owner);
    window.tableSchema = table.TABSCHEMA;
    window.Tablename = table.TABNAME;
    window.textTablespacename->setText(QStringLiteral("Table: ") + table.TABSCHEMA +
                                       QLatin1Char('.') + table.TABNAME);
    {
        HourglassGuard hourglass;
        window.btnRefreshGridClick();
    }
    window.SearchTableSchema->setFocus();
    Dialogs().exec(&window);
}
