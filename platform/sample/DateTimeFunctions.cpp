/*
 * Gives SQLite the DB2 date-time functions over text values. Every function parses its input with
 * dtParse, which accepts DB2's ISO, USA, EUR and JIS string forms and tells a date, a time and a
 * timestamp apart. It works on a DtValue and writes the result back in the canonical stored text
 * of dtStored. Bad input makes SQLite raise DB2's SQL0181N or SQL0183N message. The CHAR
 * formatting path instead takes only the exact stored forms, through dtStoredValue.
 */
#include "platform/sample/DateTimeFunctions.h"

#include "platform/sample/SqliteValues.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <sqlite3.h>

// Date-times live in the stand-in as text: timestamps "yyyy-mm-dd hh:mm:ss.ffffff", dates
// "yyyy-mm-dd", times "hh:mm:ss". The functions read DB2's string forms as well.
namespace sample {

namespace {

enum class DtKind { Date, Time, Timestamp };

// A parsed value: date is used by Date and Timestamp, the time fields by Time and Timestamp; an
// unset part stays at its default, so a bare date reads as midnight.
struct DtValue {
    DtKind kind = DtKind::Timestamp;
    QDate date;
    int hour = 0, minute = 0, second = 0, micro = 0;
};

void dtError(sqlite3_context* ctx, const char* message) {
    sqlite3_result_error(ctx, message, -1);
}

// SQL0181N: a string that is no valid date-time.
void dtOutOfRange(sqlite3_context* ctx) {
    dtError(ctx, "SQL0181N  The string representation of a datetime value is out of range.  "
                 "SQLSTATE=22007");
}

// SQL0183N: arithmetic that leaves the years 1 to 9999.
void dtArithmeticRange(sqlite3_context* ctx) {
    dtError(ctx, "SQL0183N  A datetime arithmetic operation or a datetime scalar function has a "
                 "result that is not within the valid range of dates.  SQLSTATE=22008");
}

// Digits at s[from, from + n); -1 when any is not a digit.
int dtDigits(const QString& s, int from, int n) {
    // Out-of-range spans also yield -1, so callers need only check for a negative value.
    if (from < 0 || from + n > s.size())
        return -1;
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        if (!s[i].isDigit())
            return -1;
        v = v * 10 + s[i].digitValue();
    }
    return v;
}

std::optional<QDate> dtParseDate(const QString& s) {
    int y = -1, m = -1, d = -1;
    // Three 10-character layouts: ISO yyyy-mm-dd, USA mm/dd/yyyy and EUR dd.mm.yyyy. Any other
    // text leaves y at -1 and is rejected.
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        y = dtDigits(s, 0, 4), m = dtDigits(s, 5, 2), d = dtDigits(s, 8, 2);
    } else if (s.size() == 10 && s[2] == QLatin1Char('/') && s[5] == QLatin1Char('/')) {
        m = dtDigits(s, 0, 2), d = dtDigits(s, 3, 2), y = dtDigits(s, 6, 4);
    } else if (s.size() == 10 && s[2] == QLatin1Char('.') && s[5] == QLatin1Char('.')) {
        d = dtDigits(s, 0, 2), m = dtDigits(s, 3, 2), y = dtDigits(s, 6, 4);
    }
    // Year 0 and non-digits fail on y < 1; a month or day of 0 or an impossible date such as 02/30
    // fails QDate::isValid.
    if (y < 1 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return std::nullopt;
    return QDate(y, m, d);
}

// hh:mm:ss, hh.mm.ss, hh:mm, hh:mm AM; fills the time of v.
bool dtParseTime(const QString& raw, DtValue& v) {
    QString s = raw;
    int pm = -1;
    // "hh:mm AM" is 8 characters; the suffix is removed, leaving the 5-character hh:mm that the
    // checks below read.
    if (s.size() == 8 && (s.endsWith(QLatin1String(" AM")) || s.endsWith(QLatin1String(" PM")))) {
        pm = s.endsWith(QLatin1String(" PM")) ? 1 : 0;
        s.chop(3);
    }
    if (s.size() != 5 && s.size() != 8)
        return false;
    const QChar sep = s[2];
    if (sep != QLatin1Char(':') && sep != QLatin1Char('.'))
        return false;
    if (s.size() == 8 && s[5] != sep)
        return false;
    v.hour = dtDigits(s, 0, 2);
    v.minute = dtDigits(s, 3, 2);
    v.second = s.size() == 8 ? dtDigits(s, 6, 2) : 0;
    if (pm >= 0) {
        if (v.hour < 1 || v.hour > 12)
            return false;
        // Maps 12 AM to 0 and 12 PM to 12: "12:30 AM" gives 00:30 and "01:15 PM" gives 13:15.
        v.hour = v.hour % 12 + (pm ? 12 : 0);
    }
    if (v.hour < 0 || v.minute < 0 || v.second < 0 || v.minute > 59 || v.second > 59)
        return false;
    // Hour 24 is accepted only as exactly 24:00:00.
    return v.hour < 24 || (v.hour == 24 && v.minute == 0 && v.second == 0);
}

// yyyy-mm-dd-hh.mm.ss[.ffffff] or yyyy-mm-dd hh:mm:ss[.ffffff].
bool dtParseTimestamp(const QString& s, DtValue& v) {
    if (s.size() < 19)
        return false;
    // Both timestamp forms share a 10-character ISO date and put a '-' or ' ' at position 10; the
    // time at [11, 19) may use dots or colons.
    const auto date = dtParseDate(s.left(10));
    if (!date || (s[10] != QLatin1Char('-') && s[10] != QLatin1Char(' ')))
        return false;
    if (!dtParseTime(s.mid(11, 8), v))
        return false;
    v.date = *date;
    v.micro = 0;
    if (s.size() > 19) {
        // After the seconds there must be a dot and 1 to 12 digits; a lone trailing dot (size 20)
        // is refused.
        if (s[19] != QLatin1Char('.') || s.size() > 32 || s.size() == 20)
            return false;
        // Only the first six digits count and short fractions are padded on the right: ".5"
        // becomes 500000 microseconds.
        const QString fraction = s.mid(20).left(6).leftJustified(6, QLatin1Char('0'));
        for (int i = 20; i < s.size(); ++i)
            if (!s[i].isDigit())
                return false;
        v.micro = fraction.toInt();
    }
    v.kind = DtKind::Timestamp;
    return true;
}

// Any of DB2's string forms of a date, time or timestamp.
std::optional<DtValue> dtParse(const QString& raw) {
    const QString s = raw.trimmed();
    DtValue v;
    // Timestamp is tried first because a 10-character date would also pass dtParseDate; the order
    // is what sets kind.
    if (dtParseTimestamp(s, v))
        return v;
    if (const auto date = dtParseDate(s)) {
        v.kind = DtKind::Date;
        v.date = *date;
        return v;
    }
    if (dtParseTime(s, v)) {
        v.kind = DtKind::Time;
        return v;
    }
    return std::nullopt;
}

QString dtTwo(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString dtDateText(const QDate& d) {
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           dtTwo(d.month()) + QLatin1Char('-') + dtTwo(d.day());
}

QString dtTimeText(const DtValue& v, QChar sep = QLatin1Char(':')) {
    return dtTwo(v.hour) + sep + dtTwo(v.minute) + sep + dtTwo(v.second);
}

// The canonical stored text: yyyy-mm-dd, hh:mm:ss, or yyyy-mm-dd hh:mm:ss.ffffff with six fraction
// digits.
QString dtStored(const DtValue& v) {
    switch (v.kind) {
    case DtKind::Date:
        return dtDateText(v.date);
    case DtKind::Time:
        return dtTimeText(v);
    case DtKind::Timestamp:
        break;
    }
    return dtDateText(v.date) + QLatin1Char(' ') + dtTimeText(v) + QLatin1Char('.') +
           QString::number(v.micro).rightJustified(6, QLatin1Char('0'));
}

// CHAR(date-time): DB2's own forms.
QString dtCharForm(const DtValue& v, const QString& format) {
    // Dates: USA gives mm/dd/yyyy, EUR gives dd.mm.yyyy, and any other name gives ISO yyyy-mm-dd.
    const QString f = format.toUpper();
    if (v.kind == DtKind::Date) {
        if (f == QLatin1String("USA"))
            return dtTwo(v.date.month()) + QLatin1Char('/') + dtTwo(v.date.day()) +
                   QLatin1Char('/') +
                   QString::number(v.date.year()).rightJustified(4, QLatin1Char('0'));
        if (f == QLatin1String("EUR"))
            return dtTwo(v.date.day()) + QLatin1Char('.') + dtTwo(v.date.month()) +
                   QLatin1Char('.') +
                   QString::number(v.date.year()).rightJustified(4, QLatin1Char('0'));
        return dtDateText(v.date);
    }
    if (v.kind == DtKind::Time) {
        if (f == QLatin1String("USA")) {
            // USA times drop the seconds and show hour 0 as 12: 00:05 gives "12:05 AM" and 13:40
            // gives "01:40 PM".
            const int h = v.hour % 12 == 0 ? 12 : v.hour % 12;
            return dtTwo(h) + QLatin1Char(':') + dtTwo(v.minute) +
                   (v.hour >= 12 && v.hour < 24 ? QLatin1String(" PM") : QLatin1String(" AM"));
        }
        if (f == QLatin1String("JIS"))
            return dtTimeText(v);
        // ISO, EUR and any other name give hh.mm.ss; only JIS keeps colons.
        return dtTimeText(v, QLatin1Char('.'));
    }
    // Timestamps take the same form whatever format is named: yyyy-mm-dd-hh.mm.ss.ffffff.
    return dtDateText(v.date) + QLatin1Char('-') + dtTimeText(v, QLatin1Char('.')) +
           QLatin1Char('.') + QString::number(v.micro).rightJustified(6, QLatin1Char('0'));
}

// The stored text of a date-time value, or nothing when the text is no date-time.
std::optional<DtValue> dtStoredValue(const QString& s) {
    // Only the exact shapes dtStored writes pass, so DB2 forms such as "10.20.30" or "01/31/2024"
    // give nothing here even though dtParse would read them.
    const bool timestamp = s.size() == 26 && s[10] == QLatin1Char(' ') && s[13] == QLatin1Char(':');
    const bool date = s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-');
    const bool time = s.size() == 8 && s[2] == QLatin1Char(':') && s[5] == QLatin1Char(':');
    if (!timestamp && !date && !time)
        return std::nullopt;
    return dtParse(s);
}

void dtCurrentTimestamp(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = QDateTime::currentDateTime();
    DtValue v;
    v.date = now.date();
    v.hour = now.time().hour();
    v.minute = now.time().minute();
    v.second = now.time().second();
    // The clock gives milliseconds, so the last three microsecond digits are always zero.
    v.micro = now.time().msec() * 1000;
    resultText(ctx, dtStored(v));
}

// TIMESTAMP(x), TIMESTAMP('yyyymmddhhmmss'), TIMESTAMP(date, time)
void dtTimestampFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = textArg(argv[0]).trimmed();
    DtValue v;
    if (argc == 2) {
        const auto date = dtParse(s);
        const auto time = dtParse(textArg(argv[1]));
        if (!date || date->kind != DtKind::Date || !time || time->kind != DtKind::Time)
            return dtOutOfRange(ctx);
        v = *time;
        v.date = date->date;
    } else if (s.size() == 14 && dtDigits(s, 0, 7) >= 0 && dtDigits(s, 7, 7) >= 0) {
        const QString iso = s.left(4) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') +
                            s.mid(6, 2) + QLatin1Char('-') + s.mid(8, 2) + QLatin1Char('.') +
                            s.mid(10, 2) + QLatin1Char('.') + s.mid(12, 2);
        if (!dtParseTimestamp(iso, v))
            return dtOutOfRange(ctx);
    } else {
        const auto parsed = dtParse(s);
        // A plain date passes and becomes that day at 00:00:00.000000; a plain time is refused.
        if (!parsed || parsed->kind == DtKind::Time)
            return dtOutOfRange(ctx);
        v = *parsed;
    }
    v.kind = DtKind::Timestamp;
    resultText(ctx, dtStored(v));
}

// DATE(x): a date, a timestamp's date, a date string, or a day number (1 = 0001-01-01).
void dtDateFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 n = sqlite3_value_int64(argv[0]);
        // Day 3652059 is 9999-12-31, the last date in range.
        if (n < 1 || n > 3652059)
            return dtArithmeticRange(ctx);
        return resultText(ctx, dtDateText(QDate(1, 1, 1).addDays(n - 1)));
    }
    // Non-integer input, including a real number, is read as text.
    const auto v = dtParse(textArg(argv[0]));
    if (!v || v->kind == DtKind::Time)
        return dtOutOfRange(ctx);
    resultText(ctx, dtDateText(v->date));
}

void dtTimeFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto v = dtParse(textArg(argv[0]));
    if (!v || v->kind == DtKind::Date)
        return dtOutOfRange(ctx);
    // A timestamp gives its time part; the fraction is dropped.
    resultText(ctx, dtTimeText(*v));
}

constexpr qint64 kMicrosPerDay = 86400LL * 1000000LL;

// db2_add(date-time, amount, unit): a labelled duration.
void dtAddFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    auto parsed = dtParse(textArg(argv[0]));
    if (!parsed)
        return dtOutOfRange(ctx);
    DtValue v = *parsed;
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString unit = textArg(argv[2]).toUpper();
    // Beyond these no result stays within 9999 years; the limits keep the products in range.
    struct Unit {
        const char* name;
        qint64 micros; // 0 for calendar units
        qint64 limit;
    };
    // The limits are about 10,000 years in each unit. For example, 87,840,000 hours is 3,660,000
    // days. Keeping n within them keeps n * micros well inside 64 bits.
    static const Unit units[] = {
        {"YEAR", 0, 10000},
        {"MONTH", 0, 120000},
        {"DAY", kMicrosPerDay, 3660000},
        {"HOUR", 3600LL * 1000000, 87840000},
        {"MINUTE", 60LL * 1000000, 5270400000LL},
        {"SECOND", 1000000, 316224000000LL},
        {"MICROSECOND", 1, 316224000000000000LL},
    };
    const Unit* u = nullptr;
    // Only the prefix is compared, so "DAYS" or "MONTHS" finds its unit; no name is a prefix of
    // another.
    for (const Unit& candidate : units)
        if (unit.startsWith(QLatin1String(candidate.name)))
            u = &candidate;
    if (!u || n > u->limit || n < -u->limit)
        return dtArithmeticRange(ctx);
    if (u->micros == 0) {
        // Qt clamps the day to the end of the month: 2024-01-31 plus 1 MONTH gives 2024-02-29.
        v.date = u->name[0] == 'Y' ? v.date.addYears(int(n)) : v.date.addMonths(int(n));
    } else if (v.kind == DtKind::Time) {
        // Time arithmetic wraps around the day.
        const qint64 secs = v.hour * 3600LL + v.minute * 60 + v.second;
        // Whole seconds only: for MICROSECOND, micros / 1000000 is 0, so the time does not move.
        const qint64 delta = (n * (u->micros / 1000000)) % 86400;
        // The double modulo keeps the result in [0, 86400) for negative amounts: 00:10:00 minus 20
        // MINUTE gives 23:50:00.
        const qint64 t = ((secs + delta) % 86400 + 86400) % 86400;
        v.hour = int(t / 3600), v.minute = int(t / 60 % 60), v.second = int(t % 60);
    } else {
        const qint64 dayMicros = ((v.hour * 60LL + v.minute) * 60 + v.second) * 1000000 + v.micro;
        const qint64 total = dayMicros + n * u->micros;
        qint64 days = total / kMicrosPerDay;
        qint64 rest = total % kMicrosPerDay;
        // Division truncates toward zero, so a negative remainder borrows a day. For 00:30 minus 1
        // HOUR, total is -1,800,000,000; rest becomes 84,600,000,000 and days -1, giving 23:30 on
        // the day before.
        if (rest < 0) {
            rest += kMicrosPerDay;
            --days;
        }
        v.date = v.date.addDays(days);
        // A date keeps only the day shift: a date plus 25 HOUR moves to the next day.
        if (v.kind == DtKind::Timestamp) {
            v.hour = int(rest / 3600000000LL);
            v.minute = int(rest / 60000000 % 60);
            v.second = int(rest / 1000000 % 60);
            v.micro = int(rest % 1000000);
        }
    }
    if (v.kind != DtKind::Time && (!v.date.isValid() || v.date.year() < 1 || v.date.year() > 9999))
        return dtArithmeticRange(ctx);
    resultText(ctx, dtStored(v));
}

