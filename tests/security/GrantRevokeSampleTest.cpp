#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// GRANT and REVOKE on objects, database authorities and roles as the sample instance applies
// them, and refuses them where DB2 does.
class GrantRevokeSample : public SampleTest {
protected:
    QString flag(const QString& sql) {
        const Result r = query(sql);
        return r.rows.empty() ? QStringLiteral("-") : r.rows.at(0).at(0).toString().trimmed();
    }
};

// Each form the grant windows send, granted and revoked; the flag read back after each.
TEST_F(GrantRevokeSample, EveryFormIsAppliedToItsView) {
    struct Case {
        const char* grant;
        const char* revoke;
        const char* check; // the flag of the grantee's row, '-' without a row
    };
    const Case cases[] = {
        {"Grant Insert on table \"APP\".\"ORDERS\" to user \"joe\" WITH GRANT OPTION",
         "Revoke Insert on table \"APP\".\"ORDERS\" from user \"joe\"",
         "SELECT INSERTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = 'ORDERS'"},
        {"GRANT USE OF TABLESPACE \"TS_INDEX\" TO GROUP \"REPORTS\"",
         "REVOKE USE OF TABLESPACE \"TS_INDEX\" FROM GROUP \"REPORTS\"",
         "SELECT USEAUTH FROM SYSCAT.TBSPACEAUTH WHERE GRANTEE = 'REPORTS' AND TBSPACE = "
         "'TS_INDEX'"},
        {"Grant Execute on SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" to user \"joe\"",
         "Revoke Execute on SPECIFIC Function \"APP\".\"ORDER_TOTAL_CUST\" from user \"joe\" "
         "RESTRICT",
         "SELECT EXECUTEAUTH FROM SYSCAT.ROUTINEAUTH WHERE GRANTEE = 'joe' AND SPECIFICNAME = "
         "'ORDER_TOTAL_CUST'"},
        {"Grant dropin  on schema \"SALES\" to role \"R_AUDIT\"",
         "Revoke dropin  on schema  \"SALES\" from role \"R_AUDIT\"",
         "SELECT DROPINAUTH FROM SYSCAT.SCHEMAAUTH WHERE GRANTEE = 'R_AUDIT' AND SCHEMANAME = "
         "'SALES'"},
        {"Grant alter  on sequence \"APP\".\"ORDER_SEQ\" to  PUBLIC",
         "Revoke alter  on sequence \"APP\".\"ORDER_SEQ\"  from  PUBLIC",
         "SELECT ALTERAUTH FROM SYSCAT.SEQUENCEAUTH WHERE GRANTEE = 'PUBLIC' AND SEQNAME = "
         "'ORDER_SEQ'"},
        {"GRANT CONTROL ON INDEX \"APP\".\"IX_CUST_NAME\" TO USER \"joe\"",
         "REVOKE CONTROL ON INDEX \"APP\".\"IX_CUST_NAME\" FROM USER \"joe\"",
         "SELECT CONTROLAUTH FROM SYSCAT.INDEXAUTH WHERE GRANTEE = 'joe' AND INDNAME = "
         "'IX_CUST_NAME'"},
        {"Grant bind  on package \"APP\".\"P_ORDERS\" to group \"REPORTS\"",
         "Revoke bind  on package  \"APP\".\"P_ORDERS\" from group \"REPORTS\"",
         "SELECT BINDAUTH FROM SYSCAT.PACKAGEAUTH WHERE GRANTEE = 'REPORTS' AND PKGNAME = "
         "'P_ORDERS'"},
        {"Grant Usage  on workload \"WL_BATCH\" to user \"joe\"",
         "Revoke Usage  on workload  \"WL_BATCH\" from user \"joe\"",
         "SELECT USAGEAUTH || WORKLOADID FROM SYSCAT.WORKLOADAUTH WHERE GRANTEE = 'joe'"},
        {"Grant DBADM  on database  to user \"joe\"",
         "Revoke DBADM  on database   from user \"joe\"",
         "SELECT DBADMAUTH FROM SYSCAT.DBAUTH WHERE GRANTEE = 'joe'"},
        {"Grant role  \"R_REPORTING\" to user \"joe\" WITH ADMIN OPTION",
         "Revoke role  \"R_REPORTING\" from user \"joe\" BY ALL",
         "SELECT ADMIN FROM SYSCAT.ROLEAUTH WHERE GRANTEE = 'joe' AND ROLENAME = 'R_REPORTING'"},
    };
    const char* granted[] = {"G", "Y", "Y", "Y", "Y", "Y", "Y", "Y3", "Y", "Y"};
    const char* revoked[] = {"-", "-", "-", "-", "-", "-", "N", "-", "N", "-"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.grant);
        EXPECT_EQ(rejection(QLatin1String(c.grant)), "");
        EXPECT_EQ(flag(QLatin1String(c.check)), QLatin1String(granted[i]));
        EXPECT_EQ(rejection(QLatin1String(c.revoke)), "");
        EXPECT_EQ(flag(QLatin1String(c.check)), QLatin1String(revoked[i]));
    }
}

