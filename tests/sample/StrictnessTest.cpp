#include "SampleFixture.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QRegularExpression>
#include <QTime>
#include <time.h>

// The stand-in refuses what DB2 10.1 refuses and hands out values in DB2's types and forms.
class Strictness : public SampleTest {};

TEST_F(Strictness, RefusesWhatDb2Refuses) {
    struct Case {
        const char* what;
        const char* sql;
        const char* code; // the message starts with it
    };
    const Case cases[] = {
        {"LIMIT", "SELECT TABNAME FROM SYSCAT.TABLES LIMIT 3", "SQL0104N"},
        {"LIMIT OFFSET", "SELECT TABNAME FROM SYSCAT.TABLES ORDER BY 1 LIMIT 3 OFFSET 2",
         "SQL0104N"},
        {"==", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 == 1", "SQL0104N"},
        {"%", "SELECT 7 % 2 FROM SYSIBM.SYSDUMMY1", "SQL0104N"},
        {"backquotes", "SELECT `TABNAME` FROM SYSCAT.TABLES", "SQL0104N"},
        {"GLOB", "SELECT 1 FROM SYSCAT.TABLES WHERE TABNAME GLOB 'A*'", "SQL0104N"},
        {"IS a value", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE IBMREQD IS 'Y'", "SQL0104N"},
        {"COLLATE", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE IBMREQD = 'y' COLLATE NOCASE",
         "SQL0104N"},
        {"SQLite function", "SELECT IFNULL(NULL, 1) FROM SYSIBM.SYSDUMMY1", "SQL0440N"},
        {"SQLite date function", "SELECT STRFTIME('%Y', 'now') FROM SYSIBM.SYSDUMMY1", "SQL0440N"},
        {"the stand-in's own function", "SELECT DB2_DEC(1, 5, 2) FROM SYSIBM.SYSDUMMY1",
         "SQL0440N"},
        {"integer division by zero", "SELECT 1 / 0 FROM SYSIBM.SYSDUMMY1", "SQL0801N"},
        {"division by a zero column", "SELECT CARD / (TBSPACEID - TBSPACEID) FROM SYSCAT.TABLES",
         "SQL0801N"},
        {"division by zero in WHERE", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 10 / (2 - 2) > 1",
         "SQL0801N"},
        {"double division by zero", "SELECT 1.5 / 0.0 FROM SYSIBM.SYSDUMMY1", "SQL0801N"},
        {"MOD by zero", "SELECT MOD(5, 0) FROM SYSIBM.SYSDUMMY1", "SQL0801N"},
        {"column neither grouped nor aggregated",
         "SELECT TABSCHEMA, TABNAME, COUNT(*) FROM SYSCAT.TABLES GROUP BY TABSCHEMA", "SQL0119N"},
        {"column beside an aggregate without GROUP BY",
         "SELECT TABNAME, COUNT(*) FROM SYSCAT.TABLES", "SQL0119N"},
        {"HAVING on an ungrouped column",
         "SELECT TABSCHEMA FROM SYSCAT.TABLES GROUP BY TABSCHEMA HAVING TABNAME > 'A'", "SQL0119N"},
        {"ungrouped column in a nested query",
         "SELECT * FROM (SELECT TYPE, TABNAME, MAX(CARD) C FROM SYSCAT.TABLES GROUP BY TYPE) X",
         "SQL0119N"},
        {"INTEGER out of range", "SELECT INTEGER(3000000000) FROM SYSIBM.SYSDUMMY1", "SQL0413N"},
        {"SMALLINT out of range", "SELECT SMALLINT(40000) FROM SYSIBM.SYSDUMMY1", "SQL0413N"},
        {"BIGINT out of range", "SELECT BIGINT(1E19) FROM SYSIBM.SYSDUMMY1", "SQL0413N"},
        {"CAST to INTEGER out of range",
         "SELECT CAST('2147483648' AS INTEGER) FROM SYSIBM.SYSDUMMY1", "SQL0413N"},
        {"INTEGER of text", "SELECT INTEGER('12x') FROM SYSIBM.SYSDUMMY1", "SQL0420N"},
        {"DECIMAL overflow", "SELECT DEC(1000, 5, 2) FROM SYSIBM.SYSDUMMY1", "SQL0413N"},
        {"30 February", "SELECT DATE('2026-02-30') FROM SYSIBM.SYSDUMMY1", "SQL0181N"},
        {"CAST of 30 February", "SELECT CAST('2026-02-30' AS DATE) FROM SYSIBM.SYSDUMMY1",
         "SQL0181N"},
        {"hour 25", "SELECT TIME('25:00:00') FROM SYSIBM.SYSDUMMY1", "SQL0181N"},
        {"timestamp month 13",
         "SELECT TIMESTAMP('2026-13-01-00.00.00.000000') FROM SYSIBM.SYSDUMMY1", "SQL0181N"},
        {"timestamp of nonsense", "SELECT TIMESTAMP('yesterday') FROM SYSIBM.SYSDUMMY1",
         "SQL0181N"},
        {"duration past year 9999", "SELECT DATE('9999-12-31') + 1 DAY FROM SYSIBM.SYSDUMMY1",
         "SQL0183N"},
        {"CHAR longer than 254", "SELECT CHAR('a', 2147483647) FROM SYSIBM.SYSDUMMY1", "SQL0171N"},
        {"CHAR of length 0", "SELECT CHAR('a', 0) FROM SYSIBM.SYSDUMMY1", "SQL0171N"},
        {"WITH ... DELETE",
         "WITH X AS (SELECT 1 A FROM SYSIBM.SYSDUMMY1) DELETE FROM SYSCAT.TABLES", "SQL0104N"},
        {"unclosed CAST", "SELECT CAST(1 AS INTEGER FROM SYSIBM.SYSDUMMY1", "SQL0104N"},
        {"stray parenthesis", "SELECT 1) FROM SYSIBM.SYSDUMMY1", "SQL0104N"},
        {"CUBE over many columns",
         "SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY CUBE(TABSCHEMA, TABNAME, TYPE, STATUS, "
         "OWNER, TBSPACE, CARD, NPAGES, FPAGES, COLCOUNT)",
         "SQL0101N"},
        {"subquery with two columns",
         "SELECT (SELECT TABNAME, TYPE FROM SYSCAT.TABLES FETCH FIRST 1 ROW ONLY) FROM "
         "SYSIBM.SYSDUMMY1",
         "SQL0412N"},
        {"ORDER BY past the columns", "SELECT TABNAME FROM SYSCAT.TABLES ORDER BY 2", "SQL0125N"},
        // Once killed the process: a CUBE whose select part is empty.
        {"GROUP BY CUBE outside a subselect", "SELECT (GROUP BY CUBE()) FROM SYSIBM.SYSDUMMY1",
         "SQL0104N"},
        {"CUBE of no column", "SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY CUBE()", "SQL0104N"},
        {"character DB2 does not know", "SELECT 1 \\ FROM SYSIBM.SYSDUMMY1", "SQL0007N"},
        {"row value in a select list", "SELECT (1, 2) FROM SYSIBM.SYSDUMMY1", "SQL0104N"},
        {"empty delimited identifier", "SELECT \"\" FROM SYSIBM.SYSDUMMY1", "SQL0113N"},
        {"ESCAPE of two characters",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' LIKE 'a' ESCAPE 'xx'", "SQL0130N"},
        {"ESCAPE of none", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' LIKE 'a' ESCAPE ''",
         "SQL0130N"},
        {"text after the statement", "SELECT 1 FROM SYSIBM.SYSDUMMY1; INTEGER('42')",
         "SQL0104N  An unexpected token \"INTEGER\" was found following \";\""},
        // Incomplete select lists and subselects without FROM: DB2 reads on for FROM.
        {"SELECT * alone", "SELECT *",
         "SQL0104N  An unexpected token \"END-OF-STATEMENT\" was found following \"*\""},
        {"SELECT DISTINCT * alone", "SELECT DISTINCT *", "SQL0104N"},
        {"FROM after the statement's end", "SELECT DISTINCT * ; FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \";\" was found following \"*\""},
        {"select list without FROM", "SELECT * , COUNT ( TABSCHEMA )", "SQL0104N"},
        {"SELECT without FROM", "SELECT 1", "SQL0104N"},
        {"subquery without FROM", "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE EXISTS (SELECT 1)",
         "SQL0104N  An unexpected token \")\" was found following \"1\""},
        {"empty select list", "SELECT FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"FROM\" was found following \"SELECT\""},
        {"* before other items", "SELECT *, 1 FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \",\" was found following \"*\""},
        {"* after other items", "SELECT IBMREQD, * FROM SYSIBM.SYSDUMMY1", "SQL0104N"},
        // HAVING without GROUP BY: the whole table is one group.
        {"* in a HAVING query", "SELECT * FROM SYSCAT.TABLES HAVING 1 = 1",
         "SQL0119N  An expression starting with \"TABSCHEMA\""},
        {"column in a HAVING query", "SELECT TABNAME FROM SYSCAT.TABLES HAVING COUNT(*) > 1",
         "SQL0119N"},
        {"COUNT(DISTINCT) of nothing", "SELECT COUNT(DISTINCT) FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \")\" was found following \"DISTINCT\""},
        {"COUNT(DISTINCT) of two", "SELECT COUNT(DISTINCT TABSCHEMA, TABNAME) FROM SYSCAT.TABLES",
         "SQL0440N"},
        {"named window", "SELECT RANK() OVER (W ORDER BY TABNAME) FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"W\" was found following \"(\""},
        // Numbers and date-times, and dates and times, neither compare nor unite.
        {"number compared with a timestamp column",
         "SELECT 1 FROM SYSCAT.TABLES WHERE CREATE_TIME = 1",
         "SQL0401N  The data types of the operands for the operation \"=\" are not compatible "
         "or comparable.  SQLSTATE=42818"},
        {"date register compared with a number",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE CURRENT DATE > 5", "SQL0401N"},
        {"date compared with a time",
         "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE DATE('2026-01-01') <> CURRENT TIME", "SQL0401N"},
        {"qualified columns of a join",
         "SELECT 1 FROM SYSCAT.TABLES T JOIN SYSCAT.INDEXES I ON T.CARD = I.CREATE_TIME",
         "SQL0401N"},
        {"timestamp between numbers",
         "SELECT 1 FROM SYSCAT.TABLES WHERE CREATE_TIME NOT BETWEEN 1 AND 2", "SQL0401N"},
        {"number in a list of dates",
         "SELECT 1 FROM SYSCAT.TABLES WHERE ALTER_TIME IN (CURRENT TIMESTAMP, 7)", "SQL0401N"},
        {"cast to a date compared with a number",
         "SELECT 1 FROM SYSCAT.TABLES WHERE CAST('2026-01-01' AS DATE) = CARD", "SQL0401N"},
        {"union of a number and a timestamp",
         "SELECT CARD FROM SYSCAT.TABLES UNION SELECT CREATE_TIME FROM SYSCAT.TABLES",
         "SQL0415N  The data types of corresponding columns are not compatible"},
        {"rows of a number and a date", "VALUES (1, 'a'), (CURRENT DATE, 'b')", "SQL0415N"},
        // ORDER BY of a set operation names its result columns.
        {"ORDER BY a name only the first operand gives",
         "SELECT TABNAME FROM SYSCAT.TABLES UNION SELECT VIEWNAME FROM SYSCAT.VIEWS ORDER BY "
         "TABNAME",
         "SQL0206N  \"TABNAME\" is not valid in the context where it is used."},
        {"ORDER BY a column of an operand's table",
         "SELECT TABNAME FROM SYSCAT.TABLES UNION ALL SELECT TABNAME FROM SYSCAT.TABLES ORDER BY "
         "CARD DESC",
         "SQL0206N  \"CARD\""},
        {"select-list alias in WHERE", "SELECT TABNAME AS N FROM SYSCAT.TABLES WHERE N = 'X'",
         "SQL0206N  \"N\" is not valid in the context where it is used."},
        // A date-time takes durations, not numbers; a string added to a number is cast.
        {"date plus a number", "SELECT CURRENT DATE + 1 FROM SYSIBM.SYSDUMMY1",
         "SQL0182N  An expression with a datetime value or a labeled duration is not valid."},
        {"timestamp column minus a number", "SELECT CREATE_TIME - 1 FROM SYSCAT.TABLES",
         "SQL0182N"},
        {"date times a number", "SELECT CURRENT DATE * 2 FROM SYSIBM.SYSDUMMY1", "SQL0402N"},
        {"number plus text", "SELECT CARD + 'x' FROM SYSCAT.TABLES",
         "SQL0420N  Invalid character found in a character string argument of the function "
         "\"DECFLOAT\"."},
        {"SUBSTR from 0", "SELECT SUBSTR('abc', 0) FROM SYSIBM.SYSDUMMY1", "SQL0138N"},
        {"SUBSTR from before the start", "SELECT SUBSTR(TABNAME, -2, 1) FROM SYSCAT.TABLES",
         "SQL0138N"},
        {"SUBSTR of a negative length", "SELECT SUBSTR('abc', 1, -1) FROM SYSIBM.SYSDUMMY1",
         "SQL0138N"},
        {"LEFT of a negative length", "SELECT LEFT('abc', -1) FROM SYSIBM.SYSDUMMY1",
         "SQL0138N  A numeric argument of a built-in string function is out of range."},
        {"named window without parentheses", "SELECT COUNT(*) OVER W FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \"W\" was found following \"OVER\""},
        {"text after FETCH FIRST", "SELECT TABNAME FROM SYSCAT.TABLES FETCH FIRST 3 ROWS ONLY -1",
         "SQL0104N"},
        {"parentheses after a CUBE",
         "SELECT COUNT(*) N FROM SYSIBMADM.DBCFG GROUP BY CUBE (DBPARTITIONNUM) ( )",
         "SQL0104N  An unexpected token \"(\" was found following \")\""},
        {"ORDER BY a column the groups do not keep",
         "SELECT TABSCHEMA, COUNT(*) FROM SYSCAT.TABLES GROUP BY TABSCHEMA ORDER BY TABNAME",
         "SQL0119N  An expression starting with \"TABNAME\""},
        {"ORDER BY a column of the one group",
         "SELECT COUNT(*) FROM SYSCAT.TABLES HAVING COUNT(*) > 1 ORDER BY TABSCHEMA", "SQL0119N"},
        {"COUNT of nothing", "SELECT COUNT() FROM SYSCAT.TABLES",
         "SQL0104N  An unexpected token \")\" was found following \"(\""},
        {"WITH without a common table expression",
         "SELECT COUNT(*) FROM (WITH SNAP_GET_DB_V97('', -2)) AS T", "SQL0104N"},
        {"aggregate in GROUP BY", "SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY COUNT(*)",
         "SQL0120N"},
        // The operand of an aggregate function is no aggregate.
        {"aggregate of an aggregate", "SELECT MAX(COUNT(*)) FROM SYSCAT.TABLES GROUP BY TABSCHEMA",
         "SQL0112N  The operand of the aggregate function \"MAX\" includes an aggregate "
         "function, a scalar fullselect, or a subquery.  SQLSTATE=42607"},
        {"aggregate deep in an aggregate's operand",
         "SELECT SUM(CARD + AVG(NPAGES)) FROM SYSCAT.TABLES", "SQL0112N"},
        {"aggregate in HAVING's aggregate",
         "SELECT TABSCHEMA FROM SYSCAT.TABLES GROUP BY TABSCHEMA HAVING MIN(COUNT(*)) > 1",
         "SQL0112N  The operand of the aggregate function \"MIN\""},
    };
    for (const Case& c : cases) {
        const QString message = failure(QLatin1String(c.sql));
        EXPECT_TRUE(message.startsWith(QLatin1String(c.code)))
            << c.what << ": " << c.sql << "\n  gave: " << message.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^SQL\\d{4,5}N  .*  SQLSTATE=\\w{5}$"))
                        .match(message)
                        .hasMatch())
            << c.what << ": " << message.toStdString();
    }
    // The refused DELETE left the catalog alone.
    EXPECT_GT(query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES")).rows[0][0].toInt(), 0);
}

// LIKE ... ESCAPE as DB2 reads it: the escape character makes the %, _ or escape character
// after it an ordinary one, and may precede nothing else (SQL0130N, SQLSTATE 22025); an
// escape of other than one character is SQLSTATE 22019.
TEST_F(Strictness, LikeEscapeAsDb2ReadsIt) {
    struct Case {
        const char* predicate;
        const char* outcome; // the count of rows, or the start of the error
    };
    const Case cases[] = {
        {"'A_B' LIKE 'A!_B' ESCAPE '!'", "1"},
        {"'AXB' LIKE 'A!_B' ESCAPE '!'", "0"},
        {"'50%' LIKE '%!%' ESCAPE '!'", "1"},
        {"'50' LIKE '%!%' ESCAPE '!'", "0"},
        {"'A!B' LIKE 'A!!B' ESCAPE '!'", "1"},
        {"'AB' LIKE 'A!!B' ESCAPE '!'", "0"},
        {"'a%b' LIKE '%\\%%' ESCAPE '\\'", "1"},
        {"'\u00e9_x' LIKE '_!__' ESCAPE '!'", "1"},
        {"'ab' LIKE 'A%' ESCAPE '!'", "0"},
        {"'A_B' NOT LIKE 'A!_B' ESCAPE '!'", "0"},
        {"'AXB' NOT LIKE 'A!_B' ESCAPE '!'", "1"},
        {"'ABCB' LIKE '%B' ESCAPE '!'", "1"},
        {"'' LIKE '%' ESCAPE '!'", "1"},
        {"'a' LIKE 'a!b' ESCAPE '!'", "SQL0130N  The ESCAPE clause is not a single character, or "
                                      "the pattern string contains an invalid occurrence of the "
                                      "escape character.  SQLSTATE=22025"},
        {"'a' LIKE 'a!' ESCAPE '!'", "SQL0130N"},
        {"'a' NOT LIKE '!a' ESCAPE '!'", "SQL0130N"},
        {"'a' LIKE 'a' ESCAPE '!!'", "SQL0130N"},
    };
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 WHERE ") +
                            QString::fromUtf8(c.predicate);
        const QString outcome = QString::fromUtf8(c.outcome);
        if (outcome.startsWith(QLatin1String("SQL")))
            EXPECT_TRUE(failure(sql).startsWith(outcome))
                << c.predicate << "\n  gave: " << failure(sql).toStdString();
        else
            EXPECT_EQ(query(sql).rows[0][0].toString(), outcome) << c.predicate;
    }
    EXPECT_TRUE(failure(QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' LIKE 'a!b' "
                                       "ESCAPE '!'"))
                    .endsWith(QLatin1String("SQLSTATE=22025")));
    EXPECT_TRUE(failure(QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' LIKE 'a' "
                                       "ESCAPE 'xx'"))
                    .endsWith(QLatin1String("SQLSTATE=22019")));
    // On catalog rows: TS_ finds SYSCATSPACE as a pattern, not as a text.
    const auto count = [this](const char* condition) {
        return query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLESPACES WHERE ") +
                     QLatin1String(condition))
            .rows[0][0]
            .toInt();
    };
    EXPECT_EQ(count("UPPER(TBSPACE) LIKE '%TS_%'"), 6);
    EXPECT_EQ(count("UPPER(TBSPACE) LIKE '%TS!_%' ESCAPE '!'"), 5);
}

