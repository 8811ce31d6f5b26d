// The grid hot path on 100,000 and 1,000,000 Tables rows: a keystroke filter, the
// marked-only filter, mark-all, sorts, the tab-delimited copy and one screen of cell reads;
// the same filter and sorts the stock Qt way (QStandardItemModel under
// QSortFilterProxyModel) for comparison. Run: ./build/bench/bench_grid
#include "model/ApplicationRows.h"
#include "shell/grid/Grid.h"
#include "shell/grid/TableGridColumns.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <random>
#include <vector>

namespace {

// Builds count synthetic Tables rows; the generator has a fixed seed, so every call with the same
// count yields the same rows and each run filters and sorts identical data.
RowList<TTable> MakeTables(int count) {
    std::mt19937 random(42);
    const QStringList schemas = {"SYSCAT",  "SYSIBM",  "APP", "SALES",   "HR",
                                 "FINANCE", "STAGING", "DWH", "ARCHIVE", "TOOLS"};
    const QStringList words = {"ORDERS", "CUSTOMER", "ITEM",     "LEDGER",  "EVENT", "PAYMENT",
                               "STOCK",  "INVOICE",  "SHIPMENT", "ACCOUNT", "AUDIT", "PRICE"};
    // Repeated entries weight the draw: TABLE is three of six entries, so about half the rows get
    // it.
    const QStringList types = {"TABLE", "TABLE", "TABLE", "VIEW", "ALIAS", "MQT TABLE"};
    const QStringList properties = {"", "", "COLUMN ORG", "TABLE"};
    const QStringList compressions = {"NO", "ROW", "VALUE", ""};
    const QStringList modes = {"", "ADAPTIVE", "STATIC"};
    const QDateTime base(QDate(2020, 1, 1), QTime(0, 0));
    RowList<TTable> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TTable>(NewTable());
        // RECORDNUM and TABLEID both equal the row's position, so the loaded order is also
        // ascending by both.
        row->RECORDNUM = i;
        row->TABLEID = i;
        // A schema is one of ten names plus a number below 50, e.g. SALES17, which gives at most
        // 500 distinct schemas.
        row->TABSCHEMA = schemas[random() % schemas.size()] + QString::number(random() % 50);
        // The trailing i makes every TABNAME unique though the two words repeat; of all the words
        // and schema names drawn here, only ORDERS contains the keystrokes ORD and ORDE.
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
        // STATS_TIME falls up to 100,000,000 seconds (a little over three years) after 2020-01-01,
        // so the date sort gets spread-out keys; the other times are fixed offsets from it.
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
    // Builds the grid for count rows and loads it once; FixtureFor then shares the fixture with
    // every benchmark of that size.
    explicit Fixture(int count) {
        GridSetup<TTable> setup;
        setup.names = NamesFor<TTable>("GridTableSearch", "txtShownCount");
        setup.columns = TableColumns();
        setup.sortFields = TableSortFields();
        // The grid keeps a pointer to the member sort, which is declared before grid and so is
        // destroyed after it.
        setup.sortState = &sort;
        grid = std::make_unique<Grid<TTable>>(std::move(setup));
        grid->setIndexedFilter(TableSearchFields(), FilterTableList);
        grid->setCopyColumns(TableCopyColumns());
        // The loader ignores its text argument and builds count rows with MakeTables, so
        // load(QString()) gets the same rows every time.
        grid->setLoader([count](const QString&) { return MakeTables(count); });
        grid->load(QString());

        // The search index is built by the load; one keystroke more touches the rest.
        grid->filter(QStringLiteral("ORD"));
        grid->filter(QString());
    }

    // The stock way, built on first use: one item per cell of the searched columns and
    // the sorted number.
    QSortFilterProxyModel& stockProxy() {
        // Built lazily: the source model is set only at the end of the first call, so later calls
        // return at once and the benchmarks of our grid never pay for the stock model.
        if (proxy.sourceModel())
            return proxy;
        const int count = int(grid->lists().loaded()->size());
        // Seven columns: schema, name, type, property, compression with mode, column count and
        // stats time; the Sort wrappers address columns 1, 5 and 6.
        stock.setColumnCount(7);
        stock.setRowCount(count);
        const RowList<TTable>& rows = *grid->lists().loaded();
        for (int r = 0; r < count; ++r) {
            const TTable& t = *rows[r];
            stock.setItem(r, 0, new QStandardItem(t.TABSCHEMA));
            stock.setItem(r, 1, new QStandardItem(t.TABNAME));
            stock.setItem(r, 2, new QStandardItem(t.T_TYPE));
            stock.setItem(r, 3, new QStandardItem(t.T_PROPERTY));
            // Compression and mode are joined with a space into one searched cell, e.g. "ROW
            // ADAPTIVE".
            stock.setItem(r, 4, new QStandardItem(t.COMPRESSION + ' ' + t.ROWCOMPMODE));
            auto* cols = new QStandardItem;
            // The count and the stats time go in as int and QDateTime rather than text, so the
            // proxy sorts them by value.
            cols->setData(t.COLCOUNT, Qt::DisplayRole);
            stock.setItem(r, 5, cols);
            auto* stats = new QStandardItem;
            stats->setData(t.STATS_TIME, Qt::DisplayRole);
            stock.setItem(r, 6, stats);
        }
        // The source is set last, so the early return above only ever sees a filled model.
        proxy.setSourceModel(&stock);
        // -1 makes the filter match a keystroke in any column rather than in one key column.
        proxy.setFilterKeyColumn(-1);
        // Case-sensitive matching spares the proxy any case folding per cell.
        proxy.setFilterCaseSensitivity(Qt::CaseSensitive);
        // A view on the proxy means each filter and sort reaches a view as it would in a window;
        // the offscreen view is never shown.
        stockView.setModel(&proxy);
        return proxy;
    }

    // Member order matters on destruction: the view goes before the proxy, the proxy before the
    // stock model it reads, and grid before the sort state it points to.
    SortState sort;
    std::unique_ptr<Grid<TTable>> grid;
    QStandardItemModel stock;
    QSortFilterProxyModel proxy;
    QTableView stockView;
};

// One fixture per row count, built on first request and kept until exit, so each size is generated
// once; every benchmark must therefore leave the grid and proxy unfiltered, unsorted and unmarked,
// which each does after its loop.
Fixture& FixtureFor(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[count];
    if (!fixture)
        fixture = std::make_unique<Fixture>(count);
    return *fixture;
}

// Two keystrokes, alternately, so that neither side can skip an unchanged filter.
const char* Keystroke(std::int64_t i) {
    // Odd i gives ORDE and even i gives ORD, so the sequence runs ORD, ORDE, ORD, ...
    return i % 2 ? "ORDE" : "ORD";
}

void Filter_Ours(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state)
        f.grid->filter(QString::fromLatin1(Keystroke(i++)));
    // Reports how many rows the last keystroke left shown; clearing the filter afterwards returns
    // the shared grid to all rows.
    state.counters["shown"] = f.grid->lists().displayCount();
    f.grid->filter(QString());
}

