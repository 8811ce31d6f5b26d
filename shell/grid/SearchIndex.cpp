#include "shell/grid/SearchIndex.h"

#include <QHash>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr char16_t kSearchSeparator = u'\0';

// A field keeps a dictionary while it has at most one distinct value in this many rows.
constexpr std::size_t kRowsPerDistinctValue = 4;

bool SearchIsLatin1(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// Each Latin-1 character folded, one byte each; 0 where the fold leaves Latin-1 (ÿ, µ) and
// for the separator.
const std::array<char, 0x100> kLatin1Folds = [] {
    std::array<char, 0x100> folds{};
    for (char16_t c = 1; c < 0x100; ++c)
        folds[c] = SearchFold(c) < 0x100 ? char(SearchFold(c)) : 0;
    return folds;
}();

// Kept one byte a character once folded: a Latin-1 text whose upper case is Latin-1 too,
// without the separator.
bool FoldsToLatin1(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x100 && kLatin1Folds[c.unicode()] != 0;
    });
}
} // namespace

void SearchColumn::build(std::vector<QString> values) {
    clear();
    rows_ = values.size();
    if (buildDictionary(values))
        return;
    const bool latin1 = std::all_of(values.begin(), values.end(),
                                    [](const QString& value) { return FoldsToLatin1(value); });
    if (latin1)
        buildLatin1(values);
    else
        buildUtf16(values);
}

void SearchColumn::clear() {
    *this = SearchColumn();
}

bool SearchColumn::buildDictionary(const std::vector<QString>& values) {
    const std::size_t limit = values.size() / kRowsPerDistinctValue + 1;
    QHash<QString, std::uint32_t> codes;
    std::vector<std::uint32_t> rowCodes;
    rowCodes.reserve(values.size());
    for (const QString& value : values) {
        auto found = codes.constFind(value);
        if (found == codes.constEnd()) {
            if (distinct_.size() >= limit) {
                std::vector<QString>().swap(distinct_);
                return false;
            }
            found = codes.insert(value, std::uint32_t(distinct_.size()));
            distinct_.push_back(value);
        }
        rowCodes.push_back(*found);
    }
    kind_ = Kind::Dictionary;
    codeWidth_ = distinct_.size() <= 0x100 ? 1 : distinct_.size() <= 0x10000 ? 2 : 4;
    codes_.resize(values.size() * std::size_t(codeWidth_));
    for (std::size_t r = 0; r < rowCodes.size(); ++r) {
        const std::uint32_t code = rowCodes[r];
        std::memcpy(codes_.data() + r * std::size_t(codeWidth_), &code, std::size_t(codeWidth_));
    }
    distinct_.shrink_to_fit();
    return true;
}

void SearchColumn::buildLatin1(const std::vector<QString>& values) {
    kind_ = Kind::Latin1;
    std::size_t size = 0;
    for (const QString& value : values)
        size += std::size_t(value.size()) + 1;
    latin1_.reserve(size);
    for (const QString& value : values) {
        for (QChar c : value)
            latin1_.push_back(kLatin1Folds[c.unicode()]);
        latin1_.push_back(char(kSearchSeparator));
    }
}

void SearchColumn::buildUtf16(const std::vector<QString>& values) {
    kind_ = Kind::Utf16;
    starts_.reserve(values.size() + 1);
    for (const QString& value : values) {
        starts_.push_back(std::uint32_t(utf16_.size()));
        for (QChar c : value)
            utf16_.push_back(SearchFold(c.unicode()));
        utf16_.push_back(kSearchSeparator);
    }
    starts_.push_back(std::uint32_t(utf16_.size()));
    utf16_.shrink_to_fit();
}

template <class Code> void SearchColumn::hitsByCode(const RowHits& valueHits, RowHits& hits) const {
    const auto* codes = reinterpret_cast<const unsigned char*>(codes_.data());
    for (std::size_t r = 0; r < rows_; ++r) {
        Code code;
        std::memcpy(&code, codes + r * sizeof(Code), sizeof(Code));
        hits[r] |= valueHits[code];
    }
}

