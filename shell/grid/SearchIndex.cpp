#include "shell/grid/SearchIndex.h"

#include <QHash>
#include <cstring>
#include <string_view>

namespace {
constexpr char16_t kSearchSeparator = u'\0';

// A field keeps a dictionary while it has at most one distinct value in this many rows.
constexpr std::size_t kRowsPerDistinctValue = 4;

bool SearchIsLatin1(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}
} // namespace

void SearchColumn::build(std::vector<QString> values) {
    clear();
    rows_ = values.size();
    if (buildDictionary(values))
        return;
    const bool latin1 = std::all_of(values.begin(), values.end(), [](const QString& value) {
        return SearchIsLatin1(value) && !value.contains(QChar(kSearchSeparator));
    });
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
            latin1_.push_back(char(c.unicode()));
        latin1_.push_back(char(kSearchSeparator));
    }
}

void SearchColumn::buildUtf16(const std::vector<QString>& values) {
    kind_ = Kind::Utf16;
    starts_.reserve(values.size() + 1);
    for (const QString& value : values) {
        starts_.push_back(std::uint32_t(utf16_.size()));
        utf16_.append(QStringView(value).utf16(), std::size_t(value.size()));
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
        hits[r] = valueHits[code];
    }
}

bool SearchColumn::containing(const TextSearch& search, RowHits& hits) const {
    const QString& needle = search.text();
    if (needle.contains(QChar(kSearchSeparator)))
        return false;
    hits.assign(rows_, 0);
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
    case Kind::Latin1: {
        if (!SearchIsLatin1(needle))
            return true; // no Latin-1 text holds it
        const QByteArray bytes = needle.toLatin1();
        const char* at = latin1_.data();
        const char* const end = at + latin1_.size();
        std::size_t row = 0;
        // Rows are counted by their separators up to each hit; one hit per row will do.
        while (const void* found =
                   memmem(at, std::size_t(end - at), bytes.data(), std::size_t(bytes.size()))) {
            const char* hit = static_cast<const char*>(found);
            row += std::size_t(std::count(at, hit, char(kSearchSeparator)));
            hits[row++] = 1;
            at = static_cast<const char*>(
                     std::memchr(hit, char(kSearchSeparator), std::size_t(end - hit))) +
                 1;
        }
        return true;
    }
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
