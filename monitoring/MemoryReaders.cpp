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

constexpr Bind<TMember> kMemberSpaceUsageBinding[] = {
    {"MEMBER", &TMember::MEMBER},
    {"USABLE_SPACE_BYTES", &TMember::USABLESPACE},
    {"USED_SPACE_BYTES", &TMember::USEDSPACE},
    {"FREE_SPACE_BYTES", &TMember::FREESPACE},
    {"TOTAL_USABLE_SPACE_BYTES", &TMember::TOTAL_USABLE_SPACE_BYTES},
    {"TOTAL_USED_SPACE_BYTES", &TMember::TOTAL_USED_SPACE_BYTES},
    {"PCTUSABLE", &TMember::PCTUSABLE},
    {"PCTUSED", &TMember::PCTUSED},
};

RowList<TMember> GetMemberSpaceUsage(db::Connection& connection, int partitionCount) {
    return ReadRows<TMember>(connection, MemberSpaceUsageStatement(partitionCount),
                             kMemberSpaceUsageBinding);
}

constexpr Bind<TInstance_memory> kInstanceMemoryBinding[] = {
    {"HOST_NAME", &TInstance_memory::HOST_NAME},
    {"DBPARTITIONNUM", &TInstance_memory::DBPARTITIONNUM},
    {"MAX_PARTITION_MEM", &TInstance_memory::MAX_PARTITION_MEM},
    {"CURRENT_PARTITION_MEM", &TInstance_memory::CURRENT_PARTITION_MEM},
    {"PEAK_PARTITION_MEM", &TInstance_memory::PEAK_PARTITION_MEM},
};

RowList<TInstance_memory> GetInstanceMemory(db::Connection& connection) {
    return ReadRows<TInstance_memory>(connection, InstanceMemoryStatement(),
                                      kInstanceMemoryBinding);
}

constexpr Bind<TMemoryPool> kMemoryPoolBinding[] = {
    {"HOST_NAME", &TMemoryPool::HOST_NAME},
    {"POOL_ID", &TMemoryPool::POOL_ID},
    {"POOL_CUR_SIZE", &TMemoryPool::POOL_CUR_SIZE},
    {"POOL_WATERMARK", &TMemoryPool::POOL_WATERMARK},
    {"POOL_CONFIG_SIZE", &TMemoryPool::POOL_CONFIG_SIZE},
};

RowList<TMemoryPool> GetMemoryPools(db::Connection& connection, const QString& databaseName,
                                    bool summarisePerHost) {
    return ReadRows<TMemoryPool>(
        connection, MemoryPoolsStatement(databaseName, summarisePerHost), kMemoryPoolBinding,
        [summarisePerHost](const db::Dataset& ds, TMemoryPool& row) {
            row.DBPARTITIONNUM =
                summarisePerHost ? -1 : int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}
