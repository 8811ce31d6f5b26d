#include "platform/sample/SampleDriver.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/Db2Rules.h"
#include "platform/sample/ResultColumns.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/SqlTokens.h"
#include "platform/sample/State.h"
#include "platform/sample/Statements.h"
#include "platform/sample/Translator.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QRegularExpression>
#include <QTime>
#include <QVariant>
#include <algorithm>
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

// True when the text is one the administrator sent (as a token), or one of DB2's markers.
bool sentByAdministrator(const QString& text, const sql::Tokens& sent) {
    if (text.isEmpty() || text == QLatin1String("END-OF-STATEMENT") ||
        text == QLatin1String("BEGIN-OF-STATEMENT"))
        return true;
    for (const sql::Token& tok : sent)
        if (tok.text.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Blanks and delimiters aside, upper case: how a quoted name is looked for in the text sent.
QString comparableText(QString text) {
    static const QRegularExpression blanksAndQuotes(QStringLiteral("[\\s\"]"));
    return text.remove(blanksAndQuotes).toUpper();
}

// A token or name the translation put there (an alias, one of the stand-in's functions, a
// name joined from pieces) is reported as the end of what was sent: messages speak only of
// the administrator's text.
db::DbError onlySentText(const db::DbError& error, const QString& sql, const sql::Tokens& sent) {
    static const QRegularExpression unexpected(
        QStringLiteral(R"re(An unexpected token "(.*?)" was found following "(.*?)"\.  )re"));
    static const QRegularExpression name(
        QStringLiteral(R"re(^SQL0(?:204|206|440)N  (?:No authorized routine named )?"(.*?)" )re"));
    if (sent.empty())
        return error;
    const auto token = unexpected.match(error.message());
    if (token.hasMatch() && sentByAdministrator(token.captured(1), sent) &&
        sentByAdministrator(token.captured(2), sent))
        return error;
    const auto named = name.match(error.message());
    if (named.hasMatch() && comparableText(sql).contains(comparableText(named.captured(1))))
        return error;
    if (!token.hasMatch() && !named.hasMatch())
        return error;
    return errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), sent.back().text);
}

// The translated tokens before a byte offset, without what the translation added after the
// administrator's last token there (a collation, a result column's hidden name).
sql::Tokens translatedBefore(const QByteArray& translated, int offset) {
    sql::Tokens before = sql::tokenize(
        QString::fromUtf8(offset >= 0 ? translated.left(offset) : translated).remove(kCaseMarker));
    for (bool dropped = true; dropped;) {
        const size_t n = before.size();
        dropped = false;
        if (n >= 2 && before[n - 2].is("COLLATE") && before[n - 1].is("DB2")) {
            before.resize(n - 2);
            dropped = true;
        } else if (n >= 2 && before[n - 1].text.contains(kDerivedMarker) &&
                   before[n - 2].is("AS")) {
            before.resize(n - 2);
            dropped = true;
        }
    }
    return before;
}

// What DB2 names before an unexpected token: the token the administrator sent before it, or
// BEGIN-OF-STATEMENT. SQLite stops in the translated text; the token before it there tells
// which of the sent occurrences it was.
QString sentPreceding(const QString& unexpected, const sql::Tokens& before,
                      const sql::Tokens& sent) {
    if (sent.empty() || unexpected == QLatin1String("END-OF-STATEMENT"))
        return sent.empty() ? QStringLiteral("BEGIN-OF-STATEMENT") : sent.back().text;
    const QString previous = before.empty() ? QString() : comparableText(before.back().text);
    size_t first = size_t(-1);
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].text.compare(unexpected, Qt::CaseInsensitive) != 0)
            continue;
        if (i == 0) {
            if (before.empty())
                return QStringLiteral("BEGIN-OF-STATEMENT");
            continue;
        }
        const QString candidate = comparableText(sent[i - 1].text);
        // The name a qualified one ends in counts as that name (SYSIBM.SYSDUMMY1, SYSDUMMY1).
        if (!candidate.isEmpty() &&
            (previous == candidate || previous.endsWith(QLatin1Char('.') + candidate)))
            return sent[i - 1].text;
        if (first == size_t(-1))
            first = i;
    }
    if (first != size_t(-1))
        return sent[first - 1].text;
    return before.empty() ? QStringLiteral("BEGIN-OF-STATEMENT") : before.back().text;
}

