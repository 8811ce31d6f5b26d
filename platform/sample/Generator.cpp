#include "platform/sample/SampleInstance.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/State.h"

#include <sqlite3.h>

namespace sample {

namespace {

const char* const kColumnTypes[] = {"INTEGER", "VARCHAR", "DECIMAL", "TIMESTAMP", "BIGINT", "CHAR"};
const int kColumnLengths[] = {4, 64, 11, 10, 8, 8};

model::Table generatedTable(const QString& schema, int number, const GenerateOptions& o) {
    model::Table t;
    t.schema = schema;
    t.name = QStringLiteral("T%1").arg(number, 6, 10, QLatin1Char('0'));
    t.tablespace = number % 2 ? QStringLiteral("TS_DATA") : QStringLiteral("USERSPACE1");
    t.card = 1000 + (number * 7919) % 100000;
    for (int c = 0; c < o.columnsPerTable; ++c) {
        model::Column col;
        col.name = c == 0 ? QStringLiteral("ID") : QStringLiteral("C%1").arg(c);
        col.type = QLatin1String(kColumnTypes[c % 6]);
        col.length = kColumnLengths[c % 6];
        col.scale = c % 6 == 2 ? 2 : 0;
        col.nullable = c != 0;
        t.columns.push_back(col);
    }
    for (int i = 0; i < o.indexesPerTable && i < o.columnsPerTable; ++i)
        t.indexes.push_back({QStringLiteral("IX_%1_%2").arg(t.name).arg(i),
                             {QLatin1Char('+') + t.columns[size_t(i)].name},
                             i == 0 ? 'P' : 'D'});
    return t;
}

} // namespace

void SampleInstance::generate(const GenerateOptions& o) {
    State& s = *state_;
    const size_t firstTable = s.database.tables.size();
    const size_t firstApp = s.database.applications.size();
    int schemaNumber = 0;
    for (const QString& existing : s.database.schemas)
        if (existing.startsWith(QLatin1String("GEN")))
            ++schemaNumber;
    int tableNumber = int(firstTable);
    for (int k = 0; k < o.schemas; ++k) {
        const QString schema = QStringLiteral("GEN%1").arg(++schemaNumber, 4, 10, QLatin1Char('0'));
        s.database.schemas << schema;
        for (int i = 0; i < o.tablesPerSchema; ++i)
            s.database.tables.push_back(generatedTable(schema, ++tableNumber, o));
    }
    qint64 handle = 1000;
    for (const model::Application& a : s.database.applications)
        handle = qMax(handle, a.handle);
    for (int i = 0; i < o.applications; ++i) {
        model::Application a;
        a.handle = ++handle;
        a.authId = QStringLiteral("APPUSER");
        a.applName = QStringLiteral("loadgen");
        a.status = 3 + i % 3;
        a.clientHost = QStringLiteral("loadhost%1").arg(i % 10);
        a.executionId = QStringLiteral("appuser");
        a.clientPid = 40000 + i;
        a.coordPartition = s.database.partitions().value(i % s.database.partitionCount());
        a.inputAlias = s.database.alias;
        s.database.applications.push_back(a);
        if (a.status == 3) {
            model::Activity activity;
            activity.handle = a.handle;
            activity.partition = a.coordPartition;
            activity.statement = QStringLiteral("CALL APP.CLOSE_ORDER(?)");
            activity.actTime = 2400 + a.handle;
            activity.waitTime = 306 + a.handle;
            s.database.activities.push_back(activity);
        }
    }
    sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
    try {
        RowWriter schemata(s.db, QStringLiteral("SYSCAT.SCHEMATA"));
        for (int k = schemaNumber - o.schemas + 1; k <= schemaNumber; ++k)
            schemata.set("SCHEMANAME", QStringLiteral("GEN%1").arg(k, 4, 10, QLatin1Char('0')))
                .set("OWNER", "DB2INST1")
                .set("OWNERTYPE", "U")
                .set("DEFINER", "DB2INST1")
                .set("DEFINERTYPE", "U")
                .set("DATACAPTURE", "N")
                .insert();
        writer::writeTables(s.db, s.database, firstTable);
        writer::writeApplications(s.db, s.database, firstApp);
    } catch (...) {
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace sample
