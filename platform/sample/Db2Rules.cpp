/*
 * Checks a tokenized statement against DB2 10.1's rules before it runs, throwing the matching
 * DB2-style DbError from errors:: at the first violation, mostly SQL0104N through rulesUnexpected.
 * Each public require/reject function walks the whole token vector on its own and keeps no state
 * between calls. The checks cover size and lexical limits, balanced parentheses, SQLite-only
 * syntax, keyword placement, complete subselects, column-list widths, ORDER BY names after set
 * operators, nested aggregates and grouping. The grouping checks use clausesOf to find one
 * SELECT's clauses at its own parenthesis depth. They then compare token text in compacted
 * uppercase, from groupingKeys and compact, against the select list, HAVING and ORDER BY.
 */
#include "platform/sample/Db2Rules.h"

#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/SpecialRegisters.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace sample::rules {

using namespace sql;

namespace {

QString rulesTokenText(const Tokens& t, size_t i) {
    // Index i may be t.size(), which names the end of the statement in messages.
    return i < t.size() ? t[i].text : QStringLiteral("END-OF-STATEMENT");
}

QString rulesPreceding(const Tokens& t, size_t i) {
    // For index 0 the message says the token follows BEGIN-OF-STATEMENT.
    return i > 0 ? t[i - 1].text : QStringLiteral("BEGIN-OF-STATEMENT");
}

// A name as it counts against DB2's length limit: delimited ones without their quotes.
QString literalValueOrName(const Token& tok) {
    // Other kinds come back as written. A quoted token loses its first and last characters and
    // doubled quotes collapse, so "A""B" in quotes becomes A"B.
    if (tok.kind != Tok::Quoted)
        return tok.text;
    return tok.text.mid(1, tok.text.size() - 2)
        .replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

[[noreturn]] void rulesUnexpected(const Tokens& t, size_t i) {
    // Throws SQL0104N quoting token i and the token before it. Index t.size() reports
    // END-OF-STATEMENT.
    throw errors::unexpectedToken(rulesTokenText(t, i), rulesPreceding(t, i));
}

// Functions of SQLite (and the stand-in's own db2_ twins) that DB2 10.1 does not have.
bool isForeignFunction(const QString& upper) {
    static const QSet<QString> names = {"IFNULL",
                                        "IIF",
                                        "PRINTF",
                                        "FORMAT",
                                        "GROUP_CONCAT",
                                        "JULIANDAY",
                                        "STRFTIME",
                                        "DATETIME",
                                        "UNIXEPOCH",
                                        "TYPEOF",
                                        "RANDOM",
                                        "RANDOMBLOB",
                                        "ZEROBLOB",
                                        "QUOTE",
                                        "UNICODE",
                                        "GLOB",
                                        "LIKELIHOOD",
                                        "LIKELY",
                                        "UNLIKELY",
                                        "TOTAL",
                                        "CHANGES",
                                        "TOTAL_CHANGES",
                                        "LAST_INSERT_ROWID",
                                        "UNHEX",
                                        "OCTET_LENGTH_SQLITE"};
    // The argument is expected uppercase. Besides the listed names, any DB2_, SQLITE_ or JSON
    // prefix counts. rejectForeignSyntax still lets a name through when catalog::findFunction
    // knows it.
    return names.contains(upper) || upper.startsWith(QLatin1String("DB2_")) ||
           upper.startsWith(QLatin1String("SQLITE_")) || upper.startsWith(QLatin1String("JSON"));
}

// Operators only SQLite knows.
bool isForeignPunct(const Token& tok) {
    static const QSet<QString> puncts = {"==", "`", "[", "]", "%", "&", "|", "~", "<<", ">>"};
    // Only Punct tokens can match, so a word or string with the same text is never refused here.
    return tok.kind == Tok::Punct && puncts.contains(tok.text);
}

} // namespace

namespace {

// Nesting the stand-in's SQLite parses; DB2 refuses deeper statements as too complex. Its
// other limits: names, string constants and statements in bytes.
constexpr int kMaxNesting = 60;
// The three limits are counted in UTF-8 bytes: 128 per name, 32672 per string constant and 2097152
// per statement.
constexpr qsizetype kMaxNameBytes = 128;
constexpr qsizetype kMaxStringBytes = 32672;
constexpr qsizetype kMaxStatementBytes = 2097152;

// Punctuation DB2 reads (SQLite-only operators are refused later with SQL0104N).
bool isKnownPunct(const Token& tok) {
    // The SQLite-only operators are listed here too, so requireWithinLimits does not call them
    // invalid characters; rejectForeignSyntax refuses them with SQL0104N instead. The token kind
    // is not checked here, and the caller does that.
    static const QSet<QString> puncts = {"(", ")", ",",  ".",  "+",  "-",  "*",  "/",  "||", "<",
                                         ">", "=", "<>", "<=", ">=", "^=", "!=", ":",  "?",  ";",
                                         "%", "&", "|",  "~",  "`",  "[",  "]",  "==", "<<", ">>"};
    return puncts.contains(tok.text);
}

} // namespace

// Raises SQL0101N when the statement's UTF-8 size exceeds kMaxStatementBytes.
void requireStatementSize(const QString& statement) {
    // Each UTF-16 unit is at least one UTF-8 byte, so a longer text is refused uncounted.
    if (statement.size() > kMaxStatementBytes)
        throw errors::tooComplex();
    qsizetype bytes = 0;
    for (const QChar c : statement)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    if (bytes > kMaxStatementBytes)
        throw errors::tooComplex();
}

void requireWithinLimits(const Tokens& t) {
    // Depth counts parentheses still open, not the total, so many sibling groups pass while the
    // 61st nested "(" raises SQL0101N.
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.isPunct("(") && ++depth > kMaxNesting)
            throw errors::tooComplex();
        if (tok.isPunct(")"))
            --depth;
        // A punctuation token outside isKnownPunct raises SQL0007N, quoting it and the token
        // before it.
        if (tok.kind == Tok::Punct && !isKnownPunct(tok))
            throw errors::invalidCharacter(tok.text, rulesPreceding(t, i));
        // A quoted token of exactly two characters is a delimited name with nothing between its
        // quotes.
        if (tok.kind == Tok::Quoted && tok.text.size() == 2)
            throw errors::emptyDelimitedName();
        // Names are measured without their delimiters, so 128 bytes pass and 129 raise SQL0107N.
        // The message quotes the token as written.
        if ((tok.kind == Tok::Word || tok.kind == Tok::Quoted) &&
            literalValueOrName(tok).toUtf8().size() > kMaxNameBytes)
            throw errors::nameTooLong(tok.text);
        // String constants are measured by the value literalValue gives, in UTF-8 bytes.
        if (tok.kind == Tok::String && literalValue(tok).toUtf8().size() > kMaxStringBytes)
            throw errors::stringTooLong(tok.text);
    }
}

