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

// The save file gives a file it creates the permissions the umask leaves, and one already
// there its own: a new file is first made empty with the permissions. Returns its name when
// it was made here.
QString CreateEmptyFile(const QString& fileName, QFileDevice::Permissions permissions) {
    if (!permissions || QFileInfo::exists(fileName))
        return {};
    const QString created = LinkedFile(fileName);
    return WriteNewFile(created, {}, permissions).isEmpty() ? created : QString();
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

QString WriteWholeFile(const QString& fileName, const QByteArray& bytes,
                       QFileDevice::Permissions newFilePermissions) {
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteInPlace(fileName, bytes);
    const QString created = CreateEmptyFile(fileName, newFilePermissions);
    const QString reason = SaveWhole(fileName, bytes);
    if (!reason.isEmpty() && !created.isEmpty())
        QFile::remove(created); // nothing is left behind
    return reason;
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
