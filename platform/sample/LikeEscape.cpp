#include "platform/sample/LikeEscape.h"

#include "platform/sample/SqliteValues.h"

#include <QList>
#include <QString>

#include <optional>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

// One unit of a pattern: a character standing for itself, _ (any one) or % (any run).
struct LikeUnit {
    enum Kind { Literal, One, Run } kind;
    uint character;
};

// The pattern's units, or nothing when the escape character precedes anything but %, _ or
// itself, or ends the pattern.
std::optional<std::vector<LikeUnit>> likeUnits(const QList<uint>& pattern, uint escape) {
    std::vector<LikeUnit> out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const uint c = pattern[i];
        if (c == escape) {
            if (i + 1 == pattern.size())
                return std::nullopt;
            const uint next = pattern[++i];
            if (next != U'%' && next != U'_' && next != escape)
                return std::nullopt;
            out.push_back({LikeUnit::Literal, next});
        } else if (c == U'%') {
            out.push_back({LikeUnit::Run, c});
        } else if (c == U'_') {
            out.push_back({LikeUnit::One, c});
        } else {
            out.push_back({LikeUnit::Literal, c});
        }
    }
    return out;
}

// Whether value matches the units: greedy, going back to the last % on a mismatch.
bool likeMatches(const QList<uint>& value, const std::vector<LikeUnit>& pattern) {
    size_t p = 0;
    qsizetype v = 0;
    std::optional<size_t> lastRun;
    qsizetype runEnd = 0;
    while (v < value.size()) {
        if (p < pattern.size() && pattern[p].kind == LikeUnit::Run) {
            lastRun = p++;
            runEnd = v;
        } else if (p < pattern.size() &&
                   (pattern[p].kind == LikeUnit::One || pattern[p].character == value[v])) {
            ++p;
            ++v;
        } else if (lastRun) {
            p = *lastRun + 1;
            v = ++runEnd;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == LikeUnit::Run)
        ++p;
    return p == pattern.size();
}

// like(pattern, value, escape): SQLite's call for "value LIKE pattern ESCAPE escape".
void likeEscapeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return; // unknown, as DB2
    const QList<uint> escape = textArg(argv[2]).toUcs4();
    if (escape.size() != 1) {
        sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        return;
    }
    const auto pattern = likeUnits(textArg(argv[0]).toUcs4(), escape.front());
    if (!pattern) {
        sqlite3_result_error(ctx, "invalid escape sequence in a LIKE pattern", -1);
        return;
    }
    sqlite3_result_int(ctx, likeMatches(textArg(argv[1]).toUcs4(), *pattern) ? 1 : 0);
}

} // namespace

void registerLikeEscape(sqlite3* db) {
    sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               likeEscapeFn, nullptr, nullptr, nullptr);
}

} // namespace sample