void Filter_Stock(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    QSortFilterProxyModel& proxy = f.stockProxy();
    for (auto _ : state)
        proxy.setFilterFixedString(QString::fromLatin1(Keystroke(i++)));
    // The proxy's rowCount is the stock side's shown count, set beside the one Filter_Ours
    // reports.
    state.counters["shown"] = proxy.rowCount();
    proxy.setFilterFixedString(QString());
}

// The display list alone: the substring search row by row, and over the search index
// the grid builds once per load.
void DisplayList_RowScan(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    std::int64_t i = 0;
    // DoNotOptimize keeps the returned list from being optimized away, so the whole scan is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FilterTableRows(*f.grid->lists().loaded(), QString::fromLatin1(Keystroke(i++))));
}

void DisplayList_Indexed(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    // A separate index over the same loaded rows, built before the loop so only the lookup is
    // timed.
    SearchIndex<TTable> index(TableSearchFields());
    index.build(*f.grid->lists().loaded(), 0);
    std::int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterTableList(index, QString::fromLatin1(Keystroke(i++))));
}

void SearchIndexBuild(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    SearchIndex<TTable> index(TableSearchFields());
    // Rebuilds the index over every loaded row in each iteration; only the last build survives
    // until the function returns.
    for (auto _ : state)
        index.build(*f.grid->lists().loaded(), 0);
}

