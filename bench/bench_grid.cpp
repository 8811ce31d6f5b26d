// The grid hot path on 100,000 and 1,000,000 Tables rows: a keystroke filter, the
// marked-only filter, mark-all, sorts, the tab-delimited copy and one screen of cell reads;
// the same filter and sorts the stock Qt way (QStandardItemModel under
// QSortFilterProxyModel) for comparison. Run: ./build/bench/bench_grid
#include "shell/grid/Grid.h"
#include "shell/grid/TableGridColumns.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

namespace {

RowList<TTable> MakeTables(int count) {
    std::mt19937 random(42);
    const QStringList schemas = {"SYSCAT",  "SYSIBM",  "APP", "SALES",   "HR",
                                 "FINANCE", "STAGING", "DWH", "ARCHIVE", "TOOLS"};
    const QStringList words = {"ORDERS", "CUSTOMER", "ITEM",     "LEDGER",  "EVENT", "PAYMENT",
                               "STOCK",  "INVOICE",  "SHIPMENT", "ACCOUNT", "AUDIT", "PRICE"};
    const QStringList types = {"TABLE", "TABLE", "TABLE", "VIEW", "ALIAS", "MQT TABLE"};
    const QStringList properties = {"", "", "COLUMN ORG", "TABLE"};
    const QStringList compressions = {"NO", "ROW", "VALUE", ""};
    const QStringList modes = {"", "ADAPTIVE", "STATIC"};
    const QDateTime base(QDate(2020, 1, 1), QTime(0, 0));
    RowList<TTable> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TTable>(NewTable());
        row->RECORDNUM = i;
        row->TABLEID = i;
        row->TABSCHEMA = schemas[random() % schemas.size()] + QString::number(random() % 50);
        row->TABNAME = words[random() % words.size()] + QLatin1Char('_') +
                       words[random() % words.size()] + QLatin1Char('_') + QString::number(i);
        row->T_TYPE = types[random() % types.size()];
        row->T_PROPERTY = properties[random() % properties.size()];
        row->COMPRESSION = compressions[random() % compressions.size()];
        row->ROWCOMPMODE = modes[random() % modes.size()];
        row->TBSPACE = QStringLiteral("USERSPACE1");
        row->OWNER = QStringLiteral("DB2INST1");
        row->STATUS = QStringLiteral("N");
        row->ACCESS_MODE = QStringLiteral("F");
        row->COLCOUNT = int(random() % 300);
        row->STATS_TIME = base.addSecs(qint64(random() % 100000000));
        row->CREATE_TIME = row->STATS_TIME.addDays(-30);
        row->ALTER_TIME = row->STATS_TIME;
        row->LASTUSED = row->STATS_TIME.addDays(3);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Our grid and the stock model over the same rows.
struct Fixture {
    explicit Fixture(int count) {
        GridSetup<TTable> setup;
        setup.names = NamesFor<TTable>("GridTableSearch", "txtShownCount");
        setup.columns = TableColumns();
        setup.sortFields = TableSortFields();
        setup.sortState = &sort;
        grid = std::make_unique<Grid<TTable>>(std::move(setup));
        grid->setIndexedFilter(TableSearchFields(), FilterTableList);
        grid->setCopyColumns(TableCopyColumns());
        grid->setLoader([count](const QString&) { return MakeTables(count); });
        grid->load(QString());

        // The stock way: one item per cell of the searched columns and the sorted number.
        stock.setColumnCount(6);
        stock.setRowCount(count);
        const RowList<TTable>& rows = *grid->lists().loaded();
        for (int r = 0; r < count; ++r) {
            const TTable& t = *rows[r];
            stock.setItem(r, 0, new QStandardItem(t.TABSCHEMA));
            stock.setItem(r, 1, new QStandardItem(t.TABNAME));
            stock.setItem(r, 2, new QStandardItem(t.T_TYPE));
            stock.setItem(r, 3, new QStandardItem(t.T_PROPERTY));
            stock.setItem(r, 4, new QStandardItem(t.COMPRESSION + ' ' + t.ROWCOMPMODE));
            auto* cols = new QStandardItem;
            cols->setData(t.COLCOUNT, Qt::DisplayRole);
            stock.setItem(r, 5, cols);
        }
        proxy.setSourceModel(&stock);
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseSensitive);
        stockView.setModel(&proxy);

        // The search index is built by the load; one keystroke more touches the rest.
        grid->filter(QStringLiteral("ORD"));
        grid->filter(QString());
    }

    SortState sort;
    std::unique_ptr<Grid<TTable>> grid;
    QStandardItemModel stock;
    QSortFilterProxyModel proxy;
    QTableView stockView;
};

Fixture& FixtureFor(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[count];
    if (!fixture)
        fixture = std::make_unique<Fixture>(count);
    return *fixture;
}

// Two keystrokes, alternately, so that neither side can skip an unchanged filter.
const char* Keystroke(std::int64_t i) {
    return i % 2 ? "ORDE" : "ORD";
}

void Filter_Ours(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state)
        f.grid->filter(QString::fromLatin1(Keystroke(i++)));
    state.counters["shown"] = f.grid->lists().displayCount();
    f.grid->filter(QString());
}

