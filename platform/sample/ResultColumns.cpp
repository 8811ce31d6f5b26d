#include "platform/sample/ResultColumns.h"

#include "platform/sample/SpecialRegisters.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace sample::result {

using namespace sql;

namespace {

size_t resultClose(const Tokens& t, size_t open) {
    const size_t close = matching(t, open);
    return close == size_t(-1) ? t.size() - 1 : close;
}

bool isDurationUnit(const Token& tok) {
    static const QSet<QString> units = {
        "YEAR",  "YEARS",  "MONTH",   "MONTHS", "DAY",     "DAYS",        "HOUR",
        "HOURS", "MINUTE", "MINUTES", "SECOND", "SECONDS", "MICROSECOND", "MICROSECONDS"};
    return tok.kind == Tok::Word && units.contains(tok.upper);
}

ValueHint hintOf(const Tokens& t, size_t b, size_t e);

// CAST(x AS type): the type's hint.
ValueHint castHint(const Tokens& t, size_t open, size_t close) {
    int depth = 0;
    for (size_t x = open + 1; x < close; ++x) {
        if (t[x].isPunct("("))
            ++depth;
        else if (t[x].isPunct(")"))
            --depth;
        else if (depth == 0 && t[x].is("AS") && x + 1 < close)
            return hintOfType(join(t, x + 1, close).toUpper().remove(QLatin1Char(' ')));
    }
    return {};
}

ValueHint callHint(const Tokens& t, size_t name, size_t close) {
    const QString fn = t[name].upper;
    const auto args = splitArgs(t, name + 1, close);
    if (fn == QLatin1String("TIMESTAMP") || fn == QLatin1String("TIMESTAMP_ISO") ||
        fn == QLatin1String("TIMESTAMP_FORMAT") || fn == QLatin1String("TO_DATE"))
        return {ValueKind::Timestamp};
    if (fn == QLatin1String("DATE"))
        return {ValueKind::Date};
    if (fn == QLatin1String("TIME"))
        return {ValueKind::Time};
    if (fn == QLatin1String("CAST"))
        return castHint(t, name + 1, close);
    if (fn == QLatin1String("DEC") || fn == QLatin1String("DECIMAL"))
        return {ValueKind::Decimal,
                args.size() > 2 ? join(t, args[2].first, args[2].second).toInt() : 0};
    static const QSet<QString> keepFirst = {"MAX", "MIN", "SUM", "COALESCE", "VALUE", "NVL"};
    if (keepFirst.contains(fn) && !args.empty())
        return hintOf(t, args[0].first, args[0].second);
    return {};
}

ValueHint hintOf(const Tokens& t, size_t b, size_t e) {
    if (b >= e)
        return {};
    if (t[b].isPunct("(") && resultClose(t, b) == e - 1)
        return hintOf(t, b + 1, e - 1);
    // a + n DAYS ...: the type of the first operand.
    if (isDurationUnit(t[e - 1])) {
        int depth = 0;
        for (size_t x = b; x < e; ++x) {
            if (t[x].isPunct("("))
                ++depth;
            else if (t[x].isPunct(")"))
                --depth;
            else if (depth == 0 && x > b && (t[x].isPunct("+") || t[x].isPunct("-")))
                return hintOf(t, b, x);
        }
    }
    size_t width = 0;
    if (const registers::Register* r = registers::registerAt(t, b, width); r && b + width == e) {
        if (r->value == registers::Value::Timestamp)
            return {ValueKind::Timestamp};
        if (r->value == registers::Value::Date)
            return {ValueKind::Date};
        if (r->value == registers::Value::Time)
            return {ValueKind::Time};
    }
    size_t name = b;
    if (name + 2 < e && t[name].kind == Tok::Word && t[name + 1].isPunct("."))
        name += 2; // SYSIBM.TIMESTAMP(...)
    if (name + 1 < e && t[name].kind == Tok::Word && t[name + 1].isPunct("(") &&
        resultClose(t, name + 1) == e - 1)
        return callHint(t, name, e - 1);
    return {};
}

// True when the item [b, e) ends in a special register (CURRENT LOCK TIMEOUT).
bool endsInRegister(const Tokens& t, size_t b, size_t e) {
    for (size_t x = b; x < e; ++x) {
        size_t width = 0;
        if (registers::registerAt(t, x, width) && x + width == e)
            return true;
    }
    return false;
}

bool isColumnReference(const Tokens& t, size_t b, size_t e) {
    size_t width = 0;
    if (registers::registerAt(t, b, width) && b + width == e)
        return false;
    for (size_t x = b; x < e; ++x) {
        const bool namePart = (x - b) % 2 == 0;
        if (namePart && !(t[x].kind == Tok::Word || t[x].kind == Tok::Quoted ||
                          (x + 1 == e && t[x].isPunct("*"))))
            return false;
        if (!namePart && !t[x].isPunct("."))
            return false;
    }
    return (e - b) % 2 == 1 && !(e == b + 1 && t[b].is("NULL"));
}

// [AS] alias at the end of an item: the index of the alias token, or npos.
size_t aliasOf(const Tokens& t, size_t b, size_t e) {
    if (e >= b + 2 && t[e - 2].is("AS"))
        return e - 1;
    if (e < b + 2 || !(t[e - 1].kind == Tok::Word || t[e - 1].kind == Tok::Quoted))
        return size_t(-1);
    const Token& before = t[e - 2];
    // MEMBER and DBPARTITIONNUM name a special register only after CURRENT; alone they are
    // ordinary aliases, as in SUM(-1) DBPARTITIONNUM.
    static const QSet<QString> notAliases = {"END",  "NULL",   "TIMESTAMP", "DATE", "TIME",
                                             "USER", "SERVER", "SCHEMA",    "SQLID"};
    if (isDurationUnit(t[e - 1]) || notAliases.contains(t[e - 1].upper) ||
        endsInRegister(t, b, e) || before.isPunct(".") || before.is("CURRENT") ||
        (before.kind == Tok::Punct && !before.isPunct(")")))
        return size_t(-1);
    return e - 1;
}

QString resultName(const Token& alias) {
    return alias.kind == Tok::Quoted ? literalValue(alias) : alias.upper;
}

// The select list of the outermost query: [begin, end), or npos when there is none.
std::pair<size_t, size_t> outerSelectList(const Tokens& t) {
    int depth = 0;
    size_t select = size_t(-1);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")"))
            --depth;
        else if (depth == 0 && t[i].is("SELECT")) {
            select = i;
            break;
        }
    }
    if (select == size_t(-1))
        return {size_t(-1), size_t(-1)};
    size_t begin = select + 1;
    if (begin < t.size() && (t[begin].is("DISTINCT") || t[begin].is("ALL")))
        ++begin;
    depth = 0;
    size_t end = begin;
    for (; end < t.size(); ++end) {
        if (t[end].isPunct("("))
            ++depth;
        else if (t[end].isPunct(")"))
            --depth;
        else if (depth == 0 && (t[end].is("FROM") || t[end].is("UNION") || t[end].is("EXCEPT") ||
                                t[end].is("INTERSECT")))
            break;
    }
    return {begin, end};
}

} // namespace

