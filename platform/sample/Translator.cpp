#include "platform/sample/Translator.h"

#include "platform/db/LetterCase.h"
#include "platform/sample/AuthorityList.h"
#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/Db2Rules.h"
#include "platform/sample/NullOrdering.h"
#include "platform/sample/ResultColumns.h"
#include "platform/sample/SpecialRegisters.h"
#include "platform/sample/SqlFunctions.h"
#include "platform/sample/SqlTokens.h"
#include "platform/sample/TypeRules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace sample {

using namespace sql;

namespace {

const QSet<QString>& systemSchemas() {
    static const QSet<QString> s = {"SYSCAT",   "SYSIBM",  "SYSIBMADM", "SYSPROC",
                                    "SYSTOOLS", "SYSSTAT", "SYSFUN"};
    return s;
}

bool isMonitorObject(const QString& name) {
    const catalog::ObjectDef* def = catalog::findObject(name);
    return def && def->access == catalog::Access::Monitor;
}

void requireAccess(const TranslationContext& c, const QString& object, const char* operation) {
    if (!c.canMonitor && isMonitorObject(object))
        throw errors::notAuthorized(c.user, QLatin1String(operation), object);
}

// The trailing clauses of a select statement that change nothing here: the isolation clause
// (WITH UR / CS / RS / RR, with its lock request) and the read-only clause (FOR READ ONLY, FOR
// FETCH ONLY), which comes before OPTIMIZE FOR n ROWS.
void stripIsolation(Tokens& t) {
    size_t n = t.size();
    // RS and RR may keep their locks: WITH RS USE AND KEEP SHARE LOCKS.
    if (n >= 7 && (t[n - 6].is("RS") || t[n - 6].is("RR")) && t[n - 5].is("USE") &&
        t[n - 4].is("AND") && t[n - 3].is("KEEP") &&
        (t[n - 2].is("SHARE") || t[n - 2].is("UPDATE") || t[n - 2].is("EXCLUSIVE")) &&
        t[n - 1].is("LOCKS"))
        n -= 5;
    if (n >= 2 && t[n - 2].is("WITH") &&
        (t[n - 1].is("UR") || t[n - 1].is("CS") || t[n - 1].is("RS") || t[n - 1].is("RR")))
        t.resize(n - 2);
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        const bool last = i + 3 == t.size() || t[i + 3].is("OPTIMIZE");
        if (last && t[i].is("FOR") && (t[i + 1].is("READ") || t[i + 1].is("FETCH")) &&
            t[i + 2].is("ONLY")) {
            t.erase(t.begin() + long(i), t.begin() + long(i + 3));
            break;
        }
    }
}

// (VALUES (1, 'a'), (2, 'b')) AS V (N, S): a union of one-row selects whose columns take the
// names given, or their positions.
void rewriteValuesTables(Tokens& t) {
    for (size_t open = 0; open + 1 < t.size(); ++open) {
        if (!(t[open].isPunct("(") && t[open + 1].is("VALUES")))
            continue;
        const size_t close = matching(t, open);
        if (close == size_t(-1))
            return;
        // The correlation clause: [AS] name [(columns)]; a keyword after the parenthesis
        // (IN (VALUES 1) AND (...)) starts the rest of the statement instead.
        static const QSet<QString> keywords = {
            "AND",    "OR",        "NOT", "WHERE", "GROUP",    "ORDER", "HAVING", "UNION",
            "EXCEPT", "INTERSECT", "ON",  "JOIN",  "INNER",    "LEFT",  "RIGHT",  "FULL",
            "CROSS",  "FETCH",     "FOR", "WITH",  "OPTIMIZE", "THEN",  "ELSE",   "END",
            "WHEN",   "IS",        "IN",  "LIKE",  "BETWEEN"};
        size_t x = close + 1;
        const bool as = x < t.size() && t[x].is("AS");
        if (as)
            ++x;
        QStringList names;
        size_t end = close + 1;
        if (x + 1 < t.size() &&
            (t[x].kind == Tok::Quoted ||
             (t[x].kind == Tok::Word && (as || !keywords.contains(t[x].upper)))) &&
            t[x + 1].isPunct("(")) {
            const size_t listClose = matching(t, x + 1);
            if (listClose == size_t(-1))
                return;
            for (const auto& [b, e] : splitArgs(t, x + 1, listClose))
                names << join(t, b, e);
            end = listClose + 1;
        }
        QStringList selects;
        for (const auto& [b, e] : splitArgs(t, open + 1, close)) {
            const size_t rb = b == open + 1 ? b + 1 : b; // the first row follows VALUES
            const size_t re = e;
            if (rb >= re)
                throw errors::unexpectedToken(t[re].text, t[re - 1].text);
            const bool list = t[rb].isPunct("(") && matching(t, rb) == re - 1;
            std::vector<std::pair<size_t, size_t>> items;
            if (list)
                items = splitArgs(t, rb, re - 1);
            else
                items.push_back({rb, re});
            QStringList columns;
            for (size_t k = 0; k < items.size(); ++k) {
                const QString name = k < size_t(names.size()) ? names[qsizetype(k)]
                                                              : QStringLiteral("\"%1\"").arg(k + 1);
                columns << join(t, items[k].first, items[k].second) + QStringLiteral(" AS ") + name;
            }
            selects << QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM SYSIBM.SYSDUMMY1");
        }
        const Tokens rows = tokenize(selects.join(QStringLiteral(" UNION ALL ")));
        // Keep the correlation name, drop its column list: the selects name the columns.
        Tokens replacement{t[open]};
        replacement.insert(replacement.end(), rows.begin(), rows.end());
        replacement.push_back(t[close]);
        for (size_t k = close + 1; k < end && !(k > close + 1 && t[k].isPunct("(")); ++k)
            replacement.push_back(t[k]);
        t.erase(t.begin() + long(open), t.begin() + long(end));
        t.insert(t.begin() + long(open), replacement.begin(), replacement.end());
    }
}

// (fullselect) AS T (A, B) -> (WITH "T" (A, B) AS (fullselect) SELECT * FROM "T") AS T:
// SQLite names a derived table's columns only through a common table expression, named here
// apart from the tables the fullselect reads.
void rewriteDerivedColumnLists(Tokens& t) {
    for (size_t open = 0; open + 1 < t.size(); ++open) {
        if (!(t[open].isPunct("(") && (t[open + 1].is("SELECT") || t[open + 1].isPunct("("))))
            continue;
        const size_t close = matching(t, open);
        if (close == size_t(-1))
            return;
        const size_t listOpen = rules::correlationColumnList(t, open, close);
        const size_t listClose = listOpen == size_t(-1) ? listOpen : matching(t, listOpen);
        if (listClose == size_t(-1))
            continue;
        const Token name = quotedIdent(kDerivedMarker + t[listOpen - 1].upper);
        Tokens wrapped{t[open], word(QStringLiteral("WITH"), QString()), name};
        wrapped.insert(wrapped.end(), t.begin() + long(listOpen), t.begin() + long(listClose) + 1);
        wrapped.push_back(word(QStringLiteral("AS")));
        wrapped.push_back(punct(QStringLiteral("("), QStringLiteral(" ")));
        // ((fullselect)): a common table expression's body takes no parentheses of its own.
        size_t b = open + 1, e = close;
        while (t[b].isPunct("(") && matching(t, b) == e - 1) {
            ++b;
            --e;
        }
        wrapped.insert(wrapped.end(), t.begin() + long(b), t.begin() + long(e));
        wrapped.push_back(punct(QStringLiteral(")")));
        const Tokens reading = tokenize(QStringLiteral(" SELECT * FROM"));
        wrapped.insert(wrapped.end(), reading.begin(), reading.end());
        wrapped.push_back(name);
        wrapped.push_back(t[close]);
        // The correlation name stays; its column list is now the expression's.
        wrapped.insert(wrapped.end(), t.begin() + long(close) + 1, t.begin() + long(listOpen));
        t.erase(t.begin() + long(open), t.begin() + long(listClose) + 1);
        t.insert(t.begin() + long(open), wrapped.begin(), wrapped.end());
    }
}

