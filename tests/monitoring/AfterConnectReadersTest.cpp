#include "shell/AfterConnectReaders.h"
#include "monitoring/DatabaseSnapshot.h"
#include "monitoring/HadrReaders.h"
#include "platform/db/Connection.h"
#include "tests/support/FakeDriver.h"

#include <gtest/gtest.h>

namespace {

class ReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setAlias("FAKEDB");
        connection.setPassword("secret");
    }
    FakeTable snapshotRow() const {
        FakeTable t;
        std::vector<QVariant> row;
        for (const SnapDbColumn& c : SnapDbColumns) {
            t.columns << c.name;
            row.push_back(QVariant());
        }
        row[6] = "node0001";   // CATALOG_PARTITION_NAME
        row[7] = "LINUXAMD64"; // SERVER_PLATFORM
        row[20] = 1234567;     // LOCKS_HELD
        t.rows.push_back(row);
        return t;
    }
    FakeDriverScope fake;
    db::Connection connection;
};

TEST_F(ReadersTest, SnapshotStatementQuotesTheNameAndMapsGlobalToAllPartitions) {
    const QString statement = DatabaseSnapshotStatement("SNAP_GET_DB_V97", "O'DB", "<Global>");
    EXPECT_TRUE(statement.startsWith("SELECT SNAPSHOT_TIMESTAMP, DB_NAME, DB_PATH, "));
    EXPECT_TRUE(statement.endsWith(
        "NUM_THRESHOLD_VIOLATIONS FROM TABLE(SNAP_GET_DB_V97('O''DB', -2)) AS T WITH UR"));
    EXPECT_TRUE(DatabaseSnapshotStatement("SNAP_GET_DB_V97", "SAMPLE", "3")
                    .endsWith("FROM TABLE(SNAP_GET_DB_V97('SAMPLE', 3)) AS T WITH UR"));
}

TEST_F(ReadersTest, SnapshotFallsBackToV95ThenToAnEmptyList) {
    fake->results[DatabaseSnapshotStatement("SNAP_GET_DB_V95", "SAMPLE", "-1")] = snapshotRow();
    auto rows = GetDatabaseSnapshot(connection, "SAMPLE", "-1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->CATALOG_PARTITION_NAME, "node0001");
    EXPECT_EQ(rows[0]->SERVER_PLATFORM, "LINUXAMD64");
    EXPECT_EQ(rows[0]->LOCKS_HELD, 1234567.0);
    EXPECT_FALSE(rows[0]->LAST_BACKUP.isValid());
    EXPECT_EQ(fake->journal.size(), 2);
    EXPECT_TRUE(fake->journal[0].contains("SNAP_GET_DB_V97"));

    fake->results.clear();
    EXPECT_TRUE(GetDatabaseSnapshot(connection, "SAMPLE", "-1").empty());
    EXPECT_FALSE(connection.isOpen());
}

TEST_F(ReadersTest, HadrRoleIsTrimmedAndEmptyOnFailure) {
    const QString statement = "SELECT HADR_ROLE  from table (mon_get_hadr(-1)) as  x with UR";
    EXPECT_EQ(GetHADRRole(connection), QString());
    fake->results[statement] = {{"HADR_ROLE"}, {{"STANDBY   "}}};
    EXPECT_EQ(GetHADRRole(connection), "STANDBY");
    fake->results[statement] = {{"HADR_ROLE"}, {}};
    EXPECT_EQ(GetHADRRole(connection), QString());
}

TEST_F(ReadersTest, DatabaseNameStatusCarriesTheErrorText) {
    QString status;
    EXPECT_EQ(GetConnectedDatabaseName(connection, "it's", status), QString());
    EXPECT_TRUE(status.startsWith("SQL0104N"));
    EXPECT_EQ(fake->journal.last(),
              "select db_name  from  table(SNAPSHOT_APPL_INFO('','-1')) as T where "
              "client_db_alias = 'IT''S' fetch first 1 row only");
    fake->results[fake->journal.last()] = {{"DB_NAME"}, {{"SAMPLE"}}};
    EXPECT_EQ(GetConnectedDatabaseName(connection, "it's", status), "SAMPLE");
    EXPECT_EQ(status, "OK");
}

} // namespace
