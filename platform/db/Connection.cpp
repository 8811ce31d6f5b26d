#include "platform/db/Connection.h"

#include "platform/db/DbError.h"

namespace db {

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::open() {
    if (session_)
        return;
    session_ = driverForAlias(credentials_.alias)->connect(credentials_);
}

void Connection::close() {
    session_.reset();
}

Session& Connection::session() {
    open();
    return *session_;
}

Dataset Connection::openQuery(const QString& sql) {
    return Dataset(session().query(sql));
}

qint64 Connection::executeDirect(const QString& sql) {
    return session().execute(sql);
}

void Connection::callProcedure(const QString& procedure, const QStringList& parameters) {
    session().call(procedure, parameters);
}

QVariantList Connection::callProcedure(const QString& procedure, const QStringList& inputs,
                                       int outputCount) {
    return session().callWithOutputs(procedure, inputs, outputCount);
}

} // namespace db