void Filter_Stock(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state)
        f.proxy.setFilterFixedString(QString::fromLatin1(Keystroke(i++)));
    state.counters["shown"] = f.proxy.rowCount();
    f.proxy.setFilterFixedString(QString());
}

// The display list alone: the substring search row by row, and over the search index
// the grid builds once per load.
void DisplayList_RowScan(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FilterTableRows(*f.grid->lists().loaded(), QString::fromLatin1(Keystroke(i++))));
}

void DisplayList_Indexed(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    SearchIndex<TTable> index(TableSearchFields());
    index.build(*f.grid->lists().loaded(), 0);
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterTableList(index, QString::fromLatin1(Keystroke(i++))));
}

void SearchIndexBuild(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    SearchIndex<TTable> index(TableSearchFields());
    for (auto _ : state)
        index.build(*f.grid->lists().loaded(), 0);
}

void MarkedOnly(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    const RowList<TTable>& rows = *f.grid->lists().loaded();
    for (std::size_t r = 0; r < rows.size(); r += 10)
        rows[r]->CHECKED = true;
    for (auto _ : state)
        f.grid->showMarkedOnly(true);
    state.counters["shown"] = f.grid->lists().displayCount();
    f.grid->markAll(false);
    f.grid->showMarkedOnly(false);
}

void MarkAll(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    bool marked = true;
    for (auto _ : state) {
        f.grid->markAll(marked);
        marked = !marked;
    }
    f.grid->markAll(false);
}

template <bool Ours> void Sort(benchmark::State& state, const char* key, int stockColumn) {
    Fixture& f = FixtureFor(int(state.range(0)));
    bool ascending = true;
    for (auto _ : state) {
        state.PauseTiming(); // every sort starts from the loaded order
        if (Ours)
            f.grid->filter(QString());
        else
            f.proxy.sort(-1);
        state.ResumeTiming();
        if (Ours)
            f.grid->sortBy(QString::fromLatin1(key));
        else
            f.proxy.sort(stockColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
    f.grid->filter(QString());
    f.proxy.sort(-1);
}

void SortText_Ours(benchmark::State& state) {
    Sort<true>(state, "Table Name", 1);
}
void SortText_Stock(benchmark::State& state) {
    Sort<false>(state, "Table Name", 1);
}
void SortNumber_Ours(benchmark::State& state) {
    Sort<true>(state, "Cols", 5);
}
void SortNumber_Stock(benchmark::State& state) {
    Sort<false>(state, "Cols", 5);
}

void Copy(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.grid->copyText());
}

// What one repaint asks: every cell of 40 rows in the middle of the list.
void ScreenReads(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    QAbstractItemModel* model = f.grid->model();
    const int first = model->rowCount() / 2;
    for (auto _ : state)
        for (int row = first; row < first + 40; ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                benchmark::DoNotOptimize(model->data(index, Qt::DisplayRole));
                benchmark::DoNotOptimize(model->data(index, Qt::CheckStateRole));
                benchmark::DoNotOptimize(model->data(index, Qt::DecorationRole));
            }
}

#define GRID_BENCH(fn)                                                                             \
    BENCHMARK(fn)                                                                                  \
        ->Arg(100000)                                                                              \
        ->Arg(1000000)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->UseRealTime()                                                                            \
        ->MinTime(1)
GRID_BENCH(Filter_Ours);
GRID_BENCH(Filter_Stock);
GRID_BENCH(DisplayList_RowScan);
GRID_BENCH(DisplayList_Indexed);
GRID_BENCH(SearchIndexBuild);
GRID_BENCH(MarkedOnly);
GRID_BENCH(MarkAll);
GRID_BENCH(SortText_Ours);
GRID_BENCH(SortText_Stock);
GRID_BENCH(SortNumber_Ours);
GRID_BENCH(SortNumber_Stock);
GRID_BENCH(Copy);
BENCHMARK(ScreenReads)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps each run's time per iteration for the comparison printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                millis[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millis;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOurs over stock Qt (QStandardItemModel + QSortFilterProxyModel):\n");
    auto timeOf = [&](const std::string& prefix) {
        for (const auto& [name, ms] : reporter.millis)
            if (name.rfind(prefix, 0) == 0)
                return ms;
        return -1.0;
    };
    for (const char* what : {"Filter", "SortText", "SortNumber"})
        for (const char* rows : {"100000", "1000000"}) {
            const double ours = timeOf(std::string(what) + "_Ours/" + rows + "/");
            const double stock = timeOf(std::string(what) + "_Stock/" + rows + "/");
            if (ours <= 0 || stock <= 0)
                continue;
            std::printf("  %-10s %8s rows: %9.2f ms / %9.2f ms = %.4f (%.0fx faster)\n", what, rows,
                        ours, stock, ours / stock, stock / ours);
        }
    benchmark::Shutdown();
    return 0;
}