// x IN y without parentheses compares with one expression, as x = y (NOT IN as <>); SQLite
// would read y as a table's name. POSITION(a IN b) keeps its IN.
void rewriteSingleInOperands(Tokens& t) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (!t[i].is("IN") || t[i + 1].isPunct("("))
            continue;
        const bool negated = t[i - 1].is("NOT");
        // Only after a left operand: IN elsewhere is DB2's syntax error, as SQLite's.
        if ((negated && i < 2) || !rules::endsOperand(t[negated ? i - 2 : i - 1]))
            continue;
        int depth = 0;
        size_t open = size_t(-1);
        for (size_t x = i; x-- > 0 && open == size_t(-1);) {
            if (t[x].isPunct(")"))
                ++depth;
            else if (t[x].isPunct("(") && depth-- == 0)
                open = x;
        }
        if (open != size_t(-1) && open > 0 && t[open - 1].is("POSITION"))
            continue;
        if (negated) {
            t[i - 1] = punct(QStringLiteral("<>"), t[i - 1].space);
            t.erase(t.begin() + long(i));
            --i;
        } else {
            t[i] = punct(QStringLiteral("="), t[i].space);
        }
    }
}

// FETCH FIRST [n] ROW|ROWS ONLY -> LIMIT n; OPTIMIZE FOR n ROWS is dropped.
void rewriteFetchFirst(Tokens& t) {
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        if (t[i].is("OPTIMIZE") && t[i + 1].is("FOR") && i + 3 < t.size() &&
            t[i + 2].kind == Tok::Number && (t[i + 3].is("ROWS") || t[i + 3].is("ROW"))) {
            t.erase(t.begin() + i, t.begin() + i + 4);
            --i;
            continue;
        }
        if (!(t[i].is("FETCH") && (t[i + 1].is("FIRST") || t[i + 1].is("NEXT"))))
            continue;
        size_t j = i + 2;
        QString count = QStringLiteral("1");
        if (j < t.size() && t[j].kind == Tok::Number) {
            // The count is an integer constant: no decimal or floating-point one.
            static const QRegularExpression integer(QStringLiteral("^\\d+$"));
            bool fits = false;
            t[j].text.toLongLong(&fits);
            if (!fits || !integer.match(t[j].text).hasMatch())
                throw errors::unexpectedToken(t[j].text, t[j - 1].text);
            count = t[j++].text;
        }
        if (j + 1 < t.size() && (t[j].is("ROW") || t[j].is("ROWS")) && t[j + 1].is("ONLY")) {
            const QString space = t[i].space;
            t.erase(t.begin() + i, t.begin() + j + 2);
            t.insert(t.begin() + i, {word(QStringLiteral("LIMIT"), space), word(count)});
        } else {
            throw errors::unexpectedToken(
                j < t.size() ? t[j].text : QStringLiteral("END-OF-STATEMENT"), t[j - 1].text);
        }
    }
}

bool isSetOperator(const Token& tok) {
    return tok.is("UNION") || tok.is("EXCEPT") || tok.is("INTERSECT");
}

// The SELECT that starts the operand ending before index u, at u's depth; size_t(-1) when
// the operand is parenthesised.
size_t operandSelectBefore(const Tokens& t, size_t u) {
    int depth = 0;
    for (size_t x = u; x-- > 0;) {
        if (t[x].isPunct(")"))
            ++depth;
        else if (t[x].isPunct("(") && depth-- == 0)
            return size_t(-1);
        else if (depth == 0 && t[x].is("SELECT") && !(x > 0 && t[x - 1].isPunct(".")))
            return x;
    }
    return size_t(-1);
}

// A subselect before UNION, EXCEPT or INTERSECT may sort and cut its own rows (ORDER BY,
// FETCH FIRST, now LIMIT); SQLite takes them only at the end of a compound, so such an
// operand reads from itself as a derived table: SELECT * FROM (subselect).
void wrapOrderedSetOperands(Tokens& t) {
    for (size_t u = 0; u < t.size(); ++u) {
        if (!isSetOperator(t[u]))
            continue;
        const size_t s = operandSelectBefore(t, u);
        if (s == size_t(-1))
            continue;
        bool ordered = false;
        int depth = 0;
        for (size_t x = s; x < u && !ordered; ++x) {
            depth += t[x].isPunct("(") ? 1 : t[x].isPunct(")") ? -1 : 0;
            ordered = depth == 0 &&
                      (t[x].is("LIMIT") || (t[x].is("ORDER") && x + 1 < u && t[x + 1].is("BY")));
        }
        if (!ordered)
            continue;
        const Tokens head = tokenize(t[s].space + QStringLiteral("SELECT * FROM ("));
        t[s].space = QString();
        t.insert(t.begin() + long(u), punct(QStringLiteral(")")));
        t.insert(t.begin() + long(s), head.begin(), head.end());
        u += head.size() + 1;
    }
}

struct ArgValue {
    enum Kind { Null, Text, Number, Expression } kind;
    QString text;
    size_t begin, end; // token range for expressions
};

ArgValue argValue(const Tokens& t, size_t b, size_t e) {
    if (e == b + 1 && t[b].is("NULL"))
        return {ArgValue::Null, {}, b, e};
    if (e == b + 1 && t[b].kind == Tok::String)
        return {ArgValue::Text, literalValue(t[b]), b, e};
    if (e == b + 1 && t[b].kind == Tok::Number)
        return {ArgValue::Number, t[b].text, b, e};
    if (e == b + 2 && t[b].isPunct("-") && t[b + 1].kind == Tok::Number)
        return {ArgValue::Number, QLatin1Char('-') + t[b + 1].text, b, e};
    // CAST(literal AS type)
    if (e >= b + 5 && t[b].is("CAST") && t[b + 1].isPunct("(") && t[b + 3].is("AS") &&
        matching(t, b + 1) == e - 1) {
        if (t[b + 2].is("NULL"))
            return {ArgValue::Null, {}, b, e};
        if (t[b + 2].kind == Tok::String)
            return {ArgValue::Text, literalValue(t[b + 2]), b, e};
        if (t[b + 2].kind == Tok::Number)
            return {ArgValue::Number, t[b + 2].text, b, e};
    }
    return {ArgValue::Expression, {}, b, e};
}

// The condition an argument expression puts on a backing column, as DB2 reads the argument:
// a member of NULL or -1 is the current one, -2 all; a filter of NULL or '' keeps every row.
Tokens argumentCondition(catalog::ArgKind kind, const Token& column, const Tokens& e,
                         int currentMember) {
    Tokens out;
    auto add = [&out](const QString& text) { out.push_back(word(text)); };
    auto expr = [&] {
        add(QStringLiteral("("));
        for (const Token& tok : e)
            out.push_back(tok);
        add(QStringLiteral(")"));
    };
    add(QStringLiteral("("));
    if (kind == catalog::ArgKind::Member) {
        add(QStringLiteral("CASE WHEN"));
        expr();
        add(QStringLiteral("IS NULL OR"));
        expr();
        add(QStringLiteral("= -1 THEN"));
        out.push_back(column);
        add(QStringLiteral("= %1 WHEN").arg(currentMember));
        expr();
        add(QStringLiteral("= -2 THEN 1 ELSE"));
        out.push_back(column);
        add(QStringLiteral("="));
        expr();
        add(QStringLiteral("END"));
    } else {
        expr();
        add(QStringLiteral("IS NULL OR"));
        expr();
        add(QStringLiteral("= '' OR"));
        out.push_back(column);
        add(QStringLiteral("="));
        if (kind == catalog::ArgKind::AuthId)
            add(QStringLiteral("upper(trim"));
        expr();
        if (kind == catalog::ArgKind::AuthId)
            add(QStringLiteral(")")); // upper(trim(e))
    }
    add(QStringLiteral(")"));
    // The tokens above hold parentheses in their text; keep the token list balanced.
    return tokenize(join(out));
}