// Whole units between two timestamps, as TIMESTAMPDIFF(kind, CHAR(a - b)) gives them.
qint64 dtDifference(int kind, qint64 msecs) {
    const qint64 secs = msecs / 1000;
    switch (kind) {
    case 1:
        // Kind 1 is microseconds; the input is in milliseconds, so the result always ends in 000.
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
        // Months, quarters and years use fixed 30-, 90- and 365-day lengths. Integer division
        // truncates toward zero, so -90 seconds gives -1 minute. Any unknown kind falls back to
        // seconds.
        return secs / (30 * 86400);
    case 128:
        return secs / (90 * 86400);
    case 256:
        return secs / (365 * 86400);
    default:
        return secs;
    }
}

QDateTime dtAsDateTime(const DtValue& v) {
    // Hour 24 becomes midnight of the same date, and the microseconds are cut to milliseconds.
    return QDateTime(v.date, QTime(v.hour % 24, v.minute, v.second, v.micro / 1000));
}

void dtTimestampDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Argument 1 is the later value and argument 2 the earlier one; the result is positive when a
    // is after b. Dates count as midnight.
    const auto a = dtParse(textArg(argv[1]));
    const auto b = dtParse(textArg(argv[2]));
    if (!a || !b || a->kind == DtKind::Time || b->kind == DtKind::Time)
        return dtOutOfRange(ctx);
    sqlite3_result_int64(
        ctx, dtDifference(sqlite3_value_int(argv[0]), dtAsDateTime(*b).msecsTo(dtAsDateTime(*a))));
}

