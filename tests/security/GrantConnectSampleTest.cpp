#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// GRANT CONNECT as the sample instance applies it, and refuses it where DB2 does.
class GrantConnectSample : public SampleTest {
protected:
    int count(const QString& sql) { return query(sql).rows.at(0).at(0).toInt(); }
};

TEST_F(GrantConnectSample, ADelimitedIdIsStoredAsWrittenAndListed) {
    EXPECT_EQ(rejection(QStringLiteral("grant connect on database  to user \"newbie\"")), "");
    const auto row = query(QStringLiteral("SELECT GRANTOR, GRANTORTYPE, GRANTEETYPE, CONNECTAUTH, "
                                          "DBADMAUTH FROM SYSCAT.DBAUTH WHERE GRANTEE = 'newbie'"));
    ASSERT_EQ(row.rows.size(), 1u);
    EXPECT_EQ(row.rows[0][0].toString(), "DB2INST1");
    EXPECT_EQ(row.rows[0][1].toString(), "U");
    EXPECT_EQ(row.rows[0][2].toString(), "U");
    EXPECT_EQ(row.rows[0][3].toString(), "Y");
    EXPECT_EQ(row.rows[0][4].toString(), "N");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYSIBMADM.AUTHORIZATIONIDS WHERE AUTHID = "
                                   "'newbie' AND AUTHIDTYPE = 'U'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TABLE (SYSPROC."
                                   "AUTH_LIST_AUTHORITIES_FOR_AUTHID('newbie', 'U')) AS T WHERE "
                                   "AUTHORITY = 'CONNECT' AND D_USER = 'Y'")),
              1);
    // An ordinary name is folded; a second grant by the same grantor adds no row.
    EXPECT_EQ(rejection(QStringLiteral("GRANT CONNECT ON DATABASE TO USER newbie")), "");
    EXPECT_EQ(rejection(QStringLiteral("GRANT CONNECT ON DATABASE TO USER NEWBIE")), "");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.DBAUTH WHERE GRANTEE = 'NEWBIE'")),
              1);
}

TEST_F(GrantConnectSample, RefusedWhereDb2RefusesAndNothingChanges) {
    struct Case {
        const char* user;
        const char* statement;
        const char* code;
    };
    const Case cases[] = {
        {"db2inst1", "grant connect on database  to user DB2INST1", "SQL0554N"},
        {"db2inst1", "grant connect on database  to role R_NOBODY", "SQL0204N"},
        {"db2inst1", "grant connect on database  to user JOE EVE", "SQL0104N"},
        {"db2inst1", "grant connect on database  to user 'JOE'", "SQL0104N"},
        {"db2inst1", "grant connect on database  to user JOE, role R_NOBODY", "SQL0204N"},
        {"appuser", "grant connect on database  to user JOE", "SQL0552N"},
    };
    // APPUSER's security administration comes through its role R_AUDIT: taken away.
    ASSERT_EQ(rejection(QStringLiteral("REVOKE SECADM ON DATABASE FROM ROLE \"R_AUDIT\"")), "");
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.DBAUTH"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        connect(QLatin1String(c.user), QLatin1String(c.user));
        EXPECT_TRUE(rejection(QLatin1String(c.statement)).startsWith(QLatin1String(c.code)))
            << rejection(QLatin1String(c.statement)).toStdString();
    }
    connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.DBAUTH")), before);
}
