/*
 * Checks the functions that read one grantee's privileges from the catalog, first the SQL text
 * each builder returns and then the rows the readers return from the sample instance of the
 * SampleTest fixture. The text tests build each expected statement themselves: they wrap a value
 * in single quotes after doubling any quote inside it, and they also run that text through query,
 * so a statement the instance refuses fails too. The row tests call the readers with the fixture's
 * connection and compare fields of the returned rows. Most readers take both an id and a type
 * letter, so one name held by a user and by a group gives two separate answers.
 */
#include "security/GranteeReaders.h"
#include "tests/sample/SampleFixture.h"

#include <gtest/gtest.h>

// The by-grantee readers against the sample instance: statements to the blank, ids kept as
// stored and apart by type.
class GranteeReaders : public SampleTest {};

// Every kind listed in cases is crossed with every grantee below, so eleven kinds times five
// grantees gives 55 calls to GranteeSql and 55 queries against the instance.
TEST_F(GranteeReaders, EveryStatementToTheBlankForAUserAGroupAndARole) {
    struct Case {
        GranteeKind kind;
        const char* text; // with %1 the quoted grantee and %2 the quoted type
    };
    // The texts keep the builder's exact spacing, such as the two blanks before granteeType,
    // because EXPECT_EQ compares the strings character by character.
    const Case cases[] = {
        {GranteeKind::Table,
         "select grantor, grantorType, grantee, granteeType, tabschema, tabname, SELECTAUTH, "
         "UPDATEAUTH, CONTROLAUTH, ALTERAUTH, DELETEAUTH, INDEXAUTH, INSERTAUTH, REFAUTH from "
         "SYSCAT.TABAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::TableSpace,
         "select grantor, grantorType, grantee, granteeType, TBSPACE, USEAUTH from "
         "SYSCAT.TBSPACEAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Routine,
         "select grantor, grantorType, grantee, granteeType, SCHEMA, SPECIFICNAME, ROUTINETYPE, "
         "EXECUTEAUTH from SYSCAT.ROUTINEAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Database,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, BINDADDAUTH, CONNECTAUTH, "
         "CREATETABAUTH, DBADMAUTH, EXTERNALROUTINEAUTH, IMPLSCHEMAAUTH, LOADAUTH, NOFENCEAUTH, "
         "QUIESCECONNECTAUTH, LIBRARYADMAUTH, SECURITYADMAUTH, SQLADMAUTH, WLMADMAUTH, "
         "EXPLAINAUTH, DATAACCESSAUTH, ACCESSCTRLAUTH from SYSCAT.DBAUTH WHERE GRANTEE = %1 and  "
         "granteeType = %2 with UR"},
        {GranteeKind::Index,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, INDSCHEMA, INDNAME, CONTROLAUTH "
         "from SYSCAT.INDEXAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Sequence,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SEQSCHEMA, SEQNAME, ALTERAUTH, "
         "USAGEAUTH from SYSCAT.SEQUENCEAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Schema,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, SCHEMANAME, ALTERINAUTH, "
         "CREATEINAUTH, DROPINAUTH  from SYSCAT.SCHEMAAUTH WHERE GRANTEE = %1 and  granteeType "
         "= %2 with UR"},
        {GranteeKind::Module,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, MODULEID, MODULESCHEMA, MODULENAME, "
         "EXECUTEAUTH from SYSCAT.MODULEAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Workload,
         "select WORKLOADID, WORKLOADNAME, GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, "
         "USAGEAUTH from SYSCAT.WORKLOADAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Role,
         "select GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, ROLENAME, ROLEID, ADMIN from "
         "SYSCAT.ROLEAUTH WHERE GRANTEE = %1 and  granteeType = %2 with UR"},
        {GranteeKind::Package,
         "SELECT PKGSCHEMA, PKGNAME, GRANTOR, GRANTORTYPE, GRANTEE,  GRANTEETYPE,  EXECUTEAUTH, "
         "CONTROLAUTH, BINDAUTH from SYSCAT.PACKAGEAUTH where GRANTEE = %1 and GRANTEETYPE = %2 "
         "WITH UR"},
    };
    // The grantees cover the type letters U, G and R, a lower-case id and an id with an
    // apostrophe, which is what exercises the quoting.
    const std::pair<const char*, const char*> grantees[] = {
        {"APPUSER", "U"}, {"REPORTS", "G"}, {"R_AUDIT", "R"}, {"joe", "U"}, {"O'NEIL", "U"}};
    for (const Case& c : cases)
        for (const auto& [grantee, type] : grantees) {
            // The inner quote is doubled before the outer quotes are added, so only quotes inside
            // the name are doubled: O'NEIL becomes O''NEIL and then 'O''NEIL'.
            QString quoted = QString::fromLatin1(grantee);
            quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
            // The two-argument arg fills %1 and %2 in one pass; for joe and U the Table text ends
            // WHERE GRANTEE = 'joe' and  granteeType = 'U' with UR.
            const QString expected = QString::fromLatin1(c.text).arg(
                QLatin1Char('\'') + quoted + QLatin1Char('\''),
                QLatin1Char('\'') + QLatin1String(type) + QLatin1Char('\''));
            // The builder gets the grantee unquoted and the type as a bare letter, so this
            // comparison fixes both the column list and the quoting it adds.
            EXPECT_EQ(GranteeSql(c.kind, QString::fromLatin1(grantee), QLatin1String(type)),
                      expected);
            // The sample instance answers every one of them.
            EXPECT_NO_THROW(query(expected)) << expected.toStdString();
        }
}

