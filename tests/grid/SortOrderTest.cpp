/*
 * Checks SortedOrder, which returns the positions of a vector of QString or double in sorted
 * order, against a std::stable_sort reference, in both directions. Equal values must keep their
 * input order whether ascending or descending, so a descending result is not just the ascending
 * one reversed. Also checks NumberTextSortKey: a number held as text becomes a key whose plain
 * QString ordering follows the number's value.
 */
#include "shell/grid/GridSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <numeric>
#include <random>

namespace {

// The order a plain stable sort with QString's and double's own comparison gives.
template <class Value>
std::vector<std::uint32_t> ReferenceOrder(const std::vector<Value>& values, bool ascending) {
    // Sorting the positions, not the values, leaves the result as a permutation. The comparison
    // swaps its arguments for descending rather than negating them, so equal values never swap.
    std::vector<std::uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? values[a] < values[b] : values[b] < values[a];
    });
    return order;
}

// Texts that share long beginnings, differ in case, in length by one, in code units
// beyond Latin-1 and in surrogates (unless Latin-1 only), hold U+0000, and repeat (to
// test stability).
std::vector<QString> AwkwardTexts(std::size_t count, unsigned seed, bool latin1Only = false) {
    std::mt19937 random(seed);
    const QString pieces[] = {"A",
                              "a",
                              "B",
                              "b",
                              "10",
                              "9",
                              "_",
                              " ",
                              "Ä",
                              "表",
                              "😀",
                              QString(QChar(0)),
                              "SYS",
                              "ORDERS",
                              "ORDERS_",
                              "CUSTOMER",
                              QString(QChar(0xFFFF)),
                              "ÿ",
                              "ORDERS_CUSTOMER_"};
    // These are the positions in pieces of the three pieces beyond Latin-1.
    const std::size_t wide[] = {9, 10, 16}; // 表, 😀, U+FFFF
    std::vector<QString> texts;
    for (std::size_t i = 0; i < count; ++i) {
        QString text;
        // On average one text in three starts with the shared prefix.
        if (random() % 3 == 0)
            text = "COMMON_PREFIX_LONGER_THAN_ONE_STEP_";
        // Zero to four pieces are used, so some texts are empty.
        const int parts = int(random() % 5);
        for (int p = 0; p < parts; ++p) {
            const std::size_t piece = random() % std::size(pieces);
            // Skipped pieces still use up their random draws.
            if (!latin1Only || std::find(std::begin(wide), std::end(wide), piece) == std::end(wide))
                text += pieces[piece];
        }
        texts.push_back(text);
    }
    return texts;
}

// Texts all in Latin-1 are sorted a byte per unit, the others by UTF-16 units.
TEST(SortOrderTest, TextsSortOrdinallyAndStablyInBothDirections) {
    for (bool latin1Only : {false, true})
        for (std::size_t count : {0u, 1u, 2u, 23u, 24u, 500u, 20000u}) {
            const std::vector<QString> texts = AwkwardTexts(count, unsigned(count), latin1Only);
            for (bool ascending : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << count << (ascending ? " ascending" : " descending")
                             << (latin1Only ? " Latin-1" : ""));
                EXPECT_EQ(SortedOrder(texts, ascending), ReferenceOrder(texts, ascending));
            }
        }
}

TEST(SortOrderTest, TheFamiliarCases) {
    const std::vector<QString> texts = {"b", "B", "a", "10", "9", "", "ab", "a", "A"};
    QStringList sorted;
    for (std::uint32_t pos : SortedOrder(texts, true))
        sorted << texts[pos];
    // The order compares code units, so "10" comes before "9" ('1' < '9'), digits before capitals,
    // and capitals before lower case.
    EXPECT_EQ(sorted, QStringList({"", "10", "9", "A", "B", "a", "a", "ab", "b"}));
    // Position 0 is "b", the largest text.
    EXPECT_EQ(SortedOrder(texts, false).front(), 0u) << "descending: b first";
    const std::vector<std::uint32_t> down = SortedOrder(texts, false);
    // Positions 2 and 7 both hold "a"; descending must keep 2 first.
    EXPECT_LT(std::find(down.begin(), down.end(), 2u), std::find(down.begin(), down.end(), 7u))
        << "equal texts keep their order descending too";
}

TEST(SortOrderTest, NumbersSortNumericallyAndStably) {
    std::mt19937 random(7);
    // 0.0 and -0.0 compare equal, so their order is decided by stability alone; the extremes test
    // range.
    std::vector<double> numbers = {0.0, -0.0, -1e300, 1e300, 5, 5, -5, 0.5, -0.5, 1e-300, 44000.5};
    for (int i = 0; i < 20000; ++i)
        numbers.push_back(double(int(random() % 2001) - 1000) / 4);
    for (bool ascending : {true, false})
        EXPECT_EQ(SortedOrder(numbers, ascending), ReferenceOrder(numbers, ascending));
}

// Numbers held as text (DECIMAL(31,0) columns) sort by their value, exactly at any
// width; texts that are no number come first, among themselves as texts.
TEST(SortOrderTest, NumbersHeldAsTextSortByTheirValue) {
    const QStringList ascending = {"",
                                   "n/a",
                                   "-99999999999999999999999999999",
                                   "-9223372036854775808",
                                   "-9223372036854775807",
                                   "-12.5",
                                   "-12.05",
                                   "-12",
                                   "-1",
                                   "-0.5",
                                   "0",
                                   "0.05",
                                   "0.5",
                                   "9",
                                   "10",
                                   "12",
                                   "12.05",
                                   "12.5",
                                   "32767",
                                   "2147483647",
                                   "999999999999999",
                                   "9223372036854775806",
                                   "9223372036854775807",
                                   "99999999999999999999999999999"};
    std::vector<QString> keys;
    for (const QString& text : ascending)
        keys.push_back(NumberTextSortKey(text));
    // Each key must be strictly greater than the one before it.
    for (std::size_t i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1], keys[i])
            << ascending[int(i - 1)].toStdString() << " < " << ascending[int(i)].toStdString();

    // One value, written several ways, is one key.
    for (const char* same : {"0", "-0", "+0", "000", "0.000", " 0 "})
        EXPECT_EQ(NumberTextSortKey(QString::fromLatin1(same)), NumberTextSortKey(u"0")) << same;
    for (const char* same : {"12.5", "+12.50", "012.5", " 12.5"})
        EXPECT_EQ(NumberTextSortKey(QString::fromLatin1(same)), NumberTextSortKey(u"12.5")) << same;

    // Against exact 64-bit integers, shuffled, both directions.
    std::mt19937_64 random(11);
    std::vector<qint64> values = {std::numeric_limits<qint64>::min(),
                                  std::numeric_limits<qint64>::max(), 0, -1, 1};
    for (int i = 0; i < 5000; ++i)
        values.push_back(qint64(random()) >> (random() % 63));
    std::vector<QString> texts;
    for (qint64 value : values)
        texts.push_back(NumberTextSortKey(QString::number(value)));
    for (bool up : {true, false})
        EXPECT_EQ(SortedOrder(texts, up), ReferenceOrder(values, up));
}

} // namespace
