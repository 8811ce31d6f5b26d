/*
 * Generates SQL statements from a seeded random generator and runs each through the fixture's
 * connection. A statement is either a mutation of a seed statement or a random scalar-function
 * call with extreme arguments. Every failure must match the DB2 message form, must not contain the
 * listed internal words, and must quote only text the statement held. The catalog's table count
 * must stay unchanged across the run. Fuzzer::next chooses the path, mutate edits the token list
 * from sample::sql::tokenize, and quotedButNotSent compares quoted text after comparable
 * normalizes it. A second test pins the classes this fuzzing found to exact codes and checks that
 * their near misses run and return the right rows.
 */
#include "SampleFixture.h"

#include "platform/sample/SqlTokens.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

// Random and mutated statements through the whole road (translation, SQLite, our functions):
// each runs or fails DB2-style; none crashes, leaks the stand-in's names or changes the catalog.
// The seed and the number of statements are fixed so a run repeats anywhere; time is a ceiling.
namespace {

// Starting statements for mutate; next picks one uniformly for roughly three statements in four,
// so a mutation is at most three edits away from one of these texts.
const char* const kSeeds[] = {
    "SELECT TABNAME, CARD FROM SYSCAT.TABLES WHERE TABSCHEMA = 'APP' ORDER BY TABNAME FETCH "
    "FIRST 3 ROWS ONLY WITH UR",
    "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', -2)) AS T",
    "SELECT A.AUTHID, G.GROUP FROM SYSIBMADM.AUTHORIZATIONIDS A, "
    "TABLE(AUTH_LIST_GROUPS_FOR_AUTHID(A.AUTHID)) AS G WHERE A.AUTHIDTYPE = 'U'",
    "SELECT CAST(12.759 AS DEC(5,2)), POSITION('(' IN 'ab(c' USING OCTETS), LOCATE('cd', "
    "'abcdef', 2), POSSTR('abcdef', 'cd') FROM SYSIBM.SYSDUMMY1",
    "SELECT TIMESTAMPDIFF(4, CHAR(TIMESTAMP('2026-01-01 12:00:00') - TIMESTAMP('2026-01-01 "
    "10:30:00'))) FROM SYSIBM.SYSDUMMY1",
    "SELECT DBPARTITIONNUM, COUNT(*) N FROM SYSIBMADM.DBCFG GROUP BY CUBE(DBPARTITIONNUM)",
    "SELECT CURRENT TIMESTAMP - 7 DAYS, DATE('2026-01-10') + 1 MONTH, CHAR(CURRENT DATE, USA) "
    "FROM SYSIBM.SYSDUMMY1",
    "SELECT MOD(125, 60), DIGITS(42), INTEGER('42') + 1, VARCHAR(12) || 'h', CHAR('AB', 4), "
    "DEC(66.666, 4, 1), 7 / 2 FROM SYSIBM.SYSDUMMY1",
    "with T1 as (select DBPARTITIONNUM, count(*) N from SYSIBMADM.DBCFG group by "
    "cube( DBPARTITIONNUM)) select N from T1 where DBPARTITIONNUM is null",
    "SELECT LOCKS.AGENT_ID, LOCK_MODE, CASE LOCK_MODE WHEN 'IS' THEN 'Intention Share Lock' END "
    "LOCK_MODE_DESC, (SELECT STMT_TEXT FROM TABLE(SNAP_GET_STMT('VQSAMPLE',-2)) AS STMT WHERE "
    "STMT.AGENT_ID = agent_id_holding_lk order by STMT_START desc fetch first 1 row only) "
    "STMT_TEXT FROM TABLE(SNAP_GET_LOCKWAIT('VQSAMPLE',-2)) AS LOCKS, SYSIBMADM.SNAPAPPL_INFO "
    "AS APPS where agent_id_holding_lk = APPS.AGENT_ID with UR",
    "SELECT TABSCHEMA, COUNT(*), MAX(CARD) FROM SYSCAT.TABLES GROUP BY TABSCHEMA HAVING "
    "COUNT(*) > 1 ORDER BY 2 DESC",
    "VALUES (1, 'a'), (2, 'b')",
    "SELECT YEAR(CURRENT DATE), DAYOFWEEK('2026-03-01'), TRANSLATE('a-b', '_', '-') FROM "
    "SYSIBM.SYSDUMMY1",
    // Classes that once failed as system errors: incomplete select lists, HAVING without
    // GROUP BY, grouping by special registers and constants.
    "SELECT DISTINCT * FROM SYSIBM.SYSDUMMY1",
    "SELECT COUNT(*) FROM SYSCAT.TABLES HAVING COUNT(*) > 1",
    "SELECT CURRENT MEMBER, COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY CUBE(CURRENT MEMBER, "
    "CURRENT TIMEZONE)",
    "SELECT ROWNUMBER() OVER (ORDER BY TABNAME), DENSERANK() OVER (ORDER BY TABSCHEMA) FROM "
    "SYSCAT.TABLES",
};

// Tokens a mutation inserts: the constructs whose parsers read ahead, and extreme values.
const char* const kVocabulary[] = {
    "(",
    ")",
    ",",
    ".",
    "CAST",
    "AS",
    "POSITION",
    "LOCATE",
    "POSSTR",
    "TIMESTAMPDIFF",
    "CUBE",
    "GROUP",
    "BY",
    "TABLE",
    "SELECT",
    "FROM",
    "WHERE",
    "-",
    "+",
    "/",
    "*",
    "0",
    "-1",
    "1",
    "2147483647",
    "-2147483648",
    "9223372036854775807",
    "-9223372036854775808",
    "1E308",
    "'x'",
    "''",
    "'2026-02-30'",
    "'2026-03-01-10.20.30'",
    "'20260301102030'",
    "NULL",
    "DAYS",
    "HOURS",
    "MINUTES",
    "MICROSECONDS",
    "MONTHS",
    "YEARS",
    "CURRENT",
    "TIMESTAMP",
    "DATE",
    "TIME",
    "XMLTABLE",
    "PASSING",
    "COLUMNS",
    "FETCH",
    "FIRST",
    "ROWS",
    "ONLY",
    "WITH",
    "UR",
    "UNION",
    "ALL",
    "IN",
    "USING",
    "OCTETS",
    "CHAR",
    "VARCHAR",
    "DEC",
    "INTEGER",
    "BIGINT",
    "SMALLINT",
    "MOD",
    "DIGITS",
    "VALUES",
    "ORDER",
    "CASE",
    "WHEN",
    "THEN",
    "END",
    "ISO",
    "USA",
    "COUNT",
    "HAVING",
    "DISTINCT",
    "SYSIBM.SYSDUMMY1",
    "SYSCAT.TABLES",
    "T",
    "X.Y",
    "FOR",
    "READ",
    "LOCK",
    "TIMEOUT",
    "LIKE",
    "ESCAPE",
    ";",
    "\"\"",
    "\\",
    "#",
    "AS V (N, S)",
    "(VALUES (1, 'a'), (2, 'b'))",
    "CURRENT QUERY OPTIMIZATION",
    "CURRENT PATH",
    "CURRENT MEMBER",
    "CURRENT TIMEZONE",
    "OVER",
    "1,",
};

// Function names randomCall places at the head of a call; the argument count (zero to three) is
// drawn independently of the function, so calls with the wrong number of arguments are produced as
// well.
const char* const kFunctions[] = {"CHAR",   "VARCHAR",  "DEC",       "INTEGER",  "BIGINT",
                                  "MOD",    "DIGITS",   "LOCATE",    "POSSTR",   "TIMESTAMP",
                                  "DATE",   "TIME",     "DAYS",      "YEAR",     "HOUR",
                                  "DOUBLE", "SMALLINT", "TRANSLATE", "POSITION", "DAYOFWEEK"};

// Argument texts for randomCall and for the operand it may append; the smallest 64-bit value
// appears here as an expression, while kVocabulary carries it as a single literal.
const char* const kArguments[] = {"0",
                                  "-1",
                                  "1",
                                  "2147483647",
                                  "-2147483648",
                                  "9223372036854775807",
                                  "-9223372036854775807 - 1",
                                  "1E308",
                                  "-1E308",
                                  "'a'",
                                  "''",
                                  "NULL",
                                  "'2026-02-30'",
                                  "'9999-12-31-23.59.59.999999'",
                                  "'0001-01-01'",
                                  "'24:00:00'",
                                  "ISO",
                                  "CURRENT TIMESTAMP",
                                  "'20260301102030'",
                                  "2.5"};

// Statements of the default run: about three seconds in the sanitizer build.
constexpr int kDefaultStatements = 1500;

// Every choice draws from random_ in a fixed order, so one seed yields one sequence of statements;
// adding, removing or reordering a draw changes every statement after it.
class Fuzzer {
public:
    // The generator is seeded once here and never reseeded, which is what makes a run repeatable.
    explicit Fuzzer(quint32 seed) : random_(seed) {}

