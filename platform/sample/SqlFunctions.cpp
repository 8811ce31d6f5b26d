#include "platform/sample/SqlFunctions.h"

#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <sqlite3.h>

namespace sample {

namespace {

QString textArg(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

const char* kTimestampFormat = "yyyy-MM-dd HH:mm:ss.zzz";

QDateTime parseTimestamp(const QString& raw) {
    QString s = raw.trimmed();
    // DB2's own form 2026-12-12-10.28.38.000000
    if (s.size() >= 19 && s[10] == QLatin1Char('-')) {
        s[10] = QLatin1Char(' ');
        s[13] = QLatin1Char(':');
        s[16] = QLatin1Char(':');
    }
    if (s.size() > 23)
        s.truncate(23);
    for (const char* f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    if (s.size() >= 4) {
        const QDateTime dt =
            QDateTime::fromString(s.left(22), QStringLiteral("yyyy-MM-dd HH:mm:ss.z"));
        if (dt.isValid())
            return dt;
    }
    return {};
}

QString formatTimestamp(const QDateTime& dt) {
    return dt.toString(QLatin1String(kTimestampFormat)) + QStringLiteral("000");
}

// A text that is no date-time, as DB2 reports it.
void datetimeOutOfRange(sqlite3_context* ctx) {
    sqlite3_result_error(ctx,
                         "SQL0181N  The string representation of a datetime value is out of "
                         "range.  SQLSTATE=22007",
                         -1);
}

void currentTimestamp(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, formatTimestamp(QDateTime::currentDateTime()));
}

// db2_add(timestamp or date, amount, unit)
void addDuration(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString text = textArg(argv[0]);
    const bool dateOnly = text.trimmed().size() == 10;
    QDateTime dt = parseTimestamp(text);
    if (!dt.isValid())
        return datetimeOutOfRange(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString unit = textArg(argv[2]).toUpper();
    if (unit.startsWith(QLatin1String("YEAR")))
        dt = dt.addYears(int(n));
    else if (unit.startsWith(QLatin1String("MONTH")))
        dt = dt.addMonths(int(n));
    else if (unit.startsWith(QLatin1String("DAY")))
        dt = dt.addDays(n);
    else if (unit.startsWith(QLatin1String("HOUR")))
        dt = dt.addSecs(n * 3600);
    else if (unit.startsWith(QLatin1String("MINUTE")))
        dt = dt.addSecs(n * 60);
    else if (unit.startsWith(QLatin1String("SECOND")))
        dt = dt.addSecs(n);
    else
        dt = dt.addMSecs(n / 1000);
    resultText(ctx, dateOnly ? dt.date().toString(Qt::ISODate) : formatTimestamp(dt));
}

// Whole units between two timestamps, as TIMESTAMPDIFF(kind, CHAR(a - b)) gives them.
qint64 difference(int kind, qint64 msecs) {
    const qint64 secs = msecs / 1000;
    switch (kind) {
    case 1:
        return msecs * 1000;
    case 2:
        return secs;
    case 4:
        return secs / 60;
    case 8:
        return secs / 3600;
    case 16:
        return secs / 86400;
    case 32:
        return secs / (7 * 86400);
    case 64:
        return secs / (30 * 86400);
    case 128:
        return secs / (90 * 86400);
    case 256:
        return secs / (365 * 86400);
    default:
        return secs;
    }
}

void timestampDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QDateTime a = parseTimestamp(textArg(argv[1]));
    const QDateTime b = parseTimestamp(textArg(argv[2]));
    if (!a.isValid() || !b.isValid())
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, difference(sqlite3_value_int(argv[0]), b.msecsTo(a)));
}

// TIMESTAMPDIFF(kind, 'yyyymmddhhmmss.zzzzzz') with a duration written as text.
void timestampDiffDuration(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString d = textArg(argv[1])
                          .trimmed()
                          .split(QLatin1Char('.'))
                          .first()
                          .rightJustified(14, QLatin1Char('0'));
    const qint64 secs = d.mid(0, 4).toLongLong() * 365 * 86400 +
                        d.mid(4, 2).toLongLong() * 30 * 86400 + d.mid(6, 2).toLongLong() * 86400 +
                        d.mid(8, 2).toLongLong() * 3600 + d.mid(10, 2).toLongLong() * 60 +
                        d.mid(12, 2).toLongLong();
    sqlite3_result_int64(ctx, difference(sqlite3_value_int(argv[0]), secs * 1000));
}

QString numberText(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return QString::number(sqlite3_value_double(v), 'g', 15);
    return textArg(v);
}

void varcharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = numberText(argv[0]);
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_INTEGER)
        s.truncate(sqlite3_value_int(argv[1]));
    resultText(ctx, s);
}

void charFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = numberText(argv[0]);
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const int n = sqlite3_value_int(argv[1]);
        s = s.left(n).leftJustified(n, QLatin1Char(' '));
    }
    resultText(ctx, s);
}

double numericArg(sqlite3_value* v, bool* ok) {
    *ok = true;
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return textArg(v).trimmed().toDouble(ok);
}

void invalidNumber(sqlite3_context* ctx, const char* fn) {
    const QByteArray m = QStringLiteral("SQL0420N  Invalid character found in a character string "
                                        "argument of the function \"%1\".  SQLSTATE=22018")
                             .arg(QLatin1String(fn))
                             .toUtf8();
    sqlite3_result_error(ctx, m.constData(), -1);
}

// DEC(x, p, s): DB2 truncates to the scale instead of rounding.
void decFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    bool ok;
    const double v = numericArg(argv[0], &ok);
    if (!ok)
        return invalidNumber(ctx, "DECIMAL");
    const int scale = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    const int precision = argc > 1 ? sqlite3_value_int(argv[1]) : 5;
    const double factor = std::pow(10.0, scale);
    const double truncated = std::trunc(v * factor + (v >= 0 ? 1e-9 : -1e-9)) / factor;
    if (std::fabs(truncated) >= std::pow(10.0, precision - scale))
        return sqlite3_result_error(
            ctx, "SQL0413N  Overflow occurred during numeric data type conversion.  SQLSTATE=22003",
            -1);
    // A decimal, even with scale 0: DB2 divides decimals without dropping the fraction.
    sqlite3_result_double(ctx, truncated);
}

void integerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    bool ok;
    const double v = numericArg(argv[0], &ok);
    if (!ok)
        return invalidNumber(ctx, "INTEGER");
    sqlite3_result_int64(ctx, qint64(std::trunc(v)));
}

void doubleFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    bool ok;
    const double v = numericArg(argv[0], &ok);
    if (!ok)
        return invalidNumber(ctx, "DOUBLE");
    sqlite3_result_double(ctx, v);
}

// MOD on integers stays an integer, with the sign of the dividend.
void modFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 b = sqlite3_value_int64(argv[1]);
    if (b == 0)
        return sqlite3_result_error(
            ctx, "SQL0801N  Division by zero was attempted.  SQLSTATE=22012", -1);
    sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) % b);
}

// db2_position(search, source), db2_locate(search, source[, start]), db2_posstr(source, search)
void positionFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QByteArray search =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QByteArray source =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    const int from = argc > 2 ? qMax(0, sqlite3_value_int(argv[2]) - 1) : 0;
    sqlite3_result_int(ctx, int(source.indexOf(search, from)) + 1);
}

void posstrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* swapped[2] = {argv[1], argv[0]};
    positionFn(ctx, argc, swapped);
}

// DAYS: 1 for 0001-01-01.
void daysFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QDateTime dt = parseTimestamp(textArg(argv[0]));
    if (!dt.isValid())
        return datetimeOutOfRange(ctx);
    sqlite3_result_int64(ctx, QDate(1, 1, 1).daysTo(dt.date()) + 1);
}

void timestampFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QDateTime dt = parseTimestamp(textArg(argv[0]));
    if (!dt.isValid())
        return datetimeOutOfRange(ctx);
    resultText(ctx, formatTimestamp(dt));
}

// The partition a row lives on: a stable hash of the distribution value.
void partitionFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int* count = static_cast<const int*>(sqlite3_user_data(ctx));
    const int n = qMax(1, *count);
    sqlite3_result_int(ctx, int(qHash(textArg(argv[0])) % uint(n)));
}

void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
}

void digitsFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qint64 v = qAbs(sqlite3_value_int64(argv[0]));
    resultText(ctx, QString::number(v).rightJustified(v > 2147483647 ? 19 : 10, QLatin1Char('0')));
}

// db2_xmlpath(document, root, 'a/b'): the text of root/a/b, namespaces ignored.
void xmlPathFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QStringList wanted = (textArg(argv[1]) + QLatin1Char('/') + textArg(argv[2]))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QXmlStreamReader xml(textArg(argv[0]));
    QStringList path;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << xml.name().toString();
            if (path == wanted) {
                resultText(ctx, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                return;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    sqlite3_result_null(ctx);
}

void instanceAuthId(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_text(ctx, "DB2INST1", -1, SQLITE_STATIC);
}

} // namespace

void registerSqlFunctions(sqlite3* db, const int* partitionCount) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    static const Fn fns[] = {
        {"db2_current_timestamp", 0, currentTimestamp, false},
        {"db2_add", 3, addDuration, true},
        {"db2_timestampdiff", 3, timestampDiff, true},
        {"db2_timestampdiff_duration", 2, timestampDiffDuration, true},
        {"db2_varchar", 1, varcharFn, true},
        {"db2_varchar", 2, varcharFn, true},
        {"db2_char", 1, charFn, true},
        {"db2_char", 2, charFn, true},
        {"db2_dec", 1, decFn, true},
        {"db2_dec", 2, decFn, true},
        {"db2_dec", 3, decFn, true},
        {"db2_integer", 1, integerFn, true},
        {"db2_double", 1, doubleFn, true},
        {"db2_mod", 2, modFn, true},
        {"db2_position", 2, positionFn, true},
        {"db2_locate", 2, positionFn, true},
        {"db2_locate", 3, positionFn, true},
        {"db2_posstr", 2, posstrFn, true},
        {"db2_days", 1, daysFn, true},
        {"db2_timestamp", 1, timestampFn, true},
        {"db2_concat", 2, concatFn, true},
        {"db2_digits", 1, digitsFn, true},
        {"AUTH_GET_INSTANCE_AUTHID", 0, instanceAuthId, true},
        {"db2_xmlpath", 3, xmlPathFn, true},
    };
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "db2_partition", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               const_cast<int*>(partitionCount), partitionFn, nullptr, nullptr,
                               nullptr);
}

} // namespace sample
