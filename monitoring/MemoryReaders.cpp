#include "monitoring/MemoryReaders.h"

#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

QString MemberSpaceUsageStatement(int partitionCount) {
    const QString n = QString::number(partitionCount);
    return QStringLiteral(
               "with T1 as (select  member, sum(t.tbsp_USABLE_PAGES * t.tbsp_PAGE_SIZE) "
               "USABLE_SPACE_BYTES,sum(t.tbsp_USED_PAGES * t.tbsp_PAGE_SIZE) USED_SPACE_BYTES, "
               "sum(t.tbsp_FREE_PAGES * t.tbsp_PAGE_SIZE) FREE_SPACE_BYTES FROM "
               "TABLE(MON_GET_TABLESPACE('','-2')) AS T group by cube( member)), T2 as (select "
               "sum (USABLE_SPACE_BYTES) as TOTAL_USABLE_SPACE_BYTES, sum (USED_SPACE_BYTES) as "
               "TOTAL_USED_SPACE_BYTES  from T1 where member is null) select member, "
               "USABLE_SPACE_BYTES,USED_SPACE_BYTES, TOTAL_USABLE_SPACE_BYTES , "
               "TOTAL_USED_SPACE_BYTES, "
               "FREE_SPACE_BYTES,USABLE_SPACE_BYTES/TOTAL_USABLE_SPACE_BYTES "
               "* 100 * ") +
           n + QStringLiteral("   PCTUSABLE, USED_SPACE_BYTES/TOTAL_USED_SPACE_BYTES * 100 * ") +
           n + QStringLiteral(" PCTUSED from t1,t2 where member is not null  with UR");
}

QString InstanceMemoryStatement() {
    return QStringLiteral(
        "SELECT 1, HOST_NAME, DBPARTITIONNUM,SUM(MAX_PARTITION_MEM) "
        "MAX_PARTITION_MEM,SUM(CURRENT_PARTITION_MEM)CURRENT_PARTITION_MEM,SUM(PEAK_PARTITION_MEM) "
        "PEAK_PARTITION_MEM FROM TABLE (SYSPROC.ADMIN_GET_DBP_MEM_USAGE( )) AS T, "
        "TABLE(DB_PARTITIONS()) AS N WHERE dbpartitionnum = N.PARTITION_NUMBER GROUP BY "
        "(HOST_NAME), DBPARTITIONNUM UNION ALL SELECT 2, HOST_NAME, CAST(-1 AS INTEGER) "
        "DBPARTITIONNUM,SUM(MAX_PARTITION_MEM) "
        "MAX_PARTITION_MEM,SUM(CURRENT_PARTITION_MEM)CURRENT_PARTITION_MEM,SUM(PEAK_PARTITION_MEM) "
        "PEAK_PARTITION_MEM FROM TABLE (SYSPROC.ADMIN_GET_DBP_MEM_USAGE( )) AS T, "
        "TABLE(DB_PARTITIONS()) AS N WHERE dbpartitionnum = N.PARTITION_NUMBER GROUP BY  "
        "HOST_NAME  ORDER BY   HOST_NAME, 1  WITH UR");
}

QString MemoryPoolsStatement(const QString& databaseName, bool summarisePerHost) {
    const QString partition = summarisePerHost ? QString() : QStringLiteral("DBPARTITIONNUM, ");
    return QStringLiteral("SELECT HOST_NAME,  ") + partition +
           QStringLiteral("POOL_ID, SUM (CAST(POOL_CUR_SIZE AS DECIMAL(20)))  POOL_CUR_SIZE, "
                          "SUM (CAST(POOL_WATERMARK AS DECIMAL(20)))   POOL_WATERMARK , "
                          "SUM (CAST(POOL_CONFIG_SIZE AS DECIMAL(20)))  POOL_CONFIG_SIZE "
                          "FROM SYSIBMADM.SNAPDB_MEMORY_POOL AS T, "
                          "TABLE(SYSPROC.DB_PARTITIONS()) AS N WHERE db_NAME= ") +
           sql::Quote(databaseName).toUpper() +
           QStringLiteral(" and dbpartitionnum = N.PARTITION_NUMBER GROUP BY HOST_NAME, ") +
           partition + QStringLiteral("POOL_ID  WITH UR");
}

RowList<TMember> GetMemberSpaceUsage(db::Connection& connection, int partitionCount) {
    return ReadRows<TMember>(connection, MemberSpaceUsageStatement(partitionCount),
                             [](const db::Dataset& ds, TMember& row) {
                                 row.MEMBER = ds.text(QStringLiteral("MEMBER"));
                                 row.USABLESPACE = ds.real(QStringLiteral("USABLE_SPACE_BYTES"));
                                 row.USEDSPACE = ds.real(QStringLiteral("USED_SPACE_BYTES"));
                                 row.FREESPACE = ds.real(QStringLiteral("FREE_SPACE_BYTES"));
                                 row.TOTAL_USABLE_SPACE_BYTES =
                                     ds.real(QStringLiteral("TOTAL_USABLE_SPACE_BYTES"));
                                 row.TOTAL_USED_SPACE_BYTES =
                                     ds.real(QStringLiteral("TOTAL_USED_SPACE_BYTES"));
                                 row.PCTUSABLE = ds.real(QStringLiteral("PCTUSABLE"));
                                 row.PCTUSED = ds.real(QStringLiteral("PCTUSED"));
                             });
}

RowList<TInstance_memory> GetInstanceMemory(db::Connection& connection) {
    return ReadRows<TInstance_memory>(
        connection, InstanceMemoryStatement(), [](const db::Dataset& ds, TInstance_memory& row) {
            row.HOST_NAME = ds.text(QStringLiteral("HOST_NAME"));
            row.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
            row.MAX_PARTITION_MEM = ds.real(QStringLiteral("MAX_PARTITION_MEM"));
            row.CURRENT_PARTITION_MEM = ds.real(QStringLiteral("CURRENT_PARTITION_MEM"));
            row.PEAK_PARTITION_MEM = ds.real(QStringLiteral("PEAK_PARTITION_MEM"));
        });
}

RowList<TMemoryPool> GetMemoryPools(db::Connection& connection, const QString& databaseName,
                                    bool summarisePerHost) {
    return ReadRows<TMemoryPool>(
        connection, MemoryPoolsStatement(databaseName, summarisePerHost),
        [summarisePerHost](const db::Dataset& ds, TMemoryPool& row) {
            row.HOST_NAME = ds.text(QStringLiteral("HOST_NAME"));
            row.POOL_ID = ds.text(QStringLiteral("POOL_ID"));
            row.POOL_CUR_SIZE = ds.real(QStringLiteral("POOL_CUR_SIZE"));
            row.POOL_WATERMARK = ds.real(QStringLiteral("POOL_WATERMARK"));
            row.POOL_CONFIG_SIZE = ds.real(QStringLiteral("POOL_CONFIG_SIZE"));
            row.DBPARTITIONNUM =
                summarisePerHost ? -1 : int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}
