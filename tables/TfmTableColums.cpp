/*
 * Lists the columns of one table in a sortable, searchable grid and runs aggregate queries over
 * the selected column, appending each statement and its result to a read-only memo.
 * ShowTableColumns sets the table identity fields, then calls ColumGrigInitalize for the title and
 * btnRefreshGridClick to load. That order matters because the grid's loader reads TabSchema and
 * TabName when the load runs. Refreshes and selection changes re-run enableButtons, so the
 * aggregate and "More" buttons are enabled only while a row is selected. "More" reads the column's
 * catalog row again and opens the column properties window for it.
 */
#include "tables/TfmTableColums.h"

#include "objects/PropertyForm.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Handler.h"
#include "shell/ScreenFit.h"
#include "shell/WaitGuard.h"
#include "tables/TfmColumnProperties.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using TC = TTableColumn;

// Starting size of the window, used by SetUpPropertyWindow and again by FitWindowOnScreen once the
// layout is built.
constexpr int kColumnsWindowWidth = 980;
constexpr int kColumnsWindowHeight = 640;

// Each entry gives the object name, header, sort key, the field shown and the width in pixels. DK
// and DKOrder share the sort key DKORDER, so a header click on either one sorts by PARTKEYSEQ.
std::vector<Column<TC>> tableColumnColumns() {
    return {
        CountColumn<TC>("ColNo", "Col No.", "COLNO", &TC::COLNO, 55),
        TextColumn<TC>("ColumnName", "Column Name", "COLNAME", &TC::COLNAME, 200),
        TextColumn<TC>("DataType", "Data Type", "DATATYPE", &TC::TYPENAME, 110),
        CountColumn<TC>("Length", "Length", "LENGTH", &TC::LENGTH, 60),
        CountColumn<TC>("Scale", "Scale", "SCALE", &TC::SCALE, 50),
        TextColumn<TC>("Identity", "Identity", "IDENTITY", &TC::IDENTITY, 60),
        TextColumn<TC>("Nullable", "Nullable", "NULLABLE", &TC::NULLS, 60),
        TextColumn<TC>("Default", "Default", "DEFAULT", &TC::DEFAULT, 150),
        ImageColumn<TC>(
            "DK", "DK", "DKORDER",
            [](const TC& c) {
                // A PARTKEYSEQ of 0 or less gives no image. For example, a column with PARTKEYSEQ
                // 2 shows the key image here and 2 under DK Order.
                return c.PARTKEYSEQ > 0 ? QStringLiteral("ImagePrimarykey") : QString();
            },
            40),
        CountColumn<TC>("DKOrder", "DK Order", "DKORDER", &TC::PARTKEYSEQ, 70),
    };
}

// Holds one comparer for each sort key used in tableColumnColumns; a header's key must match one
// of these strings for its click to sort.
std::vector<SortField<TC>> tableColumnSortFields() {
    return {SortByNumber<TC>("COLNO", &TC::COLNO),       SortByText<TC>("COLNAME", &TC::COLNAME),
            SortByText<TC>("DATATYPE", &TC::TYPENAME),   SortByNumber<TC>("LENGTH", &TC::LENGTH),
            SortByNumber<TC>("SCALE", &TC::SCALE),       SortByText<TC>("IDENTITY", &TC::IDENTITY),
            SortByText<TC>("NULLABLE", &TC::NULLS),      SortByText<TC>("DEFAULT", &TC::DEFAULT),
            SortByNumber<TC>("DKORDER", &TC::PARTKEYSEQ)};
}

// Links an aggregate to its button's object name and caption. One table builds the buttons, finds
// them again by name and connects them.
struct AggregateButton {
    Aggregate aggregate;
    const char* name;
    const char* caption;
};
// The order of the entries is the order of the buttons in the bar.
constexpr AggregateButton kAggregateButtons[] = {
    {Aggregate::Count, "btnCount", "Count(*)"},
    {Aggregate::CountDistinct, "btnCountDistinct", "Count Distinct"},
    {Aggregate::Avg, "btnAVG", "AVG"},
    {Aggregate::Sum, "btnSum", "SUM"},
    {Aggregate::Min, "btnMin", "MIN"},
    {Aggregate::Max, "btnMAx", "MAX"},
};

