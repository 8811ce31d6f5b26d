#include "shell/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Writes every byte; a short write is followed by a write of the rest, which fails with
// the system's reason. False when a write fails.
bool WriteAll(QFileDevice& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// A device or pipe cannot be replaced by a new file (that would remove the device): it is
// written in place.
QString WriteInPlace(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes))
        return file.errorString();
    return {};
}

QString SaveWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // Unbuffered: a buffered write that fails at commit is not always reported, and a short
    // write carries no reason until the next write of the rest fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!WriteAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString LinkedFile(const QString& fileName) {
    QFileInfo file(fileName);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

QString WriteWholeFile(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteInPlace(fileName, bytes);
    return SaveWhole(fileName, bytes);
}

QString WriteNewFile(const QString& fileName, const QByteArray& bytes,
                     QFileDevice::Permissions permissions) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions))
        return file.errorString();
    if (!WriteAll(file, bytes)) {
        const QString reason = file.errorString();
        file.remove();
        return reason;
    }
    return {};
}
