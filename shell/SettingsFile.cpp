#include "shell/SettingsFile.h"

#include "shell/WholeFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>
#include <QLockFile>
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
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// How long a write waits for another copy of the program to finish its own: the window
// waits with it, so not long.
constexpr int LockWaitMs = 2000;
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

// Lets the settings class apply the change to the file and write it; the values it meant to
// write go to meant.
bool WriteThroughSettings(const QString& fileName, const std::function<void(QSettings&)>& change,
                          SettingsValues& meant) {
    QSettings settings(fileName, QSettings::IniFormat);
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

// Settings objects keep what they read while the file's size and modification time stay the
// same: a new text of the same size written within the same clock tick would go unseen.
void MoveTimeForward(const QString& fileName, const QDateTime& before) {
    if (!before.isValid() || QFileInfo(fileName).lastModified() > before)
        return;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
}

// How long a lock file may name no holder before it counts as left by a dead writer: a live
// one writes its process id right after creating the file.
constexpr qint64 UnnamedLockAgeMs = 500;

// Whether the lock file names no holder, and has for longer than a live writer leaves it so: a
// writer killed between creating it and writing its process id leaves it empty.
bool Abandoned(const QString& lockName) {
    const QFileInfo info(lockName);
    if (!info.exists() || QLockFile(lockName).getLockInfo(nullptr, nullptr, nullptr))
        return false;
    return qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) >= UnnamedLockAgeMs;
}

// Removes an abandoned lock file under the lock beside it that keeps two copies from removing
// it at once, the one the lock class takes to remove the lock of a dead holder. That one may
// itself be abandoned, which would keep both from removing anything: it is cleared first.
// Removing fails while a live holder keeps the file open and locked, which it does before
// writing its id.
void ClearAbandonedLock(const QString& lockName, int depth) {
    const QString guardName = lockName + QStringLiteral(".rmlock");
    if (depth > 0 && Abandoned(guardName))
        ClearAbandonedLock(guardName, depth - 1);
    if (!Abandoned(lockName))
        return;
    QLockFile guard(guardName);
    guard.setStaleLockTime(0); // a live holder is never robbed, however old its lock
    if (guard.tryLock(0) && Abandoned(lockName))
        QLockFile(lockName).removeStaleLockFile();
}

