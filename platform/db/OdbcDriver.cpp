/*
 * Opens server connections through QtSql's QODBC driver, then reads query results straight from
 * the ODBC handle underneath it. OdbcDriver turns an alias and credentials into the database name
 * and quoted values QODBC expects. OdbcSession registers a QSqlDatabase under a name of its own,
 * opens it, and runs updates and procedure calls through QSqlQuery. Its query() takes the raw
 * connection handle and gives it to an OdbcCursor, which owns one statement handle and reports its
 * own destruction through a callback. The session therefore keeps a list of live cursors, and if
 * it goes first it frees their statements and detaches them before closing the connection.
 */
#include "platform/db/OdbcDriver.h"

#include "platform/db/DbError.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <functional>
#include <iterator>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace db {

namespace {

// The server's text is preferred over the driver's. A native code that does not parse as a whole
// number, such as an empty one, becomes 0. No SQLSTATE is carried on this path.
DbError toDbError(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return DbError(text, {}, ok ? code : 0);
}

// Statement diagnostics as one DbError: the records' texts, the first native code and state.
DbError OdbcStatementError(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback) {
    QString text, state;
    int native = 0;
    // Diagnostic records are numbered from 1, and the loop stops at the first one SQLGetDiagRecW
    // does not return. With no records at all, the text stays empty and the fallback is used.
    for (SQLSMALLINT record = 1;; ++record) {
        // Five SQLSTATE characters plus the terminator.
        SQLWCHAR sqlState[6] = {};
        SQLINTEGER code = 0;
        SQLWCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, sqlState, &code, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // Only the first record supplies the state and the native code; later records add only
        // their text.
        if (record == 1) {
            state = QString::fromUtf16(reinterpret_cast<const char16_t*>(sqlState), 5);
            native = int(code);
        }
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        // length counts the whole message even when the buffer truncated it, so it is capped at
        // 1023 characters. A 1500-character message yields its first 1023.
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                   std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
    }
    text = text.trimmed();
    return DbError(text.isEmpty() ? fallback : text, state, native);
}

// A forward-only statement on the session's connection handle, read with SQLFetch and
// SQLGetData. Each column's fetch type is chosen once from its SQL type, and values come
// as QtSql's driver would give them: whole numbers, doubles (decimals too), dates,
// times, date-times, bytes, texts.
class OdbcCursor : public Cursor {
public:
    // If no statement can be allocated, the diagnostics come from the connection handle. closed is
    // kept so that the destructor can tell the session this cursor is gone.
    OdbcCursor(SQLHDBC connection, const QString& sql, std::function<void(OdbcCursor*)> closed)
        : closed_(std::move(closed)) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement_)))
            throw OdbcStatementError(SQL_HANDLE_DBC, connection, QStringLiteral("No statement"));
        SQLSetStmtAttr(statement_, SQL_ATTR_CURSOR_TYPE,
                       reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
        const SQLRETURN rc = SQLExecDirectW(
            statement_, const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(sql.utf16())),
            SQLINTEGER(sql.size()));
        // SQL_NO_DATA also counts as success. A statement that touches no rows returns it, and it
        // then yields a cursor that may have no columns.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
            // The error is built before release(), because its diagnostics live on the statement
            // handle that release() frees.
            const DbError error = OdbcStatementError(SQL_HANDLE_STMT, statement_, sql);
            release();
            throw error;
        }
        describe();
    }
    ~OdbcCursor() override {
        // The statement is freed before the session is told, so the session never sees a cursor
        // that still holds a handle.
        release();
        if (closed_)
            closed_(this);
    }

    QStringList columnNames() const override { return names_; }

    bool fetch(std::vector<QVariant>& row) override {
        // After release(), or for a statement without result columns, there are no rows and ODBC
        // is not called.
        if (statement_ == SQL_NULL_HSTMT || columns_.empty())
            return false;
        const SQLRETURN rc = SQLFetch(statement_);
        if (rc == SQL_NO_DATA)
            return false;
        if (!SQL_SUCCEEDED(rc))
            throw OdbcStatementError(SQL_HANDLE_STMT, statement_, QStringLiteral("Fetch failed"));
        // The caller's vector is reused from row to row, and its size always matches the column
        // count.
        row.resize(columns_.size());
        for (std::size_t c = 0; c < columns_.size(); ++c)
            row[c] = value(SQLUSMALLINT(c + 1), columns_[c]);
        return true;
    }

    // The session is closing: the statement goes before its connection.
    void release() {
        // release() may run twice, once from the session and once from the destructor. Resetting
        // the handle to null keeps the second call from freeing it again.
        if (statement_ != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, statement_);
        statement_ = SQL_NULL_HSTMT;
    }
    // Used once the session is going away, so that the destructor no longer calls back into it.
    void detach() { closed_ = nullptr; }

