#include "SampleFixture.h"

#include "platform/sample/CatalogSchema.h"

#include <algorithm>

// DB2 text in, the first value of the first row out, on the pristine sample database.
namespace {

struct Case {
    const char* what;
    const char* sql;
    const char* expected;
};

const Case kCases[] = {
    {"VALUES as a table with column names",
     "SELECT V.S FROM (VALUES (1, 'a'), (2, 'b')) AS V (N, S) WHERE V.N = 2", "b"},
    {"VALUES as a table, columns by position", "SELECT MAX(\"2\") FROM (VALUES (1, 7), (2, 9)) X",
     "9"},
    {"VALUES in a predicate, a parenthesis after it",
     "SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 WHERE 2 IN (VALUES 1, 2) AND (3 = 3)", "1"},
    {"register of several words", "SELECT CURRENT QUERY OPTIMIZATION FROM SYSIBM.SYSDUMMY1", "5"},
    {"CHAR(5) register", "SELECT CURRENT DEGREE FROM SYSIBM.SYSDUMMY1", "1    "},
    {"path register", "SELECT CURRENT PATH FROM SYSIBM.SYSDUMMY1",
     "\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\",\"DB2INST1\""},
    {"register ending an item", "SELECT 'at ' || CURRENT SERVER FROM SYSIBM.SYSDUMMY1",
     "at VQSAMPLE"},
    {"register that is null", "SELECT COALESCE(CURRENT LOCK TIMEOUT, -1) FROM SYSIBM.SYSDUMMY1",
     "-1"},
    {"isolation clause removed", "SELECT IBMREQD FROM SYSIBM.SYSDUMMY1 with UR", "Y"},
    {"isolation CS", "SELECT IBMREQD FROM SYSIBM.SYSDUMMY1  WITH CS", "Y"},
    {"literal keeps WITH UR", "SELECT 'a WITH UR' FROM SYSIBM.SYSDUMMY1 WITH UR", "a WITH UR"},
    {"literal keeps parenthesis", "SELECT '(x' || 'y)' FROM SYSIBM.SYSDUMMY1", "(xy)"},
    {"literal touching a keyword",
     "SELECT IBMREQD FROM SYSIBM.SYSDUMMY1 WHERE IBMREQD = 'Y'AND 1 = 1", "Y"},
    {"fetch first n rows",
     "SELECT COUNT(*) FROM (SELECT TABNAME FROM SYSCAT.TABLES FETCH FIRST 3 ROWS ONLY) AS X", "3"},
    {"fetch first in a scalar subquery",
     "SELECT (SELECT TBSPACE FROM SYSCAT.TABLESPACES ORDER BY TBSPACEID DESC fetch first 1 row "
     "only) FROM SYSIBM.SYSDUMMY1",
     "TS_PAIR"},
    {"table function, no schema", "SELECT COUNT(*) FROM TABLE(DB_PARTITIONS()) AS T", "4"},
    {"table function, schema, blanks", "SELECT COUNT(*) FROM TABLE (SYSPROC.DB_PARTITIONS( )) t",
     "4"},
    {"table function glued AS", "SELECT COUNT(*) FROM TABLE(SYSPROC.DB_PARTITIONS())AS T", "4"},
    {"table function without correlation name",
     "SELECT MAX(PARTITION_NUMBER) FROM TABLE(DB_PARTITIONS())", "3"},
    {"member -1 is the current member", "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', -1)) AS T",
     "1"},
    {"member as text '-2' is all members",
     "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('', '-2')) AS T", "4"},
    {"member n", "SELECT DBPARTITIONNUM FROM TABLE(SNAP_GET_DB_V97(CAST(NULL AS VARCHAR(1)), 3)) T",
     "3"},
    {"another database gives no rows",
     "SELECT COUNT(*) FROM TABLE(SNAP_GET_DB_V97('OTHERDB', -2)) AS T", "0"},
    {"authid argument filters",
     "SELECT COUNT(*) FROM TABLE(SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID('db2inst1')) AS T", "1"},
    {"correlated table function argument",
     "SELECT COUNT(*) FROM SYSIBMADM.AUTHORIZATIONIDS A, "
     "TABLE(AUTH_LIST_GROUPS_FOR_AUTHID(A.AUTHID)) AS G WHERE A.AUTHIDTYPE = 'U'",
     "4"},
    {"current user", "SELECT CURRENT USER FROM SYSIBM.SYSDUMMY1", "DB2INST1"},
    {"current server", "SELECT CURRENT SERVER FROM SYSIBM.SYSDUMMY1", "VQSAMPLE"},
    {"current timestamp is local time",
     "SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 WHERE CURRENT TIMESTAMP > '2020-01-01'", "1"},
    {"labeled duration on a date", "SELECT DATE('2026-01-10') - 7 DAYS FROM SYSIBM.SYSDUMMY1",
     "2026-01-03"},
    {"labeled durations chained",
     "SELECT CHAR(TIMESTAMP('2026-01-10 10:00:00') + 1 MONTH - 30 MINUTES) FROM "
     "SYSIBM.SYSDUMMY1",
     "2026-02-10-09.30.00.000000"},
    {"current date minus days",
     "SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 WHERE CURRENT DATE - 7 DAYS < CURRENT DATE", "1"},
    {"VARCHAR of an integer", "SELECT VARCHAR(12) || 'h' FROM SYSIBM.SYSDUMMY1", "12h"},
    {"CHAR pads", "SELECT CHAR('AB', 4) || '|' FROM SYSIBM.SYSDUMMY1", "AB  |"},
    {"DEC truncates", "SELECT DEC(66.666, 4, 1) FROM SYSIBM.SYSDUMMY1", "66.6"},
    {"CAST AS DEC truncates", "SELECT CAST(12.759 AS DEC(5,2)) FROM SYSIBM.SYSDUMMY1", "12.75"},
    {"INTEGER of text", "SELECT INTEGER('42') + 1 FROM SYSIBM.SYSDUMMY1", "43"},
    {"DOUBLE and FLOAT", "SELECT FLOAT(1) / DOUBLE(4) FROM SYSIBM.SYSDUMMY1", "0.25"},
    {"MOD stays an integer", "SELECT VARCHAR(MOD(125, 60)) || 'm' FROM SYSIBM.SYSDUMMY1", "5m"},
    {"VALUE is COALESCE", "SELECT VALUE(NULL, 'x') FROM SYSIBM.SYSDUMMY1", "x"},
    {"POSSTR", "SELECT POSSTR('abcdef', 'cd') FROM SYSIBM.SYSDUMMY1", "3"},
    {"LOCATE", "SELECT LOCATE('cd', 'abcdef') FROM SYSIBM.SYSDUMMY1", "3"},
    {"POSITION IN USING OCTETS",
     "SELECT POSITION('(' IN 'ab(c' USING OCTETS) FROM SYSIBM.SYSDUMMY1", "3"},
    {"POSITION with OCTETS argument", "SELECT POSITION('(', 'ab(c', OCTETS) FROM SYSIBM.SYSDUMMY1",
     "3"},
    {"TIMESTAMPDIFF of a duration",
     "SELECT TIMESTAMPDIFF(4,CHAR(TIMESTAMP('2026-01-01 12:00:00') -  TIMESTAMP('2026-01-01 "
     "10:30:00'))) FROM SYSIBM.SYSDUMMY1",
     "90"},
    {"DAYS", "SELECT DAYS('0001-01-02') FROM SYSIBM.SYSDUMMY1", "2"},
    {"COUNT_BIG", "SELECT COUNT_BIG(*) FROM TABLE(DB_PARTITIONS()) T", "4"},
    {"NODENUMBER in range",
     "SELECT COUNT(*) FROM SYSIBM.SYSDUMMY1 WHERE NODENUMBER(IBMREQD) BETWEEN 0 AND 3", "1"},
    {"GROUP BY CUBE adds the total row",
     "SELECT COUNT(*) FROM (SELECT DBPARTITIONNUM, COUNT(*) N FROM SYSIBMADM.DBCFG GROUP BY "
     "CUBE(DBPARTITIONNUM)) AS X",
     "5"},
    {"CUBE over an expression: its total row has no partition",
     "SELECT N FROM (SELECT NODENUMBER(ORDER_ID) P, COUNT(*) N FROM APP.ORDERS GROUP BY "
     "CUBE(NODENUMBER(ORDER_ID))) AS X WHERE P IS NULL",
     "40"},
    {"CUBE total row has NULL",
     "with T1 as (select DBPARTITIONNUM, count(*) N from SYSIBMADM.DBCFG group by "
     "cube( DBPARTITIONNUM)) select N from T1 where DBPARTITIONNUM is null",
     "48"},
    {"column named GROUP",
     "SELECT GROUP FROM TABLE(AUTH_LIST_GROUPS_FOR_AUTHID('MONITOR')) AS T ORDER BY GROUP",
     "DB2MON"},
    {"column named DEFAULT",
     "SELECT DEFAULT FROM SYSCAT.COLUMNS WHERE TABNAME = 'ORDERS' AND COLNAME = 'STATUS'", "'N'"},
    {"column named ORDER", "SELECT ORDER FROM SYSCAT.SEQUENCES", "N"},
    {"view named REFERENCES", "SELECT REFTABNAME FROM SYSCAT.REFERENCES", "CUSTOMERS"},
    {"lower-case catalog names",
     "SELECT COUNT(*) FROM syscat.tablespaces WHERE tbspace = 'TS_DATA'", "1"},
    {"LIKE is case-sensitive",
     "SELECT COUNT(*) FROM SYSCAT.TABLES WHERE TABSCHEMA = 'APP' AND TABNAME LIKE '%orders%'", "0"},
    {"LIKE matches the case",
     "SELECT COUNT(*) FROM SYSCAT.TABLES WHERE TABSCHEMA = 'APP' AND "
     "TABNAME LIKE '%ORDERS%'",
     "2"},
    {"quoted identifier stays", "SELECT \"TBSPACE\" FROM SYSCAT.TABLESPACES WHERE TBSPACEID = 0",
     "SYSCATSPACE"},
    {"ORDER BY name of a qualified select item",
     "SELECT A.TABNAME, B.TBSPACE FROM SYSCAT.TABLES A, SYSCAT.TABLESPACES B WHERE A.TBSPACE = "
     "B.TBSPACE AND A.TABSCHEMA = 'HR' ORDER BY TBSPACE, TABNAME DESC",
     "EMPLOYEE"},
    {"integer division", "SELECT 7 / 2 FROM SYSIBM.SYSDUMMY1", "3"},
    {"schema-qualified scalar function",
     "SELECT SYSPROC.AUTH_GET_INSTANCE_AUTHID() FROM SYSIBM.SYSDUMMY1", "DB2INST1"},
};

} // namespace

