#include "platform/db/Dataset.h"

#include "platform/db/DbError.h"

#include <QMetaType>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

Dataset::Dataset(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {
    names_ = cursor_->columnNames();
    next();
}

Dataset::Dataset(Dataset&&) noexcept = default;
Dataset& Dataset::operator=(Dataset&&) noexcept = default;
Dataset::~Dataset() = default;

void Dataset::next() {
    eof_ = !cursor_->fetch(row_);
}

namespace {

// The exact name first, without a call per comparison: readers mostly spell a column as the
// database folds it.
bool DatasetSameName(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

int Dataset::columnIndex(const QString& column) const {
    const int count = int(names_.size());
    auto found = [&](int i) {
        lastIndex_ = i + 1 == count ? 0 : i + 1;
        return i;
    };
    // Readers read columns in select order, so the one after the last is the usual hit.
    for (int step = 0; step < count; ++step) {
        const int i = (lastIndex_ + step) % count;
        if (DatasetSameName(names_[i], column))
            return found(i);
    }
    for (int i = 0; i < count; ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0)
            return found(i);
    throw DbError(QStringLiteral("Field '%1' not found").arg(column));
}

void Dataset::throwNoValue(int column) const {
    if (column < 0 || column >= int(names_.size()))
        throw DbError(QStringLiteral("Field index %1 out of range").arg(column));
    if (eof_)
        throw DbError(QStringLiteral("Dataset has no current row"));
    throw DbError(QStringLiteral("Field index %1 has no value").arg(column));
}

const QVariant& Dataset::value(const QString& column) const {
    return value(columnIndex(column));
}

bool Dataset::isNull(int column) const {
    const QVariant& v = value(column);
    return !v.isValid() || v.isNull();
}

bool Dataset::isNull(const QString& column) const {
    return isNull(columnIndex(column));
}

QString Dataset::text(int column) const {
    // Most values are texts already: no conversion machinery for them.
    if (const QString* stored = storedText(column))
        return *stored;
    const QVariant& v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QString Dataset::text(const QString& column) const {
    return text(columnIndex(column));
}

namespace {

// A floating value as a whole number, clamped to the 64-bit range (NaN reads as 0): a
// plain conversion of a value beyond the range is undefined.
qint64 DatasetClampedInteger(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; the largest qint64 is not.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

qint64 Dataset::integer(int column) const {
    const QVariant& v = value(column);
    if (v.metaType() == QMetaType::fromType<qlonglong>())
        return *static_cast<const qlonglong*>(v.constData());
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return DatasetClampedInteger(v.toDouble());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? DatasetClampedInteger(d) : 0;
}

qint64 Dataset::integer(const QString& column) const {
    return integer(columnIndex(column));
}

double Dataset::real(int column) const {
    const QVariant& v = value(column);
    if (v.metaType() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return double(*static_cast<const qlonglong*>(v.constData()));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : v.toString().trimmed().toDouble();
}

double Dataset::real(const QString& column) const {
    return real(columnIndex(column));
}

QDateTime Dataset::dateTime(int column) const {
    return parseDateTime(value(column));
}

QDateTime Dataset::dateTime(const QString& column) const {
    return dateTime(columnIndex(column));
}

QDateTime Dataset::parseDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return *static_cast<const QDateTime*>(value.constData());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    static const char* const formats[] = {
        "yyyy-MM-dd-HH.mm.ss.zzz",
        "yyyy-MM-dd-HH.mm.ss",
        "yyyy-MM-dd HH:mm:ss.zzz",
        "yyyy-MM-dd HH:mm:ss",
        "yyyy-MM-ddTHH:mm:ss.zzz",
        "yyyy-MM-ddTHH:mm:ss",
        "yyyy-MM-dd",
    };
    // Fractions longer than milliseconds are cut to three digits before parsing.
    QString trimmed = s;
    const int dot = s.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && s.size() - dot - 1 > 3 && s.size() >= 19)
        trimmed = s.left(dot + 4);
    for (const char* format : formats) {
        QDateTime dt = QDateTime::fromString(trimmed, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace db
