#pragma once

#include "shell/Preferences.h"
#include "shell/SettingsFile.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

// What lies on disk around the settings store, for the tests of its files.
namespace conntest {

inline QByteArray ContentOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QDir StoreFolder() {
    return QFileInfo(SettingsSandbox::storeFile()).dir();
}

// The names in one line, for readable failures.
inline std::string Listed(const QStringList& names) {
    return names.join(' ').toStdString();
}

// Every file under the folder whose bytes hold the text.
inline QStringList FilesHolding(const QString& folder, const QByteArray& text) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (ContentOf(name).contains(text))
            found << name;
    }
    return found;
}

// Names beside the store but the store itself.
inline QStringList BesideTheStore() {
    QStringList names = StoreFolder().entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot);
    names.removeAll(QFileInfo(SettingsSandbox::storeFile()).fileName());
    return names;
}

// The text a link holds, empty when the name is no link.
inline std::string LinkText(const QString& name) {
    char text[4096];
    const ssize_t size = ::readlink(QFile::encodeName(name).constData(), text, sizeof text);
    return size < 0 ? std::string() : std::string(text, size_t(size));
}

// Every name in the folder, sorted.
inline QStringList NamesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

inline bool WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ALPHA stored with the password "secret" and the comment.
inline bool StoreAlpha(const QString& comment) {
    StoredConnectionList list;
    list.push_back(Entry("ALPHA", "db2inst1", "secret", comment));
    return SaveStoredConnections(list);
}

// The opens of a file from now on: a copy waiting for the store's lock opens the lock file to
// see who holds it. Nothing is watched when the file is not there.
class OpenWatch {
public:
    explicit OpenWatch(const QString& fileName) : fd(::inotify_init1(IN_CLOEXEC)) {
        watching = fd >= 0 &&
                   ::inotify_add_watch(fd, QFile::encodeName(fileName).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch() {
        if (fd >= 0)
            ::close(fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // Whether the file was opened within the time.
    bool openedWithin(int timeoutMs) {
        pollfd opened{fd, POLLIN, 0};
        return watching && ::poll(&opened, 1, timeoutMs) == 1;
    }

private:
    const int fd;
    bool watching = false;
};

// A copy of the program killed just before its new text (ALPHA's comment changed) takes the
// store's place: its scratch folder stays behind. False when it never got there.
inline bool KillAWriterAsItReplacesTheStore() {
    ProgramCopy killed([](ProgramCopy& self) {
        SetBeforeSettingsReplace([&] {
            self.tell();
            for (;;)
                ::pause();
        });
        ChangeUserSettings([](QSettings& settings) {
            settings.setValue(DatabasesGroup + "/ALPHA/Comment", "never stored");
        });
        return 1;
    });
    const bool there = killed.told();
    killed.kill();
    return there;
}

} // namespace conntest
