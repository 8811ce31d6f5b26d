#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The sample database defined once, as data. Catalog views, administrative views and
// monitoring rows are all derived from it (CatalogWriter), so they agree with each other.
namespace sample::model {

struct User {
    QString name; // upper case, as DB2 reports authorization IDs
    QString password;
    QStringList groups;
    bool sysadm = false;
};

struct Host {
    QString name;
    QList<int> partitions;
};

struct StorageGroup {
    QString name;
    QStringList paths;
    bool isDefault = false;
    QMap<QString, QString> pathStates{}; // a path's state other than IN_USE
};

struct PartitionGroup {
    QString name;
    bool allPartitions = true; // else only the catalog partition
    QList<int> partitions{};   // when set: these of the instance's partitions
    QMap<int, char> inUse{};   // a partition's IN_USE code other than Y
    QString owner = QStringLiteral("SYSIBM");
    char ownerType = 'S';
};

struct BufferPool {
    QString name;
    int pageSize = 4096;
    int npages = 1000; // -2 automatic size
    QString partitionGroup;
    int blockPages = 0;
    int blockSize = 0;
};

struct Tablespace {
    QString name;
    char type = 'D';     // D = DMS (incl. automatic storage), S = SMS
    char dataType = 'L'; // A regular, L large, T system temporary, U user temporary
    bool autoStorage = true;
    int pageSize = 4096;
    int extentSize = 32;
    int prefetchSize = 32;
    QString bufferPool;
    QString partitionGroup;
    QString storageGroup;
    qint64 totalPages = 8192; // per partition
    qint64 usedPages = 2048;
    // Options ALTER TABLESPACE changes.
    bool autoResize = false;
    qint64 maxSize = -1;      // bytes; -1: none
    qint64 increaseSize = -1; // bytes; -1: not set
    int increasePercent = -1;
    int fsCaching = 2; // 0 file system caching, 1 none, 2 the default
    // Figures of single partitions that differ from the derived ones (TablespaceFigures.h).
    QMap<int, qint64> totalPagesOn, usedPagesOn, pageTopOn;
    // The monitor's state and tracking state, and partitions where they differ.
    QString state = QStringLiteral("NORMAL");
    QString trackMod = QStringLiteral("CLEAN");
    QMap<int, QString> stateOn, trackModOn;
    // The table (schema.name) whose quiesce holds a QUIESCED state.
    QString quiescedBy;
    // A database managed tablespace without automatic storage on raw devices, not files.
    bool rawDevices = false;
};

struct Column {
    QString name;
    QString type; // DB2 type name: INTEGER, VARCHAR, DECIMAL, TIMESTAMP ...
    int length = 0;
    int scale = 0;
    bool nullable = true;
    QString defaultValue;
};

// The length DB2 stores for a type of fixed length (INTEGER 4, TIMESTAMP 10); 0 for others.
int FixedTypeLength(const QString& type);

struct Index {
    QString name;
    QStringList columns;   // "+COL" ascending, "-COL" descending
    char uniqueRule = 'D'; // D duplicates, U unique, P primary key
};

struct ForeignKey {
    QString name;
    QStringList columns;
    QString refSchema, refTable, refKey;
    char deleteRule = 'A';
};

struct Table {
    QString schema;
    QString name;
    char type = 'T'; // T table, V view, A alias, S materialized query table
    QString tablespace;
    QString indexTablespace;
    QString longTablespace;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    std::vector<ForeignKey> foreignKeys;
    QStringList checks; // check constraint texts, named CK_<table>_<n>
    qint64 card = 0;
    // Rows placed on each database partition by the first column's value (index =
    // partition); empty: the usual few rows wherever they hash.
    std::vector<int> rowsOnPartition;
    QString viewText;   // views
    QString baseSchema; // aliases
    QString baseName;
    QString remarks;
    // Options ALTER TABLE changes.
    bool isVolatile = false;
    bool appendMode = false;
    char compression = 'N'; // N none, V value, R row, B value and row
    char rowCompMode = ' '; // S static, A adaptive, blank without row compression
};

// One EXECUTE privilege on a routine.
struct RoutineGrant {
    QString grantee;
    char granteeType = 'U'; // U user, G group, R role
    char executeAuth = 'Y'; // Y held, G with grant option, N not held
};

struct Routine {
    QString schema, name;
    char type = 'P'; // P procedure, F function
    QString language = QStringLiteral("SQL");
    QString text;           // empty: the catalog holds no body (external routines)
    QString specificName;   // empty: SQL7nnnn, numbered in routine order
    char origin = 'Q';      // Q SQL body, E external
    char valid = 'Y';       // Y valid, N invalid, X inoperative
    QString implementation; // external: library!entry
    QString parameterStyle = QStringLiteral("SQL");
    char sqlAccess = 'M';    // CONTAINS_SQL: M modifies, R reads, C contains, N no SQL
    char functionType = 'S'; // S scalar, T table, C column
    QString parameters;      // the parameter types, e.g. "BIGINT, INTEGER"
    int resultSets = 0;
    QString remarks;
    std::vector<RoutineGrant> grants; // besides the owner's WITH GRANT OPTION
};

struct PackageStatement {
    int sectionNo = 1;
    QString text;
};

struct Package {
    QString schema, name;
    QString boundBy;
    QString isolation = QStringLiteral("CS");
    QString version;             // empty: the unversioned package
    char valid = 'Y';            // Y valid, N needs rebind, X inoperative
    char concurrentAccess = ' '; // U use currently committed, W wait for outcome, blank
    std::vector<PackageStatement> statements; // empty: two default cursor statements
};

struct Sequence {
    QString schema, name;
    qint64 start = 1, increment = 1;
    QString dataType = QStringLiteral("BIGINT"); // SMALLINT, INTEGER, BIGINT or DECIMAL
    int precision = 19;                          // 5, 10, 19, or the DECIMAL precision
    char seqType = 'S';                          // S sequence, I identity column, A alias
    qint64 maxValue = Q_INT64_C(9223372036854775807);
    qint64 cache = 20;
    bool cycle = false;
    std::optional<qint64> minValue;       // unset: the start value
    std::optional<qint64> nextCacheFirst; // unset: start + cache * increment
    bool order = false;
};

struct Module {
    QString schema, name;
    char type = 'M';              // M module, P PL/SQL package, A alias
    QString baseSchema, baseName; // aliases
    QString remarks;
};

// One dependency of a routine (by specific name), package, trigger or index on an object;
// for a detached table (L), one of its detached dependent tables.
struct Dependency {
    char dependentType = 'F'; // F routine, K package, B trigger, I index, L detached table
    QString schema, name;
    char baseType = 'T'; // the catalog's object type code of the base object
    QString baseSchema, baseName;
    QString version; // packages
};

struct Trigger {
    QString schema, name, tableSchema, tableName;
    char time = 'A';  // A after, B before, I instead of
    char event = 'I'; // I insert, U update, D delete
    QString text;
};

struct Role {
    QString name;
    QStringList grantees; // users
};

struct TableGrant {
    QString grantee;
    char granteeType = 'U';
    QString schema, table;
    QString privileges; // letters: C control, A alter, D delete, I index, N insert, R ref, S
                        // select, U update
};

struct Application {
    qint64 handle = 0; // agent id
    QString authId;
    QString applName;
    int status = 3; // sqlmon.h code: 3 UOW executing, 4 UOW waiting, 5 lock wait
    QString clientHost;
    QString executionId;
    qint64 clientPid = 0;
    int platform = 30; // Linux x86-64
    int coordPartition = 0;
    QString inputAlias;
};

// A statement an application runs or ran last (the statement snapshot).
struct Statement {
    qint64 agent = 0;
    QString operation; // FETCH, EXECUTE, OPEN ...
    QString text;
    QString start; // empty: not known
    bool running = false;
};

// An application's unit of work on a member other than its coordinator.
struct SubagentWork {
    qint64 agent = 0;
    int member = 0;
};

struct LockWait {
    qint64 waiter = 0;
    qint64 holder = 0;
    QString mode;      // held
    QString requested; // wanted
    QString schema, table, tablespace;
};

struct Utility {
    int id = 0;
    QString type; // BACKUP, LOAD, REORG ...
    QString description;
    int partition = 0;
    qint64 totalUnits = 0;
    qint64 completedUnits = 0;
};

struct HistoryEntry {
    int partition = 0;
    qint64 eid = 0;
    QString start, end; // yyyymmddhhmmss; end empty: still running
    char operation = 'B', operationType = 'F', objectType = 'D', deviceType = 'D';
    QString schema, table, comment, location;
    QString firstLog, lastLog, commandText, tablespaces; // tablespaces: ", "-separated
    char status = 'A';
    int sqlcode = 0; // a failed entry's SQLCA
    QString sqlState, sqlErrmc, sqlErrp;
};

// One activity of a workload occurrence, with what its details document holds.
struct Activity {
    qint64 handle = 0;
    int uow = 1, activity = 1;
    int partition = 0;
    QString type = QStringLiteral("READ_DML");
    QString state = QStringLiteral("EXECUTING");
    int nesting = 0;
    int serviceClass = 13;
    QString statement;                // empty: the document has no statement text
    qint64 actTime = 0, waitTime = 0; // milliseconds
    QString packageSchema = QStringLiteral("NULLID"), packageName = QStringLiteral("SYSSH200");
};

struct ConfigValue {
    QString name;
    QString value;
    QString datatype = QStringLiteral("INTEGER");
    QString deferred; // a change waiting for the next start; empty: the same as value
};

struct Database {
    QString alias = QStringLiteral("VQSAMPLE");
    QString name = QStringLiteral("VQSAMPLE");
    QString instance = QStringLiteral("db2inst1");
    QString path = QStringLiteral("/home/db2inst1/db2inst1/NODE0000/SQL00001/");
    QString createTime = QStringLiteral("2026-01-12 09:15:00.000000");
    std::vector<Host> hosts;
    std::vector<User> users;
    std::vector<StorageGroup> storageGroups;
    std::vector<PartitionGroup> partitionGroups;
    std::vector<BufferPool> bufferPools;
    std::vector<Tablespace> tablespaces;
    QStringList schemas; // user schemas (system schemas are added by the writer)
    std::vector<Table> tables;
    std::vector<Routine> routines;
    std::vector<Package> packages;
    std::vector<Sequence> sequences;
    std::vector<Trigger> triggers;
    std::vector<Module> modules;
    std::vector<Dependency> dependencies;
    std::vector<Role> roles;
    std::vector<TableGrant> tableGrants;
    std::vector<Application> applications;
    std::vector<Statement> statements;
    std::vector<LockWait> lockWaits;
    std::vector<SubagentWork> subagentWork;
    std::vector<Utility> utilities;
    std::vector<HistoryEntry> history;
    std::vector<Activity> activities;
    std::vector<ConfigValue> dbmConfig;
    std::vector<ConfigValue> dbConfig;
    std::vector<ConfigValue> registry;

