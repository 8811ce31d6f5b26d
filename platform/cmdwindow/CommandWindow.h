#pragma once

#include <QString>

// The command window's stand-in where no DB2 client is installed: what its commands would
// print for the sample instance.
namespace cmdwindow {

// The text "db2 list db directory" prints: one entry per alias the sample instance serves.
QString ListDatabaseDirectory();

// The lines of text that contain pattern (case-sensitive), each ending in a line break,
// as "| findstr pattern" or "| grep pattern" leave them.
QString FilterLines(const QString& text, const QString& pattern);

} // namespace cmdwindow