// Limits DB2 enforces on the text, and statements too complex to run: each refused with
// DB2's code, the deep ones in bounded time (time once grew with the square of the depth).
// The 2 MB limit counts UTF-8 bytes (three for most letters of Asian scripts, four for a
// character outside the BMP) and holds for every statement, however it is run.
TEST_F(Strictness, RefusesWhatPassesDb2Limits) {
    auto nested = [](int depth) {
        return QStringLiteral("SELECT ") + QString(depth, QLatin1Char('(')) + QStringLiteral("1") +
               QString(depth, QLatin1Char(')')) + QStringLiteral(" FROM SYSIBM.SYSDUMMY1");
    };
    QStringList unions;
    for (int k = 0; k < 600; ++k)
        unions << QStringLiteral("SELECT %1 FROM SYSIBM.SYSDUMMY1").arg(k);
    QStringList calls;
    for (int k = 0; k < 120; ++k)
        calls << QStringLiteral("COALESCE(");
    // A query whose comment holds the letters, padded with blanks to the size in UTF-8.
    auto ofUtf8Size = [](const QString& letters, qsizetype bytes) {
        const QString sql = QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 -- ") + letters;
        return sql + QString(bytes - sql.toUtf8().size(), QLatin1Char(' '));
    };
    const QString threeBytes(600000, QChar(0x4E2D));
    const QString fourBytes = QString::fromUcs4(U"\U0001F600", 1).repeated(450000);
    const QString pastTheLimit(2100000, QLatin1Char(' '));
    enum class Road { Query, Command };
    struct Case {
        const char* what;
        QString sql;
        const char* code; // the message starts with it; empty: the statement runs
        Road road = Road::Query;
    };
    const Case cases[] = {
        {"4,000 nested parentheses", nested(4000), "SQL0101N"},
        {"16,000 nested parentheses", nested(16000), "SQL0101N"},
        {"nested function calls",
         QStringLiteral("SELECT ") + calls.join(QString()) + QStringLiteral("1") +
             QString(120, QLatin1Char(')')) + QStringLiteral(" FROM SYSIBM.SYSDUMMY1"),
         "SQL0101N"},
        {"600 selects in a union", unions.join(QStringLiteral(" UNION ALL ")), "SQL0101N"},
        {"name of 129 bytes",
         QStringLiteral("SELECT 1 AS %1 FROM SYSIBM.SYSDUMMY1").arg(QString(129, QLatin1Char('A'))),
         "SQL0107N"},
        {"delimited name of 129 bytes (65 two-byte letters)",
         QStringLiteral("SELECT 1 AS \"%1\" FROM SYSIBM.SYSDUMMY1").arg(QString(65, QChar(0x00C9))),
         "SQL0107N"},
        {"statement past 2 MB",
         QStringLiteral("SELECT") + QString(2100000, QLatin1Char(' ')) +
             QStringLiteral("1 FROM SYSIBM.SYSDUMMY1"),
         "SQL0101N"},
        {"statement past 2 MB in UTF-8 (two-byte letters in a comment)",
         QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 -- ") + QString(1050000, QChar(0x00C9)),
         "SQL0101N"},
        {"2 MB in UTF-8 with three-byte letters", ofUtf8Size(threeBytes, 2097152), ""},
        {"a byte past 2 MB with three-byte letters", ofUtf8Size(threeBytes, 2097153), "SQL0101N"},
        {"2 MB in UTF-8 with characters outside the BMP", ofUtf8Size(fourBytes, 2097152), ""},
        {"a byte past 2 MB with characters outside the BMP", ofUtf8Size(fourBytes, 2097153),
         "SQL0101N"},
        {"INSERT past 2 MB opened as a query",
         QStringLiteral("INSERT INTO SYSCAT.TABLES (TABSCHEMA, TABNAME) VALUES ('A', 'B')") +
             pastTheLimit,
         "SQL0101N"},
        {"INSERT past 2 MB run as a command",
         QStringLiteral("INSERT INTO SYSCAT.TABLES (TABSCHEMA, TABNAME) VALUES ('A', 'B')") +
             pastTheLimit,
         "SQL0101N", Road::Command},
        {"CALL past 2 MB run as a command",
         QStringLiteral("CALL SYSPROC.ADMIN_CMD('FORCE APPLICATION (31)')") + pastTheLimit,
         "SQL0101N", Road::Command},
        {"query past 2 MB run as a command",
         QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1") + pastTheLimit, "SQL0101N",
         Road::Command},
        {"string constant of 32,673 bytes",
         QStringLiteral("SELECT LENGTH('%1') FROM SYSIBM.SYSDUMMY1")
             .arg(QString(32673, QLatin1Char('x'))),
         "SQL0102N"},
    };
    // The work of this thread alone: other programs on a loaded machine do not count.
    const auto cpuMilliseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
    for (const Case& c : cases) {
        const qint64 start = cpuMilliseconds();
        const QString message = c.road == Road::Query ? failure(c.sql) : rejection(c.sql);
        if (*c.code == '\0')
            EXPECT_EQ(message.toStdString(), "") << c.what;
        else
            EXPECT_TRUE(message.startsWith(QLatin1String(c.code)))
                << c.what << "\n  gave: " << message.toStdString();
        EXPECT_LT(cpuMilliseconds() - start, 3000) << c.what;
    }
    // Just inside the limits.
    const QString select = QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1");
    EXPECT_EQ(failure(select + QString(2097152 - select.size(), QLatin1Char(' '))), QString());
    EXPECT_EQ(failure(nested(40)), QString());
    EXPECT_EQ(failure(QStringLiteral("SELECT 1 AS %1 FROM SYSIBM.SYSDUMMY1")
                          .arg(QString(128, QLatin1Char('A')))),
              QString());
    EXPECT_EQ(failure(QStringLiteral("SELECT LENGTH('%1') FROM SYSIBM.SYSDUMMY1")
                          .arg(QString(32672, QLatin1Char('x')))),
              QString());
}

