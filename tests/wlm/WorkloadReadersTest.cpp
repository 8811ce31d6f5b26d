/*
 * Tests the catalog readers for workloads, their connection attributes, work classes and work
 * actions against the sample instance. The first test checks only the SQL text each builder
 * produces: exact or search form, with or without an id, and the release-10.1 or pre-10 work-class
 * layout. The other tests run the readers through the fixture's connection and compare the rows
 * that come back, using lastStatement() to see what was sent. The expected rows and their order
 * come from the sample catalog the fixture loads.
 */
#include "wlm/WorkloadReaders.h"
#include "WlmFixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

namespace {

// Collects one QString member from every row, in row order. Rows are held through pointers, so
// each row is dereferenced before the member pointer is applied, as in wlmTexts(all,
// &TWorkLoad::WORKLOADNAME).
template <class Rows, class Field> QStringList wlmTexts(const Rows& rows, Field field) {
    QStringList list;
    for (const auto& row : rows)
        list << (*row).*field;
    return list;
}

// The expected head of every workload statement. The builders append each filter as " and  ..."
// after WHERE 1 = 1 and end with " with UR", so the double spaces are part of the match.
const QString kWorkLoadBase = QStringLiteral(
    "select WORKLOADID, WORKLOADNAME, EVALUATIONORDER, CREATE_TIME, ALTER_TIME, ENABLED, "
    "ALLOWACCESS, SERVICECLASSNAME, PARENTSERVICECLASSNAME, COLLECTAGGACTDATA, COLLECTACTDATA, "
    "COLLECTACTPARTITION, COLLECTDEADLOCK, COLLECTLOCKTIMEOUT, COLLECTLOCKWAIT, LOCKWAITVALUE, "
    "COLLECTACTMETRICS, COLLECTUOWDATA, EXTERNALNAME, REMARKS from SYSCAT.WORKLOADS  WHERE 1 = 1 ");
const QString kConnAttrBase =
    QStringLiteral("select WORKLOADID, WORKLOADNAME, CONNATTRTYPE, CONNATTRVALUE from "
                   "SYSCAT.WORKLOADCONNATTR  WHERE 1 = 1 ");
// A correlated subquery template for the 10.1 layout: %1 is the value expression, %2 the TYPE
// values and %3 the column alias. Each use picks one attribute of class C by its WORKCLASSID.
const QString kWorkClassAttribute = QStringLiteral(
    "(SELECT %1 FROM SYSCAT.WORKCLASSATTRIBUTES A WHERE A.WORKCLASSID = C.WORKCLASSID AND "
    "A.TYPE IN (%2)) %3, ");
const QString kRanges = QStringLiteral("'TIMERONCOST', 'CARDINALITY'");
// The release-10.1 work-class statement. Its five attribute columns come from WORKCLASSATTRIBUTES,
// and a TIMERONCOST range reports units 'T' while any other range type reports 'C'.
const QString kWorkClassBase10 =
    QStringLiteral("select WORKCLASSNAME, WORKCLASSSETNAME, WORKCLASSID, WORKCLASSSETID, "
                   "CREATE_TIME, ALTER_TIME, ") +
    kWorkClassAttribute.arg("INTEGER(A.VALUE1)", "'WORK TYPE'", "WORKTYPE") +
    kWorkClassAttribute.arg("CASE A.TYPE WHEN 'TIMERONCOST' THEN 'T' ELSE 'C' END", kRanges,
                            "RANGEUNITS") +
    kWorkClassAttribute.arg("A.VALUE1", kRanges, "FROMVALUE") +
    kWorkClassAttribute.arg("A.VALUE2", kRanges, "TOVALUE") +
    kWorkClassAttribute.arg("A.VALUE3", "'ROUTINE SCHEMA'", "ROUTINESCHEMA") +
    QStringLiteral("EVALUATIONORDER from SYSCAT.WORKCLASSES C WHERE 1 = 1 ");
const QString kWorkActionBase = QStringLiteral(
    "select ACTIONNAME, ACTIONID, ACTIONSETNAME, ACTIONSETID, WORKCLASSNAME, WORKCLASSID, "
    "CREATE_TIME, ALTER_TIME, ENABLED, ACTIONTYPE, REFOBJECTID, REFOBJECTTYPE from "
    "SYSCAT.WORKACTIONS  WHERE 1 = 1 ");

} // namespace

