#include "shell/Formatting.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace {

// One piece of a date-time format: a field ("HH", "t"), a quoted literal ("'h'") or other
// literal text (separators, blanks, brackets).
struct FormatPiece {
    enum Kind { Field, Quoted, Other } kind;
    QString text;
};

std::vector<FormatPiece> SplitFormat(const QString& format) {
    std::vector<FormatPiece> pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        FormatPiece::Kind kind = FormatPiece::Other;
        if (c == QLatin1Char('\'')) {
            kind = FormatPiece::Quoted;
            // A quoted literal runs to the next single quote; '' inside stands for one quote.
            while (end < format.size()) {
                if (format[end] == QLatin1Char('\'') &&
                    !(end + 1 < format.size() && format[end + 1] == QLatin1Char('\''))) {
                    ++end;
                    break;
                }
                end += format[end] == QLatin1Char('\'') ? 2 : 1;
            }
        } else if (c.isLetter()) {
            kind = FormatPiece::Field;
            while (end < format.size() && format[end] == c)
                ++end;
        } else {
            while (end < format.size() && !format[end].isLetter() &&
                   format[end] != QLatin1Char('\''))
                ++end;
        }
        if (kind == FormatPiece::Other && !pieces.empty() && pieces.back().kind == kind)
            pieces.back().text += format.mid(i, end - i);
        else
            pieces.push_back({kind, format.mid(i, end - i)});
        i = end;
    }
    return pieces;
}

// The locale's long time format without its time-zone field ("t" to "tttt"), and without
// the brackets, blanks and separators that only framed it: a grid shows wall-clock times.
QString TimeFormatWithoutZone(const QLocale& locale) {
    std::vector<FormatPiece> pieces;
    for (FormatPiece& piece : SplitFormat(locale.timeFormat(QLocale::LongFormat))) {
        if (piece.kind == FormatPiece::Field && piece.text.startsWith(QLatin1Char('t')))
            continue;
        if (piece.kind == FormatPiece::Other && !pieces.empty() &&
            pieces.back().kind == FormatPiece::Other)
            pieces.back().text += piece.text;
        else
            pieces.push_back(std::move(piece));
    }
    // \\s with Unicode properties also takes the no-break blanks some locales use.
    constexpr auto unicode = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression emptyBrackets(
        QStringLiteral("[(\\[\uFF08\u3010]\\s*[)\\]\uFF09\u3011]"), unicode);
    static const QRegularExpression blanks(QStringLiteral("\\s+"), unicode);
    static const QRegularExpression leading(QStringLiteral("^[\\s,;\\-]+"), unicode);
    static const QRegularExpression trailing(QStringLiteral("[\\s,;\\-]+$"), unicode);
    QString format;
    for (size_t i = 0; i < pieces.size(); ++i) {
        QString text = pieces[i].text;
        if (pieces[i].kind == FormatPiece::Other) {
            text.remove(emptyBrackets);
            text.replace(blanks, QStringLiteral(" "));
            if (i == 0)
                text.remove(leading);
            if (i + 1 == pieces.size())
                text.remove(trailing);
        }
        format += text;
    }
    return format;
}

struct DateTimeFormats {
    QLocale locale;
    QString dateTime; // short date, a blank, long time without the zone
};

const DateTimeFormats& FormatsFor(const QLocale& locale) {
    // Formats are looked up once per locale; grids format thousands of cells.
    thread_local DateTimeFormats cached{QLocale::c(), {}};
    if (cached.dateTime.isEmpty() || cached.locale != locale) {
        cached.locale = locale;
        cached.dateTime = locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                          TimeFormatWithoutZone(locale);
    }
    return cached;
}

} // namespace

QString AsciiDigits(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80)
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            if (QChar::category(code) == QChar::Number_DecimalDigit) {
                text.replace(i, 2, QChar(u'0' + QChar::digitValue(code)));
                continue;
            }
            ++i;
        } else if (c.category() == QChar::Number_DecimalDigit) {
            text[i] = QChar(u'0' + c.digitValue());
        }
    }
    return text;
}

QString FormatCount(qint64 value) {
    return AsciiDigits(QLocale().toString(value));
}

QString FormatCount(double value) {
    return AsciiDigits(QLocale().toString(value, 'f', 0));
}

QString FormatNumber(double value, int decimals) {
    return AsciiDigits(QLocale().toString(value, 'f', decimals));
}

QString FormatGeneral(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 15 significant digits: an exponent appears only from 10^15 on.
    return AsciiDigits(locale.toString(value, 'g', 15));
}

QString FormatShortest(double value) {
    return AsciiDigits(QLocale().toString(value, 'g', QLocale::FloatingPointShortest));
}

QString FormatScientific(double value, int decimals) {
    return AsciiDigits(QLocale().toString(value, 'E', decimals));
}

QString FormatInUnit(double value, const data_Unit& unit, int decimals) {
    return FormatNumber(unit.MathFactor != 0 ? value / unit.MathFactor : value, decimals);
}

QString RecordCountText(qint64 count) {
    if (count == 0)
        return QStringLiteral("No Record Found");
    if (count == 1)
        return QStringLiteral("1 Record Found");
    return FormatCount(count) + QStringLiteral(" Records Found");
}

QString FormatSize(const QString& unit, int decimals, double value) {
    struct Step {
        double below; // the step applies to values below this
        double divisor;
        const char* suffix;
    };
    const double k = 1024.0;
    // One table per unit; the last step of "bytes" has no upper end.
    static const Step bytes[] = {{k, 1, " bytes"},
                                 {k * k, k, " KB"},
                                 {k * k * k, k * k, " MB"},
                                 {k * k * k * k, k * k * k, " GB"},
                                 {INFINITY, k * k * k * k, " TB"}};
    static const Step kb[] = {{k, 1, " KB"},
                              {k * k * k, k, " MB"},
                              {k * k * k * k, k * k, " GB"},
                              {k * k * k * k * k, k * k * k, " TB"}};
    auto format = [&](const auto& steps) {
        for (const Step& step : steps)
            if (value < step.below)
                return FormatNumber(value / step.divisor, decimals) +
                       QLatin1StringView(step.suffix);
        return QString();
    };
    if (unit == QLatin1StringView("bytes"))
        return format(bytes);
    if (unit == QLatin1StringView("kb"))
        return format(kb);
    return {};
}

bool HoldsRightToLeft(QStringView text) {
    for (const QChar c : text)
        if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return true;
    return false;
}

QString OneReadingDirection(QString text) {
    if (!HoldsRightToLeft(text))
        return text;
    constexpr QChar leftToRightIsolate(0x2066), rightToLeftIsolate(0x2067), popIsolate(0x2069);
    QChar isolate = rightToLeftIsolate;
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirL) {
            isolate = leftToRightIsolate;
            break;
        }
        if (direction == QChar::DirR || direction == QChar::DirAL)
            break;
    }
    return isolate + text + popIsolate;
}

QString FormatDateTime(const QDateTime& value) {
    if (!value.isValid())
        return {};
    const QLocale locale;
    return OneReadingDirection(AsciiDigits(locale.toString(value, FormatsFor(locale).dateTime)));
}

QString FormatDate(const QDate& value) {
    return value.isValid()
               ? OneReadingDirection(AsciiDigits(QLocale().toString(value, QLocale::ShortFormat)))
               : QString();
}

QString DateTimeFormatFor(const QLocale& locale) {
    return FormatsFor(locale).dateTime;
}
