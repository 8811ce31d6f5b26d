#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/LocalTimeZone.h"

#include <QDateTime>
#include <QFile>
#include <QVariant>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One row of one column "N" holding the given value.
class OneValueCursor : public db::Cursor {
public:
    explicit OneValueCursor(QVariant value) : value_(std::move(value)) {}
    QStringList columnNames() const override { return {QStringLiteral("N")}; }
    bool fetch(std::vector<QVariant>& row) override {
        if (done_)
            return false;
        done_ = true;
        row = {value_};
        return true;
    }

private:
    QVariant value_;
    bool done_ = false;
};

// The given rows under the given column names.
class RowsCursor : public db::Cursor {
public:
    RowsCursor(QStringList names, std::vector<std::vector<QVariant>> rows)
        : names_(std::move(names)), rows_(std::move(rows)) {}
    QStringList columnNames() const override { return names_; }
    bool fetch(std::vector<QVariant>& row) override {
        if (next_ >= rows_.size())
            return false;
        row = rows_[next_++];
        return true;
    }

private:
    QStringList names_;
    std::vector<std::vector<QVariant>> rows_;
    size_t next_ = 0;
};

qint64 IntegerOf(const QVariant& value) {
    db::Dataset dataset(std::make_unique<OneValueCursor>(value));
    return dataset.integer(QStringLiteral("N"));
}

// Values beyond the 64-bit range are clamped, never converted with undefined behaviour
// (the sanitizer build stops on such a conversion).
TEST(DatasetInteger, ClampsValuesBeyondTheRange) {
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    struct Case {
        QVariant value;
        qint64 expected;
    };
    const Case cases[] = {
        {QVariant(1e300), max},
        {QVariant(-1e300), min},
        {QVariant(9223372036854775808.0), max},
        {QVariant(std::numeric_limits<double>::infinity()), max},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), 0},
        {QVariant(QStringLiteral("1e30")), max},
        {QVariant(QStringLiteral("-99999999999999999999")), min},
        {QVariant(QStringLiteral(" 42 ")), 42},
        {QVariant(12.9), 12},
        {QVariant(qint64(-7)), -7},
        {QVariant(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(IntegerOf(c.value), c.expected);
    }
}

// Names are looked up once and remembered by their literal's address: reading the same
// names in other orders, as typed texts and in other cases must still find each column, on
// every row.
TEST(DatasetColumns, EveryWayOfNamingFindsTheSameColumnOnEveryRow) {
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < 3; ++r)
        rows.push_back({QVariant(QStringLiteral("S%1").arg(r)),
                        QVariant(QStringLiteral("T%1").arg(r)), QVariant(qlonglong(r * 10))});
    db::Dataset ds(std::make_unique<RowsCursor>(
        QStringList{QStringLiteral("TABSCHEMA"), QStringLiteral("TABNAME"), QStringLiteral("CARD")},
        rows));
    for (int r = 0; !ds.eof(); ++r, ds.next()) {
        SCOPED_TRACE(r);
        // In select order, then backwards, then the same literal twice running.
        EXPECT_EQ(ds.text(QStringLiteral("TABSCHEMA")), QStringLiteral("S%1").arg(r));
        EXPECT_EQ(ds.text(QStringLiteral("TABNAME")), QStringLiteral("T%1").arg(r));
        EXPECT_EQ(ds.integer(QStringLiteral("CARD")), r * 10);
        EXPECT_EQ(ds.integer(QStringLiteral("CARD")), r * 10);
        EXPECT_EQ(ds.text(QStringLiteral("TABNAME")), QStringLiteral("T%1").arg(r));
        EXPECT_EQ(ds.text(QStringLiteral("TABSCHEMA")), QStringLiteral("S%1").arg(r));
        // A name built at run time, one in lower case, and the position.
        const QString typed = QStringLiteral("TAB") + QStringLiteral("NAME");
        EXPECT_EQ(ds.text(typed), QStringLiteral("T%1").arg(r));
        EXPECT_EQ(ds.text(QStringLiteral("tabschema")), QStringLiteral("S%1").arg(r));
        const int card = ds.columnIndex(QStringLiteral("Card"));
        EXPECT_EQ(card, 2);
        EXPECT_EQ(ds.integer(card), r * 10);
        EXPECT_EQ(ds.text(0), QStringLiteral("S%1").arg(r));
    }
    EXPECT_THROW(ds.text(QStringLiteral("TABNAME")), db::DbError);
}

TEST(DatasetColumns, UnknownNamesAndPositionsFail) {
    db::Dataset ds(std::make_unique<OneValueCursor>(QVariant(QStringLiteral("x"))));
    EXPECT_THROW(ds.text(QStringLiteral("M")), db::DbError);
    EXPECT_THROW(ds.text(1), db::DbError);
    EXPECT_THROW(ds.text(-1), db::DbError);
    EXPECT_EQ(ds.text(0), QStringLiteral("x"));
    db::Dataset empty(
        std::make_unique<RowsCursor>(QStringList{}, std::vector<std::vector<QVariant>>{}));
    EXPECT_THROW(empty.text(QStringLiteral("N")), db::DbError);
}

// Local date-times read the same once the zone file is named; a TZ of the user's stays.
TEST(LocalTimeZone, NamesTheZoneFileOnlyWhenTzIsUnsetAndKeepsEveryTime) {
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray was = qgetenv("TZ");
    auto epochs = [] {
        std::vector<qint64> out;
        for (int month : {1, 3, 6, 10, 12})
            for (int hour : {0, 2, 3, 13, 23})
                out.push_back(
                    QDateTime(QDate(2026, month, 25), QTime(hour, 30)).toMSecsSinceEpoch());
        return out;
    };
    for (const char* own : {"UTC", ""}) {
        qputenv("TZ", own);
        db::ReadLocalTimeZoneOnce();
        EXPECT_EQ(qgetenv("TZ"), QByteArray(own));
    }
    qunsetenv("TZ");
    tzset();
    const std::vector<qint64> before = epochs();
    db::ReadLocalTimeZoneOnce();
    if (QFile::exists(QStringLiteral("/etc/localtime"))) {
        EXPECT_EQ(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    }
    EXPECT_EQ(epochs(), before);
    if (wasSet)
        qputenv("TZ", was);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace
