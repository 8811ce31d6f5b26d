#include "objects/DependencyReaders.h"
#include "ObjectsFixture.h"

#include <QDateTime>
#include <QStringList>
#include <string>

namespace {

template <class Rows, class Field> QStringList texts(const Rows& rows, Field field) {
    QStringList list;
    for (const auto& row : rows)
        list << (*row).*field;
    return list;
}

} // namespace

TEST_F(ObjectsReaderTest, TableDependencyStatementsAsSent) {
    EXPECT_EQ(
        TableDependentsSql("APP", "ORDERS"),
        "select  TABSCHEMA, TABNAME, DTYPE, (SELECT REFRESH from SYSCAT.TABLES B WHERE "
        "A.TABSCHEMA = B.TABSCHEMA AND A.TABNAME = B.TABNAME FETCH FIRST 1 ROW ONLY ) "
        "MQTREFRESHMETHOD, (SELECT refresh_time from SYSCAT.TABLES B WHERE A.TABSCHEMA = "
        "B.TABSCHEMA AND A.TABNAME = B.TABNAME FETCH FIRST 1 ROW ONLY ) REFRESHTIME, (SELECT "
        "stats_time from SYSCAT.TABLES B WHERE A.TABSCHEMA = B.TABSCHEMA AND A.TABNAME = "
        "B.TABNAME FETCH FIRST 1 ROW ONLY ) STATSTIME, OWNER, OWNERTYPE, BTYPE, CASE DTYPE  WHEN "
        "'A' THEN 'Alias' WHEN 'F' THEN 'Routine' WHEN 'I' THEN 'Index' WHEN 'G' THEN 'Global "
        "Temp. Table' WHEN 'N' THEN 'Nickname' WHEN 'O' THEN 'Privilege dependency on all "
        "subtables or subviews in a table or view hierarchy' WHEN 'R' THEN 'User-defined "
        "structured type' WHEN 'S' THEN 'MQT Table' WHEN 'T' THEN 'Table' WHEN 'U' THEN 'Typed "
        "Table' WHEN 'V' THEN 'View' WHEN 'W' THEN 'Typed View' WHEN 'Z' THEN 'XSR Object' WHEN "
        "'u' THEN 'Module Alias' WHEN 'v' THEN 'Global variable' END BTYPEDESC, BSCHEMA, "
        "BMODULENAME, BNAME, BMODULEID, TABAUTH, VARAUTH, DEFINER from    syscat.tabdep A where "
        "BSCHEMA  = 'APP' and BNAME = 'ORDERS' with UR");
    const QString base = TableBaseObjectsSql("APP", "V_OPEN_ORDERS");
    EXPECT_TRUE(base.startsWith(
        "select  TABSCHEMA, TABNAME, DTYPE, (SELECT REFRESH from SYSCAT.TABLES B WHERE A.BSCHEMA "
        "= B.TABSCHEMA AND A.BNAME = B.TABNAME FETCH FIRST 1 ROW ONLY ) MQTREFRESHMETHOD, "
        "(SELECT stats_time from SYSCAT.TABLES B WHERE A.BSCHEMA = B.TABSCHEMA AND A.BNAME = "
        "B.TABNAME FETCH FIRST 1 ROW ONLY ) STATSTIME, OWNER, OWNERTYPE, BTYPE, CASE BTYPE  WHEN"));
    EXPECT_TRUE(base.endsWith(" from    syscat.tabdep A where TABSCHEMA  = 'APP' and TABNAME = "
                              "'V_OPEN_ORDERS' with UR"));
    EXPECT_EQ(TableDetachedDependentsSql("SALES", "O'X"),
              "SELECT TABSCHEMA, TABNAME, DEPTABSCHEMA, DEPTABNAME FROM SYSCAT.TABDETACHEDDEP "
              "WHERE TABSCHEMA= 'SALES' AND   TABNAME= 'O''X' with UR");
}

// A view and an MQT on one table; the view's own base table with its statistics time.
TEST_F(ObjectsReaderTest, WhatDependsOnATableAndWhatAViewIsBuiltOn) {
    const auto dependents = GetTableDependents(connection, "APP", "ORDERS");
    ASSERT_EQ(dependents.size(), 2u);
    EXPECT_EQ(texts(dependents, &TTableDep::TABNAME),
              QStringList({"V_OPEN_ORDERS", "MQT_ORDER_TOTALS"}));
    EXPECT_EQ(texts(dependents, &TTableDep::DTYPEDESC), QStringList({"View", "MQT Table"}));
    EXPECT_EQ(dependents[0]->MQTREFRESHMETHOD, QStringLiteral(" "));
    EXPECT_FALSE(dependents[0]->MQTREFRESHTIME.isValid());
    EXPECT_EQ(dependents[1]->MQTREFRESHMETHOD, QStringLiteral("D"));
    EXPECT_EQ(dependents[1]->MQTREFRESHTIME, QDateTime(QDate(2026, 12, 1), QTime(2, 0)));
    EXPECT_EQ(dependents[1]->RECORDNO, 1);
    EXPECT_EQ(dependents[1]->BTYPE, QStringLiteral("T"));

    const auto base = GetTableBaseObjects(connection, "APP", "V_OPEN_ORDERS");
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0]->BNAME, QStringLiteral("ORDERS"));
    EXPECT_EQ(base[0]->DTYPEDESC, QStringLiteral("Table"));
    EXPECT_EQ(base[0]->STATSTIME, QDateTime(QDate(2026, 12, 1), QTime(2, 0)));
    EXPECT_FALSE(base[0]->MQTREFRESHTIME.isValid());
    EXPECT_TRUE(GetTableDetachedDependents(connection, "APP", "ORDERS").empty());
}