// A ")" that takes depth below zero is reported at itself. Parentheses left open are reported as
// END-OF-STATEMENT after the last token. t.back() is only reached with depth > 0, so an empty
// token list never gets there.
void requireBalanced(const Tokens& t) {
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")") && --depth < 0)
            rulesUnexpected(t, i);
    }
    if (depth > 0)
        throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), t.back().text);
}

namespace {

void requireCommonTableExpression(const Tokens& t, size_t with) {
    // Expects: WITH, a name, an optional parenthesized column list, AS, then "(". An unmatched "("
    // of the column list (matching gives size_t(-1)) is reported at the end of the statement.
    size_t j = with + 1;
    if (j < t.size() && (t[j].kind == Tok::Word || t[j].kind == Tok::Quoted))
        ++j;
    else
        rulesUnexpected(t, j);
    if (j < t.size() && t[j].isPunct("(")) {
        const size_t close = matching(t, j);
        if (close == size_t(-1))
            rulesUnexpected(t, t.size());
        j = close + 1;
    }
    if (!(j < t.size() && t[j].is("AS")))
        rulesUnexpected(t, j);
    if (!(j + 1 < t.size() && t[j + 1].isPunct("(")))
        rulesUnexpected(t, j + 1);
}

} // namespace

// Refuses SQLite-only constructs and statement forms DB2 10.1 lacks, checking token by token in
// one pass.
void rejectForeignSyntax(const Tokens& t) {
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& tok = t[i];
        if (tok.isPunct("("))
            ++depth;
        else if (tok.isPunct(")"))
            --depth;
        // A query changes nothing: DB2 10.1 has no WITH ... DELETE.
        if (i > 0 && depth == 0 &&
            (tok.is("INSERT") || tok.is("UPDATE") || tok.is("DELETE") || tok.is("MERGE")) &&
            !t[i - 1].isPunct(".") && !(i + 1 < t.size() && t[i + 1].isPunct("(")))
            rulesUnexpected(t, i);
        if (isForeignPunct(tok))
            rulesUnexpected(t, i);
        // A parenthesis right after a closing one: SQLite's table-valued call of a table.
        if (tok.isPunct("(") && i > 0 && t[i - 1].isPunct(")"))
            rulesUnexpected(t, i);
        // The remaining checks apply only to words, and not to a word qualified by a preceding
        // dot, so "T.LIMIT" stays a column.
        if (tok.kind != Tok::Word || (i > 0 && t[i - 1].isPunct(".")))
            continue;
        const bool hasNext = i + 1 < t.size();
        // LIMIT or OFFSET followed by a number, "?" or "(" is SQLite paging. The same word
        // elsewhere may be a column name and passes.
        if ((tok.is("LIMIT") || tok.is("OFFSET")) && hasNext &&
            (t[i + 1].kind == Tok::Number || t[i + 1].isPunct("?") || t[i + 1].isPunct("(")))
            rulesUnexpected(t, i);
        if (tok.is("GLOB") || tok.is("REGEXP") || tok.is("ISNULL") || tok.is("NOTNULL") ||
            tok.is("COLLATE") || tok.is("PRAGMA") || tok.is("INDEXED"))
            rulesUnexpected(t, i);
        // x IS y: DB2 knows IS [NOT] NULL, IS [NOT] DISTINCT FROM and IS [NOT] OF only.
        if (tok.is("IS")) {
            // The error is placed at the token after IS [NOT], so "a IS TRUE" is refused at TRUE.
            size_t j = i + 1;
            if (j < t.size() && t[j].is("NOT"))
                ++j;
            if (!(j < t.size() && (t[j].is("NULL") || t[j].is("DISTINCT") || t[j].is("OF"))))
                rulesUnexpected(t, j);
        }
        // COUNT counts something: COUNT(*) or COUNT(expression).
        if (tok.is("COUNT") && i + 2 < t.size() && t[i + 1].isPunct("(") && t[i + 2].isPunct(")"))
            rulesUnexpected(t, i + 2);
        // WITH name [(columns)] AS (fullselect): a common table expression.
        if (tok.is("WITH"))
            requireCommonTableExpression(t, i);
        // F(DISTINCT x): one argument, and not none.
        if (tok.is("DISTINCT") && i > 1 && t[i - 1].isPunct("(") && t[i - 2].kind == Tok::Word) {
            const size_t close = matching(t, i - 1);
            if (close == i + 1)
                rulesUnexpected(t, close);
            if (close != size_t(-1) && splitArgs(t, i - 1, close).size() > 1)
                throw errors::noRoutine(t[i - 2].upper, QStringLiteral("FUNCTION"));
        }
        // OVER followed by a name: DB2 has no named windows.
        if (tok.is("OVER") && i > 0 && t[i - 1].isPunct(")") &&
            !(i + 1 < t.size() && t[i + 1].isPunct("(")))
            rulesUnexpected(t, i + 1);
        // FETCH FIRST n ROWS ONLY ends a fullselect.
        if (tok.is("ONLY") && i > 0 && (t[i - 1].is("ROW") || t[i - 1].is("ROWS")) &&
            i + 1 < t.size()) {
            const Token& next = t[i + 1];
            if (!(next.isPunct(")") || next.isPunct(";") || next.is("WITH") || next.is("FOR") ||
                  next.is("OPTIMIZE") || next.is("UNION") || next.is("EXCEPT") ||
                  next.is("INTERSECT")))
                rulesUnexpected(t, i + 1);
        }
        // A window must start PARTITION BY, ORDER BY, ROWS or RANGE, or be empty. PARTITION or
        // ORDER without BY is refused at the token where BY should stand.
        if (tok.is("OVER") && i + 2 < t.size() && t[i + 1].isPunct("(")) {
            const Token& first = t[i + 2];
            if (first.is("PARTITION") || first.is("ORDER")) {
                if (!(i + 3 < t.size() && t[i + 3].is("BY")))
                    rulesUnexpected(t, i + 3);
            } else if (!(first.is("ROWS") || first.is("RANGE") || first.isPunct(")"))) {
                rulesUnexpected(t, i + 2);
            }
        }
        // A call of a foreign function raises SQL0440N unless the catalog defines a function of
        // that name.
        if (hasNext && t[i + 1].isPunct("(") && isForeignFunction(tok.upper) &&
            !catalog::findFunction(tok.upper))
            throw errors::noRoutine(tok.upper, QStringLiteral("FUNCTION"));
    }
}

