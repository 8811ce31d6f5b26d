#include "tests/sample/SampleFixture.h"

#include <string>

namespace {

class StorageAlter : public SampleTest {};

TEST_F(StorageAlter, RejectsWhatDb2Rejects) {
    const struct {
        const char* statement;
        const char* code;
    } cases[] = {
        {"ALTER TABLESPACE TS_USRTMP REDUCE (ALL 10)", "SQL0281N"},
        {"ALTER TABLESPACE TS_USRTMP EXTEND (ALL 10 M)", "SQL0281N"},
        {"ALTER TABLESPACE TS_USRTMP AUTORESIZE YES", "SQL0109N"},
        {"ALTER TABLESPACE TS_INDEX REBALANCE", "SQL0109N"},
        {"ALTER TABLESPACE TS_DATA EXTEND (ALL 10 M)", "SQL0109N"},
        {"ALTER TABLESPACE TS_INDEX REDUCE (ALL 35300) ON DBPARTITIONNUM (0)", "SQL20170N"},
        {"ALTER TABLESPACE TS_INDEX REDUCE (ALL 10) ON DBPARTITIONNUM (2)", "SQL20170N"},
        {"ALTER TABLESPACE NO_SUCH PREFETCHSIZE 8", "SQL0204N"},
        {"ALTER TABLESPACE ts_data PREFETCHSIZE 8", ""},
        {"ALTER TABLESPACE \"ts_data\" PREFETCHSIZE 8", "SQL0204N"},
        {"ALTER TABLESPACE TS_DATA MAXSIZE", "SQL0104N"},
        {"ALTER TABLESPACE TS_DATA MAXSIZE 100", "SQL0104N"},
        {"ALTER TABLESPACE TS_DATA MAXSIZE 100 M INCREASESIZE 5 PERCENT", ""},
        {"ALTER TABLESPACE TS_DATA SHRINK", "SQL0104N"},
        {"ALTER TABLE APP.V_OPEN_ORDERS VOLATILE", "SQL0156N"},
        {"ALTER TABLE APP.NO_SUCH VOLATILE", "SQL0204N"},
        {"ALTER TABLE APP.ORDERS COMPRESS MAYBE", "SQL0104N"},
        {"ALTER TABLE APP.ORDERS VALUE COMPRESSION", "SQL0104N"},
        {"ALTER TABLE APP.ORDERS ACTIVATE VALUE", "SQL0104N"},
        {"ALTER TABLE APP.ORDERS DEACTIVATE COMPRESSION", "SQL0104N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const QString error = rejection(QLatin1String(c.statement));
        if (*c.code)
            EXPECT_TRUE(error.startsWith(QLatin1String(c.code))) << error.toStdString();
        else
            EXPECT_EQ(error, QString());
    }
    connect(QStringLiteral("monitor"), QStringLiteral("monitor"));
    EXPECT_TRUE(rejection(QStringLiteral("ALTER TABLESPACE TS_DATA AUTORESIZE NO"))
                    .startsWith(QStringLiteral("SQL0552N")));
}

// Row compression (COMPRESS) and value compression (ACTIVATE / DEACTIVATE VALUE COMPRESSION)
// change independently; other options leave both as they are.
TEST_F(StorageAlter, RowAndValueCompressionChangeIndependently) {
    const struct {
        const char* table;
        const char* before; // COMPRESSION and ROWCOMPMODE
        const char* clauses;
        const char* after;
    } cases[] = {
        {"APP.ORDERS", "BS", "COMPRESS YES ADAPTIVE", "BA"},
        {"APP.ORDERS", "BS", "COMPRESS NO", "V "},
        {"APP.ORDERS", "BS", "DEACTIVATE VALUE COMPRESSION", "RS"},
        {"APP.ORDERS", "BS", "COMPRESS NO DEACTIVATE VALUE COMPRESSION", "N "},
        {"APP.ORDER_LINES", "V ", "COMPRESS YES", "BA"},
        {"APP.ORDER_LINES", "V ", "COMPRESS YES STATIC", "BS"},
        {"APP.ORDER_LINES", "V ", "COMPRESS NO", "V "},
        {"APP.ORDER_LINES", "V ", "DEACTIVATE VALUE COMPRESSION", "N "},
        {"APP.\"events\"", "RA", "ACTIVATE VALUE COMPRESSION", "BA"},
        {"APP.\"events\"", "RA", "COMPRESS NO", "N "},
        {"APP.\"events\"", "RA", "COMPRESS YES STATIC", "RS"},
        {"APP.CUSTOMERS", "N ", "ACTIVATE VALUE COMPRESSION", "V "},
        {"APP.CUSTOMERS", "N ", "COMPRESS YES STATIC ACTIVATE VALUE COMPRESSION", "BS"},
        {"SALES.SALES_BY_YEAR", "RS", "APPEND ON", "RS"},
        {"DDL.ITEMS", "RA", "VOLATILE", "RA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.clauses);
        instance().reset();
        connect(QStringLiteral("db2inst1"), QStringLiteral("db2inst1"));
        const QString table = QLatin1String(c.table);
        const QString codes =
            QStringLiteral("SELECT COMPRESSION || ROWCOMPMODE FROM SYSCAT.TABLES WHERE "
                           "TABSCHEMA = '%1' AND TABNAME = '%2'")
                .arg(table.section(QLatin1Char('.'), 0, 0),
                     table.section(QLatin1Char('.'), 1).remove(QLatin1Char('"')));
        EXPECT_EQ(query(codes).rows.at(0).at(0).toString(), QLatin1String(c.before));
        EXPECT_EQ(
            rejection(QStringLiteral("ALTER TABLE %1 %2").arg(table, QLatin1String(c.clauses))),
            QString());
        EXPECT_EQ(query(codes).rows.at(0).at(0).toString(), QLatin1String(c.after));
    }
}

TEST_F(StorageAlter, AFailedStatementChangesNothing) {
    // The first clause is fine, the second fails: neither applies.
    EXPECT_FALSE(rejection(QStringLiteral("ALTER TABLESPACE TS_INDEX PREFETCHSIZE 8 REDUCE (ALL "
                                          "10) ON DBPARTITIONNUM (3)"))
                     .isEmpty());
    EXPECT_EQ(query(QStringLiteral("SELECT PREFETCHSIZE FROM SYSCAT.TABLESPACES WHERE TBSPACE = "
                                   "'TS_INDEX'"))
                  .rows[0][0]
                  .toInt(),
              32);
}

TEST_F(StorageAlter, ReduceGivesSpaceBackOnTheNamedPartitionsOnly) {
    ASSERT_EQ(rejection(QStringLiteral("ALTER TABLESPACE TS_INDEX REDUCE (ALL 1000) on  "
                                       "DBPARTITIONNUM (1)")),
              QString());
    const auto r =
        query(QStringLiteral("SELECT DBPARTITIONNUM, TBSP_TOTAL_PAGES, TBSP_USABLE_PAGES "
                             "FROM SYSIBMADM.SNAPTBSP_PART WHERE TBSP_NAME = 'TS_INDEX' "
                             "ORDER BY DBPARTITIONNUM"));
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0][1].toLongLong(), 65536);
    EXPECT_EQ(r.rows[1][1].toLongLong(), 64536);
    EXPECT_EQ(r.rows[1][2].toLongLong(), 64504);
    EXPECT_EQ(query(QStringLiteral("SELECT TBSP_TOTAL_SIZE_KB FROM SYSIBMADM.MON_TBSP_UTILIZATION "
                                   "WHERE TBSP_NAME = 'TS_INDEX' AND MEMBER = 1"))
                  .rows[0][0]
                  .toLongLong(),
              64536LL * 8);
}

} // namespace
