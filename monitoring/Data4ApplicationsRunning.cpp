/*
 * Builds the monitoring statements behind the Applications page and its detail windows, and reads
 * each result into row structs through ReadRows. The statements cover running applications joined
 * with their agents' statements, one agent's statements, unit-of-work metrics, lock waits and
 * utility progress. Code tables are turned into SQL CASE expressions, so the server returns the
 * descriptions with the rows. Each Get function pairs a Sql builder with a lambda that fills one
 * row per record, and member-pointer tables let one loop fill many fields of the same type.
 * ForceApplication sends FORCE APPLICATION through ADMIN_CMD and reports a database failure in the
 * returned command instead of throwing.
 */
#include "monitoring/Data4ApplicationsRunning.h"

#include "platform/db/DbError.h"
#include "shell/SqlText.h"

namespace {

// Client platform codes and their texts. CaseBranches turns them into the client_platform_desc
// CASE, whose ELSE gives 'Unknown Platform' for a code missing here. ClientPlatforms() exposes the
// same array, so the SQL and any caller of that span see one list.
constexpr CodeText kClientPlatforms[] = {
    {0, "Unknown"},
    {1, "OS/2"},
    {2, "DOS"},
    {3, "Windows"},
    {4, "AIX"},
    {5, "NT"},
    {6, "HP"},
    {7, "Sun"},
    {8, "MVS (client via DRDA)"},
    {9, "AS400 (client via DRDA)"},
    {10, "VM (client via DRDA) "},
    {11, "VSE (client via DRDA)"},
    {12, "Unknown DRDA Client"},
    {13, "Siemens Nixdorf"},
    {14, "Macintosh Client"},
    {15, "Windows 95"},
    {16, "SCO"},
    {17, "Silicon Graphic"},
    {18, "Linux"},
    {19, "DYNIX/ptx "},
    {20, "AIX 64 bit"},
    {21, "Sun 64 bit"},
    {22, "HP 64 bit"},
    {23, "NT 64 bit"},
    {24, "Linux for S/390"},
    {25, "Linux for z900"},
    {26, "Linux for IA64"},
    {27, "Linux for PPC"},
    {28, "Linux for PPC64 "},
    {29, "OS/390 Tools (CC, DW)"},
    {30, "Linux for x86-64"},
    {31, "HP-UX Itanium 32bit"},
    {32, "OHP-UX Itanium 64bit"},
};

// Application status codes and their texts, used for application_status_desc. That CASE has no
// ELSE, so in standard SQL a status missing here yields NULL rather than a text.
constexpr CodeText kApplicationStatuses[] = {
    {0, "Initializing"},
    {1, "Connect Pending"},
    {2, "Connect Completed"},
    {3, "UOW executing"},
    {4, "UOW waiting"},
    {5, "Lock Wait"},
    {6, "Commit Active"},
    {7, "Rollback Active"},
    {8, "Recompiling Plan"},
    {9, "Compiling Statement"},
    {10, "Request Interrupted"},
    {11, "Disconnect Pending"},
    {12, "Prepared Transaction"},
    {13, "heuristically committed "},
    {14, "heuristically rolled back"},
    {15, "Transaction Ended "},
    {16, "Creating Database  "},
    {17, "Restarting a Database "},
    {18, "Restoring a Database "},
    {19, "Performing a Backup"},
    {20, "Performing a Fast Load"},
    {21, "Performing a Fast Unload"},
    {22, "Wait to disable tablespace"},
    {23, "Quiescing a tablespace"},
    {24, "Waiting for Remote Node"},
    {25, "Pending results from remote request"},
    {26, "App has been Decoupled from Coord"},
    {27, "Rollback to Savepoint "},
};

// Lock mode codes are strings, not numbers. LockModeCase splices both members between single
// quotes without sql::Quote, so an entry added here must contain no apostrophe.
constexpr ModeText kLockModes[] = {
    {"IS", "Intention Share Lock"}, {"IX", "Intention Exclusive Lock"},
    {"S", "Shared Lock"},           {"SIX", "Share with Intention Exclusive"},
    {"X", "Exclusive Lock"},        {"IN", "Intent None"},
    {"Z", "Super Exclusive Lock"},  {"U", "Update Lock"},
    {"NS", "Scan Share Lock"},      {"NW", "Next Key Weak Exclusive Lock"},
};

// "when column = code  then 'text'" for every code of a table.
QString CaseBranches(const QString& column, std::span<const CodeText> table) {
    // The caller writes the leading "case" and the trailing else/end. This only appends one branch
    // per entry, in table order. For example, column appl_status and entry {3, "UOW executing"}
    // append " when appl_status = 3  then " plus sql::Quote of the text.
    QString text;
    for (const CodeText& entry : table)
        text += QStringLiteral(" when %1 = %2  then %3")
                    .arg(column)
                    .arg(entry.code)
                    .arg(sql::Quote(QString::fromLatin1(entry.text)));
    // An empty table returns an empty string, leaving the caller's CASE with no branches.
    return text;
}

// Uses the simple CASE form, comparing the column with each mode and naming the result column. For
// example, ("LOCK_MODE", "LOCK_MODE_DESC") gives "CASE LOCK_MODE WHEN 'IS' THEN 'Intention Share
// Lock' … END LOCK_MODE_DESC". With no ELSE, a mode that is not listed yields NULL.
QString LockModeCase(const QString& column, const QString& name) {
    QString text = QStringLiteral("CASE ") + column;
    for (const ModeText& entry : kLockModes)
        text += QStringLiteral(" WHEN '%1' THEN '%2'")
                    .arg(QLatin1StringView(entry.mode), QLatin1StringView(entry.text));
    return text + QStringLiteral(" END ") + name;
}

// Reads a text column and upper-cases it. Only EXECUTION_ID goes through here.
QString Upper(const QString& column, const db::Dataset& ds) {
    return ds.text(column).toUpper();
}

} // namespace