// A legend row as rich text, with the key in bold followed by its explanation.
QLabel* legendLine(const char* key, const char* text, QWidget* parent) {
    return new QLabel(
        QStringLiteral("<b>%1</b> %2").arg(QLatin1StringView(key), QLatin1StringView(text)),
        parent);
}

} // namespace

// An empty search shows every row. Otherwise COLNO is searched as its decimal text, next to the
// name and type text.
DisplayList<TC> FilterTableColumns(const RowList<TC>& rows, const QString& text) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(rows, [&](const TC& c) {
        return search.foundInAny(c.COLNAME, c.TYPENAME, QString::number(c.COLNO));
    });
}

// Builds the window from top to bottom: title strip, search bar with buttons, count label and
// grid, hidden memo, then the legend and Close.
TfmTableColums::TfmTableColums(db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmTableColums"), QStringLiteral("Table Fields"),
                        kColumnsWindowWidth, kColumnsWindowHeight);
    auto* layout = new QVBoxLayout(this);
    textTablespacename = PropertyLabel("textTablespacename", this);
    AddPropertyTitleStrip(layout, textTablespacename);

    auto* bar = new QHBoxLayout;
    edtColumnName = new QLineEdit(this);
    edtColumnName->setObjectName(QStringLiteral("edtColumnName"));
    edtColumnName->setClearButtonEnabled(true);
    bar->addWidget(edtColumnName);
    for (const AggregateButton& b : kAggregateButtons)
        bar->addWidget(PropertyButton(b.name, b.caption, this));
    // The aggregate buttons are created only by name inside the loop above, so the named pointers
    // are fetched back with findChild. The names in kAggregateButtons must therefore stay unique
    // among the dialog's children.
    btnCount = findChild<QPushButton*>(QStringLiteral("btnCount"));
    btnCountDistinct = findChild<QPushButton*>(QStringLiteral("btnCountDistinct"));
    btnAVG = findChild<QPushButton*>(QStringLiteral("btnAVG"));
    btnSum = findChild<QPushButton*>(QStringLiteral("btnSum"));
    btnMin = findChild<QPushButton*>(QStringLiteral("btnMin"));
    btnMAx = findChild<QPushButton*>(QStringLiteral("btnMAx"));
    btnGetColumnProperties = PropertyButton("btnGetColumnProperties", "More", this);
    bar->addWidget(btnGetColumnProperties);
    bar->addStretch();
    layout->addLayout(bar);

    GridSetup<TC> setup;
    setup.names =
        GridNames{QStringLiteral("TableColumnGrig"), {}, {}, QStringLiteral("txtShownCount")};
    setup.columns = tableColumnColumns();
    setup.sortFields = tableColumnSortFields();
    TableColumnGrig = new Grid<TC>(std::move(setup), this);
    // The loader ignores its argument and reads TabSchema and TabName each time it runs, not when
    // it is set.
    TableColumnGrig->setLoader(
        [this](const QString&) { return GetTableColumnList(connection_, TabSchema, TabName); });
    TableColumnGrig->setFilter(FilterTableColumns);
    TableColumnGrig->bindSearchEdit(edtColumnName, false);
    layout->addWidget(TableColumnGrig->countLabel());
    layout->addWidget(TableColumnGrig, 1);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setMaximumHeight(110);
    // Stays hidden until the first aggregate or type note is written.
    Memo->hide();
    layout->addWidget(Memo);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QGridLayout;
    legend->addWidget(new QLabel(QStringLiteral("Grid Field Legend"), this), 0, 0);
    legend->addWidget(legendLine("Col No:", "Position (order) of the field in the table", this), 1,
                      0);
    legend->addWidget(legendLine("DK:", "Field is part of the distribution (hashing) Key", this), 2,
                      0);
    legend->addWidget(
        legendLine("DK Order:", "Position of the Field in the distribution Key", this), 3, 0);
    bottom->addLayout(legend);
    bottom->addStretch();
    btnClose = PropertyButton("btnClose", "Close", this);
    bottom->addWidget(btnClose, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // Each lambda captures its aggregate by value, so every button runs its own aggregate through
    // RunHandler.
    for (const AggregateButton& b : kAggregateButtons)
        connect(aggregateButton(b.aggregate), &QPushButton::clicked, this,
                [this, a = b.aggregate] { RunHandler(this, [&] { runAggregate(a); }); });
    connect(btnGetColumnProperties, &QPushButton::clicked, this,
            Guarded(this, &TfmTableColums::btnGetColumnPropertiesClick));
    ConnectCloseButton(this, btnClose);
    // The layout above shrinks the window to its hint: every column wants the full width.
    FitWindowOnScreen(this, QSize(kColumnsWindowWidth, kColumnsWindowHeight), true);
    // Runs on every refresh and selection change, and once now, so the buttons start disabled
    // before any rows are loaded.
    for (auto signal : {&GridView::refreshed, &GridView::selectionChanged})
        connect(TableColumnGrig, signal, this, &TfmTableColums::enableButtons);
    enableButtons();
}