TEST_F(WlmReaderTest, StatementsAsSent) {
    struct Case {
        QString sql;
        QString expected;
    };
    // Each pair shows one rule. Id 0 adds no id filter. A search uppercases the text and wraps it
    // in % without trimming, so " act" keeps its space. An exact read trims the text; for
    // workloads it also uppercases it and compares UPPER(WORKLOADNAME), while the other readers
    // compare the column itself. Quotes are doubled. Before 10.1 the work-class columns are read
    // straight from WORKCLASSES.
    const Case cases[] = {
        {WorkLoadListSql(0, "", false), kWorkLoadBase + " with UR"},
        {WorkLoadListSql(0, "ab", false),
         kWorkLoadBase + " and  UPPER(WORKLOADNAME) LIKE '%AB%' ESCAPE '!' with UR"},
        {WorkLoadListSql(2, " batch ", true),
         kWorkLoadBase + " and  WORKLOADID = 2 and  UPPER(WORKLOADNAME) = 'BATCH' with UR"},
        {WorkLoadListSql(0, " wl_o'x ", true),
         kWorkLoadBase + " and  UPPER(WORKLOADNAME) = 'WL_O''X' with UR"},
        {WorkloadConnAttributesSql(3, " WL_BATCH ", true),
         kConnAttrBase + " and  WORKLOADID = 3 and  (WORKLOADNAME) = 'WL_BATCH' with UR"},
        {WorkloadConnAttributesSql(0, "wl", false),
         kConnAttrBase + " and  UPPER(WORKLOADNAME) LIKE '%WL%' ESCAPE '!' with UR"},
        {WorkClassListSql(0, "", false, 10.1), kWorkClassBase10 + " with UR"},
        {WorkClassListSql(5, " WC1 ", true, 10.1),
         kWorkClassBase10 + " and  WORKCLASSID = 5 and  WORKCLASSNAME = 'WC1' with UR"},
        {WorkClassListSql(0, "ab", false, 10.1),
         kWorkClassBase10 + " and  UPPER(WORKCLASSNAME) LIKE '%AB%' ESCAPE '!' with UR"},
        {WorkClassListSql(0, "", false, 9.7),
         "select WORKCLASSNAME, WORKCLASSSETNAME, WORKCLASSID, WORKCLASSSETID, CREATE_TIME, "
         "ALTER_TIME, WORKTYPE, RANGEUNITS, FROMVALUE, TOVALUE, ROUTINESCHEMA, "
         "INITIALSQLDATAPRIORITY, EVALUATIONORDER from SYSCAT.WORKCLASSES  WHERE 1 = 1  with UR"},
        {WorkActionListSql(4, "ACT_X ", true),
         kWorkActionBase + " and  ACTIONID = 4 and  ACTIONNAME = 'ACT_X' with UR"},
        {WorkActionListSql(0, " act", false),
         kWorkActionBase + " and  UPPER(ACTIONNAME) LIKE '% ACT%' ESCAPE '!' with UR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sql, c.expected);
}

// A quote typed into any search stays inside the pattern literal.
TEST_F(WlmReaderTest, QuoteInSearchTextIsDoubled) {
    // Every reader gets the same text, and no sample name contains IT'S. Each search therefore
    // returns no rows, and only the statement shows how the quote was sent.
    const std::function<size_t()> searches[] = {
        [&] { return GetWorkLoadList(connection, 0, "it's", false).size(); },
        [&] { return GetWorkloadConnAttributes(connection, 0, "it's", false).size(); },
        [&] { return GetWorkClassList(connection, 0, "it's", false, 10.1).size(); },
        [&] { return GetWorkActionList(connection, 0, "it's", false).size(); },
    };
    for (const auto& search : searches) {
        EXPECT_EQ(search(), 0u);
        EXPECT_TRUE(lastStatement().contains("LIKE '%IT''S%' ESCAPE '!'"))
            << lastStatement().toStdString();
    }
    // A typed condition stays text inside the LIKE pattern: each quote doubles, so the OR never
    // becomes part of the statement.
    EXPECT_EQ(WorkLoadListSql(0, "x' or '1'='1", false),
              kWorkLoadBase +
                  " and  UPPER(WORKLOADNAME) LIKE '%X'' OR ''1''=''1%' ESCAPE '!' with UR");
}

TEST_F(WlmReaderTest, WorkloadsInResultOrderWithEveryColumn) {
    const auto all = GetWorkLoadList(connection, 0, "", false);
    EXPECT_EQ(lastStatement(), kWorkLoadBase + " with UR");
    // The sample holds five workloads. RECORDNO numbers the rows from 0 in the order read, and
    // CHECKED starts false.
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->RECORDNO, int(i));
        EXPECT_FALSE(all[i]->CHECKED);
    }
    EXPECT_EQ(wlmTexts(all, &TWorkLoad::WORKLOADNAME),
              QStringList({"SYSDEFAULTUSERWORKLOAD", "SYSDEFAULTADMWORKLOAD", "WL_BATCH",
                           "WL_REPORTING", "WL_ETL"}));
    // The default workloads run in the default subclass of the default user class.
    for (const auto& defaultLoad : {all[0].get(), all[1].get()})
        EXPECT_EQ(QStringList({defaultLoad->SERVICECLASSNAME, defaultLoad->PARENTSERVICECLASSNAME}),
                  QStringList({"SYSDEFAULTSUBCLASS", "SYSDEFAULTUSERCLASS"}))
            << defaultLoad->WORKLOADNAME.toStdString();
    const TWorkLoad& reporting = *all[3];
    EXPECT_EQ(reporting.WORKLOADID, 4);
    EXPECT_EQ(reporting.EVALUATIONORDER, 2);
    EXPECT_EQ(reporting.CREATE_TIME, QDateTime(QDate(2026, 3, 21), QTime(10, 5)));
    EXPECT_EQ(reporting.ALTER_TIME, QDateTime(QDate(2026, 9, 15), QTime(16, 20)));
    EXPECT_EQ(reporting.SERVICECLASSNAME, "RPT_SHORT");
    EXPECT_EQ(reporting.PARENTSERVICECLASSNAME, "SC_REPORTS");
    // The eight collect codes are compared as one list, so a mismatch shows all of them at once.
    EXPECT_EQ(QStringList({reporting.COLLECTAGGACTDATA, reporting.COLLECTACTDATA,
                           reporting.COLLECTACTPARTITION, reporting.COLLECTDEADLOCK,
                           reporting.COLLECTLOCKTIMEOUT, reporting.COLLECTLOCKWAIT,
                           reporting.COLLECTACTMETRICS, reporting.COLLECTUOWDATA}),
              QStringList({"E", "D", "D", "V", "V", "V", "E", "P"}));
    EXPECT_EQ(reporting.LOCKWAITVALUE, 30);
    EXPECT_EQ(reporting.REMARKS, "Reporting users and servers");
    EXPECT_EQ(reporting.EXTERNALNAME, ""); // null
    const TWorkLoad& etl = *all[4];
    EXPECT_EQ(etl.ENABLED, "N");
    EXPECT_EQ(etl.ALLOWACCESS, "N");
    EXPECT_EQ(etl.PARENTSERVICECLASSNAME, ""); // mapped to a superclass
    EXPECT_EQ(etl.EXTERNALNAME, "ETL_LOADS");
}