// The spans point at the namespace-scope constexpr arrays, whose static storage keeps them valid
// for the whole run.
std::span<const CodeText> ClientPlatforms() {
    return kClientPlatforms;
}
std::span<const CodeText> ApplicationStatuses() {
    return kApplicationStatuses;
}
std::span<const ModeText> LockModes() {
    return kLockModes;
}

// The database name is quoted with sql::Quote, but member is spliced as it stands, so it must
// already be a partition number in SQL form. The join on agent_id gives one row per statement of
// an agent, so one application can appear several times. Rows come ordered by agent id, newest
// statement first. agent_id and coord_partition_num are cast to varchar and are therefore read
// back as text.
QString ApplicationsRunningSql(const QString& databaseName, const QString& member) {
    const QString db = sql::Quote(databaseName);
    return QStringLiteral("select  cast(a.agent_id as varchar(100)) agent_id, STMT_OPERATION, "
                          "num_assoc_agents, cast(coord_partition_num as varchar(4)) "
                          "coord_partition_num , client_pid,AUTH_ID, INPUT_DB_ALIAS,a.DB_NAME,  "
                          "APPL_ID, APPL_NAME, coord_agent_pid, client_platform, appl_status, ") +
           QStringLiteral("case") +
           CaseBranches(QStringLiteral("client_platform"), kClientPlatforms) +
           QStringLiteral(" else 'Unknown Platform' end client_platform_desc") +
           QStringLiteral(", case") +
           CaseBranches(QStringLiteral("appl_status"), kApplicationStatuses) +
           QStringLiteral(" end application_status_desc") +
           QStringLiteral(" , client_nname, execution_id  from table(snapshot_appl_info(") + db +
           QStringLiteral(",") + member + QStringLiteral(")) as a , ") +
           QStringLiteral("     table(SNAP_GET_STMT(") + db + QStringLiteral(",") + member +
           QStringLiteral(")) as b  ") +
           QStringLiteral("where 1 = 1  and a.agent_id = b.agent_id ") +
           QStringLiteral(" order by a.agent_id, STMT_START desc WITH UR");
}

