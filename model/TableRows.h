#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One row of SYSCAT.TABLES as the Tables tab lists it.
struct TTable {
    int RECORDNUM{};
    QString TABSCHEMA;
    QString TABNAME;
    QString DATAPARTITIONNAME;
    int DATAPARTITIONID{};
    QString OWNER;
    QString OWNERTYPE;
    QString TABLE_TYPE; // the catalog's one-letter code
    QString T_TYPE;     // its type text: "TABLE", "VIEW", "ALIAS" ...
    QString STATUS;
    QString BASE_TABSCHEMA;
    QString BASE_TABNAME;
    QString ROWTYPESCHEMA;
    QString ROWTYPENAME;
    QDateTime CREATE_TIME;
    QDateTime ALTER_TIME;
    QDateTime INVALIDATE_TIME;
    QDateTime STATS_TIME;
    int COLCOUNT{};
    int TABLEID{};
    QString RANGEPARTITIONED;
    int TBSPACEID{};
    double CARD{};
    double NPAGES{};
    double FPAGES{};
    double OVERFLOW{};
    QString TBSPACE;
    QString INDEX_TBSPACE;
    QString LONG_TBSPACE;
    int PARENTS{};
    int CHILDREN{};
    int SELFREFS{};
    int KEYCOLUMNS{};
    int KEYINDEXID{};
    int KEYUNIQUE{};
    int CHECKCOUNT{};
    QString DATACAPTURE;
    QString CONST_CHECKED;
    int PMAP_ID{};
    QString PARTITION_MODE;
    QString LOG_ATTRIBUTE;
    int PCTFREE{};
    QString APPEND_MODE;
    QString REFRESH;
    QDateTime REFRESH_TIME;
    QString LOCKSIZE;
    QString VOLATILE;
    QString ROW_FORMAT;
    QString T_PROPERTY;
    QString COMPRESSION;
    QString ROWCOMPMODE;
    QString ACCESS_MODE;
    QString CLUSTERED;
    double ACTIVE_BLOCKS{};
    QString DROPRULE;
    int MAXFREESPACESEARCH{};
    int AVGCOMPRESSEDROWSIZE{};
    double AVGROWCOMPRESSIONRATIO{};
    int AVGROWSIZE{};
    double PCTROWSCOMPRESSED{};
    QString LOGINDEXBUILD;
    int CODEPAGE{};
    QString COLLATIONSCHEMA;
    QString COLLATIONNAME;
    QString COLLATIONSCHEMA_ORDERBY;
    QString COLLATIONNAME_ORDERBY;
    QString ENCODING_SCHEME;
    int PCTPAGESSAVED{};
    QDateTime LAST_REGEN_TIME;
    int SECPOLICYID{};
    QString PROTECTIONGRANULARITY;
    int AUDITPOLICYID{};
    QString AUDITPOLICYNAME;
    QString DEFINER;
    QString ONCOMMIT;
    QString LOGGED;
    QString ONROLLBACK;
    QDateTime LASTUSED;
    QString REMARKS;
    bool CHECKED{};
};

// A fresh row: texts empty, numbers 0, unmarked; five of the dates start 45 seconds
// into the zero day (every reader overwrites them).
TTable NewTable();

VQ_MARKABLE_ROW(TTable, RECORDNUM, CHECKED, "TTable");
