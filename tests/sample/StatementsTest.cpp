/*
 * Covers FORCE APPLICATION through ADMIN_CMD, both as a procedure call and as CALL text, along
 * with the statements and procedures the instance refuses. It also checks the journal of sent
 * texts, that changes survive closing a connection, that reset() restores the default scenario,
 * and generated schemas. kApplications and handles() read the application ids that the forcing
 * tests check before and after. Forced applications stay gone until instance().reset() is called.
 */
#include "SampleFixture.h"

#include "shell/ReaderTemplate.h"

// CALLs, changing statements, the journal and the scenario switches.
namespace {
// Sorting by AGENT_ID keeps the result order fixed.
const QString kApplications =
    QStringLiteral("SELECT AGENT_ID FROM SYSIBMADM.SNAPAPPL_INFO ORDER BY AGENT_ID");

// Takes the first column of each row as an integer, so every row must have at least one column.
QList<qint64> handles(const std::vector<std::vector<QVariant>>& rows) {
    QList<qint64> out;
    for (const auto& row : rows)
        out << row[0].toLongLong();
    return out;
}
} // namespace

class Statements : public SampleTest {};

TEST_F(Statements, ForceApplicationThroughTheProcedureCall) {
    ASSERT_TRUE(handles(query(kApplications).rows).contains(12));
    connection.callProcedure(QStringLiteral("ADMIN_CMD"),
                             {QStringLiteral("FORCE APPLICATION (12, 15)")});
    const auto left = handles(query(kApplications).rows);
    EXPECT_FALSE(left.contains(12));
    EXPECT_FALSE(left.contains(15));
    EXPECT_TRUE(left.contains(31));
    // The old snapshot function agrees with the view.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM TABLE(SNAPSHOT_APPL_INFO('', -2)) AS A "
                                   "WHERE AGENT_ID IN (12, 15)"))
                  .rows[0][0]
                  .toInt(),
              0);
}

TEST_F(Statements, ForceApplicationThroughACallText) {
    connection.executeDirect(QStringLiteral("CALL SYSPROC.ADMIN_CMD('FORCE APPLICATION (31)')"));
    EXPECT_FALSE(handles(query(kApplications).rows).contains(31));
    // reset() brings forced applications back.
    instance().reset();
    EXPECT_TRUE(handles(query(kApplications).rows).contains(31));
}

TEST_F(Statements, ForceNeedsAuthority) {
    connect(QStringLiteral("monitor"), QStringLiteral("monitor"));
    try {
        // monitor lacks the authority to force, so the call must throw SQL1092N, and application
        // 12 must still be there.
        connection.callProcedure(QStringLiteral("ADMIN_CMD"),
                                 {QStringLiteral("FORCE APPLICATION (12)")});
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("SQL1092N"))) << e.what();
    }
    EXPECT_TRUE(handles(query(kApplications).rows).contains(12));
}

TEST_F(Statements, UnknownStatementsAndProceduresFail) {
    // Each statement must throw. An unknown statement, an unknown procedure, an ADMIN_CMD command
    // other than FORCE, and FORCE without parentheses each have their own message prefix.
    const std::pair<const char*, const char*> cases[] = {
        {"DROP TABLE APP.ORDERS", "SQL0104N  An unexpected token \"DROP\""},
        {"CALL SYSPROC.NO_SUCH_PROC('x')",
         "SQL0440N  No authorized routine named \"NO_SUCH_PROC\" of "
         "type \"PROCEDURE\""},
        {"CALL SYSPROC.ADMIN_CMD('REORG TABLE APP.ORDERS')",
         "SQL0104N  An unexpected token \"REORG\""},
        {"CALL SYSPROC.ADMIN_CMD('FORCE APPLICATION 12')", "SQL0104N"},
    };
    for (const auto& [sql, start] : cases) {
        try {
            connection.executeDirect(QLatin1String(sql));
            ADD_FAILURE() << sql << " ran";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String(start))) << sql << "\n" << e.what();
        }
    }
}

TEST_F(Statements, JournalHoldsEveryStatementAsSent) {
    // The journal is cleared first so only this test's statements appear. A failed SELECT is still
    // recorded. callProcedure is recorded as the CALL text it builds, without the SYSPROC schema.
    instance().clearJournal();
    const QString select = QStringLiteral("SELECT  IBMREQD FROM SYSIBM.SYSDUMMY1  with UR");
    query(select);
    failure(QStringLiteral("SELECT * FROM SYSCAT.FOO"));
    connection.executeDirect(QStringLiteral("CALL SYSPROC.ADMIN_CMD('FORCE APPLICATION (12)')"));
    connection.callProcedure(QStringLiteral("ADMIN_CMD"),
                             {QStringLiteral("FORCE APPLICATION (15)")});
    EXPECT_EQ(instance().journal(),
              (QStringList{select, QStringLiteral("SELECT * FROM SYSCAT.FOO"),
                           QStringLiteral("CALL SYSPROC.ADMIN_CMD('FORCE APPLICATION (12)')"),
                           QStringLiteral("CALL ADMIN_CMD('FORCE APPLICATION (15)')")}));
    instance().clearJournal();
    EXPECT_TRUE(instance().journal().isEmpty());
}

