#include "platform/db/Dataset.h"

#include "platform/db/DbError.h"

#include <cmath>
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

int Dataset::indexOf(const QString& column) const {
    // Readers read columns in select order, so the one after the last is the usual hit.
    const int count = int(names_.size());
    for (int step = 0; step < count; ++step) {
        const int i = (lastIndex_ + step) % count;
        // The exact name first: readers mostly spell it as the database folds it.
        if (names_[i] == column || names_[i].compare(column, Qt::CaseInsensitive) == 0) {
            lastIndex_ = i + 1 == count ? 0 : i + 1;
            return i;
        }
    }
    throw DbError(QStringLiteral("Field '%1' not found").arg(column));
}

const QVariant& Dataset::value(const QString& column) const {
    return valueAt(indexOf(column));
}

const QVariant& Dataset::valueAt(int index) const {
    if (eof_)
        throw DbError(QStringLiteral("Dataset has no current row"));
    return row_[size_t(index)];
}

bool Dataset::isNull(const QString& column) const {
    const QVariant& v = value(column);
    return !v.isValid() || v.isNull();
}

QString Dataset::text(const QString& column) const {
    return toText(value(column));
}

QString Dataset::toText(const QVariant& v) {
    if (v.isNull())
        return QString();
    // Drivers mostly give texts as texts: no conversion needed.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return v.toString();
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

qint64 Dataset::integer(const QString& column) const {
    return toInteger(value(column));
}

qint64 Dataset::toInteger(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    if (v.typeId() == QMetaType::Double)
        return DatasetClampedInteger(v.toDouble());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? DatasetClampedInteger(d) : 0;
}

double Dataset::real(const QString& column) const {
    return toReal(value(column));
}

double Dataset::toReal(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return *static_cast<const double*>(v.constData());
    if (v.typeId() == QMetaType::LongLong)
        return double(*static_cast<const qlonglong*>(v.constData()));
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : v.toString().trimmed().toDouble();
}

QDateTime Dataset::dateTime(const QString& column) const {
    return parseDateTime(value(column));
}

QDateTime Dataset::parseDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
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
