#include "platform/sample/CatalogWriter.h"
#include "tests/sample/SampleFixture.h"

TEST_F(SampleTest, RoutineProceduresFailForRoutinesTheCatalogDoesNotHold) {
    struct Case {
        const char* statement;
        const char* error;
    };
    const Case cases[] = {
        {"CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','APP','','NO_SUCH','RESOLVE ANY')",
         "SQL0204N  \"APP.NO_SUCH\" is an undefined name.  SQLSTATE=42704"},
        // Names are compared as stored: the delimited lower-case schema is not APP's.
        {"CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','DEV','','SQL70008','RESOLVE ANY')",
         "SQL0204N  \"DEV.SQL70008\" is an undefined name.  SQLSTATE=42704"},
        {"call sysproc.admin_revalidate_db_objects('PROCEDURE','APP','ORDER_TOTAL')",
         "SQL0204N  \"APP.ORDER_TOTAL\" is an undefined name.  SQLSTATE=42704"},
        {"call sysproc.admin_revalidate_db_objects('FUNCTION','dev','log_change')",
         "SQL0204N  \"dev.log_change\" is an undefined name.  SQLSTATE=42704"},
        {"CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','APP')",
         "SQL0440N  No authorized routine named \"REBIND_ROUTINE_PACKAGE\" of type "
         "\"PROCEDURE\" having compatible arguments was found.  SQLSTATE=42884"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rejection(QString::fromLatin1(c.statement)), QString::fromLatin1(c.error))
            << c.statement;
    EXPECT_EQ(rejection("call sysproc.admin_revalidate_db_objects('PROCEDURE','dev',"
                        "'log_change')"),
              QString());
}

TEST_F(SampleTest, RevalidationMakesTheInvalidProcedureValidInItsViews) {
    const QString valid = "SELECT P.VALID, R.VALID FROM SYSCAT.PROCEDURES P, SYSCAT.ROUTINES R "
                          "WHERE P.SPECIFICNAME = R.SPECIFICNAME AND P.PROCNAME = "
                          "'ARCHIVE_ORDERS'";
    ASSERT_EQ(query(valid).rows.at(0).at(0).toString(), "N");
    connection.executeDirect(
        "call sysproc.admin_revalidate_db_objects('SPECIFIC','APP','SQL70005')");
    EXPECT_EQ(query(valid).rows.at(0).at(0).toString(), "Y");
    EXPECT_EQ(query(valid).rows.at(0).at(1).toString(), "Y");
}

// Rebind and revalidation need DBADM, ALTERIN on the schema or the routine's ownership:
// without them DB2 refuses with SQL0551N and nothing changes.
TEST_F(SampleTest, RebindAndRevalidateAreRefusedWithoutAuthority) {
    const QString bindTime =
        "SELECT LAST_BIND_TIME FROM SYSCAT.PACKAGES WHERE PKGNAME = 'P1234567'";
    const QString valid = "SELECT VALID FROM SYSCAT.PROCEDURES WHERE PROCNAME = 'ARCHIVE_ORDERS'";
    const QVariant boundBefore = query(bindTime).rows.at(0).at(0);
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    const std::pair<const char*, const char*> cases[] = {
        {"CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','APP','','SQL70001','RESOLVE ANY')",
         "SQL0551N  \"APPUSER\" does not have the required authorization or privilege to "
         "perform operation \"REBIND_ROUTINE_PACKAGE\" on object \"APP.SQL70001\".  "
         "SQLSTATE=42501"},
        {"call sysproc.admin_revalidate_db_objects('SPECIFIC','APP','SQL70005')",
         "SQL0551N  \"APPUSER\" does not have the required authorization or privilege to "
         "perform operation \"ADMIN_REVALIDATE_DB_OBJECTS\" on object \"APP.SQL70005\".  "
         "SQLSTATE=42501"},
    };
    for (const auto& [statement, error] : cases)
        EXPECT_EQ(rejection(QString::fromLatin1(statement)), QString::fromLatin1(error))
            << statement;
    EXPECT_EQ(query(bindTime).rows.at(0).at(0), boundBefore);
    EXPECT_EQ(query(valid).rows.at(0).at(0).toString(), "N");

    // ALTERIN on the schema is enough.
    sample::RowWriter(instance().handle(), QStringLiteral("SYSCAT.SCHEMAAUTH"))
        .set("GRANTOR", "DB2INST1")
        .set("GRANTORTYPE", "U")
        .set("GRANTEE", "APPUSER")
        .set("GRANTEETYPE", "U")
        .set("SCHEMANAME", "APP")
        .set("ALTERINAUTH", "Y")
        .insert();
    EXPECT_EQ(rejection("call sysproc.admin_revalidate_db_objects('SPECIFIC','APP','SQL70005')"),
              QString());
    EXPECT_EQ(query(valid).rows.at(0).at(0).toString(), "Y");
}
