#include "platform/sample/CatalogWriter.h"

namespace sample::writer {

namespace {

const QString kSnapshotTime = QStringLiteral("2026-12-12 10:02:00.000000");

const model::Application* application(const model::Database& d, qint64 handle) {
    for (const model::Application& a : d.applications)
        if (a.handle == handle)
            return &a;
    return nullptr;
}

QString applId(const model::Application& a) {
    return QStringLiteral("*N%1.%2.261212103%3")
        .arg(a.coordPartition)
        .arg(a.executionId)
        .arg(a.handle % 1000, 3, 10, QLatin1Char('0'));
}

void writeStatements(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSPROC.SNAP_GET_STMT"));
    int n = 0;
    for (const model::Statement& s : d.statements) {
        const model::Application* a = application(d, s.agent);
        if (!a)
            continue;
        ++n;
        w.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
            .set("DB_NAME", d.name)
            .set("AGENT_ID", s.agent)
            .set("ROWS_READ", 1500 * n)
            .set("ROWS_WRITTEN", s.operation == QLatin1String("FETCH") ? 0 : 12 * n)
            .set("NUM_AGENTS", 1)
            .set("AGENTS_TOP", 1)
            .set("STMT_TYPE", "DYNAMIC")
            .set("STMT_OPERATION", s.operation)
            .set("SECTION_NUMBER", n)
            .set("QUERY_COST_ESTIMATE", 25 * n)
            .set("QUERY_CARD_ESTIMATE", 1000)
            .set("DEGREE_PARALLELISM", 1)
            .set("STMT_SORTS", 1)
            .set("TOTAL_SORT_TIME", 3)
            .set("SORT_OVERFLOWS", 0)
            .set("INT_ROWS_DELETED", 0)
            .set("INT_ROWS_UPDATED", 0)
            .set("INT_ROWS_INSERTED", 0)
            .set("FETCH_COUNT", 100)
            .set("STMT_START", s.start.isEmpty() ? QVariant() : QVariant(s.start))
            .set("STMT_STOP", s.running || s.start.isEmpty() ? QVariant() : QVariant(kSnapshotTime))
            .set("STMT_USR_CPU_TIME_S", 0)
            .set("STMT_USR_CPU_TIME_MS", 230000)
            .set("STMT_SYS_CPU_TIME_S", 0)
            .set("STMT_SYS_CPU_TIME_MS", 12000)
            .set("STMT_ELAPSED_TIME_S", 2)
            .set("STMT_ELAPSED_TIME_MS", 5000)
            .set("BLOCKING_CURSOR", 1)
            .set("STMT_NODE_NUMBER", a->coordPartition)
            .set("CURSOR_NAME", "SQL_CURSH200C4")
            .set("CREATOR", "NULLID")
            .set("PACKAGE_NAME", "SYSSH200")
            .set("STMT_TEXT", s.text)
            .set("CONSISTENCY_TOKEN", "SYSLVL01")
            .set("PACKAGE_VERSION_ID", "")
            .set("POOL_DATA_L_READS", 300 * n)
            .set("POOL_DATA_P_READS", 30 * n)
            .set("POOL_INDEX_L_READS", 150 * n)
            .set("POOL_INDEX_P_READS", 15 * n)
            .set("DBPARTITIONNUM", a->coordPartition)
            .set("MEMBER", a->coordPartition)
            .insert();
    }
}

void writeLockWaits(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSPROC.SNAP_GET_LOCKWAIT"));
    int n = 0;
    for (const model::LockWait& l : d.lockWaits) {
        const model::Application* waiter = application(d, l.waiter);
        const model::Application* holder = application(d, l.holder);
        if (!waiter || !holder)
            continue;
        ++n;
        w.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
            .set("AGENT_ID", l.waiter)
            .set("SUBSECTION_NUMBER", 0)
            .set("LOCK_MODE", l.mode)
            .set("LOCK_OBJECT_TYPE", "ROW")
            .set("AGENT_ID_HOLDING_LK", l.holder)
            .set("LOCK_WAIT_START_TIME", QStringLiteral("2026-12-12 10:01:0%1.000000").arg(n))
            .set("LOCK_MODE_REQUESTED", l.requested)
            .set("LOCK_ESCALATION", 0)
            .set("TABSCHEMA", l.schema)
            .set("TABNAME", l.table)
            .set("DATA_PARTITION_ID", -1)
            .set("TBSP_NAME", l.tablespace)
            .set("APPL_ID_HOLDING_LK", applId(*holder))
            .set("LOCK_ATTRIBUTES", "0000000000000000")
            .set("LOCK_CURRENT_MODE", "")
            .set("LOCK_NAME", QStringLiteral("02000400050000000000000%1052").arg(n))
            .set("LOCK_RELEASE_FLAGS", Q_INT64_C(1073741824))
            .set("DBPARTITIONNUM", waiter->coordPartition)
            .set("MEMBER", waiter->coordPartition)
            .insert();
    }
}

// One row per member on which an application has work: its coordinator and the members
// of its subagents.
void writeUnitsOfWork(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSPROC.MON_GET_UNIT_OF_WORK"));
    std::vector<std::pair<const model::Application*, int>> work;
    for (const model::Application& a : d.applications)
        work.emplace_back(&a, a.coordPartition);
    for (const model::SubagentWork& s : d.subagentWork)
        if (const model::Application* a = application(d, s.agent);
            a && d.partitions().contains(s.member))
            work.emplace_back(a, s.member);
    for (const auto& [app, member] : work) {
        const model::Application& a = *app;
        const bool coordinator = member == a.coordPartition;
        static const char* const requests[] = {"OPEN", "FETCH", "EXECUTE", "COMMIT", "CLOSE"};
        w.set("SERVICE_SUPERCLASS_NAME", "SYSDEFAULTUSERCLASS")
            .set("SERVICE_SUBCLASS_NAME", "SYSDEFAULTSUBCLASS")
            .set("SERVICE_CLASS_ID", 13)
            .set("MEMBER", member)
            .set("COORD_MEMBER", a.coordPartition)
            .set("APPLICATION_HANDLE", a.handle)
            .set("WORKLOAD_NAME", "SYSDEFAULTUSERWORKLOAD")
            .set("WORKLOAD_OCCURRENCE_ID", 1)
            .set("UOW_ID", 1)
            .set("WORKLOAD_OCCURRENCE_STATE", a.status == 3 ? "UOWEXEC" : "UOWWAIT")
            .set("UOW_START_TIME", QStringLiteral("2026-12-12 09:55:00.000000"))
            .set("APPLICATION_ID", applId(a))
            .set("CLIENT_WRKSTNNAME", a.clientHost)
            .set("CLIENT_ACCTNG", "")
            .set("CLIENT_USERID", a.executionId)
            .set("CLIENT_APPLNAME", a.applName)
            .set("SESSION_AUTH_ID", a.authId)
            .set("CLIENT_HOSTNAME", a.clientHost)
            .set("LAST_REQUEST_TYPE", requests[a.handle % 5])
            .set("INTRA_PARALLEL_STATE", "NO")
            .set("LOG_DISK_WAIT_TIME", 12)
            .set("NUM_LOCKS_HELD", 4)
            .set("RQSTS_COMPLETED_TOTAL", 120 + a.handle)
            .set("ROWS_MODIFIED", 10)
            .set("ROWS_READ", (coordinator ? 15000 : 5000) + a.handle)
            .set("ROWS_RETURNED", 100)
            .set("TCPIP_RECV_VOLUME", 4096)
            .set("TCPIP_SEND_VOLUME", 65536)
            .set("TOTAL_APP_RQST_TIME", 5300)
            .set("TOTAL_RQST_TIME", 5100)
            .set("TOTAL_CPU_TIME", 2300)
            .set("TOTAL_WAIT_TIME", 800)
            .set("TOTAL_SECTION_SORT_TIME", 3)
            .set("TOTAL_SECTION_SORT_PROC_TIME", 2)
            .set("TOTAL_SECTION_SORTS", 1)
            .set("TOTAL_SORTS", 1)
            .set("POST_THRESHOLD_SORTS", 0)
            .set("SORT_OVERFLOWS", 0)
            .set("TOTAL_SECTION_TIME", 4000)
            .set("TOTAL_SECTION_PROC_TIME", 3200)
            .set("TOTAL_ACT_TIME", 4100)
            .set("TOTAL_ACT_WAIT_TIME", 900)
            .set("ACT_RQSTS_TOTAL", 12)
            .set("TOTAL_ROUTINE_TIME", 0)
            .set("UOW_LOG_SPACE_USED", 65536)
            .set("LOCK_WAITS_GLOBAL", 0)
            .set("LOCK_WAIT_TIME_GLOBAL", 0)
            .insert();
    }
}

void writeUtilities(sqlite3* db, const model::Database& d) {
    RowWriter util(db, QStringLiteral("SYSIBMADM.SNAPUTIL"));
    RowWriter progress(db, QStringLiteral("SYSIBMADM.SNAPUTIL_PROGRESS"));
    for (const model::Utility& u : d.utilities) {
        if (!d.partitions().contains(u.partition))
            continue;
        util.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
            .set("UTILITY_ID", u.id)
            .set("UTILITY_TYPE", u.type)
            .set("UTILITY_PRIORITY", 0)
            .set("UTILITY_DESCRIPTION", u.description)
            .set("UTILITY_DBNAME", d.name)
            .set("UTILITY_START_TIME", QStringLiteral("2026-12-12 08:00:00.000000"))
            .set("UTILITY_STATE", "EXECUTE")
            .set("UTILITY_INVOKER_TYPE", "USER")
            .set("DBPARTITIONNUM", u.partition)
            .set("PROGRESS_LIST_ATTR", "SERIAL")
            .set("PROGRESS_LIST_CUR_SEQ_NUM", 1)
            .set("MEMBER", u.partition)
            .insert();
        progress.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
            .set("UTILITY_ID", u.id)
            .set("PROGRESS_SEQ_NUM", 1)
            .set("UTILITY_STATE", "EXECUTE")
            .set("PROGRESS_DESCRIPTION", u.type)
            .set("PROGRESS_START_TIME", QStringLiteral("2026-12-12 08:00:05.000000"))
            .set("PROGRESS_WORK_METRIC", "BYTES")
            .set("PROGRESS_TOTAL_UNITS", u.totalUnits)
            .set("PROGRESS_COMPLETED_UNITS", u.completedUnits)
            .set("DBPARTITIONNUM", u.partition)
            .set("MEMBER", u.partition)
            .insert();
    }
}

void writeHistory(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSIBMADM.DB_HISTORY"));
    auto textOrNull = [](const QString& text) {
        return text.isEmpty() ? QVariant() : QVariant(text);
    };
    for (const model::HistoryEntry& h : d.history) {
        if (!d.partitions().contains(h.partition))
            continue;
        const bool failed = h.sqlcode != 0;
        w.set("DBPARTITIONNUM", h.partition)
            .set("EID", h.eid)
            .set("START_TIME", h.start)
            .set("SEQNUM", 1)
            .set("END_TIME", textOrNull(h.end))
            .set("NUM_LOG_ELEMS", 0)
            .set("FIRSTLOG", textOrNull(h.firstLog))
            .set("LASTLOG", textOrNull(h.lastLog))
            .set("BACKUP_ID", h.operation == 'B' ? QVariant(h.start) : QVariant())
            .set("TABSCHEMA", textOrNull(h.schema))
            .set("TABNAME", textOrNull(h.table))
            .set("COMMENT", h.comment)
            .set("CMD_TEXT", textOrNull(h.commandText))
            .set("NUM_TBSPS", int(h.tablespaces.split(QLatin1Char(','), Qt::SkipEmptyParts).size()))
            .set("TBSPNAMES", textOrNull(h.tablespaces))
            .set("OPERATION", QString(QLatin1Char(h.operation)))
            .set("OPERATIONTYPE", QString(QLatin1Char(h.operationType)))
            .set("OBJECTTYPE", QString(QLatin1Char(h.objectType)))
            .set("LOCATION", textOrNull(h.location))
            .set("DEVICETYPE", QString(QLatin1Char(h.deviceType)))
            .set("ENTRY_STATUS", QString(QLatin1Char(h.status)))
            .set("SQLCAID", failed ? QVariant("SQLCA") : QVariant())
            .set("SQLCABC", failed ? QVariant(136) : QVariant())
            .set("SQLCODE", failed ? QVariant(h.sqlcode) : QVariant())
            .set("SQLERRML", failed ? QVariant(int(h.sqlErrmc.size())) : QVariant())
            .set("SQLERRMC", textOrNull(h.sqlErrmc))
            .set("SQLERRP", textOrNull(h.sqlErrp))
            .set("SQLSTATE", textOrNull(h.sqlState))
            .set("MEMBER", h.partition)
            .insert();
    }
}

void writeDynamicSqlAndMemory(sqlite3* db, const model::Database& d) {
    RowWriter dyn(db, QStringLiteral("SYSIBMADM.SNAPDYN_SQL"));
    RowWriter pools(db, QStringLiteral("SYSIBMADM.SNAPDB_MEMORY_POOL"));
    static const char* const texts[] = {
        "SELECT * FROM APP.ORDERS WHERE STATUS = ?",
        "UPDATE APP.ORDERS SET STATUS = 'S'\r\nWHERE ORDER_ID = ?",
        "SELECT NAME FROM APP.CUSTOMERS WHERE CUST_ID = ?",
        "DELETE FROM APP.ORDERS WHERE ORDER_DATE < ?",
    };
    static const char* const poolIds[] = {"BP",       "CAT_CACHE",   "PACKAGE_CACHE", "LOCK_MGR",
                                          "DATABASE", "SHARED_SORT", "UTILITY",       "OTHER"};
    for (int p : d.partitions()) {
        for (int k = 0; k < 4; ++k)
            dyn.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
                .set("NUM_EXECUTIONS", k == 3 ? 0 : 25 * (k + 1))
                .set("NUM_COMPILATIONS", 1)
                .set("PREP_TIME_WORST", 12)
                .set("PREP_TIME_BEST", 3)
                .set("ROWS_READ", 12000 * (k + 1))
                .set("ROWS_WRITTEN", k == 1 ? 25 : 0)
                .set("STMT_SORTS", 1)
                .set("SORT_OVERFLOWS", 0)
                .set("TOTAL_SORT_TIME", 2)
                .set("POOL_DATA_L_READS", 300)
                .set("POOL_INDEX_L_READS", 150)
                .set("TOTAL_EXEC_TIME", 1)
                .set("TOTAL_EXEC_TIME_MS", 1234)
                .set("TOTAL_USR_CPU_TIME", 0)
                .set("TOTAL_USR_CPU_TIME_MS", 5)
                .set("TOTAL_SYS_CPU_TIME", 0)
                .set("TOTAL_SYS_CPU_TIME_MS", 3)
                .set("STMT_TEXT", texts[k])
                .set("DBPARTITIONNUM", p)
                .set("STATS_FABRICATE_TIME", 0)
                .set("SYNC_RUNSTATS_TIME", 0)
                .set("MEMBER", p)
                .insert();
        for (int k = 0; k < 8; ++k)
            pools.set("SNAPSHOT_TIMESTAMP", kSnapshotTime)
                .set("DB_NAME", d.name)
                .set("POOL_ID", poolIds[k])
                .set("POOL_SECONDARY_ID", k == 0 ? QVariant("1") : QVariant())
                .set("POOL_CUR_SIZE", Q_INT64_C(1048576) * (k + 1) * (p + 1))
                .set("POOL_WATERMARK", Q_INT64_C(1048576) * (k + 2) * (p + 1))
                .set("POOL_CONFIG_SIZE", Q_INT64_C(1048576) * (k + 4))
                .set("DBPARTITIONNUM", p)
                .set("MEMBER", p)
                .insert();
    }
}

} // namespace

void writeActivityMonitoring(sqlite3* db, const model::Database& d) {
    writeStatements(db, d);
    writeLockWaits(db, d);
    writeUnitsOfWork(db, d);
}

void writeOperations(sqlite3* db, const model::Database& d) {
    writeUtilities(db, d);
    writeHistory(db, d);
    writeDynamicSqlAndMemory(db, d);
}

} // namespace sample::writer