// TIMESTAMPDIFF(kind, 'yyyymmddhhmmss.zzzzzz') with a duration written as text.
void dtTimestampDiffDuration(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // The fraction is dropped, and the rest is left-padded or cut to its last 14 digits: "500"
    // becomes 00000000000500, which is 5 minutes.
    const QString d = textArg(argv[1])
                          .trimmed()
                          .split(QLatin1Char('.'))
                          .first()
                          .rightJustified(14, QLatin1Char('0'))
                          .right(14);
    // A minus sign or any other non-digit gives SQL0171N.
    for (QChar ch : d)
        if (!ch.isDigit())
            return dtError(ctx, "SQL0171N  The data type, length or value of the argument \"2\" "
                                "of routine \"TIMESTAMPDIFF\" is incorrect.  SQLSTATE=42815");
    // "00010203040506" is 1 year (365 days) + 2 months (60 days) + 3 days + 4 h 5 min 6 s, using
    // the same fixed lengths as dtDifference.
    const qint64 secs = d.mid(0, 4).toLongLong() * 365 * 86400 +
                        d.mid(4, 2).toLongLong() * 30 * 86400 + d.mid(6, 2).toLongLong() * 86400 +
                        d.mid(8, 2).toLongLong() * 3600 + d.mid(10, 2).toLongLong() * 60 +
                        d.mid(12, 2).toLongLong();
    sqlite3_result_int64(ctx, dtDifference(sqlite3_value_int(argv[0]), secs * 1000));
}

