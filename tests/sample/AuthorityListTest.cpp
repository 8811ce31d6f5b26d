#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID on the sample instance: one row for each of DB2
// 10.1's authorities for any id it knows, each road drawn from the catalog as it is now.
class AuthorityList : public SampleTest {
protected:
    static QString sql(const QString& id, const QString& type, const QString& where = {}) {
        return QStringLiteral("SELECT AUTHORITY, D_USER || D_GROUP || D_PUBLIC || ROLE_USER || "
                              "ROLE_GROUP || ROLE_PUBLIC || D_ROLE AS ROADS FROM TABLE "
                              "(SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID ('%1', '%2')) AS T%3")
            .arg(id, type, where);
    }
    // D_USER, D_GROUP, D_PUBLIC, ROLE_USER, ROLE_GROUP, ROLE_PUBLIC and D_ROLE in one text.
    QString roads(const QString& id, const QString& type, const QString& authority) {
        const Result r =
            query(sql(id, type, QStringLiteral(" WHERE AUTHORITY = '%1'").arg(authority)));
        if (r.rows.size() != 1)
            return QStringLiteral("%1 rows").arg(r.rows.size());
        return r.rows[0][1].toString();
    }
    QStringList authorities(const QString& id, const QString& type) {
        QStringList names;
        for (const auto& row : query(sql(id, type)).rows)
            names << row[0].toString();
        return names;
    }
    void run(const char* statement) {
        ASSERT_EQ(rejection(QLatin1String(statement)), QString()) << statement;
    }
};

// Every id of every type gets DB2 10.1's twenty authorities in its order; an id type that
// does not exist gets none.
TEST_F(AuthorityList, EveryIdGetsEveryAuthority) {
    const QStringList all{"SYSADM",
                          "SYSCTRL",
                          "SYSMAINT",
                          "SYSMON",
                          "ACCESSCTRL",
                          "BINDADD",
                          "CONNECT",
                          "CREATETAB",
                          "CREATE_EXTERNAL_ROUTINE",
                          "CREATE_NOT_FENCED_ROUTINE",
                          "CREATE_SECURE_OBJECT",
                          "DATAACCESS",
                          "DBADM",
                          "EXPLAIN",
                          "IMPLICIT_SCHEMA",
                          "LOAD",
                          "QUIESCE_CONNECT",
                          "SECADM",
                          "SQLADM",
                          "WLMADM"};
    const std::pair<const char*, const char*> ids[] = {
        {"DB2INST1", "U"}, {"APPUSER", "U"},    {"MONITOR", "U"}, {"joe", "U"},
        {"REPORTS", "U"},  {"REPORTS", "G"},    {"STAFF", "G"},   {"PUBLIC", "G"},
        {"R_AUDIT", "R"},  {"R_OPERATOR", "R"},
    };
    for (const auto& [id, type] : ids) {
        SCOPED_TRACE(std::string(id) + "/" + type);
        EXPECT_EQ(authorities(QLatin1String(id), QLatin1String(type)), all);
    }
    EXPECT_TRUE(authorities("APPUSER", "X").isEmpty());
    EXPECT_TRUE(authorities("APPUSER", "").isEmpty());
    EXPECT_TRUE(authorities("", "U").isEmpty());
    // An id no grant names yet holds what PUBLIC holds.
    EXPECT_EQ(authorities("NOBODY", "U"), all);
    EXPECT_EQ(roads("NOBODY", "U", "CONNECT"), "NNYNNN*");
    EXPECT_EQ(roads("NOBODY", "G", "BINDADD"), "*NY*NN*");
}

