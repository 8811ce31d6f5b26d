/*
 * Builds and runs the two recovery-history statements against SYSIBMADM.DB_HISTORY, and converts
 * between date-times and the table's 14-digit stamps. The code tables pair each code with a text,
 * and the statements turn them into CASE expressions so the server returns decoded columns such as
 * OPERATION_DESC. The binding tables map result column names to THistory_File members. The list
 * reader uses the first table; the entry reader fills the same columns and then the second table's
 * columns on the same row. The public span getters expose the very tables the statements use.
 */
#include "monitoring/HistoryReaders.h"

#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QDate>
#include <QLatin1StringView>
#include <QTime>

namespace {

// Operation codes, decoded by the CASE on OPERATION into OPERATION_DESC; the History page's
// operation filter compares its entries against these texts.
constexpr HistoryCode kHistOperationCodes[] = {
    {"A", "ADD TABLESPACE"},
    {"B", "BACKUP"},
    {"C", "LOAD COPY"},
    {"D", "DROPPED TABLE"},
    {"F", "ROLLFORWARD"},
    {"G", "REORG TABLE"},
    {"L", "LOAD"},
    {"N", "RENAME TABLESPACE"},
    {"O", "DROP TABLESPACE"},
    {"Q", "QUESCE"},
    {"R", "RESTORE"},
    {"T", "ALTER TABLESPACE"},
    {"U", "UNLOAD"},
    {"X", "ARCHIVE LOGS "},
};

// An operation-type letter is reused across operations, so each entry names both. Type "E" means
// DELTA ONLINE under operation "B" but END OF LOGS under "F".
constexpr HistoryOperationType kHistOperationTypeCodes[] = {
    {"D", "B", "DELTA OFFLINE"},
    {"E", "B", "DELTA ONLINE"},
    {"F", "B", "OFFLINE"},
    {"I", "B", "INC OFFLINE"},
    {"N", "B", "ONLINE"},
    {"O", "B", "INC ONLINE"},
    {"E", "F", "END OF LOGS"},
    {"P", "F", "POINT IN TIME"},
    {"F", "G", "OFFLINE"},
    {"N", "G", "ONLINE"},
    {"I", "L", "INSERT"},
    {"R", "L", "REPLACE"},
    {"S", "Q", "QUIESCE SHARE"},
    {"U", "Q", "QUIESCE UPDATE"},
    {"X", "Q", "QUIESCE EXCLUSIVE"},
    {"Z", "Q", "QUIESCE RESET"},
    {"F", "R", "OFFLINE"},
    {"I", "R", "INC OFFLINE"},
    {"R", "R", "ONLINE"},
    {"O", "R", "INC ONLINE"},
    {"N", "R", "REBUILD"},
    {"C", "T", "ADD CONTAINERS"},
    {"R", "T", "REBALANCE"},
    {"F", "X", "FAIL ARCH PATH"},
    {"M", "X", "MIRROR LOG PATH"},
    {"N", "X", "FORCE TRUNCATION VIA ARCHIVE LOG CMD"},
    {"P", "X", "PRIMARY LOG PATH"},
    {"1", "X", "FIRST LOG ARCH METHOD"},
    {"2", "X", "SECOND LOG ARCH METHOD"},
};

// These object texts are what FilterHistoryByObject compares its entries with.
constexpr HistoryCode kHistObjectTypeCodes[] = {
    {"D", "FULL DATABASE"},    {"I", "INDEX"}, {"P", "TABLESPACE"},
    {"R", "RANGE PART TABLE"}, {"T", "TABLE"},
};

// Device type and entry status are decoded only in the single-entry statement.
constexpr HistoryCode kHistDeviceTypeCodes[] = {
    {"A", "TSM"},
    {"C", "CLIENT"},
    {"D", "DISK"},
    {"K", "DISKETTE"},
    {"L", "LOCAL"},
    {"N", "(GENERATED INTERNALLY BY DB2"},
    {"O", "OTHER VENDOR DEVICE"},
    {"P", "PIPE"},
    {"Q", "CURSOR"},
    {"R", "REMOTE FETCH DATA"},
    {"S", "SERVER"},
    {"T", "TAPE"},
    {"U", "USER EXIT"},
    {"X", "X/OPEN XBSA"},
};

constexpr HistoryCode kHistEntryStatusCodes[] = {
    {"A", "ACTIVE"},   {"D", "DELETED"},          {"E", "EXPIRED"},
    {"I", "INACTIVE"}, {"N", "NOT YET COMMITED"}, {"Y", "COMMITED OR ACTIVE"},
};

// "WHEN 'c' THEN 't' " for every code of a table.
QString HistoryWhens(std::span<const HistoryCode> table) {
    QString text;
    for (const HistoryCode& entry : table)
        text += QStringLiteral("WHEN '%1' THEN '%2' ")
                    .arg(QLatin1StringView(entry.code), QLatin1StringView(entry.text));
    return text;
}

QString HistoryOperationCase() {
    // A simple CASE on OPERATION: {"B", "BACKUP"} becomes the branch "WHEN 'B' THEN 'BACKUP' ".
    // The trailing comma lets the next select item follow directly.
    return QStringLiteral("CASE OPERATION ") + HistoryWhens(kHistOperationCodes) +
           QStringLiteral("END OPERATION_DESC, ");
}

QString HistoryOperationTypeCase() {
    // A searched CASE is needed here because each branch tests two columns at once.
    QString text = QStringLiteral("CASE ");
    for (const HistoryOperationType& entry : kHistOperationTypeCodes)
        text += QStringLiteral(" WHEN OPERATIONTYPE = '%1' AND OPERATION ='%2' THEN '%3' ")
                    .arg(QLatin1StringView(entry.type), QLatin1StringView(entry.operation),
                         QLatin1StringView(entry.text));
    return text + QStringLiteral("END  OPERATIONTYPE_DESC, ");
}

// The object decoding; the list statement ends it without the comma.
QString HistoryObjectCase(bool lastColumn) {
    return QStringLiteral("CASE OBJECTTYPE ") + HistoryWhens(kHistObjectTypeCodes) +
           (lastColumn ? QStringLiteral("END OBJECTTYPE_DESC")
                       : QStringLiteral("END OBJECTTYPE_DESC, "));
}

QString HistoryLiteral(const QDateTime& moment) {
    // The literal holds only the 14 digits HistoryStamp gives for a date-time.
    return sql::Quote(HistoryStamp(moment));
}

// OPERATION, OPERATIONTYPE and OBJECTTYPE are selected by the list statement but not bound here,
// so only their decoded texts reach the row.
constexpr Bind<THistory_File> kHistoryListBinding[] = {
    {"DBPARTITIONNUM", &THistory_File::DBPARTITIONNUM},
    {"EID", &THistory_File::EID},
    {"START_TIME", &THistory_File::START_TIME},
    {"END_TIME", &THistory_File::END_TIME},
    {"FIRSTLOG", &THistory_File::FIRSTLOG},
    {"LASTLOG", &THistory_File::LASTLOG},
    {"TABSCHEMA", &THistory_File::TABSCHEMA},
    {"TABNAME", &THistory_File::TABNAME},
    {"COMMENT", &THistory_File::COMMENT},
    {"OPERATION_DESC", &THistory_File::OPERATION_DESC},
    {"OPERATIONTYPE_DESC", &THistory_File::OPERATIONTYPE_DESC},
    {"OBJECTTYPE_DESC", &THistory_File::OBJECTTYPE_DESC},
};

// The entry's further columns.
using HistRow = THistory_File;
// Applied after the list binding, on the row the entry statement returns. It adds columns that
// only HistoryEntrySql selects, such as BACKUP_ID, CMD_TEXT and the SQLCA fields, plus the raw
// codes.
constexpr Bind<HistRow> kHistoryEntryBinding[] = {
    {"BACKUP_ID", &HistRow::BACKUP_ID},
    {"CMD_TEXT", &HistRow::CMD_TEXT},
    {"TBSPNAMES", &HistRow::TBSPNAMES},
    {"OPERATION", &HistRow::OPERATION},
    {"OPERATIONTYPE", &HistRow::OPERATIONTYPE},
    {"OBJECTTYPE", &HistRow::OBJECTTYPE},
    {"LOCATION", &HistRow::LOCATION},
    {"DEVICETYPE", &HistRow::DEVICETYPE},
    {"DEVICETYPE_DESC", &HistRow::DEVICETYPE_DESC},
    {"ENTRY_STATUS", &HistRow::ENTRY_STATUS},
    {"ENTRY_STATUS_DESC", &HistRow::ENTRY_STATUS_DESC},
    {"SQLCAID", &HistRow::SQLCAID},
    {"SQLERRMC", &HistRow::SQLERRMC},
    {"SQLERRP", &HistRow::SQLERRP},
    {"SQLWARN", &HistRow::SQLWARN},
    {"SQLSTATE", &HistRow::SQLSTATE},
    {"SEQNUM", &HistRow::SEQNUM},
    {"NUM_LOG_ELEMS", &HistRow::NUM_LOG_ELEMS},
    {"NUM_TBSPS", &HistRow::NUM_TBSPS},
    {"SQLCABC", &HistRow::SQLCABC},
    {"SQLCODE", &HistRow::SQLCODE},
    {"SQLERRML", &HistRow::SQLERRML},
    {"SQLERRD1", &HistRow::SQLERRD1},
    {"SQLERRD2", &HistRow::SQLERRD2},
    {"SQLERRD3", &HistRow::SQLERRD3},
    {"SQLERRD4", &HistRow::SQLERRD4},
    {"SQLERRD5", &HistRow::SQLERRD5},
    {"SQLERRD6", &HistRow::SQLERRD6},
};

} // namespace

