#pragma once

#include "model/RowTraits.h"

#include <QString>

// One entry of the database's recovery history (SYSIBMADM.DB_HISTORY). A list row carries
// only the columns the list reads; the entry reader fills every field.
struct THistory_File {
    int DBPARTITIONNUM{};
    double EID{};
    QString START_TIME; // 14 digits yyyymmddhhmmss, as the view gives it
    int SEQNUM{};
    QString END_TIME;
    int NUM_LOG_ELEMS{};
    QString FIRSTLOG;
    QString LASTLOG;
    QString BACKUP_ID;
    QString TABSCHEMA;
    QString TABNAME;
    QString COMMENT;
    QString CMD_TEXT;
    int NUM_TBSPS{};
    QString TBSPNAMES;
    QString OPERATION;
    QString OPERATION_DESC;
    QString OPERATIONTYPE;
    QString OPERATIONTYPE_DESC;
    QString OBJECTTYPE;
    QString OBJECTTYPE_DESC;
    QString LOCATION;
    QString DEVICETYPE;
    QString DEVICETYPE_DESC;
    QString ENTRY_STATUS;
    QString ENTRY_STATUS_DESC;
    QString SQLCAID;
    int SQLCABC{};
    int SQLCODE{};
    int SQLERRML{};
    QString SQLERRMC;
    QString SQLERRP;
    int SQLERRD1{};
    int SQLERRD2{};
    int SQLERRD3{};
    int SQLERRD4{};
    int SQLERRD5{};
    int SQLERRD6{};
    QString SQLWARN;
    QString SQLSTATE;
    bool CHECKED = false; // the history view offers no marking
};

template <> struct RowTraits<THistory_File> {
    static constexpr const char* rowKindKey = "THistoryFile";
};

inline THistory_File NewHistoryFile() {
    return {};
}
