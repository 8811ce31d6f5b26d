// A catalog of 100,000 tables in one tablespace, each with an index, a primary key and a
// trigger, and one table with 1,000 columns, indexes, foreign keys and checks:
// - the "Table Space Table List" window: its read against stepping the same statement with
//   plain sqlite3, a keystroke's filter, the type popup, header sorts, mark-all and copy;
// - the Tables, Indexes, Constraints and Triggers tabs: load, a keystroke, a header click;
// - the windows of the wide table: its indexes, constraints and references, and the DDL of
//   its indexes and constraints (read constraint by constraint: linear, not quadratic).
// Run: ./build/bench/bench_catalog_windows (the catalog takes some seconds to generate).
#include "objects/DdlBuilders.h"
#include "objects/ObjectPageParts.h"
#include "platform/db/Connection.h"
#include "platform/db/LocalTimeZone.h"
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "shell/AppState.h"
#include "storage/TablespaceTableReaders.h"
#include "storage/TfmTableSpaceTables.h"
#include "tables/ConstraintsPage.h"
#include "tables/IndexesPage.h"
#include "tables/TableIndexReaders.h"
#include "tables/TableObjectReaders.h"
#include "tables/TablesPage.h"
#include "tables/TablespaceTableLenders.h"
#include "tables/TriggersPage.h"

#include "bench/SampleBench.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kWide = 1000;

void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(sample::SampleInstance::instance().handle(), sql, nullptr, nullptr,
                     &message) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", sql, message);
        std::exit(1);
    }
}

// WIDE.W: kWide columns, an index on each (the first the primary key), a foreign key on
// each other column referencing the primary key, and as many checks.
void addWideTable() {
    sample::State& state = sample::SampleInstance::instance().state();
    sample::model::Table t;
    t.schema = QStringLiteral("WIDE");
    t.name = QStringLiteral("W");
    t.tablespace = QStringLiteral("TS_DATA");
    t.card = 5000;
    for (int c = 0; c < kWide; ++c) {
        const QString column = QStringLiteral("C%1").arg(c);
        t.columns.push_back({column, QStringLiteral("INTEGER"), 4, 0, c != 0, {}});
        t.indexes.push_back(
            {QStringLiteral("IX_W_%1").arg(c), {QLatin1Char('+') + column}, c == 0 ? 'P' : 'D'});
        if (c == 0)
            continue;
        t.foreignKeys.push_back(
            {QStringLiteral("FK_W_%1").arg(c), {column}, t.schema, t.name, "IX_W_0", 'A'});
        t.checks << column + QStringLiteral(" > 0");
    }
    state.database.schemas << t.schema;
    const size_t first = state.database.tables.size();
    state.database.tables.push_back(t);
    exec("BEGIN");
    sample::writer::writeTables(state.db, state.database, first);
    exec("COMMIT");
}

void loadSampleOnce() {
    static bool loaded = [] {
        GenerateSample({1000, 100, 6, 1, 0});
        // Every generated table in TS_DATA, with a trigger each.
        exec("UPDATE \"SYSCAT.TABLES\" SET TBSPACE = 'TS_DATA', TBSPACEID = (SELECT TBSPACEID "
             "FROM \"SYSCAT.TABLESPACES\" WHERE TBSPACE = 'TS_DATA') WHERE TABSCHEMA LIKE 'GEN%'");
        exec("INSERT INTO \"SYSCAT.TRIGGERS\" (TRIGSCHEMA, TRIGNAME, OWNER, OWNERTYPE, TABSCHEMA, "
             "TABNAME, TRIGTIME, TRIGEVENT, GRANULARITY, VALID, CREATE_TIME, TEXT, DEFINER) SELECT "
             "TABSCHEMA, 'TR_' || TABNAME, 'DB2INST1', 'U', TABSCHEMA, TABNAME, 'A', 'I', 'R', "
             "'Y', CREATE_TIME, 'CREATE TRIGGER TR AFTER INSERT ON T FOR EACH ROW BEGIN END', "
             "'DB2INST1' FROM \"SYSCAT.TABLES\" WHERE TABSCHEMA LIKE 'GEN%'");
        addWideTable();
        return true;
    }();
    (void)loaded;
}

db::Connection& connection() {
    static db::Connection c;
    static bool once = [] {
        UseSample(c);
        return true;
    }();
    (void)once;
    return c;
}

template <class Read> void timeRead(benchmark::State& state, Read read) {
    loadSampleOnce();
    size_t rows = 0;
    for (auto _ : state)
        rows = read().size();
    state.counters["rows"] = double(rows);
}

// ---- the tables of one tablespace

const QString kTablespace = QStringLiteral("TS_DATA");

void BM_TablespaceTablesRead(benchmark::State& state) {
    timeRead(state, [] {
        return GetTablespaceTables(connection(), kTablespace, QStringLiteral("tabname"), 10.1);
    });
}

// The same statement stepped with plain sqlite3, every column read as text.
void BM_TablespaceTablesPlainSqlite(benchmark::State& state) {
    loadSampleOnce();
    sqlite3* db = sample::SampleInstance::instance().handle();
    const QByteArray sql =
        TranslatedForSample(TablespaceTablesSql(kTablespace, QStringLiteral("tabname")));
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        }
        sqlite3_finalize(stmt);
    }
    state.counters["rows"] = double(rows);
}

std::unique_ptr<TfmTableSpaceTables> openTablespaceWindow() {
    loadSampleOnce();
    auto window =
        std::make_unique<TfmTableSpaceTables>(connection(), TablespaceTableWindows(), nullptr);
    window->GetTable4TList(kTablespace, QStringLiteral("Table Name"));
    return window;
}

