/*
 * Shows the compression dictionary data of a table's data partitions, or of one of them, in a
 * sortable, searchable grid. ShowCompressionStatus reads the rows first, opens the window only
 * when rows came back, and hands them over through showRows. Each later load goes through the
 * grid's loader, which reads with the window's schema, table, partition id and execMode as they
 * are at that moment; the mode radio buttons change execMode and reload. The unit group and the
 * grid share the address of factor for the size columns. "Copy Results" writes the shown rows as
 * tab-separated lines with sizes in bytes.
 */
#include "tables/TfmTableDataPartitionCompressionStatus.h"

#include "objects/PropertyForm.h"
#include "shell/Dialogs.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/Resources.h"
#include "shell/ScreenFit.h"
#include "shell/SizeUnitGroup.h"
#include "shell/WaitGuard.h"
#include "tables/DataPartitionReaders.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>

namespace {

using CI = TDataPartitionCompressionInfo;

constexpr int kCompressionWindowWidth = 1100;
constexpr int kCompressionWindowHeight = 560;

// The dictionary sizes are bytes.
const data_Unit kDictBytes{QStringLiteral("Bytes"), 1};
// Each unit's number is its size in bytes: KB is 1024, MB is 1024*1024 and GB is 1024*1024*1024.
const data_Unit kDictKB{QStringLiteral("KB"), 1024};
const data_Unit kDictMB{QStringLiteral("MB"), 1048576};
const data_Unit kDictGB{QStringLiteral("GB"), 1073741824};

// The first string of each column is the same key that compressionSortFields uses, which is how a
// column finds the field it sorts by.
std::vector<Column<CI>> compressionColumns() {
    return {
        CountColumn<CI>("dpid", "DB Part. No.", "dpid", &CI::DATAPARTITIONID, 90),
        TextColumn<CI>("dbpartName", "DB Part. Name", "dbpartName", &CI::DATAPARTITIONNAME, 130),
        TextColumn<CI>("compressAttr", "Compress Attr", "compressAttr", &CI::COMPRESS_ATTR, 95),
        DateTimeColumn<CI>("buildDate", "Build Day", "buildDate", &CI::DICT_BUILD_DAY, 150),
        TextColumn<CI>("dictbuilder", "Dict. Builder", "dictbuilder", &CI::DICT_BUILDER, 120),
        CountColumn<CI>("RowsSampled", "Rows Sampled", "RowsSampled", &CI::ROWS_SAMPLED, 100),
        CountColumn<CI>("PercSaved", "Perc. Saved", "PercSaved", &CI::PERC_SAVED, 85),
        SizeColumn<CI>("compressDictSize", "Compress Dict Size", "compressDictSize",
                       &CI::COMPRESS_DICT_SIZE, 0, 130),
        SizeColumn<CI>("expandDictSize", "Expand Dict. Size", "expandDictSize",
                       &CI::EXPAND_DICT_SIZE, 0, 130),
    };
}

// Ids, row counts, percentages and sizes sort as numbers and the build day sorts as a date-time,
// so for example 10 comes after 9 rather than before it as text would.
std::vector<SortField<CI>> compressionSortFields() {
    return {SortByNumber<CI>("dpid", &CI::DATAPARTITIONID),
            SortByText<CI>("dbpartName", &CI::DATAPARTITIONNAME),
            SortByText<CI>("compressAttr", &CI::COMPRESS_ATTR),
            SortByDateTime<CI>("buildDate", &CI::DICT_BUILD_DAY),
            SortByText<CI>("dictbuilder", &CI::DICT_BUILDER),
            SortByNumber<CI>("RowsSampled", &CI::ROWS_SAMPLED),
            SortByNumber<CI>("PercSaved", &CI::PERC_SAVED),
            SortByNumber<CI>("compressDictSize", &CI::COMPRESS_DICT_SIZE),
            SortByNumber<CI>("expandDictSize", &CI::EXPAND_DICT_SIZE)};
}

// The "Dictionary Info" message, one entry per line; the empty entry gives the blank line between
// the two sections.
const char* const kDictionaryInfoLines[] = {
    "DICTIONARY BUILDER:",
    "Code path taken to build the dictionary which can be one of the following values:",
    "INSPECT = INSPECT ROWCOMPESTIMATE ",
    "LOAD = LOAD INSERT/REPLACE ",
    "NOT BUILT = no dictionary available  ",
    "REDISTRIBUTE = REDISTRIBUTE  ",
    "REORG = REORG RESETDICTIONARY ",
    "TABLE GROWTH = INSERT ",
    "TABLE FUNCTION = built by table function for the ESTIMATE option ",
    "",
    "Execution Mode Options: ",
    "REPORT -- Reports compression information as of last generation. This is the default "
    "value.",
    "ESTIMATE -- Generates new compression information based on the current table. Can take "
    "much longer than REPORT",
};

// The object name is what lets the button be found with findChild.
QRadioButton* modeButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// An empty search returns every row. Otherwise only the data partition name is matched; compress
// attribute, builder and sizes are never searched.
DisplayList<CI> FilterCompressionStatus(const RowList<CI>& rows, const QString& text) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows, [&](const CI& r) { return search.foundIn(r.DATAPARTITIONNAME); });
}