namespace {

bool isAggregate(const Token& tok) {
    static const QSet<QString> names = {
        "AVG",       "COUNT",      "COUNT_BIG",     "MAX",
        "MIN",       "SUM",        "STDDEV",        "STDDEV_SAMP",
        "VARIANCE",  "VAR",        "VARIANCE_SAMP", "CORRELATION",
        "CORR",      "COVARIANCE", "COVAR",         "COVARIANCE_SAMP",
        "GROUPING",  "LISTAGG",    "XMLAGG",        "ARRAY_AGG",
        "REGR_AVGX", "REGR_AVGY",  "REGR_COUNT",    "REGR_INTERCEPT",
        "REGR_ICPT", "REGR_R2",    "REGR_SLOPE",    "REGR_SXX",
        "REGR_SXY",  "REGR_SYY"};
    // Only Word tokens count, and they are compared by their uppercase form.
    return tok.kind == Tok::Word && names.contains(tok.upper);
}

// Words that are never column references in an expression.
bool isExpressionKeyword(const Token& tok) {
    static const QSet<QString> words = {"CASE",
                                        "WHEN",
                                        "THEN",
                                        "ELSE",
                                        "END",
                                        "AND",
                                        "OR",
                                        "NOT",
                                        "NULL",
                                        "IS",
                                        "IN",
                                        "LIKE",
                                        "BETWEEN",
                                        "ESCAPE",
                                        "DISTINCT",
                                        "ALL",
                                        "AS",
                                        "CURRENT",
                                        "USER",
                                        "SESSION_USER",
                                        "SYSTEM_USER",
                                        "CURRENT_DATE",
                                        "CURRENT_TIME",
                                        "CURRENT_TIMESTAMP",
                                        "CURRENT_USER",
                                        "CURRENT_SERVER",
                                        "CURRENT_SCHEMA",
                                        "YEAR",
                                        "YEARS",
                                        "MONTH",
                                        "MONTHS",
                                        "DAY",
                                        "DAYS",
                                        "HOUR",
                                        "HOURS",
                                        "MINUTE",
                                        "MINUTES",
                                        "SECOND",
                                        "SECONDS",
                                        "MICROSECOND",
                                        "MICROSECONDS",
                                        "EXISTS",
                                        "ANY",
                                        "SOME",
                                        "FROM",
                                        "FOR",
                                        "USING",
                                        "OCTETS",
                                        "CODEUNITS16",
                                        "CODEUNITS32",
                                        "ISO",
                                        "USA",
                                        "EUR",
                                        "JIS",
                                        "LOCAL",
                                        "DATA",
                                        "PRECISION",
                                        "FETCH",
                                        "FIRST",
                                        "ROW",
                                        "ROWS",
                                        "ONLY",
                                        "ORDER",
                                        "BY",
                                        "OVER",
                                        "PARTITION",
                                        "ASC",
                                        "DESC",
                                        "WITHIN",
                                        "GROUP",
                                        "DOCUMENT",
                                        "PASSING",
                                        "RETURNING",
                                        "SEQUENCE",
                                        "TIMESTAMP",
                                        "DATE",
                                        "TIME",
                                        "SERVER",
                                        "SCHEMA",
                                        "MEMBER",
                                        "DBPARTITIONNUM",
                                        "SQLID",
                                        "INTEGER",
                                        "INT",
                                        "SMALLINT",
                                        "BIGINT",
                                        "DOUBLE",
                                        "REAL",
                                        "FLOAT",
                                        "CLOB",
                                        "BLOB",
                                        "XML",
                                        "DECFLOAT",
                                        "GRAPHIC",
                                        "VARGRAPHIC",
                                        "LONG",
                                        "OF",
                                        "BIT",
                                        "CCSID",
                                        "UNICODE",
                                        "EBCDIC",
                                        "ASCII",
                                        "LEADING",
                                        "TRAILING",
                                        "BOTH"};
    // Membership only is checked, on tok.upper, whatever the token kind. Callers use it to keep
    // these words from being taken as column references or aliases.
    return words.contains(tok.upper);
}

// Filled by clausesOf. Index 0 can mean "none" because groupBy is at least two past its SELECT and
// having at least one past it.
struct GroupedSelect {
    size_t selectList, from;  // the select list [selectList, from)
    size_t groupBy, groupEnd; // the GROUP BY keys; 0 when none
    size_t having, havingEnd; // 0 when none
    size_t end;               // the token after the subselect
};

// These words end a subselect only once its FROM has been seen at the same depth.
bool endsSelect(const Token& tok) {
    return tok.is("ORDER") || tok.is("FETCH") || tok.is("UNION") || tok.is("EXCEPT") ||
           tok.is("INTERSECT") || tok.is("WITH") || tok.is("OPTIMIZE") || tok.is("FOR");
}

// The clauses of the SELECT at index s, at its own depth.
GroupedSelect clausesOf(const Tokens& t, size_t s) {
    // The select list starts after SELECT. from and end default to t.size(), meaning no FROM and
    // no end seen yet.
    GroupedSelect g{s + 1, t.size(), 0, 0, 0, 0, t.size()};
    int depth = 0;
    size_t end = t.size();
    for (size_t i = s + 1; i < t.size(); ++i) {
        if (t[i].isPunct("(")) {
            ++depth;
            continue;
        }
        if (t[i].isPunct(")")) {
            // A ")" at depth 0 closes the parentheses holding this SELECT, so the subselect ends
            // there.
            if (depth-- == 0) {
                end = i;
                break;
            }
            continue;
        }
        if (depth != 0)
            continue;
        if (t[i].isPunct(";")) {
            end = i;
            break;
        }
        // Only the first FROM at this depth counts. A FROM inside parentheses, such as in a
        // function's arguments, was skipped by the depth test above.
        if (t[i].is("FROM") && g.from == t.size())
            g.from = i;
        else if (t[i].is("GROUP") && i + 1 < t.size() && t[i + 1].is("BY"))
            g.groupBy = i + 2;
        else if (t[i].is("HAVING"))
            g.having = i + 1;
        else if (g.from != t.size() && endsSelect(t[i]) &&
                 !(t[i].is("ORDER") && i + 1 < t.size() && !t[i + 1].is("BY"))) {
            end = i;
            break;
        }
    }
    if (g.groupBy)
        g.groupEnd = g.having > g.groupBy ? g.having - 1 : end;
    if (g.having)
        g.havingEnd = end;
    // With no FROM, from becomes end, so the select list runs to the end of the subselect.
    if (g.from > end)
        g.from = end;
    g.end = end;
    return g;
}

// Joins the tokens' uppercase forms without spaces, so "t . a" and "T.A" both give "T.A" and "a +
// 1" gives "A+1". Keys and expressions are compared in this form.
QString compact(const Tokens& t, size_t b, size_t e) {
    QString s;
    for (size_t i = b; i < e; ++i)
        s += t[i].upper;
    return s;
}

QString lastPart(const QString& name) {
    // The text after the last dot: "S.T.C" gives "C", and a name without dots comes back whole.
    return name.section(QLatin1Char('.'), -1);
}

size_t closeOf(const Tokens& t, size_t open) {
    const size_t close = matching(t, open);
    // An unmatched "(" yields the last token's index, so the scans that jump to it still advance
    // and stop.
    return close == size_t(-1) ? t.size() - 1 : close;
}

// The grouping keys, CUBE, ROLLUP and GROUPING SETS flattened.
QStringList groupingKeys(const Tokens& t, size_t b, size_t e) {
    QStringList keys;
    size_t start = b;
    int depth = 0;
    // Keys are split at top-level commas. i runs up to e inclusive, and the end counts as a
    // separator so the last key is flushed.
    for (size_t i = b; i <= e; ++i) {
        const bool atEnd = i == e;
        if (!atEnd && t[i].isPunct("("))
            ++depth;
        else if (!atEnd && t[i].isPunct(")"))
            --depth;
        if (!(atEnd || (depth == 0 && t[i].isPunct(","))))
            continue;
        // For CUBE, ROLLUP or GROUPING SETS, every single token inside other than "(", ")" and ","
        // becomes a key, and so does each top-level argument compacted. ROLLUP(a, b + 1) yields A,
        // B, +, 1, A and B+1.
        if (start < i &&
            (t[start].is("CUBE") || t[start].is("ROLLUP") || t[start].is("GROUPING"))) {
            size_t open = start + 1;
            while (open < i && !t[open].isPunct("("))
                ++open;
            const size_t close = open < i ? closeOf(t, open) : open;
            for (size_t x = open + 1; x < close; ++x)
                if (!t[x].isPunct("(") && !t[x].isPunct(")") && !t[x].isPunct(","))
                    keys << t[x].upper;
            // Multi-token keys inside the sets are rare; keep their compact text too.
            if (open < i)
                for (const auto& [kb, ke] : splitArgs(t, open, close))
                    keys << compact(t, kb, ke);
        } else if (start < i && t[start].isPunct("(") && matching(t, start) == i - 1) {
            keys << groupingKeys(t, start + 1, i - 1); // GROUP BY (a), (b, c)
        } else if (start < i) {
            keys << compact(t, start, i);
        }
        start = i + 1;
    }
    return keys;
}

db::DbError ungroupedColumn(const QString& name) {
    // Builds SQL0119N with SQLSTATE 42803, quoting the start of the offending expression.
    return errors::make(
        -119,
        QStringLiteral("An expression starting with \"%1\" specified in a SELECT clause, "
                       "HAVING clause, or ORDER BY clause is not specified in the GROUP "
                       "BY clause or it is in a SELECT clause, HAVING clause, or ORDER "
                       "BY clause with a column function and no GROUP BY clause is "
                       "specified.")
            .arg(name),
        QStringLiteral("42803"));
}

// The first column a select list's * stands for: that of the first table in FROM when the
// catalog knows it.
QString firstColumnOf(const Tokens& t, const GroupedSelect& g) {
    // Looks only when FROM is directly followed by schema . table words. The first column not
    // marked hidden is used. An unqualified or unknown table gives "*".
    const size_t f = g.from + 1;
    if (f + 2 < g.end && t[f].kind == Tok::Word && t[f + 1].isPunct(".") &&
        t[f + 2].kind == Tok::Word)
        if (const catalog::ObjectDef* def =
                catalog::findObject(t[f].upper + QLatin1Char('.') + t[f + 2].upper))
            for (const catalog::ColumnDef& c : def->columns)
                if (!c.hidden)
                    return c.name;
    return QStringLiteral("*");
}

void checkExpression(const Tokens& t, size_t b, size_t e, const QStringList& keys) {
    // Throws SQL0119N for the first column reference in [b, e) that no grouping key covers. An
    // empty range passes.
    if (b >= e)
        return;
    const QString whole = compact(t, b, e);
    // The whole expression matching a key passes at once, so key "A+1" covers the select item "a +
    // 1".
    if (keys.contains(whole))
        return;
    for (size_t i = b; i < e; ++i) {
        const Token& tok = t[i];
        if (tok.isPunct("(")) {
            // A nested query has its own grouping.
            if (i + 1 < e &&
                (t[i + 1].is("SELECT") || t[i + 1].is("VALUES") || t[i + 1].is("WITH")))
                i = closeOf(t, i);
            continue;
        }
        if (i + 1 < e && t[i + 1].isPunct("(") && tok.kind == Tok::Word) {
            // An aggregate call, or a call whose compacted text is a key, is skipped whole.
            // Otherwise only the function name is passed over, and its arguments are checked token
            // by token.
            if (isAggregate(tok))
                i = closeOf(t, i + 1);
            else if (keys.contains(compact(t, i, closeOf(t, i + 1) + 1)))
                i = closeOf(t, i + 1);
            continue;
        }
        // The word after AS is a type name, as in CAST(x AS INTEGER), and the word after CURRENT
        // is part of a special register.
        if (tok.is("AS") && i + 1 < e) { // CAST(x AS type)
            ++i;
            continue;
        }
        if (tok.is("CURRENT") && i + 1 < e) {
            ++i;
            continue;
        }
        if (!(tok.kind == Tok::Word || tok.kind == Tok::Quoted) || isExpressionKeyword(tok) ||
            (i > 0 && t[i - 1].isPunct(".")))
            continue;
        QString name = tok.upper;
        size_t last = i;
        // Gathers a dotted reference: "S . T . C" becomes "S.T.C", and i then jumps past it.
        while (last + 2 < e && t[last + 1].isPunct(".") &&
               (t[last + 2].kind == Tok::Word || t[last + 2].kind == Tok::Quoted)) {
            last += 2;
            name += QLatin1Char('.') + t[last].upper;
        }
        bool grouped = false;
        // A key covers a reference when equal or when their last parts match. Key "T.A" therefore
        // covers "A" and also "U.A".
        for (const QString& key : keys)
            if (key == name || lastPart(key) == lastPart(name))
                grouped = true;
        if (!grouped)
            throw ungroupedColumn(lastPart(name));
        i = last;
    }
}

} // namespace