// DAYS: 1 for 0001-01-01.
void dtDaysFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto v = dtParse(textArg(argv[0]));
    if (!v || v->kind == DtKind::Time)
        return dtOutOfRange(ctx);
    // daysTo counts from 0001-01-01, so the + 1 makes that day 1.
    sqlite3_result_int64(ctx, QDate(1, 1, 1).daysTo(v->date) + 1);
}

// YEAR, MONTH, DAY, HOUR, MINUTE, SECOND, MICROSECOND, DAYOFWEEK: the part the user data
// names, from a date, time or timestamp.
enum class DtPart { Year, Month, Day, Hour, Minute, Second, Microsecond, DayOfWeek };

void dtPartFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const auto v = dtParse(textArg(argv[0]));
    // The part comes from the user data pointer given at registration, which points into a static
    // array.
    const DtPart part = *static_cast<const DtPart*>(sqlite3_user_data(ctx));
    const bool needsDate = part == DtPart::Year || part == DtPart::Month || part == DtPart::Day ||
                           part == DtPart::DayOfWeek;
    // Date parts refuse a plain time and time parts refuse a plain date; a timestamp serves both.
    if (!v || (needsDate && v->kind == DtKind::Time) || (!needsDate && v->kind == DtKind::Date))
        return dtOutOfRange(ctx);
    int value = 0;
    switch (part) {
    case DtPart::Year:
        value = v->date.year();
        break;
    case DtPart::Month:
        value = v->date.month();
        break;
    case DtPart::Day:
        value = v->date.day();
        break;
    case DtPart::Hour:
        value = v->hour;
        break;
    case DtPart::Minute:
        value = v->minute;
        break;
    case DtPart::Second:
        value = v->second;
        break;
    case DtPart::Microsecond:
        value = v->micro;
        break;
    case DtPart::DayOfWeek:
        // Qt numbers Monday 1 through Sunday 7; % 7 + 1 maps Sunday to 1 and Saturday to 7.
        value = v->date.dayOfWeek() % 7 + 1; // 1 = Sunday
        break;
    }
    sqlite3_result_int(ctx, value);
}