void MarkedOnly(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    const RowList<TTable>& rows = *f.grid->lists().loaded();
    // Marks every tenth row directly in the row data before timing, e.g. 10,000 of 100,000 rows.
    for (std::size_t r = 0; r < rows.size(); r += 10)
        rows[r]->CHECKED = true;
    for (auto _ : state)
        f.grid->showMarkedOnly(true);
    state.counters["shown"] = f.grid->lists().displayCount();
    // markAll(false) clears the marks set above and showMarkedOnly(false) returns to all rows.
    f.grid->markAll(false);
    f.grid->showMarkedOnly(false);
}

void MarkAll(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    // Alternates marking and unmarking so that each iteration changes every row's mark; the final
    // markAll(false) leaves all rows unmarked.
    bool marked = true;
    for (auto _ : state) {
        f.grid->markAll(marked);
        marked = !marked;
    }
    f.grid->markAll(false);
}

// Times one sort of the shown rows, by the grid's sort key (Ours) or by a stock proxy column; the
// starting order is restored in the untimed part of each iteration.
template <bool Ours> void Sort(benchmark::State& state, const char* key, int stockColumn) {
    Fixture& f = FixtureFor(int(state.range(0)));
    QSortFilterProxyModel* proxy = Ours ? nullptr : &f.stockProxy();
    bool ascending = true;
    for (auto _ : state) {
        state.PauseTiming(); // every sort starts from the loaded order
        // An empty filter is how the grid is brought back to loaded order, and sort(-1) brings the
        // proxy back to source order.
        if (Ours)
            f.grid->filter(QString());
        else
            proxy->sort(-1);
        state.ResumeTiming();
        if (Ours)
            f.grid->sortBy(QString::fromLatin1(key));
        else
            proxy->sort(stockColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        // The stock direction flips each iteration, so it alternates ascending and descending.
        ascending = !ascending;
    }
    // Leaves grid and proxy in loaded order for the next benchmark; proxy is null when our grid
    // was the one sorted.
    f.grid->filter(QString());
    if (proxy)
        proxy->sort(-1);
}

// Text sort by table name; stock column 1 holds TABNAME.
void SortText_Ours(benchmark::State& state) {
    Sort<true>(state, "Table Name", 1);
}
void SortText_Stock(benchmark::State& state) {
    Sort<false>(state, "Table Name", 1);
}
// Number sort by column count; stock column 5 holds COLCOUNT.
void SortNumber_Ours(benchmark::State& state) {
    Sort<true>(state, "Cols", 5);
}
void SortNumber_Stock(benchmark::State& state) {
    Sort<false>(state, "Cols", 5);
}

// Date-time sort by stats time; stock column 6 holds STATS_TIME.
void SortDateTime_Ours(benchmark::State& state) {
    Sort<true>(state, "Stats Date", 6);
}
void SortDateTime_Stock(benchmark::State& state) {
    Sort<false>(state, "Stats Date", 6);
}

void Copy(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.grid->copyText());
    // QString holds UTF-16 at two bytes per code unit, so e.g. 30,000,000 characters of copy text
    // show as 60 MB.
    state.counters["MB"] = double(f.grid->copyText().size()) * 2 / 1e6;
}

