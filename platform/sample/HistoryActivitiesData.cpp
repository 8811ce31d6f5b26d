/*
 * Fills a model::Database in memory with a recovery history and a list of running activities;
 * nothing here touches SQLite. addRecoveryHistory appends HistoryEntry records through a
 * HistoryBuilder, which numbers entries and log files per partition. It first writes a nightly and
 * weekly pattern over the 22 days ending on kHistoryLastDay, then single operations placed a
 * number of days before that day. addRunningActivities appends Activity records to d.activities.
 */
#include "platform/sample/SampleDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace sample::model {

namespace {

// The history ends on the day of the sample's snapshots.
const QDate kHistoryLastDay(2026, 12, 12);

// A 14-digit stamp with no separators, e.g. 02:00 on a day gives yyyyMMdd020000.
QString historyStampAt(const QDate& day, const QTime& time) {
    return QDateTime(day, time).toString(QStringLiteral("yyyyMMddhhmmss"));
}

// The number is zero-padded to seven digits: 1 gives S0000001.LOG.
QString historyLogName(int number) {
    return QStringLiteral("S%1.LOG").arg(number, 7, 10, QLatin1Char('0'));
}

// Keeps per-partition counters, so partition must be 0 to 3, the four slots of eid_ and log_.
class HistoryBuilder {
public:
    explicit HistoryBuilder(Database& d) : d_(d) {}

    // An entry that ran minutes long from day, time; minutes < 0: still running.
    HistoryEntry& add(int partition, const QDate& day, const QTime& time, int minutes,
                      char operation, char type, char object, char device) {
        HistoryEntry h;
        h.partition = partition;
        // The counter is raised before use, so the first entry of partition 0 gets 57.
        h.eid = ++eid_[partition];
        h.start = historyStampAt(day, time);
        // With minutes < 0 the end stamp stays empty. addSecs crosses midnight, so 23:10 plus 125
        // minutes ends at 01:15 the next day.
        if (minutes >= 0)
            h.end = QDateTime(day, time)
                        .addSecs(qint64(minutes) * 60)
                        .toString(QStringLiteral("yyyyMMddhhmmss"));
        h.operation = operation;
        h.operationType = type;
        h.objectType = object;
        h.deviceType = device;
        // Every entry names the partition's current log; only an archive ('X') advances it, after
        // the entry, so later entries on that partition name the next file.
        h.firstLog = h.lastLog = historyLogName(log_[partition]);
        if (operation == 'X')
            ++log_[partition];
        d_.history.push_back(h);
        // Callers finish with the returned reference before the next add.
        return d_.history.back();
    }

private:
    Database& d_;
    // Entry ids continue from these per-partition starting values; log numbers start at 1.
    qint64 eid_[4] = {56, 11, 30, 30};
    int log_[4] = {1, 1, 1, 1};
};

} // namespace