// A user and a group of one name, and an id stored in lower case, each get their own row.
TEST_F(GrantRevokeSample, AGrantLandsOnExactlyTheNamedGrantee) {
    EXPECT_EQ(rejection("GRANT DELETE ON TABLE \"HR\".\"EMPLOYEE\" TO USER \"REPORTS\""), "");
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH WHERE TABNAME = 'EMPLOYEE' AND "
                   "DELETEAUTH = 'Y'"),
              "1");
    EXPECT_EQ(flag("SELECT GRANTEETYPE FROM SYSCAT.TABAUTH WHERE TABNAME = 'EMPLOYEE' AND "
                   "DELETEAUTH = 'Y'"),
              "U");
    // An undelimited name is folded: JOE is not joe.
    EXPECT_EQ(rejection("GRANT DELETE ON TABLE HR.EMPLOYEE TO USER joe"), "");
    EXPECT_EQ(flag("SELECT GRANTEE FROM SYSCAT.TABAUTH WHERE TABNAME = 'EMPLOYEE' AND DELETEAUTH "
                   "= 'Y' AND GRANTEE LIKE 'J%'"),
              "JOE");
    EXPECT_EQ(flag("SELECT DELETEAUTH FROM SYSCAT.TABAUTH WHERE TABNAME = 'EMPLOYEE' AND GRANTEE "
                   "= 'joe'"),
              "N");
}

TEST_F(GrantRevokeSample, RefusedWhereDb2RefusesAndNothingChanges) {
    struct Case {
        const char* user;
        const char* statement;
        const char* code;
    };
    const Case cases[] = {
        {"db2inst1", "GRANT SELECT ON TABLE \"APP\".\"NOPE\" TO USER \"joe\"", "SQL0204N"},
        {"db2inst1", "GRANT USAGE ON WORKLOAD \"wl_batch\" TO USER \"joe\"", "SQL0204N"},
        {"db2inst1", "GRANT SELECT ON TABLE \"APP\".\"ORDERS\" TO USER \"DB2INST1\"", "SQL0554N"},
        {"db2inst1", "REVOKE SELECT ON TABLE \"APP\".\"ORDERS\" FROM USER \"joe\"", "SQL0556N"},
        {"db2inst1", "REVOKE ROLE \"R_REPORTING\" FROM USER \"joe\"", "SQL0556N"},
        {"db2inst1", "GRANT EXECUTE ON FUNCTION APP.ORDER_TOTAL TO USER \"joe\"", "SQL0476N"},
        {"db2inst1",
         "GRANT CONTROL ON INDEX \"APP\".\"IX_CUST_NAME\" TO USER \"joe\" WITH GRANT "
         "OPTION",
         "SQL0104N"},
        {"db2inst1", "GRANT ROLE \"R_AUDIT\" TO PUBLIC WITH ADMIN OPTION", "SQL0104N"},
        {"appuser", "GRANT INSERT ON TABLE \"APP\".\"CUSTOMERS\" TO USER \"joe\"", "SQL0551N"},
        {"appuser", "GRANT DBADM ON DATABASE TO USER \"joe\"", "SQL0552N"},
        {"appuser", "REVOKE SELECT ON TABLE \"HR\".\"EMPLOYEE\" FROM USER \"joe\"", "SQL0551N"},
        // UPDATE held without the grant option is not passed on.
        {"appuser", "GRANT UPDATE ON TABLE \"APP\".\"CUSTOMERS\" TO USER \"joe\"", "SQL0551N"},
        // joe's role came without the admin option (and joe is no user of the instance).
        {"appuser", "GRANT ROLE \"R_REPORTING\" TO USER \"joe\"", "SQL0552N"},
        // A view takes no index, no change of its definition and no foreign key.
        {"db2inst1", "GRANT INDEX ON TABLE \"APP\".\"V_OPEN_ORDERS\" TO USER \"joe\"",
         "SQL0557N  The specified combination of privileges cannot be granted or revoked.  "
         "SQLSTATE=42852"},
        {"db2inst1", "GRANT SELECT, ALTER ON \"APP\".\"V_OPEN_ORDERS\" TO USER \"joe\"",
         "SQL0557N"},
        {"db2inst1", "GRANT REFERENCES ON \"DDL\".\"V_ITEMS\" TO PUBLIC", "SQL0557N"},
    };
    // APPUSER's security administration comes through its role R_AUDIT: taken away.
    ASSERT_EQ(rejection("REVOKE SECADM ON DATABASE FROM ROLE \"R_AUDIT\""), "");
    const QString before = flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH") +
                           flag("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH") +
                           flag("SELECT COUNT(*) FROM SYSCAT.DBAUTH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        connect(QLatin1String(c.user), QLatin1String(c.user));
        const QString error = rejection(QLatin1String(c.statement));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.code))) << error.toStdString();
    }
    connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH") +
                  flag("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH") +
                  flag("SELECT COUNT(*) FROM SYSCAT.DBAUTH"),
              before);
    // What a view does take, and INDEX on a table.
    EXPECT_EQ(rejection("GRANT SELECT, UPDATE ON \"APP\".\"V_OPEN_ORDERS\" TO USER \"joe\""), "");
    EXPECT_EQ(rejection("GRANT INDEX ON TABLE \"APP\".\"ORDERS\" TO USER \"joe\""), "");
    // A holder of the grant option may pass the privilege on.
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_EQ(rejection("GRANT SELECT ON TABLE \"APP\".\"CUSTOMERS\" TO USER \"joe\""), "");
}

