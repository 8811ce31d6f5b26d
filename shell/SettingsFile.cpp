#include "shell/SettingsFile.h"

#include "shell/FileLock.h"
#include "shell/WaitGuard.h"
#include "shell/WholeFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>
#include <QMetaType>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How long a write waits for another copy of the program to finish its own. A save takes
// milliseconds, but its syncs to a disk busy with other writes (a shared or network home
// folder, a backup running) can take tens of seconds; a holder still at it after a minute is
// stuck (its network folder gone), and the administrator is told rather than kept waiting.
constexpr int LockWaitMs = 60000;
// A holder that is stopped saves nothing until it is let go on: the wait for it is short.
constexpr qint64 StoppedHolderWaitMs = 2000;
constexpr int LockPollMs = 5;

using SettingsValues = std::map<QString, QVariant>;

SettingsValues AllValues(QSettings& settings) {
    SettingsValues values;
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    return values;
}

// Whether a value read back from the file is the one written: the file holds text, so a
// number comes back as its digits.
bool SameValue(const QVariant& written, const QVariant& read) {
    if (written == read)
        return true;
    static const int numbers[] = {QMetaType::Int, QMetaType::UInt, QMetaType::LongLong,
                                  QMetaType::ULongLong};
    return read.typeId() == QMetaType::QString &&
           std::find(std::begin(numbers), std::end(numbers), written.typeId()) !=
               std::end(numbers) &&
           written.toString() == read.toString();
}