// db2_char_format(date-time, 'ISO' | 'USA' | 'EUR' | 'JIS' | 'LOCAL')
void dtCharFormatFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto v = dtStoredValue(textArg(argv[0]).trimmed());
    // Only stored dates and times are formatted here; timestamps and non-stored forms give
    // SQL0171N.
    if (!v || v->kind == DtKind::Timestamp)
        return dtError(ctx, "SQL0171N  The data type, length or value of the argument \"1\" of "
                            "routine \"CHAR\" is incorrect.  SQLSTATE=42815");
    resultText(ctx, dtCharForm(*v, textArg(argv[1])));
}

} // namespace

// Writes the ISO CHAR form of a stored date or time to *out and returns true; a stored timestamp
// gets the dashed-and-dotted form. Other text returns false and leaves *out untouched.
bool dateTimeCharForm(const QString& stored, QString* out) {
    const auto v = dtStoredValue(stored);
    if (!v)
        return false;
    *out = dtCharForm(*v, QStringLiteral("ISO"));
    return true;
}

void registerDateTimeFunctions(sqlite3* db) {
    // db2_timestamp is listed twice, with one and with two arguments; dtTimestampFn tells the
    // cases apart by argc. Only db2_current_timestamp, which reads the clock, has false in the
    // last field.
    static const SqliteFunction fns[] = {
        {"db2_current_timestamp", 0, dtCurrentTimestamp, false},
        {"db2_add", 3, dtAddFn, true},
        {"db2_timestampdiff", 3, dtTimestampDiff, true},
        {"db2_timestampdiff_duration", 2, dtTimestampDiffDuration, true},
        {"db2_days", 1, dtDaysFn, true},
        {"db2_timestamp", 1, dtTimestampFn, true},
        {"db2_timestamp", 2, dtTimestampFn, true},
        {"db2_date", 1, dtDateFn, true},
        {"db2_time", 1, dtTimeFn, true},
        {"db2_char_format", 2, dtCharFormatFn, true},
    };
    registerFunctions(db, fns);
    static const std::pair<const char*, DtPart> parts[] = {{"db2_year", DtPart::Year},
                                                           {"db2_month", DtPart::Month},
                                                           {"db2_day", DtPart::Day},
                                                           {"db2_hour", DtPart::Hour},
                                                           {"db2_minute", DtPart::Minute},
                                                           {"db2_second", DtPart::Second},
                                                           {"db2_microsecond", DtPart::Microsecond},
                                                           {"db2_dayofweek", DtPart::DayOfWeek}};
    // The const_cast only fits the void* parameter. Each pointer refers to a static entry, so it
    // stays valid for the connection's lifetime, and dtPartFn only reads through it.
    for (const auto& [name, part] : parts)
        sqlite3_create_function_v2(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   const_cast<DtPart*>(&part), dtPartFn, nullptr, nullptr, nullptr);
}

} // namespace sample
