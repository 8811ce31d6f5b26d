#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <map>
#include <sys/types.h>

// A lock file that one copy of the program at a time holds, made beside the file it guards.
// It names its holder as the Qt lock class does ("pid", application and host, one a line)
// and is held locked (flock) from right after it is made; a holder leaving removes only the
// lock file it made itself.
class FileLock {
public:
    explicit FileLock(QString fileName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Attempt {
        Taken,
        Busy,   // another copy holds it, or took it over meanwhile
        Failed, // the file could not be made or named (a full disk, a read-only folder)
    };
    Attempt tryTake();
    void release();
    const QString& fileName() const { return name_; }

private:
    QString name_;
    int fd_ = -1; // while taken
};

// Lock files left by writers that are gone, found while waiting for a lock: one naming a
// process that no longer runs, or one naming nobody that this copy has watched stay so, the
// same file, for longer than a live maker leaves it (by this copy's own clock: a file's time
// on a file system with one-second stamps says nothing of that).
class AbandonedLocks {
public:
    // Removes the lock file when it is abandoned; a live holder's file is never removed.
    void clear(const QString& lockName);

private:
    struct Watch {
        dev_t device = 0;
        ino_t inode = 0;
        QElapsedTimer since; // first seen naming nobody
    };
    std::map<QString, Watch> watched_;
};

// Whether the lock file names a holder on this machine that is stopped (by a signal, or at a
// debugger's breakpoint): it saves nothing until it is let go on, however long that takes.
bool LockHolderStopped(const QString& lockName);

// Removes a lock file that no live holder keeps locked or names: one an older way of taking
// the lock left, such as the guard the Qt lock class makes while it removes a lock.
void RemoveUnheldLockFile(const QString& lockName);

// Whether the open file is the one the name leads to now: not removed, nor put in its place by
// another.
bool StillNamed(int fd, const QString& name);

// Runs after a lock file is made and before it names its holder, for tests that stall a
// writer at that moment; none by default.
void SetBeforeLockNamed(std::function<void()> observer);