// ALTER, INDEX and REFERENCES apply to tables only: on a view DB2 refuses them wherever they
// stand in the list, in a GRANT as in a REVOKE, and nothing changes.
TEST_F(GrantRevokeSample, TablePrivilegesAreRefusedOnAViewInAnyPosition) {
    const QString refused = QStringLiteral("SQL0557N  The specified combination of privileges "
                                           "cannot be granted or revoked.  SQLSTATE=42852");
    const char* const lists[] = {"%1", "%1, SELECT", "SELECT, %1", "SELECT, %1, UPDATE"};
    const QString before = flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH");
    for (const char* privilege : {"ALTER", "INDEX", "REFERENCES"})
        for (const char* list : lists) {
            const QString privileges = QString::fromLatin1(list).arg(QLatin1String(privilege));
            for (const QString& statement :
                 {QStringLiteral("GRANT %1 ON \"APP\".\"V_OPEN_ORDERS\" TO USER \"joe\""),
                  QStringLiteral("REVOKE %1 ON TABLE \"APP\".\"V_OPEN_ORDERS\" FROM USER "
                                 "\"APPUSER\"")}) {
                SCOPED_TRACE(statement.arg(privileges).toStdString());
                EXPECT_EQ(rejection(statement.arg(privileges)), refused);
            }
        }
    EXPECT_EQ(flag("SELECT COUNT(*) FROM SYSCAT.TABAUTH"), before);
    EXPECT_EQ(flag("SELECT SELECTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'APPUSER' AND TABNAME = "
                   "'V_OPEN_ORDERS'"),
              "Y");
    // What a view takes is revoked from it.
    EXPECT_EQ(rejection("REVOKE SELECT ON TABLE \"APP\".\"V_OPEN_ORDERS\" FROM USER "
                        "\"APPUSER\""),
              "");
}

// The session acts with its own rights only: a group named like the user lends it nothing,
// the grant option allows a grant but no revoke, a role without the admin option is not
// passed on; a revoke from a group leaves the user of one name its rows.
TEST_F(GrantRevokeSample, RightsAreTheSessionsOwnAndRevokesKeepToTheirGrantee) {
    // APPUSER's security administration comes through its role R_AUDIT: taken away.
    ASSERT_EQ(rejection("REVOKE SECADM ON DATABASE FROM ROLE \"R_AUDIT\""), "");
    EXPECT_EQ(rejection("GRANT SELECT ON TABLE \"APP\".\"ORDERS\" TO GROUP \"APPUSER\" WITH "
                        "GRANT OPTION"),
              "");
    EXPECT_EQ(rejection("GRANT ROLE \"R_REPORTING\" TO USER \"APPUSER\""), "");
    EXPECT_EQ(rejection("GRANT SELECT ON TABLE \"SALES\".\"SALES_HISTORY\" TO USER \"REPORTS\""),
              "");

    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_TRUE(rejection("GRANT SELECT ON TABLE \"APP\".\"ORDERS\" TO USER \"joe\"")
                    .startsWith("SQL0551N"));
    EXPECT_EQ(rejection("GRANT SELECT ON TABLE \"APP\".\"CUSTOMERS\" TO USER \"joe\""), "");
    EXPECT_TRUE(rejection("REVOKE SELECT ON TABLE \"APP\".\"CUSTOMERS\" FROM USER \"joe\"")
                    .startsWith("SQL0551N"));
    EXPECT_TRUE(rejection("GRANT ROLE \"R_REPORTING\" TO USER \"joe\"").startsWith("SQL0552N"));
    EXPECT_EQ(rejection("GRANT ROLE \"R_AUDIT\" TO USER \"MONITOR\""), "");

    connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    EXPECT_EQ(flag("SELECT SELECTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'joe' AND TABNAME = "
                   "'CUSTOMERS'"),
              "Y");
    EXPECT_EQ(rejection("REVOKE SELECT ON TABLE \"SALES\".\"SALES_HISTORY\" FROM GROUP "
                        "\"REPORTS\""),
              "");
    EXPECT_EQ(flag("SELECT SELECTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' AND "
                   "GRANTEETYPE = 'U' AND TABNAME = 'SALES_HISTORY'"),
              "Y");
    EXPECT_EQ(flag("SELECT SELECTAUTH || INSERTAUTH FROM SYSCAT.TABAUTH WHERE GRANTEE = 'REPORTS' "
                   "AND GRANTEETYPE = 'G' AND TABNAME = 'SALES_HISTORY'"),
              "NY");
    EXPECT_TRUE(rejection("REVOKE SELECT ON TABLE \"SALES\".\"SALES_HISTORY\" FROM GROUP "
                          "\"REPORTS\"")
                    .startsWith("SQL0556N"));
}
