#include "shell/grid/GridSort.h"

#include <QDate>
#include <QStringView>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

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

// The texts of a sort copied one after another into one buffer, in their positions'
// order: each step reads them from compact memory instead of from every row's own heap
// string. Where every text is Latin-1 a unit is one byte, so one key holds seven of them.
template <class Unit> struct SortTextPool {
    std::vector<Unit> units;
    std::vector<std::size_t> starts; // each text's first unit, and the end

    // False where a text does not fit the unit; the pool is then incomplete.
    bool fill(const std::vector<QStringView>& texts) {
        std::size_t size = 0;
        for (QStringView text : texts)
            size += std::size_t(text.size());
        units.resize(size);
        starts.reserve(texts.size() + 1);
        Unit* to = units.data();
        constexpr std::size_t kAhead = 16; // texts are scattered: ask for them early
        for (std::size_t t = 0; t < texts.size(); ++t) {
            if (t + kAhead < texts.size())
                __builtin_prefetch(texts[t + kAhead].utf16());
            starts.push_back(std::size_t(to - units.data()));
            char16_t all = 0;
            const char16_t* from = texts[t].utf16();
            for (qsizetype i = 0; i < texts[t].size(); ++i) {
                *to++ = Unit(from[i]);
                all |= from[i];
            }
            if (sizeof(Unit) == 1 && all >= 0x100)
                return false;
        }
        starts.push_back(units.size());
        return true;
    }
    const Unit* begin(std::uint32_t pos) const { return units.data() + starts[pos]; }
    std::size_t size(std::uint32_t pos) const { return starts[pos + 1] - starts[pos]; }
};

// A key holds this many units of the text from depth on (zeros past its end), then how
// many units remain, capped at one more: equal keys with the cap continue past this
// step, equal keys below it are equal texts. A shorter text thus sorts before a longer
// one it begins.
template <class Unit> constexpr std::size_t kSortUnitsPerKey = 64 / (8 * sizeof(Unit)) - 1;
template <class Unit> constexpr std::uint64_t kSortTextContinues = kSortUnitsPerKey<Unit> + 1;

template <class Unit>
std::uint64_t TextChunkKey(const SortTextPool<Unit>& pool, std::uint32_t pos, std::size_t depth) {
    constexpr int kBits = 8 * sizeof(Unit);
    const std::size_t size = pool.size(pos);
    const std::size_t rest = size > depth ? size - depth : 0;
    const Unit* text = pool.begin(pos) + (size - rest);
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < kSortUnitsPerKey<Unit>; ++i)
        key = (key << kBits) | (i < rest ? std::uint64_t(text[i]) : 0u);
    return (key << kBits) | std::min<std::uint64_t>(rest, kSortTextContinues<Unit>);
}

constexpr std::size_t kSortSmallTextGroup = 24;

template <class Unit>
void SortTextGroup(const SortTextPool<Unit>& pool, std::vector<SortItem>& items,
                   std::vector<SortItem>& scratch, std::size_t begin, std::size_t end,
                   std::size_t depth, bool ascending) {
    if (end - begin < kSortSmallTextGroup) {
        // Few rows: compare the rest of the texts directly.
        auto before = [&](std::uint32_t a, std::uint32_t b) {
            const std::size_t skipA = std::min(depth, pool.size(a));
            const std::size_t skipB = std::min(depth, pool.size(b));
            return std::lexicographical_compare(pool.begin(a) + skipA, pool.begin(a + 1),
                                                pool.begin(b) + skipB, pool.begin(b + 1));
        };
        std::stable_sort(items.begin() + std::ptrdiff_t(begin), items.begin() + std::ptrdiff_t(end),
                         [&](const SortItem& a, const SortItem& b) {
                             return ascending ? before(a.pos, b.pos) : before(b.pos, a.pos);
                         });
        return;
    }
    // Keys are read in sorted order, which scatters over the pool: ask for them early.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = begin; i < end; ++i) {
        if (i + 2 * kAhead < end)
            __builtin_prefetch(&pool.starts[items[i + 2 * kAhead].pos]);
        if (i + kAhead < end) {
            const std::uint32_t ahead = items[i + kAhead].pos;
            __builtin_prefetch(pool.begin(ahead) + std::min(depth, pool.size(ahead)));
        }
        items[i].key = TextChunkKey(pool, items[i].pos, depth);
    }
    SortRadixItems(items, scratch, begin, end, ascending);
    // Runs of one key whose texts go on are ordered by the next units.
    for (std::size_t run = begin; run < end;) {
        std::size_t next = run + 1;
        while (next < end && items[next].key == items[run].key)
            ++next;
        if (next - run > 1 && (items[run].key & ((std::uint64_t(1) << (8 * sizeof(Unit))) - 1)) ==
                                  kSortTextContinues<Unit>)
            SortTextGroup(pool, items, scratch, run, next, depth + kSortUnitsPerKey<Unit>,
                          ascending);
        run = next;
    }
}

template <class Unit>
void SortTexts(const SortTextPool<Unit>& pool, std::vector<SortItem>& items, bool ascending) {
    std::vector<SortItem> scratch(items.size());
    SortTextGroup(pool, items, scratch, 0, items.size(), 0, ascending);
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
    // One byte per unit where every text is Latin-1, as most catalog names are.
    if (SortTextPool<std::uint8_t> narrow; narrow.fill(texts)) {
        SortTexts(narrow, items, ascending);
    } else {
        narrow = {}; // freed before the wide pool is filled
        SortTextPool<char16_t> wide;
        wide.fill(texts);
        SortTexts(wide, items, ascending);
    }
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

QString NumberTextSortKey(QStringView text) {
    // Key: a class (no number, negative, zero, positive), then for a non-zero number its
    // count of integer digits and its digits without leading or trailing zeros. A
    // negative number complements both, and ends in ':' (above every digit) so that a
    // longer fraction, which is smaller, sorts first.
    const QStringView trimmed = text.trimmed();
    QStringView rest = trimmed;
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.mid(1);
    const qsizetype point = rest.indexOf(u'.');
    QStringView whole = point < 0 ? rest : rest.left(point);
    QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    const auto digitsOnly = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    };
    if (whole.size() + fraction.size() == 0 || !digitsOnly(whole) || !digitsOnly(fraction) ||
        !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.unicode() < 128; }))
        return QChar(1) + trimmed.toString();
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    if (whole.isEmpty() && fraction.isEmpty())
        return QString(QChar(3));
    QString key;
    key.reserve(whole.size() + fraction.size() + 3);
    key += QChar(negative ? 2 : 4);
    key += QChar(negative ? 0xF000 - int(whole.size()) : 0x1000 + int(whole.size()));
    for (QStringView part : {whole, fraction})
        for (QChar digit : part)
            key += negative ? QChar(u'9' - digit.unicode() + u'0') : digit;
    if (negative)
        key += u':';
    return key;
}
