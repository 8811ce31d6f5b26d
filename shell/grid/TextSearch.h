#pragma once

#include "shell/grid/ListRoutines.h"

#include <QStringMatcher>
#include <string_view>

// A search edit's text as a grid filter tests it: upper-cased once, then found as a plain
// substring. Row values are taken as they are (foundIn) or compared without regard to
// case, as the upper-cased text against the upper-cased value (foundInAnyCase).
class TextSearch {
public:
    explicit TextSearch(const QString& typed)
        : needle_(typed.toUpper()),
          view_(QStringView(needle_).utf16(), std::size_t(needle_.size())),
          anyCase_(needle_, Qt::CaseInsensitive) {}

    bool isEmpty() const { return needle_.isEmpty(); }
    const QString& text() const { return needle_; }

    bool foundIn(QStringView value) const {
        // Grid values are short: a plain scan beats the matcher's skip tables.
        return std::u16string_view(value.utf16(), std::size_t(value.size())).find(view_) !=
               std::u16string_view::npos;
    }
    bool foundInAnyCase(QStringView value) const { return anyCase_.indexIn(value) >= 0; }

    template <class... Values> bool foundInAny(const Values&... values) const {
        return (foundIn(values) || ...);
    }

private:
    QString needle_;
    std::u16string_view view_;
    QStringMatcher anyCase_;
};

// The loaded rows that pass, in loaded order, as a display list.
template <class Row, class Keep> DisplayList<Row> RowsWhere(const RowList<Row>& loaded, Keep keep) {
    DisplayList<Row> rows;
    rows.reserve(loaded.size());
    for (const auto& row : loaded)
        if (keep(*row))
            rows.push_back(row.get());
    return rows;
}

template <class Row> DisplayList<Row> AllRows(const RowList<Row>& loaded) {
    DisplayList<Row> rows;
    rows.reserve(loaded.size());
    for (const auto& row : loaded)
        rows.push_back(row.get());
    return rows;
}