// A detached partition whose two MQTs still wait for their refresh.
TEST_F(ObjectsReaderTest, DetachedTableWithItsDetachedDependents) {
    const auto rows = GetTableDetachedDependents(connection, "SALES", "SALES_2025Q4");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(texts(rows, &TTableDetachedDep::DEPTABNAME),
              QStringList({"MQT_SALES_REGION", "MQT_SALES_MONTH"}));
    EXPECT_EQ(rows[0]->RECORDNO, 0);
    EXPECT_EQ(rows[1]->RECORDNO, 1);
    EXPECT_EQ(rows[1]->TABNAME, QStringLiteral("SALES_2025Q4"));
    EXPECT_EQ(rows[1]->DEPTABSCHEMA, QStringLiteral("SALES"));
    // Each dependent is an MQT over the table the partition left.
    const auto onHistory = GetTableDependents(connection, "SALES", "SALES_HISTORY");
    EXPECT_EQ(texts(onHistory, &TTableDep::TABNAME),
              QStringList({"MQT_SALES_REGION", "MQT_SALES_MONTH"}));
}

TEST_F(ObjectsReaderTest, PackageDependenciesTakeTheKeysAsGiven) {
    EXPECT_TRUE(PackageDependenciesSql(" APP", "P_ORDERS")
                    .endsWith(" FROM SYSCAT.PACKAGEDEP  WHERE PKGSCHEMA= ' APP' AND   PKGNAME= "
                              "'P_ORDERS' with UR"));
    const auto rows = GetPackageDependencies(connection, "APP", "P_ORDERS");
    EXPECT_EQ(texts(rows, &TPackageDep::PKGVERSION), QStringList({"1.0", "2.0", "2.0"}));
    EXPECT_EQ(texts(rows, &TPackageDep::BTYPEDESC), QStringList({"View", "View", "Table"}));
    EXPECT_EQ(rows[0]->BNAME, QStringLiteral("V_OPEN_ORDERS"));
    EXPECT_EQ(rows[0]->BINDER, QStringLiteral("DB2INST1"));
    EXPECT_EQ(rows[2]->RECORDNO, 2);
    EXPECT_TRUE(GetPackageDependencies(connection, " APP", "P_ORDERS").empty());
}

TEST_F(ObjectsReaderTest, TriggerDependenciesByStoredNames) {
    const QString head = TriggerDependenciesSql({}, {});
    EXPECT_TRUE(head.endsWith(", BSCHEMA, BNAME, BMODULENAME, BMODULEID, TABAUTH from "
                              "SYSCAT.TRIGDEP WHERE 1 = 1  with UR"));
    EXPECT_TRUE(TriggerDependenciesSql("HR", "trg_emp_audit")
                    .endsWith("SYSCAT.TRIGDEP WHERE 1 = 1 and  TRIGSCHEMA = 'HR' and  TRIGNAME = "
                              "'trg_emp_audit'  with UR"));
    // A trigger with a lower-case delimited name is found.
    const auto audit = GetTriggerDependencies(connection, "HR", "trg_emp_audit");
    EXPECT_EQ(texts(audit, &TTriggerDep::BTYPEDESC), QStringList({"Table", "Routine"}));
    EXPECT_EQ(audit[1]->BSCHEMA, QStringLiteral("dev"));
    EXPECT_EQ(audit[1]->BNAME, QStringLiteral("SQL70008"));
    EXPECT_EQ(GetTriggerDependencies(connection, "APP", {}).size(), 2u);
    EXPECT_EQ(GetTriggerDependencies(connection, {}, {}).size(), 4u);
}