    // bounded(4) == 0 sends about one statement in four to randomCall; the rest mutate a seed
    // statement picked uniformly from kSeeds.
    QString next() {
        if (random_.bounded(4) == 0)
            return randomCall();
        return mutate(QLatin1String(kSeeds[random_.bounded(int(std::size(kSeeds)))]));
    }

private:
    // N is deduced from the array reference, so the bound always equals the array's length and an
    // index can never run past the end.
    template <size_t N> QString pick(const char* const (&list)[N]) {
        return QLatin1String(list[random_.bounded(int(N))]);
    }

    // F(a, b, ...) with extreme arguments, sometimes nested, sometimes unclosed.
    QString randomCall(int depth = 0) {
        // Each argument is either a plain entry of kArguments or, sometimes, another call.
        QStringList args;
        // n ranges from 0 to 3, so calls with no arguments, such as SMALLINT(), are produced too.
        const int n = random_.bounded(4);
        // A nested call is drawn with chance one in four, and only while depth < 2, so nesting
        // stops two levels below the top, e.g. CHAR(MOD(DAYS('a'), 1)).
        for (int i = 0; i < n; ++i)
            args << (depth < 2 && random_.bounded(4) == 0 ? randomCall(depth + 1)
                                                          : pick(kArguments));
        // A call with no arguments yields just the name and an opening parenthesis, as in DEC(.
        QString call = pick(kFunctions) + QLatin1Char('(') + args.join(QStringLiteral(", "));
        // About one call in ten stays unclosed; inside a nested call, the outer call's closing
        // parenthesis then closes the inner one instead.
        if (random_.bounded(10) != 0)
            call += QLatin1Char(')');
        // Nested calls return bare text, so only the top-level call gets the trailing operand and
        // the SELECT wrapper.
        if (depth > 0)
            return call;
        // One top-level call in three gets a trailing operand, e.g. " + 1E308 DAYS" or " + 'a' (",
        // which mixes arithmetic with a labeled duration or a stray token.
        if (random_.bounded(3) == 0)
            call += QStringLiteral(" + %1 %2").arg(pick(kArguments), pick(kVocabulary));
        return QStringLiteral("SELECT %1 FROM SYSIBM.SYSDUMMY1").arg(call);
    }

