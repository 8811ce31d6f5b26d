#pragma once

#include "platform/db/Driver.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

// A small scripted driver for tests that need no sample database: queries answer from a
// table of statement -> rows, anything else fails like the database would.
struct FakeTable {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

class FakeDriver : public db::Driver, public std::enable_shared_from_this<FakeDriver> {
public:
    explicit FakeDriver(QString alias = QStringLiteral("FAKEDB"));

    QString name() const override { return QStringLiteral("fake"); }
    bool servesAlias(const QString& alias) const override;
    std::unique_ptr<db::Session> connect(const db::Credentials& credentials) override;

    QString alias;
    QString password = QStringLiteral("secret");
    std::map<QString, FakeTable> results;       // by exact statement text
    std::map<QString, QString> executeFailures; // statement -> error text
    QStringList journal;                        // every statement received
    int openSessions = 0;
    int connects = 0;
};

// Registers a FakeDriver for the test's life.
class FakeDriverScope {
public:
    FakeDriverScope();
    ~FakeDriverScope();
    FakeDriver& operator*() { return *driver; }
    FakeDriver* operator->() { return driver.get(); }
    std::shared_ptr<FakeDriver> driver;
};
