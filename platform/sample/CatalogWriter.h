#pragma once

#include "platform/sample/SampleDatabase.h"
#include "platform/sample/SampleInstance.h"

#include <QHash>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace sample {

// What tests switch: the release, HADR, the V97 snapshot function, the partition count.
struct Scenario {
    QString release = QStringLiteral("10.1");
    HadrScenario hadr;
    bool snapGetDbV97 = true;
    int partitions = 4;
};

// One prepared INSERT into a catalog object; columns set by name, the rest stay NULL.
class RowWriter {
public:
    RowWriter(sqlite3* db, const QString& object);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    RowWriter& set(const char* column, const QVariant& value); // column: a string literal
    RowWriter& set(const QString& column, const QVariant& value);
    void insert();

private:
    sqlite3_stmt* stmt_ = nullptr;
    QString object_;
    QHash<QString, int> index_;
    QHash<const char*, int> byAddress_;
    std::vector<QVariant> values_;
    std::vector<int> padTo_;          // CHAR(n): n; else 0
    std::vector<QVariant> neverNull_; // what an unset column gets
};

namespace writer {
// An index depends on the table it indexes (SYSCAT.INDEXDEP).
void writeIndexDependency(RowWriter& w, const QString& indexSchema, const QString& indexName,
                          char tableType, const QString& tableSchema, const QString& tableName);
// CREATE TABLE for every object of the catalog schema.
void createObjects(sqlite3* db);
// Empties every object and writes the rows derived from the database and scenario.
void writeAll(sqlite3* db, const model::Database& d, const Scenario& s);
// Writes the catalog and monitoring rows of tables [first, end) and applications [firstApp, end).
void writeTables(sqlite3* db, const model::Database& d, size_t first);
void writeApplications(sqlite3* db, const model::Database& d, size_t first);
// Routines, packages, sequences, modules and their dependencies (ObjectsWriter.cpp).
void writeSchemaObjects(sqlite3* db, const model::Database& d);
// Service classes, workloads, work classes and work actions (WlmWriter.cpp).
void writeWorkloadManagement(sqlite3* db);
// The DDL objects' details the model has no words for (DdlObjectsData.cpp).
void writeDdlDetails(sqlite3* db);
// Privileges of every kind for users, groups and roles, and the authorities of the ids
// that are not the model's users (GranteeData.cpp). Runs after the model's grants.
void writeGranteePrivileges(sqlite3* db);
// The catalog details of the tables of every type the model has no words for
// (TableKindsData.cpp).
void writeTableDetails(sqlite3* db);
// The data partitions and per-partition sizes of the range-partitioned table, and the
// states of a skewed table (TableSpreadData.cpp).
void writeTableSpread(sqlite3* db);
// The attached, being-attached and detached data partitions of the range-partitioned table, and
// the compression dictionaries of every data partition in both modes (DataPartitionData.cpp).
void writeDataPartitions(sqlite3* db);
// Runs statements separated by semicolons; a failure throws the system error.
void RunSampleScript(sqlite3* db, const char* sql);
// Triggers of every time, event and granularity (TableObjectsData.cpp).
void writeTableObjectDetails(sqlite3* db);
// Index statistics and a system-made index (TableIndexData.cpp); after writeDdlDetails.
void writeTableIndexDetails(sqlite3* db);
// Foreign keys across schemas, over several columns and to their own table, and checks
// (ReferenceData.cpp).
void writeTableReferences(sqlite3* db);
// Tables of other types in a tablespace and a lower-case range-partitioned table whose
// data partitions lie in two tablespaces (TablespaceTablesData.cpp).
void writeTablespaceTables(sqlite3* db);
// The temporary tables of the connected applications, their columns and monitor figures
// (TemporaryTablesData.cpp); written again whenever the applications are.
void writeTemporaryTables(sqlite3* db, const model::Database& d);
// Statements, lock waits and units of work of the applications.
void writeActivityMonitoring(sqlite3* db, const model::Database& d);
// Utilities, recovery history, the dynamic SQL cache and memory pools.
void writeOperations(sqlite3* db, const model::Database& d);
// DB2's own objects: default service classes, catalog views.
void writeSystemObjects(sqlite3* db);
// After applications come or go: every object derived from them, written again.
void rewriteApplicationObjects(sqlite3* db, const model::Database& d);
// Partition groups, buffer pools, storage paths and the buffer pool snapshot (GroupsWriter.cpp).
void writePartitionGroups(sqlite3* db, const model::Database& d);
void writeBufferPools(sqlite3* db, const model::Database& d);
void writeStoragePaths(sqlite3* db, const model::Database& d);
void writeBufferPoolSnapshot(sqlite3* db, const model::Database& d);
// One more step of read activity on every buffer pool and member: each read of the
// snapshot sees the counters grown.
void advanceBufferPoolActivity(sqlite3* db);
// After ALTER TABLESPACE: every storage object written again from the model.
void rewriteStorageObjects(sqlite3* db, const model::Database& d);
// After ALTER TABLE: the option columns of the table's SYSCAT.TABLES row.
void rewriteTableOptions(sqlite3* db, const model::Table& t);
} // namespace writer

} // namespace sample