// The alias an item ends in ([AS] name), so it is not taken for a column.
size_t itemExpressionEnd(const Tokens& t, size_t b, size_t e) {
    if (e >= b + 2 && t[e - 2].is("AS"))
        return e - 2;
    if (e >= b + 2 && (t[e - 1].kind == Tok::Word || t[e - 1].kind == Tok::Quoted) &&
        !isExpressionKeyword(t[e - 1]) && !t[e - 2].isPunct(".") &&
        (t[e - 2].kind != Tok::Punct || t[e - 2].isPunct(")")) && !t[e - 2].is("CURRENT"))
        return e - 1;
    return e;
}

// Reports an aggregate call in [b, e) that is not an OLAP call. A scalar fullselect "(SELECT" is
// skipped to its ")".
bool hasAggregate(const Tokens& t, size_t b, size_t e) {
    for (size_t i = b; i < e; ++i) {
        if (t[i].isPunct("(") && i + 1 < e && t[i + 1].is("SELECT")) {
            i = closeOf(t, i);
            continue;
        }
        if (isAggregate(t[i]) && i + 1 < e && t[i + 1].isPunct("(")) {
            // An OLAP function (... OVER (...)) aggregates no group.
            const size_t close = closeOf(t, i + 1);
            if (!(close + 1 < e && t[close + 1].is("OVER")))
                return true;
            i = close;
        }
    }
    return false;
}

