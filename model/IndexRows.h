#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One row of SYSCAT.INDEXES as the Indexes tab lists it.
struct TIndex {
    int RECORDNO{};
    QString INDSCHEMA;
    QString INDNAME;
    QString OWNER;
    QString OWNERTYPE;
    QString TABSCHEMA;
    QString TABNAME;
    QString COLNAMES; // never filled by the reader
    QString UNIQUERULE;
    QString MADE_UNIQUE;
    int COLCOUNT{};
    int UNIQUE_COLCOUNT{};
    QString INDEXTYPE;
    QString ENTRYTYPE;
    int PCTFREE{};
    int IID{};
    double NLEAF{};
    int NLEVELS{};
    double FIRSTKEYCARD{};
    double FIRST2KEYCARD{};
    double FIRST3KEYCARD{};
    double FIRST4KEYCARD{};
    double FULLKEYCARD{};
    int CLUSTERRATIO{};
    double CLUSTERFACTOR{};
    double SEQUENTIAL_PAGES{};
    int DENSITY{};
    int USER_DEFINED{};
    int SYSTEM_REQUIRED{};
    QDateTime CREATE_TIME;
    QDateTime STATS_TIME;
    QString PAGE_FETCH_PAIRS;
    int MINPCTUSED{};
    QString REVERSE_SCANS;
    int INTERNAL_FORMAT{};
    QString COMPRESSION;
    QString IESCHEMA;
    QString IENAME;
    QString IEARGUMENTS;
    int INDEX_OBJECTID{};
    double NUMRIDS{};
    double NUMRIDS_DELETED{};
    double NUM_EMPTY_LEAFS{};
    double AVERAGE_RANDOM_FETCH_PAGES{};
    double AVERAGE_RANDOM_PAGES{};
    double AVERAGE_SEQUENCE_GAP{};
    double AVERAGE_SEQUENCE_FETCH_GAP{};
    double AVERAGE_SEQUENCE_PAGES{};
    double AVERAGE_SEQUENCE_FETCH_PAGES{};
    int TBSPACEID{};
    QString TABLESPACENAME;
    int LEVEL2PCTFREE{};
    QString PAGESPLIT;
    int AVGPARTITION_CLUSTERRATIO{};
    double AVGPARTITION_CLUSTERFACTOR{};
    QString AVGPARTITION_PAGE_FETCH_PAIRS;
    int PCTPAGESSAVED{};
    double DATAPARTITION_CLUSTERFACTOR{};
    double INDCARD{};
    int AVGLEAFKEYSIZE{};
    int AVGNLEAFKEYSIZE{};
    int OS_PTR_SIZE{};
    QString COLLECTSTATISTCS;
    QString DEFINER;
    QDateTime LASTUSED;
    QString REMARKS;
    bool CHECK{};
};

inline TIndex NewIndex() {
    return {};
}

VQ_MARKABLE_ROW(TIndex, RECORDNO, CHECK, "TIndex");

// One index of one table as the table's indexes window lists it (SYSCAT.INDEXES); a new
// row has every text empty and every number zero.
struct TTableIndex {
    int IID{};
    QString INDXSCHEMA;
    QString INDXNAME;
    QString COLUMNNAMES; // the key columns joined by ", ", without their sort signs
    double PERCENTAGEPAGESAVED{};
    QDateTime LASTUSED;
    QString UNIQUERULE;
    QString MADEUNIQUE; // "As Created", "Converted" or empty
    int COLCOUNT{};
    QString INDEXTYPE;
    QDateTime STATSTIME;
    double CLUSTERFACTOR{};
    int CLUSTERRATIO{};
    QString COMPRESSION;
    QString REVERSE_SCANS;
    int SYSTEM_REQUIRED{};
    int USER_DEFINED{};
    int PCTFREE{};
    int LEVEL2PCTFREE{}; // not read
};
