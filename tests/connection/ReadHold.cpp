#include "tests/connection/ReadHold.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::atomic<bool> armed{false};
std::string watched;
std::function<void()> pending;

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction SystemRead() {
    static const auto next = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
    return next;
}

// Whether the open file is the watched one and has been read up to its end.
bool WatchedReadToItsEnd(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path);
    struct stat file {};
    return length > 0 && std::string(path, size_t(length)) == watched && ::fstat(fd, &file) == 0 &&
           ::lseek(fd, 0, SEEK_CUR) >= file.st_size;
}

} // namespace

void AtEndOfNextRead(const QString& fileName, std::function<void()> action) {
    watched = QFile::encodeName(QFileInfo(fileName).canonicalFilePath()).toStdString();
    pending = std::move(action);
    armed = true;
}

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    const ssize_t got = SystemRead()(fd, buffer, size);
    if (got >= 0 && armed && WatchedReadToItsEnd(fd)) {
        armed = false;
        std::exchange(pending, {})();
    }
    return got;
}