// Where a function's rows come from: its backing object; the authorities of one id given
// as constants are worked out for that id, known to the catalog or not, as DB2 does.
QString rowSource(const catalog::ObjectDef& backing, const Tokens& t,
                  const std::vector<std::pair<size_t, size_t>>& args) {
    const QString object = QLatin1Char('"') + backing.name + QLatin1Char('"');
    if (backing.name != QLatin1String(authorities::kFunctionRows) || args.size() != 2)
        return object;
    QStringList texts;
    for (const auto& [begin, end] : args) {
        const ArgValue v = argValue(t, begin, end);
        if (v.kind == ArgValue::Expression)
            return object;
        texts << (v.kind == ArgValue::Null ? QString() : v.text);
    }
    return QLatin1Char('(') + authorities::rowsFor(texts[0], texts[1]) + QLatin1Char(')');
}

// TABLE([schema.]function(args)) [AS] x -> a derived table over the function's rows, its
// arguments turned into conditions. An argument expression is a condition inside the derived
// table when the function stands first in FROM, else an ON term (it may name columns to the
// left).
void rewriteTableFunctions(Tokens& t, const TranslationContext& c,
                           QHash<QString, QString>& aliasBacking) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("TABLE") && t[i + 1].isPunct("(")))
            continue;
        const size_t open = i + 1;
        const size_t close = matching(t, open);
        if (close == size_t(-1))
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), t.back().text);
        size_t k = open + 1;
        QString name;
        if (k + 2 < close && t[k].kind == Tok::Word && t[k + 1].isPunct(".")) {
            name = t[k].upper + QLatin1Char('.');
            k += 2;
        }
        if (!(k + 1 < close && t[k].kind == Tok::Word && t[k + 1].isPunct("(")))
            throw errors::unexpectedToken(t[k].text, QStringLiteral("TABLE("));
        name += t[k].upper;
        const size_t argOpen = k + 1;
        const size_t argClose = matching(t, argOpen);
        if (argClose + 1 != close)
            throw errors::unexpectedToken(t[argClose + 1].text, t[argClose].text);
        const catalog::FunctionDef* fn = catalog::findFunction(name);
        const QString shortName = name.section(QLatin1Char('.'), -1);
        if (!fn || (!c.snapGetDbV97 && shortName == QLatin1String("SNAP_GET_DB_V97")))
            throw errors::noRoutine(shortName, QStringLiteral("FUNCTION"));
        const auto args = splitArgs(t, argOpen, argClose);
        if (int(args.size()) < fn->minArgs || args.size() > fn->args.size())
            throw errors::noRoutine(shortName, QStringLiteral("FUNCTION"));
        if (!c.canMonitor && isMonitorObject(fn->backing))
            throw errors::notAuthorized(c.user, "EXECUTE", fn->name);

        // The correlation name: [AS] x, or none.
        size_t after = close + 1;
        QString alias;
        Token aliasToken;
        if (after < t.size() && t[after].is("AS"))
            ++after;
        if (after < t.size() && (t[after].kind == Tok::Word || t[after].kind == Tok::Quoted) &&
            !t[after].is("WHERE") && !t[after].is("ORDER") && !t[after].is("GROUP") &&
            !t[after].is("ON") && !t[after].is("JOIN") && !t[after].is("INNER") &&
            !t[after].is("LEFT") && !t[after].is("UNION") && !t[after].is("LIMIT") &&
            !t[after].is("FETCH") && !t[after].is("WITH") && !t[after].is("HAVING")) {
            alias = t[after].text;
            aliasToken = t[after];
            aliasToken.space = QStringLiteral(" ");
            ++after;
        } else {
            after = close + 1;
        }
        const bool firstInFrom = i > 0 && t[i - 1].is("FROM");

        QStringList where;
        Tokens inner, onTerms;
        for (size_t a = 0; a < args.size(); ++a) {
            const catalog::ArgDef& def = fn->args[a];
            const ArgValue v = argValue(t, args[a].first, args[a].second);
            const QString column = QLatin1Char('"') + def.column + QLatin1Char('"');
            if (v.kind == ArgValue::Expression) {
                if (def.kind == catalog::ArgKind::Ignored || def.kind == catalog::ArgKind::Database)
                    continue;
                if (!firstInFrom && alias.isEmpty())
                    throw errors::unexpectedToken(t[close].text, shortName);
                const Tokens e(t.begin() + long(v.begin), t.begin() + long(v.end));
                const Token ref = word(firstInFrom ? column : alias + QLatin1Char('.') + column);
                Tokens& terms = firstInFrom ? inner : onTerms;
                const bool firstTerm = terms.empty() && (!firstInFrom || where.isEmpty());
                terms.push_back(
                    word(firstTerm ? (firstInFrom ? QStringLiteral("WHERE") : QStringLiteral("ON"))
                                   : QStringLiteral("AND")));
                const Tokens condition = argumentCondition(def.kind, ref, e, c.currentMember);
                terms.insert(terms.end(), condition.begin(), condition.end());
                continue;
            }
            switch (def.kind) {
            case catalog::ArgKind::Database:
                if (v.kind == ArgValue::Text && !v.text.trimmed().isEmpty() &&
                    v.text.trimmed().compare(c.databaseName, Qt::CaseInsensitive) != 0 &&
                    v.text.trimmed().compare(c.alias, Qt::CaseInsensitive) != 0)
                    where << QStringLiteral("0");
                break;
            case catalog::ArgKind::Member: {
                bool ok = true;
                const int member = v.kind == ArgValue::Null ? -1 : v.text.trimmed().toInt(&ok);
                if (!ok)
                    throw errors::make(
                        -420,
                        QStringLiteral("Invalid character found in a character "
                                       "string argument of the function \"INTEGER\"."),
                        QStringLiteral("22018"));
                if (member == -1)
                    where << QStringLiteral("%1 = %2").arg(column).arg(c.currentMember);
                else if (member >= 0)
                    where << QStringLiteral("%1 = %2").arg(column).arg(member);
                break;
            }
            case catalog::ArgKind::Filter:
                if (v.kind != ArgValue::Null && !v.text.isEmpty())
                    where << QStringLiteral("%1 = %2").arg(column, stringLiteral(v.text, {}).text);
                break;
            case catalog::ArgKind::AuthId:
                if (v.kind != ArgValue::Null && !v.text.isEmpty())
                    where << QStringLiteral("%1 = %2").arg(
                        column, stringLiteral(db::Db2UpperCase(v.text.trimmed()), {}).text);
                break;
            case catalog::ArgKind::Ignored:
                break;
            }
        }
        const catalog::ObjectDef* backing = catalog::findObject(fn->backing);
        const QString source = rowSource(*backing, t, args);
        QStringList select;
        for (const catalog::ColumnDef& col : backing->columns)
            if (!col.hidden || !onTerms.empty())
                select << QLatin1Char('"') + col.name + QLatin1Char('"');
        Tokens replacement = {
            word(QStringLiteral("(SELECT %1 FROM %2%3")
                     .arg(select.join(QStringLiteral(", ")), source,
                          where.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))),
                 t[i].space)};
        replacement.insert(replacement.end(), inner.begin(), inner.end());
        replacement.push_back(word(QStringLiteral(")"), QString()));
        if (!alias.isEmpty()) {
            aliasBacking.insert(alias.toUpper(), backing->name);
            replacement.push_back(word(QStringLiteral("AS")));
            replacement.push_back(aliasToken);
        }
        replacement.insert(replacement.end(), onTerms.begin(), onTerms.end());
        t.erase(t.begin() + long(i), t.begin() + long(after));
        t.insert(t.begin() + long(i), replacement.begin(), replacement.end());
        i += replacement.size() - 1;
    }
}

