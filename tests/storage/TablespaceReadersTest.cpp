#include "storage/TablespaceReaders.h"
#include "StorageSampleFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "tests/support/CatalogRows.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

class TablespaceReaders : public StorageSampleTest {
protected:
    template <class Row> static QStringList names(const RowList<Row>& rows, QString Row::*field) {
        QStringList found;
        for (const auto& row : rows)
            found << (*row).*field;
        return found;
    }
};

TEST_F(TablespaceReaders, ListStatementToTheBlank) {
    const QString select = QStringLiteral(
        "SELECT TBSPACE,OWNER,OWNERTYPE,CREATE_TIME,TBSPACEID,case when TBSPACETYPE = 'D' then "
        "'DMS' else 'SMS' end "
        "TBSPACETYPE,DATATYPE,EXTENTSIZE,PREFETCHSIZE,OVERHEAD,TRANSFERRATE,WRITEOVERHEAD,"
        "WRITETRANSFERRATE,PAGESIZE,DBPGNAME,BUFFERPOOLID,(SELECT BPNAME FROM SYSCAT.BUFFERPOOLS "
        "A WHERE A.BUFFERPOOLID = B.BUFFERPOOLID FETCH FIRST 1 ROW ONLY) BUFFERPOOLNAME, "
        "DROP_RECOVERY ,NGNAME,DEFINER,REMARKS ");
    RowList<TTableSpace> rows = GetTableSpaceList(connection, QStringLiteral("temp"), false, 10.1);
    EXPECT_EQ(lastSent(),
              select + QStringLiteral(", SGNAME FROM SYSCAT.TABLESPACES B where 1 = 1 "
                                      " and UPPER(TBSPACE) LIKE '%TEMP%' ESCAPE '!' with UR"));
    EXPECT_EQ(names(rows, &TTableSpace::TBSPACE), QStringList({"TEMPSPACE1"}));
    EXPECT_FALSE(connection.isOpen());

    // Exact: equal in any case, its blanks kept; a quote doubled. Release 10: no storage group.
    GetTableSpaceList(connection, QStringLiteral(" o'brien "), true, 10.0);
    EXPECT_EQ(lastSent(), select + QStringLiteral(" FROM SYSCAT.TABLESPACES B where 1 = 1  and "
                                                  "upper(TBSPACE) = ' O''BRIEN ' with UR"));
}

TEST_F(TablespaceReaders, ListRowsCarryTheCatalogFields) {
    RowList<TTableSpace> rows = GetTableSpaceList(connection, QString(), false, 10.1);
    ASSERT_EQ(rows.size(), 9u);
    std::map<QString, const TTableSpace*> byName;
    for (const auto& row : rows)
        byName[row->TBSPACE] = row.get();
    const TTableSpace& data = *byName.at(QStringLiteral("TS_DATA"));
    EXPECT_EQ(data.RECORD_NUM, 4);
    EXPECT_EQ(data.TBSPACETYPE, QStringLiteral("DMS"));
    EXPECT_EQ(data.DATATYPE, QStringLiteral("L"));
    EXPECT_EQ(data.PAGESIZE, 8192);
    EXPECT_EQ(data.BUFFERPOOLNAME, QStringLiteral("BP8K"));
    EXPECT_EQ(data.SGNAME, QStringLiteral("SG_HOT"));
    EXPECT_TRUE(data.CREATE_TIME.isValid());
    // Only automatic storage has a storage group.
    EXPECT_TRUE(byName.at(QStringLiteral("TS_INDEX"))->SGNAME.isEmpty());
    EXPECT_EQ(byName.at(QStringLiteral("TS_USRTMP"))->TBSPACETYPE, QStringLiteral("SMS"));
    // Release 10 neither selects nor reads the storage group.
    for (const auto& row : GetTableSpaceList(connection, QString(), false, 10.0))
        EXPECT_TRUE(row->SGNAME.isEmpty()) << row->TBSPACE.toStdString();
}

