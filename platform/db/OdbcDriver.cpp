#include "platform/db/OdbcDriver.h"

#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace db {

namespace {

DbError toDbError(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DbError(text, {}, ok ? code : 0);
}

class OdbcCursor : public Cursor {
public:
    explicit OdbcCursor(QSqlQuery query) : query_(std::move(query)) {
        const QSqlRecord record = query_.record();
        for (int i = 0; i < record.count(); ++i)
            names_ << record.fieldName(i);
    }
    QStringList columnNames() const override { return names_; }
    bool fetch(std::vector<QVariant>& row) override {
        if (!query_.next()) {
            if (query_.lastError().isValid())
                throw toDbError(query_.lastError());
            return false;
        }
        row.resize(size_t(names_.size()));
        for (int i = 0; i < names_.size(); ++i)
            row[size_t(i)] = query_.value(i);
        return true;
    }

private:
    QSqlQuery query_;
    QStringList names_;
};

class OdbcSession : public Session {
public:
    explicit OdbcSession(const Credentials& credentials) {
        const QString databaseName = OdbcDriver::databaseNameFor(credentials.alias);
        static QAtomicInt counter;
        name_ = QStringLiteral("vq_odbc_%1").arg(counter.fetchAndAddRelaxed(1));
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        // QODBC builds "DSN=" + name + ";UID=" + user + ";PWD=" + password without quoting;
        // so each value is passed already quoted.
        database.setDatabaseName(databaseName);
        database.setUserName(OdbcDriver::quotedValue(credentials.user));
        database.setPassword(OdbcDriver::quotedValue(credentials.password));
        if (!database.open()) {
            const DbError error = toDbError(database.lastError());
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw error;
        }
    }
    ~OdbcSession() override {
        {
            QSqlDatabase database = QSqlDatabase::database(name_, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    std::unique_ptr<Cursor> query(const QString& sql) override {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw toDbError(q.lastError());
        return std::make_unique<OdbcCursor>(std::move(q));
    }

    qint64 execute(const QString& sql) override {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.exec(sql))
            throw toDbError(q.lastError());
        return q.numRowsAffected();
    }

    void call(const QString& procedure, const QStringList& parameters) override {
        QStringList marks;
        for (qsizetype i = 0; i < parameters.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(QStringLiteral("CALL %1(%2)").arg(procedure, marks.join(QLatin1Char(',')))))
            throw toDbError(q.lastError());
        for (const QString& p : parameters)
            q.addBindValue(p);
        if (!q.exec())
            throw toDbError(q.lastError());
    }

    QVariantList callWithOutputs(const QString& procedure, const QStringList& inputs,
                                 int outputCount) override {
        QStringList marks;
        for (qsizetype i = 0; i < inputs.size() + outputCount; ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.prepare(QStringLiteral("CALL %1(%2)").arg(procedure, marks.join(QLatin1Char(',')))))
            throw toDbError(q.lastError());
        int position = 0;
        for (const QString& p : inputs)
            q.bindValue(position++, p);
        for (int k = 0; k < outputCount; ++k)
            q.bindValue(position++, QVariant(QMetaType::fromType<qint64>()), QSql::Out);
        if (!q.exec())
            throw toDbError(q.lastError());
        QVariantList outputs;
        for (int k = 0; k < outputCount; ++k)
            outputs << q.boundValue(int(inputs.size()) + k);
        return outputs;
    }

private:
    QString name_;
};

} // namespace

QString OdbcDriver::quotedValue(const QString& value) {
    // Braces only where needed: some drivers read plain values only (a braced DSN would
    // not be found by them), while ; { } = must never end or open a value.
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    const bool needsBraces =
        value != value.trimmed() ||
        std::any_of(value.begin(), value.end(), [](QChar c) { return special.contains(c); });
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString OdbcDriver::databaseNameFor(const QString& alias) {
    if (alias.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        throw DbError(QStringLiteral("SQL1013N  The database alias name or database name \"%1\" "
                                     "could not be found.  SQLSTATE=42705")
                          .arg(alias),
                      QStringLiteral("42705"), -1013);
    const QString quoted = quotedValue(alias);
    // QODBC passes a name holding these on as it is: the DSN key is then ours to write.
    if (quoted.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
        quoted.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        return QStringLiteral("DSN=") + quoted;
    return quoted;
}

QString OdbcDriver::connectionString(const Credentials& credentials) {
    // The same string QODBC assembles from the parts set in OdbcSession.
    // A value with "=" is always braced, so only our own prefix starts with "DSN=".
    const QString name = databaseNameFor(credentials.alias);
    QString text = name.startsWith(QLatin1String("DSN=")) ? name : QStringLiteral("DSN=") + name;
    if (!credentials.user.isEmpty())
        text += QStringLiteral(";UID=") + quotedValue(credentials.user);
    if (!credentials.password.isEmpty())
        text += QStringLiteral(";PWD=") + quotedValue(credentials.password);
    return text;
}

std::unique_ptr<Session> OdbcDriver::connect(const Credentials& credentials) {
    return std::make_unique<OdbcSession>(credentials);
}

} // namespace db