// A parenthesised list of values where one value belongs (SELECT (1, 2) ...): DB2 stops at
// its first comma.
db::DbError rowValueError(const sql::Tokens& t) {
    // A row left of IN: DB2 compares it with a fullselect only. A row of VALUES takes no
    // predicate at all.
    for (size_t in = 1; in + 2 < t.size(); ++in) {
        if (!(t[in].is("IN") && t[in - 1].isPunct(")") && t[in + 1].isPunct("(")))
            continue;
        const size_t open = sql::matchingOpen(t, in - 1);
        if (open == size_t(-1) || sql::splitArgs(t, open, in - 1).size() < 2)
            continue;
        int depth = 0;
        for (size_t x = 0; x < open; ++x)
            depth += t[x].isPunct("(") ? 1 : t[x].isPunct(")") ? -1 : 0;
        const bool valuesRow =
            open > 0 && (t[open - 1].is("VALUES") || (depth == 0 && t.front().is("VALUES")));
        if (valuesRow)
            return errors::unexpectedToken(t[in].text, t[in - 1].text);
        if (!t[in + 2].is("SELECT") && !t[in + 2].is("WITH") && !t[in + 2].is("VALUES"))
            return errors::unexpectedToken(t[in + 2].text, t[in + 1].text);
    }
    for (size_t open = 0; open < t.size(); ++open) {
        // After a function's name or IN the list is its arguments.
        const bool afterName =
            open > 0 &&
            (t[open - 1].kind == sql::Tok::Word || t[open - 1].kind == sql::Tok::Quoted) &&
            !t[open - 1].is("SELECT") && !t[open - 1].is("DISTINCT");
        if (!t[open].isPunct("(") || afterName)
            continue;
        const size_t close = sql::matching(t, open);
        if (close == size_t(-1) ||
            (open + 1 < t.size() &&
             (t[open + 1].is("SELECT") || t[open + 1].is("VALUES") || t[open + 1].is("WITH"))))
            continue;
        const auto items = sql::splitArgs(t, open, close);
        if (items.size() > 1)
            return errors::unexpectedToken(t[items[0].second].text, t[items[0].second - 1].text);
    }
    return errors::unexpectedToken(QStringLiteral(","), sentPreceding(QStringLiteral(","), {}, t));
}

// A string constant where no expression may stand fails on the collation the translation
// gave it; DB2 names the constant itself. Other syntax errors name the token SQLite stopped
// at and the sent token before it.
db::DbError prepareError(sqlite3* db, const QByteArray& translated, const sql::Tokens& sent) {
    const int offset = sqlite3_error_offset(db);
    const QByteArray message(sqlite3_errmsg(db));
    if (message == "near \"COLLATE\": syntax error" && offset > 0) {
        const sql::Tokens before = sql::tokenize(QString::fromUtf8(translated.left(offset)));
        if (!before.empty()) {
            const sql::Tokens earlier(before.begin(), before.end() - 1);
            return errors::unexpectedToken(before.back().text,
                                           sentPreceding(before.back().text, earlier, sent));
        }
    }
    static const QRegularExpression syntax(
        QStringLiteral(R"re(^An unexpected token "(.*?)" was found following ""\.)re"));
    const db::DbError error = sqliteError(db);
    const QString text = error.message().section(QStringLiteral("  "), 1, 1);
    const auto unexpected = syntax.match(text);
    if (unexpected.hasMatch()) {
        const QString token = unexpected.captured(1);
        return errors::unexpectedToken(
            token, sentPreceding(token, translatedBefore(translated, offset), sent));
    }
    static const QRegularExpression inTerms(
        QStringLiteral(R"(^IN\(\.\.\.\) element has \d+ terms? - expected \d+$)"));
    if (message == "row value misused" || inTerms.match(QString::fromUtf8(message)).hasMatch())
        return rowValueError(sent);
    return error;
}

// What follows a complete statement: DB2 names the token after the first semicolon.
db::DbError trailingTextError(const sql::Tokens& sent) {
    for (size_t i = 0; i < sent.size(); ++i)
        if (sent[i].isPunct(";"))
            return errors::unexpectedToken(i + 1 < sent.size() ? sent[i + 1].text
                                                               : QStringLiteral("END-OF-STATEMENT"),
                                           sent[i].text);
    return errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"),
                                   sentPreceding(QStringLiteral("END-OF-STATEMENT"), {}, sent));
}

