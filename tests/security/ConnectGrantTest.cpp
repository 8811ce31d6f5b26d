#include "security/ConnectGrant.h"

#include <gtest/gtest.h>

// The typed grantee of GRANT CONNECT: one authorization id as DB2 reads it, always sent
// delimited, or nothing at all.
TEST(ConnectGrant, TypedTextBecomesOneDelimitedIdOrIsRefused) {
    struct Case {
        const char* typed;
        const char* statement; // nullptr: refused
    };
    const Case cases[] = {
        {"newbie", "grant connect on database  to user \"NEWBIE\""},
        {"  Joe_1 ", "grant connect on database  to user \"JOE_1\""},
        {"\"newbie\"", "grant connect on database  to user \"newbie\""},
        {"\"o\"\"k\"", "grant connect on database  to user \"o\"\"k\""},
        {"\"Mary Ann\"", "grant connect on database  to user \"Mary Ann\""},
        {"JOE, USER EVE", nullptr},
        {"O'NEIL", nullptr},
        {"JOE WITH GRANT OPTION", nullptr},
        {"joe\"", nullptr},
        {"\"jo\"e\"", nullptr},
        {"\"\"", nullptr},
        {"\"  \"", nullptr},
        {"1JOE", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> id = TypedAuthorizationId(QString::fromUtf8(c.typed));
        if (!c.statement) {
            EXPECT_FALSE(id.has_value());
            continue;
        }
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(GrantConnectStatement(*id), QString::fromUtf8(c.statement));
    }
    EXPECT_FALSE(TypedAuthorizationId(QString(129, QLatin1Char('A'))).has_value());
    EXPECT_TRUE(TypedAuthorizationId(QString(128, QLatin1Char('A'))).has_value());
    // The limit counts bytes: 64 two-byte letters fit, 65 do not.
    const QString wide = QStringLiteral("\u00e9");
    EXPECT_TRUE(TypedAuthorizationId('"' + wide.repeated(64) + '"').has_value());
    EXPECT_FALSE(TypedAuthorizationId('"' + wide.repeated(65) + '"').has_value());
}