private:
    enum class Fetch { Text, Int, BigInt, Double, Date, Time, DateTime, Bytes };

    // Fills names_ and columns_ in column order, one entry per result column. Names longer than
    // 255 characters are cut to fit the buffer.
    void describe() {
        SQLSMALLINT count = 0;
        SQLNumResultCols(statement_, &count);
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeColW(statement_, c, name, SQLSMALLINT(std::size(name)), &nameLength, &type,
                            &size, &digits, &nullable);
            names_ << QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                         std::min<qsizetype>(nameLength, 255));
            columns_.push_back(FetchFor(type));
        }
    }

    // Chosen once per column at describe() time. Types not listed here, including all character
    // types, are read as wide text.
    static Fetch FetchFor(SQLSMALLINT type) {
        switch (type) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
            return Fetch::Int;
        case SQL_BIGINT:
            return Fetch::BigInt;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return Fetch::Double;
        case SQL_DATE:
        case SQL_TYPE_DATE:
            return Fetch::Date;
        case SQL_TIME:
        case SQL_TYPE_TIME:
            return Fetch::Time;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
            return Fetch::DateTime;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return Fetch::Bytes;
        default:
            return Fetch::Text;
        }
    }

    // Reads one fixed-size value into T. It returns false for SQL NULL and throws if the read
    // fails.
    template <class T> bool fixed(SQLUSMALLINT column, SQLSMALLINT cType, T& value) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_, column, cType, &value, sizeof(T), &indicator);
        if (!SQL_SUCCEEDED(rc))
            throw OdbcStatementError(SQL_HANDLE_STMT, statement_, QStringLiteral("Read failed"));
        return indicator != SQL_NULL_DATA;
    }

    QVariant value(SQLUSMALLINT column, Fetch fetch) {
        switch (fetch) {
        case Fetch::Int: {
            SQLINTEGER v = 0;
            return fixed(column, SQL_C_SLONG, v) ? QVariant(int(v)) : QVariant();
        }
        case Fetch::BigInt: {
            SQLBIGINT v = 0;
            return fixed(column, SQL_C_SBIGINT, v) ? QVariant(qlonglong(v)) : QVariant();
        }
        case Fetch::Double: {
            SQLDOUBLE v = 0;
            return fixed(column, SQL_C_DOUBLE, v) ? QVariant(double(v)) : QVariant();
        }
        case Fetch::Date: {
            SQL_DATE_STRUCT v{};
            return fixed(column, SQL_C_TYPE_DATE, v) ? QVariant(QDate(v.year, v.month, v.day))
                                                     : QVariant();
        }
        case Fetch::Time: {
            SQL_TIME_STRUCT v{};
            return fixed(column, SQL_C_TYPE_TIME, v) ? QVariant(QTime(v.hour, v.minute, v.second))
                                                     : QVariant();
        }
        case Fetch::DateTime: {
            SQL_TIMESTAMP_STRUCT v{};
            if (!fixed(column, SQL_C_TYPE_TIMESTAMP, v))
                return {};
            // ODBC's fraction is in nanoseconds, so dividing by 1,000,000 gives milliseconds:
            // 123456789 becomes 123 ms. The QDateTime is built in local time.
            return QDateTime(QDate(v.year, v.month, v.day),
                             QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000)));
        }
        case Fetch::Bytes:
            return variable(column, SQL_C_BINARY);
        case Fetch::Text:
            return variable(column, SQL_C_WCHAR);
        }
        // Not reached for any Fetch value listed above; it would give a null value.
        return {};
    }

    // Texts and bytes of any length, in pieces through one buffer kept by the cursor.
    QVariant variable(SQLUSMALLINT column, SQLSMALLINT cType) {
        // For text, each piece the driver returns reserves room for a two-byte terminator; binary
        // data has no terminator.
        const bool text = cType == SQL_C_WCHAR;
        const SQLLEN terminator = text ? SQLLEN(sizeof(SQLWCHAR)) : 0;
        QByteArray collected;
        for (bool first = true;; first = false) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(statement_, column, cType, buffer_.data(),
                                            SQLLEN(buffer_.size()), &indicator);
            // Reached on a call made after the value's data is used up; what has been collected so
            // far is returned.
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                throw OdbcStatementError(SQL_HANDLE_STMT, statement_,
                                         QStringLiteral("Read failed"));
            if (indicator == SQL_NULL_DATA)
                return {};
            const SQLLEN room = SQLLEN(buffer_.size()) - terminator;
            // A piece is the last one only if the driver reports SQL_SUCCESS with a known length
            // that fits in room. Example: 6000 bytes of text in a 4096-byte buffer first gives
            // SQL_SUCCESS_WITH_INFO, so 4094 bytes are taken. The second call reports 1906 bytes,
            // fits, and ends the loop at 3000 characters.
            const bool complete =
                rc == SQL_SUCCESS && indicator != SQL_NO_TOTAL && indicator <= room;
            const SQLLEN got = complete ? indicator : room;
            // A value that fits in one piece is returned straight from the buffer, without being
            // copied into collected.
            if (first && complete) {
                if (text)
                    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer_.data()),
                                              qsizetype(got) / qsizetype(sizeof(SQLWCHAR)));
                return QByteArray(buffer_.data(), qsizetype(got));
            }
            collected.append(buffer_.data(), qsizetype(got));
            if (complete)
                break;
        }
        if (text)
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(collected.constData()),
                                      collected.size() / qsizetype(sizeof(SQLWCHAR)));
        return collected;
    }

    SQLHSTMT statement_ = SQL_NULL_HSTMT;
    QStringList names_;
    std::vector<Fetch> columns_;
    // One buffer is shared by every column and row of the cursor.
    std::vector<char> buffer_ = std::vector<char>(4096);
    std::function<void(OdbcCursor*)> closed_;
};