// XMLTABLE(XMLNAMESPACES(...), '$v/root' PASSING XMLPARSE(DOCUMENT x.COL) AS "v"
//          COLUMNS "C" type PATH 'p', ...) AS y
// -> a derived table over x's rows that extracts each path, joined to x on the document.
void rewriteXmlTable(Tokens& t, const QHash<QString, QString>& aliasBacking) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("XMLTABLE") && t[i + 1].isPunct("(")))
            continue;
        const size_t close = matching(t, i + 1);
        if (close == size_t(-1))
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), t.back().text);
        size_t passing = 0, columns = 0;
        QString root;
        int depth = 0;
        for (size_t x = i + 2; x < close; ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")"))
                --depth;
            else if (depth == 0 && t[x].kind == Tok::String && !passing)
                root = literalValue(t[x]);
            else if (depth == 0 && t[x].is("PASSING"))
                passing = x;
            else if (depth == 0 && t[x].is("COLUMNS"))
                columns = x;
        }
        if (!passing || !columns || root.isEmpty())
            throw errors::unexpectedToken(t[i + 2].text, t[i].text);
        if (root.startsWith(QLatin1Char('$')))
            root = root.section(QLatin1Char('/'), 1);
        // The document: XMLPARSE(DOCUMENT alias.column) or alias.column.
        size_t doc = passing + 1;
        if (t[doc].is("XMLPARSE"))
            doc += 2;
        if (t[doc].is("DOCUMENT"))
            ++doc;
        if (!(doc + 2 < close && t[doc].kind == Tok::Word && t[doc + 1].isPunct(".")))
            throw errors::unexpectedToken(t[doc].text, QStringLiteral("PASSING"));
        const QString source = t[doc].upper;
        const QString column =
            t[doc + 2].kind == Tok::Word ? t[doc + 2].upper : literalValue(t[doc + 2]);
        const QString backing = aliasBacking.value(source);
        if (backing.isEmpty())
            throw errors::undefinedName(source);
        QStringList select = {QStringLiteral("\"%1\" AS \"__DOC\"").arg(column)};
        size_t b = columns + 1;
        depth = 0;
        for (size_t x = columns + 1; x <= close; ++x) {
            if (x < close && t[x].isPunct("("))
                ++depth;
            else if (x < close && t[x].isPunct(")"))
                --depth;
            if (x < close && !(depth == 0 && t[x].isPunct(",")))
                continue;
            // One column definition: name type ... PATH 'p'
            if (b + 1 >= x)
                throw errors::unexpectedToken(t[qMin(b, close)].text, QStringLiteral("COLUMNS"));
            const QString name = t[b].kind == Tok::Quoted ? literalValue(t[b]) : t[b].upper;
            const QString type = t[b + 1].upper;
            QString path;
            for (size_t y = b; y + 1 < x; ++y)
                if (t[y].is("PATH") && t[y + 1].kind == Tok::String)
                    path = literalValue(t[y + 1]);
            QString value =
                QStringLiteral("db2_xmlpath(\"%1\", %2, %3)")
                    .arg(column, stringLiteral(root, {}).text, stringLiteral(path, {}).text);
            if (type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT") ||
                type == QLatin1String("SMALLINT"))
                value = QStringLiteral("CAST(%1 AS INTEGER)").arg(value);
            else if (type == QLatin1String("DOUBLE") || type == QLatin1String("DECIMAL"))
                value = QStringLiteral("CAST(%1 AS REAL)").arg(value);
            select << QStringLiteral("%1 AS \"%2\"").arg(value, name);
            b = x + 1;
        }
        size_t after = close + 1;
        if (after < t.size() && t[after].is("AS"))
            ++after;
        if (after >= t.size() || !(t[after].kind == Tok::Word || t[after].kind == Tok::Quoted))
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), t[close].text);
        const QString alias = t[after].text;
        const QString derived =
            QStringLiteral("(SELECT %1 FROM \"%2\") AS %3 ON %3.\"__DOC\" = %4.\"%5\"")
                .arg(select.join(QStringLiteral(", ")), backing, alias, source, column);
        const Token replacement = word(derived, t[i].space);
        t.erase(t.begin() + i, t.begin() + after + 1);
        t.insert(t.begin() + i, replacement);
    }
}

// SCHEMA.NAME of the catalog -> the single table "SCHEMA.NAME"; SYSPROC.F( -> F(.
void rewriteQualifiedNames(Tokens& t, const TranslationContext& c) {
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (!((t[i].kind == Tok::Word || t[i].kind == Tok::Quoted) && t[i + 1].isPunct(".") &&
              (t[i + 2].kind == Tok::Word || t[i + 2].kind == Tok::Quoted)))
            continue;
        if (i > 0 && t[i - 1].isPunct("."))
            continue;
        // A delimited name as stored: without its quotes, inner quotes undoubled.
        auto stored = [](const Token& k) {
            return k.kind == Tok::Word ? k.upper
                                       : k.text.mid(1, k.text.size() - 2)
                                             .replace(QLatin1String("\"\""), QLatin1String("\""));
        };
        const QString schema = stored(t[i]);
        const QString name = stored(t[i + 2]);
        const QString full = schema + QLatin1Char('.') + name;
        const bool call = i + 3 < t.size() && t[i + 3].isPunct("(");
        if (call) {
            if (systemSchemas().contains(schema)) {
                Token fn = t[i + 2];
                fn.space = t[i].space;
                t.erase(t.begin() + i, t.begin() + i + 3);
                t.insert(t.begin() + i, fn);
            }
            continue;
        }
        const bool known = catalog::findObject(full) != nullptr;
        if (!known && systemSchemas().contains(schema))
            throw errors::undefinedName(full);
        if (!known && !(c.userObjectExists && c.userObjectExists(full)))
            continue; // a correlation name and its column
        if (known)
            requireAccess(c, full, "SELECT");
        const Token replacement = quotedIdent(full, t[i].space);
        t.erase(t.begin() + i, t.begin() + i + 3);
        t.insert(t.begin() + i, replacement);
    }
}

// The SQLite expression of a special register for this session.
QString registerExpression(const registers::Register& r, const TranslationContext& c) {
    using registers::Value;
    switch (r.value) {
    case Value::Timestamp:
        return QStringLiteral("db2_current_timestamp()");
    case Value::Date:
        return QStringLiteral("date('now','localtime')");
    case Value::Time:
        return QStringLiteral("time('now','localtime')");
    case Value::User:
        return stringLiteral(c.user, {}).text;
    case Value::Server:
        return stringLiteral(c.databaseName.toUpper(), {}).text;
    case Value::Member:
        return QString::number(c.currentMember);
    case Value::Path:
        return stringLiteral(
                   QStringLiteral("\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\",\"%1\"")
                       .arg(c.user),
                   {})
            .text;
    case Value::Timezone: {
        // DECIMAL(6,0) hhmmss: the local offset from UTC.
        const int offset = QDateTime::currentDateTime().offsetFromUtc();
        const int a = qAbs(offset);
        const int hhmmss = a / 3600 * 10000 + a % 3600 / 60 * 100 + a % 60;
        return QString::number(offset < 0 ? -hhmmss : hhmmss);
    }
    case Value::Constant:
        break;
    }
    return QLatin1String(r.constant);
}

