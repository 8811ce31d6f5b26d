// Loading 100,000 tables from the sample instance through the reader template, against
// stepping the same rows with plain sqlite3 on the instance's own database.
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "platform/sample/Translator.h"
#include "shell/ReaderTemplate.h"

#include "bench/SampleBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The row both readers fill; RECORDNUM is not part of the query.
struct TableRow {
    int RECORDNUM = 0;
    QString TABSCHEMA, TABNAME, OWNER, TYPE, TBSPACE, INDEX_TBSPACE, STATUS;
    QDateTime CREATE_TIME, STATS_TIME;
    qint64 CARD = 0, NPAGES = 0, FPAGES = 0, OVERFLOW = 0;
    int COLCOUNT = 0, TABLEID = 0, TBSPACEID = 0, KEYCOLUMNS = 0;
};

// Selects the generated schemas only; BM_PlainSqlite runs the statement after TranslatedForSample.
const QString kSql = QStringLiteral(
    "SELECT TABSCHEMA, TABNAME, OWNER, TYPE, TBSPACE, INDEX_TBSPACE, STATUS, CREATE_TIME, "
    "STATS_TIME, CARD, NPAGES, FPAGES, OVERFLOW, COLCOUNT, TABLEID, TBSPACEID, KEYCOLUMNS FROM "
    "SYSCAT.TABLES WHERE TABSCHEMA LIKE 'GEN%' with UR");

// 1000 schemas of 100 tables each give the 100,000 tables read by every iteration.
constexpr int kSchemas = 1000;
constexpr int kTablesPerSchema = 100;

// Generates the sample data on the first call only: the static is initialised once by the lambda,
// so every later benchmark reuses the same instance.
void loadSampleOnce() {
    static bool loaded = [] {
        sample::RegisterSampleInstance();
        // Reset before generating, so the instance holds only what is generated here.
        sample::SampleInstance::instance().reset();
        QElapsedTimer timer;
        timer.start();
        sample::SampleInstance::instance().generate(kSchemas, kTablesPerSchema, 6, 1, 0);
        // The generation time goes to stderr, apart from the benchmark table on stdout.
        fprintf(stderr, "generate(%d schemas x %d tables): %lld ms\n", kSchemas, kTablesPerSchema,
                timer.elapsed());
        return true;
    }();
    (void)loaded;
}

void BM_ReaderTemplate(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    size_t rows = 0;
    for (auto _ : state) {
        // Each column is looked up by name again on every row.
        auto list = ReadRows<TableRow>(connection, kSql, [](const db::Dataset& ds, TableRow& r) {
            r.TABSCHEMA = ds.text(QStringLiteral("TABSCHEMA"));
            r.TABNAME = ds.text(QStringLiteral("TABNAME"));
            r.OWNER = ds.text(QStringLiteral("OWNER"));
            r.TYPE = ds.text(QStringLiteral("TYPE"));
            r.TBSPACE = ds.text(QStringLiteral("TBSPACE"));
            r.INDEX_TBSPACE = ds.text(QStringLiteral("INDEX_TBSPACE"));
            r.STATUS = ds.text(QStringLiteral("STATUS"));
            r.CREATE_TIME = ds.dateTime(QStringLiteral("CREATE_TIME"));
            r.STATS_TIME = ds.dateTime(QStringLiteral("STATS_TIME"));
            r.CARD = ds.integer(QStringLiteral("CARD"));
            r.NPAGES = ds.integer(QStringLiteral("NPAGES"));
            r.FPAGES = ds.integer(QStringLiteral("FPAGES"));
            r.OVERFLOW = ds.integer(QStringLiteral("OVERFLOW"));
            r.COLCOUNT = int(ds.integer(QStringLiteral("COLCOUNT")));
            r.TABLEID = int(ds.integer(QStringLiteral("TABLEID")));
            r.TBSPACEID = int(ds.integer(QStringLiteral("TBSPACEID")));
            r.KEYCOLUMNS = int(ds.integer(QStringLiteral("KEYCOLUMNS")));
        });
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
}

// Column name to member pointer for all 17 selected columns; ReadRows receives the whole table at
// once.
constexpr Bind<TableRow> kTableBinding[] = {
    {"TABSCHEMA", &TableRow::TABSCHEMA},   {"TABNAME", &TableRow::TABNAME},
    {"OWNER", &TableRow::OWNER},           {"TYPE", &TableRow::TYPE},
    {"TBSPACE", &TableRow::TBSPACE},       {"INDEX_TBSPACE", &TableRow::INDEX_TBSPACE},
    {"STATUS", &TableRow::STATUS},         {"CREATE_TIME", &TableRow::CREATE_TIME},
    {"STATS_TIME", &TableRow::STATS_TIME}, {"CARD", &TableRow::CARD},
    {"NPAGES", &TableRow::NPAGES},         {"FPAGES", &TableRow::FPAGES},
    {"OVERFLOW", &TableRow::OVERFLOW},     {"COLCOUNT", &TableRow::COLCOUNT},
    {"TABLEID", &TableRow::TABLEID},       {"TBSPACEID", &TableRow::TBSPACEID},
    {"KEYCOLUMNS", &TableRow::KEYCOLUMNS},
};

// The same reader as a binding table: columns looked up once per statement.
void BM_RowBinding(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    size_t rows = 0;
    for (auto _ : state) {
        auto list = ReadRows<TableRow>(connection, kSql, kTableBinding);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
}

// The same rows and columns, read with sqlite3 calls only (texts still become QStrings).
void BM_PlainSqlite(benchmark::State& state) {
    loadSampleOnce();
    // The instance's own sqlite3 handle, so no connection layer sits between the loop and SQLite.
    sqlite3* db = sample::SampleInstance::instance().handle();
    // The statement is translated once, outside the timed loop.
    const QByteArray sql = TranslatedForSample(kSql);
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        // Prepared anew in each iteration, as the other two benchmarks run the query anew in each
        // iteration.
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        std::vector<TableRow> list;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TableRow r;
            // sqlite3_column_text is called before sqlite3_column_bytes, the order in which the
            // byte count matches the returned text.
            auto text = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                    sqlite3_column_bytes(stmt, i));
            };
            r.TABSCHEMA = text(0);
            r.TABNAME = text(1);
            r.OWNER = text(2);
            r.TYPE = text(3);
            r.TBSPACE = text(4);
            r.INDEX_TBSPACE = text(5);
            r.STATUS = text(6);
            // Column indexes are 0-based here, so CARD, the tenth selected column, is 9.
            r.CARD = sqlite3_column_int64(stmt, 9);
            r.NPAGES = sqlite3_column_int64(stmt, 10);
            r.FPAGES = sqlite3_column_int64(stmt, 11);
            r.OVERFLOW = sqlite3_column_int64(stmt, 12);
            r.COLCOUNT = sqlite3_column_int(stmt, 13);
            r.TABLEID = sqlite3_column_int(stmt, 14);
            r.TBSPACEID = sqlite3_column_int(stmt, 15);
            r.KEYCOLUMNS = sqlite3_column_int(stmt, 16);
            list.push_back(std::move(r));
        }
        // Finalize releases the statement at the end of each iteration.
        sqlite3_finalize(stmt);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
}

// All three report in milliseconds with the default number of repetitions.
BENCHMARK(BM_ReaderTemplate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowBinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSqlite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Runs with the default console reporter; no ratio is printed.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
