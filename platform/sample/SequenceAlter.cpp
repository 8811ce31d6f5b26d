/*
 * Carries out ALTER SEQUENCE on the in-memory model and on the catalog row in SQLite.
 * alterSequenceStatement parses the possibly qualified name, with the schema defaulting to the
 * session user. It finds the sequence, rejects identity sequences and sessions without alter
 * authority, then passes each remaining clause to SeqAlterClauses, which works on a copy.
 * SeqAlterClauses allows each keyword once and keeps numbers within the sequence's data-type
 * range. Its finish step resolves NO MINVALUE and NO MAXVALUE and checks the minimum against the
 * maximum. Only after every check passes is the copy written back and the SYSCAT.SEQUENCES row
 * rewritten, so a failing clause changes neither.
 */
#include "platform/sample/SequenceAlter.h"

#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QDateTime>
#include <QSet>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace sample {

namespace {

// The values a sequence of its data type can take.
struct SeqAlterRange {
    // Inclusive lower bound.
    qint64 low;
    // Inclusive upper bound.
    qint64 high;
};

// Worked example: DECIMAL of precision 5 multiplies 1 by 10 five times to get 100000, giving the
// range -99999..99999. BIGINT, any unlisted type and DECIMAL of precision 19 or more take the full
// 64-bit range.
SeqAlterRange seqAlterRangeOf(const model::Sequence& q) {
    if (q.dataType == QLatin1String("SMALLINT"))
        return {-32768, 32767};
    if (q.dataType == QLatin1String("INTEGER"))
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    // The precision < 19 guard keeps 10^precision inside qint64; 10^19 would overflow it.
    if (q.dataType == QLatin1String("DECIMAL") && q.precision < 19) {
        qint64 high = 1;
        for (int i = 0; i < q.precision; ++i)
            high *= 10;
        return {-(high - 1), high - 1};
    }
    return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
}

QString seqAlterName(const model::Sequence& q) {
    return q.schema + QLatin1Char('.') + q.name;
}

// SQL0846N with the reason: 2 a value outside the data type, 3 MINVALUE above MAXVALUE,
// 4 a CACHE below 2.
db::DbError seqAlterInvalid(const model::Sequence& q, int reason) {
    return errors::make(-846,
                        QStringLiteral("Invalid attributes of an identity column or sequence "
                                       "object \"SEQUENCE\" \"%1\". Reason code = \"%2\".")
                            .arg(seqAlterName(q))
                            .arg(reason),
                        QStringLiteral("42815"));
}

// The statement's tokens, with signed whole numbers.
class SeqAlterCursor : public StatementCursor {
public:
    using StatementCursor::StatementCursor;
    // A signed whole number; nullopt when it does not fit 64 bits (then out of any range).
    std::optional<qint64> number() {
        // A '+' is looked for only when no '-' was found, so "-+5" is not accepted as a number.
        const bool negative = acceptPunct("-");
        if (!negative)
            acceptPunct("+");
        const QString digits = numberText();
        // A decimal point or an exponent is rejected through fail(), so only whole numbers pass.
        if (digits.contains(QLatin1Char('.')) ||
            digits.contains(QLatin1Char('E'), Qt::CaseInsensitive))
            fail();
        bool ok = false;
        // The sign is put back before conversion, so -9223372036854775808 fits.
        // 9223372036854775808 fails, returns nullopt, and inRange then reports reason 2.
        const qint64 value = (negative ? QLatin1Char('-') + digits : digits).toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }
};

// Applies clauses to the sequence reference it is given. MINVALUE and MAXVALUE stay pending until
// finish, because the NO forms depend on the final increment.
class SeqAlterClauses {
public:
    // The range is fixed at construction from the data type. No clause here changes the data type,
    // so the range stays valid.
    explicit SeqAlterClauses(model::Sequence& q) : q_(q), range_(seqAlterRangeOf(q)) {}

