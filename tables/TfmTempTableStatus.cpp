#include "tables/TfmTempTableStatus.h"

#include "objects/DdlLaunchers.h"
#include "objects/PropertyForm.h"
#include "shell/Formatting.h"
#include "shell/Handler.h"
#include "shell/SizeUnitGroup.h"
#include "shell/WaitGuard.h"
#include "tables/TempTableReaders.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <utility>

namespace {

using TempStatusRow = TTempTableStatus;
using TempSizeRow = TTempMultipleTableSize;

constexpr int kTempStatusWidth = 1290;
constexpr int kTempStatusHeight = 660;

// One total of the window: its edit and the field it sums in each view (none: not shown
// in that view); sizes are KB shown in the window's unit.
struct TempStatusTotal {
    const char* edit;
    const char* label;
    bool size;
    double TempStatusRow::*statusField;
    double TempSizeRow::*sizeField;
};
constexpr TempStatusTotal kTempRowTotals[] = {
    {"edtRowsread", "Read:", false, &TempStatusRow::ROWS_READ, &TempSizeRow::ROWSREAD},
    {"edtRowsInserted", "Inserted:", false, &TempStatusRow::ROWS_INSERTED,
     &TempSizeRow::ROWSINSERTED},
    {"edtRowsUpdated", "Updated:", false, &TempStatusRow::ROWS_UPDATED, &TempSizeRow::ROWSUPDATED},
    {"edtRowsDeleted", "Deleted:", false, &TempStatusRow::ROWS_DELETED, &TempSizeRow::ROWSDELETED},
    {"edtTablescan", "Table Scans:", false, &TempStatusRow::TABLE_SCANS, nullptr},
};
constexpr TempStatusTotal kTempSizeTotals[] = {
    {"edtLData", "Data:", true, &TempStatusRow::DATA_OBJECT_L_PAGES, &TempSizeRow::DATALSIZE},
    {"edtLIndex", "Index:", true, &TempStatusRow::INDEX_OBJECT_L_PAGES, &TempSizeRow::INDEXLSIZE},
    {"edtLXml", "XDA:", true, &TempStatusRow::XDA_OBJECT_L_PAGES, &TempSizeRow::XMLLSIZE},
    {"edtLLOB", "LOB:", true, &TempStatusRow::LOB_OBJECT_L_PAGES, &TempSizeRow::LOBLSIZE},
    {"edtLLong", "Long:", true, &TempStatusRow::LONG_OBJECT_L_PAGES, &TempSizeRow::LONGLSIZE},
};

// Every header sorts by the field it shows; the size headers by the KB values.
std::vector<Column<TempStatusRow>> StatusViewColumns() {
    return {
        CountColumn<TempStatusRow>("Node", "Node", "node", &TempStatusRow::DBPARTITIONNUM, 60),
        CountColumn<TempStatusRow>("TableScans1", "Table Scans", "tablescans",
                                   &TempStatusRow::TABLE_SCANS, 85),
        CountColumn<TempStatusRow>("RowsRead1", "Rows Read", "rowsread", &TempStatusRow::ROWS_READ,
                                   90),
        CountColumn<TempStatusRow>("RowsInserted1", "Rows Inserted", "rowinserted",
                                   &TempStatusRow::ROWS_INSERTED, 95),
        CountColumn<TempStatusRow>("RowsUpdated1", "Rows Updated", "rowupdated",
                                   &TempStatusRow::ROWS_UPDATED, 95),
        CountColumn<TempStatusRow>("RowsDeleted1", "Rows Deleted", "rowdeleted",
                                   &TempStatusRow::ROWS_DELETED, 95),
        SizeColumn<TempStatusRow>("DataL1", "Data (Logical)", "dataP",
                                  &TempStatusRow::DATA_OBJECT_L_PAGES, 0, 100),
        SizeColumn<TempStatusRow>("IndexL1", "Index (Logical)", "IndexP",
                                  &TempStatusRow::INDEX_OBJECT_L_PAGES, 0, 100),
        SizeColumn<TempStatusRow>("LobL1", "LOB (Logical)", "LobP",
                                  &TempStatusRow::LOB_OBJECT_L_PAGES, 0, 100),
        SizeColumn<TempStatusRow>("XMll1", "XDA (Logical)", "xmlP",
                                  &TempStatusRow::XDA_OBJECT_L_PAGES, 0, 100),
        SizeColumn<TempStatusRow>("Longl1", "Long (Logical)", "longP",
                                  &TempStatusRow::LONG_OBJECT_L_PAGES, 0, 100),
    };
}

std::vector<SortField<TempStatusRow>> StatusViewSortFields() {
    return {SortByNumber<TempStatusRow>("node", &TempStatusRow::DBPARTITIONNUM),
            SortByNumber<TempStatusRow>("tablescans", &TempStatusRow::TABLE_SCANS),
            SortByNumber<TempStatusRow>("rowsread", &TempStatusRow::ROWS_READ),
            SortByNumber<TempStatusRow>("rowinserted", &TempStatusRow::ROWS_INSERTED),
            SortByNumber<TempStatusRow>("rowupdated", &TempStatusRow::ROWS_UPDATED),
            SortByNumber<TempStatusRow>("rowdeleted", &TempStatusRow::ROWS_DELETED),
            SortByNumber<TempStatusRow>("dataP", &TempStatusRow::DATA_OBJECT_L_PAGES),
            SortByNumber<TempStatusRow>("IndexP", &TempStatusRow::INDEX_OBJECT_L_PAGES),
            SortByNumber<TempStatusRow>("LobP", &TempStatusRow::LOB_OBJECT_L_PAGES),
            SortByNumber<TempStatusRow>("xmlP", &TempStatusRow::XDA_OBJECT_L_PAGES),
            SortByNumber<TempStatusRow>("longP", &TempStatusRow::LONG_OBJECT_L_PAGES)};
}

std::vector<Column<TempSizeRow>> SizeViewColumns() {
    return {
        TextColumn<TempSizeRow>("tabschema", "Tab. Schema", "tabschema", &TempSizeRow::TABSCHEMA,
                                110),
        TextColumn<TempSizeRow>("tabname", "Tab. Name", "tabname", &TempSizeRow::TABNAME, 150),
        TextColumn<TempSizeRow>(
            "appid", "App id.", "appid",
            [](const TempSizeRow& m) { return FormatGeneral(m.APPLICATION_ID); }, 60),
        CountColumn<TempSizeRow>("RowsRead2", "Rows Read", "rowsread", &TempSizeRow::ROWSREAD, 90),
        CountColumn<TempSizeRow>("RowsInserted2", "Rows Inserted", "rowinserted",
                                 &TempSizeRow::ROWSINSERTED, 95),
        CountColumn<TempSizeRow>("RowsUpdated2", "Rows Updated", "rowupdated",
                                 &TempSizeRow::ROWSUPDATED, 95),
        CountColumn<TempSizeRow>("RowsDeleted2", "Rows Deleted", "rowdeleted",
                                 &TempSizeRow::ROWSDELETED, 95),
        SizeColumn<TempSizeRow>("DataL2", "Data (Logical)", "dataP", &TempSizeRow::DATALSIZE, 0,
                                100),
        SizeColumn<TempSizeRow>("IndexL2", "Index (Logical)", "IndexP", &TempSizeRow::INDEXLSIZE, 0,
                                100),
        SizeColumn<TempSizeRow>("LobL2", "LOB (Logical)", "LobP", &TempSizeRow::LOBLSIZE, 0, 100),
        SizeColumn<TempSizeRow>("XMll2", "XDA (Logical)", "xmlP", &TempSizeRow::XMLLSIZE, 0, 100),
        SizeColumn<TempSizeRow>("Longl2", "Long (Logical)", "longP", &TempSizeRow::LONGLSIZE, 0,
                                100),
    };
}

std::vector<SortField<TempSizeRow>> SizeViewSortFields() {
    return {SortByText<TempSizeRow>("tabschema", &TempSizeRow::TABSCHEMA),
            SortByText<TempSizeRow>("tabname", &TempSizeRow::TABNAME),
            SortByNumber<TempSizeRow>("appid", &TempSizeRow::APPLICATION_ID),
            SortByNumber<TempSizeRow>("rowsread", &TempSizeRow::ROWSREAD),
            SortByNumber<TempSizeRow>("rowinserted", &TempSizeRow::ROWSINSERTED),
            SortByNumber<TempSizeRow>("rowupdated", &TempSizeRow::ROWSUPDATED),
            SortByNumber<TempSizeRow>("rowdeleted", &TempSizeRow::ROWSDELETED),
            SortByNumber<TempSizeRow>("dataP", &TempSizeRow::DATALSIZE),
            SortByNumber<TempSizeRow>("IndexP", &TempSizeRow::INDEXLSIZE),
            SortByNumber<TempSizeRow>("LobP", &TempSizeRow::LOBLSIZE),
            SortByNumber<TempSizeRow>("xmlP", &TempSizeRow::XMLLSIZE),
            SortByNumber<TempSizeRow>("longP", &TempSizeRow::LONGLSIZE)};
}

// The size view's search: schema or name holding the text, in any letter case.
DisplayList<TempSizeRow> FilterTempSizeList(const RowList<TempSizeRow>& rows, const QString& text) {
    const TextSearch search(text);
    if (search.isEmpty())
        return AllRows(rows);
    return RowsWhere(
        rows, [&](const TempSizeRow& m) { return search.foundInAny(m.TABSCHEMA, m.TABNAME); });
}

template <class Row> double TempTotalOf(const Grid<Row>* grid, double Row::*field) {
    double sum = 0;
    if (grid && field)
        if (const DisplayList<Row>* rows = grid->lists().display())
            for (const Row* row : *rows)
                sum += row->*field;
    return sum;
}

QLineEdit* TempReadOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The main window's progress panel for the guard's life: hidden also when a read fails.
class TempSizeProgress {
public:
    TempSizeProgress(const DdlHost& host, int count) : host_(host) {
        if (host_.showProgress)
            host_.showProgress(QStringLiteral("Calculating the size of Tables. Please wait..."),
                               count);
        RepaintNow();
    }
    ~TempSizeProgress() {
        if (host_.hideProgress)
            host_.hideProgress();
    }
    TempSizeProgress(const TempSizeProgress&) = delete;
    TempSizeProgress& operator=(const TempSizeProgress&) = delete;

