#include "SampleFixture.h"

// Statements of the storage and monitoring readers that later tabs send, run as they are
// written: the sample's storage rows must agree across views and functions.
class StorageReaders : public SampleTest {};

TEST_F(StorageReaders, MemberSpaceUsageWithCube) {
    const auto r = query(QStringLiteral(
        "with T1 as (select  member, sum(t.tbsp_USABLE_PAGES * t.tbsp_PAGE_SIZE) "
        "USABLE_SPACE_BYTES,sum(t.tbsp_USED_PAGES * t.tbsp_PAGE_SIZE) USED_SPACE_BYTES, "
        "sum(t.tbsp_FREE_PAGES * t.tbsp_PAGE_SIZE) FREE_SPACE_BYTES FROM "
        "TABLE(MON_GET_TABLESPACE('','-2')) AS T group by cube( member)), T2 as (select sum "
        "(USABLE_SPACE_BYTES) as TOTAL_USABLE_SPACE_BYTES, sum (USED_SPACE_BYTES) as "
        "TOTAL_USED_SPACE_BYTES  from T1 where member is null) select member, "
        "USABLE_SPACE_BYTES,USED_SPACE_BYTES, TOTAL_USABLE_SPACE_BYTES , TOTAL_USED_SPACE_BYTES, "
        "FREE_SPACE_BYTES,USABLE_SPACE_BYTES/TOTAL_USABLE_SPACE_BYTES * 100 * 4   PCTUSABLE, "
        "USED_SPACE_BYTES/TOTAL_USED_SPACE_BYTES * 100 * 4 PCTUSED from t1,t2 where member is not "
        "null  with UR"));
    ASSERT_EQ(r.rows.size(), 4u);
    qint64 sum = 0;
    for (const auto& row : r.rows)
        sum += row[1].toLongLong();
    EXPECT_EQ(sum, r.rows[0][3].toLongLong()); // the CUBE total is the sum of the members
}

TEST_F(StorageReaders, InstanceMemoryPerHost) {
    const auto r = query(QStringLiteral(
        "SELECT 1, HOST_NAME, DBPARTITIONNUM,SUM(MAX_PARTITION_MEM) "
        "MAX_PARTITION_MEM,SUM(CURRENT_PARTITION_MEM)CURRENT_PARTITION_MEM,SUM(PEAK_PARTITION_MEM) "
        "PEAK_PARTITION_MEM FROM TABLE (SYSPROC.ADMIN_GET_DBP_MEM_USAGE( )) AS T, "
        "TABLE(DB_PARTITIONS()) AS N WHERE dbpartitionnum = N.PARTITION_NUMBER GROUP BY "
        "(HOST_NAME), DBPARTITIONNUM UNION ALL SELECT 2, HOST_NAME, CAST(-1 AS INTEGER) "
        "DBPARTITIONNUM,SUM(MAX_PARTITION_MEM) "
        "MAX_PARTITION_MEM,SUM(CURRENT_PARTITION_MEM)CURRENT_PARTITION_MEM,SUM(PEAK_PARTITION_MEM) "
        "PEAK_PARTITION_MEM FROM TABLE (SYSPROC.ADMIN_GET_DBP_MEM_USAGE( )) AS T, "
        "TABLE(DB_PARTITIONS()) AS N WHERE dbpartitionnum = N.PARTITION_NUMBER GROUP BY  HOST_NAME "
        " ORDER BY   HOST_NAME, 1  WITH UR"));
    ASSERT_EQ(r.rows.size(), 6u); // two partitions and a total on each of two hosts
    EXPECT_EQ(r.rows[2][1].toString(), QStringLiteral("dbhost01"));
    EXPECT_EQ(r.rows[2][2].toInt(), -1);
}