void addRecoveryHistory(Database& d) {
    HistoryBuilder b(d);
    const QString tablespaces = QStringLiteral("SYSCATSPACE, USERSPACE1, TS_DATA, TS_INDEX");
    const QDate first = kHistoryLastDay.addDays(-21);
    // The range is inclusive: first is 21 days back, so 22 days are written.
    for (QDate day = first; day <= kHistoryLastDay; day = day.addDays(1)) {
        // Each night partition 0 archives a log file to disk.
        b.add(0, day, QTime(2, 0), 1, 'X', 'P', 'D', 'D').location =
            QStringLiteral("/db2/archive/db2inst1/VQSAMPLE/NODE0000/");
        // Saturday nights: an offline full backup of every partition, 2 hours 5 minutes.
        if (day.dayOfWeek() == Qt::Saturday && day < kHistoryLastDay)
            for (int p = 0; p < 4; ++p) {
                HistoryEntry& h = b.add(p, day, QTime(23, 10), 125, 'B', 'F', 'D', 'D');
                h.comment = QStringLiteral("DB2 BACKUP VQSAMPLE OFFLINE");
                h.location = QStringLiteral("/db2/backup");
                h.commandText = QStringLiteral("BACKUP DATABASE VQSAMPLE ON DBPARTITIONNUM (%1) "
                                               "TO /db2/backup")
                                    .arg(p);
                h.tablespaces = tablespaces;
            }
        // Wednesdays: an online incremental backup to the storage manager.
        if (day.dayOfWeek() == Qt::Wednesday) {
            HistoryEntry& h = b.add(0, day, QTime(1, 0), 40, 'B', 'O', 'D', 'A');
            h.comment = QStringLiteral("DB2 BACKUP VQSAMPLE ONLINE");
            h.commandText = QStringLiteral("BACKUP DATABASE VQSAMPLE ONLINE INCREMENTAL USE TSM");
            h.tablespaces = tablespaces;
        }
    }
    // Converts days back from kHistoryLastDay and a clock time into the day and time that add
    // expects.
    auto at = [&](int daysBack, int hour, int minute) {
        return std::pair(kHistoryLastDay.addDays(-daysBack), QTime(hour, minute));
    };
    // Tablespace operations pass empty schema and table, which become empty strings.
    auto entry = [&](int partition, std::pair<QDate, QTime> when, int minutes, char op, char type,
                     char object, char device, const char* schema, const char* table,
                     const char* comment) -> HistoryEntry& {
        HistoryEntry& h =
            b.add(partition, when.first, when.second, minutes, op, type, object, device);
        h.schema = QString::fromLatin1(schema);
        h.table = QString::fromLatin1(table);
        h.comment = QString::fromLatin1(comment);
        return h;
    };
    entry(0, at(6, 10, 0), 5, 'L', 'I', 'T', 'S', "APP", "ORDERS", "DB2 LOAD INSERT").commandText =
        QStringLiteral("LOAD FROM /data/orders.del OF DEL INSERT INTO APP.ORDERS");
    entry(1, at(6, 10, 0), 6, 'L', 'I', 'T', 'S', "APP", "ORDERS", "DB2 LOAD INSERT");
    entry(2, at(13, 11, 30), 20, 'L', 'R', 'T', 'S', "SALES", "SALES_HISTORY", "DB2 LOAD REPLACE");
    // The load copy runs on partition 3 one minute after the load on partition 2 and lasts one
    // minute longer.
    entry(3, at(13, 11, 31), 21, 'C', 'R', 'T', 'D', "SALES", "SALES_HISTORY", "LOAD COPY")
        .location = QStringLiteral("/db2/loadcopy");
    entry(0, at(4, 3, 0), 5, 'G', 'F', 'T', 'D', "APP", "ORDER_LINES", "REORG TABLE");
    entry(1, at(11, 3, 0), 12, 'G', 'N', 'T', 'D', "APP", "ORDERS", "REORG TABLE ONLINE");
    entry(0, at(11, 3, 30), 3, 'G', 'F', 'I', 'D', "APP", "ORDERS", "REORG INDEXES ALL");
    entry(2, at(9, 4, 0), 9, 'G', 'F', 'R', 'D', "SALES", "SALES_HISTORY",
          "REORG TABLE ON DATA PARTITION PART2025");
    entry(0, at(15, 14, 0), 0, 'A', 'F', 'P', 'D', "", "", "ADD TABLESPACE TS_HOT");
    entry(0, at(15, 14, 5), 1, 'T', 'C', 'P', 'D', "", "", "ALTER TABLESPACE ADD CONTAINERS");
    entry(1, at(15, 14, 7), 44, 'T', 'R', 'P', 'D', "", "", "ALTER TABLESPACE REBALANCE");
    entry(0, at(14, 9, 0), 0, 'N', 'F', 'P', 'D', "", "", "RENAME TABLESPACE TS_HOT TO TS_WARM");
    entry(0, at(2, 16, 0), 0, 'O', 'F', 'P', 'D', "", "", "DROP TABLESPACE TS_WARM");
    entry(3, at(8, 8, 0), 0, 'Q', 'S', 'T', 'D', "HR", "EMPLOYEE", "QUIESCE SHARE");
    entry(3, at(8, 8, 20), 0, 'Q', 'Z', 'T', 'D', "HR", "EMPLOYEE", "QUIESCE RESET");
    entry(1, at(17, 6, 0), 35, 'R', 'F', 'P', 'D', "", "", "RESTORE TABLESPACE TS_INDEX");
    entry(1, at(17, 6, 40), 8, 'F', 'E', 'P', 'D', "", "", "ROLLFORWARD TABLESPACE TO END OF LOGS");
    entry(0, at(19, 12, 0), 0, 'D', 'F', 'T', 'D', "APP", "ORDERS_OLD", "DROPPED TABLE");
    entry(2, at(3, 22, 0), 15, 'U', 'F', 'T', 'D', "SALES", "SALES_HISTORY", "UNLOAD");
    entry(0, at(1, 4, 0), 600, 'B', 'D', 'D', 'D', "", "", "DB2 BACKUP VQSAMPLE DELTA OFFLINE");
    // A backup that failed: the target path does not exist.
    HistoryEntry& failed =
        entry(1, at(5, 22, 0), 0, 'B', 'N', 'D', 'D', "", "", "DB2 BACKUP VQSAMPLE ONLINE");
    failed.location = QStringLiteral("/db2/bkp_missing");
    failed.commandText = QStringLiteral("BACKUP DATABASE VQSAMPLE ONLINE TO /db2/bkp_missing");
    failed.sqlcode = -2036;
    failed.sqlErrmc = QStringLiteral("/db2/bkp_missing");
    failed.sqlErrp = QStringLiteral("sqlubIni");
    failed.status = 'D';
    // A reorganisation that still runs.
    entry(0, at(0, 9, 30), -1, 'G', 'N', 'T', 'D', "APP", "ORDER_LINES", "REORG TABLE ONLINE")
        .status = 'N';
}