TEST_F(WlmReaderTest, WorkloadSearchAndExactReRead) {
    EXPECT_EQ(wlmTexts(GetWorkLoadList(connection, 0, "wl_", false), &TWorkLoad::WORKLOADNAME),
              QStringList({"WL_BATCH", "WL_REPORTING", "WL_ETL"}));
    // The exact form trims and uppercases " wl_reporting ", so it finds the single row, numbered 0
    // again because each read numbers its own rows. With id 3, the id and the name must both
    // match, and no row has both.
    const auto one = GetWorkLoadList(connection, 4, " wl_reporting ", true);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->RECORDNO, 0);
    EXPECT_TRUE(GetWorkLoadList(connection, 3, "WL_REPORTING", true).empty());
}

TEST_F(WlmReaderTest, ConnectionAttributesOfOneWorkload) {
    // The four attributes come back in the order the reader returns them, each carrying its
    // workload's id.
    const auto etl = GetWorkloadConnAttributes(connection, 5, "WL_ETL", true);
    EXPECT_EQ(
        wlmTexts(etl, &TWorkloadConnAttr::CONNATTRTYPE),
        QStringList({"ADDRESS", "SESSION_USER ROLE", "CURRENT CLIENT_USERID", "SYSTEM_USER"}));
    ASSERT_EQ(etl.size(), 4u);
    EXPECT_EQ(etl[2]->CONNATTRVALUE, "etlsvc");
    EXPECT_EQ(etl[0]->WORKLOADID, 5);
    // The exact form compares as stored: a lower-case name is another workload.
    EXPECT_TRUE(GetWorkloadConnAttributes(connection, 5, "wl_etl", true).empty());
    // The default workloads have none.
    EXPECT_TRUE(GetWorkloadConnAttributes(connection, 1, "SYSDEFAULTUSERWORKLOAD", true).empty());
}

