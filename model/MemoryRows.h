#pragma once

#include <QString>

// The tablespace space of one member, beside the totals of all members (bytes).
struct TMember {
    QString MEMBER;
    double USABLESPACE{};
    double USEDSPACE{};
    double FREESPACE{};
    double TOTAL_USABLE_SPACE_BYTES{};
    double TOTAL_USED_SPACE_BYTES{};
    double PCTUSABLE{}; // read, not shown
    double PCTUSED{};   // read, not shown
    QString MEMBERNODE; // not filled
};

// The instance memory of one database partition, or of one host (partition -1).
struct TInstance_memory {
    QString HOST_NAME;
    int DBPARTITIONNUM{};
    double MAX_PARTITION_MEM{};
    double CURRENT_PARTITION_MEM{};
    double PEAK_PARTITION_MEM{};
};

// One memory pool of the connected database on one partition, or summed per host
// (partition -1). Sizes in bytes.
struct TMemoryPool {
    QString DB_NAME; // not filled
    QString HOST_NAME;
    QString POOL_ID;
    QString POOL_SECONDARY_ID; // not filled
    double POOL_CUR_SIZE{};
    double POOL_WATERMARK{};
    double POOL_CONFIG_SIZE{};
    int DBPARTITIONNUM{};
    int MEMBER{}; // not filled
};