// Each add appends one Activity. Rows that share handle, uow and activity on different partitions
// describe one activity seen on each partition. actTime and waitTime are stored as given.
void addRunningActivities(Database& d) {
    auto add = [&d](qint64 handle, int uow, int activity, int partition, const char* type,
                    const char* state, int nesting, const QString& statement, qint64 actTime,
                    qint64 waitTime) {
        Activity a;
        a.handle = handle;
        a.uow = uow;
        a.activity = activity;
        a.partition = partition;
        a.type = QString::fromLatin1(type);
        a.state = QString::fromLatin1(state);
        a.nesting = nesting;
        a.statement = statement;
        a.actTime = actTime;
        a.waitTime = waitTime;
        d.activities.push_back(a);
    };
    add(12, 1, 1, 0, "READ_DML", "EXECUTING", 0,
        QStringLiteral("SELECT * FROM APP.ORDERS WHERE STATUS = ?"), 2412, 318);
    // Its subagent on partition 2 reports the same activity there.
    add(12, 1, 1, 2, "READ_DML", "EXECUTING", 0,
        QStringLiteral("SELECT * FROM APP.ORDERS WHERE STATUS = ?"), 2412, 318);
    add(15, 3, 1, 0, "WRITE_DML", "IDLE", 0,
        QStringLiteral("UPDATE APP.ORDERS SET AMOUNT = AMOUNT * 1.1 WHERE CUST_ID = 7"), 2400, 306);
    // The administrator's own monitoring query, which the list leaves out.
    add(61, 9, 1, 0, "READ_DML", "EXECUTING", 0,
        QStringLiteral("WITH A1 AS (SELECT * FROM TABLE(WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES("
                       "NULL, 0)) WHERE activity_id > 0 ) SELECT  DISTINCT A1.application_handle"),
        15, 0);
    add(31, 7, 1, 1, "WRITE_DML", "EXECUTING", 0,
        QStringLiteral("DELETE FROM APP.ORDERS WHERE ORDER_DATE < '2020-01-01'"), 95000, 93100);
    add(52, 2, 1, 1, "READ_DML", "EXECUTING", 0,
        QStringLiteral("SELECT CUST_ID, SUM(AMOUNT) FROM APP.ORDERS GROUP BY CUST_ID"), 1800000,
        2000);
    // A load runs without statement text.
    add(44, 5, 1, 2, "LOAD", "EXECUTING", 0, QString(), 61000, 1200);
    // Handle 50 runs a CALL as activity 1 and, at nesting 1, a query as activity 2 within the same
    // unit of work.
    add(50, 4, 1, 3, "CALL", "EXECUTING", 0, QStringLiteral("CALL APP.CLOSE_ORDER(?)"), 5000, 400);
    add(50, 4, 2, 3, "READ_DML", "EXECUTING", 1,
        QStringLiteral("SELECT O.ORDER_ID, O.AMOUNT\nFROM APP.ORDERS O\nJOIN APP.ORDER_LINES L\n"
                       "ON L.ORDER_ID = O.ORDER_ID\nWHERE O.STATUS = 'N'"),
        4100, 0);
}

} // namespace sample::model
