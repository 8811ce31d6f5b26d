#pragma once

#include "shell/grid/ListRoutines.h"

#include <QChar>
#include <QString>
#include <QStringView>

// A character as the searches compare it: its upper case, one character for one (a to z
// without a look-up, any other through its simple Unicode mapping), so that a typed text
// finds a name whatever the case stored or typed, as UPPER(column) LIKE does on Enter.
inline char16_t SearchFold(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    return char16_t(QChar::toUpper(char32_t(c)));
}

// A search edit's text as a grid filter tests it: folded once, then found as a plain
// substring of each value folded character by character.
class TextSearch {
public:
    explicit TextSearch(const QString& typed) : needle_(typed) {
        for (QChar& c : needle_)
            c = QChar(SearchFold(c.unicode()));
        if (!needle_.isEmpty()) {
            first_ = needle_.front().unicode();
            firstLower_ = first_ >= u'A' && first_ <= u'Z' ? char16_t(first_ + 0x20) : first_;
        }
    }

    bool isEmpty() const { return needle_.isEmpty(); }
    // The folded search text.
    const QString& text() const { return needle_; }

    bool foundIn(QStringView value) const {
        // Grid values are short: a plain scan beats the matcher's skip tables. A position is
        // tried when it holds the first character in either case (beyond ASCII, folded).
        const qsizetype length = needle_.size();
        if (length == 0)
            return true;
        const char16_t* wanted = QStringView(needle_).utf16();
        const char16_t* text = value.utf16();
        for (qsizetype at = 0; at + length <= value.size(); ++at) {
            const char16_t c = text[at];
            if (c != first_ && c != firstLower_ && (c < 0x80 || SearchFold(c) != first_))
                continue;
            qsizetype i = 1;
            while (i < length && SearchFold(text[at + i]) == wanted[i])
                ++i;
            if (i == length)
                return true;
        }
        return false;
    }

    template <class... Values> bool foundInAny(const Values&... values) const {
        return (foundIn(values) || ...);
    }

private:
    QString needle_;
    char16_t first_ = 0;      // the folded text's first character
    char16_t firstLower_ = 0; // the same in lower case, for a to z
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