// At release 10.1 the work type and its range or schema live in WORKCLASSATTRIBUTES: the
// reader takes them from there.
TEST_F(WlmReaderTest, WorkClassesAtRelease10) {
    // Seven classes come back in the order read. A class with no range or schema attribute gets
    // nothing from those subqueries and reads as 0 and an empty string, as the table below
    // expects.
    const auto all = GetWorkClassList(connection, 0, "", false, 10.1);
    ASSERT_EQ(all.size(), 7u);
    struct Expected {
        int workType;
        const char* units;
        double from, to;
        const char* schema;
    } expected[] = {{2, "T", 0, 10000, ""},   {3, "", 0, 0, ""}, {4, "", 0, 0, "APP"},
                    {5, "C", 100000, -1, ""}, {6, "", 0, 0, ""}, {7, "", 0, 0, ""},
                    {1, "", 0, 0, ""}};
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->WORKCLASSNAME.toStdString());
        EXPECT_EQ(all[i]->RECORDNO, int(i));
        EXPECT_EQ(all[i]->WORKTYPE, expected[i].workType);
        EXPECT_EQ(all[i]->RANGEUNITS, expected[i].units);
        EXPECT_EQ(all[i]->FROMVALUE, expected[i].from);
        EXPECT_EQ(all[i]->TOVALUE, expected[i].to);
        EXPECT_EQ(all[i]->ROUTINESCHEMA, expected[i].schema);
    }
    const TWorkClass& dml = *all[3];
    EXPECT_EQ(dml.WORKCLASSNAME, "WC_DML_BIG");
    EXPECT_EQ(dml.WORKCLASSSETNAME, "WCS_SITE");
    EXPECT_EQ(dml.WORKCLASSSETID, 1);
    EXPECT_EQ(dml.EVALUATIONORDER, 4);
    EXPECT_EQ(dml.CREATE_TIME, QDateTime(QDate(2026, 3, 22), QTime(9, 10)));
    // A search finds a name whatever the case typed, as the grid's typing filter does.
    EXPECT_EQ(GetWorkClassList(connection, 0, "wc_d", false, 10.1).size(), 2u);
    EXPECT_EQ(GetWorkClassList(connection, 0, "WC_D", false, 10.1).size(), 2u);
    // The exact form trims the name and also requires id 4 to match.
    EXPECT_EQ(GetWorkClassList(connection, 4, " WC_DML_BIG ", true, 10.1).size(), 1u);
}

