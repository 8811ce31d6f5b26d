// The DDL of 1,000 marked tables of the generated sample database through the marked-rows
// launcher: time per run and statements sent per table, for tables of 6 and of 60 columns.
#include "model/TableRows.h"
#include "objects/DdlLaunchers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/sample/SampleInstance.h"
#include "shell/Dialogs.h"
#include "shell/ReaderTemplate.h"

#include <QApplication>
#include <QDialog>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kSchemas = 10;
constexpr int kTablesPerSchema = 100;

// The window is filled, then closed at once instead of waiting for the administrator.
class ClosingDialogs : public DialogLayer {
public:
    int exec(QDialog* dialog) override {
        lines = dialog->findChild<QObject*>(QStringLiteral("Text5"))->property("text").toString();
        return QDialog::Accepted;
    }
    QString lines;
};

// A fresh sample database with the generated tables, all of them marked.
RowList<TTable> markedGeneratedTables(db::Connection& connection, int columns) {
    sample::SampleInstance::instance().reset();
    sample::SampleInstance::instance().generate(kSchemas, kTablesPerSchema, columns, 2, 0);
    return ReadRows<TTable>(connection,
                            QStringLiteral("select TABSCHEMA, TABNAME from SYSCAT.TABLES where "
                                           "TABSCHEMA like 'GEN%' with UR"),
                            [](const db::Dataset& ds, TTable& row) {
                                row.TABSCHEMA = ds.text(QStringLiteral("TABSCHEMA"));
                                row.TABNAME = ds.text(QStringLiteral("TABNAME"));
                                row.T_TYPE = QStringLiteral("TABLE");
                                row.CHECKED = true;
                            });
}

void BM_MarkedTablesDdl(benchmark::State& state) {
    const int columns = int(state.range(0));
    db::Connection connection;
    connection.setAlias(QStringLiteral("VQSAMPLE"));
    connection.setUser(QStringLiteral("db2inst1"));
    connection.setPassword(QStringLiteral("db2inst1"));
    const RowList<TTable> tables = markedGeneratedTables(connection, columns);
    DdlHost host;
    host.connection = &connection;
    host.cplFormat = [] { return false; };
    ClosingDialogs dialogs;
    SetDialogLayer(&dialogs);
    qsizetype statements = 0;
    for (auto _ : state) {
        sample::SampleInstance::instance().clearJournal();
        ShowMultipleDDl(host, tables, QStringLiteral("ShowAll"));
        statements = sample::SampleInstance::instance().journal().size();
    }
    SetDialogLayer(nullptr);
    state.counters["tables"] = double(tables.size());
    state.counters["statements_per_table"] = double(statements) / double(tables.size());
    std::fprintf(stderr, "%d columns: %s, %lld statements for %zu tables\n", columns,
                 qPrintable(dialogs.lines), static_cast<long long>(statements), tables.size());
}

BENCHMARK(BM_MarkedTablesDdl)->Arg(6)->Arg(60)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sample::RegisterSampleInstance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
