/*
 * Checks that failures on the sample instance come back worded as DB2 words them. It covers the
 * full message text, the SQLSTATE and native code carried by db::DbError, login refusals, the one
 * alias the sample driver serves, authority checks on monitoring objects, and the shape of
 * messages for malformed statements. The fixture's query throws DbError on failure. failure
 * returns the message as text, and an empty string when the statement ran, as the catalog reads
 * below expect.
 */
#include "SampleFixture.h"
#include "platform/db/Driver.h"

#include <QRegularExpression>

// What fails, fails with the text DB2 gives.
class Errors : public SampleTest {};

// Compares whole messages, so the two spaces after the SQLnnnnN code and before SQLSTATE are
// checked too. The delimited "tabname" case expects a lower-case delimited name to keep its case
// in the text.
TEST_F(Errors, FailuresReadLikeDb2) {
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"SELECT * FROM SYSCAT.FOO",
         "SQL0204N  \"SYSCAT.FOO\" is an undefined name.  SQLSTATE=42704"},
        {"SELECT * FROM APP.NO_SUCH_TABLE",
         "SQL0204N  \"APP.NO_SUCH_TABLE\" is an undefined name.  SQLSTATE=42704"},
        {"SELECT NOPE FROM SYSCAT.TABLES",
         "SQL0206N  \"NOPE\" is not valid in the context where it is used.  SQLSTATE=42703"},
        {"SELECT \"tabname\" FROM SYSCAT.TABLES",
         "SQL0206N  \"tabname\" is not valid in the context where it is used.  SQLSTATE=42703"},
        {"SELECT T.NOPE FROM SYSCAT.TABLES T",
         "SQL0206N  \"T.NOPE\" is not valid in the context where it is used.  SQLSTATE=42703"},
        {"SELECT NO_SUCH_FN(1) FROM SYSIBM.SYSDUMMY1",
         "SQL0440N  No authorized routine named \"NO_SUCH_FN\" of type \"FUNCTION\" having "
         "compatible arguments was found.  SQLSTATE=42884"},
        {"SELECT * FROM TABLE(NO_SUCH_FN()) AS T",
         "SQL0440N  No authorized routine named \"NO_SUCH_FN\" of type \"FUNCTION\" having "
         "compatible arguments was found.  SQLSTATE=42884"},
        {"SELECT * FROM SYSCAT.TABLES FETCH FIRST 1 ROWZ ONLY",
         "SQL0104N  An unexpected token \"ROWZ\" was found following \"1\".  Expected tokens may "
         "include:  \"<END-OF-STATEMENT>\".  SQLSTATE=42601"},
        {"SELECT FROM WHERE",
         "SQL0104N  An unexpected token \"FROM\" was found following \"SELECT\".  Expected tokens "
         "may "
         "include:  \"<END-OF-STATEMENT>\".  SQLSTATE=42601"},
        {"SELEC 1 FROM SYSIBM.SYSDUMMY1",
         "SQL0104N  An unexpected token \"SELEC\" was found following \"BEGIN-OF-STATEMENT\".  "
         "Expected tokens may include:  \"<END-OF-STATEMENT>\".  SQLSTATE=42601"},
        {"SELECT DEC('abc') FROM SYSIBM.SYSDUMMY1",
         "SQL0420N  Invalid character found in a character string argument of the function "
         "\"DECIMAL\".  SQLSTATE=22018"},
    };
    // The SQL streamed after the expectation names which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(failure(QLatin1String(c.sql)), QLatin1String(c.message)) << c.sql;
}

// sqlState and nativeCode carry the same facts as the message: SQL0204N with SQLSTATE=42704 gives
// state "42704" and code -204.
TEST_F(Errors, ErrorCarriesStateAndCode) {
    try {
        query(QStringLiteral("SELECT * FROM SYSCAT.FOO"));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42704"));
        EXPECT_EQ(e.nativeCode(), -204);
    }
}