// CURRENT TIMESTAMP, USER, CURRENT LOCK TIMEOUT ...: the session's value or DB2's default.
void rewriteSpecialRegisters(Tokens& t, const TranslationContext& c) {
    for (size_t i = 0; i < t.size(); ++i) {
        size_t width = 0;
        const registers::Register* r = registers::registerAt(t, i, width);
        if (!r)
            continue;
        const Token replacement = word(registerExpression(*r, c), t[i].space);
        t.erase(t.begin() + long(i), t.begin() + long(i + width));
        t.insert(t.begin() + long(i), replacement);
    }
}

bool endsGrouping(const Token& tok) {
    return tok.is("HAVING") || tok.is("ORDER") || tok.is("FETCH") || tok.is("UNION") ||
           tok.is("EXCEPT") || tok.is("INTERSECT") || tok.is("WITH") || tok.is("OPTIMIZE") ||
           tok.is("FOR") || tok.isPunct(";");
}

// DB2 groups by an integer constant (a special register's value among them) as by any
// constant; SQLite would take it for a select-list position.
void rewriteGroupingConstants(Tokens& t) {
    static const QRegularExpression integer(QStringLiteral("^\\d+$"));
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("GROUP") && t[i + 1].is("BY")))
            continue;
        int depth = 0;
        for (size_t x = i + 2; x < t.size(); ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")") && --depth < 0)
                break;
            if (depth == 0 && endsGrouping(t[x]))
                break;
            // A signed constant (-1, - CURRENT TIMEZONE) is one too.
            size_t before = x - 1;
            if ((t[before].isPunct("-") || t[before].isPunct("+")) && before > i + 1)
                --before;
            const bool whole =
                (t[before].is("BY") || t[before].isPunct(",") || t[before].isPunct("(")) &&
                (x + 1 == t.size() || t[x + 1].isPunct(",") || t[x + 1].isPunct(")") ||
                 endsGrouping(t[x + 1]));
            if (whole && t[x].kind != Tok::String && integer.match(t[x].text).hasMatch())
                t[x].text = QStringLiteral("CAST(%1 AS INTEGER)").arg(t[x].text);
        }
    }
}

// HAVING without GROUP BY makes the whole table one group, an empty one too; SQLite sees a
// group only where the select list aggregates, so the first item takes an aggregate of
// nothing: coalesce(min(NULL), item).
void rewriteHavingWithoutGrouping(Tokens& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].is("HAVING"))
            continue;
        size_t select = size_t(-1), from = size_t(-1);
        bool grouped = false;
        int depth = 0;
        for (size_t x = i; x-- > 0;) {
            if (t[x].isPunct(")"))
                ++depth;
            else if (t[x].isPunct("(") && depth-- == 0)
                break;
            else if (depth == 0 && t[x].is("FROM"))
                from = x;
            else if (depth == 0 && t[x].is("SELECT")) {
                select = x;
                break;
            } else if (depth == 0 && t[x].is("GROUP") && t[x + 1].is("BY"))
                grouped = true;
        }
        if (grouped || select == size_t(-1) || from == size_t(-1) ||
            rules::hasAggregate(t, select + 1, from))
            continue;
        size_t list = select + 1;
        if (t[list].is("DISTINCT") || t[list].is("ALL"))
            ++list;
        const auto items = splitArgs(t, list - 1, from);
        if (items.empty())
            continue;
        const auto [b, e] = items.front();
        const size_t end = rules::itemExpressionEnd(t, b, e);
        if (b >= end)
            continue;
        t.insert(t.begin() + long(end), punct(QStringLiteral(")")));
        const Tokens aggregate = {word(QStringLiteral("coalesce"), t[b].space),
                                  punct(QStringLiteral("(")),
                                  word(QStringLiteral("min"), QString()),
                                  punct(QStringLiteral("(")),
                                  word(QStringLiteral("NULL"), QString()),
                                  punct(QStringLiteral(")")),
                                  punct(QStringLiteral(","))};
        t[b].space = QStringLiteral(" ");
        t.insert(t.begin() + long(b), aggregate.begin(), aggregate.end());
        i += aggregate.size() + 1;
    }
}

// Start of the operand that ends at index end (a token, or a parenthesised group with its
// function name).
size_t operandStart(const Tokens& t, size_t end) {
    if (!t[end].isPunct(")"))
        return (end >= 2 && t[end - 1].isPunct(".")) ? end - 2 : end;
    int depth = 0;
    for (size_t i = end + 1; i-- > 0;) {
        if (t[i].isPunct(")"))
            ++depth;
        else if (t[i].isPunct("(") && --depth == 0)
            return (i > 0 && t[i - 1].kind == Tok::Word && !t[i - 1].is("AND") &&
                    !t[i - 1].is("OR") && !t[i - 1].is("NOT"))
                       ? i - 1
                       : i;
    }
    return end;
}

// x - 7 DAYS -> db2_add(x, -7, 'DAYS')
void rewriteLabeledDurations(Tokens& t) {
    static const QSet<QString> units = {
        "YEAR",  "YEARS",  "MONTH",   "MONTHS", "DAY",     "DAYS",        "HOUR",
        "HOURS", "MINUTE", "MINUTES", "SECOND", "SECONDS", "MICROSECOND", "MICROSECONDS"};
    for (size_t i = 2; i < t.size(); ++i) {
        if (!(t[i].kind == Tok::Word && units.contains(t[i].upper)))
            continue;
        size_t amountStart = i - 1;
        if (t[amountStart].isPunct(")"))
            amountStart = operandStart(t, amountStart);
        else if (t[amountStart].kind != Tok::Number)
            continue;
        if (amountStart < 2)
            continue;
        const size_t op = amountStart - 1;
        if (!(t[op].isPunct("-") || t[op].isPunct("+")))
            continue;
        // A sign after no operand signs the labeled duration, which then stands alone.
        if (!rules::endsOperand(t[op - 1]))
            throw errors::make(-182,
                               QStringLiteral("An expression with a datetime value or a labeled "
                                              "duration is not valid."),
                               QStringLiteral("42816"));
        const size_t left = operandStart(t, op - 1);
        Tokens call = {word(QStringLiteral("db2_add"), t[left].space), punct(QStringLiteral("("))};
        for (size_t x = left; x < op; ++x)
            call.push_back(t[x]);
        call.front().space = t[left].space;
        call[2].space.clear();
        call.push_back(punct(QStringLiteral(",")));
        call.push_back(punct(t[op].text, QStringLiteral(" ")));
        call.push_back(punct(QStringLiteral("(")));
        for (size_t x = amountStart; x < i; ++x)
            call.push_back(t[x]);
        call.push_back(punct(QStringLiteral(")")));
        call.push_back(punct(QStringLiteral(",")));
        call.push_back(stringLiteral(t[i].upper));
        call.push_back(punct(QStringLiteral(")")));
        t.erase(t.begin() + left, t.begin() + i + 1);
        t.insert(t.begin() + left, call.begin(), call.end());
        i = left;
    }
}

// TIMESTAMPDIFF(n, CHAR(a - b)) -> db2_timestampdiff(n, a, b)
void rewriteTimestampDiff(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("TIMESTAMPDIFF") && t[i + 1].isPunct("(")))
            continue;
        const size_t close = matching(t, i + 1);
        const auto args = splitArgs(t, i + 1, close);
        if (args.size() != 2)
            throw errors::noRoutine(QStringLiteral("TIMESTAMPDIFF"), QStringLiteral("FUNCTION"));
        auto [b, e] = args[1];
        if (t[b].is("CHAR") && t[b + 1].isPunct("(") && matching(t, b + 1) == e - 1) {
            int depth = 0;
            size_t minus = 0;
            for (size_t x = b + 2; x < e - 1; ++x) {
                if (t[x].isPunct("("))
                    ++depth;
                else if (t[x].isPunct(")"))
                    --depth;
                else if (depth == 0 && t[x].isPunct("-"))
                    minus = x;
            }
            if (minus) {
                t[minus] = punct(QStringLiteral(","), QString());
                t.erase(t.begin() + e - 1);                // CHAR's ")"
                t.erase(t.begin() + b, t.begin() + b + 2); // CHAR (
                t[i].text = QStringLiteral("db2_timestampdiff");
                t[i].upper = t[i].text.toUpper();
                continue;
            }
        }
        t[i].text = QStringLiteral("db2_timestampdiff_duration");
        t[i].upper = t[i].text.toUpper();
    }
}

