#pragma once

#include "model/RowTraits.h"

#include <QString>

// One row of SYSCAT.COLUMNS as the Columns tab lists it; texts as read.
struct TColumn {
    int RECORNUM{};
    QString TABSCHEMA;
    QString TABNAME;
    QString COLNAME;
    int COLNO{};
    QString TYPESCHEMA;
    QString TYPENAME;
    int LENGTH{};
    int SCALE{};
    QString DEFAULTVALUE;
    QString NULLS;
    int CODEPAGE{};
    QString COLLATIONSCHEMA;
    QString COLLATIONNAME;
    QString LOGGED;
    QString COMPACT;
    double COLCARD{};
    QString HIGH2KEY;
    QString LOW2KEY;
    int AVGCOLLEN{};
    int KEYSEQ{};
    int PARTKEYSEQ{};
    int NQUANTILES{};
    int NMOSTFREQ{};
    double NUMNULLS{};
    QString TARGET_TYPESCHEMA;
    QString TARGET_TYPENAME;
    QString SCOPE_TABSCHEMA;
    QString SCOPE_TABNAME;
    QString SOURCE_TABSCHEMA;
    QString SOURCE_TABNAME;
    QString DL_FEATURES;
    QString SPECIAL_PROPS;
    QString HIDDEN;
    int INLINE_LENGTH{};
    int PCTINLINED{};
    QString IDENTITY;
    QString ROWCHANGETIMESTAMP;
    QString GENERATED; // "ALWAYS", "DEFAULT" or "N"
    QString TEXT;
    QString COMPRESS;
    double AVGDISTINCTPERPAGE{};
    double PAGEVARIANCERATIO{};
    int SUB_COUNT{};
    int SUB_DELIM_LENGTH{};
    int AVGCOLLENCHAR{};
    QString IMPLICITVALUE;
    QString SECLABELNAME;
    // "N/A" on releases up to 10.
    QString ROWBEGIN;
    QString ROWEND;
    QString TRANSACTIONSTARTID;
    QString QUALIFIER;
    QString FUNC_PATH;
    QString REMARKS;
    bool CHECKED{};
};

VQ_MARKABLE_ROW(TColumn, RECORNUM, CHECKED, "TColumn");

// One column of one table as the table columns window lists it.
struct TTableColumn {
    int COLNO{};
    QString COLNAME;
    QString TYPENAME;
    int LENGTH{};
    int SCALE{};
    QString IDENTITY;
    QString NULLS;
    QString DEFAULT;
    int PARTKEYSEQ{}; // position in the distribution key; 0 when not part of it
};
