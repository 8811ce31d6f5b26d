#include "monitoring/Data4ApplicationsRunning.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"

#include <gtest/gtest.h>

namespace {

// The applications readers against the sample instance.
class ApplicationReaders : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        login(QStringLiteral("db2inst1"));
    }
    void TearDown() override { sample::SampleInstance::instance().reset(); }
    void login(const QString& user) {
        connection.close();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(user);
        connection.setPassword(user);
    }
    const TApplication_Info* find(const RowList<TApplication_Info>& rows, const QString& agent) {
        for (const auto& row : rows)
            if (row->AGENT_ID == agent)
                return row.get();
        return nullptr;
    }
    db::Connection connection;
    const QString db = QStringLiteral("VQSAMPLE");
};

TEST_F(ApplicationReaders, ApplicationsComeOncePerStatementWithDecodedTexts) {
    const auto rows = GetApplicationsRunning(connection, db, QStringLiteral("-2"));
    QStringList agents;
    for (const auto& row : rows)
        agents << row->AGENT_ID;
    // 12 has three statements, newest first after the one without a start (NULLs lead a
    // descending order); 44 has no statement row and is missing.
    EXPECT_EQ(agents, QStringList({"12", "12", "12", "15", "31", "40", "50", "52", "61"}));
    EXPECT_EQ(rows[0]->STMT_OPERATION, QStringLiteral("PREPARE"));
    EXPECT_EQ(rows[1]->STMT_OPERATION, QStringLiteral("FETCH"));
    EXPECT_EQ(rows[0]->RECORDNO, 0);
    EXPECT_EQ(rows[8]->RECORDNO, 8);
    EXPECT_FALSE(rows[0]->CHECKED);

    const TApplication_Info* waiting = find(rows, QStringLiteral("31"));
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->APPL_STATUS, 5);
    EXPECT_EQ(waiting->APPL_STATUS_DESC, QStringLiteral("Lock Wait"));
    EXPECT_EQ(waiting->EXECUTION_ID, QStringLiteral("BATCHUSR")); // upper-cased on reading
    EXPECT_EQ(waiting->COORD_PARTITION_NUM, QStringLiteral("1"));
    EXPECT_EQ(waiting->CLIENT_PLATFORM_DESC, QStringLiteral("Linux for x86-64"));
    EXPECT_EQ(waiting->CLIENT_PID, 31002);
    EXPECT_EQ(find(rows, QStringLiteral("52"))->CLIENT_PLATFORM_DESC, QStringLiteral("NT 64 bit"));
    EXPECT_EQ(find(rows, QStringLiteral("50"))->APPL_STATUS_DESC,
              QStringLiteral("Connect Completed"));
}

TEST_F(ApplicationReaders, StatementTextQuotesTheNameAndDecodesEveryCode) {
    const QString text = ApplicationsRunningSql(QStringLiteral("O'DB"), QStringLiteral("-2"));
    EXPECT_TRUE(text.contains("table(snapshot_appl_info('O''DB',-2)) as a , "));
    EXPECT_TRUE(text.contains("case when client_platform = 0  then 'Unknown' when "));
    EXPECT_TRUE(text.contains("when client_platform = 32  then 'OHP-UX Itanium 64bit' else "
                              "'Unknown Platform' end client_platform_desc"));
    EXPECT_TRUE(text.contains(", case when appl_status = 0  then 'Initializing'"));
    EXPECT_TRUE(text.contains("when appl_status = 16  then 'Creating Database  '"));
    EXPECT_TRUE(text.endsWith("where 1 = 1  and a.agent_id = b.agent_id  order by a.agent_id, "
                              "STMT_START desc WITH UR"));
    EXPECT_TRUE(AgentStatementsSql("S", "-2", "12")
                    .endsWith("from table(SNAP_GET_STMT('S',-2)) as T where 1 = 1   and  AGENT_ID "
                              "= 12  WITH UR"));
    EXPECT_TRUE(AgentStatementsSql("S", "-2", "0").endsWith("as T where 1 = 1   WITH UR"));
    EXPECT_TRUE(
        UnitOfWorkSql(-2, 12).endsWith("FROM TABLE(MON_GET_UNIT_OF_WORK( 12 ,-2)) AS t with UR"));
}

TEST_F(ApplicationReaders, EachUtilityKeepsItsOwnProgress) {
    // Backup 3 and load 5 both run on partition 0.
    const auto rows = GetUtilitiesProgress(connection);
    ASSERT_EQ(rows.size(), 3u);
    std::map<int, double> progress;
    for (const auto& row : rows)
        progress[row->UTILITY_ID] = row->PROGRESS;
    EXPECT_EQ(progress, (std::map<int, double>{{3, 60.0}, {4, 0.0}, {5, 25.0}}));
    EXPECT_EQ(rows[0]->START_TIME, rows[0]->UTILITY_START_TIME);
    EXPECT_FALSE(rows[0]->ELAPSED_TIME.isEmpty());
}

TEST_F(ApplicationReaders, LockWaitsNameHolderExecutorAndStatement) {
    const auto rows = GetAgentLockWaits(connection, db, QStringLiteral("-2"), QStringLiteral("31"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->AGENT_ID, 31);
    EXPECT_EQ(rows[0]->AGENT_ID_HOLDING_LK, 15);
    EXPECT_EQ(rows[0]->EXECUTOR, QStringLiteral("appuser"));
    EXPECT_EQ(rows[0]->LOCK_MODE_DESC, QStringLiteral("Exclusive Lock"));
    EXPECT_EQ(rows[0]->LOCK_MODE_REQUESTED_DESC, QStringLiteral("Update Lock"));
    EXPECT_EQ(rows[0]->STMT_TEXT,
              QStringLiteral("UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7"));
    EXPECT_EQ(rows[3]->AGENT_ID_HOLDING_LK, 44);
    EXPECT_TRUE(rows[3]->STMT_TEXT.isEmpty());
}

TEST_F(ApplicationReaders, UnitOfWorkOfOneApplication) {
    const auto rows = GetUnitOfWorkStatus(connection, -2, 31);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->MEMBER, 1);
    EXPECT_EQ(rows[0]->SESSION_AUTH_ID, QStringLiteral("BATCHUSR"));
    EXPECT_EQ(rows[0]->TOTAL_CPU_TIME, 2300);
    EXPECT_TRUE(rows[0]->UOW_START_TIME.isValid());
}

TEST_F(ApplicationReaders, ForceRemovesTheApplicationsOrReportsTheDatabaseMessage) {
    TCustomCommand done = ForceApplication(connection, QStringLiteral("12, 15"));
    EXPECT_EQ(done.COMMAND, QStringLiteral("FORCE APPLICATION (12, 15)"));
    EXPECT_TRUE(done.EXCEPTIONMSG.isEmpty());
    EXPECT_FALSE(connection.isOpen());
    const auto rows = GetApplicationsRunning(connection, db, QStringLiteral("-2"));
    for (const auto& row : rows)
        EXPECT_TRUE(row->AGENT_ID != "12" && row->AGENT_ID != "15");

    login(QStringLiteral("monitor")); // may watch, may not force
    TCustomCommand refused = ForceApplication(connection, QStringLiteral("31"));
    EXPECT_TRUE(refused.EXCEPTIONMSG.contains(QStringLiteral("SQL1092N")))
        << refused.EXCEPTIONMSG.toStdString();
    // 31 was not forced and still waits on 44; the locks of the forced 15 are gone.
    EXPECT_EQ(GetAgentLockWaits(connection, db, "-2", "31").size(), 1u);
}

} // namespace
