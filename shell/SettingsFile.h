#pragma once

#include <QByteArray>
#include <QString>
#include <ctime>
#include <functional>
#include <sys/types.h>

class QSettings;

// Whether the settings file can hold the settings: a regular file, a link to one, or nothing
// yet (a new file is made). Anything else there is never read nor written: a pipe blocks the
// read, a device such as the zero device never ends, and the null device keeps nothing.
bool SettingsFileUsable(const QString& fileName);

// The text as the settings class reads it: it skips a leading UTF-8 byte order mark.
QByteArray WithoutByteOrderMark(const QByteArray& text);

// What came of waiting for the lock every write of the settings file takes.
enum class SettingsLock {
    Taken,
    Held,        // another copy of the program kept it for the whole wait, or stopped with it
    Unavailable, // the lock file could not be made (a full disk, a read-only folder)
};
// Runs the work holding that lock, given the file the name leads to (links followed as the
// system follows them), which it is to read and write: the lock lies beside that file, and
// the name is looked up again once the lock is taken, in case its links were pointed
// elsewhere meanwhile. Another copy writing at the same time is waited for under the
// hourglass, as long as its save may take on a disk busy with other writes (a minute at most),
// and two seconds when that copy is stopped; a lock or scratch copy left by a writer that
// died is cleared away first. The work is done only when the lock was taken.
SettingsLock WithSettingsFileLocked(const QString& fileName,
                                    const std::function<void(const QString& file)>& work);

// Applies the change to the INI settings file and replaces the file with the result. The
// settings class never writes the file itself (a failed last write of its buffered save is
// not always reported): it writes a private scratch copy, which is read back and must hold
// every key and value the change meant; only then does that text replace the file, whole or
// not at all. A write that fails anywhere (disk full, file size limit, read-only file) leaves
// the file byte for byte as it was. False when nothing was written; a change that leaves
// every value as it was writes nothing, and is true.
//
// The change is given what the file holds once the lock is taken, so it may read what other
// copies of the program wrote.
bool ChangeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& change);

// Replaces the settings file with the bytes, or leaves it as it was; a file its owner made
// read-only is never written. The new text is made in a scratch folder beside the file and
// takes the file's place in one step, so a writer killed at any moment leaves the old file or
// the new one, and only its scratch folder, which the next write removes. The file keeps its
// owner and group, also when the superuser writes it, and its modification time moves
// forward, so that settings objects that read it before read it again.
// Call it holding the lock. Returns an empty text on success, else the system's reason.
QString ReplaceSettingsFile(const QString& fileName, const QByteArray& bytes);

// Runs just before a write's new text takes the file's place, for tests that stop a writer at
// that moment; none by default.
void SetBeforeSettingsReplace(std::function<void()> observer);

// What tells one text of the file from the next: the file itself, its size and its time.
struct SettingsFileStamp {
    bool found = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const SettingsFileStamp& other) const;
};
SettingsFileStamp StampSettingsFile(const QString& fileName);

// Moves the file's modification time forward, by a step its file system keeps, so that every
// settings object reads it again: the settings class may keep a text that another copy
// replaced while it was being read under the new file's size and time. Only while the file is
// still the one seen: a later text has a stamp of its own.
// Call it holding the lock: a writer that took the file's time just before gives its next
// text the time past it, the moved time.
void MakeSettingsReadAgain(const QString& fileName, const SettingsFileStamp& seen);
