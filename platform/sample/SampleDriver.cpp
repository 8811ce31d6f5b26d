#include "platform/sample/SampleDriver.h"

#include "platform/sample/Db2Errors.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "platform/sample/Statements.h"
#include "platform/sample/Translator.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

namespace sample {

namespace {

// DB2 folds unquoted names to upper case and keeps quoted ones as written.
QString columnName(const QString& sqliteName) {
    if (sqliteName.contains(kCaseMarker))
        return QString(sqliteName).remove(kCaseMarker);
    return sqliteName.toUpper();
}

db::DbError sqliteError(sqlite3* db) {
    return errors::fromSqlite(QString::fromUtf8(sqlite3_errmsg(db)).remove(kCaseMarker));
}

// Timestamps and dates of catalog columns come back as date-time values, as a DB2 driver
// gives them; fixed positions keep this cheap (yyyy-mm-dd hh:mm:ss.ffffff).
enum class ColumnKind { Plain, Timestamp, Date };

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

QVariant dateTimeValue(const char* p, int size, ColumnKind kind) {
    if (kind == ColumnKind::Date && size >= 10)
        return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (kind == ColumnKind::Timestamp && size >= 19)
        return QDateTime(QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2)),
                         QTime(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2),
                               size >= 23 ? digits(p + 20, 3) : 0));
    return QString::fromUtf8(p, size);
}

// Steps one prepared statement; values come straight from sqlite3's column accessors.
class SampleCursor : public db::Cursor {
public:
    explicit SampleCursor(sqlite3_stmt* stmt) : stmt_(stmt) {
        const int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) {
            names_ << columnName(QString::fromUtf8(sqlite3_column_name(stmt_, i)));
            const char* declared = sqlite3_column_decltype(stmt_, i);
            const QByteArray type = declared ? QByteArray(declared) : QByteArray();
            kinds_.push_back(type.startsWith("TIMESTAMP") ? ColumnKind::Timestamp
                             : type.startsWith("DATE")    ? ColumnKind::Date
                                                          : ColumnKind::Plain);
        }
        lastDateTimes_.resize(kinds_.size());
    }
    ~SampleCursor() override { sqlite3_finalize(stmt_); }

    QStringList columnNames() const override { return names_; }

    bool fetch(std::vector<QVariant>& row) override {
        if (done_)
            return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) {
            done_ = true;
            return false;
        }
        if (rc != SQLITE_ROW) {
            done_ = true;
            throw sqliteError(sqlite3_db_handle(stmt_));
        }
        const int n = int(names_.size());
        row.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER:
                row[size_t(i)] = QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
                break;
            case SQLITE_FLOAT:
                row[size_t(i)] = QVariant(sqlite3_column_double(stmt_, i));
                break;
            case SQLITE_NULL:
                row[size_t(i)] = QVariant();
                break;
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
                const int size = sqlite3_column_bytes(stmt_, i);
                if (kinds_[size_t(i)] == ColumnKind::Plain) {
                    row[size_t(i)] = QVariant(QString::fromUtf8(text, size));
                    break;
                }
                // Local date-times cost a time-zone lookup each; catalog columns repeat them.
                LastDateTime& last = lastDateTimes_[size_t(i)];
                if (last.text != QByteArrayView(text, size)) {
                    last.text = QByteArray(text, size);
                    last.value = dateTimeValue(text, size, kinds_[size_t(i)]);
                }
                row[size_t(i)] = last.value;
            }
            }
        }
        return true;
    }

private:
    sqlite3_stmt* stmt_;
    QStringList names_;
    std::vector<ColumnKind> kinds_;
    struct LastDateTime {
        QByteArray text;
        QVariant value;
    };
    std::vector<LastDateTime> lastDateTimes_;
    bool done_ = false;
};

// An empty result, for CALLs opened as queries.
class EmptyCursor : public db::Cursor {
public:
    QStringList columnNames() const override { return {}; }
    bool fetch(std::vector<QVariant>&) override { return false; }
};

bool isQuery(const sql::Tokens& t) {
    return !t.empty() && (t.front().is("SELECT") || t.front().is("WITH") ||
                          t.front().is("VALUES") || t.front().isPunct("("));
}

class SampleSession : public db::Session {
public:
    SampleSession(State& state, QString user) : context_{state, std::move(user), {}} {}

    std::unique_ptr<db::Cursor> query(const QString& sql) override {
        context_.state.journal << sql;
        const sql::Tokens tokens = sql::tokenize(sql);
        if (!isQuery(tokens)) {
            executeStatement(context_, sql);
            return std::make_unique<EmptyCursor>();
        }
        return std::make_unique<SampleCursor>(prepare(sql));
    }

    qint64 execute(const QString& sql) override {
        context_.state.journal << sql;
        const sql::Tokens tokens = sql::tokenize(sql);
        if (!isQuery(tokens))
            return executeStatement(context_, sql);
        SampleCursor cursor(prepare(sql));
        std::vector<QVariant> row;
        qint64 rows = 0;
        while (cursor.fetch(row))
            ++rows;
        return rows;
    }

    void call(const QString& procedure, const QStringList& parameters) override {
        QStringList literals;
        for (const QString& p : parameters)
            literals << sql::stringLiteral(p, {}).text;
        context_.state.journal
            << QStringLiteral("CALL %1(%2)").arg(procedure, literals.join(QStringLiteral(", ")));
        callProcedure(context_, procedure, parameters);
    }

    QVariantList callWithOutputs(const QString& procedure, const QStringList& inputs,
                                 int outputCount) override {
        QStringList literals;
        for (const QString& p : inputs)
            literals << sql::stringLiteral(p, {}).text;
        for (int k = 0; k < outputCount; ++k)
            literals << QStringLiteral("?");
        context_.state.journal
            << QStringLiteral("CALL %1(%2)").arg(procedure, literals.join(QStringLiteral(", ")));
        context_.outputs.clear();
        callProcedure(context_, procedure, inputs);
        QVariantList outputs = context_.outputs;
        outputs.resize(outputCount);
        return outputs;
    }

private:
    sqlite3_stmt* prepare(const QString& db2Sql) {
        State& s = context_.state;
        TranslationContext tc;
        tc.user = context_.user;
        tc.databaseName = s.database.name;
        tc.alias = s.database.alias;
        tc.currentMember = 0;
        tc.canMonitor = s.database.canMonitor(context_.user);
        tc.snapGetDbV97 = s.scenario.snapGetDbV97;
        tc.userObjectExists = [&s](const QString& name) { return s.userObjects.contains(name); };
        const QByteArray translated = translate(db2Sql, tc).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(s.db, translated.constData(), int(translated.size()), &stmt,
                               &tail) != SQLITE_OK)
            throw sqliteError(s.db);
        if (tail && QByteArray(tail).trimmed().size() > 0) {
            sqlite3_finalize(stmt);
            throw errors::unexpectedToken(
                QString::fromUtf8(tail).trimmed().section(QLatin1Char(' '), 0, 0),
                QStringLiteral(";"));
        }
        if (!stmt)
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), QString());
        return stmt;
    }

    SessionContext context_;
};

} // namespace

bool SampleDriver::servesAlias(const QString& alias) const {
    for (const QString& a : SampleInstance::instance().aliases())
        if (a.compare(alias.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::unique_ptr<db::Session> SampleDriver::connect(const db::Credentials& credentials) {
    State& state = SampleInstance::instance().state();
    const model::User* user = state.database.user(credentials.user.trimmed());
    if (!user || user->password != credentials.password)
        throw errors::loginFailed();
    return std::make_unique<SampleSession>(state, user->name);
}

} // namespace sample