    // Edits a tokenized seed and rejoins it; the edits run in sequence, so later ones see the list
    // as earlier ones left it.
    QString mutate(const QString& seed) {
        sample::sql::Tokens t = sample::sql::tokenize(seed);
        // One to three edits per statement.
        const int edits = 1 + random_.bounded(3);
        // The loop stops early if erasing leaves no tokens, since every edit needs a valid
        // position.
        for (int e = 0; e < edits && !t.empty(); ++e) {
            // The position is drawn from the list's current size, which changes after each insert,
            // erase or truncation.
            const size_t at = size_t(random_.bounded(int(t.size())));
            switch (random_.bounded(5)) {
            case 0:
                // Removes the token, e.g. a closing parenthesis, which leaves a construct
                // unbalanced.
                t.erase(t.begin() + long(at));
                break;
            case 1:
                // Duplicates the token at that position, giving pairs such as "FROM FROM" or "-
                // -".
                t.insert(t.begin() + long(at), t[at]);
                break;
            case 2:
                // Inserts one vocabulary entry before the position; multi-word entries such as "AS
                // V (N, S)" add a whole clause in one edit.
                t.insert(t.begin() + long(at), sample::sql::word(pick(kVocabulary)));
                break;
            case 3:
                // Swaps with a second random position; when both draws match, the edit changes
                // nothing.
                std::swap(t[at], t[size_t(random_.bounded(int(t.size())))]);
                break;
            default:
                // Keeps tokens 0 through at and drops the rest, e.g. size 10 and at 3 leave 4
                // tokens, so the statement ends mid-construct.
                t.resize(at + 1);
            }
        }
        // Tokens are rejoined with single blanks, so original spacing is not kept; the leading
        // blank is then trimmed.
        QString sql;
        for (const auto& tok : t)
            sql += QLatin1Char(' ') + tok.text;
        return sql.trimmed();
    }