// Takes the lock within a bounded wait. A lock whose holder is gone is taken over (the lock
// class itself does so when the holder's process is no longer running); a live holder, even
// a stopped one, is never robbed, however old its lock.
SettingsLock TakeLock(QLockFile& lock) {
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(LockWaitMs);
    for (;;) {
        if (lock.tryLock(0))
            return SettingsLock::Taken;
        if (lock.error() != QLockFile::LockFailedError)
            return SettingsLock::Unavailable;
        ClearAbandonedLock(lock.fileName(), 2);
        if (deadline.hasExpired())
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

// Scratch folders a killed writer left beside the file, each with a copy of the passwords.
// Called under the lock, when no other write is under way: they belong to nobody. Only the
// files a write makes are removed; a folder that holds anything else by then stays.
void RemoveDeadWritersScratch(const QString& folder) {
    const QFileInfoList found =
        QDir(folder).entryInfoList({QStringLiteral(".settings-write-*")},
                                   QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : found) {
        if (!LeftByAWrite(entry))
            continue;
        QDir scratch(entry.absoluteFilePath());
        for (const QFileInfo& file :
             scratch.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (IsScratchFile(file))
                scratch.remove(file.fileName());
        QDir(folder).rmdir(entry.fileName());
    }
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes what the system still holds of the file to the disk, so that a new file named in
// place of the old one is not found empty after a crash.
bool SyncToDisk(const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// A scratch folder beside the file the write replaces, on the same file system, which the next
// write removes when this one dies; none when it cannot be made.
std::unique_ptr<QTemporaryDir> NewScratch(const QString& target) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return nullptr;
    auto scratch =
        std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.settings-write-XXXXXX"));
    return scratch->isValid() ? std::move(scratch) : nullptr;
}

std::function<void()>& BeforeReplace() {
    static std::function<void()> observer;
    return observer;
}

// Puts the prepared file of a scratch folder in the target's place in one step. An existing
// file keeps its permissions; a new one is its owner's alone (it holds the passwords).
QString PutInPlace(const QString& prepared, const QString& target) {
    const QFileInfo info(target);
    if (info.exists() && !(info.permissions() & QFile::WriteOwner))
        return SystemReason(EACCES); // also for the superuser
    const QDateTime before = info.lastModified();
    const QByteArray from = QFile::encodeName(prepared);
    const QByteArray to = QFile::encodeName(target);
    struct stat existing {};
    const mode_t mode =
        ::stat(to.constData(), &existing) == 0 ? existing.st_mode & 07777 : S_IRUSR | S_IWUSR;
    if (::chmod(from.constData(), mode) != 0 || !SyncToDisk(prepared))
        return SystemReason(errno);
    if (BeforeReplace())
        BeforeReplace()();
    if (::rename(from.constData(), to.constData()) != 0)
        return SystemReason(errno);
    MoveTimeForward(target, before);
    return {};
}

bool ChangeLocked(const QString& fileName, const std::function<void(QSettings&)>& change) {
    if (!SettingsFileUsable(fileName))
        return false;
    QByteArray bytes;
    if (QFileInfo::exists(fileName) && !ReadWholeFile(fileName, bytes))
        return false;
    // Private, and on the file's own file system, which decides whether there is room.
    const QString target = LinkedFile(fileName);
    const auto scratch = NewScratch(target);
    if (!scratch)
        return false;
    const QString written = scratch->filePath(WrittenName);
    const QString check = scratch->filePath(CheckName);
    SettingsValues meant;
    // The settings class skips a byte order mark when it reads, but takes it for a line of
    // its own, in error, when it writes.
    if (!WriteNewFile(written, WithoutByteOrderMark(bytes), QFile::ReadOwner | QFile::WriteOwner)
             .isEmpty() ||
        !WriteThroughSettings(written, change, meant) || !QFile::rename(written, check) ||
        !ReadWholeFile(check, bytes) || !EndsWhole(bytes) || !HoldsExactly(check, meant))
        return false;
    return PutInPlace(check, target).isEmpty();
}

} // namespace

bool SettingsFileUsable(const QString& fileName) {
    const QFileInfo info(fileName);
    return !info.exists() || info.isFile(); // a link that leads nowhere yet makes a new file
}

QByteArray WithoutByteOrderMark(const QByteArray& text) {
    return text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
}

SettingsLock WithSettingsFileLocked(const QString& fileName, const std::function<void()>& work) {
    // Beside the file a link leads to: stores that are links to one file share its lock, and
    // writes make their scratch folders there.
    const QString target = LinkedFile(fileName);
    const QString folder = QFileInfo(target).absolutePath();
    QDir().mkpath(folder);
    QLockFile lock(target + QStringLiteral(".lock"));
    const SettingsLock taken = TakeLock(lock);
    if (taken != SettingsLock::Taken)
        return taken;
    RemoveDeadWritersScratch(folder);
    work();
    return taken;
}

QString ReplaceSettingsFile(const QString& fileName, const QByteArray& bytes) {
    const QString target = LinkedFile(fileName);
    if (!SettingsFileUsable(target))
        return SystemReason(EINVAL);
    const auto scratch = NewScratch(target);
    if (!scratch)
        return SystemReason(errno);
    const QString prepared = scratch->filePath(ReplacedName);
    const QString reason = WriteNewFile(prepared, bytes, QFile::ReadOwner | QFile::WriteOwner);
    return reason.isEmpty() ? PutInPlace(prepared, target) : reason;
}

bool ChangeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& change) {
    bool written = false;
    WithSettingsFileLocked(fileName, [&] { written = ChangeLocked(fileName, change); });
    return written; // not when the lock could not be taken
}

void SetBeforeSettingsReplace(std::function<void()> observer) {
    BeforeReplace() = std::move(observer);
}

void MakeSettingsReadAgain(const QString& fileName) {
    const QString target = LinkedFile(fileName);
    MoveTimeForward(target, QFileInfo(target).lastModified());
}