class Translation : public SampleTest {};

TEST_F(Translation, Db2TextGivesTheRows) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        try {
            const auto r = query(QLatin1String(c.sql));
            ASSERT_FALSE(r.rows.empty()) << c.sql;
            EXPECT_EQ(r.rows[0][0].toString(), QLatin1String(c.expected)) << c.sql;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.sql << "\n" << e.what();
        }
    }
}

TEST_F(Translation, CatalogAgreesWithItself) {
    // Every table's COLCOUNT matches its SYSCAT.COLUMNS rows; every index has its columns.
    EXPECT_EQ(
        query(QStringLiteral(
                  "SELECT COUNT(*) FROM SYSCAT.TABLES T WHERE T.TYPE = 'T' AND T.COLCOUNT <> "
                  "(SELECT COUNT(*) FROM SYSCAT.COLUMNS C WHERE C.TABSCHEMA = T.TABSCHEMA AND "
                  "C.TABNAME = T.TABNAME)"))
            .rows[0][0]
            .toInt(),
        0);
    EXPECT_EQ(
        query(QStringLiteral(
                  "SELECT COUNT(*) FROM SYSCAT.INDEXES I WHERE I.COLCOUNT <> (SELECT COUNT(*) "
                  "FROM SYSCAT.INDEXCOLUSE U WHERE U.INDSCHEMA = I.INDSCHEMA AND U.INDNAME = "
                  "I.INDNAME)"))
            .rows[0][0]
            .toInt(),
        0);
    // The catalog lists its own views with their columns.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM SYSCAT.COLUMNS WHERE TABSCHEMA = 'SYSCAT' "
                                   "AND TABNAME = 'INDEXES' AND COLNAME = 'COLLECTSTATISTCS'"))
                  .rows[0][0]
                  .toInt(),
              1);
}

