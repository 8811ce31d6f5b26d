#include "platform/db/Dataset.h"
#include "platform/db/Driver.h"

#include <QVariant>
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

} // namespace