// POSITION(a IN b USING OCTETS) and POSITION(a, b, OCTETS) -> db2_position(a, b)
void rewritePosition(Tokens& t) {
    static const QSet<QString> unitNames = {"OCTETS", "CODEUNITS16", "CODEUNITS32"};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!((t[i].is("POSITION") || t[i].is("LOCATE") || t[i].is("POSSTR")) &&
              t[i + 1].isPunct("(")))
            continue;
        size_t close = matching(t, i + 1);
        int depth = 0;
        for (size_t x = i + 2; x < close; ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")"))
                --depth;
            else if (depth == 0 && t[x].is("IN"))
                t[x] = punct(QStringLiteral(","));
            else if (depth == 0 && t[x].is("USING") && x + 1 < close) {
                t.erase(t.begin() + x, t.begin() + x + 2);
                close -= 2;
                --x;
            } else if (depth == 0 && t[x].isPunct(",") && x + 2 == close &&
                       unitNames.contains(t[x + 1].upper)) {
                t.erase(t.begin() + x, t.begin() + x + 2);
                close -= 2;
            }
        }
        const QString name = t[i].is("POSITION") ? QStringLiteral("db2_position")
                             : t[i].is("LOCATE") ? QStringLiteral("db2_locate")
                                                 : QStringLiteral("db2_posstr");
        t[i].text = name;
        t[i].upper = name.toUpper();
    }
}

// LENGTH(s, CODEUNITS32) -> LENGTH(s, 'CODEUNITS32'): the unit reaches db2_length as text.
void rewriteLengthUnits(Tokens& t) {
    static const QSet<QString> unitNames = {"OCTETS", "CODEUNITS16", "CODEUNITS32"};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("LENGTH") && t[i + 1].isPunct("(")))
            continue;
        const size_t close = matching(t, i + 1);
        if (close == size_t(-1) || close < i + 5)
            continue;
        if (t[close - 2].isPunct(",") && t[close - 1].kind == Tok::Word &&
            unitNames.contains(t[close - 1].upper))
            t[close - 1] = stringLiteral(t[close - 1].upper);
    }
}

// CAST(x AS type) -> the stand-in's function of the type, where SQLite's CAST would differ
// from DB2: DECIMAL truncates to its scale, integers fail out of range, date-times are
// checked. CAST(x AS DEC(p,s)) -> db2_dec(x, p, s).
void rewriteCasts(Tokens& t) {
    static const QHash<QString, QString> functions = {
        {"SMALLINT", "db2_smallint"},  {"INTEGER", "db2_integer"}, {"INT", "db2_integer"},
        {"BIGINT", "db2_bigint"},      {"DATE", "db2_date"},       {"TIME", "db2_time"},
        {"TIMESTAMP", "db2_timestamp"}};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("CAST") && t[i + 1].isPunct("(")))
            continue;
        const size_t close = matching(t, i + 1);
        if (close == size_t(-1))
            throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"), t.back().text);
        size_t as = 0;
        int depth = 0;
        for (size_t x = i + 2; x < close; ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")"))
                --depth;
            else if (depth == 0 && t[x].is("AS"))
                as = x;
        }
        if (!as || as + 1 >= close || as == i + 2)
            continue;
        const Token& type = t[as + 1];
        const bool decimal =
            type.is("DEC") || type.is("DECIMAL") || type.is("NUMERIC") || type.is("NUM");
        if (!decimal && !(functions.contains(type.upper) &&
                          (as + 2 == close || (type.is("TIMESTAMP") && t[as + 2].isPunct("(")))))
            continue;
        Tokens replacement = {
            word(decimal ? QStringLiteral("db2_dec") : functions.value(type.upper), t[i].space),
            punct(QStringLiteral("("))};
        for (size_t x = i + 2; x < as; ++x)
            replacement.push_back(t[x]);
        if (decimal) {
            QString precision = QStringLiteral("5"), scale = QStringLiteral("0");
            if (as + 2 < close && t[as + 2].isPunct("(")) {
                const size_t typeClose = matching(t, as + 2);
                const auto parts = splitArgs(t, as + 2, typeClose);
                if (!parts.empty())
                    precision = join(t, parts[0].first, parts[0].second);
                if (parts.size() > 1)
                    scale = join(t, parts[1].first, parts[1].second);
            }
            replacement.push_back(punct(QStringLiteral(",")));
            replacement.push_back(word(precision));
            replacement.push_back(punct(QStringLiteral(",")));
            replacement.push_back(word(scale));
        }
        replacement.push_back(punct(QStringLiteral(")")));
        t.erase(t.begin() + long(i), t.begin() + long(close) + 1);
        t.insert(t.begin() + long(i), replacement.begin(), replacement.end());
    }
}

// CHAR(x, ISO | USA | EUR | JIS | LOCAL) -> db2_char_format(x, 'ISO')
void rewriteCharFormats(Tokens& t) {
    static const QSet<QString> formats = {"ISO", "USA", "EUR", "JIS", "LOCAL"};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("CHAR") && t[i + 1].isPunct("(")) || (i > 0 && t[i - 1].is("AS")))
            continue;
        const size_t close = matching(t, i + 1);
        if (close == size_t(-1) || close < i + 4)
            continue;
        if (!(t[close - 2].isPunct(",") && formats.contains(t[close - 1].upper) &&
              t[close - 1].kind == Tok::Word))
            continue;
        t[close - 1] = stringLiteral(t[close - 1].upper);
        t[i] = word(QStringLiteral("db2_char_format"), t[i].space);
    }
}

// The end of the operand starting at b: a primary with its unary signs, a function call,
// a qualified name or a parenthesised group.
size_t operandEnd(const Tokens& t, size_t b) {
    while (b < t.size() && (t[b].isPunct("-") || t[b].isPunct("+")))
        ++b;
    if (b >= t.size())
        return b;
    if (t[b].isPunct("(")) {
        const size_t close = matching(t, b);
        return close == size_t(-1) ? t.size() : close + 1;
    }
    if (t[b].is("CURRENT") && b + 1 < t.size() && t[b + 1].kind == Tok::Word)
        return b + 2;
    if (t[b].kind == Tok::Word && b + 1 < t.size() && t[b + 1].isPunct("(")) {
        const size_t close = matching(t, b + 1);
        return close == size_t(-1) ? t.size() : close + 1;
    }
    size_t e = b + 1;
    while (e + 1 < t.size() && t[e].isPunct(".") &&
           (t[e + 1].kind == Tok::Word || t[e + 1].kind == Tok::Quoted))
        e += 2;
    return e;
}

// a / b -> a / db2_divisor(b): DB2 fails on division by zero where SQLite gives NULL.
void rewriteDivisions(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].isPunct("/"))
            continue;
        const size_t e = operandEnd(t, i + 1);
        if (e <= i + 1)
            continue;
        t.insert(t.begin() + long(e), punct(QStringLiteral(")")));
        t.insert(t.begin() + long(i) + 1,
                 {word(QStringLiteral("db2_divisor"), t[i + 1].space), punct(QStringLiteral("("))});
        t[i + 3].space.clear();
    }
}

