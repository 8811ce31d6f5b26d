#include "shell/Formatting.h"

#include <QLocale>
#include <cmath>

namespace {

// The locale's long time format with its time-zone part ("t" and the blanks around it)
// removed: a grid shows wall-clock times.
QString TimeFormatWithoutZone(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.simplified();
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

QString FormatCount(qint64 value) {
    return QLocale().toString(value);
}

QString FormatCount(double value) {
    return QLocale().toString(value, 'f', 0);
}

QString FormatNumber(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

QString FormatGeneral(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 15 significant digits: an exponent appears only from 10^15 on.
    return locale.toString(value, 'g', 15);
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

QString FormatDateTime(const QDateTime& value) {
    if (!value.isValid())
        return {};
    const QLocale locale;
    return locale.toString(value, FormatsFor(locale).dateTime);
}

QString DateTimeFormatFor(const QLocale& locale) {
    return FormatsFor(locale).dateTime;
}
