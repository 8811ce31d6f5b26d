#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One tablespace name of the Graph View's combo.
struct TTableSpaceName {
    int TABLESPACEINDEX{};
    QString TABLESPACENAME;
    bool CHECKED{};
};

// One row of SYSCAT.TABLESPACES as the Tablespaces List View lists it.
struct TTableSpace {
    int RECORD_NUM{};
    QString TBSPACE;
    QString OWNER;
    QString OWNERTYPE;
    QDateTime CREATE_TIME;
    int TBSPACEID{};
    QString TBSPACETYPE; // "DMS" or "SMS"
    QString DATATYPE;    // A regular, L large, T system temporary, U user temporary
    int EXTENTSIZE{};
    int PREFETCHSIZE{};
    double OVERHEAD{};
    double TRANSFERRATE{};
    double WRITEOVERHEAD{};
    double WRITETRANSFERRATE{};
    int PAGESIZE{};
    QString DBPGNAME;
    int BUFFERPOOLID{};
    QString BUFFERPOOLNAME;
    QString DROP_RECOVERY;
    QString NGNAME;
    QString DEFINER;
    QString DATAPRIORITY;
    QString REMARKS;
    QString SGNAME;
    bool CHECKED{};
};

// One tablespace on one partition, or summed over its partitions (Status View).
struct TTableSpaceStatus {
    int RECORD_NUM{};
    int PAGE_SIZE{};
    QString DBPGNAME;
    QString TBSPACETYPE;
    QString TBSP_NAME;
    double TBSP_ID{};
    QString TBSP_TYPE;
    QString TBSP_STATE;
    double TBSP_PREFETCH_SIZE{};
    double TBSP_NUM_QUIESCERS{};
    double TBSP_STATE_CHANGE_OBJECT_ID{};
    double TBSP_STATE_CHANGE_TBSP_ID{};
    QDateTime TBSP_MIN_RECOVERY_TIME;
    double TBSP_TOTAL_PAGES{};
    double TBSP_USABLE_PAGES{};
    double TBSP_USED_PAGES{};
    double TBSP_FREE_PAGES{};
    double TBSP_PENDING_FREE_PAGES{};
    double TBSP_PAGE_TOP{};
    QString REBALANCER_MODE;
    double REBALANCER_EXTENTS_REMAINING{};
    double REBALANCER_EXTENTS_PROCESSED{};
    double REBALANCER_PRIORITY{};
    QDateTime REBALANCER_START_TIME;
    QDateTime REBALANCER_RESTART_TIME;
    double REBALANCER_LAST_EXTENT_MOVED{};
    double TBSP_NUM_RANGES{};
    double TBSP_NUM_CONTAINERS{};
    double TBSP_INITIAL_SIZE{};
    double TBSP_CURRENT_SIZE{};
    double TBSP_MAX_SIZE{};
    double TBSP_INCREASE_SIZE{};
    int TBSP_INCREASE_SIZE_PERCENT{};
    QDateTime TBSP_LAST_RESIZE_TIME;
    int TBSP_LAST_RESIZE_FAILED{};
    int TBSP_PATHS_DROPPED{};
    QString TBSP_TRACKMOD_STATE;
    int DBPARTITIONNUM{}; // in a summed row minus the number of partition rows summed
    // The used pages of the partitions whose tracking state is DIRTY; a summed row whose
    // partitions differ names every state in TBSP_TRACKMOD_STATE.
    double DIRTY_PAGES{};
    bool CHECKED{};
};

