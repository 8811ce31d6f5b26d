#include "security/GrantKinds.h"
#include "security/ObjectGrantReaders.h"
#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// The statements the grant windows send: names from the catalog delimited with inner double
// quotes doubled and never upper-cased, PUBLIC as the keyword, routines by specific name.
TEST(GrantStatements, NamesAreDelimitedAndPublicStaysTheKeyword) {
    struct Case {
        QString sent;
        const char* expected;
    };
    const GrantObject table{.schema = "app", .name = "Or\"ders"};
    const GrantObject routine{.schema = "APP", .name = "ORDER_TOTAL_CUST", .routineType = "F"};
    const GrantRequest toJoe{.grant = true, .grantee = "joe", .granteeType = "U", .option = true};
    const GrantRequest fromJoe{
        .grant = false, .grantee = "joe", .granteeType = "U", .option = true};
    const GrantRequest toPublic{.grant = true, .grantee = "PUBLIC", .granteeType = "G"};
    const GrantRequest toLowerPublic{.grant = true, .grantee = "public", .granteeType = "G"};
    const GrantRequest fromRole{.grant = false, .grantee = "R1", .granteeType = "R", .byAll = true};
    const Case cases[] = {
        {OneGranteeStatement(GrantKind::Table, 0, table, toJoe),
         "Grant Select on table \"app\".\"Or\"\"ders\" to user \"joe\" WITH GRANT OPTION"},
        {OneGranteeStatement(GrantKind::Table, 0, table, fromJoe),
         "Revoke Select on table \"app\".\"Or\"\"ders\" from user \"joe\""},
        {OneGranteeStatement(GrantKind::Table, 6, table, toPublic),
         "Grant References on table \"app\".\"Or\"\"ders\" to  PUBLIC"},
        {OneGranteeStatement(GrantKind::Table, 6, table, toLowerPublic),
         "Grant References on table \"app\".\"Or\"\"ders\" to group \"public\""},
        {OneGranteeStatement(GrantKind::Routine, 0, routine, fromJoe),
         "Revoke Execute on SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" from user \"joe\" "
         "RESTRICT"},
        {OneGranteeStatement(GrantKind::Role, 0, {.name = "R_AUDIT"}, fromRole),
         "Revoke admin option for role  \"R_AUDIT\" from role \"R1\" BY ALL"},
        {OneGranteeStatement(GrantKind::RoleUser, 1, {.name = "R_AUDIT", .holder = "joe"},
                             GrantRequest{.grant = false, .grantee = "joe", .granteeType = "U"}),
         "Revoke role  \"R_AUDIT\" from user \"joe\""},
        {OneGranteeStatement(GrantKind::DataBase, 3, {}, toPublic),
         "Grant DBADM  on database  to  PUBLIC"},
        {AllGranteesStatement(GrantKind::Routine, 0, routine, fromJoe),
         "REVOKE EXECUTE ON SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" FROM USER \"joe\" "
         "RESTRICT"},
        {AllGranteesStatement(GrantKind::TableSpace, 0, {.name = "ts_mixed"}, toPublic),
         "GRANT USE OF TABLESPACE \"ts_mixed\" TO PUBLIC"},
        {AllGranteesStatement(GrantKind::Package, 1, {.schema = "app", .name = "p1"}, toJoe),
         "GRANT BIND ON PACKAGE \"app\".\"p1\" TO USER \"joe\" WITH GRANT OPTION"},
        {TablePrivilegeStatement("Revoke References", table, fromJoe),
         "Revoke References on table \"app\".\"Or\"\"ders\" from user \"joe\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sent, QLatin1String(c.expected));
}

class ObjectGrantReaders : public SampleTest {};

// Names are compared as stored: a lower-case schema finds its grants; quotes are doubled;
// table grants come groups first, then roles, then users.
TEST_F(ObjectGrantReaders, NamesAsStoredAndTheTableOrder) {
    const auto schema = GetSchemaAuthorityList4Schema(connection, "dev");
    ASSERT_EQ(schema.size(), 1u);
    EXPECT_EQ(schema[0]->GRANTEE, "joe");
    EXPECT_TRUE(GetSchemaAuthorityList4Schema(connection, "DEV").empty());
    EXPECT_EQ(ObjectGrantSql(ObjectGrantKind::Schema, "O'HARA"),
              "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SCHEMANAME, ALTERINAUTH, "
              "CREATEINAUTH, DROPINAUTH  from SYSCAT.SCHEMAAUTH WHERE SCHEMANAME = 'O''HARA' with "
              "UR");
    const auto table = GetTableAuthorityList4Table(connection, "HR", "EMPLOYEE");
    ASSERT_GE(table.size(), 2u);
    QStringList types;
    for (const auto& row : table)
        types << row->USERTYPE;
    QStringList sorted = types;
    sorted.sort();
    EXPECT_EQ(types, sorted);
    EXPECT_EQ(table.back()->USERTYPE, "U");
    // A schema with a leading blank is another schema than APP.
    EXPECT_TRUE(GetRoutineAuthorizations(connection, "ORDER_TOTAL_CUST", " APP", "F").empty());
    const auto routine = GetRoutineAuthorizations(connection, "ORDER_TOTAL_CUST", "APP", "F");
    ASSERT_FALSE(routine.empty());
    EXPECT_EQ(routine[0]->SCHEMA, "APP");
    EXPECT_EQ(routine[0]->SPECIFICNAME, "ORDER_TOTAL_CUST");
    EXPECT_TRUE(routine[0]->GRANTTIME.isValid());
}
