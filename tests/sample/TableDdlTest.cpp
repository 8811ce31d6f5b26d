#include "tests/sample/SampleFixture.h"

#include <sqlite3.h>
#include <string>

namespace {

// The table DDL DB2LK_GENERATE_DDL writes from the sample instance's catalog.
class TableDdl : public SampleTest {
protected:
    QStringList ddl(const QString& table) {
        const qint64 token = connection
                                 .callProcedure(QStringLiteral("DB2LK_GENERATE_DDL"),
                                                {QStringLiteral("-e -td \";\" -x -t ") + table}, 1)
                                 .value(0)
                                 .toLongLong();
        QStringList statements;
        for (const auto& row : query(QStringLiteral("SELECT SQL_STMT FROM SYSTOOLS.DB2LOOK_INFO_V "
                                                    "WHERE OP_TOKEN = %1 ORDER BY OP_SEQUENCE")
                                         .arg(token))
                                   .rows)
            statements << row[0].toString();
        return statements;
    }
    // As a standard string: a failure then shows the text.
    std::string createTable(const QString& table) { return ddl(table).value(0).toStdString(); }
    void catalog(const QString& sql) {
        sqlite3* db = instance().handle();
        ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    }
};

// Every data partition that belongs to the table, with its bounds and tablespaces; the
// detached PART4 is no longer the table's, and the table itself lies in no tablespace.
TEST_F(TableDdl, RangePartitionedTableGivesItsDataPartitionsAsTheCatalogHasThem) {
    EXPECT_EQ(createTable(QStringLiteral("SALES.SALES_BY_YEAR")),
              "CREATE TABLE \"SALES\".\"SALES_BY_YEAR\"  (\n"
              "\t\t  \"ID\" INTEGER NOT NULL , \n"
              "\t\t  \"NAME\" VARCHAR(40) )   \n"
              "\t\t COMPRESS YES STATIC  \n"
              "\t\t DISTRIBUTE BY HASH(\"ID\")   \n"
              "\t\t PARTITION BY RANGE(\"ID\")\n"
              "\t\t (PART \"PART0\" STARTING(MINVALUE) ENDING(34) EXCLUSIVE IN \"TS_DATA\", \n"
              "\t\t PART \"PART1\" STARTING(34) ENDING(67) EXCLUSIVE IN \"TS_DATA\" LONG IN "
              "\"TS_INDEX\", \n"
              "\t\t PART \"PART2\" STARTING(67) ENDING(100) IN \"TS_DATA\", \n"
              "\t\t PART \"PART3\" STARTING(100) EXCLUSIVE ENDING(200) EXCLUSIVE IN \"TS_DATA\")");
    EXPECT_EQ(createTable(QStringLiteral("SALES.\"returns by year\"")),
              "CREATE TABLE \"SALES\".\"returns by year\"  (\n"
              "\t\t  \"ID\" INTEGER , \n"
              "\t\t  \"REASON\" VARCHAR(40) )   \n"
              "\t\t DISTRIBUTE BY HASH(\"ID\")   \n"
              "\t\t PARTITION BY RANGE(\"ID\")\n"
              "\t\t (PART \"part_a\" STARTING(MINVALUE) ENDING(30) EXCLUSIVE IN \"TS_DATA\", \n"
              "\t\t PART \"part_b\" STARTING(30) ENDING(60) EXCLUSIVE IN \"TS_INDEX\", \n"
              "\t\t PART \"part_c\" STARTING(60) ENDING(MAXVALUE) IN \"TS_DATA\")");

    // Changed catalog rows change the text: part_a logically detached, part_c's partitioned
    // indexes and long data elsewhere, nulls first, an index tablespace of the table's own.
    catalog(QStringLiteral(R"(
        UPDATE "SYSCAT.DATAPARTITIONS" SET STATUS = 'L'
        WHERE TABNAME = 'returns by year' AND DATAPARTITIONNAME = 'part_a';
        UPDATE "SYSCAT.DATAPARTITIONS" SET INDEX_TBSPACEID = (SELECT TBSPACEID FROM
            "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_INDEX'), LONG_TBSPACEID = (SELECT TBSPACEID
            FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'USERSPACE1')
        WHERE TABNAME = 'returns by year' AND DATAPARTITIONNAME = 'part_c';
        UPDATE "SYSCAT.DATAPARTITIONEXPRESSION" SET NULLSFIRST = 'Y'
        WHERE TABNAME = 'returns by year';
        UPDATE "SYSCAT.TABLES" SET INDEX_TBSPACE = 'TS_INDEX' WHERE TABNAME = 'returns by year';)"));
    EXPECT_EQ(createTable(QStringLiteral("SALES.\"returns by year\"")),
              "CREATE TABLE \"SALES\".\"returns by year\"  (\n"
              "\t\t  \"ID\" INTEGER , \n"
              "\t\t  \"REASON\" VARCHAR(40) )   \n"
              "\t\t DISTRIBUTE BY HASH(\"ID\")   \n"
              "\t\t   INDEX IN \"TS_INDEX\"  \n"
              "\t\t PARTITION BY RANGE(\"ID\" NULLS FIRST)\n"
              "\t\t (PART \"part_b\" STARTING(30) ENDING(60) EXCLUSIVE IN \"TS_INDEX\", \n"
              "\t\t PART \"part_c\" STARTING(60) ENDING(MAXVALUE) IN \"TS_DATA\" INDEX IN "
              "\"TS_INDEX\" LONG IN \"USERSPACE1\")");
}

// DISTRIBUTE BY HASH on the distribution key wherever the table's partition group spans more
// than one database partition: the primary key, else the first column; none on the
// one-partition catalog group.
TEST_F(TableDdl, DistributionKeyWhereThePartitionGroupSpansPartitions) {
    const struct {
        const char* table;
        const char* distribution; // empty: none
        const char* mode;
    } cases[] = {
        {"APP.ORDER_LINES", "\t\t DISTRIBUTE BY HASH(\"ORDER_ID\",\"LINE_NO\")   \n", "H"},
        {"SALES.SPREAD_EVEN", "\t\t DISTRIBUTE BY HASH(\"ID\")   \n", "H"},
        {"APP.LOCAL_SETTINGS", "", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString text = QString::fromStdString(createTable(QLatin1String(c.table)));
        const QString schema = QString::fromLatin1(c.table).section(QLatin1Char('.'), 0, 0);
        const QString name = QString::fromLatin1(c.table).section(QLatin1Char('.'), 1);
        EXPECT_EQ(query(QStringLiteral("SELECT PARTITION_MODE FROM SYSCAT.TABLES WHERE TABSCHEMA "
                                       "= '%1' AND TABNAME = '%2'")
                            .arg(schema, name))
                      .rows.at(0)
                      .at(0)
                      .toString(),
                  QLatin1String(c.mode));
        if (*c.distribution)
            EXPECT_TRUE(text.contains(QLatin1String(c.distribution))) << text.toStdString();
        else
            EXPECT_FALSE(text.contains(QLatin1String("DISTRIBUTE"))) << text.toStdString();
    }
    EXPECT_EQ(createTable(QStringLiteral("APP.LOCAL_SETTINGS")),
              "CREATE TABLE \"APP\".\"LOCAL_SETTINGS\"  (\n"
              "\t\t  \"ID\" INTEGER , \n"
              "\t\t  \"NOTE\" VARCHAR(20) )   \n"
              "\t\t   IN \"SYSTOOLSPACE\"");
    EXPECT_TRUE(query(QStringLiteral("SELECT COLNAME FROM SYSCAT.COLUMNS WHERE TABSCHEMA = 'APP' "
                                     "AND TABNAME = 'LOCAL_SETTINGS' AND PARTKEYSEQ IS NOT NULL"))
                    .rows.empty());
}

// The distribution key of an application table lies within its primary key and each unique
// key, as DB2 requires; that of APP.ORDERS is its primary key.
TEST_F(TableDdl, DistributionKeyLiesWithinEveryUniqueKey) {
    EXPECT_EQ(query(QStringLiteral(
                        "SELECT COUNT(*) FROM SYSCAT.COLUMNS C JOIN SYSCAT.INDEXES I ON "
                        "I.TABSCHEMA = C.TABSCHEMA AND I.TABNAME = C.TABNAME WHERE C.TABSCHEMA "
                        "IN ('APP', 'SALES', 'HR') AND C.PARTKEYSEQ > 0 AND I.UNIQUERULE IN "
                        "('P', 'U') AND NOT EXISTS (SELECT 1 FROM "
                        "SYSCAT.INDEXCOLUSE U WHERE U.INDSCHEMA = I.INDSCHEMA AND U.INDNAME = "
                        "I.INDNAME AND U.COLNAME = C.COLNAME)"))
                  .rows[0][0]
                  .toInt(),
              0);
    const auto orders = query(QStringLiteral("SELECT COLNAME FROM SYSCAT.COLUMNS WHERE TABSCHEMA = "
                                             "'APP' AND TABNAME = 'ORDERS' AND PARTKEYSEQ > 0"));
    ASSERT_EQ(orders.rows.size(), 1u);
    EXPECT_EQ(orders.rows[0][0].toString(), QStringLiteral("ORDER_ID"));
    EXPECT_TRUE(QString::fromStdString(createTable(QStringLiteral("APP.ORDERS")))
                    .contains(QLatin1String("DISTRIBUTE BY HASH(\"ORDER_ID\")")));
}

// Value and row compression are written apart; a name keeps its blanks.
TEST_F(TableDdl, ValueCompressionAndNamesAsStored) {
    catalog(QStringLiteral(R"(UPDATE "SYSCAT.COLUMNS" SET COLNAME = ' NOTE '
        WHERE TABSCHEMA = 'APP' AND TABNAME = 'LOCAL_SETTINGS' AND COLNAME = 'NOTE';)"));
    EXPECT_NE(
        createTable(QStringLiteral("APP.LOCAL_SETTINGS")).find("\t\t  \" NOTE \" VARCHAR(20) )"),
        std::string::npos);
    const QString orders = QString::fromStdString(createTable(QStringLiteral("APP.ORDERS")));
    EXPECT_TRUE(orders.contains(QLatin1String(
        "\t\t VALUE COMPRESSION \n\t\t COMPRESS YES STATIC  \n\t\t DISTRIBUTE BY HASH")))
        << orders.toStdString();
    EXPECT_TRUE(orders.endsWith(QLatin1String("\t\t   IN \"TS_DATA\" INDEX IN \"TS_INDEX\"")));
}

} // namespace
