#include "shell/FileLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How long a lock file may name nobody before it counts as left by a maker that died between
// making it and naming itself; a live maker names itself at once.
constexpr qint64 UnnamedLockMs = 500;

std::function<void()>& BeforeNamed() {
    static std::function<void()> observer;
    return observer;
}

// The file name of the program a process runs; empty when it cannot be told.
QByteArray ProgramOf(qint64 pid) {
    return QFile::encodeName(
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName());
}

QByteArray HolderText() {
    const qint64 pid = QCoreApplication::applicationPid();
    return QByteArray::number(pid) + '\n' + ProgramOf(pid) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// The whole text of the open file, from its start.
QByteArray TextOf(int fd) {
    QByteArray text;
    char buffer[512];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return text;
        text.append(buffer, got);
        at += got;
    }
}

// The process the text names, or 0 when it names none (a maker that has not named itself yet).
qint64 NamedHolder(const QByteArray& text) {
    const qsizetype end = text.indexOf('\n');
    bool ok = false;
    const qint64 pid = end < 0 ? 0 : text.left(end).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// Whether the text names a holder on another machine, whose processes cannot be seen here.
bool HeldElsewhere(const QByteArray& text) {
    const QByteArray host = text.split('\n').value(2);
    return !host.isEmpty() && host != QSysInfo::machineHostName().toUtf8();
}

// Whether the process the lock names has ended: it no longer runs, or its number now belongs
// to another program. A holder on another machine, or one that cannot be told, is live.
bool HolderGone(const QByteArray& text) {
    if (HeldElsewhere(text))
        return false;
    const qint64 pid = NamedHolder(text);
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    const QByteArray program = text.split('\n').value(1);
    const QByteArray running = ProgramOf(pid);
    return !program.isEmpty() && !running.isEmpty() && running != program;
}

// Removes the lock file open as fd, found abandoned with this text, unless meanwhile a holder
// locked it, or it was removed (and perhaps made anew), or it came to name its maker: a live
// maker locks it right after making it, and a remover holds that lock while it removes.
void RemoveIfStillAbandoned(const QString& name, int fd, const QByteArray& text) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, name) && TextOf(fd) == text)
        ::unlink(QFile::encodeName(name).constData());
}

class OpenFile {
public:
    explicit OpenFile(const QByteArray& name)
        : fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {}
    ~OpenFile() {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

} // namespace

FileLock::FileLock(QString fileName) : name_(std::move(fileName)) {}

FileLock::~FileLock() {
    release();
}

FileLock::Attempt FileLock::tryTake() {
    if (fd_ >= 0)
        return Attempt::Taken;
    const QByteArray name = QFile::encodeName(name_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? Attempt::Busy : Attempt::Failed;
    if (BeforeNamed())
        BeforeNamed()();
    // A copy removing it as abandoned holds its lock, or has taken it away already: this copy
    // then made it in vain.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Attempt::Busy;
    }
    const QByteArray text = HolderText();
    if (::write(fd, text.constData(), size_t(text.size())) != ssize_t(text.size())) {
        const int error = errno;
        if (StillNamed(fd, name_))
            ::unlink(name.constData());
        ::close(fd);
        errno = error;
        return Attempt::Failed;
    }
    if (!StillNamed(fd, name_)) {
        ::close(fd);
        return Attempt::Busy;
    }
    fd_ = fd;
    return Attempt::Taken;
}

void FileLock::release() {
    if (fd_ < 0)
        return;
    if (StillNamed(fd_, name_))
        ::unlink(QFile::encodeName(name_).constData());
    ::close(fd_);
    fd_ = -1;
}

void AbandonedLocks::clear(const QString& lockName) {
    const OpenFile lock(QFile::encodeName(lockName));
    struct stat file {};
    if (lock.fd < 0 || ::fstat(lock.fd, &file) != 0) {
        watched_.erase(lockName);
        return;
    }
    const QByteArray text = TextOf(lock.fd);
    if (NamedHolder(text) != 0) {
        watched_.erase(lockName);
        if (HolderGone(text))
            RemoveIfStillAbandoned(lockName, lock.fd, text);
        return;
    }
    Watch& watch = watched_[lockName];
    if (!watch.since.isValid() || watch.device != file.st_dev || watch.inode != file.st_ino) {
        watch = {file.st_dev, file.st_ino, {}};
        watch.since.start();
    }
    if (watch.since.elapsed() >= UnnamedLockMs)
        RemoveIfStillAbandoned(lockName, lock.fd, text);
}

bool LockHolderStopped(const QString& lockName) {
    const OpenFile lock(QFile::encodeName(lockName));
    if (lock.fd < 0)
        return false;
    const QByteArray text = TextOf(lock.fd);
    const qint64 pid = NamedHolder(text);
    if (pid == 0 || HeldElsewhere(text))
        return false;
    // "pid (name) state ...": the name may hold blanks and brackets of its own.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state >= 2 && state < line.size() && (line[state] == 'T' || line[state] == 't');
}

void RemoveUnheldLockFile(const QString& lockName) {
    const OpenFile lock(QFile::encodeName(lockName));
    if (lock.fd < 0)
        return;
    const QByteArray text = TextOf(lock.fd);
    if (NamedHolder(text) == 0 || HolderGone(text))
        RemoveIfStillAbandoned(lockName, lock.fd, text);
}

bool StillNamed(int fd, const QString& name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(name).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void SetBeforeLockNamed(std::function<void()> observer) {
    BeforeNamed() = std::move(observer);
}