// State and space of one tablespace on one member, or summed over the members.
struct TTableSpaceData {
    int RECORD_NUM{};
    int RECLAIMABLE_SPACE_ENABLED{};
    int TBSP_USING_AUTO_STORAGE{};
    int FS_CACHING{};
    double TBSP_MAX_SIZE{};
    QString OWNER;
    QString OWNERTYPE;
    QString TBSP_CONTENT_TYPE;
    QString TABLESPACE_NAME;
    QString BPNAME;
    QString DBPGNAME;
    QString TABLESPACE_TYPE; // "DMS" or "SMS"
    int DBPARTITIONNUM{};    // in a summed row minus the number of members summed
    QString TABLESPACE_STATE;
    double PAGESIZE{};
    double USABLE_PAGES{};
    double USABLE_PAGES_MAX_ASSIGNED{};
    double USED_PAGES{};
    QString REBALANCER_MODE;
    double FREE_PAGES{};
    double PENDING_FREE_PAGES{};
    double PREFETCH_SIZE{};
    double FILES_CLOSED{};
    QString TBSP_AUTO_RESIZE_ENABLED; // "Yes" or "No"
    double EXTENT_SIZE{};
    double HIGH_WATER_MARK{}; // pages
    double NPAGES{};
    double TBSP_INCREASE_SIZE = -1;
    int TBSP_INCREASE_SIZE_PERCENT = -1;
    QString SGNAME;
    double TBSP_NUM_QUIESCERS{};
    double TBSP_STATE_CHANGE_OBJECT_ID{};
    QString TBSP_STATE_CHANGE_OBJECT_ID_DESC;
    double TBSP_STATE_CHANGE_TBSP_ID{};
    QString TBSP_STATE_CHANGE_TBSP_ID_DESC;
    QDateTime TBSP_MIN_RECOVERY_TIME;
    double REBALANCER_EXTENTS_REMAINING{};
    double REBALANCER_EXTENTS_PROCESSED{};
    double REBALANCER_PRIORITY{};
    QDateTime REBALANCER_START_TIME;
    QDateTime REBALANCER_RESTART_TIME;
    double REBALANCER_LAST_EXTENT_MOVED{};
    double TBSP_NUM_RANGES{};
    int TBSP_NUM_CONTAINERS{};
    double TBSP_INITIAL_SIZE{};
    QString TBSP_TRACKMOD_STATE;
    // A summed row over members that differ: the captions of the values that differ,
    // joined by ", "; empty when every member agrees.
    QString MEMBERS_DIFFER;
    bool CHECKED{};
};

// The largest and the smallest partition of one tablespace by container space.
struct TTableSpaceDiskSkewAnalysis {
    int RECORD_NUM{};
    QString TABLESPACE;
    QString REBALANCER_MODE;
    QString TBSP_STATE;
    int PAGESIZE{};
    int MAX_ASSIGNED_NODE = -1;
    int MIN_ASIGNED_NODE = -1;
    double MAX_DISK_ASSIGMENT{};
    double MIN_DISK_ASSIGMENT{};
    double DIFFERENCE{};
    bool CHECKED{};
};

// One container on one partition.
struct TContainerInfo {
    QString TBSP_NAME;
    double TBSP_ID{};
    QString CONTAINER_NAME;
    double CONTAINER_ID{};
    QString CONTAINER_TYPE;
    double TOTAL_PAGES{};  // bytes
    double USABLE_PAGES{}; // bytes
    int ACCESSIBLE{};
    double STRIPE_SET{};
    int DBPARTITIONNUM{};
    QString FS_ID;
    double FS_TOTAL_SIZE{};
    double FS_USED_SIZE{};
};

// One table or data partition of a tablespace: its physical size (KB) on the partition
// with the least and on the one with the most assigned space of the tablespace. A size
// the database did not report is missing, not 0.
struct TTablePhysicalSize2Nodes {
    QString TABLESCHEMA;
    QString TABLENAME;
    QString DATA_PARTITION_NAME;
    int DATA_PARTITION_ID{};
    int NODEMIN{};
    int NODEMAX{};
    double DATASIZEMAX{};
    double DATASIZEMIN{};
    double DIFFERENCE{};
    bool HAS_DATASIZEMIN{};
    bool HAS_DATASIZEMAX{};
};

inline TTablePhysicalSize2Nodes NewTablePhysicalSize2Nodes() {
    return {};
}

inline TTableSpaceName NewTableSpaceName() {
    return {};
}
inline TTableSpaceData NewTableSpaceData() {
    return {};
}
inline TContainerInfo NewContainerInfo() {
    return {};
}
inline TTableSpace NewTableSpace() {
    return {};
}
inline TTableSpaceStatus NewTableSpaceStatus() {
    return {};
}
inline TTableSpaceDiskSkewAnalysis NewTableSpaceDiskSkewAnalysis() {
    return {};
}

template <> struct RowTraits<TTableSpaceName> {
    static constexpr auto recordNumber = &TTableSpaceName::TABLESPACEINDEX;
    static constexpr auto marked = &TTableSpaceName::CHECKED;
};
template <> struct RowTraits<TTableSpaceData> {
    static constexpr auto recordNumber = &TTableSpaceData::RECORD_NUM;
    static constexpr auto marked = &TTableSpaceData::CHECKED;
};
VQ_MARKABLE_ROW(TTableSpace, RECORD_NUM, CHECKED, "TTableSpace");
VQ_MARKABLE_ROW(TTableSpaceStatus, RECORD_NUM, CHECKED, "TTableSpaceStatus");
VQ_MARKABLE_ROW(TTableSpaceDiskSkewAnalysis, RECORD_NUM, CHECKED, "TTableSpaceDiskSkewAnalysis");
