#include "tests/sample/SampleFixture.h"

#include <vector>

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

// Who may alter an index they do not own: DBADM, CONTROL on the index, ALTERIN on its schema
// (held with or without the grant option), each held by the user, its groups or its roles. A
// grant counts only for the kind of id it names: a group named like a user is not that user,
// nor a user named like a group that group.
TEST_F(IndexAlter, AuthorityOfAUserWhoDoesNotOwnTheIndex) {
    struct Case {
        const char* what;
        std::vector<const char*> grants; // run as db2inst1
        bool allowed;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"ALTERIN on the schema", {"GRANT ALTERIN ON SCHEMA APP TO USER APPUSER"}, true},
        {"ALTERIN with the grant option",
         {"GRANT ALTERIN ON SCHEMA APP TO USER APPUSER WITH GRANT OPTION"},
         true},
        {"ALTERIN to the user's group", {"GRANT ALTERIN ON SCHEMA APP TO GROUP STAFF"}, true},
        {"ALTERIN to the user's group with the grant option",
         {"GRANT ALTERIN ON SCHEMA APP TO GROUP STAFF WITH GRANT OPTION"},
         true},
        {"ALTERIN through a role",
         {"CREATE ROLE R_ALTER", "GRANT ALTERIN ON SCHEMA APP TO ROLE R_ALTER",
          "GRANT ROLE R_ALTER TO USER APPUSER"},
         true},
        {"ALTERIN on another schema", {"GRANT ALTERIN ON SCHEMA DDL TO USER APPUSER"}, false},
        {"CREATEIN on the schema", {"GRANT CREATEIN ON SCHEMA APP TO USER APPUSER"}, false},
        {"DBADM", {"GRANT DBADM ON DATABASE TO USER APPUSER"}, true},
        {"CONTROL on the index", {"GRANT CONTROL ON INDEX APP.PK_ORDERS TO USER APPUSER"}, true},
        // Ids of another kind with the same name.
        {"ALTERIN to a group named like the user",
         {"GRANT ALTERIN ON SCHEMA APP TO GROUP APPUSER"},
         false},
        {"ALTERIN to a user named like the user's group",
         {"GRANT ALTERIN ON SCHEMA APP TO USER STAFF"},
         false},
        {"DBADM to a group named like the user",
         {"GRANT DBADM ON DATABASE TO GROUP APPUSER"},
         false},
        {"CONTROL to a group named like the user",
         {"GRANT CONTROL ON INDEX APP.PK_ORDERS TO GROUP APPUSER"},
         false},
        {"a role granted to a group named like the user",
         {"CREATE ROLE R_ALTER", "GRANT ALTERIN ON SCHEMA APP TO ROLE R_ALTER",
          "GRANT ROLE R_ALTER TO GROUP APPUSER"},
         false},
    };
    const QString refused =
        QStringLiteral("SQL0551N  \"APPUSER\" does not have the required authorization or "
                       "privilege to perform operation \"ALTER INDEX\" on object "
                       "\"APP.PK_ORDERS\".  SQLSTATE=42501");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        instance().reset();
        connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
        for (const char* grant : c.grants)
            ASSERT_EQ(rejection(QLatin1String(grant)), QString()) << grant;
        connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
        EXPECT_EQ(rejection(QStringLiteral("ALTER INDEX APP.PK_ORDERS COMPRESS YES")),
                  c.allowed ? QString() : refused);
        EXPECT_EQ(compression("APP", "PK_ORDERS"), c.allowed ? QStringLiteral("Y") : "N");
    }
}

// The grant option is recorded as G, which counts as holding the privilege.
TEST_F(IndexAlter, AlterInWithTheGrantOptionIsRecordedAsG) {
    ASSERT_EQ(
        rejection(QStringLiteral("GRANT ALTERIN ON SCHEMA APP TO USER APPUSER WITH GRANT OPTION")),
        QString());
    const Result r = query(QStringLiteral(
        "SELECT ALTERINAUTH FROM SYSCAT.SCHEMAAUTH WHERE SCHEMANAME = 'APP' AND GRANTEE = "
        "'APPUSER' AND GRANTEETYPE = 'U' AND GRANTOR = 'DB2INST1'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("G"));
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
