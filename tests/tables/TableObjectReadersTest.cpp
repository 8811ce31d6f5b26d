#include "tables/TableObjectReaders.h"
#include "tests/sample/SampleFixture.h"

namespace {

using TableObjectReaders = SampleTest;

} // namespace

TEST(TableObjectStatements, IndexNamesAreDelimitedAsStored) {
    const struct {
        const char* schema;
        const char* name;
        bool compress;
        const char* statement;
    } cases[] = {
        {"ddl_low", "ix_note", true, "alter Index \"ddl_low\".\"ix_note\" COMPRESS YES"},
        {"DDL", "IX_QUO\"TE", false, "alter Index \"DDL\".\"IX_QUO\"\"TE\" COMPRESS NO"},
        {"APP", "Mixed Case", true, "alter Index \"APP\".\"Mixed Case\" COMPRESS YES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlterIndexCompressSql(c.schema, c.name, c.compress), c.statement);
}

// A typed quote stays inside its literal in every LIKE search.
TEST_F(TableObjectReaders, TypedQuotesStayLiterals) {
    const QString typed = QStringLiteral("x' OR '1'='1");
    EXPECT_TRUE(IndexListSql(QString(), typed, false).contains("'%X'' OR ''1''=''1%'"));
    EXPECT_TRUE(GetIndexList(connection, typed, typed, false).empty());
    EXPECT_TRUE(GetConstraintList(connection, QString(), QString(), typed, false).empty());
    EXPECT_TRUE(GetConstraintList(connection, QString(), typed, typed, false).empty());
    EXPECT_TRUE(GetTriggerList(connection, QString(), typed).empty());
    EXPECT_TRUE(GetTriggerList(connection, typed, typed).empty());
}

// Key columns are read by the names as stored: lower-case and quote-holding names.
TEST_F(TableObjectReaders, KeyColumnsOfIndexesWithStoredNames) {
    const auto lower = GetIndexColUseList(connection, "ddl_low", "pk_orders");
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0]->COLNAME, QStringLiteral("id"));
    EXPECT_EQ(lower[0]->COLORDER.trimmed(), QStringLiteral("A"));
    const auto quoted = GetIndexColUseList(connection, "DDL", "IX_QUO\"TE");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0]->COLNAME, QStringLiteral("K"));
    EXPECT_TRUE(GetIndexColUseList(connection, "DDL_LOW", "PK_ORDERS").empty());
}

TEST_F(TableObjectReaders, ExactConstraintLookupComparesAsStored) {
    const auto found = GetConstraintList(connection, "FK_ITEMS_CUST", "DDL", "ITEMS", true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->CONSTRAINTTYPE, QStringLiteral("F"));
    EXPECT_EQ(found[0]->ENFORCED, QStringLiteral("N"));
    EXPECT_TRUE(GetConstraintList(connection, "fk_items_cust", "DDL", "ITEMS", true).empty());
}