// What one repaint asks: every cell of 40 rows in the middle of the list.
void ScreenReads(benchmark::State& state) {
    Fixture& f = FixtureFor(int(state.range(0)));
    QAbstractItemModel* model = f.grid->model();
    // Starts halfway down the model, e.g. rows 500,000 to 500,039 of 1,000,000.
    const int first = model->rowCount() / 2;
    for (auto _ : state)
        for (int row = first; row < first + 40; ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                // Text, check state and decoration are the three roles asked of each cell.
                const QModelIndex index = model->index(row, column);
                benchmark::DoNotOptimize(model->data(index, Qt::DisplayRole));
                benchmark::DoNotOptimize(model->data(index, Qt::CheckStateRole));
                benchmark::DoNotOptimize(model->data(index, Qt::DecorationRole));
            }
}

// Every benchmark runs at both sizes, reports in milliseconds and is timed by wall clock rather
// than by the CPU time of the benchmark thread.
#define GRID_BENCH(fn)                                                                             \
    BENCHMARK(fn)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()
// The measured side runs five times and is judged by its median: the machine is shared.
#define TARGET_BENCH(fn) GRID_BENCH(fn)->Repetitions(5)->ReportAggregatesOnly(true)
TARGET_BENCH(Filter_Ours);
GRID_BENCH(Filter_Stock);
GRID_BENCH(DisplayList_RowScan);
GRID_BENCH(DisplayList_Indexed);
GRID_BENCH(SearchIndexBuild);
GRID_BENCH(MarkedOnly);
GRID_BENCH(MarkAll);
TARGET_BENCH(SortText_Ours);
GRID_BENCH(SortText_Stock);
TARGET_BENCH(SortNumber_Ours);
GRID_BENCH(SortNumber_Stock);
TARGET_BENCH(SortDateTime_Ours);
GRID_BENCH(SortDateTime_Stock);
TARGET_BENCH(Copy);
// One screen takes microseconds, so it is reported in microseconds; the reporter converts it to
// milliseconds like the rest.
BENCHMARK(ScreenReads)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Heap bytes in use (small blocks and mapped large ones).
double HeapBytes() {
    // In glibc's mallinfo2, uordblks counts bytes allocated in the arenas and hblkhd bytes in
    // separately mapped blocks; their sum is the heap in use.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A value as a reader produces it: its own heap text, not a shared literal.
QString Fresh(const QString& text) {
    // Copies the characters into a new allocation, so a measured row owns its text as read rows
    // do; a literal's data would not appear on the heap at all.
    return QString(text.constData(), text.size());
}

// A catalog row of 20 columns, the shape of SYSCAT.COLUMNS as a Columns grid keeps it.
struct CatalogColumnRow {
    int RECORNUM{};
    QString TABSCHEMA, TABNAME, COLNAME;
    int COLNO{};
    QString TYPESCHEMA, TYPENAME;
    int LENGTH{}, SCALE{};
    QString DEFAULTVALUE, NULLS;
    int KEYSEQ{}, PARTKEYSEQ{};
    QString IDENTITY, GENERATED, REMARKS;
    double COLCARD{}, AVGCOLLEN{};
    QDateTime STATS_TIME;
    bool CHECKED = false;
};

// Heap growth from building count rows with make, divided by count: it includes the vector's
// reserved pointers, each row's own allocation and the text each row owns.
template <class Row, class Make> double BytesPerRow(int count, Make make) {
    const double before = HeapBytes();
    RowList<Row> rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(std::make_unique<Row>(make(i)));
    // Measured before returning, while rows still holds everything; the rows are freed when the
    // function returns.
    return (HeapBytes() - before) / count;
}

void PrintMemory(Fixture& f, int count) {
    const QDateTime base(QDate(2026, 1, 1), QTime(0, 0));
    // An applications row whose texts are all fresh copies; AGENT_ID and APPL_ID are built per row
    // and so differ from row to row.
    const double applications = BytesPerRow<TApplication_Info>(count, [&](int i) {
        TApplication_Info a;
        a.RECORDNO = i;
        a.AGENT_ID = QString::number(10000 + i);
        a.STMT_OPERATION = Fresh("Execute");
        a.CLIENT_PLATFORM_DESC = Fresh("Linux/x86-64");
        a.APPL_STATUS_DESC = Fresh("UOW Waiting");
        a.COORD_PARTITION_NUM = Fresh("0");
        a.STATUS_CHANGE_TIME = base.addSecs(i);
        a.APPL_NAME = Fresh("db2bp");
        // %1 takes a twelve-digit number plus i, so each APPL_ID is unique.
        a.APPL_ID = QStringLiteral("*LOCAL.db2inst1.%1").arg(261212104500 + i);
        a.SEQUENCE_NO = Fresh("00001");
        a.AUTH_ID = Fresh("DB2INST1");
        a.CLIENT_NNAME = Fresh("dbhost01");
        a.CLIENT_PRDID = Fresh("SQL10014");
        a.INPUT_DB_ALIAS = Fresh("SAMPLE");
        a.CLIENT_DB_ALIAS = Fresh("SAMPLE");
        a.DB_NAME = Fresh("SAMPLE");
        a.DB_PATH = Fresh("/home/db2inst1/db2inst1/NODE0000/SQL00001/MEMBER0000/");
        a.EXECUTION_ID = Fresh("db2inst1");
        a.CORR_TOKEN = Fresh("*LOCAL.db2inst1.261212104500");
        return a;
    });
    // TABNAME changes every 20 rows and COLNAME cycles through 20 values, e.g. i = 45 gives
    // ORDERS_2 and COLUMN_5.
    const double columns = BytesPerRow<CatalogColumnRow>(count, [&](int i) {
        CatalogColumnRow c;
        c.RECORNUM = i;
        c.TABSCHEMA = Fresh("SALES") + QString::number(i % 40);
        c.TABNAME = QStringLiteral("ORDERS_%1").arg(i / 20);
        c.COLNAME = QStringLiteral("COLUMN_%1").arg(i % 20);
        c.COLNO = i % 20;
        c.TYPESCHEMA = Fresh("SYSIBM");
        c.TYPENAME = Fresh("VARCHAR");
        c.LENGTH = 40;
        c.DEFAULTVALUE = Fresh("");
        c.NULLS = Fresh("Y");
        c.IDENTITY = Fresh("N");
        c.GENERATED = Fresh("");
        c.REMARKS = Fresh("");
        c.STATS_TIME = base.addSecs(i);
        return c;
    });
    const RowList<TTable>& loaded = *f.grid->lists().loaded();
    // Clears any filter so that the display list holds every loaded row when its capacity is read.
    f.grid->filter(QString());
    // An index built here over the same loaded rows supplies the index size through bytes().
    SearchIndex<TTable> index(TableSearchFields());
    index.build(loaded, 0);
    // Capacity rather than size is counted, since reserved slots take memory too; e.g. a capacity
    // of 100,000 with 8-byte pointers is 800,000 bytes, 8 per row.
    const double display = double(f.grid->lists().display()->capacity() * sizeof(TTable*));
    std::printf("\nMemory per loaded row (%d rows, heap bytes in use):\n", count);
    std::printf("  applications row (TApplication_Info): %8.0f bytes\n", applications);
    std::printf("  20-column catalog row (a Columns row): %7.0f bytes\n", columns);
    std::printf("  display list + search index of the Tables grid: %.1f + %.1f = %.1f bytes per "
                "row (target under 40)\n",
                display / count, double(index.bytes()) / count,
                (display + double(index.bytes())) / count);
}

// Keeps each run's time per iteration for the comparison printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keeps single runs and the median of repeated ones; the repeated benchmarks report only
        // aggregates, so their median is what gets stored. Time per iteration comes in the run's
        // own unit and is scaled to milliseconds, e.g. 2,500 µs times 1,000 over 1,000,000 is 2.5
        // ms.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"))
                millis[run.run_name.str()] =
                    run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        // Passes the runs on, so the console output is the usual one.
        ConsoleReporter::ReportRuns(runs);
    }
    // Keyed by full run name, which begins with function name and size, e.g.
    // "Filter_Ours/1000000/".
    std::map<std::string, double> millis;
};

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is created, so the offscreen platform plugin is chosen and no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed default locale keeps any locale-dependent text the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A second per benchmark unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    // A writable array because benchmark::Initialize takes char*; it lives until main returns.
    char minTime[] = "--benchmark_min_time=1";
    const bool minTimeGiven = std::any_of(args.begin(), args.end(), [](const char* arg) {
        // 20 is the length of --benchmark_min_time, so the flag matches with or without its
        // =value.
        return std::strncmp(arg, "--benchmark_min_time", 20) == 0;
    });
    if (!minTimeGiven)
        args.insert(args.begin() + 1, minTime);
    int count = int(args.size());
    // Initialize may remove the flags it consumes, updating count and the array.
    benchmark::Initialize(&count, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Returns the first recorded time whose name starts with prefix, or -1 when no such run
    // happened, e.g. one excluded by --benchmark_filter.
    auto timeOf = [&](const std::string& prefix) {
        for (const auto& [name, ms] : reporter.millis)
            if (name.rfind(prefix, 0) == 0)
                return ms;
        return -1.0;
    };
    std::printf("\nOurs against stock Qt (QStandardItemModel + QSortFilterProxyModel):\n");
    struct Target {
        const char* what;
        const char* rows;
        double ms; // at most; 0: none
    };
    const Target targets[] = {
        {"Filter", "100000", 0},       {"Filter", "1000000", 16},
        {"SortText", "100000", 0},     {"SortText", "1000000", 300},
        {"SortNumber", "100000", 0},   {"SortNumber", "1000000", 100},
        {"SortDateTime", "100000", 0}, {"SortDateTime", "1000000", 100},
    };
    for (const Target& t : targets) {
        // The trailing slash keeps the prefix for 100000 from matching runs of 1000000.
        const double ours = timeOf(std::string(t.what) + "_Ours/" + t.rows + "/");
        const double stock = timeOf(std::string(t.what) + "_Stock/" + t.rows + "/");
        // A missing run of ours prints nothing; a missing stock run or a zero target just drops
        // that part of the line.
        if (ours <= 0)
            continue;
        std::printf("  %-12s %8s rows: %9.2f ms", t.what, t.rows, ours);
        if (stock > 0)
            std::printf(" / %9.2f ms = %.4f (%.0fx faster)", stock, ours / stock, stock / ours);
        if (t.ms > 0)
            std::printf("  target %.0f ms: %s", t.ms, ours <= t.ms ? "met" : "MISSED");
        std::printf("\n");
    }
    // Copy has no stock counterpart, so only its time against the target is printed.
    for (const Target& t : {Target{"Copy", "100000", 100}, Target{"Copy", "1000000", 1000}}) {
        // Copy carries no _Ours suffix, so its prefix is the name and size alone.
        const double ours = timeOf(std::string(t.what) + "/" + t.rows + "/");
        if (ours > 0)
            std::printf("  %-12s %8s rows: %9.2f ms  target %.0f ms: %s\n", t.what, t.rows, ours,
                        t.ms, ours <= t.ms ? "met" : "MISSED");
    }
    // The memory figures use the 100,000-row fixture, which is built here if no benchmark of that
    // size ran.
    PrintMemory(FixtureFor(100000), 100000);
    benchmark::Shutdown();
    return 0;
}
