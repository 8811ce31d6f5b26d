#pragma once

#include <QString>

// What SYSPROC.ADMIN_GET_TAB_INFO reports of one table (or one data partition) on one
// database partition; sizes in KB.
struct TAdmintTabInfo {
    QString TABSCHEMA;
    QString TABNAME;
    QString TABTYPE;
    int DBPARTITIONNUM = 0;
    int DATA_PARTITION_ID = 0; // the id given to the reader, not read
    QString AVAILABLE;
    double DATA_OBJECT_L_SIZE = 0;
    double DATA_OBJECT_P_SIZE = 0;
    double INDEX_OBJECT_L_SIZE = 0;
    double INDEX_OBJECT_P_SIZE = 0;
    double LONG_OBJECT_L_SIZE = 0;
    double LONG_OBJECT_P_SIZE = 0;
    double LOB_OBJECT_L_SIZE = 0;
    double LOB_OBJECT_P_SIZE = 0;
    double XML_OBJECT_L_SIZE = 0;
    double XML_OBJECT_P_SIZE = 0;
    int INDEX_TYPE = 0;
    QString REORG_PENDING;
    QString INPLACE_REORG_STATUS;
    QString LOAD_STATUS;
    QString READ_ACCESS_ONLY;
    QString NO_LOAD_RESTART;
    int NUM_REORG_REC_ALTERS = 0;
    QString INDEXES_REQUIRE_REBUILD;
    QString LARGE_RIDS;
    QString LARGE_SLOTS;
    double DICTIONARY_SIZE = 0;
    double BLOCKS_PENDING_CLEANUP = 0;
    QString STATSTYPE;
    int XML_RECORD_TYPE = 0;
    double RECLAIMABLE_SPACE = 0;
    double XML_DICTIONARY_SIZE = 0;
};

inline TAdmintTabInfo NewAdmintTabInfo() {
    return {};
}

// The summed sizes of one table or data partition (KB); the texts and the id as given.
struct TTableSize {
    int RECORNUM = 0;
    QString TABSCHEMA;
    QString TABNAME;
    QString DBPARTITIONNAME; // the data partition name; empty for a whole table
    QString TABLETYPE;
    int DATABASEPARTITIONNO = 0;
    double DATASIZE = 0;
    double INDEXSIZE = 0;
    double LONGSIZE = 0;
    double XMLSIZE = 0;
    double LOBSIZE = 0;
    double DATALSIZE = 0;
    double INDEXLSIZE = 0;
    double LONGLSIZE = 0;
    double XMLLSIZE = 0;
    double LOBLSIZE = 0;
    bool CHECKED = false;
};

// One database partition holding rows of a table, or one marker line saying why there is no
// analysis (HASHINGEXPRESSION the reason; -99 numbers on the failure line).
struct TDataSkewAnalysis {
    int PARTITIONNUMBER = 0;
    double IDEALRECORDSPERNODE = 0;
    double RECORDCOUNT = 0;
    QString HASHINGEXPRESSION;
    int NODESINTABLE = 0;
    QString QUERY;
};

inline TDataSkewAnalysis NewDataSkewAnalysis() {
    return {};
}

// One row of the record distribution report: partitions of the group, partitions with rows
// and rows of one table or data partition; -99 / -999 mark why no count was made.
struct TSimpleDataSkewAnalysis {
    QString TABSCHEMA;
    QString TABNAME;
    QString DATAPARTITIONNAME;
    int DATAPARTNO = 0;
    int NODESINTABLE = 0;
    int NODESINTABLEPARTGROUP = 0;
    double TOTALRECORDCOUNT = 0;
    QString TABLE_TYPE;
    QString THEQUERY;
};

inline TSimpleDataSkewAnalysis NewSimpleDataSkewAnalysis() {
    return {};
}

// The marker values of the two classes above.
inline constexpr int kSkewFailed = -99;
inline constexpr int kSkewGroupNotFound = -999;
