// Reading 100,000 rows of 17 columns (the shape of SYSCAT.TABLES) through db::Connection on
// the ODBC driver, against stepping the same rows with plain ODBC calls (SQLExecDirect,
// SQLFetch, SQLGetData) on the same data source: the SQLite ODBC driver over a file the
// benchmark writes. Run: ./build/bench/bench_odbc
#include "platform/db/Connection.h"
#include "shell/ReaderTemplate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Path of the SQLite ODBC driver library; main stops early with a message when the file is absent.
const char* kSqliteOdbc = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";
// Rows written to the database once and read back in full by each iteration of both benchmarks.
constexpr int kRows = 100000;

// One result row, shared by both sides so that they fill identical objects.
struct TableRow {
    int RECORDNUM = 0;
    QString TABSCHEMA, TABNAME, OWNER, TYPE, TBSPACE, INDEX_TBSPACE, STATUS;
    QDateTime CREATE_TIME, STATS_TIME;
    qint64 CARD = 0, NPAGES = 0, FPAGES = 0, OVERFLOW = 0;
    int COLCOUNT = 0, TABLEID = 0, TBSPACEID = 0, KEYCOLUMNS = 0;
};

// Column order here fixes the 1-based ODBC column numbers used in Odbc_Plain: TABSCHEMA is 1 and
// KEYCOLUMNS 17.
const char* kSql = "SELECT TABSCHEMA, TABNAME, OWNER, TYPE, TBSPACE, INDEX_TBSPACE, STATUS, "
                   "CREATE_TIME, STATS_TIME, CARD, NPAGES, FPAGES, OVERFLOW, COLCOUNT, TABLEID, "
                   "TBSPACEID, KEYCOLUMNS FROM TABLES";