// Date-times come back as date-time values and decimals with their scale, as a DB2 driver
// gives them: by the declared type of a catalog column, or by the translator's hint for a
// computed one. Stored forms: yyyy-mm-dd hh:mm:ss.ffffff, yyyy-mm-dd, hh:mm:ss.
int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QVariant dateTimeValue(const char* p, int size, ValueKind kind) {
    if (kind == ValueKind::Date && size >= 10) {
        const QDate d(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
        if (d.isValid())
            return d;
    }
    if (kind == ValueKind::Time && size >= 8) {
        const QTime t(digits(p, 2), digits(p + 3, 2), digits(p + 6, 2));
        if (t.isValid())
            return t;
    }
    if (kind == ValueKind::Timestamp && size >= 19) {
        const QDate d(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
        const QTime t(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2),
                      size >= 23 ? digits(p + 20, 3) : 0);
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    return QString::fromUtf8(p, size);
}

QString decimalText(double value, int scale) {
    return QString::number(value, 'f', scale);
}

// Steps one prepared statement; values come straight from sqlite3's column accessors.
class SampleCursor : public db::Cursor {
public:
    SampleCursor(sqlite3_stmt* stmt, const QHash<QString, ValueHint>& hints) : stmt_(stmt) {
        const int n = sqlite3_column_count(stmt_);
        for (int i = 0; i < n; ++i) {
            const QString raw = QString::fromUtf8(sqlite3_column_name(stmt_, i));
            // DB2 names an unnamed result column by its position.
            const bool derived = raw.startsWith(kDerivedMarker);
            names_ << (derived ? QString::number(i + 1) : columnName(raw));
            const char* declared = sqlite3_column_decltype(stmt_, i);
            ValueHint hint =
                declared ? result::hintOfType(QString::fromUtf8(declared)) : ValueHint{};
            if (hint.kind == ValueKind::Plain)
                hint = hints.value(derived ? raw : names_.back());
            hints_.push_back(hint);
        }
        lastDateTimes_.resize(hints_.size());
        lastTexts_.resize(hints_.size());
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
        row.resize(hints_.size());
        for (size_t i = 0; i < hints_.size(); ++i)
            readValue(int(i), row[i]);
        return true;
    }

private:
    // One column of the current row into its slot, typed by the hint the statement gave it.
    // The value is taken once (the instance has one thread, so the unprotected value is safe)
    // and stored in place when the slot already holds the same type.
    void readValue(int i, QVariant& slot) {
        sqlite3_value* value = sqlite3_column_value(stmt_, i);
        const ValueHint hint = hints_[size_t(i)];
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            if (hint.kind == ValueKind::Decimal && hint.scale > 0)
                slot.setValue(decimalText(sqlite3_value_double(value), hint.scale));
            else
                slot.setValue(qlonglong(sqlite3_value_int64(value)));
            return;
        case SQLITE_FLOAT:
            if (hint.kind == ValueKind::Decimal)
                slot.setValue(decimalText(sqlite3_value_double(value), hint.scale));
            else
                slot.setValue(sqlite3_value_double(value));
            return;
        case SQLITE_NULL:
            slot = QVariant();
            return;
        default:
            break;
        }
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        if (hint.kind == ValueKind::Plain || hint.kind == ValueKind::Decimal) {
            // Catalog columns repeat their texts row after row (schema, owner, type): a
            // repeated text shares the last one instead of being decoded and allocated again.
            QString& last = lastTexts_[size_t(i)];
            if (last.isNull() || !sameAsciiText(text, size, last))
                last = QString::fromUtf8(text, size);
            else if (holdsText(slot, last))
                return; // the slot holds that very text still
            slot.setValue(last);
            return;
        }
        // Local date-times cost a time-zone lookup each; catalog columns repeat them.
        LastDateTime& last = lastDateTimes_[size_t(i)];
        if (last.text != QByteArrayView(text, size)) {
            last.text = QByteArray(text, size);
            last.value = dateTimeValue(text, size, hint.kind);
        }
        slot = last.value;
    }

    static bool holdsText(const QVariant& slot, const QString& text) {
        return slot.metaType() == QMetaType::fromType<QString>() &&
               static_cast<const QString*>(slot.constData())->constData() == text.constData() &&
               static_cast<const QString*>(slot.constData())->size() == text.size();
    }

    // True when the UTF-8 text is plain ASCII equal to the string (anything else is decoded).
    static bool sameAsciiText(const char* text, int size, const QString& string) {
        if (string.size() != size)
            return false;
        const QChar* chars = string.constData();
        for (int k = 0; k < size; ++k)
            if (uchar(text[k]) >= 0x80 || chars[k].unicode() != uchar(text[k]))
                return false;
        return true;
    }

    sqlite3_stmt* stmt_;
    QStringList names_;
    std::vector<ValueHint> hints_;
    struct LastDateTime {
        QByteArray text;
        QVariant value;
    };
    std::vector<LastDateTime> lastDateTimes_;
    std::vector<QString> lastTexts_;
    bool done_ = false;
};

// An empty result, for CALLs opened as queries.
class EmptyCursor : public db::Cursor {
public:
    QStringList columnNames() const override { return {}; }
    bool fetch(std::vector<QVariant>&) override { return false; }
};

// A read of the buffer pool snapshot meets a server that has read more since the last one.
bool readsBufferPoolSnapshot(const sql::Tokens& t) {
    return std::any_of(t.begin(), t.end(),
                       [](const sql::Token& token) { return token.is("SNAPBP"); });
}

bool isQuery(const sql::Tokens& t) {
    return !t.empty() && (t.front().is("SELECT") || t.front().is("WITH") ||
                          t.front().is("VALUES") || t.front().isPunct("("));
}

class SampleSession : public db::Session {
public:
    SampleSession(State& state, QString user) : context_{state, std::move(user), {}} {}

    std::unique_ptr<db::Cursor> query(const QString& sql) override {
        context_.state.journal << sql;
        rules::requireStatementSize(sql);
        const sql::Tokens tokens = sql::tokenize(sql);
        if (!isQuery(tokens)) {
            executeStatement(context_, sql);
            return std::make_unique<EmptyCursor>();
        }
        return prepare(sql, tokens);
    }

    qint64 execute(const QString& sql) override {
        context_.state.journal << sql;
        rules::requireStatementSize(sql);
        const sql::Tokens tokens = sql::tokenize(sql);
        if (!isQuery(tokens))
            return executeStatement(context_, sql);
        const std::unique_ptr<SampleCursor> cursor = prepare(sql, tokens);
        std::vector<QVariant> row;
        qint64 rows = 0;
        while (cursor->fetch(row))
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
    // The statement is tokenized once by the caller; each pass below reads those tokens.
    std::unique_ptr<SampleCursor> prepare(const QString& db2Sql, const sql::Tokens& sent) {
        State& s = context_.state;
        TranslationContext tc;
        tc.user = context_.user;
        tc.databaseName = s.database.name;
        tc.alias = s.database.alias;
        tc.currentMember = 0;
        tc.canMonitor = s.database.canMonitor(context_.user);
        tc.snapGetDbV97 = s.scenario.snapGetDbV97;
        tc.userObjectExists = [&s](const QString& name) { return s.userObjects.contains(name); };
        sqlite3_stmt* stmt = nullptr;
        Translation translation;
        try {
            translation = translateQuery(sent, tc);
            const QByteArray translated = translation.sql.toUtf8();
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(s.db, translated.constData(), int(translated.size()), &stmt,
                                   &tail) != SQLITE_OK)
                throw prepareError(s.db, translated, sent);
            if (tail && QByteArray(tail).trimmed().size() > 0) {
                sqlite3_finalize(stmt);
                throw trailingTextError(sent);
            }
        } catch (const db::DbError& e) {
            throw onlySentText(e, db2Sql, sent);
        }
        if (!stmt)
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"),
                                          QStringLiteral("BEGIN-OF-STATEMENT"));
        // A query never changes the catalog (WITH ... DELETE reaches here as a query).
        if (!sqlite3_stmt_readonly(stmt)) {
            sqlite3_finalize(stmt);
            throw errors::unexpectedToken(sent.front().text, QStringLiteral("BEGIN-OF-STATEMENT"));
        }
        // Only a read that runs meets more activity.
        if (readsBufferPoolSnapshot(sent)) {
            try {
                writer::advanceBufferPoolActivity(s.db);
            } catch (...) {
                sqlite3_finalize(stmt);
                throw;
            }
        }
        return std::make_unique<SampleCursor>(stmt, translation.hints);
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