namespace {
// Of the 16 positions from at: which may begin the needle (its first and last byte are
// where they belong), and which hold the separator.
struct SearchBlock {
    std::uint32_t candidates;
    std::uint32_t separators;
};

// Set bits of a 16-bit mask, inline: without a popcount instruction in the target the
// library call would cost more than the scan.
inline std::size_t SearchBitCount(std::uint32_t mask) {
    mask = mask - ((mask >> 1) & 0x5555u);
    mask = (mask & 0x3333u) + ((mask >> 2) & 0x3333u);
    mask = (mask + (mask >> 4)) & 0x0F0Fu;
    return (mask + (mask >> 8)) & 0x1Fu;
}

#ifdef __SSE2__
SearchBlock SearchBlockAt(const char* at, __m128i first, __m128i last, std::size_t lastOffset) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + lastOffset));
    const __m128i candidates =
        _mm_and_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(tail, last));
    const __m128i separators = _mm_cmpeq_epi8(block, _mm_setzero_si128());
    return {std::uint32_t(_mm_movemask_epi8(candidates)),
            std::uint32_t(_mm_movemask_epi8(separators))};
}
#endif
} // namespace

// One pass over the values: 16 positions at a time are tested for the needle's first and
// last byte, and the separators passed are counted to know the row of each hit.
void SearchColumn::markLatin1(const QByteArray& needle, RowHits& hits) const {
    const char* const text = latin1_.data();
    const std::size_t size = latin1_.size();
    const auto length = std::size_t(needle.size());
    if (length > size)
        return;
    const char* const wanted = needle.constData();
    std::size_t row = 0;
    std::size_t at = 0;
    // Needles are a few typed characters: a plain loop beats a library call.
    auto matchesAt = [&](std::size_t position) {
        for (std::size_t i = 0; i < length; ++i)
            if (text[position + i] != wanted[i])
                return false;
        return true;
    };
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[length - 1]);
    for (; at + length - 1 + 16 <= size; at += 16) {
        const SearchBlock block = SearchBlockAt(text + at, first, last, length - 1);
        for (std::uint32_t candidates = block.candidates; candidates != 0;
             candidates &= candidates - 1) {
            const int bit = std::countr_zero(candidates);
            if (matchesAt(at + std::size_t(bit)))
                hits[row + SearchBitCount(block.separators & ((1u << bit) - 1))] = 1;
        }
        row += SearchBitCount(block.separators);
    }
#endif
    // The last positions, and every position where the blocks above are not built.
    for (; at + length <= size; ++at) {
        if (text[at] == char(kSearchSeparator))
            ++row;
        else if (matchesAt(at))
            hits[row] = 1;
    }
}

bool SearchColumn::markContaining(const TextSearch& search, RowHits& hits) const {
    const QString& needle = search.text();
    if (needle.contains(QChar(kSearchSeparator)))
        return false;
    switch (kind_) {
    case Kind::Dictionary: {
        RowHits valueHits(distinct_.size());
        for (std::size_t v = 0; v < distinct_.size(); ++v)
            valueHits[v] = search.foundIn(distinct_[v]);
        if (std::none_of(valueHits.begin(), valueHits.end(), [](std::uint8_t h) { return h; }))
            return true;
        if (codeWidth_ == 1)
            hitsByCode<std::uint8_t>(valueHits, hits);
        else if (codeWidth_ == 2)
            hitsByCode<std::uint16_t>(valueHits, hits);
        else
            hitsByCode<std::uint32_t>(valueHits, hits);
        return true;
    }
    case Kind::Latin1:
        if (SearchIsLatin1(needle)) // else no Latin-1 text holds it
            markLatin1(needle.toLatin1(), hits);
        return true;
    case Kind::Utf16: {
        const std::u16string_view text(utf16_);
        const std::u16string_view view(QStringView(needle).utf16(), std::size_t(needle.size()));
        std::size_t row = 0;
        for (std::size_t at = text.find(view); at != std::u16string_view::npos;
             at = text.find(view, at)) {
            // The row holding the hit; no hit spans a separator, and one hit per row will do.
            row = std::size_t(
                      std::upper_bound(starts_.begin() + std::ptrdiff_t(row), starts_.end(), at) -
                      starts_.begin()) -
                  1;
            hits[row] = 1;
            at = starts_[row + 1];
        }
        return true;
    }
    }
    return true;
}

std::size_t SearchColumn::bytes() const {
    std::size_t total = sizeof(*this) + codes_.capacity() + latin1_.capacity() +
                        utf16_.capacity() * sizeof(char16_t) +
                        starts_.capacity() * sizeof(std::uint32_t) +
                        distinct_.capacity() * sizeof(QString);
    for (const QString& value : distinct_)
        total += std::size_t(value.capacity()) * sizeof(QChar);
    return total;
}