// Each refusal carries the SQLSTATE DB2 documents for its code, in the text and in the error.
TEST_F(Errors, RefusalsCarryDb2sSqlState) {
    // code holds the negative native code, and the expected message prefix is rebuilt from it
    // further down.
    struct Case {
        QString sql;
        int code;
        const char* state;
    };
    // A column name of 129 characters, expected to be refused with SQL0107N.
    const QString longName =
        QStringLiteral("SELECT 1 AS %1 FROM SYSIBM.SYSDUMMY1").arg(QString(129, QLatin1Char('N')));
    // A string constant of 32673 characters, expected to be refused with SQL0102N.
    const QString longString =
        QStringLiteral("SELECT '%1' FROM SYSIBM.SYSDUMMY1").arg(QString(32673, QLatin1Char('s')));
    const Case cases[] = {
        {QStringLiteral("SELECT 1 \\ FROM SYSIBM.SYSDUMMY1"), -7, "42601"},
        {QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY CUBE(TABSCHEMA, TABNAME, "
                        "TYPE, STATUS, OWNER, TBSPACE, CARD, NPAGES, FPAGES, COLCOUNT)"),
         -101, "54001"},
        {longString, -102, "54002"},
        {QStringLiteral("SELECT 1.5E FROM SYSIBM.SYSDUMMY1"), -103, "42604"},
        {longName, -107, "42622"},
        {QStringLiteral("SELECT X'0' FROM SYSIBM.SYSDUMMY1"), -110, "42606"},
        {QStringLiteral("SELECT \"\" FROM SYSIBM.SYSDUMMY1"), -113, "42602"},
        {QStringLiteral("SELECT TABNAME, COUNT(*) FROM SYSCAT.TABLES"), -119, "42803"},
        {QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES GROUP BY COUNT(*)"), -120, "42903"},
        {QStringLiteral("SELECT TABNAME FROM SYSCAT.TABLES ORDER BY 2"), -125, "42805"},
        {QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE 'a' LIKE 'a' ESCAPE 'xx'"), -130,
         "22019"},
        {QStringLiteral("SELECT SUBSTR('abc', 0) FROM SYSIBM.SYSDUMMY1"), -138, "22011"},
        {QStringLiteral("SELECT * FROM (SELECT 1 FROM SYSIBM.SYSDUMMY1) AS T (A, B)"), -158,
         "42811"},
        {QStringLiteral("SELECT CHAR('a', 0) FROM SYSIBM.SYSDUMMY1"), -171, "42815"},
        {QStringLiteral("SELECT DATE('2026-02-30') FROM SYSIBM.SYSDUMMY1"), -181, "22007"},
        {QStringLiteral("SELECT - 7 DAYS FROM SYSIBM.SYSDUMMY1"), -182, "42816"},
        {QStringLiteral("SELECT DATE('9999-12-31') + 1 DAY FROM SYSIBM.SYSDUMMY1"), -183, "22008"},
        {QStringLiteral("SELECT 1 FROM SYSIBM.SYSDUMMY1 WHERE (1, 2) IN (SELECT 1 FROM "
                        "SYSIBM.SYSDUMMY1)"),
         -216, "428C4"},
        {QStringLiteral("WITH X AS (SELECT 1 A FROM SYSIBM.SYSDUMMY1), X AS (SELECT 2 A FROM "
                        "SYSIBM.SYSDUMMY1) SELECT * FROM X"),
         -340, "42726"},
        {QStringLiteral("WITH X AS (SELECT * FROM X) SELECT * FROM X"), -345, "42836"},
        {QStringLiteral("SELECT CURRENT DATE * 2 FROM SYSIBM.SYSDUMMY1"), -402, "42819"},
        {QStringLiteral("SELECT (SELECT TABNAME, TYPE FROM SYSCAT.TABLES FETCH FIRST 1 ROW ONLY) "
                        "FROM SYSIBM.SYSDUMMY1"),
         -412, "42823"},
        {QStringLiteral("SELECT INTEGER(3000000000) FROM SYSIBM.SYSDUMMY1"), -413, "22003"},
        {QStringLiteral("VALUES (1, 'a'), (CURRENT DATE, 'b')"), -415, "42825"},
        {QStringLiteral("SELECT 1, 2 FROM SYSIBM.SYSDUMMY1 UNION SELECT 1 FROM SYSIBM.SYSDUMMY1"),
         -421, "42826"},
        {QStringLiteral("SELECT COUNT(DISTINCT TABNAME) OVER () FROM SYSCAT.TABLES"), -441,
         "42601"},
        {QStringLiteral("SELECT 1 / 0 FROM SYSIBM.SYSDUMMY1"), -801, "22012"},
        {QStringLiteral("UPDATE SYSCAT.TABLES SET CARD = 0"), -150, "42807"},
        {QStringLiteral("DELETE FROM SYSIBM.SYSTABLES"), -607, "42832"},
    };
    // Statements starting with SELECT, WITH or VALUES go through query, and the UPDATE and DELETE
    // go through executeDirect, so both paths must raise DbError with the same shape.
    for (const Case& c : cases) {
        // Only the first 80 characters label a failure, which keeps the 32673-character statement
        // out of the output.
        const QString what = c.sql.left(80);
        try {
            if (c.sql.startsWith(QLatin1String("SELECT")) ||
                c.sql.startsWith(QLatin1String("WITH")) ||
                c.sql.startsWith(QLatin1String("VALUES")))
                query(c.sql);
            else
                connection.executeDirect(c.sql);
            // ADD_FAILURE rather than FAIL lets the loop continue, so every case reports on its
            // own.
            ADD_FAILURE() << what.toStdString() << " ran";
        } catch (const db::DbError& e) {
            // Pads the negated code to four digits: -7 becomes "SQL0007N" and -150 becomes
            // "SQL0150N".
            const QString code = QStringLiteral("SQL%1N").arg(-c.code, 4, 10, QLatin1Char('0'));
            // The two spaces after the code are part of the expected prefix, as in the full
            // messages above.
            EXPECT_TRUE(e.message().startsWith(code + QStringLiteral("  ")))
                << what.toStdString() << "\n  gave: " << e.message().left(200).toStdString();
            // The message must end with two spaces and the SQLSTATE, with nothing after it.
            EXPECT_TRUE(
                e.message().endsWith(QStringLiteral("  SQLSTATE=") + QLatin1String(c.state)))
                << what.toStdString() << "\n  gave: " << e.message().right(80).toStdString();
            // The state and code are checked on the error object as well as in its text.
            EXPECT_EQ(e.sqlState(), QLatin1String(c.state)) << what.toStdString();
            EXPECT_EQ(e.nativeCode(), c.code) << what.toStdString();
        }
    }
}

// Wrong password, a password differing only in case, an unknown user and empty credentials must
// all give the identical reason-24 text. The valid pairs use the lower-cased user as password, and
// "MONITOR" is let in with "monitor", so user names match regardless of case while passwords do
// not.
TEST_F(Errors, LoginFailures) {
    const QString loginFailed =
        QStringLiteral("SQL30082N  Security processing failed with reason \"24\" (\"USERNAME "
                       "AND/OR PASSWORD INVALID\").  SQLSTATE=08001");
    const std::pair<const char*, const char*> bad[] = {
        {"db2inst1", "wrong"}, {"db2inst1", "DB2INST1"}, {"nobody", "nobody"}, {"", ""}};
    for (const auto& [user, password] : bad) {
        connect(QLatin1String(user), QLatin1String(password));
        try {
            connection.open();
            // ADD_FAILURE keeps checking the remaining pairs after one is wrongly let in.
            ADD_FAILURE() << user << "/" << password << " was let in";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), loginFailed);
        }
    }
    for (const char* user : {"db2inst1", "monitor", "appuser", "MONITOR"}) {
        connect(QLatin1String(user), QString::fromLatin1(user).toLower());
        EXPECT_NO_THROW(connection.open()) << user;
    }
}