    // Consumes exactly one clause per call. A keyword outside this list fails the statement.
    void clause(SeqAlterCursor& c) {
        if (c.accept("NO")) {
            negative(c);
        } else if (c.accept("RESTART")) {
            once("RESTART");
            // RESTART without WITH goes back to the sequence's start value. Either way, the result
            // is stored as the next cache's first value.
            q_.nextCacheFirst = c.accept("WITH") ? inRange(c.number()) : q_.start;
        } else if (c.accept("INCREMENT")) {
            once("INCREMENT");
            c.expect("BY");
            q_.increment = inRange(c.number());
        } else if (c.accept("MINVALUE")) {
            once("MINVALUE");
            // Held aside instead of written, so finish can still let a later NO form or the final
            // increment decide the limits.
            minValue_ = inRange(c.number());
        } else if (c.accept("MAXVALUE")) {
            once("MAXVALUE");
            maxValue_ = inRange(c.number());
        } else if (c.accept("CACHE")) {
            once("CACHE");
            cache(c.number());
        } else if (c.accept("CYCLE")) {
            once("CYCLE");
            q_.cycle = true;
        } else if (c.accept("ORDER")) {
            once("ORDER");
            q_.order = true;
        } else {
            c.fail();
        }
    }

    // The limits after every clause: NO MINVALUE and NO MAXVALUE follow the direction
    // the sequence has after the statement.
    void finish() {
        // An increment of 0 counts as ascending.
        const bool ascending = q_.increment >= 0;
        // Worked example: a SMALLINT sequence with increment -1 and start 100 gets minimum -32768
        // from NO MINVALUE and maximum 100 from NO MAXVALUE.
        if (noMinValue_)
            minValue_ = ascending ? q_.start : range_.low;
        if (noMaxValue_)
            maxValue_ = ascending ? range_.high : q_.start;
        if (minValue_)
            q_.minValue = *minValue_;
        if (maxValue_)
            q_.maxValue = *maxValue_;
        // An unset minimum is taken as the start value. Worked example: MINVALUE 500 on a sequence
        // whose maximum is 100 throws reason 3.
        if (q_.minValue.value_or(q_.start) > q_.maxValue)
            throw seqAlterInvalid(q_, 3);
    }

private:
    // MINVALUE and NO MINVALUE share one key, as do the other pairs, so giving both forms in one
    // statement raises SQL0637.
    void once(const char* keyword) {
        const QString key = QLatin1String(keyword);
        if (seen_.contains(key))
            throw errors::make(-637, QStringLiteral("Duplicate keyword \"%1\".").arg(key),
                               QStringLiteral("42614"));
        seen_.insert(key);
    }

    // A nullopt value comes from a number too big for 64 bits, and it is reported as out of range
    // like any other.
    qint64 inRange(std::optional<qint64> value) const {
        if (!value || *value < range_.low || *value > range_.high)
            throw seqAlterInvalid(q_, 2);
        return *value;
    }

    // The cache must lie in 2..2147483647. For example, CACHE 1 throws reason 4.
    void cache(std::optional<qint64> value) {
        if (!value || *value < 2 || *value > std::numeric_limits<qint32>::max())
            throw seqAlterInvalid(q_, 4);
        q_.cache = *value;
    }

    void negative(SeqAlterCursor& c) {
        if (c.accept("MINVALUE")) {
            once("MINVALUE");
            noMinValue_ = true;
        } else if (c.accept("MAXVALUE")) {
            once("MAXVALUE");
            noMaxValue_ = true;
        } else if (c.accept("CACHE")) {
            once("CACHE");
            q_.cache = 0; // the catalog's "no preallocation"
        } else if (c.accept("CYCLE")) {
            once("CYCLE");
            q_.cycle = false;
        } else if (c.accept("ORDER")) {
            once("ORDER");
            q_.order = false;
        } else {
            c.fail();
        }
    }