ValueHint hintOfType(const QString& declaredType) {
    const QString type = declaredType.toUpper();
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return {ValueKind::Timestamp};
    if (type.startsWith(QLatin1String("DATE")))
        return {ValueKind::Date};
    if (type.startsWith(QLatin1String("TIME")))
        return {ValueKind::Time};
    static const QRegularExpression decimal(QStringLiteral(
        R"(^(?:DEC|DECIMAL|NUMERIC|NUM)\b[^(]*(?:\(\s*\d+\s*(?:,\s*(\d+)\s*)?\))?)"));
    const auto m = decimal.match(type);
    if (m.hasMatch())
        return {ValueKind::Decimal, m.captured(1).toInt()};
    return {};
}

namespace {

bool isSetOperator(const Token& tok) {
    return tok.is("UNION") || tok.is("EXCEPT") || tok.is("INTERSECT");
}

// Whether the token before the VALUES at v is a set operator (with ALL or DISTINCT).
bool followsSetOperator(const Tokens& t, size_t v) {
    if (v == 0)
        return false;
    size_t before = v - 1;
    if (before > 0 && (t[before].is("ALL") || t[before].is("DISTINCT")))
        --before;
    return isSetOperator(t[before]);
}

// Where the rows of the VALUES at v end: a set operator, the clauses of the whole
// fullselect, the parenthesis around it or the end.
size_t valuesEnd(const Tokens& t, size_t v) {
    int depth = 0;
    for (size_t x = v + 1; x < t.size(); ++x) {
        if (t[x].isPunct("("))
            ++depth;
        else if (t[x].isPunct(")") && --depth < 0)
            return x;
        else if (depth == 0 && (isSetOperator(t[x]) || t[x].is("ORDER") || t[x].is("FETCH") ||
                                t[x].is("OPTIMIZE") || t[x].is("FOR") || t[x].isPunct(";")))
            return x;
    }
    return t.size();
}

// Whether the VALUES at v starts an operand of a set operation, or is the statement itself;
// a VALUES alone between parentheses is left to the rewrite of table references.
bool startsOperand(const Tokens& t, size_t v) {
    if (v == 0 || followsSetOperator(t, v))
        return true;
    if (!t[v - 1].isPunct("("))
        return false;
    const size_t end = valuesEnd(t, v);
    return end < t.size() && isSetOperator(t[end]);
}

// The rows of the VALUES at v, up to end, as one-row selects joined by UNION ALL; empty when
// a row is missing (left for the statement to fail on). With named, the columns take DB2's
// names (1, 2 ...). Several rows after a set operator read as one derived table: SQLite would
// apply the operator to the first row only.
QString rowsAsSelects(const Tokens& t, size_t v, size_t end, bool named) {
    QStringList selects;
    const auto rows = splitArgs(t, v, end);
    for (const auto& [b, e] : rows) {
        if (b >= e)
            return {};
        const bool list = t[b].isPunct("(") && resultClose(t, b) == e - 1;
        const size_t from = list ? b + 1 : b, to = list ? e - 1 : e;
        QStringList columns;
        int position = 0;
        for (const auto& [cb, ce] : splitArgs(t, from - 1, to)) {
            const QString column = join(t, cb, ce).trimmed();
            columns << (named ? QStringLiteral("%1 AS \"%2\"").arg(column).arg(++position)
                              : column);
        }
        selects << QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM SYSIBM.SYSDUMMY1");
    }
    const QString all = selects.join(QStringLiteral(" UNION ALL "));
    if (rows.size() > 1 && followsSetOperator(t, v))
        return QStringLiteral("SELECT * FROM (") + all + QLatin1Char(')');
    return all;
}

} // namespace

