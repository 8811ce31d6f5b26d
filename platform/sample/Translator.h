#pragma once

#include "platform/sample/ResultColumns.h"
#include "platform/sample/SqlTokens.h"

#include <QHash>
#include <QString>
#include <functional>

// Rewrites the DB2 SQL the readers send into SQLite SQL over the stand-in's tables. It works
// on tokens, never on whole statement texts; what it cannot express fails DB2-style.
namespace sample {

struct TranslationContext {
    QString user;         // session authorization ID, upper case
    QString databaseName; // the connected database
    QString alias;
    int currentMember = 0;
    bool canMonitor = false;
    bool snapGetDbV97 = true;
    // True when "SCHEMA.NAME" is a table of the stand-in outside the catalog schema.
    std::function<bool(const QString&)> userObjectExists;
};

// Marks a case-sensitive quoted identifier in the SQLite text; removed from what comes back.
inline const QChar kCaseMarker = QChar(0x2063);

// The SQLite text of a statement whose result columns need no names (a view's body).
QString translate(const QString& db2Sql, const TranslationContext& context);

// A query: its SQLite text, unnamed result columns named, and the typed result columns.
struct Translation {
    QString sql;
    QHash<QString, ValueHint> hints; // by SQLite result column name
};
Translation translateQuery(const QString& db2Sql, const TranslationContext& context);
// The same, from the statement's tokens when the caller has already read them.
Translation translateQuery(sql::Tokens tokens, const TranslationContext& context);

} // namespace sample
