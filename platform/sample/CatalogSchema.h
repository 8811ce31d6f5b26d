#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The shape of every object the stand-in serves: catalog views, administrative views,
// catalog tables and the tables behind table functions, with DB2 10.1's column names and
// types. Kept as data so later issues add objects by adding lines.
namespace sample::catalog {

enum class Access {
    Public,  // SELECT/EXECUTE granted to PUBLIC
    Monitor, // snapshot and monitor data: SYSADM, SYSCTRL, SYSMAINT or SYSMON
};

struct ColumnDef {
    QString name;
    QString db2Type; // as DB2 declares it, e.g. VARCHAR(128)
    bool hidden;     // backing column of a table function argument, not returned
};

struct ObjectDef {
    QString name; // SCHEMA.NAME
    std::vector<ColumnDef> columns;
    Access access;
};

// How a table function argument narrows the rows of its backing table.
enum class ArgKind {
    Database, // '' or NULL = connected database; another name gives no rows
    Member,   // -1 = current member, -2 = all, n = that member (filters the column)
    Filter,   // NULL or '' = all, otherwise equality on the column
    AuthId,   // like Filter, the ID folded to upper case as DB2 stores authorization IDs
    Ignored,
};

struct ArgDef {
    ArgKind kind;
    QString column;
};

struct FunctionDef {
    QString name;    // SYSPROC.NAME
    QString backing; // object holding its rows
    std::vector<ArgDef> args;
    int minArgs;
};

// A key the catalog is read by: an index on it keeps reads of a large catalog lookups.
struct IndexDef {
    QString object; // SCHEMA.NAME
    QStringList columns;
};

const std::vector<ObjectDef>& objects();
const std::vector<IndexDef>& indexes();
const std::vector<FunctionDef>& functions();
const ObjectDef* findObject(const QString& qualifiedName);
const FunctionDef* findFunction(const QString& name); // with or without SYSPROC.

// SQLite column type for a DB2 type: its affinity, after the DB2 type where the cursor needs it.
QString sqliteType(const QString& db2Type);
// CHAR, VARCHAR, CLOB and the like: compared with DB2's blank padding.
bool isCharacterType(const QString& db2Type);
// n for CHAR(n) (blank-padded on storage), else 0.
int fixedCharLength(const QString& db2Type);

} // namespace sample::catalog