TEST_F(Strictness, MalformedOrExtremeStatementsFailWithoutCrashing) {
    // Each once read past the token list, trapped or overflowed.
    const char* const statements[] = {
        "SELECT CAST(1 AS FROM SYSIBM.SYSDUMMY1",
        "SELECT POSITION('a' IN 'b' FROM SYSIBM.SYSDUMMY1",
        "SELECT LOCATE('a', 'b' FROM SYSIBM.SYSDUMMY1",
        "SELECT POSSTR('a' FROM SYSIBM.SYSDUMMY1",
        "SELECT TIMESTAMPDIFF(4, CHAR(CURRENT TIMESTAMP - CURRENT TIMESTAMP) FROM "
        "SYSIBM.SYSDUMMY1",
        "SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY CUBE(TABSCHEMA",
        "SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY CUBE(TABSCHEMA, TABNAME, TYPE, STATUS, OWNER, "
        "TBSPACE, CARD, NPAGES, FPAGES, COLCOUNT, TABLEID, TBSPACEID, PARENTS, CHILDREN, SELFREFS, "
        "KEYCOLUMNS, KEYINDEXID, KEYUNIQUE, CHECKCOUNT, DATACAPTURE, CONST_CHECKED, PMAP_ID, "
        "PARTITION_MODE, LOG_ATTRIBUTE, PCTFREE, APPEND_MODE, REFRESH, LOCKSIZE, VOLATILE, "
        "ROW_FORMAT, PROPERTY, COMPRESSION, ACCESS_MODE)",
        "SELECT CHAR('a', 2147483647) FROM SYSIBM.SYSDUMMY1",
        "SELECT VARCHAR('a', -1) FROM SYSIBM.SYSDUMMY1",
        "SELECT DIGITS(-9223372036854775807 - 1) FROM SYSIBM.SYSDUMMY1",
        "SELECT INTEGER(1E300), BIGINT('99999999999999999999') FROM SYSIBM.SYSDUMMY1",
        "SELECT DEC(1E308, 31, 31), DEC(1, 2147483647, 0) FROM SYSIBM.SYSDUMMY1",
        "SELECT LOCATE('a', 'abc', -2147483648), LOCATE('a', 'abc', 9223372036854775807) FROM "
        "SYSIBM.SYSDUMMY1",
        "SELECT CURRENT TIMESTAMP + 9223372036854775807 HOURS FROM SYSIBM.SYSDUMMY1",
        "SELECT CURRENT TIMESTAMP - 9223372036854775807 MINUTES FROM SYSIBM.SYSDUMMY1",
        "SELECT TIME('10:00:00') + 9223372036854775807 SECONDS FROM SYSIBM.SYSDUMMY1",
        "SELECT TIMESTAMPDIFF(1, '99999999999999.999999') FROM SYSIBM.SYSDUMMY1",
        "SELECT MOD(-9223372036854775807 - 1, -1) FROM SYSIBM.SYSDUMMY1",
        "SELECT * FROM TABLE(SNAP_GET_DB_V97('', CAST(NULL AS BIGINT)",
    };
    static const QRegularExpression db2Form(QStringLiteral("^SQL\\d{4,5}N  .*  SQLSTATE=\\w{5}$"));
    for (const char* sql : statements) {
        const QString message = failure(QLatin1String(sql));
        EXPECT_TRUE(message.isEmpty() || db2Form.match(message).hasMatch())
            << sql << "\n"
            << message.toStdString();
    }
}

