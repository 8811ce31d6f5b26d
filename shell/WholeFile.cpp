#include "shell/WholeFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

// The system's own bound on the links one name may pass through.
constexpr int MaxLinksFollowed = 40;

// The folder with every link and ".." in it resolved by the system; as written, cleaned,
// when it is not there (a new file in a folder still to be made).
std::string RealFolder(const std::string& folder) {
    if (folder.empty())
        return "/";
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return QFile::encodeName(QDir::cleanPath(QFile::decodeName(folder.c_str()))).toStdString();
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// The text of the link, when the name is one.
bool ReadLink(const std::string& name, std::string& target) {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t length = ::readlink(name.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || std::size_t(length) >= buffer.size())
        return false;
    target.assign(buffer.data(), std::size_t(length));
    return true;
}

} // namespace

QString LinkedFile(const QString& fileName) {
    // As the system follows them: each link's text is taken from the real folder the link
    // lies in, so ".." leaves that folder and not the path that named it.
    std::string path = QFile::encodeName(QFileInfo(fileName).absoluteFilePath()).toStdString();
    for (int step = 0; step < MaxLinksFollowed; ++step) {
        const std::string::size_type slash = path.rfind('/');
        const std::string name = path.substr(slash + 1);
        const std::string folder = RealFolder(path.substr(0, slash));
        path = folder + (folder == "/" ? "" : "/") + name;
        std::string target;
        if (!ReadLink(path, target))
            break;
        path = target.front() == '/' ? target : folder + "/" + target;
    }
    return QFile::decodeName(QByteArray::fromStdString(path));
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
