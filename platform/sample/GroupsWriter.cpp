/*
 * Writes the partition-group, buffer-pool and storage-path rows of a model::Database, and a buffer
 * pool snapshot, into SQLite views through RowWriter. Each object gets one catalog row plus one
 * row per partition its partition group covers, taken from d.partitionsOf. Buffer pool ids come
 * from d.bufferPoolId, so the catalog and snapshot rows of one pool carry the same id. Snapshot
 * counters start at values from startReads; advanceBufferPoolActivity then raises them with a
 * single UPDATE over every SNAPBP row, so it changes nothing until writeBufferPoolSnapshot has
 * run.
 */
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"

#include <sqlite3.h>

// The rows of the partition groups, buffer pools and storage paths, and the buffer pool
// snapshot whose read counters grow with every read of it.
namespace sample::writer {

namespace {

const QString kGroupCreated = QStringLiteral("2026-01-12 09:15:00.000000");
const QString kPoolSnapshotTime = QStringLiteral("2026-12-01 02:00:00.000000");

// A partition with no entry in g.inUse reads 'Y'; the char is returned as a one-character string.
QString inUseCode(const model::PartitionGroup& g, int partition) {
    return QString(QLatin1Char(g.inUse.value(partition, 'Y')));
}

// A file system per path: 500 GB, of which more is used the later the path.
constexpr qint64 kGiB = Q_INT64_C(1073741824);
// The size grows with the path's position in its group: path 0 has 500 GiB, path 2 has 1000 GiB.
qint64 fsTotal(int path) {
    return (500 + 250 * path) * kGiB;
}
// Example: path 1 on partition 3 uses 200 + 60 + 30 = 290 GiB of its 750 GiB, leaving 460 GiB
// free.
qint64 fsUsed(int path, int partition) {
    return (200 + 60 * path + 10 * partition) * kGiB;
}

// The reads a pool has done on a member since the database started, before any read of
// the snapshot: larger pools and later members read more.
qint64 startReads(int poolId, int member) {
    // Example: pool 2 on member 1 starts at 900000 + 300000 + 40000 = 1240000 reads.
    return 900000 + poolId * 150000 + member * 40000;
}

} // namespace

// PMAP_ID is the group's position in d.partitionGroups. REMARKS is set only for groups whose owner
// type is 'U' and is null for the rest. Each partition of a group is written to both
// DBPARTITIONGROUPDEF and NODEGROUPDEF with the same IN_USE code.
void writePartitionGroups(sqlite3* db, const model::Database& d) {
    RowWriter pg(db, QStringLiteral("SYSCAT.DBPARTITIONGROUPS"));
    RowWriter pgdef(db, QStringLiteral("SYSCAT.DBPARTITIONGROUPDEF"));
    RowWriter ngdef(db, QStringLiteral("SYSCAT.NODEGROUPDEF"));
    for (size_t i = 0; i < d.partitionGroups.size(); ++i) {
        const model::PartitionGroup& g = d.partitionGroups[i];
        pg.set("DBPGNAME", g.name)
            .set("OWNER", g.owner)
            .set("OWNERTYPE", QString(QLatin1Char(g.ownerType)))
            .set("PMAP_ID", int(i))
            .set("REDISTRIBUTE_PMAP_ID", -1)
            .set("CREATE_TIME", kGroupCreated)
            .set("DEFINER", g.owner)
            .set("REMARKS", g.ownerType == 'U' ? QVariant(QStringLiteral("Pair of data partitions"))
                                               : QVariant())
            .insert();
        for (int p : d.partitionsOf(g.name)) {
            pgdef.set("DBPGNAME", g.name)
                .set("DBPARTITIONNUM", p)
                .set("IN_USE", inUseCode(g, p))
                .insert();
            ngdef.set("NGNAME", g.name).set("NODENUM", p).set("IN_USE", inUseCode(g, p)).insert();
        }
    }
}

// NGNAME repeats DBPGNAME, and each partition row repeats the pool's NPAGES.
void writeBufferPools(sqlite3* db, const model::Database& d) {
    RowWriter bp(db, QStringLiteral("SYSCAT.BUFFERPOOLS"));
    RowWriter bpp(db, QStringLiteral("SYSCAT.BUFFERPOOLDBPARTITIONS"));
    for (const model::BufferPool& b : d.bufferPools) {
        const int id = d.bufferPoolId(b.name);
        bp.set("BPNAME", b.name)
            .set("BUFFERPOOLID", id)
            .set("DBPGNAME", b.partitionGroup)
            .set("NPAGES", b.npages)
            .set("PAGESIZE", b.pageSize)
            .set("ESTORE", "N")
            .set("NUMBLOCKPAGES", b.blockPages)
            .set("BLOCKSIZE", b.blockSize)
            .set("NGNAME", b.partitionGroup)
            .insert();
        for (int p : d.partitionsOf(b.partitionGroup))
            bpp.set("BUFFERPOOLID", id).set("DBPARTITIONNUM", p).set("NPAGES", b.npages).insert();
    }
}

// One row per partition, storage group and path. STORAGE_GROUP_ID is the group's index and
// DB_STORAGE_PATH_ID the path's index within its group, so the first path of every group reports
// the same sizes on a given partition. A path missing from pathStates reads IN_USE.
void writeStoragePaths(sqlite3* db, const model::Database& d) {
    RowWriter paths(db, QStringLiteral("SYSPROC.ADMIN_GET_STORAGE_PATHS"));
    for (int p : d.partitions())
        for (size_t g = 0; g < d.storageGroups.size(); ++g) {
            const model::StorageGroup& group = d.storageGroups[g];
            for (int k = 0; k < group.paths.size(); ++k) {
                const QString& path = group.paths[k];
                const QString state = group.pathStates.value(path, QStringLiteral("IN_USE"));
                const qint64 used = fsUsed(k, p);
                paths.set("STORAGE_GROUP_NAME", group.name)
                    .set("STORAGE_GROUP_ID", int(g))
                    .set("DB_STORAGE_PATH", path)
                    .set("DB_STORAGE_PATH_WITH_DPE", path)
                    .set("DB_STORAGE_PATH_STATE", state)
                    .set("DB_STORAGE_PATH_ID", k)
                    .set("DBPARTITIONNUM", p)
                    .set("FS_ID", QStringLiteral("%1").arg(64768 + k))
                    .set("FS_TOTAL_SIZE", fsTotal(k))
                    .set("FS_USED_SIZE", used)
                    .set("STO_PATH_FREE_SIZE", fsTotal(k) - used)
                    .insert();
            }
        }
}

// One row per pool and partition of its group, with MEMBER equal to the partition number. Example
// with 1240000 data reads: 155000 data physical, 620000 index logical and 31000 index physical.
// XDA counters stay 0 for pools with pages under 8192, and advanceBufferPoolActivity relies on
// that zero.
void writeBufferPoolSnapshot(sqlite3* db, const model::Database& d) {
    RowWriter bp(db, QStringLiteral("SYSIBMADM.SNAPBP"));
    for (const model::BufferPool& b : d.bufferPools) {
        const int id = d.bufferPoolId(b.name);
        for (int p : d.partitionsOf(b.partitionGroup)) {
            const qint64 reads = startReads(id, p);
            bp.set("SNAPSHOT_TIMESTAMP", kPoolSnapshotTime)
                .set("BP_NAME", b.name)
                .set("DB_NAME", d.name)
                .set("DB_PATH", d.path)
                .set("INPUT_DB_ALIAS", d.alias)
                .set("POOL_DATA_L_READS", reads)
                .set("POOL_DATA_P_READS", reads / 8)
                .set("POOL_INDEX_L_READS", reads / 2)
                .set("POOL_INDEX_P_READS", reads / 40)
                .set("POOL_XDA_L_READS", b.pageSize >= 8192 ? reads / 10 : 0)
                .set("POOL_XDA_P_READS", b.pageSize >= 8192 ? reads / 25 : 0)
                .set("POOL_TEMP_DATA_L_READS", 100)
                .set("POOL_TEMP_DATA_P_READS", 10)
                .set("POOL_TEMP_INDEX_L_READS", 50)
                .set("POOL_TEMP_INDEX_P_READS", 5)
                .set("POOL_TEMP_XDA_L_READS", 0)
                .set("POOL_TEMP_XDA_P_READS", 0)
                .set("DBPARTITIONNUM", p)
                .set("MEMBER", p)
                .insert();
        }
    }
}

// Both XDA tests read the pre-update POOL_XDA_L_READS, since SQLite evaluates every SET expression
// against the row's old values; a pool that started at 0 therefore stays at 0. Example for member
// 2: data +3000 logical and +300 physical, index +1200 and +60.
void advanceBufferPoolActivity(sqlite3* db) {
    // Per member m: data 1000 (m+1) logical and a tenth of them physical (90%), index
    // 400 (m+1) logical with 20 (m+1) physical (95%), XDA of the pools of 8 KB pages and
    // more 200 logical and 50 physical (75%).
    static const char* const step =
        "UPDATE \"SYSIBMADM.SNAPBP\" SET "
        "POOL_DATA_L_READS = POOL_DATA_L_READS + 1000 * (MEMBER + 1), "
        "POOL_DATA_P_READS = POOL_DATA_P_READS + 100 * (MEMBER + 1), "
        "POOL_INDEX_L_READS = POOL_INDEX_L_READS + 400 * (MEMBER + 1), "
        "POOL_INDEX_P_READS = POOL_INDEX_P_READS + 20 * (MEMBER + 1), "
        "POOL_XDA_L_READS = POOL_XDA_L_READS + CASE WHEN POOL_XDA_L_READS > 0 THEN 200 ELSE 0 END, "
        "POOL_XDA_P_READS = POOL_XDA_P_READS + CASE WHEN POOL_XDA_L_READS > 0 THEN 50 ELSE 0 END";
    char* message = nullptr;
    if (sqlite3_exec(db, step, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

} // namespace sample::writer
