#include "tests/support/FakeDriver.h"

#include "platform/db/DbError.h"

namespace {

class FakeCursor : public db::Cursor {
public:
    explicit FakeCursor(FakeTable table) : table_(std::move(table)) {}
    QStringList columnNames() const override { return table_.columns; }
    bool fetch(std::vector<QVariant>& row) override {
        if (next_ >= table_.rows.size())
            return false;
        row = table_.rows[next_++];
        return true;
    }

private:
    FakeTable table_;
    size_t next_ = 0;
};

class FakeSession : public db::Session {
public:
    explicit FakeSession(std::shared_ptr<FakeDriver> driver) : driver_(std::move(driver)) {
        ++driver_->openSessions;
    }
    ~FakeSession() override { --driver_->openSessions; }

    std::unique_ptr<db::Cursor> query(const QString& sql) override {
        driver_->journal << sql;
        auto it = driver_->results.find(sql);
        if (it == driver_->results.end())
            throw db::DbError(QStringLiteral("SQL0104N  An unexpected token was found.  "
                                             "SQLSTATE=42601"));
        return std::make_unique<FakeCursor>(it->second);
    }
    qint64 execute(const QString& sql) override {
        driver_->journal << sql;
        auto it = driver_->executeFailures.find(sql);
        if (it != driver_->executeFailures.end())
            throw db::DbError(it->second);
        return 1;
    }
    void call(const QString& procedure, const QStringList& parameters) override {
        driver_->journal << QStringLiteral("CALL %1(%2)").arg(procedure, parameters.join(", "));
    }

private:
    std::shared_ptr<FakeDriver> driver_;
};

} // namespace

FakeDriver::FakeDriver(QString alias_) : alias(std::move(alias_)) {}

bool FakeDriver::servesAlias(const QString& a) const {
    return a.compare(alias, Qt::CaseInsensitive) == 0;
}

std::unique_ptr<db::Session> FakeDriver::connect(const db::Credentials& credentials) {
    ++connects;
    if (credentials.password != password)
        throw db::DbError(QStringLiteral("SQL30082N  Security processing failed with reason "
                                         "\"24\" (\"USERNAME AND/OR PASSWORD INVALID\").  "
                                         "SQLSTATE=08001"));
    return std::make_unique<FakeSession>(shared_from_this());
}

FakeDriverScope::FakeDriverScope() : driver(std::make_shared<FakeDriver>()) {
    db::registerDriver(driver);
}

FakeDriverScope::~FakeDriverScope() {
    db::unregisterDriver(driver);
}