TEST_F(TablespaceReaders, StatusStatementToTheBlankAndItsTwoForms) {
    RowList<TTableSpaceStatus> summed =
        GetTableSpaceStatusList(connection, QStringLiteral("ts_"), false, false);
    EXPECT_EQ(
        lastSent(),
        QStringLiteral(
            "SELECT PAGESIZE,DBPGNAME, CASE TBSPACETYPE WHEN 'D' THEN 'DMS' WHEN 'S' THEN 'SMS' "
            "END TBSPACETYPE, A.TBSP_NAME,TBSP_ID,CASE  DATATYPE WHEN 'A' THEN 'REGULAR' WHEN 'L' "
            "THEN 'LARGE' WHEN 'T' THEN 'SYS TEMP' WHEN 'U' THEN 'USER TEMP' END TBSP_TYPE, "
            "TBSP_STATE,TBSP_PREFETCH_SIZE, "
            "TBSP_STATE_CHANGE_OBJECT_ID,TBSP_STATE_CHANGE_TBSP_ID,REBALANCER_PRIORITY,"
            "REBALANCER_LAST_EXTENT_MOVED,TBSP_NUM_RANGES,A.TBSP_INCREASE_SIZE_PERCENT,"
            "TBSP_LAST_RESIZE_FAILED,TBSP_PATHS_DROPPED,T.TBSP_TRACKMOD_STATE, "
            "REBALANCER_MODE,SUM(-1) DBPARTITIONNUM, MIN(REBALANCER_START_TIME) "
            "REBALANCER_START_TIME, SUM(TBSP_NUM_QUIESCERS) TBSP_NUM_QUIESCERS, "
            "MIN(REBALANCER_RESTART_TIME) REBALANCER_RESTART_TIME, SUM(TBSP_NUM_CONTAINERS) "
            "TBSP_NUM_CONTAINERS, SUM(TBSP_INITIAL_SIZE) TBSP_INITIAL_SIZE, "
            "SUM(TBSP_CURRENT_SIZE) TBSP_CURRENT_SIZE, SUM(A.TBSP_MAX_SIZE) TBSP_MAX_SIZE, "
            "SUM(A.TBSP_INCREASE_SIZE) TBSP_INCREASE_SIZE, MAX(TBSP_LAST_RESIZE_TIME) "
            "TBSP_LAST_RESIZE_TIME, SUM(REBALANCER_EXTENTS_REMAINING) "
            "REBALANCER_EXTENTS_REMAINING, SUM(REBALANCER_EXTENTS_PROCESSED) "
            "REBALANCER_EXTENTS_PROCESSED, MAX(TBSP_MIN_RECOVERY_TIME) TBSP_MIN_RECOVERY_TIME, "
            "SUM(TBSP_TOTAL_PAGES) TBSP_TOTAL_PAGES, SUM(TBSP_USABLE_PAGES) TBSP_USABLE_PAGES, "
            "SUM(TBSP_USED_PAGES) TBSP_USED_PAGES, SUM(TBSP_FREE_PAGES) TBSP_FREE_PAGES, "
            "SUM(TBSP_PENDING_FREE_PAGES) TBSP_PENDING_FREE_PAGES, SUM(A.TBSP_PAGE_TOP) "
            "TBSP_PAGE_TOP FROM SYSIBMADM.SNAPTBSP_PART A, SYSCAT.TABLESPACES B, (SELECT "
            "x.TBSP_NAME, x.TBSP_TRACKMOD_STATE, x.MEMBER FROM "
            "TABLE(MON_GET_TABLESPACE('','-2')) AS x )T  WHERE A.TBSP_NAME = B.TBSPACE AND "
            "t.tbsp_name = a.TBSP_NAME AND T.MEMBER = A.DBPARTITIONNUM and UPPER(A.TBSP_NAME) "
            "LIKE '%TS!_%' ESCAPE '!' GROUP BY PAGESIZE, DBPGNAME, CASE TBSPACETYPE WHEN 'D' THEN "
            "'DMS' WHEN "
            "'S' "
            "THEN 'SMS' END, A.TBSP_NAME, TBSP_ID, CASE  DATATYPE WHEN 'A' THEN 'REGULAR' WHEN "
            "'L' THEN 'LARGE' WHEN 'T' THEN 'SYS TEMP' WHEN 'U' THEN 'USER TEMP' END, "
            "TBSP_STATE, TBSP_PREFETCH_SIZE, TBSP_STATE_CHANGE_OBJECT_ID, "
            "TBSP_STATE_CHANGE_TBSP_ID, REBALANCER_PRIORITY, REBALANCER_LAST_EXTENT_MOVED, "
            "TBSP_NUM_RANGES, A.TBSP_INCREASE_SIZE_PERCENT, TBSP_LAST_RESIZE_FAILED, "
            "TBSP_PATHS_DROPPED, T.TBSP_TRACKMOD_STATE, REBALANCER_MODE  WITH UR"));
    // Summed: one row per tablespace. TS_DATA's partitions differ in their tracking state:
    // its row covers all four and names both states; only the dirty ones count as dirty.
    std::map<QString, const TTableSpaceStatus*> rows;
    for (const auto& row : summed)
        EXPECT_TRUE(rows.emplace(row->TBSP_NAME, row.get()).second) << row->TBSP_NAME.toStdString();
    ASSERT_TRUE(rows.count(QStringLiteral("TS_INDEX")));
    EXPECT_EQ(rows[QStringLiteral("TS_INDEX")]->DBPARTITIONNUM, -4);
    ASSERT_TRUE(rows.count(QStringLiteral("TS_DATA")));
    const TTableSpaceStatus& data = *rows[QStringLiteral("TS_DATA")];
    EXPECT_EQ(data.DBPARTITIONNUM, -4);
    EXPECT_EQ(data.TBSP_TRACKMOD_STATE, QStringLiteral("CLEAN / DIRTY"));
    EXPECT_GT(data.DIRTY_PAGES, 0);
    EXPECT_LT(data.DIRTY_PAGES, data.TBSP_USED_PAGES);
    for (size_t i = 0; i < summed.size(); ++i)
        EXPECT_EQ(summed[i]->RECORD_NUM, int(i));

    RowList<TTableSpaceStatus> perPartition =
        GetTableSpaceStatusList(connection, QStringLiteral("TS_INDEX"), true, true);
    EXPECT_TRUE(lastSent().contains(
        QStringLiteral("REBALANCER_MODE,DBPARTITIONNUM, MIN(REBALANCER_START_TIME)")));
    EXPECT_TRUE(lastSent().endsWith(QStringLiteral("REBALANCER_MODE, DBPARTITIONNUM  WITH UR")));
    ASSERT_EQ(perPartition.size(), 4u);
    for (const auto& row : perPartition) {
        EXPECT_GE(row->DBPARTITIONNUM, 0);
        EXPECT_EQ(row->TBSP_STATE, QStringLiteral("BACKUP_PENDING"));
        EXPECT_EQ(row->TBSP_TYPE, QStringLiteral("LARGE"));
        EXPECT_EQ(row->PAGE_SIZE, 8192);
        EXPECT_GT(row->TBSP_USABLE_PAGES, 0);
    }
}

