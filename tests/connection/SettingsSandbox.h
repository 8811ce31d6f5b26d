#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

// Points the user's settings store at a fresh temporary folder for one test, so tests
// never read or write the real user's settings.
class SettingsSandbox {
public:
    SettingsSandbox() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // The store's file, as the program names it.
    static QString storeFile() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Norvane", "velquar")
            .fileName();
    }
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
    QTemporaryDir dir;
};