    QRandomGenerator random_;
};

// A statement's text as compared with what a message quotes: blanks and delimiters aside,
// upper case.
QString comparable(QString text) {
    // Removing blanks and double quotes makes "APP"."ORDERS" and APP . ORDERS both compare as
    // APP.ORDERS.
    text.remove(QRegularExpression(QStringLiteral("[\\s\"]")));
    // Upper-casing lets a name the statement wrote in lower case match the folded form a message
    // quotes.
    return text.toUpper();
}

// The names and tokens a message quotes that the statement never contained (DB2's own
// markers aside): a message speaks only of what the administrator sent.
QStringList quotedButNotSent(const QString& message, const QString& sql) {
    // Only messages with these codes are checked; for any other code the function returns an empty
    // list without looking at quotes.
    static const QRegularExpression quotedCodes(QStringLiteral("^SQL0(104|007|107|204|206|440)N"));
    if (!quotedCodes.match(message).hasMatch())
        return {};
    // Captures the text between each pair of double quotes in the message.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    const QString sent = comparable(sql);
    QStringList strays;
    int checked = 0;
    // At most the first two quoted strings are examined, and checked also counts skipped markers,
    // so a marker uses up one of the two.
    for (auto it = quoted.globalMatch(message); it.hasNext() && checked < 2; ++checked) {
        const QString q = comparable(it.next().captured(1));
        // Empty quotes and the listed fixed words and markers are not names from the statement and
        // are skipped.
        if (q.isEmpty() || q == QLatin1String("END-OF-STATEMENT") ||
            q == QLatin1String("BEGIN-OF-STATEMENT") || q == QLatin1String("FUNCTION") ||
            q == QLatin1String("<END-OF-STATEMENT>") || q == QLatin1String("128"))
            continue;
        // The test is a substring test on normalized text, so a quoted AB passes when the
        // statement contains TAB.
        if (!sent.contains(q))
            strays << q;
    }
    return strays;
}

} // namespace

class TranslatorFuzz : public SampleTest {};

TEST_F(TranslatorFuzz, MalformedAndExtremeStatementsFailDb2Style) {
    // Catalog row count taken before the run; the final check compares against it to show that no
    // statement changed the catalog.
    const qint64 before =
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES")).rows[0][0].toLongLong();
    // Requires SQL, four or five digits and N, two blanks, the text, two blanks, then SQLSTATE=
    // and five word characters at the very end.
    static const QRegularExpression db2Form(QStringLiteral("^SQL\\d{4,5}N  .*  SQLSTATE=\\w{5}$"));
    // A fixed number of statements from a fixed seed: the same run on every machine. By hand:
    // VQ_FUZZ_SEED, VQ_FUZZ_COUNT, and VQ_FUZZ_MS as the ceiling (alone, it runs that long).
    bool ok = false;
    // ok stays false when the variable is unset or not a number, and the default seed is used
    // instead.
    const quint32 seed = qEnvironmentVariable("VQ_FUZZ_SEED").toUInt(&ok);
    // qEnvironmentVariableIntValue gives 0 for an unset or non-numeric variable, and 0 means not
    // given here.
    const int count = qEnvironmentVariableIntValue("VQ_FUZZ_COUNT");
    const int budgetMs = qEnvironmentVariableIntValue("VQ_FUZZ_MS");
    // A count takes precedence; a time budget alone lifts the count limit so time ends the run;
    // with neither set, kDefaultStatements applies.
    const int limit = count > 0      ? count
                      : budgetMs > 0 ? std::numeric_limits<int>::max()
                                     : kDefaultStatements;
    Fuzzer fuzzer(ok ? seed : 20261212);
    QElapsedTimer clock;
    clock.start();
    int statements = 0;
    // DB2 answers each with a code of its own: no statement is a system error.
    QStringList systemErrors;
    // DB2 names what precedes an unexpected token, or BEGIN-OF-STATEMENT.
    QStringList emptyPreceding;
    // Stops at the statement limit or the time ceiling: the budget if set, otherwise 60000 ms.
    while (statements < limit && clock.elapsed() < (budgetMs > 0 ? budgetMs : 60000)) {
        const QString sql = fuzzer.next();
        ++statements;
        try {
            // Up to five rows are read so that errors raised while fetching, not only while
            // preparing, are caught here as well.
            db::Dataset ds = connection.openQuery(sql);
            for (int row = 0; row < 5 && !ds.eof(); ++row)
                ds.next();
        } catch (const db::DbError& e) {
            const QString m = e.message();
            // The assertion stops the test at the first malformed message and prints both the
            // statement and the message.
            ASSERT_TRUE(db2Form.match(m).hasMatch()) << sql.toStdString() << "\n"
                                                     << m.toStdString();
            // Words from the underlying engine and its functions that must never reach a message.
            for (const char* leak :
                 {"db2_", "DB2_", "sqlite", "syntax error", "misuse", "COLLATE", "\u2064"})
                ASSERT_FALSE(m.contains(QString::fromUtf8(leak))) << sql.toStdString() << "\n"
                                                                  << m.toStdString();
            // Any quoted name or token the statement never contained fails the test at once.
            ASSERT_EQ(quotedButNotSent(m, sql), QStringList()) << sql.toStdString() << "\n"
                                                               << m.toStdString();
            // SQL0901N messages are collected rather than asserted, so the run continues; up to 20
            // are kept and reported together with their statement numbers.
            if (m.startsWith(QLatin1String("SQL0901N")) && systemErrors.size() < 20)
                systemErrors << QStringLiteral("#%1: %2\n%3").arg(statements).arg(sql, m);
            // Collected the same way: a message naming an empty preceding token, which the comment
            // above rules out.
            if (m.contains(QLatin1String("was found following \"\".")) &&
                emptyPreceding.size() < 20)
                emptyPreceding << QStringLiteral("#%1: %2\n%3").arg(statements).arg(sql, m);
        }
    }
    // With the default limit of 1500, at least 100 statements must finish before the ceiling; this
    // catches runs the clock cuts short.
    EXPECT_GE(statements, std::min(limit, 100));
    // The collected cases are joined into one string so a failure prints all of them at once.
    EXPECT_EQ(systemErrors.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(emptyPreceding.join(QLatin1Char('\n')).toStdString(), "");
    // Records how many statements ran as a property of the test result.
    RecordProperty("statements", statements);
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES")).rows[0][0].toLongLong(),
              before);
}