TEST_F(Strictness, AcceptsWhatDb2Accepts) {
    // Near misses of the refusals above: each runs on DB2.
    const char* const statements[] = {
        "SELECT TABSCHEMA, COUNT(*) FROM SYSCAT.TABLES GROUP BY TABSCHEMA",
        "SELECT T.TABSCHEMA, COUNT(*) N FROM SYSCAT.TABLES T GROUP BY T.TABSCHEMA ORDER BY N",
        "SELECT TABSCHEMA, MAX(CARD) FROM SYSCAT.TABLES GROUP BY TABSCHEMA HAVING COUNT(*) > 1",
        "SELECT UPPER(TABSCHEMA), COUNT(*) FROM SYSCAT.TABLES GROUP BY UPPER(TABSCHEMA)",
        "SELECT TABSCHEMA, CASE WHEN COUNT(*) > 2 THEN 'many' ELSE 'few' END AS HOWMANY FROM "
        "SYSCAT.TABLES GROUP BY TABSCHEMA",
        "SELECT COUNT(*), CAST(SUM(CARD) AS BIGINT) FROM SYSCAT.TABLES",
        "SELECT TABNAME, ROW_NUMBER() OVER (ORDER BY TABNAME) FROM SYSCAT.TABLES",
        "SELECT CARD / 1 FROM SYSCAT.TABLES",
        "SELECT MOD(-9223372036854775807 - 1, -1) FROM SYSIBM.SYSDUMMY1",
        "SELECT INTEGER(2147483647), SMALLINT(-32768) FROM SYSIBM.SYSDUMMY1",
        "SELECT DATE('2024-02-29'), TIME('24:00:00') FROM SYSIBM.SYSDUMMY1",
        "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE IBMREQD IS NOT NULL",
        "SELECT TABNAME FROM SYSCAT.TABLES FETCH FIRST 2 ROWS ONLY",
        "SELECT TABNAME FROM SYSCAT.TABLES FOR READ ONLY",
        "SELECT TABNAME FROM SYSCAT.TABLES FOR FETCH ONLY",
        "SELECT TABNAME FROM SYSCAT.TABLES ORDER BY 1 FETCH FIRST 1 ROW ONLY FOR READ ONLY "
        "OPTIMIZE FOR 1 ROW WITH UR",
        "SELECT * FROM (VALUES (1, 'a'), (2, 'b')) AS V (N, S) WHERE V.S = 'b'",
        "SELECT N FROM (VALUES 1, 2) X (N)",
        "SELECT TABNAME FROM SYSCAT.TABLES WITH RS USE AND KEEP SHARE LOCKS",
        "SELECT TABNAME FROM SYSCAT.TABLES FOR READ ONLY WITH RR USE AND KEEP EXCLUSIVE LOCKS",
        "SELECT 1 AS $A#1@ FROM SYSIBM.SYSDUMMY1 T#",
        "SELECT T.*, 1 FROM SYSIBM.SYSDUMMY1 T",
        "SELECT DISTINCT * FROM SYSIBM.SYSDUMMY1",
        "SELECT 1 FROM SYSCAT.TABLES HAVING 1 = 1",
        "SELECT COUNT(*) FROM SYSCAT.TABLES HAVING COUNT(*) > 1",
        "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY CUBE(CURRENT MEMBER)",
        "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY CUBE(DBPARTITIONNUM, CURRENT QUERY "
        "OPTIMIZATION, CURRENT TIMEZONE)",
        "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY 1",
        "SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY CUBE(CURRENT MEMBER, - CURRENT TIMEZONE, "
        "-1)",
        "WITH T (N) AS (SELECT 1 FROM SYSIBM.SYSDUMMY1), U AS (SELECT 2 M FROM SYSIBM.SYSDUMMY1) "
        "SELECT N, M FROM T, U",
        "SELECT TABSCHEMA S, COUNT(*) N FROM SYSCAT.TABLES GROUP BY TABSCHEMA ORDER BY N DESC, S, "
        "MAX(CARD), TABSCHEMA, 2",
        "SELECT UPPER(TABSCHEMA), COUNT(*) FROM SYSCAT.TABLES GROUP BY UPPER(TABSCHEMA) ORDER BY "
        "UPPER(TABSCHEMA)",
        "SELECT T.TABSCHEMA, COUNT(*) FROM SYSCAT.TABLES T GROUP BY T.TABSCHEMA ORDER BY "
        "T.TABSCHEMA",
        "SELECT TABNAME N FROM SYSCAT.TABLES UNION SELECT VIEWNAME AS N FROM SYSCAT.VIEWS ORDER "
        "BY N DESC",
        "SELECT TABNAME FROM SYSCAT.TABLES UNION SELECT VIEWNAME FROM SYSCAT.VIEWS ORDER BY 1",
        "SELECT T.TABNAME, COUNT(*) N FROM SYSCAT.TABLES T GROUP BY T.TABNAME UNION SELECT "
        "VIEWNAME TABNAME, 0 N FROM SYSCAT.VIEWS ORDER BY TABNAME, N",
        "SELECT TABNAME AS N FROM SYSCAT.TABLES WHERE TABNAME = 'X' ORDER BY N",
        "SELECT TABNAME AS TABSCHEMA FROM SYSCAT.TABLES WHERE TABSCHEMA = 'SYSCAT'",
        "SELECT CURRENT DATE + 1 DAY, CURRENT TIMESTAMP - 7 DAYS, CURRENT DATE - "
        "DATE('2026-01-01'), "
        "CARD + '5', 1 + 2 * 3 FROM SYSCAT.TABLES",
        // Strings compare with numbers and date-times; dates with timestamps.
        "SELECT 1 FROM SYSCAT.TABLES WHERE CARD = '5' AND CREATE_TIME > '2020-01-01'",
        "SELECT 1 FROM SYSCAT.TABLES WHERE CREATE_TIME > CURRENT TIMESTAMP - 7 DAYS",
        "SELECT 1 FROM SYSCAT.TABLES WHERE DATE(CREATE_TIME) = CURRENT DATE OR CREATE_TIME < "
        "CURRENT DATE",
        "SELECT 1 FROM SYSCAT.TABLES WHERE YEAR(CREATE_TIME) = 2026",
        "SELECT 1 FROM SYSCAT.TABLES WHERE CREATE_TIME BETWEEN '2020-01-01-00.00.00' AND CURRENT "
        "TIMESTAMP AND CARD BETWEEN 1 AND 10",
        "SELECT CARD FROM SYSCAT.TABLES UNION ALL SELECT COUNT(*) FROM SYSCAT.TABLES",
        "SELECT TABNAME, CREATE_TIME FROM SYSCAT.TABLES UNION SELECT 'x', CURRENT TIMESTAMP FROM "
        "SYSIBM.SYSDUMMY1",
        // An OLAP function over a group's aggregate, an aggregate of a nested query's.
        "SELECT TABSCHEMA, MAX(COUNT(*)) OVER () FROM SYSCAT.TABLES GROUP BY TABSCHEMA",
        "SELECT MAX(N) FROM (SELECT COUNT(*) N FROM SYSCAT.TABLES GROUP BY TABSCHEMA) AS G",
        "SELECT CURRENT CLIENT_ACCTNG, CLIENT APPLNAME, CURRENT CLIENT_USERID, CURRENT "
        "CLIENT_WRKSTNNAME, CURRENT DATE, CURRENT_DATE, CURRENT DBPARTITIONNUM, CURRENT DECFLOAT "
        "ROUNDING MODE, CURRENT DEFAULT TRANSFORM GROUP, CURRENT DEGREE, CURRENT EXPLAIN MODE, "
        "CURRENT EXPLAIN SNAPSHOT, CURRENT FEDERATED ASYNCHRONY, CURRENT IMPLICIT XMLPARSE "
        "OPTION, CURRENT ISOLATION, CURRENT LOCALE LC_MESSAGES, CURRENT LOCALE LC_TIME, CURRENT "
        "LOCK TIMEOUT, CURRENT MAINTAINED TABLE TYPES FOR OPTIMIZATION, CURRENT MDC ROLLOUT "
        "MODE, CURRENT MEMBER, CURRENT OPTIMIZATION PROFILE, CURRENT PACKAGE PATH, CURRENT PATH, "
        "CURRENT_PATH, CURRENT QUERY OPTIMIZATION, CURRENT REFRESH AGE, CURRENT SCHEMA, "
        "CURRENT_SCHEMA, CURRENT SERVER, CURRENT_SERVER, CURRENT TEMPORAL BUSINESS_TIME, CURRENT "
        "TEMPORAL SYSTEM_TIME, CURRENT TIME, CURRENT_TIME, CURRENT TIMESTAMP, CURRENT_TIMESTAMP, "
        "CURRENT TIMESTAMP(6), CURRENT TIMEZONE, CURRENT USER, CURRENT_USER, SESSION_USER, "
        "USER, SYSTEM_USER FROM SYSIBM.SYSDUMMY1",
    };
    for (const char* sql : statements)
        EXPECT_EQ(failure(QLatin1String(sql)), QString()) << sql;
}

