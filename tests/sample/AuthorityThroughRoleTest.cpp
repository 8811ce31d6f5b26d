#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// Where the sample instance checks a statement's authority or privilege, DB2 counts what
// the user holds directly, through its groups, through PUBLIC and through its roles (granted
// to it, to its groups, to PUBLIC or to a role it holds). A grant names a user, a group or a
// role: it counts for no id of another kind with the same name.
class AuthorityThroughRole : public SampleTest {
protected:
    void asOwner(const QString& statement) {
        connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
        ASSERT_EQ(rejection(statement), QString()) << statement.toStdString();
    }
};

TEST_F(AuthorityThroughRole, EveryRoadAndNoOtherLetsTheStatementThrough) {
    struct Road {
        const char* name;
        const char* grantee; // of the authority or privilege
        const char* link;    // what gives APPUSER the grantee's rights; none for itself
        bool forPublic;
        bool counts = true;
    };
    const Road roads[] = {
        {"none", nullptr, nullptr, true, false},
        {"direct", "USER APPUSER", nullptr, true},
        {"group", "GROUP STAFF", nullptr, true},
        {"PUBLIC", "PUBLIC", nullptr, false},
        {"role to user", "ROLE R_HOLDER", "GRANT ROLE R_HOLDER TO USER APPUSER", true},
        {"role to group", "ROLE R_HOLDER", "GRANT ROLE R_HOLDER TO GROUP STAFF", true},
        {"role to PUBLIC", "ROLE R_HOLDER", "GRANT ROLE R_HOLDER TO PUBLIC", true},
        {"role to role", "ROLE R_HOLDER", "GRANT ROLE R_HOLDER TO ROLE R_REPORTING", true},
        // APPUSER belongs to STAFF only.
        {"group named like the user", "GROUP APPUSER", nullptr, true, false},
        {"user named like the user's group", "USER STAFF", nullptr, true, false},
        {"role to a group named like the user", "ROLE R_HOLDER",
         "GRANT ROLE R_HOLDER TO GROUP APPUSER", true, false},
        {"role to a user named like the user's group", "ROLE R_HOLDER",
         "GRANT ROLE R_HOLDER TO USER STAFF", true, false},
    };
    struct Check {
        const char* grant; // %1: the grantee
        const char* statement;
        const char* refused;
        bool toPublic;            // DB2 grants it to PUBLIC
        const char* allowed = ""; // how the statement ends once allowed
    };
    const Check checks[] = {
        {"GRANT SECADM ON DATABASE TO %1", "CREATE ROLE R_NEW", "SQL0552N", false},
        {"GRANT ACCESSCTRL ON DATABASE TO %1", "GRANT CONNECT ON DATABASE TO USER \"newbie\"",
         "SQL0552N", false},
        {"GRANT WLMADM ON DATABASE TO %1", "ALTER WORKLOAD WL_BATCH DISABLE", "SQL0551N", true},
        {"GRANT INSERT ON TABLE APP.ORDERS TO %1 WITH GRANT OPTION",
         "GRANT INSERT ON TABLE APP.ORDERS TO USER \"joe\"", "SQL0551N", true},
        {"GRANT ROLE R_TARGET TO %1 WITH ADMIN OPTION", "GRANT ROLE R_TARGET TO USER \"joe\"",
         "SQL0552N", false},
        {"GRANT ALTERIN ON SCHEMA APP TO %1",
         "CALL SYSPROC.REBIND_ROUTINE_PACKAGE ('SP','APP','','SQL70001','RESOLVE ANY')", "SQL0551N",
         true},
        {"GRANT ALTER ON SEQUENCE APP.ORDER_SEQ TO %1", "ALTER SEQUENCE APP.ORDER_SEQ CYCLE",
         "SQL0551N", true},
        {"GRANT CONTROL ON INDEX APP.PK_ORDERS TO %1", "ALTER INDEX APP.PK_ORDERS COMPRESS YES",
         "SQL0551N", true},
        // Allowed, the procedure finds no such activity.
        {"GRANT SQLADM ON DATABASE TO %1", "CALL SYSPROC.WLM_CANCEL_ACTIVITY (12, 1, 9)",
         "SQL0551N", true, "SQL4702N"},
    };
    for (const Check& check : checks)
        for (const Road& road : roads) {
            if (!road.forPublic && !check.toPublic)
                continue;
            SCOPED_TRACE(std::string(check.statement) + " / " + road.name);
            instance().reset();
            // APPUSER's security administration comes through R_AUDIT: take it away.
            asOwner(QStringLiteral("REVOKE ROLE R_AUDIT FROM USER APPUSER"));
            asOwner(QStringLiteral("CREATE ROLE R_HOLDER"));
            asOwner(QStringLiteral("CREATE ROLE R_TARGET"));
            if (road.grantee)
                asOwner(QString::fromLatin1(check.grant).arg(QLatin1String(road.grantee)));
            if (road.link)
                asOwner(QLatin1String(road.link));
            connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
            const QString error = rejection(QLatin1String(check.statement));
            if (road.counts)
                EXPECT_TRUE(*check.allowed ? error.startsWith(QLatin1String(check.allowed))
                                           : error.isEmpty())
                    << error.toStdString();
            else
                EXPECT_TRUE(error.startsWith(QLatin1String(check.refused))) << error.toStdString();
        }
}

// APPUSER holds SECADM through role R_AUDIT only: it creates a role, which lands in the
// catalog; without the role it is refused.
TEST_F(AuthorityThroughRole, SecurityAdministratorThroughARoleCreatesARole) {
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_EQ(rejection("CREATE ROLE R_BY_APPUSER"), QString());
    EXPECT_EQ(query("SELECT COUNT(*) FROM SYSCAT.ROLES WHERE ROLENAME = 'R_BY_APPUSER'")
                  .rows.at(0)
                  .at(0)
                  .toInt(),
              1);
    asOwner(QStringLiteral("REVOKE ROLE R_AUDIT FROM USER APPUSER"));
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_TRUE(rejection("CREATE ROLE R_OTHER").startsWith(QLatin1String("SQL0552N")));
}