TEST_F(TablespaceReaders, StatusOnOnePartitionIsGlobalOfOne) {
    sample::SampleInstance::instance().setPartitionCount(1);
    for (const auto& row : GetTableSpaceStatusList(connection, QString(), false, false))
        EXPECT_EQ(row->DBPARTITIONNUM, -1) << row->TBSP_NAME.toStdString();
}

TEST_F(TablespaceReaders, DataOfOneMemberAndOfAll) {
    // Partition 3 of USERSPACE1 is quiesced by a table: the names of both ids are read.
    const TTableSpaceData member3 =
        GetTableSpaceData(connection, QStringLiteral("USERSPACE1"), true, 3, 10.1);
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" and T.TBSP_NAME = 'USERSPACE1' and Member = "
                                                   "3 group by  t.TBSP_NAME , MEMBER,")));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(member3.DBPARTITIONNUM, 3);
    EXPECT_EQ(member3.TABLESPACE_STATE, QStringLiteral("QUIESCED_SHARE"));
    EXPECT_EQ(member3.TBSP_NUM_QUIESCERS, 1);
    EXPECT_EQ(member3.TBSP_STATE_CHANGE_OBJECT_ID_DESC, QStringLiteral("HR.EMPLOYEE"));
    EXPECT_EQ(member3.TBSP_STATE_CHANGE_TBSP_ID_DESC, QStringLiteral("USERSPACE1"));
    EXPECT_EQ(member3.SGNAME, QStringLiteral("IBMSTOGROUP"));
    EXPECT_EQ(member3.TBSP_INCREASE_SIZE_PERCENT, -1);
    EXPECT_TRUE(member3.MEMBERS_DIFFER.isEmpty());

    const TTableSpaceData member0 =
        GetTableSpaceData(connection, QStringLiteral("USERSPACE1"), true, 0, 10.1);
    EXPECT_EQ(member0.TABLESPACE_STATE, QStringLiteral("NORMAL"));
    EXPECT_TRUE(member0.TBSP_STATE_CHANGE_OBJECT_ID_DESC.isEmpty());

    // Global: every member, also where they differ, and the difference said.
    const TTableSpaceData global =
        GetTableSpaceData(connection, QStringLiteral("USERSPACE1"), true, -1, 10.1);
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" sum(-1) dbpartitionnum, ")));
    EXPECT_EQ(global.DBPARTITIONNUM, -4);
    double usable = 0;
    for (int member : {0, 1, 2, 3})
        usable += GetTableSpaceData(connection, QStringLiteral("USERSPACE1"), true, member, 10.1)
                      .USABLE_PAGES;
    EXPECT_EQ(global.USABLE_PAGES, usable);
    EXPECT_EQ(global.TBSP_NUM_QUIESCERS, 1);
    EXPECT_EQ(global.TABLESPACE_STATE, QStringLiteral("NORMAL / QUIESCED_SHARE"));
    // The quiesce's names and ids, which only one member reports.
    EXPECT_EQ(global.TBSP_STATE_CHANGE_OBJECT_ID_DESC, QStringLiteral("HR.EMPLOYEE"));
    EXPECT_EQ(global.TBSP_STATE_CHANGE_TBSP_ID_DESC, QStringLiteral("USERSPACE1"));
    EXPECT_EQ(global.TBSP_STATE_CHANGE_TBSP_ID, 2);
    QStringList differ = global.MEMBERS_DIFFER.split(QStringLiteral(", "));
    differ.sort();
    EXPECT_EQ(differ, QStringList({"State", "State Change Obj. ID", "State Change Obj. Name",
                                   "State Change Tablespace", "State Change Tablespace ID"}));

    const TTableSpaceData even =
        GetTableSpaceData(connection, QStringLiteral("TS_INDEX"), true, -1, 10.1);
    EXPECT_EQ(even.DBPARTITIONNUM, -4);
    EXPECT_EQ(even.TABLESPACE_STATE, QStringLiteral("BACKUP_PENDING"));
    EXPECT_TRUE(even.MEMBERS_DIFFER.isEmpty());
}