// Grouping by a constant, a special register among them, forms one group; HAVING without
// GROUP BY treats the whole table as one group.
TEST_F(Strictness, ConstantGroupsAndHavingWithoutGroupBy) {
    const auto all = query(QStringLiteral("SELECT COUNT(*) FROM SYSIBMADM.DBCFG"));
    const auto byOne = query(QStringLiteral("SELECT COUNT(*) FROM SYSIBMADM.DBCFG GROUP BY 1"));
    ASSERT_EQ(byOne.rows.size(), 1u);
    EXPECT_EQ(byOne.rows[0][0], all.rows[0][0]);
    const auto cube = query(QStringLiteral(
        "SELECT CURRENT MEMBER M, COUNT(*) N FROM SYSIBMADM.DBCFG GROUP BY CUBE(CURRENT MEMBER)"));
    ASSERT_EQ(cube.rows.size(), 2u); // the member's group and the grand total
    EXPECT_EQ(cube.rows[0][1], all.rows[0][0]);
    EXPECT_EQ(cube.rows[1][1], all.rows[0][0]);
    const auto having =
        query(QStringLiteral("SELECT 'one group' FROM SYSCAT.TABLES HAVING COUNT(*) > 1"));
    EXPECT_EQ(having.rows.size(), 1u);
    EXPECT_TRUE(
        query(QStringLiteral("SELECT 1 FROM SYSCAT.TABLES HAVING COUNT(*) > 100000")).rows.empty());
    // No row at all still makes the one group.
    const struct {
        const char* sql;
        size_t rows;
    } empty[] = {
        {"SELECT COUNT(*) FROM SYSCAT.TABLES WHERE 1 = 0 HAVING COUNT(*) = 0", 1},
        {"SELECT 1 FROM SYSCAT.TABLES WHERE 1 = 0 HAVING COUNT(*) = 0", 1},
        {"SELECT DISTINCT 'none' AS N FROM SYSCAT.TABLES WHERE 1 = 0 HAVING MAX(CARD) IS NULL", 1},
        {"SELECT 1 FROM SYSCAT.TABLES WHERE 1 = 0 HAVING COUNT(*) > 0", 0},
    };
    for (const auto& c : empty) {
        const auto r = query(QLatin1String(c.sql));
        EXPECT_EQ(r.rows.size(), c.rows) << c.sql;
        if (!r.rows.empty()) {
            EXPECT_FALSE(r.rows[0][0].isNull()) << c.sql;
        }
    }
}

// DB2 holds NULL greater than any value: last in ascending order, first in descending, in
// a query's ORDER BY, a nested one's and an OLAP function's.
TEST_F(Strictness, NullsSortLastAscendingAndFirstDescending) {
    const QString values =
        QStringLiteral("(VALUES (2, 'b'), (CAST(NULL AS INTEGER), 'n'), (1, 'a')) AS V (N, S)");
    const struct {
        const char* sql; // %1: the rows
        const char* order;
    } cases[] = {
        {"SELECT S FROM %1 ORDER BY N", "abn"},
        {"SELECT S FROM %1 ORDER BY N ASC", "abn"},
        {"SELECT S FROM %1 ORDER BY N DESC", "nba"},
        {"SELECT S FROM %1 ORDER BY 1 DESC, N", "nba"},
        {"SELECT S FROM %1 ORDER BY S DESC, N DESC", "nba"},
        {"SELECT S FROM %1 ORDER BY ROW_NUMBER() OVER (ORDER BY N)", "abn"},
        {"SELECT S FROM %1 ORDER BY RANK() OVER (ORDER BY N DESC)", "nba"},
        {"SELECT S FROM (SELECT S FROM %1 ORDER BY N DESC FETCH FIRST 2 ROWS ONLY) AS F ORDER BY "
         "S",
         "bn"},
        {"SELECT S FROM %1 WHERE N IS NULL UNION ALL SELECT S FROM %1 WHERE N = 1 ORDER BY 1",
         "an"},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromLatin1(c.sql).arg(values);
        QString order;
        for (const auto& row : query(sql).rows)
            order += row[0].toString();
        EXPECT_EQ(order, QLatin1String(c.order)) << sql.toStdString();
    }
    const auto ranks = query(QStringLiteral("SELECT S, ROW_NUMBER() OVER (ORDER BY N), "
                                            "ROW_NUMBER() OVER (ORDER BY N DESC) FROM %1 ORDER "
                                            "BY S")
                                 .arg(values));
    ASSERT_EQ(ranks.rows.size(), 3u);
    EXPECT_EQ(ranks.rows[2][1].toInt(), 3); // n: last ascending
    EXPECT_EQ(ranks.rows[2][2].toInt(), 1); // n: first descending
}

// VALUES is a fullselect of its own: an operand of UNION, EXCEPT and INTERSECT, its rows
// ordered like any.
TEST_F(Strictness, ValuesJoinSetOperations) {
    const struct {
        const char* sql;
        size_t rows;
        QMetaType::Type type;
    } cases[] = {
        {"VALUES CURRENT DATE UNION ALL VALUES CURRENT DATE", 2, QMetaType::QDate},
        {"VALUES CURRENT TIME UNION VALUES CURRENT TIME", 1, QMetaType::QTime},
        {"VALUES CURRENT DATE UNION ALL SELECT DATE('2026-01-01') FROM SYSIBM.SYSDUMMY1", 2,
         QMetaType::QDate},
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 UNION ALL VALUES 2, 3", 3, QMetaType::LongLong},
        {"VALUES (1, 'a'), (2, 'b') EXCEPT VALUES (2, 'b')", 1, QMetaType::LongLong},
        {"VALUES 1, 2 INTERSECT VALUES 2", 1, QMetaType::LongLong},
    };
    for (const auto& c : cases) {
        try {
            const auto r = query(QLatin1String(c.sql));
            ASSERT_EQ(r.rows.size(), c.rows) << c.sql;
            EXPECT_EQ(r.rows[0][0].typeId(), int(c.type)) << c.sql;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.sql << "\n" << e.what();
        }
    }
    const auto ordered = query(QStringLiteral("VALUES 3, 1 UNION ALL VALUES 2 ORDER BY 1 DESC"));
    ASSERT_EQ(ordered.rows.size(), 3u);
    EXPECT_EQ(ordered.rows[0][0].toInt(), 3);
    EXPECT_EQ(ordered.rows[2][0].toInt(), 1);
    // A set operation's operands still unite only compatible columns.
    EXPECT_TRUE(failure(QStringLiteral("VALUES 1 UNION ALL VALUES CURRENT DATE"))
                    .startsWith(QLatin1String("SQL0415N")));
}

// VALUES stays a fullselect inside a derived table or a subquery: its set operations give
// DB2's rows, a VALUES of several rows after the operator is one operand, and the columns
// are numbered unless a correlation clause names them.
TEST_F(Strictness, ValuesSetOperationsInDerivedTables) {
    const struct {
        const char* sql;
        QStringList columns; // empty: not checked
        QStringList rows;    // each row's values joined by |, in order
    } cases[] = {
        {"SELECT * FROM (VALUES 1 UNION VALUES 2) AS T ORDER BY 1", {"1"}, {"1", "2"}},
        {"SELECT * FROM (VALUES 2 UNION ALL VALUES 1) T (N) ORDER BY N DESC", {"N"}, {"2", "1"}},
        {"SELECT T.S, T.N FROM (VALUES (1, 'a') UNION ALL VALUES (2, 'b'), (3, 'c')) AS T (N, S) "
         "ORDER BY T.N",
         {"S", "N"},
         {"a|1", "b|2", "c|3"}},
        {"SELECT * FROM (VALUES 'a' UNION SELECT 'b' FROM SYSIBM.SYSDUMMY1) AS T ORDER BY 1",
         {"1"},
         {"a", "b"}},
        {"SELECT * FROM (VALUES 2 UNION VALUES 1, 1) AS T ORDER BY 1", {}, {"1", "2"}},
        {"SELECT * FROM (VALUES 1, 1 UNION VALUES 2) AS T ORDER BY 1", {}, {"1", "2"}},
        {"SELECT * FROM (VALUES 3 INTERSECT VALUES 1, 2) AS T", {}, {}},
        {"VALUES 3 INTERSECT VALUES 1, 2", {}, {}},
        {"SELECT 'in' FROM SYSIBM.SYSDUMMY1 WHERE 2 IN (VALUES 1 UNION VALUES 2)", {}, {"in"}},
    };
    for (const auto& c : cases) {
        try {
            const Result r = query(QLatin1String(c.sql));
            if (!c.columns.isEmpty()) {
                EXPECT_EQ(r.columns, c.columns) << c.sql;
            }
            QStringList rows;
            for (const auto& row : r.rows) {
                QStringList values;
                for (const QVariant& v : row)
                    values << v.toString();
                rows << values.join(QLatin1Char('|'));
            }
            EXPECT_EQ(rows, c.rows) << c.sql;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.sql << "\n" << e.what();
        }
    }
    // A later operand of several rows still unites only compatible columns.
    EXPECT_TRUE(
        failure(
            QStringLiteral("SELECT * FROM (VALUES 1 UNION VALUES CURRENT DATE, CURRENT DATE) AS T"))
            .startsWith(QLatin1String("SQL0415N")));
}

