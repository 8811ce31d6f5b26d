#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Driver.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

// The one connection object of the program: alias, user and password, opened on demand
// by the first statement and closed by the reader that used it. Which driver serves the
// alias is decided at open; callers never know.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setAlias(const QString& alias) { credentials_.alias = alias; }
    void setUser(const QString& user) { credentials_.user = user; }
    void setPassword(const QString& password) { credentials_.password = password; }
    const QString& alias() const { return credentials_.alias; }
    const QString& user() const { return credentials_.user; }
    const QString& password() const { return credentials_.password; }

    void open();
    void close();
    bool isOpen() const { return session_ != nullptr; }

    // Each of these opens the connection first when it is closed.
    Dataset openQuery(const QString& sql);
    qint64 executeDirect(const QString& sql);
    void callProcedure(const QString& procedure, const QStringList& parameters);
    // A CALL whose last outputCount parameters are outputs; returns their values.
    QVariantList callProcedure(const QString& procedure, const QStringList& inputs,
                               int outputCount);

private:
    Session& session();

    Credentials credentials_;
    std::unique_ptr<Session> session_;
};

} // namespace db
