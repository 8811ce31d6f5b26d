#pragma once

#include <QDateTime>
#include <QString>

// One data partition of a range-partitioned table (SYSCAT.DATAPARTITIONS), with the names of
// the tablespaces holding its data and its long data.
struct TDataPartition {
    int DATAPARTITIONID = -1;
    QString DATAPARTITIONNAME;
    QString LOWVALUE; // the bound as SQL text
    QString HIGHVALUE;
    QString LOWINCLUSIVE; // "Y" when the bound belongs to the partition
    QString HIGHINCLUSIVE;
    QString TABSPACE;
    QString LONGTABSPACE; // empty when the catalog names no long tablespace
    QString STATUS;       // empty for a visible partition; A, D, I or L otherwise
    QString ACCESS_MODE;
    QDateTime LASTUSED;
    QDateTime STATS_TIME;
};

inline TDataPartition NewDataPartition() {
    return {};
}

// The compression dictionary of one data partition, summed over the database partitions
// (SYSPROC.ADMIN_GET_TAB_COMPRESS_INFO_V97); sizes in bytes.
struct TDataPartitionCompressionInfo {
    int DATAPARTITIONID = -1;
    QString DATAPARTITIONNAME;
    QDateTime DICT_BUILD_DAY;
    QString COMPRESS_ATTR;
    QString DICT_BUILDER;
    double ROWS_SAMPLED = 0;
    double PERC_SAVED = 0;
    double COMPRESS_DICT_SIZE = 0;
    double EXPAND_DICT_SIZE = 0;
};

inline TDataPartitionCompressionInfo NewDataPartitionCompressionInfo() {
    return {};
}
