#pragma once

#include <QString>
#include <QStringList>

// The local database directory as the DB2 command window lists it: the command writes the
// alias lines of "db2 list db directory" to a file in the user's local application-data
// folder, which is read back here.

// The pauses of the import, in milliseconds. The command window may return before its
// inner command has written the file, hence the waits.
struct DirectoryImportWaits {
    int afterDelete = 100;
    int afterCommand = 2000;
    int fileChecks = 10; // further checks after the first
    int betweenFileChecks = 1000;
    int beforeCheck = 2000;
    int beforeWindow = 2000;
};
const DirectoryImportWaits& ImportWaits();
// Tests shorten the waits; the default restores the real ones.
void SetImportWaits(const DirectoryImportWaits& waits = {});

// The user's local application-data folder, without a trailing separator; created when
// missing so that the command can write into it.
QString GetLocalAppDataFolder();
// The full path of db2dbList.txt.
QString ListFilePath();
// The path as messages show it, with the platform's separators.
QString ListFileDisplayPath();

// Lets the event loop run for the given time, or until a window is asked to close.
void WaitKeepingEventsAlive(int milliseconds);

// Deletes the list file when it exists (result: whether it was deleted), then waits.
bool DeleteListFile();
// The command line that has the command window write the list file.
QString ListCommandLine();
// Runs the listing in a hidden child process and returns its exit code, the event loop
// running meanwhile; non-zero when it cannot start. Where no DB2 client is installed the
// sample instance's stand-in writes the file and the result is 0.
int RunAndWait();
// True as soon as the list file exists: one check, then up to the configured number more.
bool WaitForListFile();
// True when no line of the file contains "Database", or when it cannot be opened.
bool ListFileHasNoDatabase();
// The aliases of the file, in file order; false when it cannot be opened.
bool ReadCatalogedAliases(QStringList& aliases);