    void step(int done) {
        if (host_.stepProgress)
            host_.stepProgress(done);
        RepaintNow();
    }

private:
    const DdlHost& host_;
};

} // namespace

TfmTempTableStatus::TfmTempTableStatus(db::Connection& connection, bool singleView, QWidget* parent)
    : QDialog(parent), singleTableView(singleView), connection_(connection) {
    SetUpPropertyWindow(this, QStringLiteral("TfmTempTableStatus"),
                        QStringLiteral("Temp Table Status "), kTempStatusWidth, kTempStatusHeight);
    setFixedSize(kTempStatusWidth, kTempStatusHeight);
    sort_.ColumnToSortBy = QStringLiteral("node");
    auto* layout = new QVBoxLayout(this);
    txtTableSpaceName = PropertyLabel("txtTableSpaceName", this);
    AddPropertyTitleStrip(layout, txtTableSpaceName);

    auto* top = new QHBoxLayout;
    units_ = new SizeUnitGroup(&factor, this);
    top->addWidget(NumberFormatBox(*units_,
                                   {{"rdKB", "KB", {QStringLiteral("KB"), 1}},
                                    {"rdMegaByte", "MB", {QStringLiteral("MB"), 1024}},
                                    {"rdGB", "GB", {QStringLiteral("GB"), 1048576}},
                                    {"rdTB", "TB", {QStringLiteral("TB"), 1073741824}}},
                                   this));
    btnGetTempTables = PropertyButton("btnGetTempTables", "Refresh", this);
    top->addWidget(btnGetTempTables, 0, Qt::AlignBottom);
    auto* info = new QGridLayout;
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> infoEdits[] = {
        {&edtModuleSchema, {"edtModuleSchema", "Table Schema:"}},
        {&edtModuleName, {"edtModuleName", "Table Name:"}},
        {&edtPartId, {"edtPartId", "App id:"}},
        {&edDatapartName, {"edDatapartName", "App. Name:"}}};
    int at = 0;
    for (const auto& [edit, names] : infoEdits) {
        *edit = TempReadOnlyEdit(names.first, this);
        (*edit)->setAlignment(Qt::AlignLeft);
        info->addWidget(new QLabel(QString::fromLatin1(names.second), this), at / 2, (at % 2) * 2,
                        Qt::AlignRight);
        info->addWidget(*edit, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    top->addLayout(info, 1);
    layout->addLayout(top);
    buildTotals(layout);

    auto* searchBar = new QHBoxLayout;
    SearchTableName = new QLineEdit(this);
    SearchTableName->setObjectName(QStringLiteral("SearchTableName"));
    SearchTableName->setClearButtonEnabled(true);
    searchBar->addWidget(SearchTableName);
    layout->addLayout(searchBar);

    const QString countName = QStringLiteral("txtShownCountOfTableSpacesFoundSkedView");
    if (singleTableView) {
        GridSetup<TempStatusRow> setup;
        setup.names = GridNames{QStringLiteral("Grid"), {}, {}, countName};
        setup.columns = StatusViewColumns();
        setup.sortFields = StatusViewSortFields();
        setup.sortState = &sort_;
        statusGrid = new Grid<TempStatusRow>(std::move(setup), this);
        statusGrid->setSizeUnit(&factor);
        statusGrid->setLoader([this](const QString&) {
            return GetTempTableStatus(connection_, tempTableSchema, tempTableName, tab_file_id);
        });
        // The single-table view shows no count text and has nothing to search.
        statusGrid->countLabel()->hide();
        SearchTableName->setEnabled(false);
    } else {
        GridSetup<TempSizeRow> setup;
        setup.names = GridNames{QStringLiteral("Grid"), {}, {}, countName};
        setup.columns = SizeViewColumns();
        setup.sortFields = SizeViewSortFields();
        setup.sortState = &sort_;
        sizeGrid = new Grid<TempSizeRow>(std::move(setup), this);
        sizeGrid->setSizeUnit(&factor);
        sizeGrid->setLoader([this](const QString&) { return readSizes(); });
        sizeGrid->setFilter(FilterTempSizeList);
        sizeGrid->bindSearchEdit(SearchTableName, false);
        connect(sizeGrid, &GridView::refreshed, this, &TfmTempTableStatus::DisplayTotals);
    }
    searchBar->addWidget(shownGrid()->countLabel());
    searchBar->addStretch();
    layout->addWidget(shownGrid(), 1);

    connect(units_, &SizeUnitGroup::unitChanged, this, &TfmTempTableStatus::unitChanged);
    connect(btnGetTempTables, &QPushButton::clicked, this,
            Guarded(this, &TfmTempTableStatus::btnGetTempTablesClick));
}

TfmTempTableStatus::~TfmTempTableStatus() = default;

GridView* TfmTempTableStatus::shownGrid() const {
    return statusGrid ? static_cast<GridView*>(statusGrid) : sizeGrid;
}

void TfmTempTableStatus::buildTotals(QBoxLayout* layout) {
    // Each group on a line of its own, so that every total shows whole.
    auto group = [this, layout](const char* title) {
        auto* line = new QHBoxLayout;
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        line->addWidget(box);
        line->addStretch();
        layout->addLayout(line);
        return new QHBoxLayout(box);
    };
    auto addTotal = [this](QHBoxLayout* box, const char* edit, const char* label) {
        auto* text = new QLabel(QString::fromLatin1(label), this);
        QLineEdit* value = TempReadOnlyEdit(edit, this);
        // Room for "1,234,567,890" and "123,456.7".
        value->setMinimumWidth(110);
        text->setBuddy(value);
        box->addWidget(text);
        box->addWidget(value);
        return std::pair{text, value};
    };
    QHBoxLayout* rows = group("Rows Modified");
    for (const TempStatusTotal& total : kTempRowTotals) {
        const auto [text, value] = addTotal(rows, total.edit, total.label);
        if (!total.sizeField) { // the table scans total stays hidden
            text->hide();
            value->hide();
        }
    }
    QHBoxLayout* sizes = group("Logical Size");
    for (const TempStatusTotal& total : kTempSizeTotals)
        addTotal(sizes, total.edit, total.label);
    edtLTotal = addTotal(sizes, "edtLTotal", "Total:").second;
}

void TfmTempTableStatus::InitializeData() {
    txtTableSpaceName->setText(QStringLiteral("Table: ") + tempTableSchema + QLatin1Char('.') +
                               tempTableName);
    edtModuleSchema->setText(tempTableSchema);
    edtModuleName->setText(tempTableName);
    edtPartId->setText(FormatGeneral(app_id));
    edDatapartName->setText(app_name);
}

void TfmTempTableStatus::DisplayTotals() {
    double sizeSum = 0;
    auto show = [this, &sizeSum](const TempStatusTotal& total) {
        const double sum = statusGrid ? TempTotalOf(statusGrid, total.statusField)
                                      : TempTotalOf(sizeGrid, total.sizeField);
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(total.edit));
        if (!total.size) {
            edit->setText(FormatCount(sum));
            return;
        }
        sizeSum += sum;
        edit->setText(FormatInUnit(sum, factor, 1));
    };
    for (const TempStatusTotal& total : kTempRowTotals)
        show(total);
    for (const TempStatusTotal& total : kTempSizeTotals)
        show(total);
    edtLTotal->setText(FormatInUnit(sizeSum, factor, 1));
}

void TfmTempTableStatus::GetTableInfo(const QString& schema, const QString& name, double fileId) {
    tempTableSchema = schema;
    tempTableName = name;
    tab_file_id = fileId;
    auto fill = [this] {
        InitializeData();
        DisplayTotals();
    };
    try {
        HourglassGuard hourglass;
        statusGrid->load();
    } catch (...) {
        fill();
        throw;
    }
    fill();
}

RowList<TempSizeRow> TfmTempTableStatus::readSizes() {
    RowList<TempSizeRow> rows;
    const int count = int(this_temp_table_list.size());
    try {
        for (int i = 0; i < count; ++i) {
            const TTemp_table_list& key = this_temp_table_list[size_t(i)];
            rows.push_back(std::make_unique<TempSizeRow>(GetTempMultipleTableSize(
                connection_, key.tab_schema, key.tab_Name, key.file_id, key.app_id)));
            if (sizeProgress_)
                sizeProgress_(i + 1, count);
        }
    } catch (...) {
        // The rows read so far stay shown; the error goes on after the grid is filled.
        sizeReadError_ = std::current_exception();
    }
    return rows;
}

void TfmTempTableStatus::loadSizesKeepingError() {
    sizeReadError_ = nullptr;
    sizeGrid->load(SearchTableName->text());
    txtTableSpaceName->setText(QStringLiteral("Multiple Table Selection"));
    if (sizeReadError_)
        std::rethrow_exception(std::exchange(sizeReadError_, nullptr));
}

void TfmTempTableStatus::LoadSizes(const DdlHost& progress) {
    HourglassGuard hourglass;
    TempSizeProgress panel(progress, int(this_temp_table_list.size()));
    sizeProgress_ = [&panel](int done, int) { panel.step(done); };
    const auto forget = qScopeGuard([this] { sizeProgress_ = nullptr; });
    loadSizesKeepingError();
}

void TfmTempTableStatus::sortAgainAsLast() {
    // A header sort flips the direction first: flipped here, the last direction stays.
    sort_.SortDirection = !sort_.SortDirection;
    const QString key = sort_.ColumnToSortBy;
    if (statusGrid)
        statusGrid->sortBy(key);
    else
        sizeGrid->sortBy(key);
}

void TfmTempTableStatus::btnGetTempTablesClick() {
    if (statusGrid) {
        GetTableInfo(tempTableSchema, tempTableName, tab_file_id);
        sortAgainAsLast();
        return;
    }
    QLabel* count = sizeGrid->countLabel();
    sizeProgress_ = [count](int done, int total) {
        count->setText(QStringLiteral("processing %1 of %2").arg(done).arg(total));
        RepaintNow();
    };
    const auto forget = qScopeGuard([this] { sizeProgress_ = nullptr; });
    const auto sortAfter = qScopeGuard([this] { sortAgainAsLast(); });
    loadSizesKeepingError();
}

void TfmTempTableStatus::unitChanged() {
    if (statusGrid)
        statusGrid->refresh();
    else
        sizeGrid->refresh();
    DisplayTotals();
}