// Each road of the function, for each type of id: '*' where the road does not apply.
TEST_F(AuthorityList, EachRoadReadsTheCatalog) {
    struct Case {
        const char* id;
        const char* type;
        const char* authority;
        const char* roads; // D_USER D_GROUP D_PUBLIC ROLE_USER ROLE_GROUP ROLE_PUBLIC D_ROLE
    };
    const Case cases[] = {
        // Granted directly in SYSCAT.DBAUTH.
        {"DB2INST1", "U", "SECADM", "YNNNNN*"},
        {"APPUSER", "U", "LOAD", "YNNNNN*"},
        // Through PUBLIC, and PUBLIC itself as a group.
        {"MONITOR", "U", "CONNECT", "NNYNNN*"},
        {"PUBLIC", "G", "CONNECT", "*YY*NN*"},
        // A group's own grant; a user of one name holds nothing of it.
        {"REPORTS", "G", "SQLADM", "*YN*NN*"},
        {"REPORTS", "U", "SQLADM", "NNNNNN*"},
        // Through a role granted to the user, and to a role the user holds.
        {"APPUSER", "U", "SECADM", "NNNYNN*"},
        {"MONITOR", "U", "SECADM", "NNNYNN*"},
        {"joe", "U", "SECADM", "NNNYNN*"},
        // A role's own grant, and one held through a role granted to it.
        {"R_AUDIT", "R", "SECADM", "******Y"},
        {"R_OPERATOR", "R", "SECADM", "******Y"},
        {"R_REPORTING", "R", "SECADM", "******N"},
        // The instance's authorities come from its groups only.
        {"DB2INST1", "U", "SYSADM", "*Y*****"},
        {"DB2INST1", "U", "SYSMON", "*N*****"},
        {"MONITOR", "U", "SYSMON", "*Y*****"},
        {"DB2IADM1", "G", "SYSADM", "*Y*****"},
        {"STAFF", "G", "SYSADM", "*N*****"},
        {"R_AUDIT", "R", "SYSADM", "*******"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.authority);
        EXPECT_EQ(roads(QLatin1String(c.id), QLatin1String(c.type), QLatin1String(c.authority)),
                  QLatin1String(c.roads));
    }
}

// A GRANT or REVOKE shows at once, by the road it opened: to the user, to its group, to
// PUBLIC, through a role granted to the user, to its group, to PUBLIC or to another role.
TEST_F(AuthorityList, GrantsAndRevokesShowAtOnce) {
    struct Case {
        const char* grant;
        const char* revoke;
        const char* id;
        const char* type;
        const char* roads; // WLMADM's while granted
    };
    const Case cases[] = {
        {"GRANT WLMADM ON DATABASE TO USER MONITOR", "REVOKE WLMADM ON DATABASE FROM USER MONITOR",
         "MONITOR", "U", "YNNNNN*"},
        {"GRANT WLMADM ON DATABASE TO GROUP STAFF", "REVOKE WLMADM ON DATABASE FROM GROUP STAFF",
         "MONITOR", "U", "NYNNNN*"},
        {"GRANT WLMADM ON DATABASE TO GROUP STAFF", "REVOKE WLMADM ON DATABASE FROM GROUP STAFF",
         "STAFF", "G", "*YN*NN*"},
        {"GRANT WLMADM ON DATABASE TO PUBLIC", "REVOKE WLMADM ON DATABASE FROM PUBLIC", "MONITOR",
         "U", "NNYNNN*"},
        {"GRANT ROLE R_HOLDER TO USER MONITOR", "REVOKE ROLE R_HOLDER FROM USER MONITOR", "MONITOR",
         "U", "NNNYNN*"},
        {"GRANT ROLE R_HOLDER TO GROUP STAFF", "REVOKE ROLE R_HOLDER FROM GROUP STAFF", "MONITOR",
         "U", "NNNNYN*"},
        {"GRANT ROLE R_HOLDER TO GROUP STAFF", "REVOKE ROLE R_HOLDER FROM GROUP STAFF", "STAFF",
         "G", "*NN*YN*"},
        {"GRANT ROLE R_HOLDER TO PUBLIC", "REVOKE ROLE R_HOLDER FROM PUBLIC", "MONITOR", "U",
         "NNNNNY*"},
        {"GRANT ROLE R_HOLDER TO ROLE R_REPORTING", "REVOKE ROLE R_HOLDER FROM ROLE R_REPORTING",
         "APPUSER", "U", "NNNYNN*"},
        {"GRANT ROLE R_HOLDER TO ROLE R_REPORTING", "REVOKE ROLE R_HOLDER FROM ROLE R_REPORTING",
         "R_REPORTING", "R", "******Y"},
    };
    run("CREATE ROLE R_HOLDER");
    run("GRANT WLMADM ON DATABASE TO ROLE R_HOLDER");
    EXPECT_EQ(roads("R_HOLDER", "R", "WLMADM"), "******Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant);
        const QString id = QLatin1String(c.id);
        const QString type = QLatin1String(c.type);
        const QString none = QString(QLatin1String(c.roads)).replace(QLatin1Char('Y'), 'N');
        EXPECT_EQ(roads(id, type, "WLMADM"), none);
        run(c.grant);
        EXPECT_EQ(roads(id, type, "WLMADM"), QLatin1String(c.roads));
        run(c.revoke);
        EXPECT_EQ(roads(id, type, "WLMADM"), none);
    }
    // An id known by its first grant.
    run("GRANT CONNECT ON DATABASE TO USER \"newbie\"");
    EXPECT_EQ(roads("newbie", "U", "CONNECT"), "YNYNNN*");
    EXPECT_EQ(authorities("newbie", "U").size(), 20);
}