// The fill reads upper-case names, matching how unquoted identifiers in the select come back.
// client_platform and appl_status are selected raw alongside their descriptions, but only
// APPL_STATUS is kept as a number; the platform is kept only as its text.
RowList<TApplication_Info> GetApplicationsRunning(db::Connection& connection,
                                                  const QString& databaseName,
                                                  const QString& member) {
    return ReadRows<TApplication_Info>(
        connection, ApplicationsRunningSql(databaseName, member),
        [](const db::Dataset& ds, TApplication_Info& r) {
            r.AGENT_ID = ds.text(QStringLiteral("AGENT_ID"));
            r.STMT_OPERATION = ds.text(QStringLiteral("STMT_OPERATION"));
            r.CLIENT_PLATFORM_DESC = ds.text(QStringLiteral("CLIENT_PLATFORM_DESC"));
            r.APPL_STATUS = ds.real(QStringLiteral("APPL_STATUS"));
            // The SQL alias is application_status_desc, not appl_status_desc, hence this column
            // name.
            r.APPL_STATUS_DESC = ds.text(QStringLiteral("APPLICATION_STATUS_DESC"));
            // Integer columns are widened to double because these fields are doubles in
            // TApplication_Info.
            r.NUM_ASSOC_AGENTS = double(ds.integer(QStringLiteral("NUM_ASSOC_AGENTS")));
            r.COORD_PARTITION_NUM = ds.text(QStringLiteral("COORD_PARTITION_NUM"));
            r.CLIENT_PID = double(ds.integer(QStringLiteral("CLIENT_PID")));
            r.COORD_AGENT_PID = double(ds.integer(QStringLiteral("COORD_AGENT_PID")));
            r.APPL_NAME = ds.text(QStringLiteral("APPL_NAME"));
            r.APPL_ID = ds.text(QStringLiteral("APPL_ID"));
            r.AUTH_ID = ds.text(QStringLiteral("AUTH_ID"));
            r.CLIENT_NNAME = ds.text(QStringLiteral("CLIENT_NNAME"));
            r.INPUT_DB_ALIAS = ds.text(QStringLiteral("INPUT_DB_ALIAS"));
            r.DB_NAME = ds.text(QStringLiteral("DB_NAME"));
            // EXECUTION_ID is stored upper-cased, so any comparison against it must use upper case
            // too.
            r.EXECUTION_ID = Upper(QStringLiteral("EXECUTION_ID"), ds);
        });
}

