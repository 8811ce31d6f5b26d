/*
 * Recognizes DB2 special registers in a token stream. kRegisters lists each accepted spelling with
 * the kind of value it yields. spelled() splits every spelling into words once, into a static list
 * that points back into kRegisters. registerAt tries every spelling at a token, keeps the longest
 * match and reports how many tokens it covers. A timestamp register followed by a parenthesized
 * number also covers that precision; any other register followed by '(' or '.' is refused.
 */
#include "platform/sample/SpecialRegisters.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace sample::registers {

namespace {

using sql::Tokens;

// Registers without a session value read as DB2's defaults for a new connection.
const Register kRegisters[] = {
    {"CURRENT TIMESTAMP", Value::Timestamp, nullptr},
    {"CURRENT_TIMESTAMP", Value::Timestamp, nullptr},
    {"CURRENT DATE", Value::Date, nullptr},
    {"CURRENT_DATE", Value::Date, nullptr},
    {"CURRENT TIME", Value::Time, nullptr},
    {"CURRENT_TIME", Value::Time, nullptr},
    {"CURRENT USER", Value::User, nullptr},
    {"CURRENT_USER", Value::User, nullptr},
    {"USER", Value::User, nullptr},
    {"SESSION_USER", Value::User, nullptr},
    {"SYSTEM_USER", Value::User, nullptr},
    {"CURRENT SCHEMA", Value::User, nullptr},
    {"CURRENT_SCHEMA", Value::User, nullptr},
    {"CURRENT SQLID", Value::User, nullptr},
    {"CURRENT SERVER", Value::Server, nullptr},
    {"CURRENT_SERVER", Value::Server, nullptr},
    {"CURRENT MEMBER", Value::Member, nullptr},
    {"CURRENT DBPARTITIONNUM", Value::Member, nullptr},
    {"CURRENT PATH", Value::Path, nullptr},
    {"CURRENT_PATH", Value::Path, nullptr},
    {"CURRENT FUNCTION PATH", Value::Path, nullptr},
    {"CURRENT TIMEZONE", Value::Timezone, nullptr},
    {"CURRENT_TIMEZONE", Value::Timezone, nullptr},
    {"CURRENT CLIENT_ACCTNG", Value::Constant, "''"},
    {"CLIENT ACCTNG", Value::Constant, "''"},
    {"CURRENT CLIENT_APPLNAME", Value::Constant, "''"},
    {"CLIENT APPLNAME", Value::Constant, "''"},
    {"CURRENT CLIENT_USERID", Value::Constant, "''"},
    {"CLIENT USERID", Value::Constant, "''"},
    {"CURRENT CLIENT_WRKSTNNAME", Value::Constant, "''"},
    {"CLIENT WRKSTNNAME", Value::Constant, "''"},
    {"CURRENT DECFLOAT ROUNDING MODE", Value::Constant, "'ROUND_HALF_EVEN'"},
    {"CURRENT DEFAULT TRANSFORM GROUP", Value::Constant, "''"},
    {"CURRENT DEGREE", Value::Constant, "'1    '"},
    {"CURRENT EXPLAIN MODE", Value::Constant, "'NO'"},
    {"CURRENT EXPLAIN SNAPSHOT", Value::Constant, "'NO      '"},
    {"CURRENT FEDERATED ASYNCHRONY", Value::Constant, "0"},
    {"CURRENT IMPLICIT XMLPARSE OPTION", Value::Constant, "'STRIP WHITESPACE'"},
    {"CURRENT ISOLATION", Value::Constant, "'  '"},
    {"CURRENT LOCALE LC_MESSAGES", Value::Constant, "'en_US'"},
    {"CURRENT LOCALE LC_TIME", Value::Constant, "'en_US'"},
    {"CURRENT LOCK TIMEOUT", Value::Constant, "NULL"},
    {"CURRENT MAINTAINED TABLE TYPES FOR OPTIMIZATION", Value::Constant, "'SYSTEM'"},
    {"CURRENT MDC ROLLOUT MODE", Value::Constant, "'IMMEDIATE'"},
    {"CURRENT OPTIMIZATION PROFILE", Value::Constant, "NULL"},
    {"CURRENT PACKAGE PATH", Value::Constant, "''"},
    {"CURRENT QUERY OPTIMIZATION", Value::Constant, "5"},
    {"CURRENT REFRESH AGE", Value::Constant, "0"},
    {"CURRENT TEMPORAL BUSINESS_TIME", Value::Constant, "NULL"},
    {"CURRENT TEMPORAL SYSTEM_TIME", Value::Constant, "NULL"},
};

// reg points into kRegisters, which has static storage, so the pointer stays valid.
struct Spelled {
    const Register* reg;
    QStringList words;
};

const std::vector<Spelled>& spelled() {
    // Built once, on first use.
    static const std::vector<Spelled> all = [] {
        std::vector<Spelled> list;
        for (const Register& r : kRegisters)
            list.push_back({&r, QString::fromLatin1(r.words).split(QLatin1Char(' '))});
        return list;
    }();
    return all;
}

// Returns false when the spelling would run past the last token. Comparing the tokens' upper-case
// form lets "current date" match.
bool wordsAt(const Tokens& t, size_t i, const QStringList& words) {
    if (i + size_t(words.size()) > t.size())
        return false;
    for (qsizetype k = 0; k < words.size(); ++k)
        if (t[i + size_t(k)].kind != sql::Tok::Word || t[i + size_t(k)].upper != words[k])
            return false;
    return true;
}

} // namespace

// Checking the token before i for '.' rejects the second part of T.USER.
const Register* registerAt(const Tokens& t, size_t i, size_t& width) {
    // A qualified name's part (T.USER) or a function call (USER(...)) is no register.
    if (i >= t.size() || t[i].kind != sql::Tok::Word || (i > 0 && t[i - 1].isPunct(".")))
        return nullptr;
    const Spelled* best = nullptr;
    for (const Spelled& s : spelled())
        if ((!best || s.words.size() > best->words.size()) && wordsAt(t, i, s.words))
            best = &s;
    if (!best)
        return nullptr;
    width = size_t(best->words.size());
    const size_t next = i + width;
    // Worked example: CURRENT TIMESTAMP (6) gives width 2 + 3 = 5, and CURRENT_TIMESTAMP(6) gives
    // 1 + 3 = 4. A timestamp followed by '(' without a lone number falls through to the refusal
    // below.
    if (best->reg->value == Value::Timestamp && next + 2 < t.size() && t[next].isPunct("(") &&
        t[next + 1].kind == sql::Tok::Number && t[next + 2].isPunct(")"))
        width += 3;
    else if (next < t.size() && (t[next].isPunct("(") || t[next].isPunct(".")))
        return nullptr;
    return best->reg;
}

} // namespace sample::registers
