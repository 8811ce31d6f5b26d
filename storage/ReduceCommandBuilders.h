#pragma once

#include <QString>

namespace db {
class Connection;
}

// Text of ALTER TABLESPACE ... REDUCE commands, read from how far a tablespace can
// shrink. Only reads; each call closes the connection, also when it fails (the database's
// error goes on to the caller). clpSyntax: db2 "..." and "#" comments; else ";" and "--".

// True when the monitor says the tablespace uses automatic storage.
bool IsAutoStorageTableSpace(db::Connection& connection, const QString& tablespace);

// One statement reducing an automatic-storage tablespace by its high water mark, in K;
// a comment when the monitor does not know the tablespace or nothing can be reduced.
void BuildReduceAutoStorageCommand(db::Connection& connection, const QString& tablespace,
                                   bool clpSyntax, QString& command);

// One statement with a REDUCE (ALL n) clause per DMS partition whose containers can each
// give back more than margin extents; a comment when no partition can.
void BuildReduceAllCommand(db::Connection& connection, const QString& tablespace, bool clpSyntax,
                           QString& command, double margin);
