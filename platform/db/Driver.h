#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

// A forward-only result: column names once, then rows of values (null = invalid QVariant).
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual QStringList columnNames() const = 0;
    // Fills row with the next row's values; false at the end.
    virtual bool fetch(std::vector<QVariant>& row) = 0;
};

// One live session of a driver on one database.
class Session {
public:
    virtual ~Session() = default;
    virtual std::unique_ptr<Cursor> query(const QString& sql) = 0;
    // Direct execution of a changing statement; returns the rows affected.
    virtual qint64 execute(const QString& sql) = 0;
    // CALL of a procedure with string input parameters.
    virtual void call(const QString& procedure, const QStringList& parameters) = 0;
    // CALL with string inputs followed by outputCount output parameters; returns the output
    // values. Sessions without output support run the plain call and give nulls.
    virtual QVariantList callWithOutputs(const QString& procedure, const QStringList& inputs,
                                         int outputCount);
};

struct Credentials {
    QString alias;
    QString user;
    QString password;
};

// A way to reach databases: ODBC, or the in-process sample instance.
class Driver {
public:
    virtual ~Driver() = default;
    virtual QString name() const = 0;
    // True when this driver serves the alias; the first such driver is used.
    virtual bool servesAlias(const QString& alias) const = 0;
    virtual std::unique_ptr<Session> connect(const Credentials& credentials) = 0;
};

// Drivers are consulted newest first; the ODBC driver serves every alias and so comes last.
void registerDriver(std::shared_ptr<Driver> driver);
void unregisterDriver(const std::shared_ptr<Driver>& driver);
std::shared_ptr<Driver> driverForAlias(const QString& alias);

} // namespace db