bool ReadWholeFile(const QString& fileName, QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Lets the settings class apply the change to the file and write it; the values it held go to
// before, those it meant to write to meant.
bool WriteThroughSettings(const QString& fileName, const std::function<void(QSettings&)>& change,
                          SettingsValues& before, SettingsValues& meant) {
    QSettings settings(fileName, QSettings::IniFormat);
    before = AllValues(settings);
    change(settings);
    while (!settings.group().isEmpty())
        settings.endGroup();
    meant = AllValues(settings);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// The writer ends every line, the last one too: a text cut short just before its last line
// break reads back as the same keys and values.
bool EndsWhole(const QByteArray& text) {
    return text.isEmpty() || text.endsWith('\n');
}

// Whether the file reads back as exactly these keys and values. The settings class keeps
// what it wrote and reads a file of the same name again only when its size or time changed,
// so the file must bear a name it has not seen.
bool HoldsExactly(const QString& fileName, const SettingsValues& meant) {
    QSettings settings(fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    const SettingsValues read = AllValues(settings);
    return std::equal(meant.begin(), meant.end(), read.begin(), read.end(),
                      [](const auto& written, const auto& back) {
                          return written.first == back.first &&
                                 SameValue(written.second, back.second);
                      });
}

qint64 Milliseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Sets the open file's modification time past the one given, by the smallest step its file
// system keeps (settings objects compare times in milliseconds; one-second stamps round a
// smaller step away). False when it could not be moved.
bool MoveTimePast(int fd, const timespec& before) {
    static const qint64 stepsMs[] = {1, 1000, 2000};
    for (const qint64 step : stepsMs) {
        const qint64 ms = Milliseconds(before) + step;
        const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
        struct stat moved {};
        if (::futimens(fd, times) != 0 || ::fstat(fd, &moved) != 0)
            return false;
        if (Milliseconds(moved.st_mtim) > Milliseconds(before))
            return true;
    }
    return false;
}

// The wait for another copy's save, under the hourglass from the moment the lock is found
// taken: as long as a save may take on a busy disk, and short for a holder that is stopped.
class LockWait {
public:
    // Whether the holder of the lock has been waited for long enough.
    bool over(const QString& lockName) {
        if (!hourglass_)
            hourglass_.emplace();
        if (expired())
            return true;
        if (!LockHolderStopped(lockName)) {
            stopped_.invalidate();
            return false;
        }
        if (!stopped_.isValid())
            stopped_.start();
        return stopped_.hasExpired(StoppedHolderWaitMs);
    }
    bool expired() const { return deadline_.hasExpired(); }

private:
    const QDeadlineTimer deadline_{LockWaitMs};
    QElapsedTimer stopped_; // since the holder was first seen stopped
    std::optional<HourglassGuard> hourglass_;
};

// Takes the lock within the wait. A lock whose holder is gone is taken over; a live holder,
// even a stopped one, is never robbed, however old its lock.
SettingsLock TakeLock(FileLock& lock, LockWait& wait) {
    AbandonedLocks abandoned;
    for (;;) {
        switch (lock.tryTake()) {
        case FileLock::Attempt::Taken:
            // The guard the Qt lock class once made beside it, left by a writer killed then.
            RemoveUnheldLockFile(lock.fileName() + QStringLiteral(".rmlock"));
            return SettingsLock::Taken;
        case FileLock::Attempt::Failed:
            return SettingsLock::Unavailable;
        case FileLock::Attempt::Busy:
            break;
        }
        abandoned.clear(lock.fileName());
        if (wait.over(lock.fileName()))
            return SettingsLock::Held;
        QThread::msleep(LockPollMs);
    }
}

// The files a write makes in its scratch folder. The settings class and the lock class add
// their own beside them, named after them ("written.conf.lock", a save file's
// "written.conf.XXXXXX").
const QString WrittenName = QStringLiteral("written.conf");   // the settings class writes it
const QString CheckName = QStringLiteral("check.conf");       // then read back under this name
const QString ReplacedName = QStringLiteral("replaced.conf"); // a whole new text
const QString* const ScratchFiles[] = {&WrittenName, &CheckName, &ReplacedName};

bool IsScratchFile(const QFileInfo& entry) {
    if (!entry.isFile() || entry.isSymLink())
        return false;
    const QString name = entry.fileName();
    return std::any_of(std::begin(ScratchFiles), std::end(ScratchFiles), [&](const QString* own) {
        return name == *own || name.startsWith(*own + QLatin1Char('.'));
    });
}

// Whether the folder is one a write of ours left: named as a write names it, this user's and
// private to it, as made, and holding nothing but the files a write makes. A folder of the
// administrator's that merely bears such a name stays.
bool LeftByAWrite(const QFileInfo& folder) {
    static const QRegularExpression named(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.settings-write-[A-Za-z0-9]{6}")));
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (folder.isSymLink() || !folder.isDir() || !named.match(folder.fileName()).hasMatch() ||
        folder.ownerId() != ::geteuid() || (folder.permissions() & others) != 0)
        return false;
    const QFileInfoList inside =
        QDir(folder.absoluteFilePath())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(inside.begin(), inside.end(), IsScratchFile);
}

// The folder opened and locked (flock) for this process alone; -1 when another holds it.
int LockFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Scratch folders a killed writer left beside the file, each with a copy of the passwords.
// Called under the lock. A live write keeps its scratch folder locked: one of another store
// in the same folder, under that store's own lock, is left alone. Only the files a write
// makes are removed; a folder that holds anything else by then stays.
void RemoveDeadWritersScratch(const QString& folder) {
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral(".settings-write-*")},
                                   QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : found) {
        if (!LeftByAWrite(entry))
            continue;
        const int held = LockFolder(entry.absoluteFilePath());
        if (held < 0)
            continue;
        QDir scratch(entry.absoluteFilePath());
        for (const QFileInfo& file :
             scratch.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (IsScratchFile(file))
                scratch.remove(file.fileName());
        QDir(folder).rmdir(entry.fileName());
        ::close(held);
    }
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A scratch folder beside the file the write replaces, on the same file system, which the next
// write removes when this one dies. It is locked while in use; made again when a write of
// another store took it away before it was locked.
class Scratch {
public:
    explicit Scratch(const QString& target) {
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder))
            return;
        for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
            dir_ =
                std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.settings-write-XXXXXX"));
            if (!dir_->isValid())
                return;
            fd_ = LockFolder(dir_->path());
            if (fd_ >= 0 && !StillNamed(fd_, dir_->path())) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~Scratch() {
        dir_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool valid() const { return fd_ >= 0; }
    QString filePath(const QString& name) const { return dir_->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    int fd_ = -1;
};

// Gives the prepared file the target's permissions, owner and group, or a new file's (its
// owner's alone: it holds the passwords), and a time past the target's, so that settings
// objects that read the target read the new text. A save made by the superuser keeps the
// owner, who could not read the file otherwise.
QString TakeOverAttributes(const QString& prepared, const QString& target) {
    const QByteArray from = QFile::encodeName(prepared);
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    struct stat made {};
    bool done = ::fstat(fd, &made) == 0 &&
                ::fchmod(fd, exists ? existing.st_mode & 07777 : S_IRUSR | S_IWUSR) == 0;
    if (done && exists && (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid))
        done = ::fchown(fd, existing.st_uid, existing.st_gid) == 0 || ::geteuid() != 0;
    if (done && exists && Milliseconds(made.st_mtim) <= Milliseconds(existing.st_mtim))
        done = MoveTimePast(fd, existing.st_mtim);
    done = done && ::fsync(fd) == 0; // not found empty in the target's place after a crash
    const int error = errno;
    ::close(fd);
    return done ? QString() : SystemReason(error);
}

std::function<void()>& BeforeReplace() {
    static std::function<void()> observer;
    return observer;
}

// Puts the prepared file of a scratch folder in the target's place in one step.
QString PutInPlace(const QString& prepared, const QString& target) {
    const QFileInfo info(target);
    if (info.exists() && !(info.permissions() & QFile::WriteOwner))
        return SystemReason(EACCES); // also for the superuser
    if (const QString reason = TakeOverAttributes(prepared, target); !reason.isEmpty())
        return reason;
    if (BeforeReplace())
        BeforeReplace()();
    if (::rename(QFile::encodeName(prepared).constData(), QFile::encodeName(target).constData()) !=
        0)
        return SystemReason(errno);
    return {};
}

// Whether the change leaves every value as it was: nothing needs writing then.
bool ChangesNothing(const SettingsValues& before, const SettingsValues& meant) {
    return std::equal(before.begin(), before.end(), meant.begin(), meant.end(),
                      [](const auto& was, const auto& now) {
                          return was.first == now.first && SameValue(now.second, was.second);
                      });
}

// The change applied to the file, which the links to the store lead to and this copy holds
// the lock of.
bool ChangeLocked(const QString& file, const std::function<void(QSettings&)>& change) {
    if (!SettingsFileUsable(file))
        return false;
    QByteArray bytes;
    if (QFileInfo::exists(file) && !ReadWholeFile(file, bytes))
        return false;
    // Private, and on the file's own file system, which decides whether there is room.
    const Scratch scratch(file);
    if (!scratch.valid())
        return false;
    const QString written = scratch.filePath(WrittenName);
    const QString check = scratch.filePath(CheckName);
    SettingsValues before;
    SettingsValues meant;
    // The settings class skips a byte order mark when it reads, but takes it for a line of
    // its own, in error, when it writes.
    if (!WriteNewFile(written, WithoutByteOrderMark(bytes), QFile::ReadOwner | QFile::WriteOwner)
             .isEmpty() ||
        !WriteThroughSettings(written, change, before, meant))
        return false;
    if (ChangesNothing(before, meant))
        return true;
    if (!QFile::rename(written, check) || !ReadWholeFile(check, bytes) || !EndsWhole(bytes) ||
        !HoldsExactly(check, meant))
        return false;
    return PutInPlace(check, file).isEmpty();
}

// The file's identity, size and time, as the system finds it through the name.
SettingsFileStamp StampOf(const QByteArray& name, int fd = -1) {
    struct stat info {};
    if ((fd >= 0 ? ::fstat(fd, &info) : ::stat(name.constData(), &info)) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

} // namespace

bool SettingsFileStamp::operator==(const SettingsFileStamp& other) const {
    return found == other.found && device == other.device && inode == other.inode &&
           size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
}

bool SettingsFileUsable(const QString& fileName) {
    const QFileInfo info(fileName);
    return !info.exists() || info.isFile(); // a link that leads nowhere yet makes a new file
}

QByteArray WithoutByteOrderMark(const QByteArray& text) {
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

SettingsLock WithSettingsFileLocked(const QString& fileName,
                                    const std::function<void(const QString& file)>& work) {
    LockWait wait;
    // Beside the file the links lead to: stores that are links to one file share its lock,
    // and writes make their scratch folders there. Links pointed elsewhere while this copy
    // waited lead to another file, whose lock it then takes, within the same wait.
    for (;;) {
        const QString file = LinkedFile(fileName);
        const QString folder = QFileInfo(file).absolutePath();
        QDir().mkpath(folder);
        FileLock lock(file + QStringLiteral(".lock"));
        const SettingsLock taken = TakeLock(lock, wait);
        if (taken != SettingsLock::Taken)
            return taken;
        if (LinkedFile(fileName) == file) {
            RemoveDeadWritersScratch(folder);
            work(file);
            return taken;
        }
        if (wait.expired())
            return SettingsLock::Held;
    }
}

QString ReplaceSettingsFile(const QString& fileName, const QByteArray& bytes) {
    const QString target = LinkedFile(fileName);
    if (!SettingsFileUsable(target))
        return SystemReason(EINVAL);
    const Scratch scratch(target);
    if (!scratch.valid())
        return SystemReason(errno);
    const QString prepared = scratch.filePath(ReplacedName);
    const QString reason = WriteNewFile(prepared, bytes, QFile::ReadOwner | QFile::WriteOwner);
    return reason.isEmpty() ? PutInPlace(prepared, target) : reason;
}

bool ChangeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& change) {
    bool written = false;
    WithSettingsFileLocked(fileName,
                           [&](const QString& file) { written = ChangeLocked(file, change); });
    return written; // not when the lock could not be taken
}

void SetBeforeSettingsReplace(std::function<void()> observer) {
    BeforeReplace() = std::move(observer);
}

SettingsFileStamp StampSettingsFile(const QString& fileName) {
    return StampOf(QFile::encodeName(fileName));
}

void MakeSettingsReadAgain(const QString& fileName, const SettingsFileStamp& seen) {
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    // Another copy's text in its place since has a stamp of its own, which readers see.
    if (StampOf(name, fd) == seen)
        MoveTimePast(fd, seen.modified);
    ::close(fd);
}
