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

    // The first column of the first row the statement reads from the sample's tables.
    static QString ScalarText(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(sample::SampleInstance::instance().handle(), sql.toUtf8().constData(),
                           -1, &statement, nullptr);
        QString text;
        if (statement && sqlite3_step(statement) == SQLITE_ROW)
            text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return text;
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

// An index that enforces the primary key is rebuilt unique like any unique index, so that DB2
// uses it for the key rather than making a second one; an index that allows duplicates is not.
TEST_F(IndexDdlTest, IndexesOfThePrimaryKeyAndOfUniqueKeysAreRebuiltUnique) {
    struct Case {
        const char* index;
        const char* rule; // UNIQUERULE as the sample stores it
        const char* create;
    };
    const Case cases[] = {
        {"PK_ITEMS", "P", "CREATE UNIQUE INDEX \"DDL\".\"PK_ITEMS\" ON \"DDL\".\"ITEMS\""},
        {"UX_ITEMS_CODE", "U",
         "CREATE UNIQUE INDEX \"DDL\".\"UX_ITEMS_CODE\" ON \"DDL\".\"ITEMS\""},
        {"IX_ITEMS_NAME", "D", "CREATE  INDEX \"DDL\".\"IX_ITEMS_NAME\" ON \"DDL\".\"ITEMS\""},
    };
    QStringList lines;
    for (const auto& line : BuildTableIndexDDL(connection, "DDL", "ITEMS", false))
        lines << line->INDEX_LINE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString rule = QStringLiteral(
            "SELECT UNIQUERULE FROM \"SYSCAT.INDEXES\" WHERE INDSCHEMA = 'DDL' AND INDNAME = '%1'");
        EXPECT_EQ(ScalarText(rule.arg(QLatin1String(c.index))), QLatin1String(c.rule));
        const QString create = QString::fromUtf8(c.create);
        EXPECT_EQ(lines.filter(create).size(), 1) << lines.join('\n').toStdString();
    }
}

} // namespace
