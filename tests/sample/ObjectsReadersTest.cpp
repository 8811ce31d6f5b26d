#include "SampleFixture.h"

// Routines, packages, owners and dependencies come from the same definitions.
class ObjectsReaders : public SampleTest {};

TEST_F(ObjectsReaders, ProcedureFoundThroughItsSpecificName) {
    const QString specific = query(QStringLiteral("SELECT SPECIFICNAME FROM SYSCAT.ROUTINES WHERE "
                                                  "ROUTINENAME = 'CLOSE_ORDER'"))
                                 .rows.at(0)
                                 .at(0)
                                 .toString();
    const auto r =
        query(QStringLiteral("SELECT PROCSCHEMA, PROCNAME, 'P' ROUTINETYPE, SPECIFICNAME, "
                             "PROCEDURE_ID, DEFINER, PARM_COUNT, TEXT FROM SYSCAT.PROCEDURES where "
                             "1 = 1   and  procschema  = 'APP' and  SPECIFICNAME  = '%1'  with UR")
                  .arg(specific));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(
        r.rows[0][7].toString().startsWith(QStringLiteral("CREATE PROCEDURE APP.CLOSE_ORDER")));
    EXPECT_EQ(
        query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.ROUTINEAUTH WHERE SPECIFICNAME = '%1'")
                  .arg(specific))
            .rows[0][0]
            .toInt(),
        1);
}

TEST_F(ObjectsReaders, PackageStatements) {
    const auto r = query(QStringLiteral(
        "Select PKGSCHEMA, PKGNAME, STMTNO, SECTNO, SEQNO, TEXT, VERSION FROM SYSCAT.STATEMENTS  "
        "WHERE  PKGSCHEMA = 'NULLID' AND PKGNAME = 'SYSSH200' WITH UR"));
    EXPECT_EQ(r.rows.size(), 2u);
}

TEST_F(ObjectsReaders, OwnersAndDependencies) {
    EXPECT_EQ(
        query(QStringLiteral("SELECT OBJECTTYPE FROM SYSIBMADM.OBJECTOWNERS WHERE OBJECTSCHEMA "
                             "= 'APP' AND OBJECTNAME = 'IX_ORDERS_CUST'"))
            .rows.at(0)
            .at(0)
            .toString(),
        QStringLiteral("INDEX"));
    const auto dep =
        query(QStringLiteral("SELECT BSCHEMA, BNAME FROM syscat.tabdep WHERE TABNAME = "
                             "'V_OPEN_ORDERS' with UR"));
    ASSERT_EQ(dep.rows.size(), 1u);
    EXPECT_EQ(dep.rows[0][1].toString(), QStringLiteral("ORDERS"));
}