// Raises SQL0112N when an aggregate's operand holds another aggregate, as in SUM(MAX(x)). Its
// operand is searched by hasAggregate from the token after its "(". An aggregate inside a
// parenthesized SELECT in the operand is skipped there.
void requireSimpleAggregateOperands(const Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(isAggregate(t[i]) && t[i + 1].isPunct("(")))
            continue;
        const size_t close = closeOf(t, i + 1);
        // An OLAP function may take an aggregate of the group.
        if (close + 1 < t.size() && t[close + 1].is("OVER"))
            continue;
        if (hasAggregate(t, i + 2, close))
            throw errors::make(-112,
                               QStringLiteral("The operand of the aggregate function \"%1\" "
                                              "includes an aggregate function, a scalar "
                                              "fullselect, or a subquery.")
                                   .arg(t[i].upper),
                               QStringLiteral("42607"));
    }
}

namespace {

// Functions an OVER clause may follow: the aggregates and DB2 10.1's OLAP functions.
bool isWindowFunction(const Token& tok) {
    static const QSet<QString> olap = {"ROW_NUMBER", "ROWNUMBER",   "RANK",
                                       "DENSE_RANK", "DENSERANK",   "LAG",
                                       "LEAD",       "FIRST_VALUE", "LAST_VALUE"};
    // Aggregates plus the listed OLAP names, the only functions an OVER window may follow.
    return isAggregate(tok) || (tok.kind == Tok::Word && olap.contains(tok.upper));
}

// Whether a special register (CURRENT TIMESTAMP, USER ...) ends right before index i.
bool registerEndsAt(const Tokens& t, size_t i) {
    // Tries start positions from i-4 up to i-1. It is true when registers::registerAt recognizes a
    // register at some start and reports a width that ends exactly at i, so registers of up to
    // four tokens are found.
    for (size_t b = i > 4 ? i - 4 : 0; b < i; ++b) {
        size_t width = 0;
        if (registers::registerAt(t, b, width) && b + width == i)
            return true;
    }
    return false;
}

// Whether a correlation name may stand at i: at a fullselect's own level, not inside the
// parentheses of arguments or of an expression.
bool correlationNameMayFollow(const Tokens& t, size_t i) {
    int depth = 0;
    // Walks back to the nearest unclosed "(". A correlation name may stand only if that
    // parenthesis opens a fullselect (SELECT, WITH or VALUES follows it), or at the top level.
    for (size_t x = i; x-- > 0;) {
        if (t[x].isPunct(")"))
            ++depth;
        else if (t[x].isPunct("(") && depth-- == 0)
            return x + 1 < t.size() &&
                   (t[x + 1].is("SELECT") || t[x + 1].is("WITH") || t[x + 1].is("VALUES"));
    }
    return true;
}

bool isSign(const Token& tok) {
    return tok.isPunct("+") || tok.isPunct("-");
}

} // namespace

// Whether a token can end an operand, so that a following sign is binary. Punctuation counts only
// for ")" and "?". Any other kind counts unless it is one of the listed words after which an
// operand must start.
bool endsOperand(const Token& tok) {
    static const QSet<QString> before = {"SELECT", "DISTINCT", "ALL",    "WHERE",  "AND",
                                         "OR",     "NOT",      "CASE",   "WHEN",   "THEN",
                                         "ELSE",   "BY",       "HAVING", "ON",     "IN",
                                         "LIKE",   "BETWEEN",  "VALUES", "ESCAPE", "CONCAT"};
    if (tok.kind == Tok::Punct)
        return tok.isPunct(")") || tok.isPunct("?");
    return !(tok.kind == Tok::Word && before.contains(tok.upper));
}

