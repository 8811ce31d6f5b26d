#include "shell/grid/GridSort.h"

#include <QDate>
#include <QStringView>
#include <array>
#include <bit>
#include <cstring>

namespace {
constexpr double kMsecsPerDay = 86400000.0;
const qint64 kZeroDay = QDate(1899, 12, 30).toJulianDay();

// A row position with the part of its key compared at the current step.
struct SortItem {
    std::uint64_t key;
    std::uint32_t pos;
};

// Stable LSD radix sort of items[begin, end) by key, byte by byte; bytes that all keys
// share are skipped (ASCII texts share every high byte). Descending sorts by the
// complement of the key, so equal keys keep their order in both directions.
void SortRadixItems(std::vector<SortItem>& items, std::vector<SortItem>& scratch, std::size_t begin,
                    std::size_t end, bool ascending) {
    const std::size_t count = end - begin;
    if (count < 2)
        return;
    const std::uint64_t flip = ascending ? 0 : ~std::uint64_t(0);
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (std::size_t i = begin; i < end; ++i) {
        const std::uint64_t key = items[i].key ^ flip;
        for (int b = 0; b < 8; ++b)
            ++counts[b][(key >> (8 * b)) & 0xFF];
    }
    SortItem* from = items.data() + begin;
    SortItem* to = scratch.data() + begin;
    for (int b = 0; b < 8; ++b) {
        auto& bucket = counts[b];
        if (bucket[(((from->key ^ flip) >> (8 * b)) & 0xFF)] == count)
            continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : bucket) {
            const std::uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (std::size_t i = 0; i < count; ++i)
            to[bucket[((from[i].key ^ flip) >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items.data() + begin)
        std::memcpy(items.data() + begin, from, count * sizeof(SortItem));
}

// Three UTF-16 code units of the text from depth on (zeros past its end), then how many
// units remain, capped at 4: equal keys with 4 continue past this step, equal keys below
// 4 are equal texts. A shorter text thus sorts before a longer one it begins.
std::uint64_t TextChunkKey(QStringView text, qsizetype depth) {
    const qsizetype rest = text.size() - depth;
    std::uint64_t key = 0;
    for (qsizetype i = 0; i < 3; ++i)
        key = (key << 16) | (i < rest ? text[depth + i].unicode() : 0u);
    return (key << 16) | std::uint64_t(std::min<qsizetype>(rest, 4));
}

constexpr std::uint64_t kSortTextContinues = 4;
constexpr std::size_t kSortSmallTextGroup = 24;

void SortTextGroup(const std::vector<QStringView>& texts, std::vector<SortItem>& items,
                   std::vector<SortItem>& scratch, std::size_t begin, std::size_t end,
                   qsizetype depth, bool ascending) {
    if (end - begin < kSortSmallTextGroup) {
        // Few rows: compare the rest of the texts directly.
        std::stable_sort(items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(end),
                         [&](const SortItem& a, const SortItem& b) {
                             const QStringView x = texts[a.pos].mid(depth);
                             const QStringView y = texts[b.pos].mid(depth);
                             return ascending ? x.compare(y) < 0 : y.compare(x) < 0;
                         });
        return;
    }
    for (std::size_t i = begin; i < end; ++i)
        items[i].key = TextChunkKey(texts[items[i].pos], depth);
    SortRadixItems(items, scratch, begin, end, ascending);
    // Runs of one key whose texts go on are ordered by the next units.
    for (std::size_t run = begin; run < end;) {
        std::size_t next = run + 1;
        while (next < end && items[next].key == items[run].key)
            ++next;
        if (next - run > 1 && (items[run].key & 0xFFFF) == kSortTextContinues)
            SortTextGroup(texts, items, scratch, run, next, depth + 3, ascending);
        run = next;
    }
}

std::vector<std::uint32_t> SortPositionsOf(const std::vector<SortItem>& items) {
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].pos;
    return order;
}

std::vector<SortItem> SortItemsInOrder(std::size_t count) {
    std::vector<SortItem> items(count);
    for (std::size_t i = 0; i < count; ++i)
        items[i].pos = std::uint32_t(i);
    return items;
}

// The bits of a double as an unsigned number that orders like the double; both zeros
// are one key, as they compare equal.
std::uint64_t SortOrderedBits(double value) {
    if (value == 0)
        value = 0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return bits & (std::uint64_t(1) << 63) ? ~bits : bits | (std::uint64_t(1) << 63);
}

} // namespace

double DateTimeSortValue(const QDateTime& value) {
    if (!value.isValid())
        return 0;
    // Wall-clock day and time: no time-zone arithmetic per row.
    return double(value.date().toJulianDay() - kZeroDay) +
           value.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

std::vector<std::uint32_t> SortedOrder(const std::vector<QString>& texts, bool ascending) {
    return SortedOrder(std::vector<QStringView>(texts.begin(), texts.end()), ascending);
}

std::vector<std::uint32_t> SortedOrder(const std::vector<QStringView>& texts, bool ascending) {
    std::vector<SortItem> items = SortItemsInOrder(texts.size());
    std::vector<SortItem> scratch(items.size());
    SortTextGroup(texts, items, scratch, 0, items.size(), 0, ascending);
    return SortPositionsOf(items);
}

std::vector<std::uint32_t> SortedOrder(const std::vector<double>& numbers, bool ascending) {
    std::vector<SortItem> items = SortItemsInOrder(numbers.size());
    for (SortItem& item : items)
        item.key = SortOrderedBits(numbers[item.pos]);
    std::vector<SortItem> scratch(items.size());
    SortRadixItems(items, scratch, 0, items.size(), ascending);
    return SortPositionsOf(items);
}
