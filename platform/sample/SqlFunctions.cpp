/*
 * Adds DB2-style scalar functions and a blank-padding collation to an SQLite connection, so SQL
 * can call db2_* functions that give DB2's results and error messages. Each function uses SQLite's
 * callback shape: it reads sqlite3_value arguments, returns NULL for a NULL argument where it
 * checks one, and reports failures through sqlite3_result_error with the full SQLnnnnN text and
 * SQLSTATE. registerSqlFunctions binds them. Most are registered from a static table. The three
 * integer casts and db2_partition get a pointer as user data: the type's maximum, or the caller's
 * partition count.
 */
#include "platform/sample/SqlFunctions.h"

#include "platform/db/LetterCase.h"
#include "platform/sample/DateTimeFunctions.h"
#include "platform/sample/SqliteValues.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace sample {

namespace {

// Floats use 15 significant digits. Text and other types go through textArg.
QString numberText(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return QString::number(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return QString::number(sqlite3_value_double(v), 'g', 15);
    return textArg(v);
}

// A length argument outside 1..max: SQL0171N names the argument and the function.
bool badLength(sqlite3_context* ctx, sqlite3_value* v, qint64 max, const char* fn) {
    // A float is rejected even when it holds a whole number, such as 2.0. The message always names
    // argument 2.
    const qint64 n = sqlite3_value_int64(v);
    if (sqlite3_value_type(v) == SQLITE_INTEGER && n >= 1 && n <= max)
        return false;
    const QByteArray m = QStringLiteral("SQL0171N  The data type, length or value of the "
                                        "argument \"2\" of routine \"%1\" is incorrect.  "
                                        "SQLSTATE=42815")
                             .arg(QLatin1String(fn))
                             .toUtf8();
    sqlite3_result_error(ctx, m.constData(), -1);
    return true;
}

// The text DB2 gives for a value in CHAR and VARCHAR: date-times in DB2's own form.
QString charText(sqlite3_value* v) {
    QString s = numberText(v);
    QString form;
    if (sqlite3_value_type(v) == SQLITE_TEXT && dateTimeCharForm(s, &form))
        return form;
    return s;
}

// Cuts to n characters without padding. For example, VARCHAR('abcdef', 3) gives 'abc'.
void varcharFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = charText(argv[0]);
    if (argc > 1) {
        if (badLength(ctx, argv[1], 32672, "VARCHAR"))
            return;
        s.truncate(sqlite3_value_int(argv[1]));
    }
    resultText(ctx, s);
}

void charFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QString s = charText(argv[0]);
    if (argc > 1) {
        if (badLength(ctx, argv[1], 254, "CHAR"))
            return;
        const int n = sqlite3_value_int(argv[1]);
        // Cuts to n characters, then pads with blanks to n. For example, CHAR('ab', 4) gives 'ab
        // '.
        s = s.left(n).leftJustified(n, QLatin1Char(' '));
    }
    resultText(ctx, s);
}

// Text is trimmed before conversion, so ' 12 ' gives 12 and 'x' sets ok to false.
double numericArg(sqlite3_value* v, bool* ok) {
    *ok = true;
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return textArg(v).trimmed().toDouble(ok);
}

void conversionOverflow(sqlite3_context* ctx) {
    sqlite3_result_error(
        ctx, "SQL0413N  Overflow occurred during numeric data type conversion.  SQLSTATE=22003",
        -1);
}

void divisionByZero(sqlite3_context* ctx) {
    sqlite3_result_error(ctx, "SQL0801N  Division by zero was attempted.  SQLSTATE=22012", -1);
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
    const qint64 scale = argc > 2 ? sqlite3_value_int64(argv[2]) : 0;
    // DEC(x) alone means precision 5 and scale 0.
    const qint64 precision = argc > 1 ? sqlite3_value_int64(argv[1]) : 5;
    if (precision < 1 || precision > 31 || scale < 0 || scale > precision)
        return sqlite3_result_error(ctx,
                                    "SQL0171N  The data type, length or value of the argument "
                                    "\"2\" of routine \"DECIMAL\" is incorrect.  SQLSTATE=42815",
                                    -1);
    const double factor = std::pow(10.0, double(scale));
    // The 1e-9 nudge keeps binary error from losing a digit. For example, 1.15 × 100 comes out as
    // 114.999…; the nudge lifts it past 115 before truncation, so DEC(1.15, 5, 2) stays 1.15.
    const double truncated = std::trunc(v * factor + (v >= 0 ? 1e-9 : -1e-9)) / factor;
    // The integer part must stay below 10^(precision − scale). For example, DEC(1000, 5, 2)
    // reaches 10^3 and overflows.
    if (!std::isfinite(truncated) ||
        std::fabs(truncated) >= std::pow(10.0, double(precision - scale)))
        return conversionOverflow(ctx);
    // A decimal, even with scale 0: DB2 divides decimals without dropping the fraction.
    sqlite3_result_double(ctx, truncated);
}

