#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/Translator.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// What the reader benchmarks share: the sample instance's connection, a generated catalog,
// and a statement as the instance hands it to SQLite (for the plain sqlite3 side of a
// comparison).

inline void UseSample(db::Connection& connection) {
    connection.setAlias(QStringLiteral("VQSAMPLE"));
    connection.setUser(QStringLiteral("db2inst1"));
    connection.setPassword(QStringLiteral("db2inst1"));
}

inline QByteArray TranslatedForSample(const QString& db2Sql) {
    sample::TranslationContext context;
    context.user = QStringLiteral("DB2INST1");
    context.databaseName = context.alias = QStringLiteral("VQSAMPLE");
    context.canMonitor = true;
    return sample::translate(db2Sql, context).toUtf8();
}

// The pristine sample instance with a generated catalog added; the time taken on stderr.
inline void GenerateSample(const sample::GenerateOptions& options) {
    sample::RegisterSampleInstance();
    sample::SampleInstance::instance().reset();
    QElapsedTimer timer;
    timer.start();
    sample::SampleInstance::instance().generate(options);
    fprintf(stderr, "generate(%d schemas x %d tables): %lld ms\n", options.schemas,
            options.tablesPerSchema, timer.elapsed());
}