// A data source of the benchmark's own: no system configuration needed.
class OdbcSource {
public:
    // Writes a driver file and a data source file into a temporary directory and points unixODBC
    // at them through ODBCSYSINI and ODBCINI; this has to be in place before any connection, which
    // is why each benchmark calls Source() first.
    OdbcSource() {
        const QString dir = root.path();
        // Registers the driver under the name VQ SQLite3, which the data source below refers to.
        write(dir + "/odbcinst.ini",
              QStringLiteral("[VQ SQLite3]\nDriver=%1\n").arg(QString::fromLatin1(kSqliteOdbc)));
        // Data source VQBENCH, the name both sides connect with, on the database file that fill
        // writes.
        write(dir + "/odbc.ini",
              QStringLiteral("[VQBENCH]\nDriver=VQ SQLite3\nDatabase=%1\n").arg(file()));
        qputenv("ODBCSYSINI", dir.toLocal8Bit());
        qputenv("ODBCINI", (dir + "/odbc.ini").toLocal8Bit());
        fill();
    }
    // The database lives in the temporary directory and goes away with it.
    QString file() const { return root.filePath("catalog.db"); }

private:
    // A file that cannot be opened is simply left unwritten.
    static void write(const QString& path, const QString& text) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(text.toUtf8());
    }
    // Creates TABLES and inserts kRows rows inside one transaction.
    void fill() {
        sqlite3* db = nullptr;
        sqlite3_open(file().toUtf8().constData(), &db);
        // The BEGIN in the same batch opens a transaction, so the inserts are committed once at
        // COMMIT rather than once per row.
        sqlite3_exec(db,
                     "CREATE TABLE TABLES (TABSCHEMA varchar(128), TABNAME varchar(128), OWNER "
                     "varchar(128), TYPE char(1), TBSPACE varchar(128), INDEX_TBSPACE "
                     "varchar(128), STATUS char(1), CREATE_TIME timestamp, STATS_TIME timestamp, "
                     "CARD bigint, NPAGES bigint, FPAGES bigint, OVERFLOW bigint, COLCOUNT "
                     "smallint, TABLEID smallint, TBSPACEID smallint, KEYCOLUMNS smallint);"
                     "BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // One prepared statement serves every row; ?6 appears twice, so NPAGES and FPAGES get the
        // same value.
        sqlite3_prepare_v2(db,
                           "INSERT INTO TABLES VALUES (?1, ?2, 'DB2INST1', 'T', 'USERSPACE1', "
                           "'USERSPACE1', 'N', ?3, ?4, ?5, ?6, ?6, 0, ?7, ?8, 2, ?9)",
                           -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // 100 consecutive rows share a schema, giving SCHEMA0 to SCHEMA999, while every
            // TABNAME is unique.
            const QByteArray schema = "SCHEMA" + QByteArray::number(i / 100);
            const QByteArray name = "TABLE_" + QByteArray::number(i);
            // Creation times step by 37 seconds, e.g. i = 2 gives 2020-01-01 00:01:14.000.
            const QByteArray created = QDateTime(QDate(2020, 1, 1), QTime(0, 0))
                                           .addSecs(i * 37)
                                           .toString("yyyy-MM-dd HH:mm:ss.zzz")
                                           .toLatin1();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the
            // QByteArrays die at the end of each loop pass.
            sqlite3_bind_text(insert, 1, schema.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, created.constData(), -1, SQLITE_TRANSIENT);
            // Every row whose i is divisible by 10 gets a NULL STATS_TIME, 10,000 of 100,000 rows,
            // so both readers meet nulls.
            if (i % 10)
                sqlite3_bind_text(insert, 4, created.constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(insert, 4); // never analysed
            sqlite3_bind_int64(insert, 5, qint64(i) * 1000);
            sqlite3_bind_int64(insert, 6, i / 7);
            sqlite3_bind_int(insert, 7, i % 300);
            // Stays below 32000, inside the smallint range.
            sqlite3_bind_int(insert, 8, i % 32000);
            sqlite3_bind_int(insert, 9, i % 4);
            sqlite3_step(insert);
            // Reset lets the statement run again; every binding is replaced in the next pass.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QTemporaryDir root;
};

// Built on the first call and kept until the program exits.
OdbcSource& Source() {
    static OdbcSource source;
    return source;
}

void Odbc_Connection(benchmark::State& state) {
    // Called only so that the data source files and environment are in place before connecting.
    Source();
    db::Connection connection;
    connection.setAlias(QStringLiteral("VQBENCH"));
    connection.setUser(QStringLiteral("db2inst1"));
    connection.setPassword(QStringLiteral("db2inst1"));
    const QString sql = QString::fromLatin1(kSql);
    std::size_t rows = 0;
    // One full read per iteration into a new list, dropped at the end of the iteration.
    for (auto _ : state) {
        auto list = ReadRows<TableRow>(
            connection, sql,
            [](const db::Dataset& ds, TableRow& r) {
                // Each field is fetched by column name, once per row.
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
            },
            AfterRead::KeepOpen);
        // rows keeps the last count for the counter reported after the loop.
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
}

// The same rows into the same row class with ODBC calls only.
void Odbc_Plain(benchmark::State& state) {
    Source();
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    // The ODBC version attribute has to be set on the environment before a connection handle is
    // allocated from it.
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    SQLCHAR connect[] = "DSN=VQBENCH;UID=db2inst1;PWD=db2inst1";
    // A failed connect skips the benchmark before its loop, so nothing is timed.
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, connect, SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT))) {
        state.SkipWithError("cannot connect");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        // A new statement handle per iteration, freed at its end, while the connection stays open
        // across iterations.
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kSql)), SQL_NTS);
        std::vector<std::unique_ptr<TableRow>> list;
        // Reads a column as UTF-16 into a 256-unit buffer; the length comes back in bytes, so e.g.
        // TABLE_12 reports 16 and yields 8 characters.
        auto text = [&](SQLUSMALLINT column) {
            SQLWCHAR buffer[256];
            SQLLEN length = 0;
            SQLGetData(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &length);
            if (length == SQL_NULL_DATA)
                return QString();
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer),
                                      qsizetype(length / qsizetype(sizeof(SQLWCHAR))));
        };
        auto integer = [&](SQLUSMALLINT column) {
            SQLBIGINT value = 0;
            SQLLEN length = 0;
            // For a fixed-size target type the buffer length is not used, so 0 is passed.
            SQLGetData(stmt, column, SQL_C_SBIGINT, &value, 0, &length);
            // A NULL column reads as 0.
            return length == SQL_NULL_DATA ? 0 : qint64(value);
        };
        auto timestamp = [&](SQLUSMALLINT column) {
            SQL_TIMESTAMP_STRUCT value{};
            SQLLEN length = 0;
            SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &value, 0, &length);
            if (length == SQL_NULL_DATA)
                return QDateTime();
            // The fraction is in nanoseconds, so dividing by 1,000,000 gives milliseconds, e.g.
            // 250,000,000 becomes 250 ms; a NULL gives an invalid QDateTime.
            return QDateTime(
                QDate(value.year, value.month, value.day),
                QTime(value.hour, value.minute, value.second, int(value.fraction / 1000000)));
        };
        int recordNumber = 0;
        // Fetches until SQLFetch returns anything but success, such as SQL_NO_DATA after the last
        // row.
        while (SQL_SUCCEEDED(SQLFetch(stmt))) {
            auto r = std::make_unique<TableRow>();
            // Numbers rows from 0 in fetch order.
            r->RECORDNUM = recordNumber++;
            r->TABSCHEMA = text(1);
            r->TABNAME = text(2);
            r->OWNER = text(3);
            r->TYPE = text(4);
            r->TBSPACE = text(5);
            r->INDEX_TBSPACE = text(6);
            r->STATUS = text(7);
            r->CREATE_TIME = timestamp(8);
            r->STATS_TIME = timestamp(9);
            r->CARD = integer(10);
            r->NPAGES = integer(11);
            r->FPAGES = integer(12);
            r->OVERFLOW = integer(13);
            r->COLCOUNT = int(integer(14));
            r->TABLEID = int(integer(15));
            r->TBSPACEID = int(integer(16));
            r->KEYCOLUMNS = int(integer(17));
            list.push_back(std::move(r));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = double(rows);
    // Teardown runs in reverse order of allocation: connection first, then environment.
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// Seven repetitions of each, giving the medians that main compares.
BENCHMARK(Odbc_Connection)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(Odbc_Plain)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

// Keeps the medians of each benchmark for the ratio printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Stores only median aggregates, keyed by function name alone, e.g. Odbc_Connection, which is
    // enough since each benchmark has a single configuration.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // Converts from the run's time unit to milliseconds; for a run already in
                // kMillisecond the factor is 1.
                const double scale = benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                                     benchmark::GetTimeUnitMultiplier(run.time_unit);
                realMillis[run.run_name.function_name] = run.GetAdjustedRealTime() * scale;
                cpuMillis[run.run_name.function_name] = run.GetAdjustedCPUTime() * scale;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> realMillis, cpuMillis;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without the driver the program prints a note and exits successfully, running no benchmark.
    if (!QFile::exists(QString::fromLatin1(kSqliteOdbc))) {
        std::printf("SQLite ODBC driver not installed\n");
        return 0;
    }
    // Repetitions of the two roads alternate, so that a busy machine weighs on both alike.
    std::vector<char*> args(argv, argv + argc);
    // Appended after the user's own arguments.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Prints the real-time medians, then the CPU-time ones.
    for (auto* times : {&reporter.realMillis, &reporter.cpuMillis}) {
        // operator[] yields 0 for a benchmark that did not run, and the check below then skips the
        // line.
        const double ours = (*times)["Odbc_Connection"];
        const double plain = (*times)["Odbc_Plain"];
        // E.g. 130 ms against 100 ms prints 1.30x.
        if (ours > 0 && plain > 0)
            std::printf(
                "%d rows of 17 columns, median %s time: db::Connection %.1f ms / plain ODBC "
                "%.1f ms = %.2fx (target at most 1.3x)\n",
                kRows, times == &reporter.realMillis ? "real" : "CPU", ours, plain, ours / plain);
    }
    benchmark::Shutdown();
    return 0;
}