// The statement snapshot's columns, in the order selected.
namespace {
// Pairs a result column with the double member it fills, so one loop in GetAgentStatements can
// read every numeric column of the statement snapshot.
struct StatementNumber {
    const char* column;
    double TStatement_Snaphot::*field;
};
using S = TStatement_Snaphot;
// Each entry is read as a real by name, so the order here does not affect reading. A column added
// here must also be added to the select text in AgentStatementsSql, or the read by name will look
// for a column that was not selected.
constexpr StatementNumber kStatementNumbers[] = {
    {"AGENT_ID", &S::AGENT_ID},
    {"ROWS_READ", &S::ROWS_READ},
    {"ROWS_WRITTEN", &S::ROWS_WRITTEN},
    {"NUM_AGENTS", &S::NUM_AGENTS},
    {"AGENTS_TOP", &S::AGENTS_TOP},
    {"SECTION_NUMBER", &S::SECTION_NUMBER},
    {"QUERY_COST_ESTIMATE", &S::QUERY_COST_ESTIMATE},
    {"QUERY_CARD_ESTIMATE", &S::QUERY_CARD_ESTIMATE},
    {"DEGREE_PARALLELISM", &S::DEGREE_PARALLELISM},
    {"STMT_SORTS", &S::STMT_SORTS},
    {"TOTAL_SORT_TIME", &S::TOTAL_SORT_TIME},
    {"SORT_OVERFLOWS", &S::SORT_OVERFLOWS},
    {"INT_ROWS_DELETED", &S::INT_ROWS_DELETED},
    {"INT_ROWS_UPDATED", &S::INT_ROWS_UPDATED},
    {"INT_ROWS_INSERTED", &S::INT_ROWS_INSERTED},
    {"FETCH_COUNT", &S::FETCH_COUNT},
    {"STMT_USR_CPU_TIME_S", &S::STMT_USR_CPU_TIME_S},
    {"STMT_USR_CPU_TIME_MS", &S::STMT_USR_CPU_TIME_MS},
    {"STMT_SYS_CPU_TIME_S", &S::STMT_SYS_CPU_TIME_S},
    {"STMT_SYS_CPU_TIME_MS", &S::STMT_SYS_CPU_TIME_MS},
    {"STMT_ELAPSED_TIME_S", &S::STMT_ELAPSED_TIME_S},
    {"STMT_ELAPSED_TIME_MS", &S::STMT_ELAPSED_TIME_MS},
    {"POOL_DATA_L_READS", &S::POOL_DATA_L_READS},
    {"POOL_DATA_P_READS", &S::POOL_DATA_P_READS},
    {"POOL_INDEX_L_READS", &S::POOL_INDEX_L_READS},
    {"POOL_INDEX_P_READS", &S::POOL_INDEX_P_READS},
    {"POOL_XDA_L_READS", &S::POOL_XDA_L_READS},
    {"POOL_XDA_P_READS", &S::POOL_XDA_P_READS},
    {"POOL_TEMP_DATA_L_READS", &S::POOL_TEMP_DATA_L_READS},
    {"POOL_TEMP_DATA_P_READS", &S::POOL_TEMP_DATA_P_READS},
    {"POOL_TEMP_INDEX_L_READS", &S::POOL_TEMP_INDEX_L_READS},
    {"POOL_TEMP_INDEX_P_READS", &S::POOL_TEMP_INDEX_P_READS},
    {"POOL_TEMP_XDA_L_READS", &S::POOL_TEMP_XDA_L_READS},
    {"POOL_TEMP_XDA_P_READS", &S::POOL_TEMP_XDA_P_READS},
};

// Pairs a unit-of-work column with the QString member it fills. Unlike the statement table,
// UnitOfWorkSql also builds its select list from these entries.
struct UowText {
    const char* column;
    QString Tmon_get_unit_of_work::*field;
};
// Same as UowText for double members. UnitOfWorkSql selects these names and GetUnitOfWorkStatus
// reads them, so one entry adds both the column and its read.
struct UowNumber {
    const char* column;
    double Tmon_get_unit_of_work::*field;
};
using U = Tmon_get_unit_of_work;
// Text columns of the unit of work. They are read with ds.text by their lower-case names.
constexpr UowText kUowTexts[] = {
    {"service_superclass_name", &U::SERVICE_SUPERCLASS_NAME},
    {"service_subclass_name", &U::SERVICE_SUBCLASS_NAME},
    {"application_id", &U::APPLICATION_ID},
    {"workload_name", &U::WORKLOAD_NAME},
    {"workload_occurrence_state", &U::WORKLOAD_OCCURRENCE_STATE},
    {"client_wrkstnname", &U::CLIENT_WRKSTNNAME},
    {"client_acctng", &U::CLIENT_ACCTNG},
    {"client_userid", &U::CLIENT_USERID},
    {"client_applname", &U::CLIENT_APPLNAME},
    {"session_auth_id", &U::SESSION_AUTH_ID},
    {"client_hostname", &U::CLIENT_HOSTNAME},
    {"last_request_type", &U::LAST_REQUEST_TYPE},
    {"intra_parallel_state", &U::INTRA_PARALLEL_STATE},
};
// Numeric columns of the unit of work. Each is read with ds.real and stored as a double.
constexpr UowNumber kUowNumbers[] = {
    {"log_disk_wait_time", &U::LOG_DISK_WAIT_TIME},
    {"num_locks_held", &U::NUM_LOCKS_HELD},
    {"rqsts_completed_total", &U::RQSTS_COMPLETED_TOTAL},
    {"rows_modified", &U::ROWS_MODIFIED},
    {"rows_read", &U::ROWS_READ},
    {"rows_returned", &U::ROWS_RETURNED},
    {"tcpip_recv_volume", &U::TCPIP_RECV_VOLUME},
    {"tcpip_send_volume", &U::TCPIP_SEND_VOLUME},
    {"total_app_rqst_time", &U::TOTAL_APP_RQST_TIME},
    {"total_rqst_time", &U::TOTAL_RQST_TIME},
    {"total_cpu_time", &U::TOTAL_CPU_TIME},
    {"total_wait_time", &U::TOTAL_WAIT_TIME},
    {"total_section_sort_time", &U::TOTAL_SECTION_SORT_TIME},
    {"total_section_sort_proc_time", &U::TOTAL_SECTION_SORT_PROC_TIME},
    {"total_section_sorts", &U::TOTAL_SECTION_SORTS},
    {"total_sorts", &U::TOTAL_SORTS},
    {"post_threshold_sorts", &U::POST_THRESHOLD_SORTS},
    {"sort_overflows", &U::SORT_OVERFLOWS},
    {"total_section_time", &U::TOTAL_SECTION_TIME},
    {"total_section_proc_time", &U::TOTAL_SECTION_PROC_TIME},
    {"total_act_time", &U::TOTAL_ACT_TIME},
    {"total_act_wait_time", &U::TOTAL_ACT_WAIT_TIME},
    {"act_rqsts_total", &U::ACT_RQSTS_TOTAL},
    {"total_routine_time", &U::TOTAL_ROUTINE_TIME},
    {"uow_log_space_used", &U::UOW_LOG_SPACE_USED},
    {"lock_waits_global", &U::LOCK_WAITS_GLOBAL},
    {"lock_wait_time_global", &U::LOCK_WAIT_TIME_GLOBAL},
};
} // namespace

