#include "shell/grid/GridCopy.h"

#include "shell/Formatting.h"
#include "shell/grid/HugePages.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

// One part of a taken-apart date-time format: a literal text or a number field.
struct CopyWriter::DatePart {
    enum Kind {
        Literal,
        Year4,
        Year2,
        Month,
        Day,
        MonthName,
        Hour24,
        Hour12,
        Minute,
        Second,
        AmPm
    };
    Kind kind = Literal;
    int width = 1;     // digits of a number field, zero-padded
    QString literal;   // Literal; the morning text of AmPm
    QString evening;   // AmPm
    QStringList names; // MonthName: January first
};

namespace {

qsizetype CopyRepeatCount(QStringView format, qsizetype at) {
    qsizetype end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return end - at;
}

bool CopyFormatHasAmPm(QStringView format) {
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

} // namespace

CopyWriter::CopyWriter(qsizetype expectedLines, qsizetype columns)
    : dateTimeFormat_(DateTimeFormatFor(locale_)) {
    out_.resize(std::max<qsizetype>(expectedLines * std::max<qsizetype>(columns, 1) * 12, 64));
    at_ = reinterpret_cast<char16_t*>(out_.data());
    end_ = at_ + out_.size();
    AdviseHugePages(at_, std::size_t(out_.size()) * sizeof(char16_t));
    // Counts the fast way only where the locale groups plain digits by three.
    groupSeparator_ = locale_.groupSeparator();
    const QString& g = groupSeparator_;
    plainCounts_ = locale_.toString(Q_INT64_C(-1234567890123)) ==
                       QStringLiteral("-1") + g + "234" + g + "567" + g + "890" + g + "123" &&
                   locale_.toString(1234) == QStringLiteral("1") + g + "234";
    takeApartFormats();
}

CopyWriter::~CopyWriter() = default;

QString CopyWriter::take() {
    out_.truncate(at_ - reinterpret_cast<char16_t*>(out_.data()));
    at_ = end_ = nullptr;
    return std::move(out_);
}

void CopyWriter::grow(qsizetype count) {
    const qsizetype used = at_ - reinterpret_cast<char16_t*>(out_.data());
    out_.resize(std::max(out_.size() * 2, used + count));
    at_ = reinterpret_cast<char16_t*>(out_.data()) + used;
    end_ = reinterpret_cast<char16_t*>(out_.data()) + out_.size();
    AdviseHugePages(at_, std::size_t(end_ - at_) * sizeof(char16_t));
}

void CopyWriter::digits(quint64 value, int width) {
    if (value < 100 && width <= 2) {
        smallDigits(unsigned(value), width);
        return;
    }
    char16_t buffer[24];
    char16_t* first = std::end(buffer);
    do {
        *--first = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    while (std::end(buffer) - first < width)
        *--first = u'0';
    put(QStringView(first, std::end(buffer)));
}

void CopyWriter::takeApartFormats() {
    if (locale_.zeroDigit() != QLatin1StringView("0"))
        return;
    const QStringView format(dateTimeFormat_);
    const bool twelveHours = CopyFormatHasAmPm(format);
    std::vector<DatePart> parts;
    auto literal = [&](const QString& text) {
        if (parts.empty() || parts.back().kind != DatePart::Literal)
            parts.push_back({});
        parts.back().literal += text;
    };
    auto number = [&](DatePart::Kind kind, int width) {
        DatePart part;
        part.kind = kind;
        part.width = width;
        parts.push_back(std::move(part));
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // Quoted text; two quotes are one quote.
            const qsizetype close = format.indexOf(u'\'', i + 1);
            if (close == i + 1) {
                literal(QStringLiteral("'"));
                i += 2;
                continue;
            }
            if (close < 0)
                return;
            literal(format.mid(i + 1, close - i - 1).toString());
            i = close + 1;
            continue;
        }
        qsizetype repeat = CopyRepeatCount(format, i);
        switch (c.unicode()) {
        case 'y':
            if (repeat >= 4) {
                repeat = 4;
                number(DatePart::Year4, 4);
            } else if (repeat >= 2) {
                repeat = 2;
                number(DatePart::Year2, 2);
            } else {
                literal(QStringLiteral("y"));
            }
            break;
        case 'M':
        case 'd':
            if (c == u'M' && repeat > 2) {
                // Month names as the locale writes the same field, taken once per copy.
                repeat = std::min<qsizetype>(repeat, 4);
                DatePart part;
                part.kind = DatePart::MonthName;
                for (int month = 1; month <= 12; ++month)
                    part.names << locale_.toString(QDate(2001, month, 1), QString(repeat, c));
                parts.push_back(std::move(part));
                break;
            }
            if (repeat > 2)
                return; // names of days
            number(c == u'M' ? DatePart::Month : DatePart::Day, int(repeat));
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's': {
            repeat = std::min<qsizetype>(repeat, 2);
            const DatePart::Kind kind = c == u'h'
                                            ? (twelveHours ? DatePart::Hour12 : DatePart::Hour24)
                                        : c == u'H' ? DatePart::Hour24
                                        : c == u'm' ? DatePart::Minute
                                                    : DatePart::Second;
            number(kind, int(repeat));
            break;
        }
        case 'a':
        case 'A': {
            // "AP" upper-case, "ap" lower-case, "Ap" and "aP" as the locale writes them.
            DatePart part;
            part.kind = DatePart::AmPm;
            repeat = i + 1 < format.size() && format[i + 1].toLower() == u'p' ? 2 : 1;
            const bool upper = c == u'A' && (repeat == 1 || format[i + 1] == u'P');
            const bool lower = c == u'a' && (repeat == 1 || format[i + 1] == u'p');
            const QString am = locale_.amText(), pm = locale_.pmText();
            part.literal = upper ? am.toUpper() : lower ? am.toLower() : am;
            part.evening = upper ? pm.toUpper() : lower ? pm.toLower() : pm;
            parts.push_back(std::move(part));
            break;
        }
        default:
            if (c.isLetter())
                return; // a part this writer does not know
            literal(QString(repeat, c));
            break;
        }
        i += repeat;
    }
    // Right-to-left words or marks: written as the cells show them, isolated.
    for (const DatePart& part : parts)
        if (HoldsRightToLeft(part.literal) || HoldsRightToLeft(part.evening) ||
            HoldsRightToLeft(part.names.join(QString())))
            return;
    dateParts_ = std::move(parts);
}

void CopyWriter::dateTime(const QDateTime& value) {
    if (!value.isValid())
        return;
    const QDate date = value.date();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (dateParts_.empty() || year < 0 || year > 9999) {
        put(FormatDateTime(value));
        return;
    }
    // The clock read once; QTime's accessors would each take the time apart again.
    const int msecs = value.time().msecsSinceStartOfDay();
    const int hour = msecs / 3600000, minute = msecs / 60000 % 60, second = msecs / 1000 % 60;
    for (const DatePart& part : dateParts_) {
        switch (part.kind) {
        case DatePart::Literal:
            put(part.literal);
            break;
        case DatePart::Year4:
            digits(quint64(year), 4);
            break;
        case DatePart::Year2:
            smallDigits(unsigned(year % 100), 2);
            break;
        case DatePart::Month:
            smallDigits(unsigned(month), part.width);
            break;
        case DatePart::Day:
            smallDigits(unsigned(day), part.width);
            break;
        case DatePart::MonthName:
            put(part.names[month - 1]);
            break;
        case DatePart::Hour24:
            smallDigits(unsigned(hour), part.width);
            break;
        case DatePart::Hour12:
            smallDigits(unsigned(hour > 12 ? hour - 12 : hour == 0 ? 12 : hour), part.width);
            break;
        case DatePart::Minute:
            smallDigits(unsigned(minute), part.width);
            break;
        case DatePart::Second:
            smallDigits(unsigned(second), part.width);
            break;
        case DatePart::AmPm:
            put(hour < 12 ? part.literal : part.evening);
            break;
        }
    }
}

void CopyWriter::count(qint64 value) {
    if (!plainCounts_ || value == std::numeric_limits<qint64>::min()) {
        put(FormatCount(value));
        return;
    }
    if (value < 0) {
        put(u'-');
        value = -value;
    }
    char16_t buffer[24];
    char16_t* first = std::end(buffer);
    do {
        *--first = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    const qsizetype count = std::end(buffer) - first;
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            put(groupSeparator_);
        put(first[i]);
    }
}

void CopyWriter::countNumber(double value) {
    // Whole numbers the fast way; fractions are rounded as the locale rounds them.
    if (value == std::trunc(value) && std::abs(value) < 9.0e15)
        count(qint64(value));
    else
        put(FormatCount(value));
}

void CopyWriter::integer(qint64 value) {
    if (value < 0) {
        put(u'-');
        digits(quint64(0) - quint64(value), 1);
        return;
    }
    digits(quint64(value), 1);
}

void CopyWriter::text(QStringView cell) {
    // Copied and checked in one pass; a cell that needs quotes is written again quoted.
    const char16_t* first = cell.utf16();
    const qsizetype size = cell.size();
    room(size * 2 + 2);
    constexpr std::uint64_t kSpecial = (std::uint64_t(1) << u'\t') | (std::uint64_t(1) << u'\n') |
                                       (std::uint64_t(1) << u'\r') | (std::uint64_t(1) << u'"');
    bool needsQuotes = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = first[i];
        needsQuotes |= c <= u'"' && (kSpecial >> c) & 1;
        at_[i] = c;
    }
    if (!needsQuotes) {
        at_ += size;
        return;
    }
    *at_++ = u'"';
    for (qsizetype i = 0; i < size; ++i) {
        if (first[i] == u'"')
            *at_++ = u'"';
        *at_++ = first[i];
    }
    *at_++ = u'"';
}

QStringList CopyRecords(const QString& text) {
    QStringList records;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (c == u'\n' && !quoted) {
            records << text.mid(start, i - start);
            start = i + 1;
        }
    }
    if (start < text.size())
        records << text.mid(start);
    return records;
}

void PutOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