// Catalog tables lie on the catalog partition; a user table's rows spread over the
// partitions by their distribution key.
TEST_F(Strictness, CatalogRowsLieOnTheCatalogPartition) {
    const auto value = [this](const char* sql) {
        try {
            const auto r = query(QLatin1String(sql));
            return r.rows.size() == 1 ? r.rows[0][0].toInt() : -1;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << sql << "\n" << e.what();
            return -1;
        }
    };
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYSCAT.TABLES WHERE DBPARTITIONNUM(TABNAME) <> 0"), 0);
    EXPECT_EQ(value("SELECT MAX(NODENUMBER(T.CARD)) FROM SYSCAT.TABLES T"), 0);
    // Grouped and sorted by it: one group of every row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 D, SYSCAT.SCHEMATA S WHERE "
                    "DBPARTITIONNUM(IBMREQD) = 0 GROUP BY DBPARTITIONNUM(S.SCHEMANAME) ORDER BY "
                    "DBPARTITIONNUM(S.SCHEMANAME)"),
              value("SELECT COUNT(*) FROM SYSCAT.SCHEMATA"));
    // Beside a catalog view a user table keeps its rows on every partition.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DBPARTITIONNUM(O.ORDER_ID)) FROM APP.ORDERS O, "
                    "SYSIBM.SYSDUMMY1 D WHERE DBPARTITIONNUM(D.IBMREQD) = 0"),
              4);
}

// LEFT, RIGHT and SUBSTR take positions from 1 and lengths from 0.
TEST_F(Strictness, LeftRightAndSubstr) {
    const auto r =
        query(QStringLiteral("SELECT LEFT('abcdef', 2), RIGHT('abcdef', 3), LEFT(TABNAME, "
                             "3) FROM SYSCAT.TABLES T LEFT JOIN SYSCAT.VIEWS V ON "
                             "V.VIEWNAME = T.TABNAME WHERE TABNAME = 'TABLES'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("ab"));
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("def"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("TAB"));
    const auto sub = query(QStringLiteral("SELECT SUBSTR('abcdef', 2), SUBSTR('abcdef', 2, 3), "
                                          "SUBSTR('abc', 4), SUBSTR('abc', 3, 0) FROM "
                                          "SYSIBM.SYSDUMMY1"));
    EXPECT_EQ(sub.rows[0][0].toString(), QStringLiteral("bcdef"));
    EXPECT_EQ(sub.rows[0][1].toString(), QStringLiteral("bcd"));
    EXPECT_EQ(sub.rows[0][2].toString(), QString());
    EXPECT_EQ(sub.rows[0][3].toString(), QString());
}

// In a UTF-8 database UPPER, LOWER and TRANSLATE fold every letter whose Unicode 6.1
// counterpart has as many bytes, and LENGTH counts bytes unless told a unit.
TEST_F(Strictness, CaseFoldingAndLengthsAsInAUnicodeDatabase) {
    struct Case {
        const char* expression;
        const char* value; // as text; "NULL" for the null value
    };
    const Case cases[] = {
        {"UPPER('ts_\u00e9')", "TS_\u00c9"},
        {"UCASE('\u00e0\u00ee\u00f5\u00fc\u00e6\u00f8')", "\u00c0\u00ce\u00d5\u00dc\u00c6\u00d8"},
        {"LOWER('TS_\u00c9')", "ts_\u00e9"},
        {"LCASE('\u0152\u0391\u0416')", "\u0153\u03b1\u0436"},
        {"TRANSLATE('ts_\u00e9')", "TS_\u00c9"},
        {"UPPER('\u00ff')", "\u0178"},
        // Kept: the counterpart is longer (SS), or of another length in bytes.
        {"UPPER('stra\u00dfe')", "STRA\u00dfE"},
        {"UPPER('\u0131\u017f')", "\u0131\u017f"},
        {"LOWER('\u0130\u212a')", "\u0130\u212a"},
        // Kept: the pair is newer than the server's Unicode 6.1 (Georgian Mtavruli, Cherokee).
        {"UPPER('\u10d0\u10e5')", "\u10d0\u10e5"},
        {"LOWER('\u1c90')", "\u1c90"},
        {"TRANSLATE('ts_\u10d0')", "TS_\u10d0"},
        {"UPPER('\uab70')", "\uab70"},
        {"LOWER('\u13a0')", "\u13a0"},
        {"UPPER('\U00010428')", "\U00010400"},
        {"UPPER(CAST(NULL AS VARCHAR(3)))", "NULL"},
        {"LENGTH('\u00e9')", "2"},
        {"LENGTH('ts_\u00e9')", "5"},
        {"LENGTH('\u00e9', OCTETS)", "2"},
        {"LENGTH('\u00e9', CODEUNITS32)", "1"},
        {"LENGTH('\U0001d11e')", "4"},
        {"LENGTH('\U0001d11e', CODEUNITS16)", "2"},
        {"LENGTH('\U0001d11e', CODEUNITS32)", "1"},
        {"LENGTH(CAST(NULL AS VARCHAR(3)))", "NULL"},
        // A column's values and a search over them, as the case-blind readers write it.
        {"(SELECT MAX(UPPER(N)) FROM (VALUES 'ts_\u00e9') AS T (N))", "TS_\u00c9"},
        {"(SELECT COUNT(*) FROM (VALUES 'ts_\u00e9', 'TS_DATA') AS T (N) WHERE UPPER(N) LIKE "
         "'%TS_\u00c9%')",
         "1"},
        {"(SELECT MAX(LENGTH(N)) FROM (VALUES '\u00e9t\u00e9') AS T (N))", "5"},
    };
    for (const Case& c : cases) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM SYSIBM.SYSDUMMY1").arg(QString::fromUtf8(c.expression));
        try {
            const auto r = query(sql);
            ASSERT_EQ(r.rows.size(), 1u) << sql.toStdString();
            const QVariant v = r.rows[0][0];
            EXPECT_EQ(v.isNull() ? QStringLiteral("NULL") : v.toString(),
                      QString::fromUtf8(c.value))
                << sql.toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << sql.toStdString() << "\n" << e.what();
        }
    }
}

// The OLAP functions answer under each of their names.
TEST_F(Strictness, OlapFunctionsUnderEachName) {
    const std::pair<const char*, const char*> names[] = {{"ROW_NUMBER", "ROWNUMBER"},
                                                         {"DENSE_RANK", "DENSERANK"}};
    for (const auto& [name, older] : names) {
        const QString sql = QStringLiteral("SELECT TABSCHEMA, %1() OVER (ORDER BY TABSCHEMA) R "
                                           "FROM SYSCAT.TABLES ORDER BY TABSCHEMA, TABNAME");
        const auto a = query(sql.arg(QLatin1String(name)));
        const auto b = query(sql.arg(QLatin1String(older)));
        EXPECT_EQ(a.rows, b.rows) << older;
        EXPECT_GT(a.rows.back()[1].toInt(), 1) << name;
    }
    EXPECT_TRUE(failure(QStringLiteral("SELECT RANK() OVER (ORDER BY TABNAME) FROM SYSCAT.TABLES"))
                    .isEmpty());
}

// The catalog views are read-only targets, the catalog tables system objects.
TEST_F(Strictness, CatalogIsNotChangeable) {
    const std::pair<const char*, const char*> cases[] = {
        {"INSERT INTO SYSCAT.TABLES (TABSCHEMA, TABNAME) VALUES ('A', 'B')", "SQL0150N"},
        {"UPDATE SYSCAT.TABLES SET CARD = 0", "SQL0150N"},
        {"DELETE FROM SYSCAT.TABLES WHERE TABSCHEMA = 'SALES'", "SQL0150N"},
        {"DELETE FROM SYSIBMADM.DBCFG", "SQL0150N"},
        {"update syscat.columns set remarks = 'x'", "SQL0150N"},
        {"DELETE FROM SYSIBM.SYSTABLES", "SQL0607N  \"DELETE\" is not defined for system objects."},
    };
    const auto before = query(QStringLiteral("SELECT COUNT(*), SUM(CARD) FROM SYSCAT.TABLES"));
    for (const auto& [statement, code] : cases)
        EXPECT_TRUE(rejection(QLatin1String(statement)).startsWith(QLatin1String(code)))
            << statement << "\n  gave: " << rejection(QLatin1String(statement)).toStdString();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*), SUM(CARD) FROM SYSCAT.TABLES")).rows,
              before.rows);
}