QString AgentStatementsSql(const QString& databaseName, const QString& member,
                           const QString& agentId) {
    QString text = QStringLiteral(
        "select SNAPSHOT_TIMESTAMP, DB_NAME, AGENT_ID, ROWS_READ, ROWS_WRITTEN, NUM_AGENTS, "
        "AGENTS_TOP, STMT_TYPE, STMT_OPERATION, SECTION_NUMBER, QUERY_COST_ESTIMATE, "
        "QUERY_CARD_ESTIMATE, DEGREE_PARALLELISM, STMT_SORTS, TOTAL_SORT_TIME, SORT_OVERFLOWS, "
        "INT_ROWS_DELETED, INT_ROWS_UPDATED, INT_ROWS_INSERTED, FETCH_COUNT, STMT_START, "
        "STMT_STOP, STMT_USR_CPU_TIME_S, STMT_USR_CPU_TIME_MS, STMT_SYS_CPU_TIME_S, "
        "STMT_SYS_CPU_TIME_MS, STMT_ELAPSED_TIME_S, STMT_ELAPSED_TIME_MS, BLOCKING_CURSOR, "
        "STMT_NODE_NUMBER, CURSOR_NAME, CREATOR, PACKAGE_NAME, STMT_TEXT, CONSISTENCY_TOKEN, "
        "PACKAGE_VERSION_ID, POOL_DATA_L_READS, POOL_DATA_P_READS, POOL_INDEX_L_READS, "
        "POOL_INDEX_P_READS, POOL_XDA_L_READS, POOL_XDA_P_READS, POOL_TEMP_DATA_L_READS, "
        "POOL_TEMP_DATA_P_READS, POOL_TEMP_INDEX_L_READS, POOL_TEMP_INDEX_P_READS, "
        "POOL_TEMP_XDA_L_READS, POOL_TEMP_XDA_P_READS, DBPARTITIONNUM from table(SNAP_GET_STMT(");
    // The database name is quoted; member and agentId go in as they stand.
    text += sql::Quote(databaseName) + QStringLiteral(",") + member +
            QStringLiteral(")) as T where 1 = 1 ");
    if (!agentId.isEmpty() && agentId.toDouble() != 0)
        text += QStringLiteral("  and  AGENT_ID = ") + agentId;
    return text + QStringLiteral("  WITH UR");
}