std::span<const HistoryCode> HistoryOperations() {
    return kHistOperationCodes;
}
std::span<const HistoryOperationType> HistoryOperationTypes() {
    return kHistOperationTypeCodes;
}
std::span<const HistoryCode> HistoryObjectTypes() {
    return kHistObjectTypeCodes;
}
std::span<const HistoryCode> HistoryDeviceTypes() {
    return kHistDeviceTypeCodes;
}
std::span<const HistoryCode> HistoryEntryStatuses() {
    return kHistEntryStatusCodes;
}

std::optional<QDateTime> ParseHistoryStamp(const QString& text) {
    // Length is checked first, so the fixed slices below always stay inside the text.
    if (text.size() != 14)
        return std::nullopt;
    // Every character must be a digit, so each slice parses as a plain number.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const auto part = [&](int at, int length) { return text.mid(at, length).toInt(); };
    // The slices are year 0-3, month 4-5 and day 6-7, then hour, minute and second in pairs.
    const QDate date(part(0, 4), part(4, 2), part(6, 2));
    const QTime time(part(8, 2), part(10, 2), part(12, 2));
    // Digits that form no real day or time, such as month 13 or hour 25, are rejected here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString HistoryStamp(const QDateTime& moment) {
    // The format matches what ParseHistoryStamp reads, with a 24-hour hh, so a parsed stamp
    // formats back to the same 14 digits; milliseconds are dropped.
    return moment.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString HistoryListSql(const QDateTime& from, const QDateTime& to) {
    // The range is half-open, START_TIME >= from and < to. A from equal to to selects nothing, and
    // an entry starting exactly at to falls outside.
    return QStringLiteral("select  DBPARTITIONNUM,EID,START_TIME,END_TIME,FIRSTLOG,LASTLOG,"
                          "TABSCHEMA,TABNAME,COMMENT,OPERATION,OPERATIONTYPE,OBJECTTYPE, ") +
           HistoryOperationCase() + HistoryOperationTypeCase() + HistoryObjectCase(true) +
           QStringLiteral(" FROM  SYSIBMADM.DB_HISTORY     WHERE    START_TIME  >= ") +
           HistoryLiteral(from) + QStringLiteral(" and   START_TIME   < ") + HistoryLiteral(to) +
           sql::WithUR;
}

QString HistoryEntrySql(int partition, double eid) {
    // The entry is picked by EID and partition together: sql::Decimal formats the EID and
    // QString::number the partition.
    return QStringLiteral("select  DBPARTITIONNUM,EID,START_TIME,SEQNUM,END_TIME,") +
           // The server is release 10.1: the column exists.
           QStringLiteral("NUM_LOG_ELEMS,") +
           QStringLiteral("FIRSTLOG,LASTLOG,BACKUP_ID,TABSCHEMA,TABNAME,COMMENT,CMD_TEXT,"
                          "NUM_TBSPS,TBSPNAMES,OPERATION,OPERATIONTYPE,OBJECTTYPE,") +
           HistoryOperationCase() + HistoryOperationTypeCase() + HistoryObjectCase(false) +
           QStringLiteral("LOCATION,DEVICETYPE,CASE DEVICETYPE ") +
           HistoryWhens(kHistDeviceTypeCodes) + QStringLiteral("END DEVICETYPE_DESC,  ") +
           QStringLiteral("ENTRY_STATUS,CASE ENTRY_STATUS ") + HistoryWhens(kHistEntryStatusCodes) +
           QStringLiteral("END ENTRY_STATUS_DESC, ") +
           QStringLiteral("SQLCAID,SQLCABC,SQLCODE,SQLERRML,SQLERRMC,SQLERRP,SQLERRD1,SQLERRD2,"
                          "SQLERRD3,SQLERRD4,SQLERRD5,SQLERRD6,SQLWARN,SQLSTATE ") +
           QStringLiteral("FROM  SYSIBMADM.DB_HISTORY WHERE  EID = ") + sql::Decimal(eid) +
           QStringLiteral(" and DBPARTITIONNUM = ") + QString::number(partition) + sql::WithUR;
}

RowList<THistory_File> GetHistoryList(db::Connection& connection, const QDateTime& from,
                                      const QDateTime& to) {
    // Rows are bound through kHistoryListBinding only, so the entry-only members are not filled
    // here.
    return ReadRows<THistory_File>(connection, HistoryListSql(from, to), kHistoryListBinding);
}

std::optional<THistory_File> GetHistoryEntry(db::Connection& connection, int partition,
                                             double eid) {
    bool found = false;
    // The list binding is passed here as well, and the callback adds the entry-only columns on top
    // of it.
    THistory_File entry =
        ReadOne<THistory_File>(connection, HistoryEntrySql(partition, eid), kHistoryListBinding,
                               [&found](const db::Dataset& ds, HistRow& r) {
                                   found = true;
                                   BoundColumns<HistRow>(kHistoryEntryBinding).fill(ds, r);
                               });
    // found turns true only when ReadOne calls back with a row. If it stays false, the entry
    // counts as gone and nullopt is returned.
    if (!found)
        return std::nullopt;
    return entry;
}
