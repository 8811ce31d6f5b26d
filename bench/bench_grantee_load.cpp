// A grantee holding 200,000 table privileges: loading them through the reader into the Users
// tab's Tables grid, against stepping the same statement with plain sqlite3; and filtering
// that grid as the administrator types.
#include "platform/sample/SampleInstance.h"
#include "platform/sample/Translator.h"
#include "security/GranteeReaders.h"
#include "security/UserGridColumns.h"
#include "shell/grid/Grid.h"

#include "bench/SampleBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kPrivileges = 200000;
const QString kGrantee = QStringLiteral("BENCHUSER");
const QString kUser = QStringLiteral("U");

void loadSampleOnce() {
    static bool loaded = [] {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        const QByteArray sql =
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO \"SYSCAT.TABAUTH\" (GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, "
                "TABSCHEMA, TABNAME, CONTROLAUTH, ALTERAUTH, DELETEAUTH, INDEXAUTH, INSERTAUTH, "
                "REFAUTH, SELECTAUTH, UPDATEAUTH) SELECT 'DB2INST1', 'U', 'BENCHUSER', 'U', "
                "'GEN' || (i / 200), 'TABLE_' || i, 'N', 'N', CASE i % 3 WHEN 0 THEN 'Y' ELSE "
                "'N' END, 'N', 'Y', 'N', CASE i % 7 WHEN 0 THEN 'G' ELSE 'Y' END, 'N' FROM n")
                .arg(kPrivileges - 1)
                .toUtf8();
        char* message = nullptr;
        if (sqlite3_exec(sample::SampleInstance::instance().handle(), sql.constData(), nullptr,
                         nullptr, &message) != SQLITE_OK) {
            fprintf(stderr, "generating privileges failed: %s\n", message);
            sqlite3_free(message);
            std::exit(1);
        }
        return true;
    }();
    (void)loaded;
}

// The Tables grid of the Users tab, as the page makes it.
std::unique_ptr<Grid<TUserTableAuthorization>> tablesGrid(db::Connection& connection) {
    GridSetup<TUserTableAuthorization> setup;
    setup.names = NamesFor<TUserTableAuthorization>(QStringLiteral("GridUserTablePermisions"),
                                                    QStringLiteral("txtUserTablesFound"));
    setup.columns = UserTableColumns();
    setup.sortFields = UserTableSortFields();
    auto grid = std::make_unique<Grid<TUserTableAuthorization>>(std::move(setup));
    grid->setLoader([&connection](const QString&) {
        return GetTableAuthorityList4Grantee(connection, kGrantee, kUser);
    });
    grid->setFilter(FilterUserTableAuthorities);
    return grid;
}

void BM_GranteeIntoGrid(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    auto grid = tablesGrid(connection);
    for (auto _ : state)
        grid->load(QString());
    state.counters["rows"] = double(grid->lists().displayCount());
}

// The same statement stepped with sqlite3 calls only, into the same rows.
void BM_GranteePlainSqlite(benchmark::State& state) {
    loadSampleOnce();
    sqlite3* db = sample::SampleInstance::instance().handle();
    const QByteArray sql = TranslatedForSample(GranteeSql(GranteeKind::Table, kGrantee, kUser));
    size_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        RowList<TUserTableAuthorization> list;
        int number = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto r = std::make_unique<TUserTableAuthorization>();
            auto text = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                    sqlite3_column_bytes(stmt, i));
            };
            r->RECORNUM = number++;
            r->GRANTOR = text(0).trimmed();
            r->GRANTORTYPE = text(1);
            r->GRANTEE = text(2).trimmed();
            r->GRANTEETYPE = text(3);
            r->TABSCHEMA = text(4).trimmed();
            r->TABNAME = text(5).trimmed();
            r->SELECTAUTH = text(6);
            r->UPDATEAUTH = text(7);
            r->CONTROLAUTH = text(8);
            r->ALTERAUTH = text(9);
            r->DELETEAUTH = text(10);
            r->INDEXAUTH = text(11);
            r->INSERTAUTH = text(12);
            r->REFAUTH = text(13);
            list.push_back(std::move(r));
        }
        sqlite3_finalize(stmt);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
}

// One keystroke's filter of the loaded grid, by turns a schema.name text and a name.
void BM_GranteeGridFilter(benchmark::State& state) {
    loadSampleOnce();
    db::Connection connection;
    UseSample(connection);
    auto grid = tablesGrid(connection);
    grid->load(QString());
    const QString texts[] = {QStringLiteral("gen12.table_2"), QStringLiteral("table_1999"),
                             QStringLiteral("gen7")};
    size_t turn = 0;
    for (auto _ : state)
        grid->filter(texts[turn++ % std::size(texts)]);
    state.counters["shown"] = double(grid->lists().displayCount());
}

BENCHMARK(BM_GranteeIntoGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GranteePlainSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GranteeGridFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
