#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One temporary table of SYSIBMADM.ADMINTEMPTABLES with its application's latest status;
// texts trimmed except LOGGED, codes decoded by the statement.
struct TTempTable {
    int RECORDNUM{};
    double APPLICATION_HANDLE{};
    QString APPLICATION_NAME;
    QString APPL_STATUS;
    QString TABSCHEMA;
    QString TABNAME;
    QString INSTANTIATOR;
    QString INSTANTIATORTYPE;
    QString TEMPTABTYPE; // "CREATED", "DECLARED" or the stored code
    QDateTime INSTANTIATION_TIME;
    int COLCOUNT{};
    double TAB_FILE_ID{};
    double TBSP_ID{};
    QString TBSP_NAME;
    int PMAP_ID{};
    QString PARTITION_MODE; // "HASHING" or empty
    int CODEPAGE{};
    QString ONCOMMIT;
    QString ONROLLBACK;
    QString LOGGED; // "NOT", "LOGGED" or the stored code
    bool CHECKED{};
};

template <> struct RowTraits<TTempTable> {
    static constexpr auto recordNumber = &TTempTable::RECORDNUM;
    static constexpr auto marked = &TTempTable::CHECKED;
    static constexpr const char* classKey = "TTempTable";
    static constexpr const char* rowKindKey = "TTempTable";
};

// One column of a temporary table (SYSIBMADM.ADMINTEMPCOLUMNS), texts as read.
struct TTempTableColumn {
    double APPLICATION_HANDLE{};
    QString APPLICATION_NAME; // not read
    QString TABSCHEMA;
    QString TABNAME;
    QString COLNAME;
    int COLNO{};
    QString TYPESCHEMA;
    QString TYPENAME;
    int LENGTH{};
    int SCALE{};
    QString DEFAULT_;
    QString NULLS;
    int CODEPAGE{};
    QString LOGGED;
    QString COMPACT;
    int INLINE_LENGTH{};
    QString IDENTITY;
    QString GENERATED;
};

// One temporary table on one member (MON_GET_TABLE); the *_L_PAGES fields hold KB.
struct TTempTableStatus {
    QString TABSCHEMA;
    QString TABNAME;
    int MEMBER{};
    QString TAB_TYPE;
    double TAB_FILE_ID{};
    int DATA_PARTITION_ID{};
    double TBSP_ID{};
    double INDEX_TBSP_ID{};
    double LONG_TBSP_ID{};
    double TABLE_SCANS{};
    double ROWS_READ{};
    double ROWS_INSERTED{};
    double ROWS_UPDATED{};
    double ROWS_DELETED{};
    double OVERFLOW_ACCESSES{};
    double OVERFLOW_CREATES{};
    double PAGE_REORGS{};
    double DATA_OBJECT_L_PAGES{};
    double LOB_OBJECT_L_PAGES{};
    double LONG_OBJECT_L_PAGES{};
    double INDEX_OBJECT_L_PAGES{};
    double XDA_OBJECT_L_PAGES{};
    int DBPARTITIONNUM{};
};

// One temporary table summed over every member; sizes in KB.
struct TTempMultipleTableSize {
    QString TABSCHEMA;
    QString TABNAME;
    double TAB_FILE_ID{};
    double APPLICATION_ID{};
    int DATABASEPARTITIONNO{};
    int TABSCANS{};
    double ROWSREAD{};
    double ROWSINSERTED{};
    double ROWSUPDATED{};
    double ROWSDELETED{};
    double DATALSIZE{};
    double INDEXLSIZE{};
    double LONGLSIZE{};
    double XMLLSIZE{};
    double LOBLSIZE{};
};

// The key of one marked temporary table for the size view.
struct TTemp_table_list {
    QString tab_schema;
    QString tab_Name;
    double file_id{};
    double app_id{};
};
