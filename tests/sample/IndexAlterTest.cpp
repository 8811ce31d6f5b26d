#include "tests/sample/SampleFixture.h"

namespace {

class IndexAlter : public SampleTest {
protected:
    QString compression(const QString& schema, const QString& name) {
        const Result r = query(QStringLiteral("SELECT COMPRESSION FROM SYSCAT.INDEXES WHERE "
                                              "INDSCHEMA = '%1' AND INDNAME = '%2'")
                                   .arg(schema, name));
        return r.rows.empty() ? QString() : r.rows.front().front().toString().trimmed();
    }
};

TEST_F(IndexAlter, RejectsWhatDb2Rejects) {
    const struct {
        const char* statement;
        const char* code;
    } cases[] = {
        {"ALTER INDEX APP.NO_SUCH COMPRESS YES", "SQL0204N"},
        {"ALTER INDEX ddl_low.ix_note COMPRESS YES", "SQL0204N"}, // folded to DDL_LOW.IX_NOTE
        {"ALTER INDEX APP.PK_ORDERS COMPRESS", "SQL0104N"},
        {"ALTER INDEX APP.PK_ORDERS COMPRESS MAYBE", "SQL0104N"},
        {"ALTER INDEX APP.PK_ORDERS COMPRESS YES NO", "SQL0104N"},
        {"ALTER INDEX APP.PK_ORDERS", "SQL0104N"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(rejection(QString::fromLatin1(c.statement)).startsWith(c.code))
            << c.statement << ": " << rejection(QString::fromLatin1(c.statement)).toStdString();
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_TRUE(rejection(QStringLiteral("ALTER INDEX APP.PK_ORDERS COMPRESS YES"))
                    .startsWith(QStringLiteral("SQL0551N")));
    connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    EXPECT_EQ(compression("APP", "PK_ORDERS"), QStringLiteral("N"));
}

// The next read shows the change; delimited names are taken as written.
TEST_F(IndexAlter, AppliesToTheCatalog) {
    EXPECT_EQ(rejection(QStringLiteral("alter Index \"ddl_low\".\"ix_note\" COMPRESS YES")),
              QString());
    EXPECT_EQ(compression("ddl_low", "ix_note"), QStringLiteral("Y"));
    EXPECT_EQ(rejection(QStringLiteral("alter Index \"DDL\".\"IX_QUO\"\"TE\" COMPRESS YES")),
              QString());
    EXPECT_EQ(compression("DDL", "IX_QUO\"TE"), QStringLiteral("Y"));
    EXPECT_EQ(rejection(QStringLiteral("alter index ddl.ux_items_code compress no")), QString());
    EXPECT_EQ(compression("DDL", "UX_ITEMS_CODE"), QStringLiteral("N"));
}

} // namespace