// Classes of statements the fuzzing found failing as system errors: each fails with DB2's
// own code, and its near misses run.
TEST_F(TranslatorFuzz, FoundClassesFailWithDb2Codes) {
    // One statement, a label for the failure output, and the prefix its message must start with.
    struct Case {
        const char* what;
        const char* sql;
        const char* code; // the message starts with it
    };
    // Some prefixes are a full message up to a quoted token, others only the code when the exact
    // wording does not matter.
    const Case cases[] = {
        // OVER after anything but an aggregate or OLAP function is a correlation name.
        {"scalar function with a window",
         "SELECT MOD(1, 2) OVER (ORDER BY TABNAME) FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"(\" was found following \"OVER\"."},
        {"function of no arguments with a window",
         "SELECT SMALLINT() OVER (ORDER BY TABNAME) FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"(\" was found following \"OVER\"."},
        {"cast with a window", "SELECT CAST(CARD AS INTEGER) OVER () FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"(\" was found following \"OVER\"."},
        {"special register with a named window",
         "SELECT CURRENT TIMESTAMP OVER X FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"X\" was found following \"OVER\"."},
        {"special register with a window", "SELECT USER OVER (ORDER BY 1) FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"(\" was found following \"OVER\"."},
        {"aggregate of distinct values over a window",
         "SELECT COUNT(DISTINCT TABNAME) OVER () FROM SYSCAT.TABLES",
         "SQL0441N  Invalid use of keyword DISTINCT or ALL with function \"COUNT\"."},
        // CURRENT starts a special register's name.
        {"CURRENT before a parenthesis", "SELECT CURRENT (1, - 7 DAYS) FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"(\" was found following \"CURRENT\"."},
        {"CURRENT at the end", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 = CURRENT",
         "SQL0104N  An unexpected token \"END-OF-STATEMENT\" was found following \"CURRENT\"."},
        // A labeled duration is added to or subtracted from a date-time, never signed alone.
        {"signed duration of a string as an argument",
         "SELECT CHAR(1, - ('x') MICROSECONDS) FROM SYSIBM.SYSDUMMY1", "SQL0182N"},
        {"signed duration in the select list", "SELECT - 7 DAYS FROM SYSIBM.SYSDUMMY1", "SQL0182N"},
        {"signed duration in a comparison",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE CURRENT DATE > + 1 MONTH", "SQL0182N"},
        // What follows a prefix sign starts with no sign of its own.
        {"two signs before a special register in GROUP BY",
         "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY + + CURRENT MEMBER",
         "SQL0104N  An unexpected token \"+\" was found following \"+\"."},
        {"two signs in a CUBE", "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY CUBE(- - 1)",
         "SQL0104N  An unexpected token \"-\" was found following \"-\"."},
        {"a prefix sign before a negative constant", "SELECT - -1 FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"-\" was found following \"-\"."},
        {"two signs after an operator", "SELECT CARD * - + 2 FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"+\" was found following \"-\"."},
        {"two signs after a keyword", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 = 1 AND + - 1 < 0",
         "SQL0104N  An unexpected token \"-\" was found following \"+\"."},
        // A row compares with a fullselect only; a row of VALUES takes no predicate.
        {"row of VALUES before IN", "VALUES (1, 'a') IN (2, 'b')",
         "SQL0104N  An unexpected token \"IN\" was found following \")\"."},
        {"second row of VALUES before IN", "VALUES (0, 'z'), (1, 'a') IN (2, 'b')",
         "SQL0104N  An unexpected token \"IN\" was found following \")\"."},
        {"row IN a list", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE (1, 'a') IN (2, 'b')",
         "SQL0104N  An unexpected token \"2\" was found following \"(\"."},
        {"row as an element of an IN list", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 IN ((1, 2))",
         "SQL0104N  An unexpected token \",\" was found following \"1\"."},
        {"row IN a fullselect of one column",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE (1, 2) IN (SELECT 1 FROM SYSIBM.SYSDUMMY1)",
         "SQL0216N"},
        // FETCH FIRST counts rows with an integer constant.
        {"FETCH FIRST a decimal number of rows",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 FETCH FIRST 1.5 ROWS ONLY",
         "SQL0104N  An unexpected token \"1.5\" was found following \"FIRST\"."},
        {"FETCH FIRST past the largest integer",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 FETCH FIRST 99999999999999999999 ROWS ONLY",
         "SQL0104N  An unexpected token \"99999999999999999999\""},
        // Common table expressions have names of their own and do not read themselves here.
        {"common table expression named twice",
         "WITH X AS (SELECT 1 A FROM SYSIBM.SYSDUMMY1), X AS (SELECT 2 A FROM SYSIBM.SYSDUMMY1) "
         "SELECT * FROM X",
         "SQL0340N  The common table expression \"X\""},
        {"common table expression reading itself", "WITH X AS (SELECT * FROM X) SELECT * FROM X",
         "SQL0345N  The fullselect of the recursive common table expression \"X\""},
        // A column list names every column of its fullselect, no more and no fewer.
        {"common table expression naming more columns",
         "WITH X (A, B) AS (SELECT 1 FROM SYSIBM.SYSDUMMY1) SELECT * FROM X",
         "SQL0158N  The number of columns specified for \"X\" is not the same as the number of "
         "columns in the result table."},
        {"second common table expression naming fewer columns",
         "WITH Y AS (SELECT 1 A FROM SYSIBM.SYSDUMMY1), \"x\" (A) AS (SELECT A, A FROM Y) "
         "SELECT * FROM \"x\"",
         "SQL0158N  The number of columns specified for \"x\""},
        {"common table expression over a union",
         "WITH x (A, B) AS (SELECT 1 FROM SYSIBM.SYSDUMMY1 UNION SELECT 2 FROM "
         "SYSIBM.SYSDUMMY1) SELECT * FROM X",
         "SQL0158N  The number of columns specified for \"X\""},
        {"correlation clause naming more columns",
         "SELECT * FROM (SELECT 1 FROM SYSIBM.SYSDUMMY1) AS T (A, B)",
         "SQL0158N  The number of columns specified for \"T\""},
        {"joined correlation clause without AS naming fewer columns",
         "SELECT * FROM SYSIBM.SYSDUMMY1 D JOIN (SELECT DISTINCT 1, 2 FROM SYSIBM.SYSDUMMY1) U (A) "
         "ON 1 = 1",
         "SQL0158N  The number of columns specified for \"U\""},
        {"correlation clause of VALUES naming fewer columns",
         "SELECT * FROM (VALUES (1, 2), (3, 4)) AS V (A)",
         "SQL0158N  The number of columns specified for \"V\""},
        // Constants DB2 cannot read.
        {"hexadecimal constant of an odd length", "SELECT X'0' FROM SYSIBM.SYSDUMMY1",
         "SQL0110N  X'0' is an invalid hexadecimal constant."},
        {"exponent without digits", "SELECT 1.5E FROM SYSIBM.SYSDUMMY1",
         "SQL0103N  The numeric literal \"1.5E\" is not valid."},
    };
    // failure returns the message of a failing statement and an empty string when the statement
    // runs, as the loop over runs relies on.
    for (const Case& c : cases) {
        const QString message = failure(QLatin1String(c.sql));
        EXPECT_TRUE(message.startsWith(QLatin1String(c.code)))
            << c.what << ": " << c.sql << "\n  gave: " << message.toStdString();
    }
    // Near misses of the cases above, each of which must run without error.
    const char* const runs[] = {
        "SELECT COUNT(*) OVER (), RANK() OVER (ORDER BY TABNAME), LAG(TABNAME) OVER (ORDER BY "
        "TABNAME), SUM(CARD) OVER (PARTITION BY TABSCHEMA) FROM SYSCAT.TABLES",
        "SELECT CURRENT TIMESTAMP - 7 DAYS, CURRENT DATE + 1 MONTH - 2 DAYS, CASE WHEN 1 = 1 THEN "
        "CURRENT DATE - 1 DAY END FROM SYSIBM.SYSDUMMY1",
        "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE (1, 'Y') IN (SELECT 1, IBMREQD FROM "
        "SYSIBM.SYSDUMMY1)",
        "VALUES (1, 'a'), (2, 'b')",
        "SELECT X'00', 1.5E3 FROM SYSIBM.SYSDUMMY1 FETCH FIRST 3 ROWS ONLY",
        "WITH X (A, B) AS (SELECT 1, 'b' FROM SYSIBM.SYSDUMMY1) SELECT A, B FROM X",
        "WITH X (A) AS (SELECT * FROM SYSIBM.SYSDUMMY1) SELECT A FROM X",
        "SELECT T.A, T.B FROM (SELECT 1, 2 FROM SYSIBM.SYSDUMMY1) AS T (A, B)",
        "SELECT V.B FROM (VALUES (1, 2), (3, 4)) V (A, B) WHERE V.A = 3",
        "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 IN (SELECT 1 FROM SYSIBM.SYSDUMMY1) AND (1 = 1)",
    };
    for (const char* sql : runs)
        EXPECT_EQ(failure(QLatin1String(sql)), QString()) << sql;
    // A sign after an operand adds or subtracts; the one after it is the prefix.
    const Result signs =
        query(QStringLiteral("SELECT 1 - -1, 2 + +3, 4 - - 1, (- 2) * -3 FROM SYSIBM.SYSDUMMY1"));
    // Expected values: 1 - -1 = 2, 2 + +3 = 5, 4 - - 1 = 5, (-2) * -3 = 6.
    ASSERT_EQ(signs.rows.size(), 1u);
    EXPECT_EQ(signs.rows[0], std::vector<QVariant>({2, 5, 5, 6}));
    // A correlation clause names the derived table's columns, in order.
    const Result named = query(QStringLiteral(
        "SELECT * FROM (SELECT 'x', 2 FROM SYSIBM.SYSDUMMY1 UNION ALL SELECT 'y', 3 FROM "
        "SYSIBM.SYSDUMMY1) AS T (S, N) WHERE T.N > 2"));
    // The union gives ('x', 2) and ('y', 3), and N > 2 keeps only ('y', 3), under the names S and
    // N from the clause.
    EXPECT_EQ(named.columns, QStringList({QStringLiteral("S"), QStringLiteral("N")}));
    ASSERT_EQ(named.rows.size(), 1u);
    EXPECT_EQ(named.rows[0][0].toString(), QStringLiteral("y"));
    EXPECT_EQ(named.rows[0][1].toInt(), 3);
    // An operand of UNION, EXCEPT or INTERSECT sorts and cuts its own rows; an ORDER BY at
    // the end sorts the whole result.
    const auto column = [this](const char* sql) {
        // Collects the first column of every row as text, in result order.
        QStringList values;
        for (const auto& row : query(QLatin1String(sql)).rows)
            values << row[0].toString();
        return values;
    };
    const QStringList names = column("SELECT TABNAME FROM SYSCAT.TABLES ORDER BY TABNAME");
    // At least three names are needed so that cutting the first set case to two rows, and the
    // intersect's last name, each pick out something specific.
    ASSERT_GE(names.size(), 3);
    // The table with the largest CARD, with ties broken by name, as the one row the second set
    // case keeps.
    const QStringList byCard =
        column("SELECT TABNAME FROM SYSCAT.TABLES ORDER BY CARD DESC, TABNAME FETCH FIRST 1 ROW "
               "ONLY");
    struct SetCase {
        const char* sql;
        QStringList rows; // in order
    };
    // First case: the operand keeps names[0] and names[1], adds '~', and the final descending sort
    // puts '~' first. Second case: '~' union the top table by CARD, minus '!', sorted ascending.
    // Third case: the last name intersected with all names. Fourth case: 2 union 1, sorted.
    const SetCase setCases[] = {
        {"SELECT TABNAME FROM SYSCAT.TABLES ORDER BY TABNAME FETCH FIRST 2 ROWS ONLY UNION ALL "
         "SELECT '~' FROM SYSIBM.SYSDUMMY1 ORDER BY 1 DESC",
         {QStringLiteral("~"), names[1], names[0]}},
        {"SELECT '~' FROM SYSIBM.SYSDUMMY1 UNION SELECT TABNAME FROM SYSCAT.TABLES ORDER BY "
         "CARD DESC, TABNAME FETCH FIRST 1 ROW ONLY EXCEPT SELECT '!' FROM SYSIBM.SYSDUMMY1 "
         "ORDER BY 1",
         {byCard[0], QStringLiteral("~")}},
        {"SELECT T FROM (SELECT TABNAME T FROM SYSCAT.TABLES ORDER BY 1 DESC FETCH FIRST 1 ROW "
         "ONLY INTERSECT SELECT TABNAME FROM SYSCAT.TABLES) AS U",
         {names.last()}},
        {"SELECT 2 FROM SYSIBM.SYSDUMMY1 ORDER BY 1 UNION SELECT 1 FROM SYSIBM.SYSDUMMY1 ORDER BY "
         "1",
         {QStringLiteral("1"), QStringLiteral("2")}},
    };
    for (const SetCase& c : setCases) {
        const QString error = failure(QLatin1String(c.sql));
        EXPECT_EQ(error, QString()) << c.sql;
        // Rows are compared only when the statement ran, so a failing case is reported once.
        if (error.isEmpty()) {
            EXPECT_EQ(column(c.sql), c.rows) << c.sql;
        }
    }
    // Cutting the first operand of a union must not change the result's column names from those of
    // the plain SELECT.
    EXPECT_EQ(query(QStringLiteral("SELECT 1 + 1 FROM SYSIBM.SYSDUMMY1 FETCH FIRST 1 ROW ONLY "
                                   "UNION ALL SELECT 3 FROM SYSIBM.SYSDUMMY1"))
                  .columns,
              query(QStringLiteral("SELECT 1 + 1 FROM SYSIBM.SYSDUMMY1")).columns);
    // The grand total of a CUBE is one group, which HAVING keeps or drops like the others.
    const Result total =
        query(QStringLiteral("SELECT TABSCHEMA FROM SYSCAT.TABLES GROUP BY CUBE(TABSCHEMA) HAVING "
                             "COUNT(*) = (SELECT COUNT(*) FROM SYSCAT.TABLES)"));
    // CUBE(TABSCHEMA) adds a grand-total group with a null TABSCHEMA, and only that group has a
    // count equal to the whole catalog.
    ASSERT_EQ(total.rows.size(), 1u);
    EXPECT_TRUE(total.rows[0][0].isNull());
    const qint64 schemas =
        query(QStringLiteral("SELECT COUNT(DISTINCT TABSCHEMA) FROM SYSCAT.TABLES"))
            .rows[0][0]
            .toLongLong();
    // With HAVING COUNT(*) > 0 every group survives: one per schema plus the grand total.
    EXPECT_EQ(qint64(query(QStringLiteral("SELECT TABSCHEMA FROM SYSCAT.TABLES GROUP BY "
                                          "CUBE(TABSCHEMA) HAVING COUNT(*) > 0"))
                         .rows.size()),
              schemas + 1);
}
