#include "platform/db/LetterCase.h"

#include <QChar>

namespace db {

namespace {

int utf8Bytes(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Qt folds with its own, newer tables. Unicode never makes a case pair of two letters that
// were not one before, so a mapping is as old as the younger of its two letters.
bool assignedBy61(char32_t c) {
    return QChar::unicodeVersion(c) <= QChar::Unicode_6_1;
}

bool db2Folds(char32_t c, char32_t folded) {
    return folded != c && utf8Bytes(folded) == utf8Bytes(c) && assignedBy61(c) &&
           assignedBy61(folded);
}

QString foldCase(const QString& text, char32_t (*fold)(char32_t) noexcept) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char32_t folded = fold(c);
        out += QChar::fromUcs4(db2Folds(c, folded) ? folded : c);
    }
    return out;
}

} // namespace

QString Db2UpperCase(const QString& text) {
    return foldCase(text, QChar::toUpper);
}

QString Db2LowerCase(const QString& text) {
    return foldCase(text, QChar::toLower);
}

} // namespace db
