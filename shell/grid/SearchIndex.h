#pragma once

#include "shell/grid/TextSearch.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Which loaded rows a search hit: one flag per row of the loaded list, in its order.
using RowHits = std::vector<std::uint8_t>;

inline void KeepHits(RowHits& into, const RowHits& other) {
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] &= other[i];
}

// How many rows were hit: eight flags are added at a time.
inline std::size_t HitCount(const RowHits& hits) {
    std::size_t count = 0;
    std::size_t r = 0;
    for (; r + 8 <= hits.size(); r += 8) {
        std::uint64_t word;
        std::memcpy(&word, hits.data() + r, sizeof word);
        count += std::size_t((word * 0x0101010101010101u) >> 56);
    }
    for (; r < hits.size(); ++r)
        count += hits[r];
    return count;
}

// The searched texts of one field of every loaded row, kept compact and found whatever
// their case: a field with few distinct values (a type, a schema) keeps each value once
// and a small code per row, so a keystroke tests each value once; any other field keeps
// its texts folded (SearchFold) one after another in one buffer, one byte per character
// where all fold to Latin-1, so a keystroke scans contiguous memory for the folded search
// text.
class SearchColumn {
public:
    // The field's value of every row, in loaded order.
    void build(std::vector<QString> values);
    void clear();
    // Sets the hit of every row whose value holds the search text, leaving the others
    // as they are. False where it cannot answer (the search text holds the separator,
    // which cannot be typed); the caller then tests the rows themselves.
    bool markContaining(const TextSearch& search, RowHits& hits) const;
    // Bytes held, for the memory figures.
    std::size_t bytes() const;

private:
    enum class Kind { Dictionary, Latin1, Utf16 };
    bool buildDictionary(const std::vector<QString>& values);
    void buildLatin1(const std::vector<QString>& values);
    void buildUtf16(const std::vector<QString>& values);
    template <class Code> void hitsByCode(const RowHits& valueHits, RowHits& hits) const;
    void markLatin1(const QByteArray& needle, RowHits& hits) const;

    Kind kind_ = Kind::Utf16;
    std::size_t rows_ = 0;
    std::vector<QString> distinct_;
    std::vector<std::uint8_t> codes_; // codeWidth_ bytes per row
    int codeWidth_ = 1;
    std::string latin1_;                // values, each closed by the separator
    std::u16string utf16_;              // the same where some value is not Latin-1
    std::vector<std::uint32_t> starts_; // Utf16 only: each row's first character, and the end
};

// The searched fields of every loaded row, built once per load; it borrows the loaded
// list and is dropped with it.
template <class Row> class SearchIndex {
public:
    using Read = std::function<QString(const Row&)>;

    explicit SearchIndex(std::vector<Read> fields) : reads_(std::move(fields)) {}

    void build(const RowList<Row>& rows, std::uint64_t generation) {
        rows_ = &rows;
        generation_ = generation;
        columns_.assign(reads_.size(), {});
        for (std::size_t f = 0; f < reads_.size(); ++f) {
            std::vector<QString> values;
            values.reserve(rows.size());
            for (const auto& row : rows)
                values.push_back(reads_[f](*row));
            columns_[f].build(std::move(values));
        }
    }
    void clear() {
        rows_ = nullptr;
        columns_.clear();
    }
    bool builtFor(std::uint64_t generation) const { return rows_ && generation_ == generation; }
    const RowList<Row>& rows() const { return *rows_; }

    // The rows whose value of the field holds the search text, whatever the case.
    RowHits containing(std::size_t field, const TextSearch& search) const {
        RowHits hits(rows_->size(), 0);
        markContaining(field, search, hits);
        return hits;
    }

    // Adds the rows whose value of the field holds the search text (any case) to the hits.
    void markContaining(std::size_t field, const TextSearch& search, RowHits& hits) const {
        if (search.isEmpty()) {
            std::fill(hits.begin(), hits.end(), std::uint8_t(1));
            return;
        }
        if (columns_[field].markContaining(search, hits))
            return;
        for (std::size_t r = 0; r < hits.size(); ++r)
            hits[r] |= std::uint8_t(search.foundIn(reads_[field](*(*rows_)[r])));
    }

    // The rows whose value of the field is the text, as stored.
    RowHits equalTo(std::size_t field, const QString& text) const {
        RowHits hits(rows_->size(), 0);
        for (std::size_t r = 0; r < hits.size(); ++r)
            hits[r] = std::uint8_t(reads_[field](*(*rows_)[r]) == text);
        return hits;
    }

    // The hit rows in loaded order, as a display list of exactly their number.
    DisplayList<Row> rowsHit(const RowHits& hits) const {
        const std::size_t count = HitCount(hits);
        DisplayList<Row> rows;
        rows.reserve(count);
        for (std::size_t r = 0; r < hits.size(); ++r)
            if (hits[r])
                rows.push_back((*rows_)[r].get());
        return rows;
    }

    std::size_t bytes() const {
        std::size_t total = 0;
        for (const SearchColumn& column : columns_)
            total += column.bytes();
        return total;
    }

private:
    std::vector<Read> reads_;
    std::vector<SearchColumn> columns_;
    const RowList<Row>* rows_ = nullptr;
    std::uint64_t generation_ = 0;
};
