#include "storage/BufferPoolReaders.h"

#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

namespace {

using BP = TBufferPool;
constexpr Bind<BP> kBufferPoolBinding[] = {
    {"BPNAME", &BP::BPNAME},
    {"BUFFERPOOLID", &BP::BUFFERPOOLID},
    {"DBPGNAME", &BP::DBPGNAME},
    {"NPAGES", &BP::NPAGES},
    {"PAGESIZE", &BP::PAGESIZE},
    {"ESTORE", &BP::ESTORE},
    {"NUMBLOCKPAGES", &BP::NUMBLOCKPAGES},
    {"BLOCKSIZE", &BP::BLOCKSIZE},
    {"NGNAME", &BP::NGNAME},
};

using HR = TBP_HITRATIO;
constexpr Bind<HR> kHitRatioBinding[] = {
    {"SNAPSHOT_TIMESTAMP", &HR::SNAPSHOT_TIMESTAMP},
    {"BP_NAME", &HR::BP_NAME},
    {"TOTAL_LOGICAL_READS", &HR::TOTAL_LOGICAL_READS},
    {"TOTAL_PHYSICAL_READS", &HR::TOTAL_PHYSICAL_READS},
    {"TOTAL_DATA_LOGICAL_READS", &HR::TOTAL_DATA_LOGICAL_READS},
    {"TOTAL_DATA_PHYSICAL_READS", &HR::TOTAL_DATA_PHYSICAL_READS},
    {"TOTAL_INDEX_LOGICAL_READS", &HR::TOTAL_INDEX_LOGICAL_READS},
    {"TOTAL_INDEX_PHYSICAL_READS", &HR::TOTAL_INDEX_PHYSICAL_READS},
    {"TOTAL_XDA_LOGICAL_READS", &HR::TOTAL_XDA_LOGICAL_READS},
    {"TOTAL_XDA_PHYSICAL_READS", &HR::TOTAL_XDA_PHYSICAL_READS},
    {"DBPARTITIONNUM", &HR::DBPARTITIONNUM},
    {"MEMBER", &HR::MEMBER},
};

QString bufferPoolSql(const QString& name, bool named) {
    QString sql = QStringLiteral("SELECT BPNAME, BUFFERPOOLID, DBPGNAME, NPAGES, PAGESIZE, ESTORE, "
                                 "NUMBLOCKPAGES, BLOCKSIZE, NGNAME  FROM SYSCAT.BUFFERPOOLS ");
    if (named)
        sql += QStringLiteral(" where  BPNAME = ") + sql::Quote(name);
    return sql + sql::WithUR;
}

} // namespace

QString BufferPoolListSql(const QString& name) {
    return bufferPoolSql(name, !name.isEmpty());
}

QString BufferPoolHitRatioSql(const QString& name, int partition) {
    QString sql = QStringLiteral(
        "WITH BP_DATA AS  ( SELECT SNAPSHOT_TIMESTAMP, BP_NAME, POOL_DATA_L_READS + "
        "POOL_TEMP_DATA_L_READS AS TOTAL_DATA_LOGICAL_READS, POOL_INDEX_L_READS + "
        "POOL_TEMP_INDEX_L_READS AS TOTAL_INDEX_LOGICAL_READS, POOL_XDA_L_READS + "
        "POOL_TEMP_XDA_L_READS AS TOTAL_XDA_LOGICAL_READS, POOL_DATA_P_READS + "
        "POOL_TEMP_DATA_P_READS AS TOTAL_DATA_PHYSICAL_READS, POOL_INDEX_P_READS + "
        "POOL_TEMP_INDEX_P_READS AS TOTAL_INDEX_PHYSICAL_READS, POOL_XDA_P_READS + "
        "POOL_TEMP_XDA_P_READS AS TOTAL_XDA_PHYSICAL_READS, DBPARTITIONNUM, MEMBER FROM "
        "SYSIBMADM.SNAPBP) SELECT  SNAPSHOT_TIMESTAMP, BP_NAME, TOTAL_DATA_LOGICAL_READS + "
        "TOTAL_INDEX_LOGICAL_READS + TOTAL_XDA_LOGICAL_READS AS TOTAL_LOGICAL_READS, "
        "TOTAL_DATA_PHYSICAL_READS + TOTAL_INDEX_PHYSICAL_READS + TOTAL_XDA_PHYSICAL_READS AS "
        "TOTAL_PHYSICAL_READS, TOTAL_DATA_LOGICAL_READS, TOTAL_DATA_PHYSICAL_READS, "
        "TOTAL_INDEX_LOGICAL_READS, TOTAL_INDEX_PHYSICAL_READS, TOTAL_XDA_LOGICAL_READS, "
        "TOTAL_XDA_PHYSICAL_READS, DBPARTITIONNUM,  MEMBER FROM BP_DATA ");
    sql += QStringLiteral(" WHERE 1 =1 ");
    if (!name.isEmpty())
        sql += QStringLiteral(" AND  BP_NAME = ") + sql::Quote(name) + QLatin1Char(' ');
    if (partition >= 0)
        sql += QStringLiteral(" AND  DBPARTITIONNUM = ") + QString::number(partition) +
               QLatin1Char(' ');
    return sql + QStringLiteral(" ORDER BY MEMBER WITH UR");
}

RowList<TBufferPool> GetBufferPoolList(db::Connection& connection, const QString& name) {
    return ReadRows<BP>(connection, BufferPoolListSql(name), kBufferPoolBinding);
}

std::optional<TBufferPool> GetBufferPool(db::Connection& connection, const QString& name) {
    RowList<BP> rows = ReadRows<BP>(connection, bufferPoolSql(name, true), kBufferPoolBinding);
    if (rows.empty())
        return std::nullopt;
    return *rows.front();
}

RowList<TBP_HITRATIO> GetBufferPoolHitRatios(db::Connection& connection, const QString& name,
                                             int partition) {
    return ReadRows<HR>(connection, BufferPoolHitRatioSql(name, partition), kHitRatioBinding);
}

TBP_HITRATIO GetBufferPoolHitRatio(db::Connection& connection, const QString& name, int partition) {
    return ReadOne<HR>(connection, BufferPoolHitRatioSql(name, partition), kHitRatioBinding);
}
