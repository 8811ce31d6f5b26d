#pragma once

#include "shell/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Points the user's settings store at a fresh temporary folder for one test, so tests
// never read or write the real user's settings.
class SettingsSandbox {
public:
    SettingsSandbox() : previous(userScopePath()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // Points the store back where it was: a later test writing preferences would otherwise
    // make this folder again, outside any sandbox, and leave it behind.
    ~SettingsSandbox() {
        if (locked)
            setImmutable(storeFile(), false);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, previous);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;
    // The store's file, as the program names it (without reading it: it may be a pipe).
    static QString storeFile() { return UserSettingsFileName(); }
    // Puts a hand-edited store file in place.
    static void writeStoreFile(const QByteArray& text) {
        const QString name = storeFile();
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }
    // The copies the program kept aside of an unreadable store file.
    static QStringList keptAside() {
        const QFileInfo store(storeFile());
        QStringList names = store.dir().entryList({store.fileName() + ".unreadable-*"});
        for (QString& name : names)
            name = store.dir().filePath(name);
        return names;
    }
    // Makes every later write fail: the store's folder becomes a plain file.
    void breakStore() {
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        file.open(QIODevice::WriteOnly);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocked);
    }
    // Makes the store's file one that no write can replace: read-only, and for the
    // superuser (whom read-only files do not stop) immutable. False when the system
    // does not allow it.
    bool lockStoreFile() {
        const QString name = storeFile();
        QFile::setPermissions(name, QFile::ReadOwner);
        locked = geteuid() == 0 && setImmutable(name, true);
        QFile probe(name);
        return !probe.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    QTemporaryDir dir;

private:
    // The folder the settings class puts the user's files in, found without reading any.
    static QString userScopePath() {
        const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral(".sandbox-probe"), QStringLiteral("probe"));
        return QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
    }
    const QString previous;
    static bool setImmutable(const QString& fileName, bool on) {
        const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    bool locked = false;
};