void valuesAsSelect(Tokens& t) {
    // The operands from the last back, so earlier positions stay valid.
    std::vector<std::pair<size_t, int>> operands; // VALUES, depth
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")"))
            --depth;
        else if (t[i].is("VALUES") && startsOperand(t, i))
            operands.push_back({i, depth});
    }
    for (size_t k = operands.size(); k-- > 0;) {
        const auto [v, level] = operands[k];
        const size_t end = valuesEnd(t, v);
        // The outermost select list is named later, with the other result columns.
        const QString selects = rowsAsSelects(t, v, end, level > 0);
        if (selects.isEmpty())
            return;
        // The FROM clause must be seen as tokens by the passes that follow.
        Tokens rows = tokenize(selects);
        rows.front().space = t[v].space;
        t.erase(t.begin() + long(v), t.begin() + long(end));
        t.insert(t.begin() + long(v), rows.begin(), rows.end());
    }
}

QHash<QString, ValueHint> nameResultColumns(Tokens& t) {
    QHash<QString, ValueHint> hints;
    const auto [begin, end] = outerSelectList(t);
    if (begin == size_t(-1) || begin >= end)
        return hints;
    std::vector<std::pair<size_t, size_t>> items = splitArgs(t, begin - 1, end);
    // From the last item back, so inserted aliases leave earlier indexes valid.
    for (size_t k = items.size(); k-- > 0;) {
        const auto [b, e] = items[k];
        if (b >= e || isColumnReference(t, b, e))
            continue;
        const size_t alias = aliasOf(t, b, e);
        const size_t exprEnd =
            alias == size_t(-1) ? e : (t[alias - 1].is("AS") ? alias - 1 : alias);
        const ValueHint hint = hintOf(t, b, exprEnd);
        if (alias != size_t(-1)) {
            if (hint.kind != ValueKind::Plain)
                hints.insert(resultName(t[alias]), hint);
            continue;
        }
        const QString name = kDerivedMarker + QString::number(k);
        if (hint.kind != ValueKind::Plain)
            hints.insert(name, hint);
        t.insert(t.begin() + e, {word(QStringLiteral("AS")), quotedIdent(name)});
    }
    return hints;
}

} // namespace sample::result
