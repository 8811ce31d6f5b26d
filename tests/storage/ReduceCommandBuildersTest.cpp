#include "storage/ReduceCommandBuilders.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "tests/support/FakeDriver.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class ReduceCommandBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("db2inst1"));
    }
    QString reduceAll(const QString& name, bool clp, double margin = 2.0) {
        QString command;
        BuildReduceAllCommand(connection, name, clp, command, margin);
        EXPECT_FALSE(connection.isOpen());
        return command;
    }
    QString reduceAuto(const QString& name, bool clp) {
        QString command;
        BuildReduceAutoStorageCommand(connection, name, clp, command);
        EXPECT_FALSE(connection.isOpen());
        return command;
    }
    db::Connection connection;
};

TEST_F(ReduceCommandBuilders, ReduceAllHasOneClausePerReduciblePartition) {
    // Partitions 2 and 3 of TS_INDEX are full up to their top.
    const QString clauses = QStringLiteral("ALTER TABLESPACE TS_INDEX REDUCE (ALL 35312) on  "
                                           "DBPARTITIONNUM (0) REDUCE (ALL 32312) on  "
                                           "DBPARTITIONNUM (1)");
    EXPECT_EQ(reduceAll(QStringLiteral("TS_INDEX"), false), clauses + QLatin1Char(';'));
    EXPECT_EQ(reduceAll(QStringLiteral(" TS_INDEX "), true),
              QStringLiteral("db2 '") + clauses + QLatin1Char('\''));
    // The same as data, for the window that runs it.
    const ReduceCommand data = ReduceAllCommand(connection, QStringLiteral("TS_INDEX"), 2.0);
    EXPECT_TRUE(data.reducible());
    EXPECT_EQ(data.statement, clauses);
}

TEST_F(ReduceCommandBuilders, AMarginWithDecimalsIsWrittenWithAPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    sample::SampleInstance::instance().clearJournal();
    reduceAll(QStringLiteral("TS_INDEX"), false, 2.5);
    QLocale::setDefault(QLocale::c());
    const QString sent = sample::SampleInstance::instance().journal().last();
    EXPECT_TRUE(sent.contains(QStringLiteral("tbsp_num_containers  - 2.5 *(extentsize)")));
    EXPECT_TRUE(sent.contains(QStringLiteral("tbsp_num_containers  - 2.5*(extentsize) > 0")));
    EXPECT_TRUE(sent.contains(QStringLiteral("tbsp_name  = 'TS_INDEX'")));
}

TEST_F(ReduceCommandBuilders, NothingReducibleGivesAComment) {
    struct Case {
        const char* name;
        double margin;
    };
    // An SMS tablespace, no free extents above a margin of 2000, an unknown name.
    for (const Case& c : {Case{"TS_USRTMP", 2}, Case{"TS_INDEX", 2000}, Case{"NO_SUCH", 2}}) {
        SCOPED_TRACE(c.name);
        const QString text = QStringLiteral(" No partition is reducible for tablespace ") +
                             QLatin1String(c.name) + QStringLiteral(" at this point");
        EXPECT_EQ(reduceAll(QLatin1String(c.name), false, c.margin), QStringLiteral("--") + text);
        EXPECT_EQ(reduceAll(QLatin1String(c.name), true, c.margin), QLatin1Char('#') + text);
        const ReduceCommand data = ReduceAllCommand(connection, QLatin1String(c.name), c.margin);
        EXPECT_FALSE(data.reducible());
        EXPECT_EQ(data.nothing, text);
    }
}

