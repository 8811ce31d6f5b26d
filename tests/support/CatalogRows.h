#pragma once

#include "platform/sample/SampleInstance.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Adds to the sample's catalog copies of the rows of `table` that `where` selects, with the
// changes of `set`, whose ? marks take the values in order (catalog views are tables named
// "SYSCAT.X"): objects with names no sample object has, made beside the ones they copy.
inline void CopyCatalogRows(const char* table, const char* where, const char* set,
                            const QStringList& values) {
    sqlite3* db = sample::SampleInstance::instance().handle();
    const QString sql[] = {
        QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM \"%1\" WHERE %2")
            .arg(QLatin1String(table), QLatin1String(where)),
        QStringLiteral("UPDATE copied SET ") + QLatin1String(set),
        QStringLiteral("INSERT INTO \"%1\" SELECT * FROM copied").arg(QLatin1String(table)),
        QStringLiteral("DROP TABLE copied")};
    for (const QString& statement : sql) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        if (statement.startsWith(QStringLiteral("UPDATE"))) {
            for (int k = 0; k < values.size(); ++k) {
                const QByteArray v = values[k].toUtf8();
                sqlite3_bind_text(stmt, k + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
        }
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
}
