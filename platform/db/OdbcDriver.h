#pragma once

#include "platform/db/Driver.h"

namespace db {

// A real server through the ODBC driver manager (for DB2: its CLI/ODBC driver with the
// catalogued alias as data source name).
class OdbcDriver : public Driver {
public:
    QString name() const override { return QStringLiteral("ODBC"); }
    bool servesAlias(const QString&) const override { return true; }
    std::unique_ptr<Session> connect(const Credentials& credentials) override;

    // DSN=...;UID=...;PWD=... as the driver manager receives it; a value holding ; { } or
    // = goes in braces (} doubled), so such a password connects.
    static QString connectionString(const Credentials& credentials);
    static QString quotedValue(const QString& value);
    // The database name handed to QODBC for an alias, so that the alias always reaches the
    // driver manager as DSN=alias: QODBC itself reads a name holding ".dsn" as a file data
    // source and one holding "DRIVER=" or "SERVER=" as a whole connection string. An alias
    // holding ".dsn" (never a catalogued alias) is refused with the error of an unknown alias.
    static QString databaseNameFor(const QString& alias);
};

} // namespace db