TEST_F(Strictness, ValuesInDb2TypesAndForms) {
    struct Case {
        const char* expression; // selected from SYSIBM.SYSDUMMY1
        QMetaType::Type type;
        const char* text; // toString() of the value; empty: not compared
    };
    const Case cases[] = {
        {"CAST('2026-03-01' AS DATE)", QMetaType::QDate, "2026-03-01"},
        {"DATE('2026-03-01-10.20.30.000000')", QMetaType::QDate, "2026-03-01"},
        {"DATE('03/01/2026')", QMetaType::QDate, "2026-03-01"},
        {"TIME('10.20.30')", QMetaType::QTime, "10:20:30.000"},
        {"TIMESTAMP('2026-03-01-10.20.30.123456')", QMetaType::QDateTime,
         "2026-03-01T10:20:30.123"},
        {"TIMESTAMP('20260301102030')", QMetaType::QDateTime, "2026-03-01T10:20:30.000"},
        {"TIMESTAMP('2026-03-01', '10.20.30')", QMetaType::QDateTime, "2026-03-01T10:20:30.000"},
        {"CAST('2026-03-01 10:20:30' AS TIMESTAMP)", QMetaType::QDateTime,
         "2026-03-01T10:20:30.000"},
        {"TIMESTAMP('2026-01-31-10.00.00') + 1 MONTH", QMetaType::QDateTime,
         "2026-02-28T10:00:00.000"},
        {"DATE('2026-03-01') - 1 DAY", QMetaType::QDate, "2026-02-28"},
        {"TIMESTAMP('2026-03-01-00.00.00') - 1 MICROSECOND", QMetaType::QDateTime,
         "2026-02-28T23:59:59.999"},
        {"CURRENT TIMESTAMP", QMetaType::QDateTime, ""},
        {"CURRENT DATE", QMetaType::QDate, ""},
        {"CURRENT TIMESTAMP - 7 DAYS", QMetaType::QDateTime, ""},
        {"CHAR(TIMESTAMP('2026-03-01 10:20:30.5'))", QMetaType::QString,
         "2026-03-01-10.20.30.500000"},
        {"CHAR(TIMESTAMP('2026-03-01-10.20.30') + 1 HOUR)", QMetaType::QString,
         "2026-03-01-11.20.30.000000"},
        {"CHAR(DATE('2026-03-01'), USA)", QMetaType::QString, "03/01/2026"},
        {"CHAR(DATE('2026-03-01'), EUR)", QMetaType::QString, "01.03.2026"},
        {"CHAR(DATE('2026-03-01'), ISO)", QMetaType::QString, "2026-03-01"},
        {"CHAR(DATE('2026-03-01'), JIS)", QMetaType::QString, "2026-03-01"},
        {"CHAR(TIME('13:05:00'), USA)", QMetaType::QString, "01:05 PM"},
        {"CHAR(TIME('13:05:00'))", QMetaType::QString, "13.05.00"},
        {"YEAR(TIMESTAMP('2026-03-01-10.20.30'))", QMetaType::LongLong, "2026"},
        {"MONTH('2026-03-01')", QMetaType::LongLong, "3"},
        {"DAY(DATE('2026-03-01') + 30 DAYS)", QMetaType::LongLong, "31"},
        {"HOUR(TIMESTAMP('2026-03-01-10.20.30'))", QMetaType::LongLong, "10"},
        {"MINUTE(TIME('10:20:30'))", QMetaType::LongLong, "20"},
        {"SECOND('2026-03-01-10.20.30')", QMetaType::LongLong, "30"},
        {"DAYOFWEEK('2026-03-01')", QMetaType::LongLong, "1"}, // a Sunday
        {"DAYS('2026-03-01') - DAYS('2026-02-01')", QMetaType::LongLong, "28"},
        {"TRANSLATE('abc')", QMetaType::QString, "ABC"},
        {"TRANSLATE('a-b-c', '_', '-')", QMetaType::QString, "a_b_c"},
        {"TRANSLATE('abcd', 'x', 'bd')", QMetaType::QString, "axc "},
        {"DEC(10, 5, 2)", QMetaType::QString, "10.00"},
        {"CAST(7 AS DECIMAL(9,3))", QMetaType::QString, "7.000"},
        {"DIGITS(-9223372036854775807 - 1)", QMetaType::QString, "9223372036854775808"},
        {"CASE WHEN 'abc' = 'abc  ' THEN 'same' ELSE 'different' END", QMetaType::QString, "same"},
        {"CASE WHEN 'abc' < 'abc ' THEN 'less' ELSE 'not less' END", QMetaType::QString,
         "not less"},
        {"CASE WHEN 'ab' < 'ab\t' THEN 'less' ELSE 'not less' END", QMetaType::QString, "not less"},
        // The length of a date-time is that of its internal form; of its text, the text's.
        {"LENGTH(CURRENT DATE)", QMetaType::LongLong, "4"},
        {"LENGTH(DATE('2026-03-01'))", QMetaType::LongLong, "4"},
        {"LENGTH(CURRENT TIME)", QMetaType::LongLong, "3"},
        {"LENGTH(CAST('10:20:30' AS TIME))", QMetaType::LongLong, "3"},
        {"LENGTH(CURRENT TIMESTAMP)", QMetaType::LongLong, "10"},
        {"LENGTH(TIMESTAMP('2026-03-01-10.20.30.123456'))", QMetaType::LongLong, "10"},
        {"LENGTH(CHAR(CURRENT DATE))", QMetaType::LongLong, "10"},
        {"LENGTH('2026-03-01')", QMetaType::LongLong, "10"},
    };
    for (const Case& c : cases) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM SYSIBM.SYSDUMMY1").arg(QLatin1String(c.expression));
        try {
            const auto r = query(sql);
            ASSERT_EQ(r.rows.size(), 1u) << c.expression;
            const QVariant& v = r.rows[0][0];
            EXPECT_EQ(v.typeId(), int(c.type))
                << c.expression << " is " << v.typeName() << " " << v.toString().toStdString();
            if (*c.text) {
                EXPECT_EQ(v.toString(), QLatin1String(c.text)) << c.expression;
            }
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.expression << "\n" << e.what();
        }
    }
}

TEST_F(Strictness, UnnamedColumnsAreNumbered) {
    const auto r = query(QStringLiteral(
        "SELECT TABNAME, COUNT(*) OVER (), T.TYPE, CARD + 1, CARD AS C, 'x' FROM SYSCAT.TABLES T "
        "FETCH FIRST 1 ROW ONLY"));
    EXPECT_EQ(r.columns, (QStringList{"TABNAME", "2", "TYPE", "4", "C", "6"}));
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM SYSIBM.SYSDUMMY1")).columns,
              QStringList{QStringLiteral("IBMREQD")});
    const auto values = query(QStringLiteral("VALUES (1, 'a'), (2, 'b')"));
    EXPECT_EQ(values.columns, (QStringList{"1", "2"}));
    ASSERT_EQ(values.rows.size(), 2u);
    EXPECT_EQ(values.rows[1][1].toString(), QStringLiteral("b"));
    EXPECT_EQ(query(QStringLiteral("VALUES CURRENT DATE")).rows[0][0].typeId(),
              int(QMetaType::QDate));
}

TEST_F(Strictness, CatalogValuesAsDb2StoresThem) {
    // CHAR(n) is blank-padded and compares equal to its trimmed text.
    const auto r = query(QStringLiteral(
        "SELECT INDEXTYPE, LENGTH(INDEXTYPE) FROM SYSCAT.INDEXES WHERE INDEXTYPE = 'REG' "
        "FETCH FIRST 1 ROW ONLY"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("REG "));
    EXPECT_EQ(r.rows[0][1].toInt(), 4);
    // A timestamp column measures like any timestamp; a null date has no length.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES WHERE LENGTH(CREATE_TIME) "
                                   "<> 10 OR LENGTH(DATE(CREATE_TIME)) <> 4"))
                  .rows[0][0]
                  .toInt(),
              0);
    EXPECT_TRUE(query(QStringLiteral("SELECT LENGTH(CAST(NULL AS DATE)) FROM SYSIBM.SYSDUMMY1"))
                    .rows[0][0]
                    .isNull());
    // A DECIMAL column keeps its scale.
    const auto log = query(QStringLiteral("SELECT LOG_UTILIZATION_PERCENT FROM "
                                          "SYSIBMADM.LOG_UTILIZATION FETCH FIRST 1 ROW ONLY"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$"))
                    .match(log.rows[0][0].toString())
                    .hasMatch())
        << log.rows[0][0].toString().toStdString();
}

TEST_F(Strictness, TableFunctionArgumentsMayBeExpressions) {
    const char* const statements[] = {
        "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97(CAST(NULL AS VARCHAR(8)), CAST(NULL AS "
        "BIGINT))) AS T",
        "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', CURRENT MEMBER)) AS T",
        "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', 1 - 2)) AS T",
        "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', -1)) T, SYSIBM.SYSDUMMY1 D",
    };
    for (const char* sql : statements) {
        try {
            EXPECT_EQ(query(QLatin1String(sql)).rows[0][0].toInt(), 1) << sql;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << sql << "\n" << e.what();
        }
    }
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', -3 + 1)) T"))
                  .rows[0][0]
                  .toInt(),
              4);
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM "
                                   "TABLE(AUTH_LIST_GROUPS_FOR_AUTHID(LOWER('DB2INST1'))) AS T"))
                  .rows[0][0]
                  .toInt(),
              1);
}

TEST_F(Strictness, MessagesSpeakDb2Only) {
    const char* const statements[] = {
        "SELECT CHAR() FROM SYSIBM.SYSDUMMY1",
        "SELECT TIMESTAMP(1, 2, 3) FROM SYSIBM.SYSDUMMY1",
        "SELECT COUNT(*) FROM SYSCAT.TABLES WHERE COUNT(*) > 1",
        "SELECT 1 FROM SYSIBM.SYSDUMMY1 UNION SELECT 1, 2 FROM SYSIBM.SYSDUMMY1",
        "SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 1 IN (SELECT 1, 2 FROM SYSIBM.SYSDUMMY1)",
        // Once named the stand-in's twin functions or an alias it had inserted.
        "SELECT CHAR(1, 2, ISO) FROM SYSIBM.SYSDUMMY1",
        "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', -2 /)) AS T",
        "SELECT POSSTR('abc', 'b') SYSDUMMY1 SYSIBM . FROM",
    };
    for (const char* sql : statements) {
        const QString message = failure(QLatin1String(sql));
        EXPECT_TRUE(message.startsWith(QLatin1String("SQL"))) << sql;
        for (const char* leak : {"db2_", "DB2_", "sqlite", "SQLite", "syntax error", "misuse",
                                 "CHAR_FORMAT", "DIVISOR", ".AS\""})
            EXPECT_FALSE(message.contains(QLatin1String(leak))) << sql << "\n"
                                                                << message.toStdString();
    }
}

