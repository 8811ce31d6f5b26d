#pragma once

#include <QSettings>
#include <QTemporaryDir>

// Points the user's settings store at a fresh temporary folder for one test, so tests
// never read or write the real user's settings.
class SettingsSandbox {
public:
    SettingsSandbox() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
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
