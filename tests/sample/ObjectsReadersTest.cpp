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

TEST_F(ObjectsReaders, AuthoritiesOfAnAuthorizationId) {
    const QString sql = QStringLiteral(
        "SELECT AUTHORITY, D_USER, D_GROUP, D_PUBLIC, ROLE_USER, ROLE_GROUP, ROLE_PUBLIC, D_ROLE  "
        "FROM TABLE (SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID ( '%1', 'U')) as T with UR");
    auto held = [&](const char* user, const char* authority) {
        for (const auto& row : query(sql.arg(QLatin1String(user))).rows)
            if (row[0].toString() == QLatin1String(authority))
                return row[1].toString() == QLatin1String("Y") ||
                       row[2].toString() == QLatin1String("Y");
        return false;
    };
    EXPECT_TRUE(held("DB2INST1", "SYSADM"));
    EXPECT_TRUE(held("MONITOR", "SYSMON"));
    EXPECT_FALSE(held("APPUSER", "SYSMON"));
    EXPECT_FALSE(held("APPUSER", "SYSADM"));
}

TEST_F(ObjectsReaders, TableActivityJoinsTheCatalog) {
    const QString fileId = query(QStringLiteral("SELECT TABLEID FROM SYSCAT.TABLES WHERE TABSCHEMA "
                                                "= 'APP' AND TABNAME = 'ORDERS'"))
                               .rows.at(0)
                               .at(0)
                               .toString();
    const auto r = query(
        QStringLiteral(
            "SELECT TABSCHEMA,TABNAME,TAB_TYPE,TAB_FILE_ID,SUM(ROWS_READ) ROWS_READ "
            ",SUM(ROWS_INSERTED) ROWS_INSERTED,SUM(DATA_OBJECT_L_PAGES * PAGESIZE /1024) "
            "DATA_L_SIZE,SUM(INDEX_OBJECT_L_PAGES  * PAGESIZE / 1024) INDEX_L_SIZE FROM   "
            "TABLE(MON_GET_TABLE('APP','ORDERS',-2))  AS T , SYSCAT.TABLESPACES M WHERE TBSP_ID = "
            "M.TBSPACEID AND T.TAB_FILE_ID = %1 GROUP BY TABSCHEMA, TABNAME, TAB_TYPE, TAB_FILE_ID "
            "with UR")
            .arg(fileId));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("ORDERS"));
    EXPECT_EQ(r.rows[0][5].toInt(), 400); // 100 rows inserted on each of four members
}