// The cursor shares a text with the row before when it repeats: texts of the same length,
// non-ASCII texts, empty texts and nulls must each still come back as stored.
TEST_F(Translation, RepeatedAndChangingTextsComeBackAsStored) {
    const QStringList sent = {QStringLiteral("AB"),
                              QStringLiteral("AB"),
                              QStringLiteral("AC"),
                              QStringLiteral("\u00C9t\u00E9"),
                              QStringLiteral("\u00C9t\u00E9"),
                              QStringLiteral("\u00C9ta"),
                              QString(),
                              QStringLiteral("")};
    QStringList rows;
    for (const QString& text : sent)
        rows << (text.isNull() ? QStringLiteral("(CAST(NULL AS VARCHAR(5)), 1)")
                               : QStringLiteral("('%1', 0)").arg(text));
    db::Dataset ds =
        connection.openQuery(QStringLiteral("VALUES ") + rows.join(QStringLiteral(", ")));
    for (const QString& text : sent) {
        ASSERT_FALSE(ds.eof());
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ds.isNull(0), text.isNull());
        EXPECT_EQ(ds.text(0), text);
        EXPECT_EQ(ds.integer(1), text.isNull() ? 1 : 0);
        ds.next();
    }
    EXPECT_TRUE(ds.eof());
}

