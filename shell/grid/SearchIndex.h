#pragma once

#include "shell/grid/TextSearch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// Which loaded rows a search hit: one flag per row of the loaded list, in its order.
using RowHits = std::vector<std::uint8_t>;

inline void AddHits(RowHits& into, const RowHits& more) {
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] |= more[i];
}

inline void KeepHits(RowHits& into, const RowHits& other) {
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] &= other[i];
}

// The searched texts of every loaded row, one buffer per field with the rows' values
// one after another. A keystroke then scans contiguous text instead of visiting every
// row and string, which keeps filtering 100,000 rows well inside one keystroke. Built
// once per load; it borrows the loaded list and is dropped with it.
template <class Row> class SearchIndex {
public:
    using Read = std::function<QString(const Row&)>;

    explicit SearchIndex(std::vector<Read> fields) : reads_(std::move(fields)) {}

    void build(const RowList<Row>& rows, std::uint64_t generation) {
        rows_ = &rows;
        generation_ = generation;
        fields_.assign(reads_.size(), {});
        for (std::size_t f = 0; f < reads_.size(); ++f) {
            Field& field = fields_[f];
            field.starts.reserve(rows.size() + 1);
            for (const auto& row : rows) {
                field.starts.push_back(std::uint32_t(field.text.size()));
                const QString value = reads_[f](*row);
                field.text.append(QStringView(value).utf16(), std::size_t(value.size()));
                field.text.push_back(kSeparator);
            }
            field.starts.push_back(std::uint32_t(field.text.size()));
        }
    }
    void clear() {
        rows_ = nullptr;
        fields_.clear();
    }
    bool builtFor(std::uint64_t generation) const { return rows_ && generation_ == generation; }
    const RowList<Row>& rows() const { return *rows_; }

    // The rows whose value of the field holds the search text as it is.
    RowHits containing(std::size_t field, const TextSearch& search) const {
        const std::size_t count = rows_->size();
        const std::u16string_view needle(QStringView(search.text()).utf16(),
                                         std::size_t(search.text().size()));
        if (needle.empty())
            return RowHits(count, 1);
        RowHits hits(count, 0);
        if (needle.find(kSeparator) != std::u16string_view::npos) {
            // Cannot be typed; answer it the slow way rather than match across rows.
            for (std::size_t r = 0; r < count; ++r)
                hits[r] = search.foundIn(reads_[field](*(*rows_)[r]));
            return hits;
        }
        const Field& f = fields_[field];
        const std::u16string_view text(f.text);
        std::size_t row = 0;
        for (std::size_t at = text.find(needle); at != std::u16string_view::npos;
             at = text.find(needle, at)) {
            // The row holding the hit; no hit spans a separator, and one hit per row will do.
            row = std::size_t(std::upper_bound(f.starts.begin() + row, f.starts.end(), at) -
                              f.starts.begin()) -
                  1;
            hits[row] = 1;
            at = f.starts[row + 1];
        }
        return hits;
    }

    // The hit rows in loaded order, as a display list.
    DisplayList<Row> rowsHit(const RowHits& hits) const {
        DisplayList<Row> rows;
        for (std::size_t r = 0; r < hits.size(); ++r)
            if (hits[r])
                rows.push_back((*rows_)[r].get());
        return rows;
    }

private:
    static constexpr char16_t kSeparator = u'\0';
    struct Field {
        std::u16string text;
        std::vector<std::uint32_t> starts; // each row's first character, and the end
    };

    std::vector<Read> reads_;
    std::vector<Field> fields_;
    const RowList<Row>* rows_ = nullptr;
    std::uint64_t generation_ = 0;
};