RowList<TStatement_Snaphot> GetAgentStatements(db::Connection& connection,
                                               const QString& databaseName, const QString& member,
                                               const QString& agentId) {
    return ReadRows<TStatement_Snaphot>(
        connection, AgentStatementsSql(databaseName, member, agentId),
        [](const db::Dataset& ds, TStatement_Snaphot& r) {
            r.SNAPSHOT_TIMESTAMP = ds.dateTime(QStringLiteral("SNAPSHOT_TIMESTAMP"));
            r.DB_NAME = ds.text(QStringLiteral("DB_NAME"));
            // The SNAPSHOT_TIMESTAMP and DB_NAME reads come first, then this loop fills every
            // numeric field from kStatementNumbers, including AGENT_ID, which is a double here.
            for (const StatementNumber& n : kStatementNumbers)
                r.*n.field = ds.real(QString::fromLatin1(n.column));
            r.STMT_TYPE = ds.text(QStringLiteral("STMT_TYPE"));
            r.STMT_OPERATION = ds.text(QStringLiteral("STMT_OPERATION"));
            r.STMT_START = ds.dateTime(QStringLiteral("STMT_START"));
            r.STMT_STOP = ds.dateTime(QStringLiteral("STMT_STOP"));
            // BLOCKING_CURSOR, STMT_NODE_NUMBER and DBPARTITIONNUM are narrowed from the dataset
            // integer to int.
            r.BLOCKING_CURSOR = int(ds.integer(QStringLiteral("BLOCKING_CURSOR")));
            r.STMT_NODE_NUMBER = int(ds.integer(QStringLiteral("STMT_NODE_NUMBER")));
            r.CURSOR_NAME = ds.text(QStringLiteral("CURSOR_NAME"));
            r.CREATOR = ds.text(QStringLiteral("CREATOR"));
            r.PACKAGE_NAME = ds.text(QStringLiteral("PACKAGE_NAME"));
            r.STMT_TEXT = ds.text(QStringLiteral("STMT_TEXT"));
            r.CONSISTENCY_TOKEN = ds.text(QStringLiteral("CONSISTENCY_TOKEN"));
            r.PACKAGE_VERSION_ID = ds.text(QStringLiteral("PACKAGE_VERSION_ID"));
            r.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}

// Builds the select list in three parts: the text columns, then uow_start_time, member and
// coord_member, then the numeric columns. This keeps the statement in step with the fill in
// GetUnitOfWorkStatus. handle is formatted by sql::Decimal and member by QString::number, so no
// quoting applies.
QString UnitOfWorkSql(int member, double handle) {
    QStringList columns;
    for (const UowText& t : kUowTexts)
        columns << QString::fromLatin1(t.column);
    columns << QStringLiteral("uow_start_time") << QStringLiteral("member")
            << QStringLiteral("coord_member");
    for (const UowNumber& n : kUowNumbers)
        columns << QString::fromLatin1(n.column);
    return QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM TABLE(MON_GET_UNIT_OF_WORK( ") + sql::Decimal(handle) +
           QStringLiteral(" ,") + QString::number(member) + QStringLiteral(")) AS t ") +
           QStringLiteral("with UR");
}

RowList<Tmon_get_unit_of_work> GetUnitOfWorkStatus(db::Connection& connection, int member,
                                                   double handle) {
    // Reads the same three groups of columns by name.
    return ReadRows<Tmon_get_unit_of_work>(
        connection, UnitOfWorkSql(member, handle),
        [](const db::Dataset& ds, Tmon_get_unit_of_work& r) {
            for (const UowText& t : kUowTexts)
                r.*t.field = ds.text(QString::fromLatin1(t.column));
            r.UOW_START_TIME = ds.dateTime(QStringLiteral("UOW_START_TIME"));
            // MEMBER and COORD_MEMBER are narrowed to qint16.
            r.MEMBER = qint16(ds.integer(QStringLiteral("MEMBER")));
            r.COORD_MEMBER = qint16(ds.integer(QStringLiteral("COORD_MEMBER")));
            for (const UowNumber& n : kUowNumbers)
                r.*n.field = ds.real(QString::fromLatin1(n.column));
        });
}

// Lock waits of one agent, with the held and the requested mode both decoded through LockModeCase.
// agentId is spliced with no empty check, unlike AgentStatementsSql, so the caller must pass a
// non-empty id.
QString AgentLockWaitsSql(const QString& databaseName, const QString& member,
                          const QString& agentId) {
    const QString db = sql::Quote(databaseName);
    // The scalar subquery takes the latest statement text (STMT_START desc, first row) of the
    // agent holding the lock. The join with SNAPAPPL_INFO on the holder's agent id keeps only
    // waits whose holder appears there.
    return QStringLiteral("SELECT LOCKS.SNAPSHOT_TIMESTAMP, LOCKS.AGENT_ID, SUBSECTION_NUMBER, "
                          "LOCK_MODE, ") +
           LockModeCase(QStringLiteral("LOCK_MODE"), QStringLiteral("LOCK_MODE_DESC")) +
           QStringLiteral(", LOCK_OBJECT_TYPE, AGENT_ID_HOLDING_LK, LOCK_WAIT_START_TIME, "
                          "LOCK_MODE_REQUESTED, ") +
           LockModeCase(QStringLiteral("LOCK_MODE_REQUESTED"),
                        QStringLiteral("LOCK_MODE_REQUESTED_DESC")) +
           QStringLiteral(", LOCK_ESCALATION, TABNAME, TABSCHEMA, TBSP_NAME, APPL_ID_HOLDING_LK, "
                          "LOCK_ATTRIBUTES, LOCK_CURRENT_MODE, LOCK_NAME, LOCK_RELEASE_FLAGS, "
                          "DATA_PARTITION_ID, LOCKS.DBPARTITIONNUM, EXECUTION_ID, (SELECT "
                          "STMT_TEXT FROM TABLE(SNAP_GET_STMT(") +
           db + QStringLiteral(",") + member +
           QStringLiteral(")) AS STMT WHERE STMT.AGENT_ID = agent_id_holding_lk  order by "
                          "STMT_START desc  fetch first 1 row only) STMT_TEXT ") +
           QStringLiteral("FROM ") + QStringLiteral("TABLE(SNAP_GET_LOCKWAIT(") + db +
           QStringLiteral(",") + member + QStringLiteral(")) AS LOCKS,   ") +
           QStringLiteral("SYSIBMADM.SNAPAPPL_INFO AS APPS   ") +
           QStringLiteral("where agent_id_holding_lk  = APPS.AGENT_ID and LOCKS.AGENT_ID = ") +
           agentId + QStringLiteral(" with UR");
}

RowList<TSnapshot_Lockwait> GetAgentLockWaits(db::Connection& connection,
                                              const QString& databaseName, const QString& member,
                                              const QString& agentId) {
    return ReadRows<TSnapshot_Lockwait>(
        connection, AgentLockWaitsSql(databaseName, member, agentId),
        [](const db::Dataset& ds, TSnapshot_Lockwait& r) {
            r.SNAPSHOT_TIMESTAMP = ds.dateTime(QStringLiteral("SNAPSHOT_TIMESTAMP"));
            // AGENT_ID and AGENT_ID_HOLDING_LK are read as reals here, while the application list
            // keeps AGENT_ID as text.
            r.AGENT_ID = ds.real(QStringLiteral("AGENT_ID"));
            r.SUBSECTION_NUMBER = ds.real(QStringLiteral("SUBSECTION_NUMBER"));
            // The EXECUTION_ID column goes into the EXECUTOR field.
            r.EXECUTOR = ds.text(QStringLiteral("EXECUTION_ID"));
            r.STMT_TEXT = ds.text(QStringLiteral("STMT_TEXT"));
            r.LOCK_MODE = ds.text(QStringLiteral("LOCK_MODE"));
            r.LOCK_MODE_DESC = ds.text(QStringLiteral("LOCK_MODE_DESC"));
            r.LOCK_OBJECT_TYPE = ds.text(QStringLiteral("LOCK_OBJECT_TYPE"));
            r.AGENT_ID_HOLDING_LK = ds.real(QStringLiteral("AGENT_ID_HOLDING_LK"));
            r.LOCK_WAIT_START_TIME = ds.dateTime(QStringLiteral("LOCK_WAIT_START_TIME"));
            r.LOCK_MODE_REQUESTED = ds.text(QStringLiteral("LOCK_MODE_REQUESTED"));
            r.LOCK_MODE_REQUESTED_DESC = ds.text(QStringLiteral("LOCK_MODE_REQUESTED_DESC"));
            r.LOCK_ESCALATION = int(ds.integer(QStringLiteral("LOCK_ESCALATION")));
            r.TABNAME = ds.text(QStringLiteral("TABNAME"));
            r.TABSCHEMA = ds.text(QStringLiteral("TABSCHEMA"));
            r.TBSP_NAME = ds.text(QStringLiteral("TBSP_NAME"));
            r.APPL_ID_HOLDING_LK = ds.text(QStringLiteral("APPL_ID_HOLDING_LK"));
            r.LOCK_ATTRIBUTES = ds.text(QStringLiteral("LOCK_ATTRIBUTES"));
            r.LOCK_CURRENT_MODE = ds.text(QStringLiteral("LOCK_CURRENT_MODE"));
            r.LOCK_NAME = ds.text(QStringLiteral("LOCK_NAME"));
            r.LOCK_RELEASE_FLAGS = ds.real(QStringLiteral("LOCK_RELEASE_FLAGS"));
            r.DATA_PARTITION_ID = int(ds.integer(QStringLiteral("DATA_PARTITION_ID")));
            r.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
        });
}

// Joined on the utility id as well as the partition: two utilities of one partition must
// not take each other's progress.
QString UtilitiesProgressSql() {
    // PROGRESS is completed/total × 100 as DEC(4,1), or 0 when the total is not positive; for
    // example, 250 of 1000 units gives 25.0. ELAPSED_TIME divides the difference by 60 for the
    // hours and keeps its remainder mod 60 for the minutes: 135 gives "2h15m" and 45 gives "45m".
    // Rows are ordered by partition, then by state.
    return QStringLiteral(
        "SELECT A.UTILITY_ID, UTILITY_TYPE, UTILITY_START_TIME, B.UTILITY_STATE, "
        "UTILITY_PRIORITY, PROGRESS_DESCRIPTION, UTILITY_DESCRIPTION, CASE WHEN "
        "PROGRESS_TOTAL_UNITS > 0 THEN CAST(CAST(PROGRESS_COMPLETED_UNITS AS "
        "DEC(20))/CAST(PROGRESS_TOTAL_UNITS AS DEC(20)) * 100 AS DEC(4,1)) ELSE 0 END  PROGRESS, "
        "b.SNAPSHOT_TIMESTAMP, PROGRESS_SEQ_NUM, A.DBPARTITIONNUM, PROGRESS_WORK_METRIC, "
        "PROGRESS_START_TIME , CASE WHEN TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  "
        "PROGRESS_START_TIME))  / 60 >= 1 THEN VARCHAR(TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  "
        "PROGRESS_START_TIME))  / 60)  || 'h' ||  VARCHAR( MOD(TIMESTAMPDIFF(4,CHAR(CURRENT "
        "TIMESTAMP -  PROGRESS_START_TIME)) ,60))  || 'm' ELSE VARCHAR( "
        "MOD(TIMESTAMPDIFF(4,CHAR(CURRENT TIMESTAMP -  PROGRESS_START_TIME)) ,60))  || 'm'  END "
        "ELAPSED_TIME FROM SYSIBMADM.SNAPUTIL A, SYSIBMADM.SNAPUTIL_PROGRESS B WHERE "
        "A.UTILITY_ID = B.UTILITY_ID AND A.DBPARTITIONNUM = B.DBPARTITIONNUM ORDER BY "
        "A.DBPARTITIONNUM,UTILITY_STATE  WITH UR");
}

RowList<TSnapshot_Utilities_Progress> GetUtilitiesProgress(db::Connection& connection) {
    return ReadRows<TSnapshot_Utilities_Progress>(
        connection, UtilitiesProgressSql(),
        [](const db::Dataset& ds, TSnapshot_Utilities_Progress& r) {
            r.SNAPSHOT_TIMESTAMP = ds.dateTime(QStringLiteral("SNAPSHOT_TIMESTAMP"));
            r.UTILITY_ID = int(ds.integer(QStringLiteral("UTILITY_ID")));
            r.UTILITY_TYPE = ds.text(QStringLiteral("UTILITY_TYPE"));
            r.UTILITY_STATE = ds.text(QStringLiteral("UTILITY_STATE"));
            r.UTILITY_DESCRIPTION = ds.text(QStringLiteral("UTILITY_DESCRIPTION"));
            r.UTILITY_START_TIME = ds.dateTime(QStringLiteral("UTILITY_START_TIME"));
            // START_TIME is a copy of UTILITY_START_TIME, so both fields hold the same value.
            r.START_TIME = r.UTILITY_START_TIME;
            r.PROGRESS_DESCRIPTION = ds.text(QStringLiteral("PROGRESS_DESCRIPTION"));
            r.PROGRESS_START_TIME = ds.dateTime(QStringLiteral("PROGRESS_START_TIME"));
            r.PROGRESS_WORK_METRIC = ds.text(QStringLiteral("PROGRESS_WORK_METRIC"));
            r.PROGRESS = ds.real(QStringLiteral("PROGRESS"));
            r.DBPARTITIONNUM = int(ds.integer(QStringLiteral("DBPARTITIONNUM")));
            r.UTILITY_PRIORITY = int(ds.integer(QStringLiteral("UTILITY_PRIORITY")));
            r.ELAPSED_TIME = ds.text(QStringLiteral("ELAPSED_TIME"));
        });
}

// Builds "FORCE APPLICATION (" + idList + ")", with idList used as given, for example "12, 15". It
// runs the command through the ADMIN_CMD procedure.
TCustomCommand ForceApplication(db::Connection& connection, const QString& idList) {
    // The closer is constructed before the call, so its destructor runs when the function returns,
    // after the catch, on both the success and the failure path.
    detail::ConnectionCloser closer(connection, AfterRead::Close);
    TCustomCommand command = NewCustomCommand();
    command.COMMAND = QStringLiteral("FORCE APPLICATION (") + idList + QStringLiteral(")");
    try {
        connection.callProcedure(QStringLiteral("ADMIN_CMD"), {command.COMMAND});
    } catch (const db::DbError& e) {
        command.EXCEPTIONMSG = e.message();
    }
    return command;
}