TEST_F(TablespaceReaders, DataOfANameTheCatalogStoresInLowerCase) {
    // A delimited lower-case name is read as stored, not upper-cased.
    sample::State& state = sample::SampleInstance::instance().state();
    sample::model::Tablespace lower = state.database.tablespaces[2];
    lower.name = QStringLiteral("ts_O'Lower");
    state.database.tablespaces.push_back(lower);
    sample::writer::rewriteStorageObjects(state.db, state.database);
    const TTableSpaceData row =
        GetTableSpaceData(connection, QStringLiteral("ts_O'Lower"), true, -1, 10.1);
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" and T.TBSP_NAME = 'ts_O''Lower'")));
    EXPECT_EQ(row.TABLESPACE_NAME, QStringLiteral("ts_O'Lower"));
    EXPECT_EQ(row.DBPARTITIONNUM, -4);

    // Nothing found: every read field empty or zero.
    const TTableSpaceData none =
        GetTableSpaceData(connection, QStringLiteral("NO_SUCH"), true, -1, 10.1);
    EXPECT_TRUE(none.TABLESPACE_NAME.isEmpty());
    EXPECT_EQ(none.TBSP_INCREASE_SIZE, 0);
    EXPECT_EQ(none.TBSP_INCREASE_SIZE_PERCENT, -1);
}

