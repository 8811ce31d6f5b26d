// Loading the Columns tab's reader over 1,000,000 columns of the sample instance (50,000
// tables of 20 columns), against stepping the same statement with plain sqlite3 on the
// instance's own database; memory per row from the allocator's bytes in use.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "platform/sample/Translator.h"
#include "tables/TableReaders.h"

#include "bench/SampleBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>

namespace {

constexpr int kSchemas = 500;
constexpr int kTablesPerSchema = 100;
constexpr int kColumnsPerTable = 20;

// An empty search reads every column (LIKE '%%').
const QString kSearch;

void loadSampleOnce() {
    static bool loaded = [] {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        QElapsedTimer timer;
        timer.start();
        sample::SampleInstance::instance().generate(kSchemas, kTablesPerSchema, kColumnsPerTable, 1,
                                                    0);
        fprintf(stderr, "generate(%d x %d tables x %d columns): %lld ms\n", kSchemas,
                kTablesPerSchema, kColumnsPerTable, timer.elapsed());
        return true;
    }();
    (void)loaded;
}

// Bytes the allocator has handed out and not taken back.
size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_ColumnReader(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    size_t rows = 0;
    double bytesPerRow = 0;
    qint64 freeNs = 0;
    for (auto _ : state) {
        const size_t before = bytesInUse();
        auto list = GetColumnList(connection, kSearch, QString(), QString(), false, 10.1);
        rows = list.size();
        bytesPerRow = rows ? double(bytesInUse() - before) / double(rows) : 0;
        benchmark::DoNotOptimize(list.data());
        // A load's time is the reader call; freeing the list (at the next reload or on
        // closing) is timed apart and reported beside it.
        state.PauseTiming();
        QElapsedTimer freeing;
        freeing.start();
        list.clear();
        freeNs += freeing.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["free_ms"] = double(freeNs) / 1e6 / double(state.iterations());
}

// The driver alone: every row fetched through the dataset, no row object made.
void BM_DriverOnly(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    size_t rows = 0;
    for (auto _ : state) {
        db::Dataset ds =
            connection.openQuery(ColumnListSql(kSearch, QString(), QString(), false, 10.1));
        for (rows = 0; !ds.eof(); ds.next())
            ++rows;
        connection.close();
    }
    state.counters["rows"] = double(rows);
}

// The same statement stepped with sqlite3 calls only; each value read as its type.
void BM_PlainSqlite(benchmark::State& state) {
    loadSampleOnce();
    sqlite3* db = sample::SampleInstance::instance().handle();
    const QByteArray sql =
        TranslatedForSample(ColumnListSql(kSearch, QString(), QString(), false, 10.1));
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        // Each row's values are made and dropped: the reader's list is what costs memory.
        size_t list = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<QVariant> row(static_cast<size_t>(columns));
            for (int i = 0; i < columns; ++i)
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    row[size_t(i)] = qint64(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT:
                    row[size_t(i)] = sqlite3_column_double(stmt, i);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    row[size_t(i)] = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                        sqlite3_column_bytes(stmt, i));
                }
            benchmark::DoNotOptimize(row.data());
            ++list;
        }
        sqlite3_finalize(stmt);
        rows = list;
    }
    state.counters["rows"] = double(rows);
}

BENCHMARK(BM_ColumnReader)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DriverOnly)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
