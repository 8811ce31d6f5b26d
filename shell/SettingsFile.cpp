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
#include <map>

namespace {

// How long a write waits for another copy of the program to finish its own: the window
// waits with it, so not long.
constexpr int LockWaitMs = 2000;
constexpr int LockPollMs = 50;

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

// Whether the lock file names no holder: a writer killed between creating it and writing its
// process id leaves it empty.
bool HolderUnknown(const QLockFile& lock) {
    return QFileInfo::exists(lock.fileName()) && !lock.getLockInfo(nullptr, nullptr, nullptr);
}

// Removing fails while a live holder keeps the file open and locked, which it does before
// writing its id; the second lock keeps two copies from removing it at once.
void RemoveUnownedLock(QLockFile& lock) {
    QLockFile removing(lock.fileName() + QStringLiteral(".rmlock"));
    if (removing.tryLock(0) && HolderUnknown(lock))
        lock.removeStaleLockFile();
}

// Takes the lock within a bounded wait. A lock whose holder is gone is taken over (the lock
// class itself does so when the holder's process is no longer running); a live holder, even
// a stopped one, is never robbed, however old its lock.
bool TakeLock(QLockFile& lock) {
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(LockWaitMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        if (HolderUnknown(lock))
            RemoveUnownedLock(lock);
        if (deadline.hasExpired())
            return false;
        QThread::msleep(LockPollMs);
    }
}

// Scratch folders a killed writer left beside the file, each with a copy of the passwords.
// Called under the lock, when no other write is under way: they belong to nobody.
void RemoveDeadWritersScratch(const QString& folder) {
    static const QRegularExpression ours(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.settings-write-[A-Za-z0-9]{6}")));
    const QFileInfoList found = QDir(folder).entryInfoList(
        {QStringLiteral(".settings-write-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : found)
        if (!entry.isSymLink() && ours.match(entry.fileName()).hasMatch())
            QDir(entry.absoluteFilePath()).removeRecursively();
}

} // namespace

QString ReplaceSettingsFile(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo target(fileName);
    if (target.exists() && !(target.permissions() & QFile::WriteOwner))
        return QString::fromLocal8Bit(std::strerror(EACCES)); // also for the superuser
    const QDateTime before = target.lastModified();
    // It holds the passwords: a new file is its owner's alone from the start.
    QString reason = WriteWholeFile(fileName, bytes, QFile::ReadOwner | QFile::WriteOwner);
    if (reason.isEmpty() && target.isFile()) // a device written in place keeps its times
        MoveTimeForward(fileName, before);
    return reason;
}

bool ChangeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& change) {
    // The settings class takes the same lock for its own writes.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!TakeLock(lock))
        return false;
    QByteArray bytes;
    if (QFileInfo::exists(fileName) && !ReadWholeFile(fileName, bytes))
        return false;
    // Beside the file, readable by its owner only: it holds the passwords, and one file
    // system decides whether there is room.
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    RemoveDeadWritersScratch(folder);
    const QTemporaryDir scratch(folder + QStringLiteral("/.settings-write-XXXXXX"));
    if (!scratch.isValid())
        return false;
    const QString written = scratch.filePath(QStringLiteral("written.conf"));
    const QString check = scratch.filePath(QStringLiteral("check.conf"));
    SettingsValues meant;
    if (!WriteNewFile(written, bytes, QFile::ReadOwner | QFile::WriteOwner).isEmpty() ||
        !WriteThroughSettings(written, change, meant) || !QFile::rename(written, check) ||
        !ReadWholeFile(check, bytes) || !EndsWhole(bytes) || !HoldsExactly(check, meant))
        return false;
    return ReplaceSettingsFile(fileName, bytes).isEmpty();
}
