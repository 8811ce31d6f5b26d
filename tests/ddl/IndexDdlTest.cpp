#include "objects/DdlBuilders.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The index DDL of a table whose catalog holds a system-generated index and an index whose
// column rows are stored out of key order.
class IndexDdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    void TearDown() override {
        connection.close();
        sample::SampleInstance::instance().reset();
    }
    static void exec(const char* sql) {
        char* error = nullptr;
        sqlite3_exec(sample::SampleInstance::instance().handle(), sql, nullptr, nullptr, &error);
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
    }

    db::Connection connection;
};

// Only indexes a user defined are written, each with its columns in key order.
TEST_F(IndexDdlTest, OnlyUserDefinedIndexesWithTheirColumnsInKeyOrder) {
    exec("UPDATE \"SYSCAT.INDEXES\" SET USER_DEFINED = 0 WHERE INDNAME = 'PK_ORDERS'");
    // The key columns of IX_ORDERS_CUST stored last column first.
    exec("CREATE TEMP TABLE KEEP AS SELECT * FROM \"SYSCAT.INDEXCOLUSE\" WHERE INDNAME = "
         "'IX_ORDERS_CUST' ORDER BY COLSEQ DESC");
    exec("DELETE FROM \"SYSCAT.INDEXCOLUSE\" WHERE INDNAME = 'IX_ORDERS_CUST'");
    exec("INSERT INTO \"SYSCAT.INDEXCOLUSE\" SELECT * FROM KEEP");
    exec("DROP TABLE KEEP");

    QString text;
    for (const auto& line : BuildTableIndexDDL(connection, "APP", "ORDERS", false))
        text += line->INDEX_LINE + QLatin1Char('\n');
    EXPECT_FALSE(text.contains("PK_ORDERS")) << text.toStdString();
    const qsizetype cust = text.indexOf("CUST_ID");
    const qsizetype date = text.indexOf("ORDER_DATE");
    ASSERT_GE(cust, 0) << text.toStdString();
    EXPECT_LT(cust, date) << text.toStdString();
}

} // namespace