TEST_F(TablespaceReaders, GraphNamesSkewAndContainers) {
    EXPECT_EQ(names(GetTableSpaceNames(connection), &TTableSpaceName::TABLESPACENAME),
              QStringList({"SYSCATSPACE", "SYSTOOLSPACE", "TEMPSPACE1", "TS_DATA", "TS_HISTORY",
                           "TS_INDEX", "TS_PAIR", "TS_USRTMP", "USERSPACE1"}));

    RowList<TTableSpaceData> perMember =
        GetTableSpaceDataList(connection, QStringLiteral("TS_INDEX"), false, true);
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" and upper(T.TBSP_NAME) = 'TS_INDEX'")));
    EXPECT_TRUE(lastSent().endsWith(QStringLiteral(" with UR ")));
    EXPECT_EQ(perMember.size(), 4u);
    RowList<TTableSpaceData> summed = GetTableSpaceDataList(connection, QString(), true, false);
    EXPECT_TRUE(
        lastSent().contains(QStringLiteral(" and UPPER(T.TBSP_NAME) LIKE '%%' ESCAPE '!'")));
    EXPECT_GE(summed.size(), 7u);

    // TS_INDEX's full partitions: the largest and the smallest container space differ.
    RowList<TTableSpaceDiskSkewAnalysis> skew =
        GetTableSpaceDiskSkew(connection, QStringLiteral("ts_index"), true);
    EXPECT_TRUE(lastSent().contains(
        QStringLiteral("MINTABLE.TBSP_NAME  and upper(MAXTABLE.TBSP_NAME) = 'TS_INDEX' ORDER BY "
                       "DIFERENCIA DESC   WITH UR")));
    ASSERT_EQ(skew.size(), 1u);
    EXPECT_EQ(skew[0]->TABLESPACE, QStringLiteral("TS_INDEX"));
    EXPECT_EQ(skew[0]->PAGESIZE, 8192);
    EXPECT_GE(skew[0]->DIFFERENCE, 0);

    // A tablespace whose name begins with a blank: its skew row keeps the name as stored.
    CopyCatalogRows("SYSCAT.TABLESPACES", "TBSPACE = 'TS_INDEX'", "TBSPACE = ?, TBSPACEID = 99",
                    {" LEAD"});
    CopyCatalogRows("SYSIBMADM.SNAPCONTAINER", "TBSP_NAME = 'TS_INDEX'", "TBSP_NAME = ?",
                    {" LEAD"});
    skew = GetTableSpaceDiskSkew(connection, QStringLiteral(" lead"), true);
    ASSERT_EQ(skew.size(), 1u);
    EXPECT_EQ(skew[0]->TABLESPACE, QStringLiteral(" LEAD"));

    // A tablespace name comes from the catalog: its containers are found by the name as stored.
    RowList<TContainerInfo> containers = GetTableSpaceContainers(
        connection, QStringLiteral("TS_DATA"), QStringLiteral("tablespace"));
    EXPECT_TRUE(lastSent().contains(QStringLiteral(" and   tbsp_name = 'TS_DATA' with UR")));
    EXPECT_EQ(containers.size(), 8u);
    EXPECT_GT(containers[0]->TOTAL_PAGES, 0);
    EXPECT_TRUE(
        GetTableSpaceContainers(connection, QStringLiteral("ts_data"), QStringLiteral("tablespace"))
            .empty());
    RowList<TContainerInfo> every =
        GetTableSpaceContainers(connection, QStringLiteral("ts_data"), QStringLiteral("other"));
    EXPECT_GT(every.size(), containers.size());
}

TEST_F(TablespaceReaders, AFailingReadClosesTheConnectionAndPassesTheError) {
    login(QStringLiteral("appuser")); // no right to the monitoring views
    EXPECT_THROW(GetTableSpaceStatusList(connection, QString(), false, false), db::DbError);
    EXPECT_FALSE(connection.isOpen());
    EXPECT_THROW(GetTableSpaceData(connection, QStringLiteral("TS_DATA"), true, -1, 10.1),
                 db::DbError);
    EXPECT_FALSE(connection.isOpen());
}

} // namespace
