/*
 * Builds DB2-style failures as db::DbError values and translates SQLite error texts into them.
 * make formats the code and text, and each named helper fixes one SQL code, message text and
 * SQLSTATE. fromSqlite first passes through any message already written in DB2's form. Otherwise
 * it tries an ordered table of regular expressions, and the first match's first capture, with any
 * surrounding double quotes removed, goes to that rule's builder. A text no rule matches becomes
 * SQL0901N with a fixed reason. Nothing here keeps state, but the rule order decides which builder
 * wins where patterns could overlap.
 */
#include "platform/sample/Db2Errors.h"

#include <QRegularExpression>

namespace sample::errors {

db::DbError make(int sqlcode, const QString& text, const QString& sqlState) {
    // qAbs drops the sign and the field width of 4 is a minimum with zero padding, so -204 gives
    // "SQL0204N" while -30082 gives "SQL30082N" with no truncation.
    const QString code = QStringLiteral("SQL%1N").arg(qAbs(sqlcode), 4, 10, QLatin1Char('0'));
    // The text joins code, message and SQLSTATE with two blanks each. DbError also receives the
    // SQLSTATE and the sqlcode with its sign as passed, so callers give negative codes.
    return db::DbError(QStringLiteral("%1  %2  SQLSTATE=%3").arg(code, text, sqlState), sqlState,
                       sqlcode);
}

db::DbError undefinedName(const QString& name) {
    return make(-204, QStringLiteral("\"%1\" is an undefined name.").arg(name),
                QStringLiteral("42704"));
}

db::DbError unknownColumn(const QString& name) {
    return make(-206,
                QStringLiteral("\"%1\" is not valid in the context where it is used.").arg(name),
                QStringLiteral("42703"));
}

db::DbError ambiguousColumn(const QString& name) {
    return make(-203, QStringLiteral("A reference to column \"%1\" is ambiguous.").arg(name),
                QStringLiteral("42702"));
}

db::DbError unexpectedToken(const QString& token, const QString& after) {
    return make(-104,
                QStringLiteral("An unexpected token \"%1\" was found following \"%2\".  "
                               "Expected tokens may include:  \"<END-OF-STATEMENT>\".")
                    .arg(token, after),
                QStringLiteral("42601"));
}

db::DbError noRoutine(const QString& name, const QString& type) {
    return make(-440,
                QStringLiteral("No authorized routine named \"%1\" of type \"%2\" having "
                               "compatible arguments was found.")
                    .arg(name, type),
                QStringLiteral("42884"));
}

db::DbError notAuthorized(const QString& user, const QString& operation, const QString& object) {
    return make(-551,
                QStringLiteral("\"%1\" does not have the required authorization or privilege "
                               "to perform operation \"%2\" on object \"%3\".")
                    .arg(user, operation, object),
                QStringLiteral("42501"));
}

db::DbError clauseNotSupported(const QString& clause) {
    return make(-109,
                QStringLiteral("The statement or command was not processed because the following "
                               "clause is not supported in the context where it is used: \"%1\".")
                    .arg(clause),
                QStringLiteral("42601"));
}

db::DbError loginFailed() {
    return make(-30082,
                QStringLiteral("Security processing failed with reason \"24\" (\"USERNAME "
                               "AND/OR PASSWORD INVALID\")."),
                QStringLiteral("08001"));
}

db::DbError systemError(const QString& reason) {
    return make(-901,
                QStringLiteral("The SQL statement or command failed because of a database "
                               "system error. (Reason \"%1\".)")
                    .arg(reason),
                QStringLiteral("58004"));
}

db::DbError tooComplex() {
    return make(-101,
                QStringLiteral("The statement was not processed because a limit such as a memory "
                               "limit, an SQL limit, or a database limit was reached."),
                QStringLiteral("54001"));
}

db::DbError invalidCharacter(const QString& character, const QString& after) {
    return make(
        -7,
        QStringLiteral("The character \"%1\" following \"%2\" is not valid.").arg(character, after),
        QStringLiteral("42601"));
}

db::DbError nameTooLong(const QString& name) {
    return make(
        -107,
        QStringLiteral("The name \"%1\" is too long.  The maximum length is \"128\".").arg(name),
        QStringLiteral("42622"));
}

db::DbError stringTooLong(const QString& constant) {
    // Only the first 20 characters of the constant are quoted; a shorter constant is quoted whole,
    // since left returns the whole string then.
    return make(-102,
                QStringLiteral("The string constant beginning with \"%1\" is too long.")
                    .arg(constant.left(20)),
                QStringLiteral("54002"));
}

db::DbError emptyDelimitedName() {
    return make(-113,
                QStringLiteral("\"\" contains a character that is not allowed or does not "
                               "contain any characters."),
                QStringLiteral("42602"));
}

// One text for both faults; the SQLSTATE tells them apart.
static QString badEscapeText() {
    return QStringLiteral("The ESCAPE clause is not a single character, or the pattern string "
                          "contains an invalid occurrence of the escape character.");
}

db::DbError badEscape() {
    // badEscape and badEscapeSequence share code -130 and text and differ only in SQLSTATE, 22019
    // versus 22025.
    return make(-130, badEscapeText(), QStringLiteral("22019"));
}

db::DbError badEscapeSequence() {
    return make(-130, badEscapeText(), QStringLiteral("22025"));
}

namespace {

// The DB2 name behind one of the stand-in's own functions (db2_dec -> DEC).
QString db2Name(const QString& name) {
    // Strips a "db2_" prefix in any case, then uppercases the rest, so
    // "db2_timestampdiff_duration" becomes TIMESTAMPDIFF. A name without the prefix is only
    // uppercased.
    QString n = name;
    if (n.startsWith(QLatin1String("db2_"), Qt::CaseInsensitive))
        n = n.mid(4);
    n = n.toUpper();
    // Twins that serve one form of a DB2 function.
    if (n == QLatin1String("CHAR_FORMAT"))
        return QStringLiteral("CHAR");
    if (n == QLatin1String("TIMESTAMPDIFF_DURATION"))
        return QStringLiteral("TIMESTAMPDIFF");
    return n;
}

// The captured text is ignored. The parameter exists so the function has the Rule builder
// signature and can sit in the table directly.
db::DbError functionMisuse(const QString&) {
    return make(-120, QStringLiteral("Invalid use of an aggregate function or OLAP function."),
                QStringLiteral("42903"));
}

} // namespace

// A message already shaped "SQLnnnnN ... SQLSTATE=xxxxx" is kept verbatim. Its code is negated
// from the digits, so "SQL0204N ... SQLSTATE=42704" yields -204 and SQLSTATE 42704.
db::DbError fromSqlite(const QString& m) {
    // Our own functions already fail in DB2's words.
    static const QRegularExpression own(QStringLiteral(R"(^SQL(\d{4,5})N .*SQLSTATE=(\w{5})$)"));
    const auto ownMatch = own.match(m);
    if (ownMatch.hasMatch())
        return db::DbError(m, ownMatch.captured(2), -ownMatch.captured(1).toInt());
    // Each rule pairs a pattern with a builder fed the pattern's first capture group. The lambdas
    // capture nothing, so they convert to the plain function pointer.
    struct Rule {
        const char* pattern;
        db::DbError (*make)(const QString&);
    };
    // Order matters: the first matching pattern wins. The two "sub-select returns" rules split on
    // the expected count. "expected 1" gives SQL0412N, while "expected 2" or any count of two or
    // more digits gives SQL0428C4-style SQLSTATE 428C4 with code -216.
    static const Rule rules[] = {
        {R"re(^no such table: (?:main\.)?(.+)$)re",
         [](const QString& n) {
             // The pattern already drops a "main." qualifier. Only a lowercase "db2_" prefix
             // triggers db2Name here, because startsWith is case-sensitive by default.
             return undefinedName(n.startsWith(QLatin1String("db2_")) ? db2Name(n) : n);
         }},
        {R"re(^no such column: (.+)$)re", unknownColumn},
        {R"re(^ambiguous column name: (.+)$)re", ambiguousColumn},
        {R"re(^no such function: (.+)$)re",
         [](const QString& n) { return noRoutine(db2Name(n), QStringLiteral("FUNCTION")); }},
        {R"re(^wrong number of arguments to function (.+)\(\)$)re",
         [](const QString& n) { return noRoutine(db2Name(n), QStringLiteral("FUNCTION")); }},
        {R"re(^near "(.*)": syntax error$)re",
         [](const QString& t) {
             // The "after" part is an empty QString, so the message reads following "" for every
             // SQLite syntax error.
             return unexpectedToken(t.startsWith(QLatin1String("db2_")) ? db2Name(t) : t,
                                    QString());
         }},
        {R"re(^(incomplete input)$)re",
         [](const QString&) { return unexpectedToken(QStringLiteral("END-OF-STATEMENT"), {}); }},
        {R"re(^misuse of (?:aggregate|window function)(.*)$)re", functionMisuse},
        {R"re(^(.*) (?:is|are) not allowed in the GROUP BY clause$)re", functionMisuse},
        {R"re(^sub-select returns (\d+) columns - expected 1$)re",
         [](const QString&) {
             return make(-412,
                         QStringLiteral("Multiple columns are returned from a subquery that is "
                                        "allowed only one column."),
                         QStringLiteral("42823"));
         }},
        {R"re(^SELECTs to the left and right of (.*) do not have the same number of result columns$)re",
         [](const QString&) {
             return make(-421,
                         QStringLiteral("The operands of a set operator or a VALUES clause do "
                                        "not have the same number of columns."),
                         QStringLiteral("42826"));
         }},
        // A row compared with a fullselect of another width.
        {R"re(^sub-select returns (\d+) columns? - expected (?:[2-9]|\d\d+)$)re",
         [](const QString&) {
             return make(-216,
                         QStringLiteral("The number of elements on each side of a predicate "
                                        "operator does not match.  Predicate operator is "
                                        "\"IN\"."),
                         QStringLiteral("428C4"));
         }},
        {R"re(^unrecognized token: "([Xx]'.*)"$)re",
         [](const QString& constant) {
             return make(-110,
                         QStringLiteral("%1 is an invalid hexadecimal constant.").arg(constant),
                         QStringLiteral("42606"));
         }},
        {R"re(^unrecognized token: "([0-9.][^"]*)"$)re",
         [](const QString& literal) {
             return make(-103,
                         QStringLiteral("The numeric literal \"%1\" is not valid.").arg(literal),
                         QStringLiteral("42604"));
         }},
        {R"re(^duplicate WITH table name: (.+)$)re",
         [](const QString& name) {
             return make(-340,
                         QStringLiteral("The common table expression \"%1\" has the same "
                                        "identifier as another occurrence of a common table "
                                        "expression definition within the same statement.")
                             .arg(name),
                         QStringLiteral("42726"));
         }},
        {R"re(^circular reference: (.+)$)re",
         [](const QString& name) {
             return make(-345,
                         QStringLiteral("The fullselect of the recursive common table expression "
                                        "\"%1\" must be the union of two or more fullselects and "
                                        "cannot include column functions, GROUP BY clause, HAVING "
                                        "clause, ORDER BY clause, or an explicit join including "
                                        "an ON clause.")
                             .arg(name),
                         QStringLiteral("42836"));
         }},
        // SQLite's own limits (parser depth, expression depth, compound selects, terms and
        // arguments) stand for DB2's: the statement is too complex.
        {R"re(^(parser stack overflow|Expression tree is too large.*|too many terms in compound SELECT|too many arguments on function.*|too many columns.*|at most \d+ tables in a join|too many FROM clause terms.*|too many references to .*|string or blob too big)$)re",
         [](const QString&) { return tooComplex(); }},
        {R"re(^ESCAPE expression must be a single character$)re",
         [](const QString&) { return badEscape(); }},
        {R"re(^invalid escape sequence in a LIKE pattern$)re",
         [](const QString&) { return badEscapeSequence(); }},
        {R"re(^(integer overflow)$)re",
         [](const QString&) {
             return make(-802,
                         QStringLiteral("Arithmetic overflow or other arithmetic exception "
                                        "occurred."),
                         QStringLiteral("22003"));
         }},
        {R"re(^(\d+)\w\w ORDER BY term out of range)re",
         [](const QString&) {
             return make(-125,
                         QStringLiteral("An integer in the ORDER BY clause does not identify a "
                                        "column of the result table."),
                         QStringLiteral("42805"));
         }},
    };
    // Patterns are compiled afresh on each call and tried in table order, so a message matching
    // several rules gets the earlier one.
    for (const Rule& rule : rules) {
        const QRegularExpression re(QLatin1String(rule.pattern));
        const auto match = re.match(m);
        if (match.hasMatch()) {
            // Only capture 1 is used. A capture wrapped in a pair of double quotes loses them, so
            // "\"T1\"" becomes T1, while a lone quote character (size 1) is left as is.
            QString name = match.captured(1);
            if (name.size() > 1 && name.startsWith(QLatin1Char('"')) &&
                name.endsWith(QLatin1Char('"')))
                name = name.mid(1, name.size() - 2);
            return rule.make(name);
        }
    }
    // Whatever else SQLite says stays out of the message: DB2 words only.
    return systemError(QStringLiteral("statement cannot be processed"));
}

} // namespace sample::errors
