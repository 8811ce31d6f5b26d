#pragma once

#include <QDateTime>
#include <QString>

// One buffer pool of SYSCAT.BUFFERPOOLS.
struct TBufferPool {
    QString BPNAME;
    int BUFFERPOOLID{};
    QString DBPGNAME;
    int NPAGES{}; // -2 automatic size, -1 the size of the database configuration
    int PAGESIZE{};
    QString ESTORE;
    int NUMBLOCKPAGES{};
    int BLOCKSIZE{};
    QString NGNAME;
};

// The read counters of one buffer pool on one partition and member; the eight counters
// run from TOTAL_LOGICAL_READS to TOTAL_XDA_PHYSICAL_READS.
struct TBP_HITRATIO {
    QDateTime SNAPSHOT_TIMESTAMP;
    QString BP_NAME;
    double TOTAL_LOGICAL_READS{};
    double TOTAL_PHYSICAL_READS{};
    double TOTAL_DATA_LOGICAL_READS{};
    double TOTAL_DATA_PHYSICAL_READS{};
    double TOTAL_INDEX_LOGICAL_READS{};
    double TOTAL_INDEX_PHYSICAL_READS{};
    double TOTAL_XDA_LOGICAL_READS{};
    double TOTAL_XDA_PHYSICAL_READS{};
    qint16 DBPARTITIONNUM{};
    qint16 MEMBER{};
};

// One database partition group of SYSCAT.DBPARTITIONGROUPS.
struct TDBPartitionGroup {
    QString DBPGNAME;
    QString OWNER;
    QString OWNERTYPE;
    int PMAP_ID{};
    int REDISTRIBUTE_PMAP_ID{};
    QDateTime CREATE_TIME;
    QString DEFINER;
    QString REMARKS;
};

// One database partition of a partition group.
struct TDbPartitionGroupDef {
    QString DBPGNAME;
    int DBPARTITIONNUM{};
    QString IN_USE;      // Y, A, D or T
    QString IN_USE_DESC; // the code's description; empty for another code
};

// One storage path of one storage group on one database partition (sizes in bytes).
struct TStorageGroups {
    QString STORAGE_GROUP_NAME;
    int STORAGE_GROUP_ID{};
    int DBPARTITIONNUM{};
    QString DB_STORAGE_PATH;
    QString DB_STORAGE_PATH_WITH_DPE;
    QString DB_STORAGE_PATH_STATE;
    double DB_STORAGE_PATH_ID{};
    QString FS_ID;
    double FS_TOTAL_SIZE{};
    double FS_USED_SIZE{};
    double STO_PATH_FREE_SIZE{};
};

inline TBufferPool NewBufferPool() {
    return {};
}
inline TDBPartitionGroup NewDBPartitionGroup() {
    return {};
}
inline TDbPartitionGroupDef NewDbPartitionGroupDef() {
    return {};
}