// Routine on routine: REPRICE_ORDERS calls CLOSE_ORDER and reads the view.
TEST_F(ObjectsReaderTest, RoutineDependenciesChainToOtherRoutines) {
    EXPECT_TRUE(RoutineDependenciesSql("APP", "SQL70004")
                    .endsWith(", BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH, ROUTINENAME FROM "
                              "SYSCAT.ROUTINEDEP WHERE ROUTINESCHEMA = 'APP'AND SPECIFICNAME =  "
                              "'SQL70004' WITH UR"));
    const auto rows = GetRoutineDependencies(connection, "APP", "SQL70004");
    EXPECT_EQ(texts(rows, &TRoutineDep::BTYPEDESC),
              QStringList({"Routine", "View", "Sequence object"}));
    EXPECT_EQ(rows[0]->BNAME, QStringLiteral("SQL70001"));
    EXPECT_EQ(rows[0]->ROUTINENAME, QStringLiteral("REPRICE_ORDERS"));
    EXPECT_EQ(rows[1]->TABAUTH, 1);
    EXPECT_EQ(rows[2]->RECORDNO, 2);
    const auto lower = GetRoutineDependencies(connection, "dev", "SQL70008");
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_EQ(lower[0]->BNAME, QStringLiteral("ORDER_LINES"));
}

TEST_F(ObjectsReaderTest, IndexDependenciesStatement) {
    const QString sql = IndexDependenciesSql(" APP", "IX_ORDERS_CUST");
    EXPECT_TRUE(sql.startsWith("select INDSCHEMA, INDNAME, BTYPE, CASE BTYPE WHEN 'A' THEN 'Alias' "
                               "WHEN 'B' THEN 'Trigger' WHEN 'F' THEN 'Routine' "));
    EXPECT_TRUE(sql.endsWith("WHEN '*' THEN 'Anchored to the row of a base'  END BTYPEDESC, "
                             "BSCHEMA, BMODULENAME, BNAME, BMODULEID, TABAUTH  from  "
                             "SYSCAT.INDEXDEP where INDSCHEMA = ' APP' and INDNAME = "
                             "'IX_ORDERS_CUST' with UR"));
    // An index depends on the table it indexes, a system-made one too.
    const struct {
        const char* schema;
        const char* index;
        const char* table;
    } cases[] = {{"APP", "IX_ORDERS_CUST", "ORDERS"},
                 {"APP", "PK_ORDERS", "ORDERS"},
                 {"SYSIBM", "SQL261201090000110", "ITEMS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto rows = GetIndexDependencies(connection, c.schema, c.index);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->INDNAME, QLatin1String(c.index));
        EXPECT_EQ(rows[0]->BTYPE, QStringLiteral("T"));
        EXPECT_EQ(rows[0]->BTYPEDESC, QStringLiteral("Table"));
        EXPECT_EQ(rows[0]->BNAME, QLatin1String(c.table));
    }
    EXPECT_EQ(GetIndexDependencies(connection, "APP", "IX_ORDERS_CUST")[0]->BSCHEMA,
              QStringLiteral("APP"));
    EXPECT_TRUE(GetIndexDependencies(connection, "APP", "NO_SUCH_INDEX").empty());
}

TEST_F(ObjectsReaderTest, OwnershipsByOwnerBySchemaOrAll) {
    const QString base = QStringLiteral("select  OWNER, OWNERTYPE, OBJECTNAME, OBJECTSCHEMA, "
                                        "OBJECTTYPE from SYSIBMADM.OBJECTOWNERS WHERE 1 =1 ");
    EXPECT_EQ(ObjectOwnershipsSql({}, {}), base);
    EXPECT_EQ(ObjectOwnershipsSql("DB2INST1", "APP"), base + " and  OWNER = 'DB2INST1' with UR");
    EXPECT_EQ(ObjectOwnershipsSql({}, "dev"), base + " and  OBJECTSCHEMA = 'dev' with UR");

    const auto dev = GetObjectOwnerships(connection, {}, "dev");
    ASSERT_EQ(dev.size(), 1u);
    EXPECT_EQ(dev[0]->OBJECTNAME, QStringLiteral("SQL70008"));
    EXPECT_EQ(dev[0]->OBJECTTYPE, QStringLiteral("PROCEDURE"));
    EXPECT_EQ(dev[0]->OWNERTYPE, QStringLiteral("U"));
    const auto app = GetObjectOwnerships(connection, {}, "APP");
    const QStringList types = texts(app, &TObjectOwnership::OBJECTTYPE);
    for (const char* type :
         {"TABLE", "VIEW", "INDEX", "PROCEDURE", "FUNCTION", "PACKAGE", "SEQUENCE", "MODULE"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type;
    // P_ORDERS is owned once, whatever its versions.
    EXPECT_EQ(texts(app, &TObjectOwnership::OBJECTNAME).count(QStringLiteral("P_ORDERS")), 1);
    EXPECT_GT(GetObjectOwnerships(connection, {}, {}).size(), app.size());
    EXPECT_EQ(NewObjectOwnership().OWNERTYPE, QStringLiteral("U"));
}