// String constants compare as DB2 compares them: trailing blanks do not count.
void collateStringLiterals(Tokens& t) {
    for (size_t i = t.size(); i-- > 0;) {
        if (t[i].kind != Tok::String)
            continue;
        // 'APP'AND: DB2 needs no blank after a constant; the collation does.
        if (i + 1 < t.size() && t[i + 1].space.isEmpty())
            t[i + 1].space = QStringLiteral(" ");
        t.insert(t.begin() + long(i) + 1, word(QStringLiteral("COLLATE DB2")));
    }
}

// DB2 scalar functions with SQLite twins registered under db2_ names.
void renameFunctions(Tokens& t) {
    static const QHash<QString, QString> names = {{"VARCHAR", "db2_varchar"},
                                                  {"CHAR", "db2_char"},
                                                  {"DEC", "db2_dec"},
                                                  {"DECIMAL", "db2_dec"},
                                                  {"INTEGER", "db2_integer"},
                                                  {"INT", "db2_integer"},
                                                  {"SMALLINT", "db2_smallint"},
                                                  {"BIGINT", "db2_bigint"},
                                                  {"DATE", "db2_date"},
                                                  {"TIME", "db2_time"},
                                                  {"YEAR", "db2_year"},
                                                  {"MONTH", "db2_month"},
                                                  {"DAY", "db2_day"},
                                                  {"HOUR", "db2_hour"},
                                                  {"MINUTE", "db2_minute"},
                                                  {"SECOND", "db2_second"},
                                                  {"MICROSECOND", "db2_microsecond"},
                                                  {"DAYOFWEEK", "db2_dayofweek"},
                                                  {"TRANSLATE", "db2_translate"},
                                                  {"DOUBLE", "db2_double"},
                                                  {"FLOAT", "db2_double"},
                                                  {"REAL", "db2_double"},
                                                  {"MOD", "db2_mod"},
                                                  {"VALUE", "coalesce"},
                                                  {"COUNT_BIG", "count"},
                                                  {"DAYS", "db2_days"},
                                                  {"NODENUMBER", "db2_partition"},
                                                  {"DBPARTITIONNUM", "db2_partition"},
                                                  {"UPPER", "db2_upper"},
                                                  {"UCASE", "db2_upper"},
                                                  {"LOWER", "db2_lower"},
                                                  {"LCASE", "db2_lower"},
                                                  {"LENGTH", "db2_length"},
                                                  {"CONCAT", "db2_concat"},
                                                  {"DIGITS", "db2_digits"},
                                                  {"LEFT", "db2_left"},
                                                  {"SUBSTR", "db2_substr"},
                                                  {"RIGHT", "db2_right"},
                                                  {"STRIP", "trim"},
                                                  {"TIMESTAMP", "db2_timestamp"},
                                                  {"DOUBLE_PRECISION", "db2_double"},
                                                  // OLAP functions under their older names.
                                                  {"ROWNUMBER", "row_number"},
                                                  {"DENSERANK", "dense_rank"}};
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Tok::Word || !t[i + 1].isPunct("("))
            continue;
        if (i > 0 && (t[i - 1].is("AS") || t[i - 1].isPunct(".")))
            continue;
        const auto it = names.constFind(t[i].upper);
        if (it == names.constEnd())
            continue;
        t[i].text = *it;
        t[i].upper = it->toUpper();
    }
}

// A word a rewrite made of several tokens' text, e.g. "(SELECT ... WHERE C = 'A$B'".
bool holdsSeveralTokens(const Token& t) {
    for (const QChar c : t.text)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('#') &&
            c != QLatin1Char('@') && c != QLatin1Char('$'))
            return true;
    return false;
}

// Identifiers SQLite reserves or cannot read but DB2 catalogs use as names.
void quoteReservedIdentifiers(Tokens& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Tok::Word)
            continue;
        // Its names are quoted one by one; its string constants stay as they are.
        if (holdsSeveralTokens(t[i])) {
            Tokens inner = tokenize(t[i].text);
            quoteReservedIdentifiers(inner);
            t[i].text = join(inner);
            continue;
        }
        const bool followedByBy = i + 1 < t.size() && t[i + 1].is("BY");
        bool quote = false;
        if (t[i].is("GROUP") || t[i].is("ORDER"))
            quote = !followedByBy;
        else if (t[i].is("DEFAULT") || t[i].is("REFERENCES"))
            quote = true;
        // DB2 names may hold #, @ and $; SQLite reads them only delimited.
        else if (t[i].text.contains(QLatin1Char('#')) || t[i].text.contains(QLatin1Char('@')) ||
                 t[i].text.contains(QLatin1Char('$')))
            quote = true;
        if (quote) {
            const Token q = quotedIdent(t[i].upper, t[i].space);
            t[i] = q;
        }
    }
}

// DB2 quoted identifiers are case-sensitive, SQLite's are not: one with lower-case letters
// gets a marker, so it matches only itself and never an upper-case catalog column.
void markCaseSensitiveIdentifiers(Tokens& t) {
    for (Token& tok : t) {
        if (tok.kind != Tok::Quoted || tok.text == tok.text.toUpper())
            continue;
        tok.text.insert(tok.text.size() - 1, kCaseMarker);
        tok.upper = tok.text;
    }
}

// The length of the grouping expression of several tokens that starts at x and that the
// grouping set (mask) leaves out; 0 when none does.
size_t leftOutExpression(const Tokens& t, size_t x, size_t end,
                         const std::vector<std::pair<size_t, size_t>>& cols, int mask) {
    if (x > 0 && t[x - 1].isPunct("."))
        return 0;
    for (size_t k = 0; k < cols.size(); ++k) {
        const auto [b, e] = cols[k];
        const size_t len = e - b;
        if ((mask & (1 << k)) || len < 2 || x + len > end)
            continue;
        bool same = true;
        for (size_t y = 0; y < len && same; ++y)
            same = t[x + y].kind == t[b + y].kind && t[x + y].upper == t[b + y].upper;
        if (same)
            return len;
    }
    return 0;
}