TEST_F(ReduceCommandBuilders, AutomaticStorageReducesByWhatEveryMemberCanGiveBackInK) {
    EXPECT_TRUE(IsAutoStorageTableSpace(connection, QStringLiteral("TS_DATA")));
    EXPECT_FALSE(IsAutoStorageTableSpace(connection, QStringLiteral("TS_INDEX")));
    EXPECT_FALSE(IsAutoStorageTableSpace(connection, QStringLiteral("NO_SUCH")));
    EXPECT_FALSE(connection.isOpen());
    // TS_DATA's 8 KB pages above the high water mark: 71,984 on partition 0 down to 14,984
    // on partition 3, 1.3 GB in all. REDUCE n K gives back n on every partition: the least,
    // not the high water mark (1,521,024 K on partition 0) nor the sum.
    EXPECT_EQ(reduceAuto(QStringLiteral("TS_DATA"), false),
              QStringLiteral("ALTER TABLESPACE TS_DATA REDUCE 119872 K;"));
    EXPECT_EQ(reduceAuto(QStringLiteral("TS_DATA"), true),
              QStringLiteral("db2 'ALTER TABLESPACE TS_DATA REDUCE 119872 K'"));
    // Nothing above the high water mark on one partition: nothing to give back anywhere.
    sqlite3_exec(sample::SampleInstance::instance().handle(),
                 R"(UPDATE "SYSIBMADM.MON_TBSP_UTILIZATION" SET TBSP_PAGE_TOP = )"
                 R"(TBSP_USABLE_SIZE_KB / 8 WHERE TBSP_NAME = 'TS_DATA' AND MEMBER = 3)",
                 nullptr, nullptr, nullptr);
    EXPECT_EQ(reduceAuto(QStringLiteral("TS_DATA"), false),
              QStringLiteral("-- No space is reducible for tablespace TS_DATA at this point"));
    // Unknown to the monitor: no REDUCE 0 K presented as a command.
    EXPECT_EQ(reduceAuto(QStringLiteral("NO_SUCH"), false),
              QStringLiteral("-- No space is reducible for tablespace NO_SUCH at this point"));
    EXPECT_FALSE(ReduceAutoStorageCommand(connection, QStringLiteral("NO_SUCH")).reducible());
}

TEST_F(ReduceCommandBuilders, CatalogNamesAreDelimitedWhenNotOrdinary) {
    FakeDriverScope fake;
    fake->results[ReclaimableSpaceSql(QStringLiteral("ts'1"))] = {
        {QStringLiteral("RECLAIMABLE_KB")}, {{8000.0}}};
    fake->results[QStringLiteral(
        "select tbsp_name , dbpartitionnum, (tbsp_USABLE_PAGES -tbsp_page_top  "
        ")/tbsp_num_containers  - 2 *(extentsize)  reduction ,  ((tbsp_USABLE_PAGES "
        "-tbsp_page_top  )/tbsp_num_containers  - 2 *(extentsize) ) *  tbsp_num_containers "
        "reducedSizePerNode from SYSIBMADM.SNAPTBSP_PART ,  SYSCAT.TABLESPACES  where tbsp_name = "
        "tbspace and  TBSPACETYPE = 'D' AND tbsp_name  = 'ts''1' and (tbsp_USABLE_PAGES "
        "-tbsp_page_top  )/tbsp_num_containers  - 2*(extentsize) > 0 with UR")] = {
        {QStringLiteral("TBSP_NAME"), QStringLiteral("DBPARTITIONNUM"),
         QStringLiteral("REDUCTION")},
        {{QStringLiteral("ts'1"), 0, QStringLiteral(" 2936 ")}}};
    connection.close();
    connection.setAlias(fake->alias);
    connection.setUser(QStringLiteral("u"));
    connection.setPassword(fake->password);
    EXPECT_EQ(reduceAuto(QStringLiteral("ts'1"), false),
              QStringLiteral("ALTER TABLESPACE \"ts'1\" REDUCE 8000 K;"));
    EXPECT_EQ(
        reduceAll(QStringLiteral("ts'1"), false),
        QStringLiteral("ALTER TABLESPACE \"ts'1\" REDUCE (ALL 2936) on  DBPARTITIONNUM (0);"));
    EXPECT_EQ(reduceAll(QStringLiteral("ts'1"), true),
              QStringLiteral("db2 'ALTER TABLESPACE \"ts'\\''1\" REDUCE (ALL 2936) on  "
                             "DBPARTITIONNUM (0)'"));
}

} // namespace
