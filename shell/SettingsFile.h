#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QSettings;

// Applies the change to the INI settings file and replaces the file with the result. The
// settings class never writes the file itself (a failed last write of its buffered save is
// not always reported): it writes a private scratch copy, which is read back and must hold
// every key and value the change meant; only then does that text replace the file, whole or
// not at all. A write that fails anywhere (disk full, file size limit, read-only file) leaves
// the file byte for byte as it was. False when nothing was written.
//
// The change is given what the file holds once the lock is taken, so it may read what other
// copies of the program wrote. Another copy writing at the same time is waited for, two
// seconds at most; a lock or scratch copy left by a writer that died is cleared away.
bool ChangeSettingsFile(const QString& fileName, const std::function<void(QSettings&)>& change);

// Replaces the settings file with the bytes through a temporary file beside it, or leaves it
// as it was; a file its owner made read-only is never written. The file's modification time
// moves forward, so that settings objects that read it before read it again. Returns an empty
// text on success, else the system's reason.
QString ReplaceSettingsFile(const QString& fileName, const QByteArray& bytes);