// The three builders outside GranteeKind: the authorities call quotes both of its arguments, the
// groups call doubles the apostrophe, and the role list filters by name only when one is given.
TEST_F(GranteeReaders, OtherStatementsToTheBlank) {
    EXPECT_EQ(AuthoritiesSql(QStringLiteral("joe"), QStringLiteral("U")),
              "SELECT AUTHORITY, D_USER, D_GROUP, D_PUBLIC, ROLE_USER, ROLE_GROUP, ROLE_PUBLIC, "
              "D_ROLE  FROM TABLE (SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID ( 'joe', 'U')) as T "
              "with UR");
    EXPECT_EQ(GroupsSql(QStringLiteral("O'NEIL")),
              "SELECT * FROM TABLE (SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID('O''NEIL')) AS T WITH UR");
    // An empty role name leaves only the condition 1 =1, which every row meets, so all of
    // SYSCAT.roleauth is read; a name adds and ROLENAME = 'R_AUDIT' after it.
    EXPECT_EQ(RoleAuthorizationsSql(QString()),
              "select ROLEID, ROLENAME, GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, ADMIN from "
              "SYSCAT.roleauth WHERE 1 =1  with UR");
    EXPECT_EQ(RoleAuthorizationsSql(QStringLiteral("R_AUDIT")),
              "select ROLEID, ROLENAME, GRANTOR, GRANTORTYPE, GRANTEE, GRANTEETYPE, ADMIN from "
              "SYSCAT.roleauth WHERE 1 =1 and ROLENAME = 'R_AUDIT'  with UR");
}

// Ids come roles first, then groups, then users, by name within each type; in the users joe
// follows the upper-case names. REPORTS appears once as a group and once as a user, so an id is
// told apart by its type as well as its name.
TEST_F(GranteeReaders, IdsAreRolesThenGroupsThenUsersEachByName) {
    const RowList<TDatabaseUser> ids = GetAuthorizationIds(connection);
    QStringList seen;
    // Each row is turned into type:name, so one comparison checks the order and the type of every
    // id at once.
    for (const auto& id : ids)
        seen << id->USERTYPE + QLatin1Char(':') + id->USERNAME;
    const QStringList expected{"R:R_AUDIT", "R:R_OPERATOR", "R:R_REPORTING", "G:DB2IADM1",
                               "G:DB2MON",  "G:PUBLIC",     "G:REPORTS",     "G:STAFF",
                               "U:APPUSER", "U:DB2INST1",   "U:MONITOR",     "U:REPORTS",
                               "U:joe"};
    EXPECT_EQ(seen, expected);
}