// GROUP BY CUBE(a, b) -> one SELECT per grouping set joined by UNION ALL, with NULL for
// the columns a set leaves out.
void rewriteCube(Tokens& t) {
    for (size_t i = 0; i + 3 < t.size(); ++i) {
        if (!(t[i].is("GROUP") && t[i + 1].is("BY") && t[i + 2].is("CUBE") &&
              t[i + 3].isPunct("(")))
            continue;
        const size_t cubeOpen = i + 3;
        const size_t cubeClose = matching(t, cubeOpen);
        // The SELECT core: from the SELECT at this depth to the end of the enclosing group.
        int depth = 0;
        size_t start = 0;
        for (size_t x = i; x-- > 0;) {
            if (t[x].isPunct(")"))
                ++depth;
            else if (t[x].isPunct("(")) {
                if (depth == 0) {
                    start = x + 1;
                    break;
                }
                --depth;
            } else if (depth == 0 && t[x].is("SELECT")) {
                start = x;
                break;
            }
        }
        size_t end = cubeClose + 1;
        depth = 0;
        for (; end < t.size(); ++end) {
            if (t[end].isPunct("("))
                ++depth;
            else if (t[end].isPunct(")")) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 &&
                       (t[end].is("UNION") || t[end].is("ORDER") || t[end].is("LIMIT")))
                break;
        }
        // GROUP BY belongs to a subselect, after its select list; CUBE needs a column.
        if (!t[start].is("SELECT"))
            throw errors::unexpectedToken(t[i].text, i > 0 ? t[i - 1].text
                                                           : QStringLiteral("BEGIN-OF-STATEMENT"));
        if (cubeClose == cubeOpen + 1)
            throw errors::unexpectedToken(t[cubeClose].text, t[cubeOpen].text);
        size_t from = start;
        for (depth = 0; from < i; ++from) {
            if (t[from].isPunct("("))
                ++depth;
            else if (t[from].isPunct(")"))
                --depth;
            else if (depth == 0 && t[from].is("FROM"))
                break;
        }
        bool having = false;
        for (size_t x = cubeClose + 1; x < end; ++x)
            having = having || t[x].is("HAVING");
        const auto cols = splitArgs(t, cubeOpen, cubeClose);
        // One SELECT per grouping set: 2^n of them. Past a few columns that is a statement
        // too complex to run here, as DB2 reports its own limits.
        if (cols.size() > 8)
            throw errors::tooComplex();
        QStringList names;
        for (const auto& [b, e] : cols)
            names << join(t, b, e).toUpper();
        Tokens result;
        const int n = int(names.size());
        for (int mask = (1 << n) - 1; mask >= 0; --mask) {
            if (!result.empty())
                result.push_back(word(QStringLiteral("UNION ALL")));
            for (size_t x = start; x < from; ++x) {
                // A grouping expression of several tokens left out of the set: NULL in its
                // place, its alias kept.
                if (const size_t len = leftOutExpression(t, x, from, cols, mask)) {
                    result.push_back(word(QStringLiteral("NULL"),
                                          x == start ? QStringLiteral(" ") : t[x].space));
                    x += len - 1;
                    continue;
                }
                Token tok = t[x];
                if (x == start)
                    tok.space = QStringLiteral(" ");
                const int k = names.indexOf(tok.upper);
                if (tok.kind == Tok::Word && k >= 0 && !(mask & (1 << k)) &&
                    !(x > 0 && t[x - 1].isPunct("."))) {
                    tok = word(QStringLiteral("NULL"), tok.space);
                    // Keep the column's name for the result.
                    if (x + 1 < from && (t[x + 1].isPunct(",") || t[x + 1].is("FROM")))
                        tok.text = QStringLiteral("NULL AS ") + t[x].text;
                }
                result.push_back(tok);
            }
            for (size_t x = from; x < i; ++x)
                result.push_back(t[x]);
            QStringList kept;
            for (int k = 0; k < n; ++k)
                if (mask & (1 << k))
                    kept << names[k];
            if (!kept.isEmpty())
                result.push_back(
                    word(QStringLiteral("GROUP BY ") + kept.join(QStringLiteral(", "))));
            else if (having && !rules::hasAggregate(t, start, from))
                // The grand total is one group; SQLite sees one only where the select list
                // aggregates (as for HAVING without GROUP BY).
                result.push_back(word(QStringLiteral("GROUP BY NULL")));
            for (size_t x = cubeClose + 1; x < end; ++x)
                result.push_back(t[x]);
        }
        result.front().space = t[start].space;
        t.erase(t.begin() + start, t.begin() + end);
        t.insert(t.begin() + start, result.begin(), result.end());
        i = start + result.size() - 1;
    }
}

// DB2 resolves an ORDER BY name to the select-list column first; SQLite calls it ambiguous
// when two tables have it. A bare name that a qualified select item ends in becomes that item.
void resolveOrderByNames(Tokens& t) {
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].is("ORDER") && t[i + 1].is("BY")))
            continue;
        // The SELECT this ORDER BY belongs to, at the same depth, with no UNION between.
        int depth = 0;
        size_t select = size_t(-1);
        for (size_t x = i; x-- > 0;) {
            if (t[x].isPunct(")"))
                ++depth;
            else if (t[x].isPunct("(")) {
                if (depth-- == 0)
                    break;
            } else if (depth == 0 &&
                       (t[x].is("UNION") || t[x].is("EXCEPT") || t[x].is("INTERSECT")))
                break;
            else if (depth == 0 && t[x].is("SELECT")) {
                select = x;
                break;
            }
        }
        if (select == size_t(-1))
            continue;
        QHash<QString, std::pair<size_t, size_t>> qualified; // name -> item tokens
        size_t b = select + 1;
        if (b < t.size() && t[b].is("DISTINCT"))
            ++b;
        depth = 0;
        for (size_t x = b; x < i; ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")"))
                --depth;
            const bool end = depth == 0 && (t[x].isPunct(",") || t[x].is("FROM"));
            if (!end)
                continue;
            if (x == b + 3 && t[b].kind == Tok::Word && t[b + 1].isPunct(".") &&
                t[b + 2].kind == Tok::Word)
                qualified.insert(t[b + 2].upper, {b, x});
            if (t[x].is("FROM"))
                break;
            b = x + 1;
        }
        size_t term = i + 2;
        depth = 0;
        for (size_t x = term; x <= t.size(); ++x) {
            const bool atEnd =
                x == t.size() || (depth == 0 && (t[x].is("LIMIT") || t[x].isPunct(")")));
            if (x < t.size() && t[x].isPunct("("))
                ++depth;
            else if (x < t.size() && t[x].isPunct(")") && depth > 0)
                --depth;
            if (!(atEnd || (depth == 0 && t[x].isPunct(","))))
                continue;
            if (term < x && t[term].kind == Tok::Word &&
                (term + 1 == x || t[term + 1].kind == Tok::Word) &&
                qualified.contains(t[term].upper)) {
                const auto [from, to] = qualified.value(t[term].upper);
                Token replacement = word(join(t, from, to), t[term].space);
                t[term] = replacement;
            }
            if (atEnd)
                break;
            term = x + 1;
        }
    }
}

} // namespace

namespace {

QString translateTokens(Tokens& t, const TranslationContext& context,
                        QHash<QString, ValueHint>* hints) {
    if (t.empty())
        throw errors::unexpectedToken(QStringLiteral("END-OF-STATEMENT"),
                                      QStringLiteral("BEGIN-OF-STATEMENT"));
    rules::requireWithinLimits(t);
    rules::requireBalanced(t);
    stripIsolation(t);
    rules::rejectForeignSyntax(t);
    rules::requireKeywordsInPlace(t);
    rules::requireCompleteSelects(t);
    rules::requireMatchingColumnLists(t);
    result::valuesAsSelect(t);
    rewriteValuesTables(t);
    rewriteDerivedColumnLists(t);
    rewriteSingleInOperands(t);
    rules::requireSimpleAggregateOperands(t);
    rules::requireGroupedColumns(t);
    rules::requireSetOrderNames(t);
    rules::requireKnownWhereNames(t);
    rules::requireComparableOperands(t);
    rules::requireCompatibleSetOperands(t);
    rules::measureDateTimeLengths(t);
    rules::placeCatalogRows(t);
    if (hints)
        *hints = result::nameResultColumns(t);
    rewriteFetchFirst(t);
    wrapOrderedSetOperands(t);
    QHash<QString, QString> aliasBacking;
    rewriteTableFunctions(t, context, aliasBacking);
    rewriteXmlTable(t, aliasBacking);
    rewriteQualifiedNames(t, context);
    rewriteSpecialRegisters(t, context);
    rewriteGroupingConstants(t);
    rewriteHavingWithoutGrouping(t);
    rewriteLabeledDurations(t);
    rewriteTimestampDiff(t);
    rewritePosition(t);
    rewriteLengthUnits(t);
    rewriteCasts(t);
    rewriteCharFormats(t);
    renameFunctions(t);
    rewriteDivisions(t);
    rewriteCube(t);
    resolveOrderByNames(t);
    nulls::orderNullsAsDb2(t);
    quoteReservedIdentifiers(t);
    markCaseSensitiveIdentifiers(t);
    collateStringLiterals(t);
    return join(t);
}

} // namespace

QString translate(const QString& db2Sql, const TranslationContext& context) {
    Tokens t = tokenize(db2Sql);
    return translateTokens(t, context, nullptr);
}

Translation translateQuery(const QString& db2Sql, const TranslationContext& context) {
    return translateQuery(tokenize(db2Sql), context);
}

Translation translateQuery(Tokens tokens, const TranslationContext& context) {
    Translation out;
    out.sql = translateTokens(tokens, context, &out.hints);
    return out;
}

} // namespace sample
