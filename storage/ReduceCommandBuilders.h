#pragma once

#include <QString>

namespace db {
class Connection;
}

// ALTER TABLESPACE ... REDUCE commands, read from how far a tablespace can shrink. Only
// reads; each call closes the connection, also when it fails (the database's error goes on
// to the caller).

// What a builder found: the statement, or that nothing is reducible.
struct ReduceCommand {
    QString statement; // empty when nothing is reducible
    QString nothing;   // " No ... is reducible for tablespace NAME at this point"
    bool reducible() const { return !statement.isEmpty(); }
};

// True when the monitor says the tablespace uses automatic storage.
bool IsAutoStorageTableSpace(db::Connection& connection, const QString& tablespace);

// An automatic-storage tablespace reduced, in K, by the space above the high water mark
// that every member can give back; nothing reducible when the monitor does not know the
// tablespace or some member has nothing above its mark.
ReduceCommand ReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace);
// The statement that reads that space (the least over the members, in K).
QString ReclaimableSpaceSql(const QString& tablespace);
// One REDUCE (ALL n) clause per DMS partition whose containers can each give back more
// than margin extents; nothing reducible when no partition can.
ReduceCommand ReduceAllCommand(db::Connection& connection, const QString& tablespace,
                               double margin);

// A REDUCE as a script line: the statement in the form of clpSyntax (db2 '...' or ...;),
// or a comment saying that nothing is reducible.
QString ReduceCommandLine(const ReduceCommand& command, bool clpSyntax);

// The two builders with their result written as a script line.
void BuildReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace,
                                   bool clpSyntax, QString& command);
void BuildReduceAllCommand(db::Connection& connection, const QString& tablespace, bool clpSyntax,
                           QString& command, double margin);