// A user and a group of one name hold different privileges; each sees its own.
TEST_F(GranteeReaders, AUserAndAGroupOfOneNameAreKeptApart) {
    // The same name with two type letters: the user row set holds only ORDERS, the group's holds
    // two rows, the first of them SALES_HISTORY.
    const auto userTables =
        GetTableAuthorityList4Grantee(connection, QStringLiteral("REPORTS"), QStringLiteral("U"));
    const auto groupTables =
        GetTableAuthorityList4Grantee(connection, QStringLiteral("REPORTS"), QStringLiteral("G"));
    ASSERT_EQ(userTables.size(), 1u);
    EXPECT_EQ(userTables[0]->TABNAME, "ORDERS");
    ASSERT_EQ(groupTables.size(), 2u);
    EXPECT_EQ(groupTables[0]->TABNAME, "SALES_HISTORY");
    // RECORNUM is filled by the reader and is expected to be 1 on the second row.
    EXPECT_EQ(groupTables[1]->RECORNUM, 1);

    // The group holds database authorities; the user none, so it gets the placeholder row.
    const auto groupDb = GetDatabaseAuthorityList4Grantee(connection, QStringLiteral("REPORTS"),
                                                          QStringLiteral("G"), "DB2INST1");
    ASSERT_EQ(groupDb.size(), 1u);
    EXPECT_EQ(groupDb[0]->CONNECTAUTH, "Y");
    EXPECT_EQ(groupDb[0]->SQLADMAUTH, "Y");
    // With no DBAUTH row for the user, the reader still returns a single row. Its grantor is the
    // fourth argument, DB2INST1, the grantee and type echo the arguments, and authority columns
    // such as CONNECTAUTH and ACCESSCTRLAUTH hold *.
    const auto userDb = GetDatabaseAuthorityList4Grantee(connection, QStringLiteral("REPORTS"),
                                                         QStringLiteral("U"), "DB2INST1");
    ASSERT_EQ(userDb.size(), 1u);
    EXPECT_EQ(userDb[0]->GRANTOR, "DB2INST1");
    EXPECT_EQ(userDb[0]->GRANTORTYPE, "U");
    EXPECT_EQ(userDb[0]->GRANTEE, "REPORTS");
    EXPECT_EQ(userDb[0]->GRANTEETYPE, "U");
    EXPECT_EQ(userDb[0]->CONNECTAUTH, "*");
    EXPECT_EQ(userDb[0]->ACCESSCTRLAUTH, "*");

    // The authorities function answers by type too.
    auto connectRoads = [&](const char* type) {
        for (const auto& row :
             GetAuthorities4AuthId(connection, QStringLiteral("REPORTS"), QLatin1String(type)))
            if (row->AUTHORITY == QLatin1String("CONNECT"))
                return row->D_USER + row->D_GROUP;
        return QString();
    };
    EXPECT_EQ(connectRoads("G"), "*Y");
    EXPECT_EQ(connectRoads("U"), "NN");
}

// An id stored in lower case (granted as a delimited id) finds its rows: names from the
// catalog are used as stored.
TEST_F(GranteeReaders, ALowerCaseIdFindsItsPrivileges) {
    const QString joe = QStringLiteral("joe");
    const QString user = QStringLiteral("U");
    // joe is passed exactly as it is stored; the upper-case JOE at the end finds nothing, which
    // shows the name is not changed on the way to the catalog.
    const auto tables = GetTableAuthorityList4Grantee(connection, joe, user);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GRANTEE, joe);
    EXPECT_EQ(tables[0]->TABNAME, "EMPLOYEE");
    const auto db = GetDatabaseAuthorityList4Grantee(connection, joe, user, "DB2INST1");
    ASSERT_EQ(db.size(), 1u);
    EXPECT_EQ(db[0]->CONNECTAUTH, "Y");
    EXPECT_EQ(GetRoleAuthorityList4Grantee(connection, joe, user).size(), 1u);
    bool connect = false;
    for (const auto& row : GetAuthorities4AuthId(connection, joe, user))
        connect |= row->AUTHORITY == QLatin1String("CONNECT") && row->D_USER == "Y";
    EXPECT_TRUE(connect);
    // JOE in upper case is another id, with nothing.
    EXPECT_TRUE(GetTableAuthorityList4Grantee(connection, QStringLiteral("JOE"), user).empty());
}

