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
#include <string>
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