// Asking a 10.1 catalog for the pre-10 columns fails as DB2 does, and the error reaches
// the caller.
TEST_F(WlmReaderTest, PreTenColumnsRejectedByATenCatalog) {
    // A 10.1 catalog has no WORKTYPE-style columns on WORKCLASSES, so the 9.7 statement is refused
    // with SQL0206N. The DbError passes out of GetWorkClassList; FAIL() catches a read that
    // returned instead.
    try {
        GetWorkClassList(connection, 0, "", false, 9.7);
        FAIL() << "read succeeded";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("SQL0206N")) << e.message().toStdString();
    }
}

TEST_F(WlmReaderTest, WorkActionsWithTheirReferencedObjects) {
    const auto all = GetWorkActionList(connection, 0, "", false);
    ASSERT_EQ(all.size(), 7u);
    // Seven actions come back, one for each action type code, in the order read.
    EXPECT_EQ(wlmTexts(all, &TWorkAction::ACTIONTYPE),
              QStringList({"C", "P", "D", "T", "M", "S", "E"}));
    const auto threshold = GetWorkActionList(connection, 4, "ACT_BIG_DML_LIMIT", true);
    ASSERT_EQ(threshold.size(), 1u);
    const TWorkAction& t = *threshold[0];
    EXPECT_EQ(t.ACTIONSETNAME, "WAS_DATABASE");
    EXPECT_EQ(t.ACTIONSETID, 1);
    EXPECT_EQ(t.WORKCLASSNAME, "WC_DML_BIG");
    EXPECT_EQ(t.WORKCLASSID, 4);
    EXPECT_EQ(t.ENABLED, "Y");
    EXPECT_EQ(t.REFOBJECTID, 7);
    EXPECT_EQ(t.REFOBJECTTYPE, "THRESHOLD");
    EXPECT_EQ(t.ALTER_TIME, QDateTime(QDate(2026, 9, 10), QTime(8, 0)));
    // The second action is disabled and references nothing: its REFOBJECTID reads as 0 and its
    // REFOBJECTTYPE as an empty string.
    EXPECT_EQ(all[1]->ENABLED, "N");
    EXPECT_EQ(all[1]->REFOBJECTID, 0);
    EXPECT_EQ(all[1]->REFOBJECTTYPE, "");
    EXPECT_EQ(all[4]->REFOBJECTTYPE, "SERVICE CLASS");
    // Every action name matches the search act_, so the search returns as many rows as the full
    // list.
    EXPECT_EQ(GetWorkActionList(connection, 0, "act_", false).size(), all.size());
}

// The sample's work class set holds a class of every work type, 1 to 7.
TEST_F(WlmReaderTest, SampleWorkClassSetCoversEveryWorkType) {
    // Reads the catalog directly rather than through a reader. VALUE1 is fetched as a real and
    // cast to int, and the ordering lets the list compare as 1 to 7.
    db::Dataset ds = connection.openQuery(QStringLiteral(
        "select VALUE1 from SYSCAT.WORKCLASSATTRIBUTES where TYPE = 'WORK TYPE' order by VALUE1"));
    QList<int> types;
    for (; !ds.eof(); ds.next())
        types << int(ds.real(QStringLiteral("VALUE1")));
    EXPECT_EQ(types, QList<int>({1, 2, 3, 4, 5, 6, 7}));
}