TEST_F(Strictness, CatalogNamesWhatItHoldsAndLeavesNoNeverNullColumnEmpty) {
    const auto count = [this](const char* sql) {
        return query(QLatin1String(sql)).rows[0][0].toInt();
    };
    // Every service class a workload names is a service class, under the parent it names.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYSCAT.WORKLOADS W WHERE NOT EXISTS (SELECT 1 FROM "
                    "SYSCAT.SERVICECLASSES S WHERE S.SERVICECLASSNAME = W.SERVICECLASSNAME AND "
                    "(W.PARENTSERVICECLASSNAME IS NULL OR S.PARENTSERVICECLASSNAME = "
                    "W.PARENTSERVICECLASSNAME))"),
              0);
    // Each service class is listed once, as its ID and its name under its parent are keys.
    EXPECT_EQ(count("SELECT COUNT(*) - COUNT(DISTINCT SERVICECLASSID) FROM SYSCAT.SERVICECLASSES"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT SERVICECLASSNAME, PARENTSERVICECLASSNAME FROM "
                    "SYSCAT.SERVICECLASSES GROUP BY SERVICECLASSNAME, PARENTSERVICECLASSNAME "
                    "HAVING COUNT(*) > 1) AS D"),
              0);
    // DB2's own views and table functions are in the catalog.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYSCAT.VIEWS WHERE VIEWSCHEMA = 'SYSCAT' AND VIEWNAME "
                    "IN ('TABLES', 'VIEWS', 'ROUTINES')"),
              3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYSCAT.VIEWS WHERE VIEWSCHEMA = 'SYSIBMADM' AND "
                    "VIEWNAME = 'SNAPAPPL_INFO'"),
              1);
    EXPECT_EQ(count("SELECT PARM_COUNT FROM SYSCAT.ROUTINES WHERE ROUTINESCHEMA = 'SYSPROC' AND "
                    "ROUTINENAME = 'SNAP_GET_DB_V97'"),
              2);
    const char* const neverNull[] = {
        "SELECT COUNT(*) FROM SYSCAT.TABLES WHERE NPAGES IS NULL OR FPAGES IS NULL OR CARD IS "
        "NULL",
        "SELECT COUNT(*) FROM SYSCAT.ROUTINES WHERE PARM_COUNT IS NULL",
        "SELECT COUNT(*) FROM SYSCAT.WORKLOADS WHERE COLLECTAGGACTDATA IS NULL OR COLLECTACTDATA "
        "IS NULL OR COLLECTACTPARTITION IS NULL OR COLLECTDEADLOCK IS NULL OR "
        "COLLECTLOCKTIMEOUT IS NULL OR COLLECTLOCKWAIT IS NULL OR COLLECTACTMETRICS IS NULL OR "
        "COLLECTUOWDATA IS NULL OR COLLECTAGGUOWDATA IS NULL",
    };
    for (const char* sql : neverNull)
        EXPECT_EQ(count(sql), 0) << sql;
}

// Statements the fuzzing found answered otherwise than DB2 answers them: each message whole
// (code, text naming the token and what precedes it, SQLSTATE).
TEST_F(Strictness, SyntaxErrorsNameTheUnexpectedTokenAndWhatPrecedesIt) {
    const auto unexpected = [](const char* token, const char* after) {
        return QStringLiteral("SQL0104N  An unexpected token \"%1\" was found following \"%2\".  "
                              "Expected tokens may include:  \"<END-OF-STATEMENT>\".  "
                              "SQLSTATE=42601")
            .arg(QLatin1String(token), QLatin1String(after));
    };
    struct Case {
        const char* what;
        const char* sql;
        QString message;
    };
    const Case cases[] = {
        // No correlation name stands inside arguments or an expression's parentheses.
        {"special register with OVER as an argument",
         "SELECT CHAR(CURRENT DATE OVER USA) FROM SYSIBM.SYSDUMMY1", unexpected("OVER", "DATE")},
        {"special register with OVER in parentheses",
         "SELECT (CURRENT DATE OVER) FROM SYSIBM.SYSDUMMY1", unexpected("OVER", "DATE")},
        // A column list follows a table reference's correlation name only.
        {"row value with a column list", "SELECT 1, (('x'), 2) F ('a') FROM SYSIBM.SYSDUMMY1",
         unexpected("(", "F")},
        {"scalar subquery with a column list",
         "SELECT (SELECT 1 FROM SYSIBM.SYSDUMMY1) F (A) FROM SYSIBM.SYSDUMMY1",
         unexpected("(", "F")},
        {"second scalar subquery with a column list",
         "SELECT 1, (SELECT 1 FROM SYSIBM.SYSDUMMY1) F (A) FROM SYSIBM.SYSDUMMY1",
         unexpected("(", "F")},
        // The FROM of an earlier scalar subquery does not open the outer FROM clause.
        {"scalar subquery with a column list after another one",
         "SELECT (SELECT 1 FROM SYSIBM.SYSDUMMY1), (SELECT 2 FROM SYSIBM.SYSDUMMY1) F (A) FROM "
         "SYSIBM.SYSDUMMY1",
         unexpected("(", "F")},
        // Where SQLite stops, the token the administrator sent before.
        {"empty select-list item", "SELECT 1, , 2 FROM SYSIBM.SYSDUMMY1", unexpected(",", ",")},
        {"two dots in a name", "SELECT TABNAME FROM SYSCAT . . TABLES", unexpected(".", ".")},
        {"arguments without a comma", "SELECT MOD(125 60) FROM SYSIBM.SYSDUMMY1",
         unexpected("60", "125")},
        {"second of two equal constants", "SELECT 'x' 'y' FROM SYSIBM.SYSDUMMY1",
         unexpected("'y'", "'x'")},
        {"OLAP item then a stray comma",
         "SELECT ROWNUMBER() OVER (ORDER BY TABNAME), , RANK() OVER (ORDER BY TABNAME) FROM "
         "SYSCAT.TABLES",
         unexpected(",", ",")},
        {"IN without a left operand", "SELECT DAYOFWEEK(IN '2026-03-01') FROM SYSIBM.SYSDUMMY1",
         unexpected("IN", "(")},
        {"FROM twice", "SELECT 1 FROM FROM SYSIBM.SYSDUMMY1", unexpected("FROM", "FROM")},
        // After a qualified name, its last part precedes, even where the token came earlier.
        {"constant after a qualified table name", "SELECT 1 FROM SYSIBM.SYSDUMMY1 1",
         unexpected("1", "SYSDUMMY1")},
        {"constant after a qualified table in a subquery",
         "SELECT 1 FROM (SELECT 1 FROM SYSCAT.TABLES 1) T", unexpected("1", "TABLES")},
        {"statement ending on a dot", "SELECT 1 FROM SYSIBMADM.",
         unexpected("END-OF-STATEMENT", ".")},
        {"nothing before a semicolon", " ;", unexpected(";", "BEGIN-OF-STATEMENT")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(QLatin1String(c.sql)).toStdString(), c.message.toStdString())
            << c.what << ": " << c.sql;
}

TEST_F(Strictness, InOneExpressionAndNestedTableExpressionsInParentheses) {
    struct Case {
        const char* sql;
        QStringList columns;
        std::vector<std::vector<QVariant>> rows;
    };
    const QStringList one{QStringLiteral("1")};
    const Case cases[] = {
        // IN with one expression unparenthesised compares as =, NOT IN as <>.
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' IN 'abc'", one, {}},
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'abc' IN 'abc'", one, {{1}}},
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' NOT IN 'abc'", one, {{1}}},
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'abc' NOT IN 'abc'", one, {}},
        {"SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 3 IN 1 + 2", one, {{1}}},
        {"SELECT POSITION('b' IN 'abc' USING OCTETS) FROM SYSIBM.SYSDUMMY1", one, {{2}}},
        // A nested table expression in two pairs of parentheses, with a column list.
        {"SELECT * FROM ((SELECT 1 FROM SYSIBM.SYSDUMMY1)) AS F (A)", {QStringLiteral("A")}, {{1}}},
        {"SELECT F.A, D.IBMREQD FROM SYSIBM.SYSDUMMY1 D, ((SELECT 2 FROM SYSIBM.SYSDUMMY1)) F (A)",
         {QStringLiteral("A"), QStringLiteral("IBMREQD")},
         {{2, QStringLiteral("Y")}}},
        {"SELECT F.A FROM SYSIBM.SYSDUMMY1 D JOIN SYSIBM.SYSDUMMY1 E ON D.IBMREQD = E.IBMREQD, "
         "((SELECT 3 FROM SYSIBM.SYSDUMMY1)) F (A)",
         {QStringLiteral("A")},
         {{3}}},
        // Scalar subqueries in a select list take a name but no column list.
        {"SELECT (SELECT 1 FROM SYSIBM.SYSDUMMY1), (SELECT 2 FROM SYSIBM.SYSDUMMY1) F FROM "
         "SYSIBM.SYSDUMMY1",
         {QStringLiteral("1"), QStringLiteral("F")},
         {{1, 2}}},
    };
    for (const Case& c : cases) {
        const QString error = failure(QLatin1String(c.sql));
        ASSERT_EQ(error, QString()) << c.sql;
        const Result r = query(QLatin1String(c.sql));
        EXPECT_EQ(r.columns, c.columns) << c.sql;
        EXPECT_EQ(r.rows, c.rows) << c.sql;
    }
}