// Starts at index 1, and a token after "." is a qualified name and skipped.
void requireKeywordsInPlace(const Tokens& t) {
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i - 1].isPunct("."))
            continue;
        const bool hasNext = i + 1 < t.size();
        // After anything but an aggregate or OLAP function OVER is a correlation name, which
        // no window and no second name follows.
        if (t[i].is("OVER") && hasNext) {
            // An OVER after ")" is windowed when the word before the matching "(" is an aggregate
            // or OLAP function. Otherwise OVER is read as a correlation name.
            const size_t open = t[i - 1].isPunct(")") ? matchingOpen(t, i - 1) : size_t(-1);
            const bool windowed = open != size_t(-1) && open > 0 && isWindowFunction(t[open - 1]);
            // Inside parentheses other than a fullselect's (arguments, an expression) no
            // correlation name may stand.
            if (!windowed && !correlationNameMayFollow(t, i))
                rulesUnexpected(t, i);
            // A non-window OVER may not be followed by "(". After a special register it may not be
            // followed by a second name either: "CURRENT DATE OVER x" is refused at x.
            if (!windowed && (t[i + 1].isPunct("(") ||
                              (registerEndsAt(t, i) &&
                               (t[i + 1].kind == Tok::Word || t[i + 1].kind == Tok::Quoted) &&
                               !isExpressionKeyword(t[i + 1]))))
                rulesUnexpected(t, i + 1);
            // An aggregate over a window counts every value of it.
            if (windowed && open + 1 < t.size() && t[open + 1].is("DISTINCT"))
                throw errors::make(-441,
                                   QStringLiteral("Invalid use of keyword DISTINCT or ALL with "
                                                  "function \"%1\".")
                                       .arg(t[open - 1].upper),
                                   QStringLiteral("42601"));
        }
        // CURRENT starts a special register's name.
        if (t[i].is("CURRENT") && !(hasNext && t[i + 1].kind == Tok::Word))
            rulesUnexpected(t, i + 1);
        // What follows a prefix sign starts with no sign: - -1 and + + X are no operands.
        const bool prefixBefore = isSign(t[i - 1]) && (i < 2 || !endsOperand(t[i - 2]));
        if (prefixBefore && isSign(t[i]))
            rulesUnexpected(t, i);
    }
}