// SMALLINT, INTEGER, BIGINT: truncated toward zero; outside the type's range SQL0413N.
void integerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // The maximum comes from the user data bound in registerSqlFunctions, and the name used in
    // messages is derived from it.
    const qint64 max = *static_cast<const qint64*>(sqlite3_user_data(ctx));
    const char* name = max == 32767 ? "SMALLINT" : max == 2147483647 ? "INTEGER" : "BIGINT";
    qint64 value = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        value = sqlite3_value_int64(argv[0]);
    } else {
        bool ok = false;
        const QString text = textArg(argv[0]).trimmed();
        // Whole-number text is converted exactly. Other text, such as '12.7', falls through to the
        // double path and is truncated to 12.
        value = text.toLongLong(&ok);
        if (!ok) {
            const double d = sqlite3_value_type(argv[0]) == SQLITE_FLOAT
                                 ? sqlite3_value_double(argv[0])
                                 : text.toDouble(&ok);
            // A real float never reports an invalid character; only text that is not a number
            // does.
            if (sqlite3_value_type(argv[0]) != SQLITE_FLOAT && !ok)
                return invalidNumber(ctx, name);
            // 2^63 is the first double outside bigint.
            if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
                return conversionOverflow(ctx);
            value = qint64(std::trunc(d));
        }
    }
    // The lower bound is -max − 1; for SMALLINT that is -32768.
    if (value > max || value < -max - 1)
        return conversionOverflow(ctx);
    sqlite3_result_int64(ctx, value);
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
    // With C++ %, the remainder takes the dividend's sign: MOD(-7, 3) gives -1.
    const qint64 b = sqlite3_value_int64(argv[1]);
    if (b == 0)
        return divisionByZero(ctx);
    // The smallest bigint modulo -1 traps in hardware; the remainder is 0 for any -1.
    sqlite3_result_int64(ctx, b == -1 ? 0 : sqlite3_value_int64(argv[0]) % b);
}

// The right operand of "/": DB2 fails where SQLite would give NULL.
void divisorFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // sqlite3_value_numeric_type may convert text to a number, so the text '0' also counts as a
    // zero divisor. Any other value is passed back unchanged.
    const int type = sqlite3_value_numeric_type(argv[0]);
    if ((type == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) == 0) ||
        (type == SQLITE_FLOAT && sqlite3_value_double(argv[0]) == 0.0))
        return divisionByZero(ctx);
    sqlite3_result_value(ctx, argv[0]);
}

// db2_position(search, source), db2_locate(search, source[, start]), db2_posstr(source, search)
void positionFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Positions are counted in UTF-8 bytes, not characters.
    const QByteArray search =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QByteArray source =
        QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    const qint64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    // Worked example: LOCATE('b', 'abcb', 3) searches from index 2, finds index 3 and returns 4. A
    // start beyond length + 1 returns 0, and a search that finds nothing gives -1 + 1 = 0.
    if (start < 1 || start > source.size() + 1)
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int(ctx, int(source.indexOf(search, start - 1)) + 1);
}

void posstrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // POSSTR takes the source first, so its arguments are swapped into POSITION's order.
    sqlite3_value* swapped[2] = {argv[1], argv[0]};
    positionFn(ctx, argc, swapped);
}

// The partition a row lives on: a stable hash of the distribution value.
void partitionFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The count is read through the pointer on every call, so it follows later changes to the
    // caller's value.
    const int* count = static_cast<const int*>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, PartitionOfValue(textArg(argv[0]), *count));
}

void concatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]) + textArg(argv[1]));
}

void digitsFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qint64 v = sqlite3_value_int64(argv[0]);
    // The magnitude as unsigned: the smallest bigint has no positive twin.
    const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    // Worked example: -123 gives "0000000123". -2147483648 still gets 10 digits, while 2147483648
    // exceeds the INTEGER maximum and gets 19.
    const bool big = magnitude > 2147483648ULL || v > 2147483647;
    resultText(ctx, QString::number(magnitude).rightJustified(big ? 19 : 10, QLatin1Char('0')));
}

// LEFT(s, n) and RIGHT(s, n): n characters from the start or the end; a negative n is out
// of range.
void leftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool left) {
    if (anyNull(2, argv))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_error(ctx,
                                    "SQL0138N  A numeric argument of a built-in string function "
                                    "is out of range.  SQLSTATE=22011",
                                    -1);
    const QString text = textArg(argv[0]);
    resultText(ctx, left ? text.left(qsizetype(n)) : text.right(qsizetype(n)));
}

// SUBSTR(s, start[, length]): a start below 1 or a negative length is out of range (SQLite
// would count a start of 0 or below from the end).
void substrFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc > 2 && length < 0))
        return sqlite3_result_error(ctx,
                                    "SQL0138N  A numeric argument of a built-in string function "
                                    "is out of range.  SQLSTATE=22011",
                                    -1);
    const QString text = textArg(argv[0]);
    // A start past the end is clamped to the length, giving an empty result. Without a length, -1
    // takes the rest of the string: SUBSTR('abc', 2) gives 'bc'.
    resultText(ctx, text.mid(qsizetype(qMin<qint64>(start - 1, text.size())),
                             argc > 2 ? qsizetype(length) : -1));
}

void leftFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    leftOrRight(ctx, argv, true);
}

void rightFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    leftOrRight(ctx, argv, false);
}

// db2_xmlpath(document, root, 'a/b'): the text of root/a/b, namespaces ignored.
void xmlPathFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Empty parts are skipped, so db2_xmlpath(doc, 'r', 'a//b') looks for r/a/b.
    const QStringList wanted = (textArg(argv[1]) + QLatin1Char('/') + textArg(argv[2]))
                                   .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QXmlStreamReader xml(textArg(argv[0]));
    QStringList path;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // name() is the local name, which is how namespaces end up ignored.
            path << xml.name().toString();
            if (path == wanted) {
                // The text of child elements is included, and the first match in document order
                // wins.
                resultText(ctx, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                return;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    // Reached when no element matches, including when the reader stops at the end of a malformed
    // document.
    sqlite3_result_null(ctx);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, db::Db2UpperCase(textArg(argv[0])));
}

void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, db::Db2LowerCase(textArg(argv[0])));
}

// LENGTH(s [, unit]): a character string counts in bytes unless a unit says otherwise.
void lengthFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString unit = argc > 1 ? textArg(argv[1]) : QString();
    if (unit == QLatin1String("CODEUNITS32"))
        return sqlite3_result_int64(ctx, textArg(argv[0]).toUcs4().size());
    if (unit == QLatin1String("CODEUNITS16"))
        return sqlite3_result_int64(ctx, textArg(argv[0]).size());
    // sqlite3_value_bytes gives the UTF-8 bytes of a text, the bytes of a blob and those
    // of a number's text form.
    sqlite3_value_text(argv[0]);
    sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
}

// TRANSLATE(s): upper case; TRANSLATE(s, to, from [, pad]): each character of from found in s
// becomes the character of to at its place, to padded with pad (a blank by default).
void translateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString source = textArg(argv[0]);
    if (argc == 1)
        return resultText(ctx, db::Db2UpperCase(source));
    const QString to = textArg(argv[1]);
    // With only two arguments, from is empty, so no character is translated and the source comes
    // back unchanged.
    const QString from = argc > 2 ? textArg(argv[2]) : QString();
    const QString pad = argc > 3 ? textArg(argv[3]) : QStringLiteral(" ");
    if (pad.size() != 1)
        return sqlite3_result_error(ctx,
                                    "SQL0171N  The data type, length or value of the argument "
                                    "\"4\" of routine \"TRANSLATE\" is incorrect.  "
                                    "SQLSTATE=42815",
                                    -1);
    QString out;
    out.reserve(source.size());
    for (QChar ch : source) {
        const qsizetype k = from.indexOf(ch);
        // Worked example: TRANSLATE('abc', 'x', 'ab') turns 'a' (index 0) into 'x'. 'b' (index 1)
        // lies past the end of to and becomes the pad. The result is "x c".
        out += k < 0 ? ch : k < to.size() ? to[k] : pad[0];
    }
    resultText(ctx, out);
}