    // Refers to the caller's copy, not to the model's sequence. That copy must outlive this
    // object.
    model::Sequence& q_;
    SeqAlterRange range_;
    QSet<QString> seen_;
    std::optional<qint64> minValue_, maxValue_;
    bool noMinValue_ = false, noMaxValue_ = false;
};

// On failure, copies SQLite's message before freeing it, then throws it as a system error.
void seqAlterExec(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

// Doubles each single quote, so O'X becomes 'O''X'.
QString seqAlterLiteral(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Numbers go into the SQL unquoted; strings go in through seqAlterLiteral. An unset minimum is
// written as the start value. An unset next-cache value is start + cache × increment; for example,
// start 1000, cache 20 and increment 1 give 1020.
void seqAlterRewriteRow(sqlite3* db, const model::Sequence& q) {
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000"));
    seqAlterExec(
        db, QStringLiteral("UPDATE \"SYSCAT.SEQUENCES\" SET INCREMENT = %1, MAXVALUE = %2, "
                           "MINVALUE = %3, NEXTCACHEFIRSTVALUE = %4, CYCLE = %5, CACHE = %6, "
                           "\"ORDER\" = %7, ALTER_TIME = %8 WHERE SEQSCHEMA = %9 AND SEQNAME = %10")
                .arg(q.increment)
                .arg(q.maxValue)
                .arg(q.minValue.value_or(q.start))
                .arg(q.nextCacheFirst.value_or(q.start + q.cache * q.increment))
                .arg(seqAlterLiteral(q.cycle ? QStringLiteral("Y") : QStringLiteral("N")))
                .arg(q.cache)
                .arg(seqAlterLiteral(q.order ? QStringLiteral("Y") : QStringLiteral("N")))
                .arg(seqAlterLiteral(now), seqAlterLiteral(q.schema), seqAlterLiteral(q.name)));
}

// Linear search by exact schema and name. Throws undefinedName when nothing matches.
model::Sequence& seqAlterFind(model::Database& d, const QString& schema, const QString& name) {
    for (model::Sequence& q : d.sequences)
        if (q.schema == schema && q.name == name)
            return q;
    throw errors::undefinedName(schema + QLatin1Char('.') + name);
}

// The sample's sequences belong to DB2INST1. DB2 lets a holder of DBADM, of ALTER on the
// sequence or of ALTERIN on its schema alter it too, held in any of the session's ways
// (groups, PUBLIC, roles).
bool seqAlterAllowed(const SessionContext& s, const QString& schema, const QString& name) {
    // A grant with ALTERAUTH 'G' counts the same as 'Y'.
    return s.user == QLatin1String("DB2INST1") || grants::holdsDbadmOrAlterIn(s, schema) ||
           grants::heldBySession(
               s, "SYSCAT.SEQUENCEAUTH",
               QStringLiteral("SEQSCHEMA = ?1 AND SEQNAME = ?2 AND ALTERAUTH IN ('Y', 'G')"),
               {schema, name});
}

} // namespace

qint64 alterSequenceStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    // Parsing starts at token 2, just past ALTER SEQUENCE.
    SeqAlterCursor c(t, 2);
    // An unqualified name is looked up in the session user's schema.
    QString schema = s.user;
    QString name = c.identifier();
    if (c.acceptPunct(".")) {
        schema = name;
        name = c.identifier();
    }
    // A reference into d.sequences: assigning to it later updates the model in place.
    model::Sequence& original = seqAlterFind(s.state.database, schema, name);
    if (original.seqType == 'I')
        throw errors::make(-20142,
                           QStringLiteral("Sequence \"%1\" cannot be used as specified.")
                               .arg(seqAlterName(original)),
                           QStringLiteral("428FB"));
    if (!seqAlterAllowed(s, original.schema, original.name))
        throw errors::notAuthorized(s.user, QStringLiteral("ALTER"), seqAlterName(original));
    // A statement with no clause at all fails here.
    if (c.atEnd())
        c.fail();
    // Clauses apply together or not at all.
    model::Sequence changed = original;
    SeqAlterClauses clauses(changed);
    do
        clauses.clause(c);
    while (!c.atEnd());
    clauses.finish();
    // Reached only when every clause and finish succeeded.
    original = changed;
    seqAlterRewriteRow(s.state.db, original);
    return 0;
}

} // namespace sample