TEST_F(Statements, ClosingTheConnectionLosesNothing) {
    connection.callProcedure(QStringLiteral("ADMIN_CMD"),
                             {QStringLiteral("FORCE APPLICATION (12)")});
    // The force made before close() stays in effect: a new connection as monitor sees 12 gone, and
    // 15 still present because it was never forced here.
    connection.close();
    db::Connection other;
    other.setAlias(QStringLiteral("VQSAMPLE"));
    other.setUser(QStringLiteral("monitor"));
    other.setPassword(QStringLiteral("monitor"));
    db::Dataset ds = other.openQuery(kApplications);
    QList<qint64> seen;
    for (; !ds.eof(); ds.next())
        seen << ds.integer(QStringLiteral("AGENT_ID"));
    EXPECT_FALSE(seen.contains(12));
    EXPECT_TRUE(seen.contains(15));
}

// Each setter changes a different part of the scenario, so the checks cover release, HADR,
// partitions and SNAP_GET_DB_V97 availability separately.
TEST_F(Statements, ResetRestoresTheDefaultScenario) {
    instance().setRelease(QStringLiteral("10.5"));
    instance().setHadrPrimary(2);
    instance().setPartitionCount(1);
    instance().setSnapGetDbV97Available(false);
    instance().reset();
    EXPECT_EQ(query(QStringLiteral("SELECT PROD_RELEASE FROM SYSIBMADM.ENV_PROD_INFO"))
                  .rows[0][0]
                  .toString(),
              QStringLiteral("10.1"));
    EXPECT_TRUE(query(QStringLiteral("SELECT * FROM TABLE(MON_GET_HADR(-2)) X")).rows.empty());
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM TABLE(DB_PARTITIONS()) T")).rows[0][0].toInt(),
        4);
    EXPECT_EQ(failure(QStringLiteral("SELECT DB_NAME FROM TABLE(SNAP_GET_DB_V97('', -1)) T")),
              QString());
}

TEST_F(Statements, GeneratedSchemasAppearEverywhere) {
    // The expected counts match 2 schemas of 5 tables each (10 tables), 4 columns per table
    // (5×4=20 in GEN0002), 2 indexes per table (5×2=10 in GEN0001) and 3 loadgen applications.
    instance().generate(2, 5, 4, 2, 3);
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.TABLES WHERE TABSCHEMA LIKE 'GEN%'"))
            .rows[0][0]
            .toInt(),
        10);
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.COLUMNS WHERE TABSCHEMA = 'GEN0002'"))
            .rows[0][0]
            .toInt(),
        20);
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.INDEXES WHERE TABSCHEMA = 'GEN0001'"))
            .rows[0][0]
            .toInt(),
        10);
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.SCHEMATA WHERE SCHEMANAME LIKE 'GEN%'"))
            .rows[0][0]
            .toInt(),
        2);
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM SYSIBMADM.SNAPAPPL_INFO WHERE APPL_NAME = "
                                   "'loadgen'"))
                  .rows[0][0]
                  .toInt(),
              3);
    // A second generate() adds GEN0003, so numbering carries on after the existing schemas.
    instance().generate(1, 1);
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.SCHEMATA WHERE SCHEMANAME = 'GEN0003'"))
            .rows[0][0]
            .toInt(),
        1);
}

TEST_F(Statements, ReaderTemplateLoadsGeneratedTables) {
    // 10 schemas of 100 tables give the 1000 rows expected below.
    instance().generate(10, 100, 5, 1, 0);
    struct Row {
        QString TABSCHEMA, TABNAME;
        qint64 CARD = 0;
        QDateTime CREATE_TIME;
    };
    const auto rows = ReadRows<Row>(
        connection,
        QStringLiteral("SELECT TABSCHEMA, TABNAME, CARD, CREATE_TIME FROM SYSCAT.TABLES WHERE "
                       "TABSCHEMA LIKE 'GEN%' with UR"),
        [](const db::Dataset& ds, Row& r) {
            r.TABSCHEMA = ds.text(QStringLiteral("TABSCHEMA"));
            r.TABNAME = ds.text(QStringLiteral("TABNAME"));
            r.CARD = ds.integer(QStringLiteral("CARD"));
            r.CREATE_TIME = ds.dateTime(QStringLiteral("CREATE_TIME"));
        });
    ASSERT_EQ(rows.size(), 1000u);
    // ReadRows leaves the connection closed after reading, and it returns the rows through
    // pointers.
    EXPECT_FALSE(connection.isOpen());
    EXPECT_TRUE(rows.back()->CREATE_TIME.isValid());
    EXPECT_GT(rows.back()->CARD, 0);
}
