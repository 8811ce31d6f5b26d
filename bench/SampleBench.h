#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/Translator.h"

#include <QByteArray>
#include <QString>

// What the reader benchmarks share: the sample instance's connection, and a statement as the
// instance hands it to SQLite (for the plain sqlite3 side of a comparison).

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