// Starts in REPORT mode with sizes in bytes, and the Report button is checked to match.
TfmTableDataPartitionCompressionStatus::TfmTableDataPartitionCompressionStatus(
    db::Connection& connection, QWidget* parent)
    : QDialog(parent), execMode(kCompressReport), factor(kDictBytes), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmTableDataPartitionCompressionStatus"),
                        QStringLiteral("Compression Status"), kCompressionWindowWidth,
                        kCompressionWindowHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    AddPropertyTitleStrip(layout, textTablespacename);

    auto* head = new QHBoxLayout;
    auto* modes = new QGroupBox(QStringLiteral("Execution Mode"), this);
    auto* modeRow = new QHBoxLayout(modes);
    RadioButtonReport = modeButton("RadioButtonReport", "Report", modes);
    RadioButtonEstimate = modeButton("RadioButtonEstimate", "Estimate", modes);
    // This runs before the toggled signals are connected below, so checking it here starts no
    // load; the first rows come from showRows or LoadCommpressStatus.
    RadioButtonReport->setChecked(true);
    modeRow->addWidget(RadioButtonReport);
    modeRow->addWidget(RadioButtonEstimate);
    head->addWidget(modes);
    // The unit group and the grid (setSizeUnit below) are both given the address of factor, so
    // they work from one shared unit value.
    units_ = new SizeUnitGroup(&factor, this);
    head->addWidget(NumberFormatBox(*units_,
                                    {{"rdMegaByte", "MB", kDictMB},
                                     {"rdGB", "GB", kDictGB},
                                     {"rdByte", "Bytes", kDictBytes},
                                     {"rdKB", "KB", kDictKB}},
                                    this));
    // The four unit buttons are made inside NumberFormatBox and found again by the object names
    // passed to it; findChild returns null for a name it cannot find.
    rdMegaByte = findChild<QRadioButton*>(QStringLiteral("rdMegaByte"));
    rdGB = findChild<QRadioButton*>(QStringLiteral("rdGB"));
    rdByte = findChild<QRadioButton*>(QStringLiteral("rdByte"));
    rdKB = findChild<QRadioButton*>(QStringLiteral("rdKB"));
    btnTableActualStatus = PropertyButton("btnTableActualStatus", "Dictionary Info", this);
    head->addWidget(btnTableActualStatus, 0, Qt::AlignBottom);
    head->addStretch();
    layout->addLayout(head);

    auto* bar = new QHBoxLayout;
    SearchTableName = new QLineEdit(this);
    SearchTableName->setObjectName(QStringLiteral("SearchTableName"));
    SearchTableName->setClearButtonEnabled(true);
    SearchTableName->setMinimumWidth(220);
    GridSetup<CI> setup;
    setup.names =
        GridNames{QStringLiteral("GridDataPartition"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = compressionColumns();
    setup.sortFields = compressionSortFields();
    GridDataPartition = new Grid<CI>(std::move(setup), this);
    GridDataPartition->setSizeUnit(&factor);
    // The search text argument is ignored. Because the lambda reads the members at load time, a
    // mode change made before load() is the mode the read uses.
    GridDataPartition->setLoader([this](const QString&) {
        return GetCompressionStatus(connection_, DBPartitionID, tableSchema, Tablename, execMode);
    });
    GridDataPartition->setFilter(FilterCompressionStatus);
    GridDataPartition->bindSearchEdit(SearchTableName, false);
    GridDataPartition->countLabel()->setMinimumWidth(170);
    btnCopyResult = PropertyButton("btnCopyResult", "Copy Results", this);
    txtInfoCopied = PropertyLabel("txtInfoCopied", this);
    for (QWidget* w : std::initializer_list<QWidget*>{
             SearchTableName, GridDataPartition->countLabel(), btnCopyResult, txtInfoCopied})
        bar->addWidget(w);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(GridDataPartition, 1);

    // toggled fires for the button being unchecked as well as for the one being checked. Each
    // handler returns on false, so a switch of mode causes only one load.
    connect(RadioButtonReport, &QRadioButton::toggled, this,
            [this](bool checked) { RunHandler(this, [&] { RadioButtonReportChange(checked); }); });
    connect(RadioButtonEstimate, &QRadioButton::toggled, this, [this](bool checked) {
        RunHandler(this, [&] { RadioButtonEstimateChange(checked); });
    });
    connect(units_, &SizeUnitGroup::unitChanged, this,
            &TfmTableDataPartitionCompressionStatus::redrawSizes);
    connect(btnTableActualStatus, &QPushButton::clicked, this,
            Guarded(this, &TfmTableDataPartitionCompressionStatus::btnTableActualStatusClick));
    connect(btnCopyResult, &QPushButton::clicked, this,
            Guarded(this, &TfmTableDataPartitionCompressionStatus::btnCopyResultClick));
    // Each refresh clears the "copied" note, so the note never refers to rows that are no longer
    // shown.
    connect(GridDataPartition, &GridView::refreshed, txtInfoCopied, &QLabel::clear);
    FitWindowOnScreen(this, QSize(kCompressionWindowWidth, kCompressionWindowHeight), true);
}

TfmTableDataPartitionCompressionStatus::~TfmTableDataPartitionCompressionStatus() = default;

// The hourglass lasts for the whole read that load() triggers through the loader.
void TfmTableDataPartitionCompressionStatus::LoadCommpressStatus() {
    HourglassGuard hourglass;
    GridDataPartition->load();
}

// Old lists are freed before the new rows are stored. filter() then applies whatever search text
// is already typed, and the first row is selected.
void TfmTableDataPartitionCompressionStatus::showRows(RowList<CI> rows) {
    GridDataPartition->freeLists();
    GridDataPartition->lists().setLoaded(std::move(rows));
    GridDataPartition->filter();
    GridDataPartition->selectRow(0);
}

void TfmTableDataPartitionCompressionStatus::RadioButtonReportChange(bool checked) {
    if (!checked)
        return;
    execMode = kCompressReport;
    LoadCommpressStatus();
}

// If the user declines, Report is checked again while both buttons have their signals blocked.
// Checking Report also unchecks Estimate, so without the blockers one of the two handlers would
// run and Report mode would be read again for nothing. execMode keeps its old value.
void TfmTableDataPartitionCompressionStatus::RadioButtonEstimateChange(bool checked) {
    if (!checked)
        return;
    if (!Dialogs().question(this, QStringLiteral("Running the Compression Report in ESTIMATE "
                                                 "execution Mode can take several Minutes. Are "
                                                 "you sure you want to proceed?"))) {
        const QSignalBlocker report(RadioButtonReport), estimate(RadioButtonEstimate);
        RadioButtonReport->setChecked(true);
        return;
    }
    execMode = kCompressEstimate;
    LoadCommpressStatus();
}

// Only the viewport is repainted and no rows are read again; the copy note is cleared because the
// units on screen have changed.
void TfmTableDataPartitionCompressionStatus::redrawSizes() {
    GridDataPartition->table()->viewport()->update();
    txtInfoCopied->clear();
}

void TfmTableDataPartitionCompressionStatus::btnTableActualStatusClick() {
    QStringList lines;
    for (const char* line : kDictionaryInfoLines)
        lines << QString::fromLatin1(line);
    Dialogs().message(this, lines.join(QLatin1Char('\n')));
}

// Rows come from the display list, so only the filtered rows, in their shown order, are copied.
// When no display list exists, only the five heading lines are returned. Build Day is the last
// column here although the grid shows it fourth, and only its date part is written.
QStringList TfmTableDataPartitionCompressionStatus::copyLines() const {
    // The sizes are written in bytes, whatever unit is shown: the header says so.
    QStringList lines{QStringLiteral("Table:") + tableSchema + QLatin1Char('.') + Tablename +
                          QStringLiteral(".     Data Partition name: ") + DBPartitionName,
                      QString(), QStringLiteral("Execution Mode: ") + execMode, QString(),
                      QStringLiteral("DB Part. No.\tDb Part Name\tCompress Attr.\tDict. "
                                     "Builder\tRow Sampled\tPerc. Saved\tCompress Dictionary "
                                     "Size(Bytes)\tExpand Dictionary Size(Bytes)\tBuild Day")};
    if (const DisplayList<CI>* rows = GridDataPartition->lists().display())
        for (const CI* r : *rows)
            lines << QStringList{FormatCount(qint64(r->DATAPARTITIONID)),
                                 r->DATAPARTITIONNAME,
                                 r->COMPRESS_ATTR,
                                 r->DICT_BUILDER,
                                 FormatCount(r->ROWS_SAMPLED),
                                 FormatCount(r->PERC_SAVED),
                                 FormatCount(r->COMPRESS_DICT_SIZE),
                                 FormatCount(r->EXPAND_DICT_SIZE),
                                 FormatDate(r->DICT_BUILD_DAY.date())}
                         .join(QLatin1Char('\t'));
    return lines;
}

// The note stays until a refresh or a unit change clears it.
void TfmTableDataPartitionCompressionStatus::btnCopyResultClick() {
    CopyLinesToClipboard(copyLines());
    txtInfoCopied->setText(
        QStringLiteral("Grid Content copied  to Clipboard in a tab delimited format"));
}

// The window lives on the stack, so it is modal and is destroyed when this returns. Example:
// schema S, name T and partition P1 give the title "Table: S.T (P1)"; an empty partition name
// leaves off the part in brackets.
void ShowCompressionStatus(const DdlHost& host, const QString& schema, const QString& name,
                           const QString& partitionName, int partitionId,
                           const QString& noDictionaryMessage) {
    TfmTableDataPartitionCompressionStatus window(*host.connection, host.owner);
    window.tableSchema = schema;
    window.Tablename = name;
    window.DBPartitionName = partitionName;
    window.DBPartitionID = partitionId;
    QString title = QStringLiteral("Table: ") + schema + QLatin1Char('.') + name;
    if (!partitionName.isEmpty())
        title += QStringLiteral(" (") + partitionName + QLatin1Char(')');
    window.textTablespacename->setText(title);
    RowList<CI> rows;
    {
        // The hourglass is scoped to the read alone, so it has ended before any message or the
        // window is shown.
        HourglassGuard hourglass;
        rows = GetCompressionStatus(*host.connection, partitionId, schema, name, window.execMode);
    }
    // When there are no rows, the caller's message goes to the owner and the window is never
    // shown.
    if (rows.empty()) {
        Dialogs().message(host.owner, noDictionaryMessage);
        return;
    }
    // The rows just read are the window's first load.
    window.showRows(std::move(rows));
    // Shows the window modally once the first rows are in place.
    Dialogs().exec(&window);
}

// A row without a data partition name passes -1, which asks for every data partition of the table.
// Otherwise the row's own DATAPARTITIONID selects that one partition.
void ShowTableCompressionStatus(const DdlHost& host, const TTable& table) {
    const QString partition = table.DATAPARTITIONNAME;
    ShowCompressionStatus(host, table.TABSCHEMA, table.TABNAME, partition,
                          partition.isEmpty() ? -1 : table.DATAPARTITIONID,
                          QStringLiteral("Table has no partition Compression Status Build"));
}