namespace {

bool isName(const Token& tok) {
    return tok.kind == Tok::Word || tok.kind == Tok::Quoted;
}

// A name as a message quotes it and as names compare: delimited ones as written inside.
QString plainName(const Token& tok) {
    // Words compare by their uppercase form. Delimited names keep their inner text and case, so a
    // quoted "a" differs from A.
    return tok.kind == Tok::Quoted ? literalValueOrName(tok) : tok.upper;
}

// The name a select-list item gives its result column: its alias or the column it is.
QString resultName(const Tokens& t, size_t b, size_t e) {
    // Gives the alias after AS, a lone name, or the last name of "T.C" or "S.T.C". Any other item
    // ending in ".name", such as "x + T.C", is unnamed. An implicit alias after a name, number or
    // ")" also counts. Otherwise the result is empty.
    if (e >= b + 2 && t[e - 2].is("AS") && isName(t[e - 1]))
        return plainName(t[e - 1]);
    if (e == b + 1 && isName(t[b]))
        return plainName(t[b]);
    if (e >= b + 3 && isName(t[e - 1]) && t[e - 2].isPunct("."))
        return e == b + 3 || (e == b + 5 && t[b + 1].isPunct(".")) ? plainName(t[e - 1])
                                                                   : QString();
    if (e >= b + 2 && isName(t[e - 1]) && !isExpressionKeyword(t[e - 1]) &&
        (t[e - 2].kind != Tok::Punct || t[e - 2].isPunct(")")) && !t[e - 2].is("CURRENT"))
        return plainName(t[e - 1]);
    return {};
}

// The result column names of the set operation whose last operand ends before ORDER BY at
// o; empty when there is no set operation there or a name cannot be told.
std::optional<QStringList> setResultNames(const Tokens& t, size_t o) {
    // An ORDER BY before a set operator sorts its own subselect.
    for (size_t x = o, depth = 0; x < t.size(); ++x) {
        // If a set operator follows this ORDER BY at its depth, the ORDER BY sorts one operand,
        // not the set result.
        if (t[x].isPunct("("))
            ++depth;
        else if (t[x].isPunct(")") && depth-- == 0)
            break;
        else if (depth == 0 && (t[x].is("UNION") || t[x].is("EXCEPT") || t[x].is("INTERSECT")))
            return std::nullopt;
    }
    std::vector<size_t> selects;
    bool setOperation = false;
    int depth = 0;
    // Walks back to the enclosing "(" or the start, collecting the SELECTs at this depth, last
    // operand first, and noting whether a set operator was seen.
    for (size_t x = o; x-- > 0;) {
        if (t[x].isPunct(")"))
            ++depth;
        else if (t[x].isPunct("(") && depth-- == 0)
            break;
        else if (depth == 0 && t[x].is("SELECT"))
            selects.push_back(x);
        else if (depth == 0 && (t[x].is("UNION") || t[x].is("EXCEPT") || t[x].is("INTERSECT")))
            setOperation = true;
    }
    if (!setOperation || selects.size() < 2)
        return std::nullopt;
    std::optional<QStringList> names;
    for (const size_t s : selects) {
        const GroupedSelect g = clausesOf(t, s);
        size_t b = g.selectList;
        // DISTINCT or ALL after SELECT is not part of the first item.
        if (b < g.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
            ++b;
        QStringList these;
        for (const auto& [ib, ie] : splitArgs(t, b - 1, g.from)) {
            // A * item leaves the names unknown. Operands of different widths make the whole
            // result unknown too.
            if (t[ie - 1].isPunct("*"))
                return std::nullopt;
            these << resultName(t, ib, ie);
        }
        if (!names) {
            names = these;
            continue;
        }
        if (these.size() != names->size())
            return std::nullopt;
        for (qsizetype k = 0; k < these.size(); ++k)
            if (these[k] != (*names)[k])
                (*names)[k].clear(); // operands naming a column differently leave it unnamed
    }
    return names;
}

// Where the ORDER BY at `o` ends: its closing parenthesis, a FETCH, FOR, WITH or OPTIMIZE
// clause, a semicolon or the end.
size_t orderByEnd(const Tokens& t, size_t o) {
    int depth = 0;
    // Scanning starts after ORDER BY and stops at this depth only.
    size_t end = o + 2;
    for (; end < t.size(); ++end) {
        if (t[end].isPunct("("))
            ++depth;
        else if (t[end].isPunct(")") && depth-- == 0)
            break;
        else if (depth == 0 && (t[end].is("FETCH") || t[end].is("FOR") || t[end].is("WITH") ||
                                t[end].is("OPTIMIZE") || t[end].isPunct(";")))
            break;
    }
    return end;
}

} // namespace

// After a set operation with known result names, each sort key that is a single name must be one
// of them, with ASC or DESC dropped first. Otherwise SQL0206N is raised. Positions and expressions
// are not checked.
void requireSetOrderNames(const Tokens& t) {
    for (size_t o = 0; o + 2 < t.size(); ++o) {
        if (!(t[o].is("ORDER") && t[o + 1].is("BY")))
            continue;
        const std::optional<QStringList> names = setResultNames(t, o);
        if (!names)
            continue;
        const size_t end = orderByEnd(t, o);
        for (auto [b, e] : splitArgs(t, o + 1, end)) {
            if (e > b + 1 && (t[e - 1].is("ASC") || t[e - 1].is("DESC")))
                --e;
            if (e == b + 1 && isName(t[b]) && !names->contains(plainName(t[b])))
                throw errors::unknownColumn(plainName(t[b]));
        }
    }
}

// For each SELECT not preceded by a dot: an empty select list is refused at the token after
// SELECT, DISTINCT or ALL. A missing FROM is refused at the token ending the subselect.
void requireCompleteSelects(const Tokens& t) {
    for (size_t s = 0; s < t.size(); ++s) {
        if (!t[s].is("SELECT") || (s > 0 && t[s - 1].isPunct(".")))
            continue;
        const GroupedSelect g = clausesOf(t, s);
        size_t b = g.selectList;
        if (b < g.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
            ++b;
        if (b >= g.from)
            rulesUnexpected(t, b);
        // A subselect reads FROM a table; VALUES stands for one without.
        if (g.from >= g.end || !t[g.from].is("FROM"))
            rulesUnexpected(t, g.end);
        // An unqualified * stands alone.
        const auto items = splitArgs(t, b - 1, g.from);
        if (items.size() > 1)
            for (const auto& [ib, ie] : items)
                if (ie == ib + 1 && t[ib].isPunct("*"))
                    rulesUnexpected(t, ib == b ? ie : ib);
    }
}

namespace {

// Marks both an unknown width and a missing index.
constexpr size_t kUnknown = size_t(-1);

// The columns of the fullselect whose parenthesis opens at `open`: its first subselect's select
// list or VALUES row; kUnknown where a * or a nested WITH leaves the count to the catalog.
size_t fullselectWidth(const Tokens& t, size_t open) {
    // Extra opening parentheses are skipped. Only the first subselect or VALUES row is looked at:
    // "(VALUES (1, 2), (3, 4))" gives 2 and "(VALUES 5)" gives 1.
    size_t s = open + 1;
    while (s < t.size() && t[s].isPunct("("))
        ++s;
    if (s >= t.size())
        return kUnknown;
    if (t[s].is("VALUES")) {
        const bool row = s + 1 < t.size() && t[s + 1].isPunct("(");
        return row ? splitArgs(t, s + 1, closeOf(t, s + 1)).size() : 1;
    }
    if (!t[s].is("SELECT"))
        return kUnknown;
    const GroupedSelect g = clausesOf(t, s);
    size_t b = g.selectList;
    if (b < g.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
        ++b;
    const auto items = splitArgs(t, b - 1, g.from);
    // A bare * or a qualified t.* makes the width unknown. Something other than SELECT or VALUES,
    // such as WITH or a function call, also gives kUnknown.
    for (const auto& [ib, ie] : items)
        if (ie > ib && t[ie - 1].isPunct("*") && (ie == ib + 1 || t[ie - 2].isPunct(".")))
            return kUnknown;
    return items.size();
}

// Both indexes stay kUnknown when no column list was found.
struct ColumnList {
    size_t nameAt = kUnknown; // the common table expression's or correlation name
    size_t open = kUnknown;   // the parenthesis of its column list
};

// WITH name (columns) AS (fullselect): the list before the fullselect at `open`.
ColumnList tableExpressionList(const Tokens& t, size_t open) {
    // Works from the "(" after AS back to the list's ")". The word before the list must be a name
    // preceded by WITH or ",". It returns that name's index and the list's "(".
    if (open < 4 || !t[open - 1].is("AS") || !t[open - 2].isPunct(")"))
        return {};
    const size_t listOpen = matchingOpen(t, open - 2);
    if (listOpen == size_t(-1) || listOpen < 2)
        return {};
    const Token& before = t[listOpen - 2];
    if (!(before.is("WITH") || before.isPunct(",")) ||
        !(t[listOpen - 1].kind == Tok::Word || t[listOpen - 1].kind == Tok::Quoted))
        return {};
    return {listOpen - 1, listOpen};
}

db::DbError columnCountMismatch(const Token& name) {
    // Builds SQL0158N with SQLSTATE 42811, quoting an ordinary name uppercased and a delimited one
    // without its quotes.
    return errors::make(-158,
                        QStringLiteral("The number of columns specified for \"%1\" is not the "
                                       "same as the number of columns in the result table.")
                            .arg(name.kind == Tok::Word ? name.upper : literalValueOrName(name)),
                        QStringLiteral("42811"));
}

} // namespace

namespace {

// Whether index i stands in a FROM clause (at its depth, FROM comes after the SELECT): a comma
// of a select list separates expressions, which take no column list.
bool inFromClause(const Tokens& t, size_t i) {
    // Walks back at the own depth. FROM found first means a FROM clause, while SELECT, WHERE,
    // GROUP, HAVING, ORDER or an enclosing "(" means not.
    int depth = 0;
    for (size_t x = i; x-- > 0;) {
        if (t[x].isPunct(")"))
            ++depth;
        else if (t[x].isPunct("(") && depth-- == 0)
            return false;
        else if (depth == 0 && t[x].is("FROM"))
            return true;
        else if (depth == 0 && (t[x].is("SELECT") || t[x].is("WHERE") || t[x].is("GROUP") ||
                                t[x].is("HAVING") || t[x].is("ORDER")))
            return false;
    }
    return false;
}

} // namespace

// For a parenthesized table reference at open..close after FROM, JOIN, TABLE, LATERAL or a comma
// in a FROM clause, returns the "(" of a column list that follows its correlation name, as in "AS
// x (c1, c2)". Otherwise it returns size_t(-1).
size_t correlationColumnList(const Tokens& t, size_t open, size_t close) {
    static const QSet<QString> keywords = {
        "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "ON",   "JOIN",
        "INNER", "LEFT",  "RIGHT", "FULL",   "CROSS", "FETCH",  "FOR",       "WITH", "OPTIMIZE"};
    if (open == 0 ||
        !(t[open - 1].is("FROM") || t[open - 1].is("JOIN") || t[open - 1].is("TABLE") ||
          t[open - 1].is("LATERAL") || (t[open - 1].isPunct(",") && inFromClause(t, open - 1))))
        return size_t(-1);
    size_t x = close + 1;
    const bool as = x < t.size() && t[x].is("AS");
    if (as)
        ++x;
    if (x + 1 >= t.size() || !t[x + 1].isPunct("("))
        return size_t(-1);
    // Without AS, a listed keyword is not taken for a correlation name. In "JOIN (SELECT ...) ON
    // (a = b)", ON followed by "(" is not a column list.
    if (!(t[x].kind == Tok::Quoted ||
          (t[x].kind == Tok::Word && (as || !keywords.contains(t[x].upper)))))
        return size_t(-1);
    return x + 1;
}

// The scan stops altogether at the first "(" that has no matching ")".
void requireMatchingColumnLists(const Tokens& t) {
    for (size_t open = 0; open + 1 < t.size(); ++open) {
        if (!t[open].isPunct("("))
            continue;
        const size_t close = matching(t, open);
        if (close == size_t(-1))
            return;
        ColumnList list = tableExpressionList(t, open);
        if (list.open == kUnknown) {
            const size_t columns = correlationColumnList(t, open, close);
            // The name stands right before the list: a list "(" at 12 gives nameAt 11. kUnknown
            // stays kUnknown because nothing is subtracted then.
            list = {columns - (columns != kUnknown), columns};
        }
        if (list.open == kUnknown)
            continue;
        const size_t width = fullselectWidth(t, open);
        // A known fullselect width that differs from the list's column count raises SQL0158N
        // naming the common table expression or correlation name.
        if (width != kUnknown && width != splitArgs(t, list.open, closeOf(t, list.open)).size())
            throw columnCountMismatch(t[list.nameAt]);
    }
}

namespace {

// True when the SELECT at s is a later operand of a UNION, EXCEPT or INTERSECT at its own level.
bool followsSetOperator(const Tokens& t, size_t s) {
    int depth = 0;
    for (size_t x = s; x-- > 0;) {
        if (t[x].isPunct(")"))
            ++depth;
        else if (t[x].isPunct("(") && depth-- == 0)
            return false;
        else if (depth == 0 && (t[x].is("UNION") || t[x].is("EXCEPT") || t[x].is("INTERSECT")))
            return true;
    }
    return false;
}

// ORDER BY of a grouped subselect sorts its groups: by a result column (name or position),
// a select-list expression, a grouping key or an aggregate.
void checkGroupedOrderBy(const Tokens& t, size_t s, const GroupedSelect& g, QStringList keys) {
    // g.end is the ORDER token when ORDER BY directly ends this subselect. An ORDER BY after a set
    // operation is left to requireSetOrderNames.
    const size_t o = g.end;
    if (!(o + 1 < t.size() && t[o].is("ORDER") && t[o + 1].is("BY")) || followsSetOperator(t, s))
        return;
    size_t b = g.selectList;
    if (b < g.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
        ++b;
    QStringList names;
    // keys is a copy, extended with each select-list expression without its alias, so ORDER BY may
    // repeat an item such as "a + 1".
    for (const auto& [ib, ie] : splitArgs(t, b - 1, g.from)) {
        names << resultName(t, ib, ie);
        keys << compact(t, ib, itemExpressionEnd(t, ib, ie));
    }
    const size_t end = orderByEnd(t, o);
    for (auto [kb, ke] : splitArgs(t, o + 1, end)) {
        if (ke > kb + 1 && (t[ke - 1].is("ASC") || t[ke - 1].is("DESC")))
            --ke;
        // A single number (a position) or a result column name passes. Any other sort key must be
        // covered by the keys.
        if (ke == kb + 1 && (t[kb].kind == Tok::Number || names.contains(plainName(t[kb]))))
            continue;
        checkExpression(t, kb, ke, keys);
    }
}

} // namespace

// Every SELECT, nested ones included, is visited by this loop, and each is checked with its own
// clauses.
void requireGroupedColumns(const Tokens& t) {
    for (size_t s = 0; s < t.size(); ++s) {
        if (!t[s].is("SELECT"))
            continue;
        const GroupedSelect g = clausesOf(t, s);
        // HAVING without GROUP BY makes the whole table one group.
        const bool aggregated = hasAggregate(t, g.selectList, g.from) || g.having;
        if (!g.groupBy && !aggregated)
            continue;
        const QStringList keys = g.groupBy ? groupingKeys(t, g.groupBy, g.groupEnd) : QStringList();
        size_t b = g.selectList;
        if (b < g.from && (t[b].is("DISTINCT") || t[b].is("ALL")))
            ++b;
        for (const auto& [ib, ie] : splitArgs(t, b - 1, g.from)) {
            // A lone * in a grouped select raises SQL0119N naming the first column of the FROM
            // table, or "*" when it is unknown.
            if (ie == ib + 1 && t[ib].isPunct("*"))
                throw ungroupedColumn(firstColumnOf(t, g));
            checkExpression(t, ib, itemExpressionEnd(t, ib, ie), keys);
        }
        if (g.having)
            checkExpression(t, g.having, g.havingEnd, keys);
        checkGroupedOrderBy(t, s, g, keys);
    }
}

} // namespace sample::rules
