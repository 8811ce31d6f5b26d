/*
 * Checks and rewrites DB2 SQL at the token level, raising DB2 errors (SQLCODE and SQLSTATE) for
 * incompatible operand types, invalid date-time arithmetic, select-list aliases used in WHERE and
 * incompatible set-operator columns. It also rewrites LENGTH of date-times and
 * DBPARTITIONNUM/NODENUMBER over catalog tables. Operand types are inferred as a Kind from
 * literals, special registers, CAST targets, built-in function names and catalog column
 * definitions. Anything else is Unknown and passes every check. Most exported functions loop over
 * SELECT tokens, bound each subselect with subselectAt, read its FROM clause with sourcesOf and
 * type operands with kindOf. The only state is function-local static lookup tables, and the two
 * rewriters edit the token vector in place.
 */
#include "platform/sample/TypeRules.h"

#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <tuple>

namespace sample::rules {

using namespace sql;

namespace {

// Unknown stands for any operand whose type these token rules cannot establish; compatible accepts
// it against every kind, so uncertain cases never raise an error.
enum class Kind { Unknown, Numeric, String, Date, Time, Timestamp };

// Only the text before the first parenthesis is matched, trimmed and upper-cased, so "decimal(9,
// 2)" gives DECIMAL and Numeric. A string type with FOR BIT DATA anywhere in it, as in "VARCHAR(8)
// FOR BIT DATA", matches none of the later tests and ends as Unknown, as do unlisted types.
Kind kindOfType(const QString& declared) {
    const QString type = declared.trimmed().toUpper();
    const QString base = type.section(QLatin1Char('('), 0, 0).trimmed();
    static const QSet<QString> numeric = {
        "SMALLINT", "INTEGER", "INT",   "BIGINT",   "DECIMAL",         "DEC", "NUMERIC", "NUM",
        "DOUBLE",   "REAL",    "FLOAT", "DECFLOAT", "DOUBLE PRECISION"};
    static const QSet<QString> strings = {"CHAR",         "CHARACTER", "VARCHAR",   "CLOB",
                                          "LONG VARCHAR", "GRAPHIC",   "VARGRAPHIC"};
    if (numeric.contains(base))
        return Kind::Numeric;
    if (strings.contains(base) && !type.contains(QLatin1String("FOR BIT DATA")))
        return Kind::String;
    if (base == QLatin1String("DATE"))
        return Kind::Date;
    if (base == QLatin1String("TIME"))
        return Kind::Time;
    if (base == QLatin1String("TIMESTAMP"))
        return Kind::Timestamp;
    return Kind::Unknown;
}

// Strings compare with numbers (cast to DECFLOAT) and with date-times (their string forms);
// a date and a timestamp compare too.
bool compatible(Kind a, Kind b) {
    // Unknown on either side, equal kinds, or a String on either side all pass. Of the remaining
    // mixes only Date with Timestamp is accepted: Numeric against Date, or Time against Timestamp,
    // returns false.
    if (a == Kind::Unknown || b == Kind::Unknown || a == b || a == Kind::String ||
        b == Kind::String)
        return true;
    const bool dateAndTimestamp =
        (a == Kind::Date && b == Kind::Timestamp) || (a == Kind::Timestamp && b == Kind::Date);
    return dateAndTimestamp;
}

// Built-in functions whose result type does not depend on their arguments.
Kind functionKind(const QString& name) {
    // The table is built once, on the first call. Lookups use the exact key, so callers pass the
    // upper-cased word. Names not listed, including functions whose type follows their arguments,
    // give Unknown.
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> k;
        for (const char* n :
             {"INTEGER",    "INT",       "BIGINT",        "SMALLINT",  "DEC",
              "DECIMAL",    "DOUBLE",    "REAL",          "FLOAT",     "DECFLOAT",
              "COUNT",      "COUNT_BIG", "LENGTH",        "YEAR",      "MONTH",
              "DAY",        "HOUR",      "MINUTE",        "SECOND",    "MICROSECOND",
              "DAYS",       "DAYOFWEEK", "DAYOFYEAR",     "WEEK",      "MOD",
              "ABS",        "SIGN",      "CEILING",       "FLOOR",     "LOCATE",
              "POSSTR",     "POSITION",  "ROW_NUMBER",    "ROWNUMBER", "RANK",
              "DENSE_RANK", "DENSERANK", "TIMESTAMPDIFF", "QUARTER",   "MIDNIGHT_SECONDS"})
            k.insert(QLatin1String(n), Kind::Numeric);
        for (const char* n :
             {"CHAR",    "VARCHAR",   "SUBSTR",    "UPPER",   "LOWER",          "UCASE",
              "LCASE",   "TRIM",      "LTRIM",     "RTRIM",   "STRIP",          "CONCAT",
              "REPLACE", "TRANSLATE", "DIGITS",    "HEX",     "LEFT",           "RIGHT",
              "REPEAT",  "SPACE",     "MONTHNAME", "DAYNAME", "VARCHAR_FORMAT", "TO_CHAR"})
            k.insert(QLatin1String(n), Kind::String);
        k.insert(QStringLiteral("DATE"), Kind::Date);
        k.insert(QStringLiteral("TIME"), Kind::Time);
        k.insert(QStringLiteral("TIMESTAMP"), Kind::Timestamp);
        k.insert(QStringLiteral("TIMESTAMP_FORMAT"), Kind::Timestamp);
        // TO_DATE is typed as Timestamp here, like TIMESTAMP_FORMAT, not as Date.
        k.insert(QStringLiteral("TO_DATE"), Kind::Timestamp);
        return k;
    }();
    return kinds.value(name, Kind::Unknown);
}

// Special registers of a fixed type, after CURRENT or on their own.
Kind registerKind(const QString& word) {
    // Keys cover both the word that follows CURRENT and the one-word underscore forms. kindOf
    // reads the bare keys only after CURRENT, and reads a lone word only when it contains an
    // underscore, so a lone DATE or SCHEMA is treated as a column name instead.
    static const QHash<QString, Kind> kinds = {
        {"DATE", Kind::Date},           {"CURRENT_DATE", Kind::Date},
        {"TIME", Kind::Time},           {"CURRENT_TIME", Kind::Time},
        {"TIMESTAMP", Kind::Timestamp}, {"CURRENT_TIMESTAMP", Kind::Timestamp},
        {"SCHEMA", Kind::String},       {"CURRENT_SCHEMA", Kind::String},
        {"SERVER", Kind::String},       {"CURRENT_SERVER", Kind::String},
        {"USER", Kind::String},         {"CURRENT_USER", Kind::String},
        {"SESSION_USER", Kind::String}, {"SYSTEM_USER", Kind::String},
        {"PATH", Kind::String},         {"CURRENT_PATH", Kind::String},
        {"MEMBER", Kind::Numeric},      {"DBPARTITIONNUM", Kind::Numeric}};
    return kinds.value(word, Kind::Unknown);
}

bool isName(const Token& tok) {
    return tok.kind == Tok::Word || tok.kind == Tok::Quoted;
}

// A quoted identifier keeps its case, loses its outer quotes and has doubled quotes undoubled, so
// a quoted a""b becomes a"b; a plain word comes back upper-cased.
QString nameOf(const Token& tok) {
    if (tok.kind == Tok::Quoted)
        return tok.text.mid(1, tok.text.size() - 2)
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    return tok.upper;
}

// A table reference of a FROM clause: what it exposes and, when the catalog knows it, its
// columns.
struct Source {
    QString name;  // SCHEMA.NAME or the unqualified name
    QString alias; // the correlation name, or empty
    // Null for a derived table, for a table function with no catalog object behind it, or for a
    // name the catalog lookup does not find; column typing then gives up on this source.
    const catalog::ObjectDef* def = nullptr;
};

// Also keeps a clause keyword from being read as a correlation name, so in "FROM T WHERE" the word
// WHERE is not taken as T's alias.
bool endsFrom(const Token& tok) {
    return tok.is("WHERE") || tok.is("GROUP") || tok.is("HAVING") || tok.is("ORDER") ||
           tok.is("FETCH") || tok.is("UNION") || tok.is("EXCEPT") || tok.is("INTERSECT") ||
           tok.is("WITH") || tok.is("FOR") || tok.is("OPTIMIZE") || tok.isPunct(";");
}

// Keeps join keywords from being read as a correlation name, as in "FROM A LEFT JOIN B".
bool isJoinWord(const Token& tok) {
    return tok.is("JOIN") || tok.is("INNER") || tok.is("LEFT") || tok.is("RIGHT") ||
           tok.is("FULL") || tok.is("OUTER") || tok.is("CROSS") || tok.is("ON");
}

// The parts of the subselect whose SELECT is at s.
struct Subselect {
    // Token indices: select is the SELECT, from is the FROM, fromEnd is the first token ending the
    // FROM clause, and end is the first token past the subselect. from and fromEnd equal end when
    // the clause is absent.
    size_t select, from, fromEnd, end;
};

// Scans forward at the SELECT's depth. A ")" met at depth zero closes the enclosing parenthesis
// and ends the subselect, and so does a set operator, ";", ORDER BY or FETCH at depth zero. For
// "SELECT A FROM T WHERE X = 1 UNION SELECT ...", from is FROM, fromEnd is WHERE and end is UNION.
Subselect subselectAt(const Tokens& t, size_t s) {
    Subselect q{s, t.size(), t.size(), t.size()};
    int depth = 0;
    for (size_t i = s + 1; i < t.size(); ++i) {
        if (t[i].isPunct("(")) {
            ++depth;
            continue;
        }
        // The post-decrement tests the depth before leaving the parenthesis, so only an unmatched
        // ")" ends the scan.
        if (t[i].isPunct(")") && depth-- == 0) {
            q.end = i;
            break;
        }
        if (depth != 0)
            continue;
        if (t[i].is("FROM") && q.from == t.size())
            q.from = i;
        else if (q.from != t.size() && q.fromEnd == t.size() && endsFrom(t[i]))
            q.fromEnd = i;
        if (t[i].is("UNION") || t[i].is("EXCEPT") || t[i].is("INTERSECT") || t[i].isPunct(";") ||
            (t[i].is("ORDER") && i + 1 < t.size() && t[i + 1].is("BY")) || t[i].is("FETCH")) {
            q.end = i;
            break;
        }
    }
    // Without a FROM, from and fromEnd would still be t.size() even when the subselect ends
    // earlier. Clamping makes the select list run to end and leaves the FROM clause empty.
    if (q.from > q.end)
        q.from = q.end;
    if (q.fromEnd > q.end)
        q.fromEnd = q.end;
    return q;
}

// Reads each table reference between FROM and fromEnd. It handles TABLE(fn(...)), typed by the
// catalog object backing that function; a parenthesised derived table, which gets no name or
// definition; and a one- or two-part name looked up in the catalog. Any other token is stepped
// over. An unbalanced parenthesis ends the list early with what was read so far. "FROM S.A T, B"
// yields {S.A, alias T} and {B, no alias}.
std::vector<Source> sourcesOf(const Tokens& t, const Subselect& q) {
    std::vector<Source> sources;
    size_t i = q.from + 1;
    while (i < q.fromEnd) {
        Source src;
        size_t end = i + 1;
        if (t[i].is("TABLE") && i + 1 < q.fromEnd && t[i + 1].isPunct("(")) {
            const size_t close = matching(t, i + 1);
            if (close == size_t(-1))
                return sources;
            size_t k = i + 2;
            QString function;
            // A schema-qualified call such as TABLE(S.F(...)) skips "S ." so the function name is
            // the word after the dot.
            if (k + 2 < close && t[k + 1].isPunct("."))
                k += 2;
            if (k < close && t[k].kind == Tok::Word)
                function = t[k].upper;
            if (const catalog::FunctionDef* fn = catalog::findFunction(function))
                src.def = catalog::findObject(fn->backing);
            end = close + 1;
        } else if (t[i].isPunct("(")) {
            const size_t close = matching(t, i);
            if (close == size_t(-1))
                return sources;
            end = close + 1;
        } else if (isName(t[i])) {
            src.name = nameOf(t[i]);
            if (i + 2 < q.fromEnd && t[i + 1].isPunct(".") && isName(t[i + 2])) {
                src.name += QLatin1Char('.') + nameOf(t[i + 2]);
                end = i + 3;
            }
            src.def = catalog::findObject(src.name);
        } else {
            ++i;
            continue;
        }
        size_t j = end;
        if (j < q.fromEnd && t[j].is("AS"))
            ++j;
        // An alias is taken after an optional AS only when it is not a join or clause keyword, so
        // in "FROM A JOIN B" A gets no alias.
        if (j < q.fromEnd && isName(t[j]) && !isJoinWord(t[j]) && !endsFrom(t[j])) {
            src.alias = nameOf(t[j]);
            end = j + 1;
        }
        sources.push_back(src);
        // On to the next reference: after a comma or JOIN at this depth (past any ON).
        int depth = 0;
        // Depth is tracked so that a comma inside a parenthesis of an ON condition does not start
        // a new reference. The increment below then steps past the comma or JOIN that was found.
        for (i = end; i < q.fromEnd; ++i) {
            if (t[i].isPunct("("))
                ++depth;
            else if (t[i].isPunct(")"))
                --depth;
            else if (depth == 0 && (t[i].isPunct(",") || t[i].is("JOIN")))
                break;
        }
        ++i;
    }
    return sources;
}

// With a qualifier, only sources whose alias equals it are searched, or, for a source without an
// alias, whose full or last-part name equals it; without a qualifier every source is searched. Any
// searched source with no definition makes the answer Unknown, because its columns cannot be seen.
// A kind is returned only when exactly one visible column matches, so a name found in two joined
// tables, or in none, gives Unknown.
Kind columnKind(const std::vector<Source>& sources, const QString& qualifier,
                const QString& column) {
    Kind found = Kind::Unknown;
    int matches = 0;
    for (const Source& src : sources) {
        if (!qualifier.isEmpty()) {
            const bool named =
                src.alias.isEmpty()
                    ? (src.name == qualifier || src.name.section(QLatin1Char('.'), -1) == qualifier)
                    : src.alias == qualifier;
            if (!named)
                continue;
        }
        if (!src.def)
            return Kind::Unknown; // a derived table or one the catalog does not hold
        for (const catalog::ColumnDef& c : src.def->columns)
            if (!c.hidden && c.name == column) {
                found = kindOfType(c.db2Type);
                ++matches;
            }
    }
    return matches == 1 ? found : Kind::Unknown;
}

// The type of the operand [b, e) where it is plain; Unknown otherwise.
Kind kindOf(const Tokens& t, size_t b, size_t e, const std::vector<Source>& sources) {
    if (b >= e)
        return Kind::Unknown;
    const size_t n = e - b;
    if (n == 1) {
        if (t[b].kind == Tok::Number)
            return Kind::Numeric;
        if (t[b].kind == Tok::String)
            return Kind::String;
        // The underscore rule takes CURRENT_DATE as a register, while a lone DATE falls through to
        // the column lookup below.
        if (t[b].kind == Tok::Word && registerKind(t[b].upper) != Kind::Unknown &&
            t[b].upper.contains(QLatin1Char('_')))
            return registerKind(t[b].upper);
        if (t[b].is("USER"))
            return Kind::String;
        // NULL stays Unknown, so it is compatible with every kind.
        if (isName(t[b]) && !t[b].is("NULL"))
            return columnKind(sources, {}, nameOf(t[b]));
        return Kind::Unknown;
    }
    if (n == 2 && t[b].is("CURRENT") && t[b + 1].kind == Tok::Word)
        return registerKind(t[b + 1].upper);
    if (n == 2 && (t[b].isPunct("-") || t[b].isPunct("+")) && t[b + 1].kind == Tok::Number)
        return Kind::Numeric;
    if (n == 3 && isName(t[b]) && t[b + 1].isPunct(".") && isName(t[b + 2]))
        return columnKind(sources, nameOf(t[b]), nameOf(t[b + 2]));
    if (n == 5 && isName(t[b]) && t[b + 1].isPunct(".") && isName(t[b + 2]) &&
        t[b + 3].isPunct(".") && isName(t[b + 4]))
        return columnKind(sources, nameOf(t[b]) + QLatin1Char('.') + nameOf(t[b + 2]),
                          nameOf(t[b + 4]));
    // The call's closing parenthesis must be the last token of the range, so "F(X) + 1" is not
    // given F's result type.
    if (t[b].kind == Tok::Word && t[b + 1].isPunct("(") && matching(t, b + 1) == e - 1) {
        if (t[b].is("CAST")) {
            int depth = 0;
            // AS is looked for only at depth zero inside the parentheses, so one in a nested
            // expression is ignored; the text after it up to the closing parenthesis is typed as a
            // declared type.
            for (size_t i = b + 2; i + 1 < e; ++i) {
                if (t[i].isPunct("("))
                    ++depth;
                else if (t[i].isPunct(")"))
                    --depth;
                else if (depth == 0 && t[i].is("AS"))
                    return kindOfType(join(t, i + 1, e - 1));
            }
            return Kind::Unknown;
        }
        return functionKind(t[b].upper);
    }
    return Kind::Unknown;
}

// Tokens that join an operand into a larger expression.
bool extendsOperand(const Token& tok) {
    // A plain operand next to one of these tokens is only part of a larger expression and is left
    // unchecked. In "CURRENT DATE + 3 DAYS" the 3 is followed by DAYS, so it is not taken as a
    // bare number and no date-plus-number error is raised.
    static const QSet<QString> durations = {
        "YEAR",  "YEARS",  "MONTH",   "MONTHS", "DAY",     "DAYS",        "HOUR",
        "HOURS", "MINUTE", "MINUTES", "SECOND", "SECONDS", "MICROSECOND", "MICROSECONDS"};
    return tok.isPunct("+") || tok.isPunct("-") || tok.isPunct("*") || tok.isPunct("/") ||
           tok.isPunct("||") || tok.isPunct(".") || tok.is("CONCAT") ||
           (tok.kind == Tok::Word && durations.contains(tok.upper));
}

// The operand that ends before index k; {k, k} when it is not a plain one.
std::pair<size_t, size_t> operandBefore(const Tokens& t, size_t k) {
    if (k == 0)
        return {k, k};
    size_t b = k - 1;
    if (t[b].isPunct(")")) {
        int depth = 0;
        size_t open = b;
        // Starts at the ")" itself and walks back; depth returns to zero at its matching "(".
        for (size_t i = b + 1; i-- > 0;) {
            if (t[i].isPunct(")"))
                ++depth;
            else if (t[i].isPunct("(") && --depth == 0) {
                open = i;
                break;
            }
        }
        if (open == 0 || t[open - 1].kind != Tok::Word)
            return {k, k};
        b = open - 1;
    } else if (b > 0 && t[b - 1].is("CURRENT")) {
        --b;
    } else if (isName(t[b])) {
        while (b >= 2 && t[b - 1].isPunct(".") && isName(t[b - 2]))
            b -= 2;
    } else if (!(t[b].kind == Tok::Number || t[b].kind == Tok::String)) {
        return {k, k};
    }
    if (b > 0 && extendsOperand(t[b - 1]))
        return {k, k};
    return {b, k};
}

// The operand that starts after index k; {k, k} when it is not a plain one.
std::pair<size_t, size_t> operandAfter(const Tokens& t, size_t k, size_t end) {
    size_t b = k + 1;
    if (b >= end)
        return {k, k};
    size_t e = b + 1;
    if ((t[b].isPunct("-") || t[b].isPunct("+")) && e < end && t[e].kind == Tok::Number)
        ++e;
    else if (t[b].is("CURRENT") && e < end)
        ++e;
    else if (t[b].kind == Tok::Word && e < end && t[e].isPunct("(")) {
        const size_t close = matching(t, e);
        if (close == size_t(-1) || close >= end)
            return {k, k};
        e = close + 1;
    } else if (isName(t[b])) {
        while (e + 1 < end && t[e].isPunct(".") && isName(t[e + 1]))
            e += 2;
    } else if (!(t[b].kind == Tok::Number || t[b].kind == Tok::String)) {
        return {k, k};
    }
    if (e < end && (extendsOperand(t[e]) || t[e].isPunct("(")))
        return {k, k};
    return {b, e};
}

bool isComparison(const Token& tok) {
    // Includes the inequality spellings "!=" and "^=" alongside "<>".
    static const QSet<QString> ops = {"=", "<>", "<", ">", "<=", ">=", "!=", "^="};
    return tok.kind == Tok::Punct && ops.contains(tok.text);
}

db::DbError notComparable(const QString& op) {
    return errors::make(-401,
                        QStringLiteral("The data types of the operands for the operation \"%1\" "
                                       "are not compatible or comparable.")
                            .arg(op),
                        QStringLiteral("42818"));
}

bool isDateTime(Kind k) {
    return k == Kind::Date || k == Kind::Time || k == Kind::Timestamp;
}

// A date-time adds and subtracts labeled durations and date-times only; a number added to
// a string is the string cast to DECFLOAT, which a non-number fails.
void checkArithmetic(const Tokens& t, size_t k, const std::vector<Source>& sources, size_t end) {
    // Called on every token of a subselect. Only the four arithmetic operators go further, and
    // only when both sides are plain operands.
    if (!(t[k].isPunct("+") || t[k].isPunct("-") || t[k].isPunct("*") || t[k].isPunct("/")))
        return;
    const auto [lb, le] = operandBefore(t, k);
    const auto [rb, re] = operandAfter(t, k, end);
    if (lb == le || rb == re)
        return;
    const Kind left = kindOf(t, lb, le, sources);
    const Kind right = kindOf(t, rb, re, sources);
    const bool additive = t[k].isPunct("+") || t[k].isPunct("-");
    // A "*" or "/" with a date-time on either side raises -402 (SQLSTATE 42819).
    if (!additive && (isDateTime(left) || isDateTime(right)))
        throw errors::make(-402,
                           QStringLiteral("The data type of an operand of an arithmetic function "
                                          "or operation \"%1\" is not numeric.")
                               .arg(t[k].text),
                           QStringLiteral("42819"));
    // A number beside a date-time under "+" or "-" raises -182. A labeled duration never reaches
    // this test, because operandAfter rejects "3 DAYS".
    if ((isDateTime(left) && right == Kind::Numeric) ||
        (isDateTime(right) && left == Kind::Numeric))
        throw errors::make(-182,
                           QStringLiteral("An expression with a datetime value or a labeled "
                                          "duration is not valid."),
                           QStringLiteral("42816"));
    // Each side is paired with the kind of the other side. A single string literal facing a
    // Numeric operand must parse as a number once trimmed: "' 12 ' + 1" passes, while "'abc' + 1"
    // raises -420 (SQLSTATE 22018). Any other pairing sets number to true directly.
    for (const auto& [b, e, other] : {std::tuple{lb, le, right}, std::tuple{rb, re, left}}) {
        bool number = false;
        if (e == b + 1 && t[b].kind == Tok::String && other == Kind::Numeric)
            literalValue(t[b]).trimmed().toDouble(&number);
        else
            number = true;
        if (!number)
            throw errors::make(-420,
                               QStringLiteral("Invalid character found in a character string "
                                              "argument of the function \"DECFLOAT\"."),
                               QStringLiteral("22018"));
    }
}

// Sources come from this subselect's FROM only. Comparisons, BETWEEN and literal IN lists are
// checked across the select list, the FROM clause and later clauses up to end. A nested "(SELECT"
// is jumped over because the callers visit that SELECT separately.
void checkComparisons(const Tokens& t, const Subselect& q) {
    const std::vector<Source> sources = sourcesOf(t, q);
    for (size_t k = q.select + 1; k < q.end; ++k) {
        checkArithmetic(t, k, sources, q.end);
        // A nested query is checked against its own FROM clause.
        if (t[k].isPunct("(") && k + 1 < q.end && t[k + 1].is("SELECT")) {
            const size_t close = matching(t, k);
            if (close == size_t(-1))
                return;
            k = close;
            continue;
        }
        if (isComparison(t[k])) {
            const auto [lb, le] = operandBefore(t, k);
            const auto [rb, re] = operandAfter(t, k, q.end);
            if (lb == le || rb == re)
                continue;
            if (!compatible(kindOf(t, lb, le, sources), kindOf(t, rb, re, sources)))
                throw notComparable(t[k].text);
        } else if (t[k].is("BETWEEN")) {
            // A preceding NOT is stepped over, so in "C NOT BETWEEN 1 AND 5" C is still found as
            // the left operand.
            const auto [lb, le] = operandBefore(t, t[k - 1].is("NOT") ? k - 1 : k);
            const auto [ab, ae] = operandAfter(t, k, q.end);
            // The check needs a plain low bound followed directly by AND; the high bound is
            // compared only when it is plain too. For a DATE column D, "D BETWEEN 1 AND 5" raises
            // -401 naming BETWEEN.
            if (lb == le || ab == ae || !(ae < q.end && t[ae].is("AND")))
                continue;
            const auto [bb, be] = operandAfter(t, ae, q.end);
            const Kind left = kindOf(t, lb, le, sources);
            if (!compatible(left, kindOf(t, ab, ae, sources)) ||
                (bb != be && !compatible(left, kindOf(t, bb, be, sources))))
                throw notComparable(QStringLiteral("BETWEEN"));
        } else if (t[k].is("IN") && k + 2 < q.end && t[k + 1].isPunct("(") &&
                   !t[k + 2].is("SELECT")) {
            // Only a literal list is checked here, never "IN (SELECT". Each element from splitArgs
            // is compared with the left operand, and the first incompatible one raises -401 naming
            // IN.
            const auto [lb, le] = operandBefore(t, t[k - 1].is("NOT") ? k - 1 : k);
            const size_t close = matching(t, k + 1);
            if (lb == le || close == size_t(-1))
                continue;
            const Kind left = kindOf(t, lb, le, sources);
            for (const auto& [b, e] : splitArgs(t, k + 1, close))
                if (!compatible(left, kindOf(t, b, e, sources)))
                    throw notComparable(QStringLiteral("IN"));
        }
    }
}

// The kinds of a subselect's select list; empty when it holds a *.
std::vector<Kind> selectListKinds(const Tokens& t, size_t select);

// SELECT * FROM (SELECT ...): the kinds of the derived table's columns, which come first.
std::vector<Kind> derivedTableKinds(const Tokens& t, const Subselect& q) {
    // Only a derived table written directly after FROM is followed. Recursing through
    // selectListKinds handles derived tables nested inside it; any other "*" source gives an empty
    // list and no check.
    if (q.from + 2 < t.size() && t[q.from + 1].isPunct("(") && t[q.from + 2].is("SELECT"))
        return selectListKinds(t, q.from + 2);
    return {};
}

// Each item is split at top-level commas and stripped of its "AS name", or of a bare trailing
// alias, before typing. A trailing name counts as an alias only when the token before it is not
// ".", not CURRENT and not an operator other than ")". So "F(X) Y" drops Y, while "A + B" and
// "CURRENT DATE" keep every token. "T.*" empties the whole list, and a lone "*" returns the
// derived table's kinds.
std::vector<Kind> selectListKinds(const Tokens& t, size_t select) {
    const Subselect q = subselectAt(t, select);
    size_t b = select + 1;
    // DISTINCT or ALL is skipped so it is not read as part of the first item.
    if (b < q.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
        ++b;
    if (b >= q.from)
        return {};
    const std::vector<Source> sources = sourcesOf(t, q);
    std::vector<Kind> kinds;
    for (const auto& [ib, ie] : splitArgs(t, b - 1, q.from)) {
        size_t e = ie;
        if (e >= ib + 2 && t[e - 2].is("AS"))
            e -= 2;
        else if (e >= ib + 2 && isName(t[e - 1]) && !t[e - 2].isPunct(".") &&
                 (t[e - 2].kind != Tok::Punct || t[e - 2].isPunct(")")) && !t[e - 2].is("CURRENT"))
            e -= 1;
        if (e == ib + 1 && t[ib].isPunct("*"))
            return derivedTableKinds(t, q);
        if (e >= ib + 2 && t[e - 1].isPunct("*")) // T.*
            return {};
        kinds.push_back(kindOf(t, ib, e, sources));
    }
    return kinds;
}

// -415 (SQLSTATE 42825), raised when two corresponding select-list columns are not compatible.
db::DbError incompatibleSetColumns() {
    return errors::make(-415,
                        QStringLiteral("The data types of corresponding columns are not "
                                       "compatible in a fullselect that includes a set operator "
                                       "or in the multiple rows of a VALUES clause of an INSERT "
                                       "or fullselect."),
                        QStringLiteral("42825"));
}

// The aliases a select list gives that name no column of the FROM clause; none when a table
// reference is one the catalog does not describe.
QSet<QString> selectAliases(const Tokens& t, const Subselect& q,
                            const std::vector<Source>& sources) {
    QSet<QString> aliases;
    // With no sources, or with any source lacking a definition, an alias cannot be told apart from
    // a column, so the set stays empty.
    if (sources.empty())
        return aliases;
    for (const Source& src : sources)
        if (!src.def)
            return aliases;
    size_t b = q.select + 1;
    if (b < q.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
        ++b;
    if (b >= q.from)
        return aliases;
    for (const auto& [ib, ie] : splitArgs(t, b - 1, q.from)) {
        // The same alias rule as in selectListKinds.
        const bool alias =
            (ie >= ib + 2 && t[ie - 2].is("AS")) ||
            (ie >= ib + 2 && isName(t[ie - 1]) && !t[ie - 2].isPunct(".") &&
             (t[ie - 2].kind != Tok::Punct || t[ie - 2].isPunct(")")) && !t[ie - 2].is("CURRENT"));
        if (alias && isName(t[ie - 1]))
            aliases.insert(nameOf(t[ie - 1]));
    }
    // Names equal to any column of a source, hidden ones included, are removed. In "SELECT C + 1
    // AS N FROM T", N stays in the set unless T has a column N.
    for (const Source& src : sources)
        for (const catalog::ColumnDef& c : src.def->columns)
            aliases.remove(c.name);
    return aliases;
}

// WHERE reads the rows of the FROM clause: a select-list alias is not known there.
void checkWhereNames(const Tokens& t, const Subselect& q, const std::vector<Source>& sources) {
    // Runs only when WHERE directly follows the FROM clause, and stops at GROUP or HAVING at depth
    // zero.
    if (q.fromEnd >= q.end || !t[q.fromEnd].is("WHERE"))
        return;
    const QSet<QString> aliases = selectAliases(t, q, sources);
    if (aliases.isEmpty())
        return;
    int depth = 0;
    for (size_t k = q.fromEnd + 1; k < q.end; ++k) {
        // Nested subselects are skipped; each is checked when its own SELECT is visited.
        if (t[k].isPunct("(") && k + 1 < q.end && t[k + 1].is("SELECT")) {
            const size_t close = matching(t, k);
            if (close == size_t(-1))
                return;
            k = close;
            continue;
        }
        if (t[k].isPunct("("))
            ++depth;
        else if (t[k].isPunct(")"))
            --depth;
        else if (depth == 0 && (t[k].is("GROUP") || t[k].is("HAVING")))
            return;
        // A bare name is one not after "." and not before "." or "(", so T.N and a call N(...) are
        // not flagged. "SELECT C AS N FROM T WHERE N = 1" raises unknownColumn for N when T has no
        // column N.
        const bool bare = isName(t[k]) && !(k > 0 && t[k - 1].isPunct(".")) &&
                          !(k + 1 < q.end && (t[k + 1].isPunct(".") || t[k + 1].isPunct("(")));
        if (bare && aliases.contains(nameOf(t[k])))
            throw errors::unknownColumn(nameOf(t[k]));
    }
}

// A call of one of the functions named with one argument, in a subselect's own clauses.
struct Call {
    // name is the index of the function-name token, close is the index of its ")", and argument is
    // the token range of its single argument.
    size_t name, close;
    std::pair<size_t, size_t> argument;
};

// Nested subselects are skipped, so each call is found only from its own subselect and later typed
// against that subselect's FROM. Only calls with exactly one argument are kept. An unbalanced
// call, or one closing past end, stops the scan.
std::vector<Call> callsIn(const Tokens& t, const Subselect& q, const QSet<QString>& names) {
    std::vector<Call> calls;
    for (size_t k = q.select + 1; k + 1 < q.end; ++k) {
        if (t[k].isPunct("(") && t[k + 1].is("SELECT")) {
            const size_t close = matching(t, k);
            if (close == size_t(-1))
                break;
            k = close;
            continue;
        }
        if (!(t[k].kind == Tok::Word && names.contains(t[k].upper) && t[k + 1].isPunct("(")))
            continue;
        const size_t close = matching(t, k + 1);
        if (close == size_t(-1) || close >= q.end)
            break;
        const auto args = splitArgs(t, k + 1, close);
        if (args.size() == 1)
            calls.push_back({k, close, args.front()});
    }
    return calls;
}

// Replaces each call [name, close] that `replacement` gives a text, every subselect's own.
template <class F> void replaceCalls(Tokens& t, const QSet<QString>& names, F replacement) {
    // Every call is collected before any edit, because splicing shifts the token indices that the
    // other subselects' bounds depend on.
    std::vector<std::pair<Call, QString>> found;
    for (size_t s = 0; s < t.size(); ++s) {
        if (!t[s].is("SELECT") || (s > 0 && t[s - 1].isPunct(".")))
            continue;
        const Subselect q = subselectAt(t, s);
        const std::vector<Source> sources = sourcesOf(t, q);
        for (const Call& c : callsIn(t, q, names)) {
            const QString text = replacement(c, sources);
            if (!text.isEmpty())
                found.push_back({c, text});
        }
    }
    // From the last call back, so earlier positions stay valid.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first.name > b.first.name; });
    // Going from the highest name index down, each call's tokens are replaced by the tokenized
    // replacement text.
    for (const auto& [c, text] : found) {
        const Tokens with = tokenize(text);
        const QString space = t[c.name].space;
        t.erase(t.begin() + long(c.name), t.begin() + long(c.close) + 1);
        t.insert(t.begin() + long(c.name), with.begin(), with.end());
        // The first new token takes the whitespace that preceded the old function name, so the
        // statement's spacing is kept.
        t[c.name].space = space;
    }
}

// Whether the source holds the column; a source the catalog does not describe may.
bool mayHold(const Source& src, const QString& column) {
    // A source the catalog does not describe counts as possibly holding the column, so it can make
    // an unqualified reference ambiguous; hidden columns never count.
    if (!src.def)
        return true;
    for (const catalog::ColumnDef& c : src.def->columns)
        if (!c.hidden && c.name == column)
            return true;
    return false;
}

// The source a column reference [b, e) reads, when exactly one may.
const Source* sourceOfColumn(const Tokens& t, size_t b, size_t e,
                             const std::vector<Source>& sources) {
    // Only "C" and "Q.C" references are resolved; anything else yields null. Unqualified, every
    // source that may hold C is a candidate; qualified, every source whose alias, or full or
    // last-part name when it has no alias, equals Q is a candidate. A second candidate makes the
    // answer null, so with sources T and a derived table, an unqualified C gives null.
    QString qualifier;
    if (e == b + 3 && isName(t[b]) && t[b + 1].isPunct(".") && isName(t[b + 2]))
        qualifier = nameOf(t[b]);
    else if (!(e == b + 1 && isName(t[b])))
        return nullptr;
    const QString column = nameOf(t[e - 1]);
    const Source* found = nullptr;
    for (const Source& src : sources) {
        const bool named =
            src.alias.isEmpty()
                ? (src.name == qualifier || src.name.section(QLatin1Char('.'), -1) == qualifier)
                : src.alias == qualifier;
        if (qualifier.isEmpty() ? !mayHold(src, column) : !named)
            continue;
        if (found)
            return nullptr;
        found = &src;
    }
    return found;
}

bool isCatalogTable(const Source& src) {
    static const QSet<QString> schemas = {"SYSCAT", "SYSIBM", "SYSSTAT"};
    // The name must be two-part with one of these three schemas, and the catalog must define it,
    // so an unqualified table named SYSCAT does not count.
    return src.def && schemas.contains(src.name.section(QLatin1Char('.'), 0, 0)) &&
           src.name.contains(QLatin1Char('.'));
}

} // namespace

// Each single-argument LENGTH whose argument kindOf types as a date-time becomes a CASE that
// yields a fixed byte count (4 for DATE, 3 for TIME, 10 for TIMESTAMP) and keeps NULL as NULL. For
// a DATE column D, "LENGTH(D)" becomes "CASE WHEN (D) IS NULL THEN NULL ELSE 4 END"; other
// arguments are left as written.
void measureDateTimeLengths(Tokens& t) {
    replaceCalls(t, {QStringLiteral("LENGTH")},
                 [&t](const Call& c, const std::vector<Source>& sources) {
                     const auto [b, e] = c.argument;
                     const Kind kind = kindOf(t, b, e, sources);
                     const int bytes = kind == Kind::Date        ? 4
                                       : kind == Kind::Time      ? 3
                                       : kind == Kind::Timestamp ? 10
                                                                 : 0;
                     if (!bytes)
                         return QString();
                     return QStringLiteral("CASE WHEN (%1) IS NULL THEN NULL ELSE %2 END")
                         .arg(join(t, b, e).trimmed())
                         .arg(bytes);
                 });
}

// DBPARTITIONNUM(col) or NODENUMBER(col) becomes CAST(0 AS INTEGER) when col resolves to exactly
// one catalog-defined SYSCAT, SYSIBM or SYSSTAT table; every other such call is left unchanged.
void placeCatalogRows(Tokens& t) {
    replaceCalls(
        t, {QStringLiteral("DBPARTITIONNUM"), QStringLiteral("NODENUMBER")},
        [&t](const Call& c, const std::vector<Source>& sources) {
            const Source* src = sourceOfColumn(t, c.argument.first, c.argument.second, sources);
            return src && isCatalogTable(*src) ? QStringLiteral("CAST(0 AS INTEGER)") : QString();
        });
}

void requireKnownWhereNames(const Tokens& t) {
    // A SELECT right after "." is part of a name, not a query, and is skipped; each other SELECT
    // is checked against its own FROM sources.
    for (size_t s = 0; s < t.size(); ++s)
        if (t[s].is("SELECT") && !(s > 0 && t[s - 1].isPunct("."))) {
            const Subselect q = subselectAt(t, s);
            checkWhereNames(t, q, sourcesOf(t, q));
        }
}

void requireComparableOperands(const Tokens& t) {
    // The same walk over every query SELECT; the first type mismatch found raises its error and
    // ends the checks.
    for (size_t s = 0; s < t.size(); ++s)
        if (t[s].is("SELECT") && !(s > 0 && t[s - 1].isPunct(".")))
            checkComparisons(t, subselectAt(t, s));
}

void requireCompatibleSetOperands(const Tokens& t) {
    // For each set operator, the left operand is the nearest SELECT before it at the same depth,
    // so in "S1 UNION S2 UNION S3" the second UNION pairs S2 with S3. The right operand must be a
    // SELECT directly after the operator, past an optional ALL or DISTINCT. Columns are compared
    // by position up to the shorter list, so differing column counts, and lists emptied by "*",
    // raise nothing here.
    for (size_t u = 0; u < t.size(); ++u) {
        if (!(t[u].is("UNION") || t[u].is("EXCEPT") || t[u].is("INTERSECT")))
            continue;
        // The subselects on either side at this depth; a parenthesised operand is left alone.
        size_t left = size_t(-1);
        int depth = 0;
        // An unmatched "(" ends the backward search with no left operand found.
        for (size_t x = u; x-- > 0;) {
            if (t[x].isPunct(")"))
                ++depth;
            else if (t[x].isPunct("(") && depth-- == 0)
                break;
            else if (depth == 0 && t[x].is("SELECT")) {
                left = x;
                break;
            }
        }
        size_t right = u + 1;
        if (right < t.size() && (t[right].is("ALL") || t[right].is("DISTINCT")))
            ++right;
        // A parenthesised right operand, as in "UNION (SELECT ...)", is not checked here.
        if (left == size_t(-1) || right >= t.size() || !t[right].is("SELECT"))
            continue;
        const std::vector<Kind> a = selectListKinds(t, left);
        const std::vector<Kind> b = selectListKinds(t, right);
        for (size_t k = 0; k < qMin(a.size(), b.size()); ++k)
            if (!compatible(a[k], b[k]))
                throw incompatibleSetColumns();
    }
}

} // namespace sample::rules