TEST_F(Translation, ResultColumnsAreUpperCase) {
    const auto r = query(QStringLiteral("select tbspace, count(*) n from syscat.tablespaces group "
                                        "by tbspace"));
    EXPECT_EQ(r.columns, (QStringList{QStringLiteral("TBSPACE"), QStringLiteral("N")}));
}

// The running-activities reader: a lateral table function and the XMLTABLE over its document.
TEST_F(Translation, ActivitiesReaderWithXmlTable) {
    const QString sql = QStringLiteral(
        "WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES(NULL, 0)) WHERE "
        "activity_id > 0 ) SELECT  DISTINCT A1.application_handle,A1.activity_id,   A1.uow_id,    "
        "A1.ACTIVITY_TYPE,  A1.NESTING_LEVEL, A1.SERVICE_CLASS_ID, A1.SERVICE_CLASS_WORK_CLASS_ID, "
        "a1.SERVICE_CLASS_WORK_ACTION_SET_ID SERV_CL_WORK_ACT_SET_ID, a1.DBPARTITIONNUM, "
        "a1.MEMBER, "
        "a1.PACKAGE_SCHEMA, a1.PACKAGE_NAME, ACTMETRICS.total_act_time,  "
        "ACTMETRICS.total_act_wait_time,A1.ACTIVITY_STATE, CASE WHEN ACTMETRICS.total_act_time > 0 "
        " "
        "THEN DEC((  FLOAT(ACTMETRICS.total_act_wait_time) / FLOAT(ACTMETRICS.total_act_time)) * "
        "100, 5, 2) ELSE NULL END AS PERCENTAGE_WAIT_TIME ,varchar(actmetrics.stmt_text, 200) AS "
        "stmt_text FROM A1, TABLE(MON_GET_ACTIVITY_DETAILS(A1.application_handle, "
        "A1.uow_id,A1.activity_id, 0))AS ACTDETAILS,XMLTABLE (XMLNAMESPACES( DEFAULT "
        "'http://www.ibm.com/xmlns/prod/db2/mon'), '$actmetrics/db2_activity_details' PASSING "
        "XMLPARSE(DOCUMENT ACTDETAILS.DETAILS) AS \"actmetrics\" COLUMNS\"STMT_TEXT\" "
        "VARCHAR(1024) "
        "PATH 'stmt_text', \"ACTIVITY_STATE\" VARCHAR(200) PATH 'activity_metrics/activity_state', "
        "\"TOTAL_ACT_TIME\" INTEGER PATH 'activity_metrics/total_act_time', "
        "\"TOTAL_ACT_WAIT_TIME\" "
        "INTEGER PATH 'activity_metrics/total_act_wait_time' )AS ACTMETRICS  WHERE substr( "
        "varchar(actmetrics.stmt_text, 1024) , 1 ,46) <> 'WITH A1 AS (SELECT * FROM "
        "TABLE(WLM_GET_WORKLO'  ");
    const auto r = query(sql);
    // Applications 12 and 15 run on member 0; the monitoring query itself is left out.
    ASSERT_EQ(r.rows.size(), 2u);
    const int handle = int(r.columns.indexOf(QStringLiteral("APPLICATION_HANDLE")));
    const auto row12 = std::find_if(r.rows.begin(), r.rows.end(),
                                    [&](const auto& row) { return row[handle].toInt() == 12; });
    ASSERT_NE(row12, r.rows.end());
    const auto at = [&](const char* c) { return (*row12)[r.columns.indexOf(QLatin1String(c))]; };
    EXPECT_EQ(at("APPLICATION_HANDLE").toInt(), 12);
    EXPECT_EQ(at("TOTAL_ACT_TIME").toInt(), 2412);
    EXPECT_EQ(at("STMT_TEXT").toString(),
              QStringLiteral("SELECT * FROM APP.ORDERS WHERE STATUS = ?"));
    EXPECT_DOUBLE_EQ(at("PERCENTAGE_WAIT_TIME").toDouble(), 13.18); // 318 / 2412 = 13.184...

    // Member 1 holds the batch application's and the report's activities.
    QString member1 = sql;
    member1.replace(QStringLiteral("(NULL, 0)"), QStringLiteral("(NULL, 1)"))
        .replace(QStringLiteral("A1.activity_id, 0)"), QStringLiteral("A1.activity_id, 1)"));
    const auto batch = query(member1);
    ASSERT_EQ(batch.rows.size(), 2u); // the batch delete and the report's query
}

// Every catalog object the stand-in declares can be read, with exactly its declared columns.
TEST_F(Translation, EveryDeclaredObjectIsReadable) {
    for (const sample::catalog::ObjectDef& def : sample::catalog::objects()) {
        if (def.name.startsWith(QLatin1String("SYSPROC.")))
            continue; // reached through TABLE(...)
        SCOPED_TRACE(def.name.toStdString());
        QStringList declared;
        for (const auto& c : def.columns)
            declared << c.name;
        try {
            const auto r = query(QStringLiteral("SELECT * FROM %1 FETCH FIRST 1 ROW ONLY WITH UR")
                                     .arg(def.name.toLower()));
            EXPECT_EQ(r.columns, declared);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(Translation, LowerCaseCorrelationNameOnALateralArgument) {
    const auto r = query(QStringLiteral(
        "SELECT COUNT(*) FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES(NULL, -2)) AS a, "
        "TABLE(MON_GET_ACTIVITY_DETAILS(a.application_handle, a.uow_id, a.activity_id, -2)) as d"));
    // Nine activities; the one reported by two partitions has two documents.
    EXPECT_EQ(r.rows[0][0].toInt(), 11);
}