// Alias lookup ignores case: VQSAMPLE and vqsample reach the driver named "sample", SAMPLE reaches
// some other driver, and the instance lists exactly one alias.
TEST_F(Errors, OnlyItsOwnAliasIsServed) {
    EXPECT_EQ(db::driverForAlias(QStringLiteral("VQSAMPLE"))->name(), QStringLiteral("sample"));
    EXPECT_EQ(db::driverForAlias(QStringLiteral("vqsample"))->name(), QStringLiteral("sample"));
    EXPECT_NE(db::driverForAlias(QStringLiteral("SAMPLE"))->name(), QStringLiteral("sample"));
    EXPECT_EQ(instance().aliases(), QStringList{QStringLiteral("VQSAMPLE")});
}

// APPUSER is refused EXECUTE on the snapshot function and gets SQL0551N on the monitoring view,
// yet may read the catalog, the product environment and the instance configuration. MONITOR then
// runs the same snapshot query.
TEST_F(Errors, MonitoringNeedsTheRight) {
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_EQ(
        failure(QStringLiteral("select db_name from table(SNAPSHOT_APPL_INFO('','-1')) as T")),
        QStringLiteral("SQL0551N  \"APPUSER\" does not have the required authorization or "
                       "privilege to perform operation \"EXECUTE\" on object "
                       "\"SYSPROC.SNAPSHOT_APPL_INFO\".  SQLSTATE=42501"));
    EXPECT_TRUE(failure(QStringLiteral("SELECT * FROM SYSIBMADM.MON_TBSP_UTILIZATION"))
                    .startsWith(QStringLiteral("SQL0551N")));
    // Catalog views, the environment and the configuration stay readable.
    EXPECT_EQ(failure(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES")), QString());
    // An empty result from failure means the statement ran.
    EXPECT_EQ(failure(QStringLiteral("SELECT * FROM SYSIBMADM.ENV_PROD_INFO")), QString());
    EXPECT_EQ(failure(QStringLiteral("SELECT * FROM SYSIBMADM.DBMCFG")), QString());
    connect(QStringLiteral("monitor"), QStringLiteral("monitor"));
    EXPECT_EQ(
        failure(QStringLiteral("select db_name from table(SNAPSHOT_APPL_INFO('','-1')) as T")),
        QString());
}

// Each malformed statement only has to fail in DB2's shape, since its exact code is not checked.
// The cases are an unclosed parenthesis, an empty routine name, a wrong argument count, incomplete
// XMLTABLE clauses, an unterminated string, a repeated isolation clause and a second statement
// after a semicolon.
TEST_F(Errors, MalformedDb2ConstructsFailDb2Style) {
    const char* const statements[] = {
        "SELECT * FROM TABLE(DB_PARTITIONS() AS T",
        "SELECT * FROM TABLE(SYSPROC.) AS T",
        "SELECT * FROM TABLE(DB_PARTITIONS(1, 2, 3)) AS T",
        "SELECT X FROM XMLTABLE('$d/r' PASSING XMLPARSE(DOCUMENT Q.DETAILS) AS \"d\" COLUMNS) AS X",
        "SELECT X FROM XMLTABLE('$d/r') AS X",
        "SELECT 'unterminated FROM SYSIBM.SYSDUMMY1",
        "SELECT IBMREQD FROM SYSIBM.SYSDUMMY1 WITH UR WITH UR",
        "SELECT IBMREQD FROM SYSIBM.SYSDUMMY1; DROP TABLE X",
    };
    for (const char* sql : statements) {
        const QString message = failure(QLatin1String(sql));
        // The ^ and $ anchors make the whole message match: SQL, four or five digits and N, two
        // spaces, text, two spaces, and a five-character SQLSTATE at the very end.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^SQL\\d{4,5}N  .*  SQLSTATE=\\w{5}$"))
                        .match(message)
                        .hasMatch())
            << sql << "\n"
            << message.toStdString();
    }
}
