#include "shell/grid/GridSort.h"

namespace {
constexpr double kMsecsPerDay = 86400000.0;
const qint64 kZeroDay = QDate(1899, 12, 30).toJulianDay();
} // namespace

double DateTimeSortValue(const QDateTime& value) {
    if (!value.isValid())
        return 0;
    // Wall-clock day and time: no time-zone arithmetic per row.
    return double(value.date().toJulianDay() - kZeroDay) +
           value.time().msecsSinceStartOfDay() / kMsecsPerDay;
}