    int partitionCount() const;
    QList<int> partitions() const;
    QString hostOf(int partition) const;
    // The partitions of a partition group that the instance has (at least the catalog's).
    QList<int> partitionsOf(const QString& group) const;
    // A buffer pool's id: its place in the list from 1; 0 for none.
    int bufferPoolId(const QString& name) const;
    const User* user(const QString& name) const;
    bool canMonitor(const QString& user) const;
    QString sysmonGroup() const;
};

// Routines, packages, sequences, modules and their dependencies (SchemaObjectsData.cpp).
void addSchemaObjects(Database& d);
// The objects of generated DDL: every kind of index and constraint, delimited names.
void addDdlObjects(Database& d);

// Storage groups, partition groups and buffer pools (GlobalObjectsData.cpp).
void addGlobalObjects(Database& d);

// States of the tablespaces other than normal (TablespaceStates.cpp).
void addTablespaceStates(Database& d);
// Tablespaces whose container space differs between partitions, on files and devices.
void addContainerLayouts(Database& d);
// Tables of every catalog type, awkward names, compression codes (TableKindsData.cpp).
void addTableKinds(Database& d);
// Tables whose rows lie evenly or skewed over the partitions (TableSpreadData.cpp).
void addTableSpread(Database& d);
// The tables of the foreign-key sample, names with quotes among them (ReferenceData.cpp).
void addReferenceTables(Database& d);
// A range-partitioned table whose data partitions lie in two tablespaces
// (TablespaceTablesData.cpp).
void addTablespaceTables(Database& d);

// Three weeks of recovery history and the running activities (HistoryActivitiesData.cpp).
void addRecoveryHistory(Database& d);
void addRunningActivities(Database& d);

// The pristine sample database with partitions on one host (1) or two hosts (4).
Database pristine(int partitionCount);

} // namespace sample::model