TfmTableColums::~TfmTableColums() = default;

// Searches the six entries by aggregate and finds the button by object name. It returns nullptr
// for an aggregate that is not listed.
QPushButton* TfmTableColums::aggregateButton(Aggregate aggregate) const {
    for (const AggregateButton& b : kAggregateButtons)
        if (b.aggregate == aggregate)
            return findChild<QPushButton*>(QString::fromLatin1(b.name));
    return nullptr;
}

void TfmTableColums::ColumGrigInitalize() {
    textTablespacename->setText(QStringLiteral("Table: ") + TabSchema + QLatin1Char('.') + TabName);
}

void TfmTableColums::btnRefreshGridClick() {
    TableColumnGrig->load();
}

void TfmTableColums::enableButtons() {
    // Every aggregate acts on the selected column; one that does not apply to its type says
    // so in the memo.
    const bool selected = TableColumnGrig->selectedDisplayRow() != nullptr;
    for (const AggregateButton& b : kAggregateButtons)
        aggregateButton(b.aggregate)->setEnabled(selected);
    btnGetColumnProperties->setEnabled(selected);
}

// Does nothing without a selection. A type that does not suit the aggregate gets a note in the
// memo instead of a query. COUNT and COUNT DISTINCT results are read as BIGINT; the others are
// read as the column's own type, so AVG over a DECIMAL column is read as DECIMAL.
void TfmTableColums::runAggregate(Aggregate aggregate) {
    const TC* selected = TableColumnGrig->selectedDisplayRow();
    if (!selected)
        return;
    Memo->show();
    if (!AggregateApplies(aggregate, selected->TYPENAME)) {
        Memo->appendPlainText(QStringLiteral("No appropiate field type for this opperation"));
        return;
    }
    // RangePartitionWhereClause is passed through here, so every aggregate is limited to the same
    // rows.
    const QString statement =
        AggregateSql(aggregate, TabSchema, TabName, selected->COLNAME, RangePartitionWhereClause);
    const bool counting = aggregate == Aggregate::Count || aggregate == Aggregate::CountDistinct;
    HourglassGuard hourglass;
    const QString result = GetAggregateValue(
        connection_, statement, counting ? QStringLiteral("BIGINT") : selected->TYPENAME);
    Memo->appendPlainText(statement + QStringLiteral(": \t") + result);
}

// Reads the selected column's catalog row again by name. The hourglass is scoped to that read
// only, so it ends before any dialog opens.
void TfmTableColums::btnGetColumnPropertiesClick() {
    const TC* selected = TableColumnGrig->selectedDisplayRow();
    if (!selected)
        return;
    RowList<TColumn> rows;
    {
        HourglassGuard hourglass;
        rows = GetColumnList(connection_, selected->COLNAME, TabSchema, TabName, true,
                             App().Db2Release);
    }
    // An empty result means the column no longer matches the name loaded into the grid.
    if (rows.empty()) {
        Dialogs().error(this, QStringLiteral("The column ") + selected->COLNAME +
                                  QStringLiteral(" is no longer in the catalog"));
        return;
    }
    ShowColumnProperties(this, *rows.front());
}

// Modal window on the stack. It returns without showing when a name is given without a schema;
// when both are empty the window is still shown.
void ShowTableColumns(QWidget* parent, db::Connection& connection, const QString& schema,
                      const QString& name, const QString& type, const QString& clause) {
    if (schema.isEmpty() && !name.isEmpty())
        return;
    TfmTableColums window(connection, parent);
    window.TabSchema = schema;
    window.TabName = name;
    window.TabType = type;
    window.RangePartitionWhereClause = clause;
    window.ColumGrigInitalize();
    window.btnRefreshGridClick();
    Dialogs().exec(&window);
}