void BM_TablespaceWindowLoad(benchmark::State& state) {
    auto window = openTablespaceWindow();
    for (auto _ : state)
        window->GetTable4TList(kTablespace, QStringLiteral("Table Name"));
    state.counters["rows"] = double(window->GridOfTbTables->lists().displayCount());
}

const QString kKeystrokes[] = {QStringLiteral("g"),        QStringLiteral("gen01"),
                               QStringLiteral("gen012.t"), QStringLiteral("t0012"),
                               QStringLiteral("ix_t0001"), QString()};

void BM_TablespaceWindowKeystroke(benchmark::State& state) {
    auto window = openTablespaceWindow();
    size_t turn = 0;
    for (auto _ : state)
        window->SearchTableSchema->setText(kKeystrokes[turn++ % std::size(kKeystrokes)]);
}

void BM_TablespaceWindowTypePopup(benchmark::State& state) {
    auto window = openTablespaceWindow();
    QComboBox* types = window->ppProcessFiltered;
    const int items[] = {types->findText(QStringLiteral("Table")),
                         types->findText(QStringLiteral("Data Partitioned Table")),
                         types->findText(QStringLiteral("All"))};
    size_t turn = 0;
    for (auto _ : state)
        types->setCurrentIndex(items[turn++ % std::size(items)]);
}

// One header click after another, over every column.
void clickHeaders(benchmark::State& state, GridView* grid) {
    QHeaderView* header = grid->table()->horizontalHeader();
    int turn = 0;
    for (auto _ : state)
        emit header->sectionClicked(turn++ % header->count());
}

void BM_TablespaceWindowSort(benchmark::State& state) {
    auto window = openTablespaceWindow();
    clickHeaders(state, window->GridOfTbTables);
}

void BM_TablespaceWindowMarkAll(benchmark::State& state) {
    auto window = openTablespaceWindow();
    bool marked = true;
    for (auto _ : state) {
        window->GridOfTbTables->markAll(marked);
        marked = !marked;
    }
}

void BM_TablespaceWindowCopy(benchmark::State& state) {
    auto window = openTablespaceWindow();
    for (auto _ : state)
        window->btnCopyTableResultClick();
}

// ---- the object tabs

SortState sharedSort;

template <class Page> std::unique_ptr<Page> loadedPage() {
    loadSampleOnce();
    ObjectPageHost host;
    host.connection = &connection();
    host.sortState = &sharedSort;
    auto page = std::make_unique<Page>(host, nullptr);
    page->grid()->load(QString());
    return page;
}

template <class Page> void pageLoad(benchmark::State& state) {
    auto page = loadedPage<Page>();
    for (auto _ : state)
        page->grid()->load(QString());
    state.counters["rows"] = double(page->grid()->lists().displayCount());
}

template <class Page> void pageKeystroke(benchmark::State& state, QLineEdit* Page::*edit) {
    auto page = loadedPage<Page>();
    size_t turn = 0;
    for (auto _ : state)
        ((*page).*edit)->setText(kKeystrokes[turn++ % std::size(kKeystrokes)]);
}

template <class Page> void pageSort(benchmark::State& state) {
    auto page = loadedPage<Page>();
    clickHeaders(state, page->grid());
}

#define PAGE_BENCHMARKS(Page, edit)                                                                \
    void BM_##Page##Load(benchmark::State& state) {                                                \
        pageLoad<Page>(state);                                                                     \
    }                                                                                              \
    void BM_##Page##Keystroke(benchmark::State& state) {                                           \
        pageKeystroke(state, &Page::edit);                                                         \
    }                                                                                              \
    void BM_##Page##Sort(benchmark::State& state) {                                                \
        pageSort<Page>(state);                                                                     \
    }                                                                                              \
    BENCHMARK(BM_##Page##Load)->Unit(benchmark::kMillisecond);                                     \
    BENCHMARK(BM_##Page##Keystroke)->Unit(benchmark::kMillisecond);                                \
    BENCHMARK(BM_##Page##Sort)->Unit(benchmark::kMillisecond);

// ---- the windows of one wide table

const QString kWideSchema = QStringLiteral("WIDE");
const QString kWideTable = QStringLiteral("W");

void BM_WideTableIndexes(benchmark::State& state) {
    timeRead(state, [] { return GetTableIndexList(connection(), kWideSchema, kWideTable); });
}
void BM_WideTableConstraints(benchmark::State& state) {
    timeRead(state,
             [] { return GetTableConstraintList(connection(), kWideSchema, kWideTable, true); });
}
void BM_WideTableReferences(benchmark::State& state) {
    timeRead(state,
             [] { return GetTableReferenceList(connection(), kWideSchema, kWideTable, true); });
}
void BM_WideTableIndexDdl(benchmark::State& state) {
    timeRead(state, [] { return GetTableIndexDDL(connection(), kWideSchema, kWideTable, true); });
}
void BM_WideTableConstraintDdl(benchmark::State& state) {
    timeRead(state,
             [] { return GetTableConstraintDDL(connection(), kWideSchema, kWideTable, true); });
}

BENCHMARK(BM_TablespaceTablesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceTablesPlainSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowTypePopup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowMarkAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablespaceWindowCopy)->Unit(benchmark::kMillisecond);
PAGE_BENCHMARKS(TablesPage, SearchTableName)
PAGE_BENCHMARKS(IndexesPage, ClearingEditIndexName)
PAGE_BENCHMARKS(ConstraintsPage, ClearingEditContraintName)
PAGE_BENCHMARKS(TriggersPage, ClearingEditTriggerName)
BENCHMARK(BM_WideTableIndexes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTableConstraints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTableReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTableIndexDdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTableConstraintDdl)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    db::ReadLocalTimeZoneOnce(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    App().DbPartitionCount = 4;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