TEST_F(StorageReaders, DatabaseSizeAndLogUtilization) {
    const auto size = query(QStringLiteral(
        "select sum(cast(total_pages as bigint) * Page_Size ) allocated ,  sum(cast(used_pages as "
        "bigint) * Page_Size ) used  from table(snapshot_tbs_cfg('',-2)) TBS_SPCE"));
    EXPECT_GT(size.rows[0][0].toLongLong(), size.rows[0][1].toLongLong());
    const auto log = query(QStringLiteral(
        "SELECT LOG_UTILIZATION_PERCENT, TOTAL_LOG_USED_KB, TOTAL_LOG_AVAILABLE_KB, "
        "TOTAL_LOG_USED_TOP_KB, DBPARTITIONNUM FROM SYSIBMADM.LOG_UTILIZATION A ORDER BY "
        "LOG_UTILIZATION_PERCENT DESC WITH UR"));
    ASSERT_EQ(log.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(log.rows[0][0].toDouble(), 97.0); // the nearly full partition first
}

TEST_F(StorageReaders, ContainersAndStoragePaths) {
    const auto containers = query(QStringLiteral(
        "SELECT TBSP_NAME, TBSP_ID, CONTAINER_NAME, CONTAINER_ID, CONTAINER_TYPE, ACCESSIBLE, "
        "STRIPE_SET, DBPARTITIONNUM, FS_ID, TOTAL_PAGES * PAGESIZE AS TOTAL_PAGES, USABLE_PAGES * "
        "PAGESIZE AS USABLE_PAGES   FROM SYSIBMADM.SNAPCONTAINER A, SYSCAT.TABLESPACES B where "
        "tbsp_name = TBSPACE  and   tbsp_name = 'TS_DATA' with UR"));
    EXPECT_EQ(containers.rows.size(), 8u); // two paths of SG_HOT on four partitions
    const auto paths = query(QStringLiteral(
        "SELECT STORAGE_GROUP_NAME, STORAGE_GROUP_ID, DBPARTITIONNUM, DB_STORAGE_PATH, "
        "DB_STORAGE_PATH_WITH_DPE, DB_STORAGE_PATH_STATE, DB_STORAGE_PATH_ID, FS_ID, "
        "FS_TOTAL_SIZE,  "
        "FS_USED_SIZE,  STO_PATH_FREE_SIZE   FROM TABLE(ADMIN_GET_STORAGE_PATHS('SG_HOT',-2)) AS T "
        "ORDER BY STORAGE_GROUP_NAME WITH UR"));
    EXPECT_EQ(paths.rows.size(), 8u);
}

TEST_F(StorageReaders, TableSizeOnOnePartition) {
    const auto r = query(QStringLiteral(
        "select TABSCHEMA, TABNAME, DBPARTITIONNUM, data_object_p_size +  index_object_p_size  "
        "+LONG_object_p_size + LOB_object_p_size + XML_object_p_size DATASIZEMIN from TABLE "
        "(SYSPROC.ADMIN_GET_TAB_INFO('APP' ,'ORDERS'))  WHERE DBPARTITIONNUM IN (  1)   WITH UR"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("ORDERS"));
    EXPECT_GT(r.rows[0][3].toLongLong(), 0);
}

TEST_F(StorageReaders, BufferPoolHitRatios) {
    const auto r = query(QStringLiteral(
        "WITH BP_DATA AS  ( SELECT SNAPSHOT_TIMESTAMP, BP_NAME, POOL_DATA_L_READS + "
        "POOL_TEMP_DATA_L_READS AS TOTAL_DATA_LOGICAL_READS, POOL_INDEX_L_READS + "
        "POOL_TEMP_INDEX_L_READS AS TOTAL_INDEX_LOGICAL_READS, DBPARTITIONNUM, MEMBER FROM "
        "SYSIBMADM.SNAPBP) SELECT  SNAPSHOT_TIMESTAMP, BP_NAME, TOTAL_DATA_LOGICAL_READS + "
        "TOTAL_INDEX_LOGICAL_READS AS TOTAL_LOGICAL_READS, DBPARTITIONNUM,  MEMBER FROM BP_DATA  "
        "WHERE 1 =1  AND  BP_NAME = 'BP8K'  ORDER BY MEMBER WITH UR"));
    EXPECT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0][0].typeId(), QMetaType::QDateTime);
}

TEST_F(StorageReaders, AliasesNamedLikeRegistersWithoutAs) {
    // DBPARTITIONNUM and MEMBER are special registers only after CURRENT.
    const auto r = query(QStringLiteral(
        "SELECT TBSP_NAME, SUM(-1) DBPARTITIONNUM, MAX(MEMBER) MEMBER, CURRENT MEMBER FROM "
        "TABLE(MON_GET_TABLESPACE('','-2')) AS T WHERE TBSP_NAME = 'TS_DATA' GROUP BY TBSP_NAME"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.columns.mid(0, 3), QStringList({"TBSP_NAME", "DBPARTITIONNUM", "MEMBER"}));
    EXPECT_EQ(r.rows[0][1].toInt(), -4);
    EXPECT_EQ(r.rows[0][2].toInt(), 3);
}