// One open QODBC connection. Updates and calls go through QSqlQuery; reads go through OdbcCursor
// on the same handle.
class OdbcSession : public Session {
public:
    explicit OdbcSession(const Credentials& credentials) {
        const QString databaseName = OdbcDriver::databaseNameFor(credentials.alias);
        static QAtomicInt counter;
        // Each session gets its own connection name, such as vq_odbc_0 then vq_odbc_1. addDatabase
        // with a name already in use would replace another session's connection.
        name_ = QStringLiteral("vq_odbc_%1").arg(counter.fetchAndAddRelaxed(1));
        auto database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        // QODBC builds "DSN=" + name + ";UID=" + user + ";PWD=" + password without quoting;
        // so each value is passed already quoted.
        database.setDatabaseName(databaseName);
        database.setUserName(OdbcDriver::quotedValue(credentials.user));
        database.setPassword(OdbcDriver::quotedValue(credentials.password));
        if (!database.open()) {
            const DbError error = toDbError(database.lastError());
            // The local copy is dropped first so that no QSqlDatabase still refers to the
            // connection when removeDatabase runs.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw error;
        }
    }
    ~OdbcSession() override {
        // A dataset still open loses its statement before the connection goes.
        for (OdbcCursor* cursor : cursors_) {
            // Each statement is freed while its connection is still open. After detach, a cursor
            // destroyed later does not touch this session's list.
            cursor->release();
            cursor->detach();
        }
        {
            // The copy lives only inside this block, so it is gone before removeDatabase.
            QSqlDatabase database = QSqlDatabase::database(name_, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    // Reads go straight to the connection's handle: QSqlQuery costs a QVariant conversion
    // and a record look-up per value, more than the fetch itself.
    std::unique_ptr<Cursor> query(const QString& sql) override {
        // The driver exposes its handle as a QVariant. Anything other than an SQLHANDLE in it
        // means there is no open connection to run the statement on.
        const QVariant handle = QSqlDatabase::database(name_, false).driver()->handle();
        if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
            throw DbError(QStringLiteral("The ODBC connection is not open"));
        auto cursor = std::make_unique<OdbcCursor>(
            *static_cast<const SQLHANDLE*>(handle.constData()), sql,
            [this](OdbcCursor* closed) { std::erase(cursors_, closed); });
        cursors_.push_back(cursor.get());
        return cursor;
    }

    qint64 execute(const QString& sql) override {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        if (!q.exec(sql))
            throw toDbError(q.lastError());
        // QtSql gives -1 when the count is not known.
        return q.numRowsAffected();
    }

    void call(const QString& procedure, const QStringList& parameters) override {
        QStringList marks;
        for (qsizetype i = 0; i < parameters.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(QSqlDatabase::database(name_, false));
        // One marker per parameter: two parameters give "CALL P(?,?)". The procedure name is
        // inserted as given, and every parameter is bound as a string.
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
        // Inputs come first, then outputs. Two inputs and one output give "CALL P(?,?,?)", with
        // inputs at positions 0 and 1 and the output at 2.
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
    std::vector<OdbcCursor*> cursors_;
};

} // namespace

QString OdbcDriver::quotedValue(const QString& value) {
    // Braces only where needed: some drivers read plain values only (a braced DSN would
    // not be found by them), while ; { } = must never end or open a value.
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    // Braces are needed only for edge spaces or a special character. "abc" is returned as it is,
    // while "p;w}d" becomes "{p;w}}d}". An empty value comes back empty.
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
    // The refusal copies DB2's unknown-alias message, with SQLSTATE 42705 and code -1013, so it
    // reads like any missing catalogued alias.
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
    // Avoids a second "DSN=" when databaseNameFor has already added one.
    QString text = name.startsWith(QLatin1String("DSN=")) ? name : QStringLiteral("DSN=") + name;
    // An empty user or password is left out rather than sent as an empty key.
    if (!credentials.user.isEmpty())
        text += QStringLiteral(";UID=") + quotedValue(credentials.user);
    if (!credentials.password.isEmpty())
        text += QStringLiteral(";PWD=") + quotedValue(credentials.password);
    return text;
}

std::unique_ptr<Session> OdbcDriver::connect(const Credentials& credentials) {
    // Throws the DbError from OdbcSession's constructor when the connection does not open.
    return std::make_unique<OdbcSession>(credentials);
}

} // namespace db