// DB2 compares strings as if the shorter were padded with blanks.
int blankPaddedCompare(void*, int an, const void* a, int bn, const void* b) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const int common = qMin(an, bn);
    if (const int c = std::memcmp(x, y, size_t(common)))
        return c;
    const unsigned char* rest = an > bn ? x : y;
    for (int i = common; i < qMax(an, bn); ++i)
        if (rest[i] != ' ')
            return (rest[i] > ' ') == (an > bn) ? 1 : -1;
    return 0;
}

void instanceAuthId(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_text(ctx, "DB2INST1", -1, SQLITE_STATIC);
}

} // namespace

void registerSqlFunctions(sqlite3* db, const int* partitionCount) {
    static const SqliteFunction fns[] = {
        {"db2_varchar", 1, varcharFn, true},
        {"db2_varchar", 2, varcharFn, true},
        {"db2_char", 1, charFn, true},
        {"db2_char", 2, charFn, true},
        {"db2_dec", 1, decFn, true},
        {"db2_dec", 2, decFn, true},
        {"db2_dec", 3, decFn, true},
        {"db2_double", 1, doubleFn, true},
        {"db2_mod", 2, modFn, true},
        {"db2_divisor", 1, divisorFn, true},
        {"db2_upper", 1, upperFn, true},
        {"db2_lower", 1, lowerFn, true},
        {"db2_length", 1, lengthFn, true},
        {"db2_length", 2, lengthFn, true},
        {"db2_translate", 1, translateFn, true},
        {"db2_translate", 2, translateFn, true},
        {"db2_translate", 3, translateFn, true},
        {"db2_translate", 4, translateFn, true},
        {"db2_position", 2, positionFn, true},
        {"db2_locate", 2, positionFn, true},
        {"db2_locate", 3, positionFn, true},
        {"db2_posstr", 2, posstrFn, true},
        {"db2_concat", 2, concatFn, true},
        {"db2_digits", 1, digitsFn, true},
        {"db2_left", 2, leftFn, true},
        {"db2_substr", 2, substrFn, true},
        {"db2_substr", 3, substrFn, true},
        {"db2_right", 2, rightFn, true},
        {"AUTH_GET_INSTANCE_AUTHID", 0, instanceAuthId, true},
        {"db2_xmlpath", 3, xmlPathFn, true},
    };
    registerFunctions(db, fns);
    // Static, so the pointers given to SQLite stay valid as long as the connection uses them.
    static const qint64 integerMax[] = {32767, 2147483647, std::numeric_limits<qint64>::max()};
    static const char* const integerNames[] = {"db2_smallint", "db2_integer", "db2_bigint"};
    // The const_cast only meets SQLite's void* parameter; integerFn only reads the value.
    for (int i = 0; i < 3; ++i)
        sqlite3_create_function_v2(db, integerNames[i], 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<qint64*>(&integerMax[i]), integerFn, nullptr, nullptr,
                                   nullptr);
    registerDateTimeFunctions(db);
    // Registered under the name DB2.
    sqlite3_create_collation_v2(db, "DB2", SQLITE_UTF8, nullptr, blankPaddedCompare, nullptr);
    // The pointer itself is kept, not the value it points to, so the caller's count must outlive
    // the connection.
    sqlite3_create_function_v2(db, "db2_partition", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               const_cast<int*>(partitionCount), partitionFn, nullptr, nullptr,
                               nullptr);
}

int PartitionOfValue(const QString& text, int partitionCount) {
    // qMax turns a count of zero or less into 1, which sends every value to partition 0.
    return int(qHash(text) % uint(qMax(1, partitionCount)));
}

} // namespace sample
