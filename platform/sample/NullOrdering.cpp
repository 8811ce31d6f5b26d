#include "platform/sample/NullOrdering.h"

namespace sample::nulls {

using namespace sql;

namespace {

// Words that end the keys of an ORDER BY at its own depth.
bool endsSortKeys(const Token& tok) {
    return tok.is("LIMIT") || tok.is("FETCH") || tok.is("FOR") || tok.is("OPTIMIZE") ||
           tok.is("WITH") || tok.is("ROWS") || tok.is("RANGE") || tok.is("UNION") ||
           tok.is("EXCEPT") || tok.is("INTERSECT") || tok.isPunct(";");
}

// Where the keys of the ORDER BY whose BY is at `by` end.
size_t sortKeysEnd(const Tokens& t, size_t by) {
    int depth = 0;
    for (size_t x = by + 1; x < t.size(); ++x) {
        if (t[x].isPunct("("))
            ++depth;
        else if (t[x].isPunct(")") && depth-- == 0)
            return x;
        else if (depth == 0 && endsSortKeys(t[x]))
            return x;
    }
    return t.size();
}

// The NULLS clause the key [b, e) takes; empty when it names its own.
Tokens nullsClause(const Tokens& t, size_t b, size_t e) {
    if (e >= b + 2 && t[e - 2].is("NULLS"))
        return {};
    const bool descending = t[e - 1].is("DESC");
    return {word(QStringLiteral("NULLS")),
            word(descending ? QStringLiteral("FIRST") : QStringLiteral("LAST"))};
}

} // namespace

void orderNullsAsDb2(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("ORDER") && t[i + 1].is("BY")))
            continue;
        const size_t end = sortKeysEnd(t, i + 1);
        const auto keys = splitArgs(t, i + 1, end);
        // From the last key back, so the insertions leave the earlier ranges in place.
        for (size_t k = keys.size(); k-- > 0;) {
            const auto [b, e] = keys[k];
            if (b >= e)
                continue;
            const Tokens clause = nullsClause(t, b, e);
            t.insert(t.begin() + long(e), clause.begin(), clause.end());
        }
        i += 1;
    }
}

} // namespace sample::nulls