// One user holding privileges of every kind. Tables and routines are checked against lower bounds,
// every other kind against an exact count.
TEST_F(GranteeReaders, EveryKindOfPrivilegeOfOneUser) {
    const QString appuser = QStringLiteral("APPUSER");
    const QString u = QStringLiteral("U");
    EXPECT_GE(GetTableAuthorityList4Grantee(connection, appuser, u).size(), 4u);
    EXPECT_EQ(GetTableSpaceAuthorityList4Grantee(connection, appuser, u).size(), 2u);
    EXPECT_GE(GetRoutineAuthorityList4Grantee(connection, appuser, u).size(), 3u);
    EXPECT_EQ(GetSchemaAuthorityList4Grantee(connection, appuser, u).size(), 2u);
    EXPECT_EQ(GetSequenceAuthorityList4Grantee(connection, appuser, u).size(), 2u);
    EXPECT_EQ(GetIndexAuthorityList4Grantee(connection, appuser, u).size(), 2u);
    const auto modules = GetModuleAuthorityList4Grantee(connection, appuser, u);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_GT(modules[0]->MODULEID, 0);
    EXPECT_EQ(GetGranteePackageAuthorizations(connection, appuser, u).size(), 2u);
    const auto workloads = GetGranteeWorkloadAuthorizations(connection, appuser, u);
    ASSERT_EQ(workloads.size(), 2u);
    EXPECT_EQ(workloads[1]->WORKLOADID, 4);
    const auto roles = GetRoleAuthorityList4Grantee(connection, appuser, u);
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0]->MYROLE, "Y");
    EXPECT_GT(roles[0]->ROLEID, 1000);
    // Two grantors of database authorities: two rows.
    EXPECT_EQ(GetDatabaseAuthorityList4Grantee(connection, appuser, u, "DB2INST1").size(), 2u);
}

// The members of one role are turned into type:grantee:admin texts and sorted, so the check does
// not depend on row order. RECORDNO is still expected to be 1 on the second row as returned.
TEST_F(GranteeReaders, RoleMembersAndGroups) {
    // A role held by a role (with the admin option) and by a user.
    const auto members = GetRoleAuthorizations(connection, QStringLiteral("R_AUDIT"));
    QStringList seen;
    for (const auto& m : members)
        seen << m->GRANTEETYPE + QLatin1Char(':') + m->GRANTEE + QLatin1Char(':') + m->ADMIN;
    seen.sort();
    EXPECT_EQ(seen, QStringList({"R:R_OPERATOR:Y", "U:APPUSER:Y", "U:joe:N"}));
    EXPECT_EQ(members[1]->RECORDNO, 1);
    // With an empty name the row count must equal the count of all SYSCAT.ROLEAUTH rows, the
    // unfiltered form RoleAuthorizationsSql builds for an empty string.
    EXPECT_EQ(GetRoleAuthorizations(connection, QString()).size(),
              size_t(query("SELECT COUNT(*) FROM SYSCAT.ROLEAUTH").rows[0][0].toInt()));

    // One row per group of the id, with USER echoing the id itself; a role id gets an empty list.
    const auto groups = GetGroups4AuthId(connection, QStringLiteral("MONITOR"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->USER, "MONITOR");
    EXPECT_EQ(groups[0]->USERGROUP, "DB2MON");
    EXPECT_TRUE(GetGroups4AuthId(connection, QStringLiteral("R_AUDIT")).empty());
}
