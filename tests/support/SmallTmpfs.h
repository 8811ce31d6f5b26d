#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A small tmpfs of its own for one scope, which can be filled up to its last pages: a real
// full filesystem. It is mounted in a private mount namespace of the calling thread, so
// nothing outside this process sees it. Mounting needs the right to (CAP_SYS_ADMIN); without
// it mounted() is false and skipReason() says why.
class SmallTmpfs {
public:
    explicit SmallTmpfs(int pages) {
        if (!mountPoint.isValid()) {
            reason = "no temporary folder to mount on";
            return;
        }
        if (!EnterPrivateMountNamespace(reason))
            return;
        const QByteArray options =
            "size=" + QByteArray::number(qint64(pages) * PageSize()) + ",mode=0700";
        if (::mount("vq-small-tmpfs", QFile::encodeName(path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            reason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        isMounted = true;
    }
    ~SmallTmpfs() {
        if (isMounted)
            ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return isMounted; }
    const std::string& skipReason() const { return reason; }
    QString path() const { return mountPoint.path(); }
    static qint64 PageSize() { return ::sysconf(_SC_PAGESIZE); }

    qint64 freePages() const {
        struct statvfs info {};
        if (::statvfs(QFile::encodeName(path()).constData(), &info) != 0)
            return -1;
        return qint64(info.f_bavail) * qint64(info.f_frsize) / PageSize();
    }

    // Fills the filesystem for its life, leaving the given number of pages free.
    class Filled {
    public:
        Filled(const SmallTmpfs& fs, qint64 pagesLeft)
            : name(QFile::encodeName(QDir(fs.path()).filePath(QStringLiteral("filler")))) {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0)
                return;
            const QByteArray page(PageSize(), 'f');
            qint64 size = 0;
            for (ssize_t n; (n = ::write(fd, page.constData(), page.size())) > 0;)
                size += n;
            // Gives back whole pages: the filler's last page may be partly used.
            const qint64 kept = (size / PageSize() - pagesLeft) * PageSize();
            ok = kept >= 0 && ::ftruncate(fd, kept) == 0 && fs.freePages() == pagesLeft;
            ::close(fd);
        }
        ~Filled() { ::unlink(name.constData()); }
        Filled(const Filled&) = delete;
        Filled& operator=(const Filled&) = delete;
        // Whether exactly the pages asked for are free.
        bool ok = false;

    private:
        QByteArray name;
    };

private:
    // Mounts made after this reach no other namespace. Entered once for the thread; a thread
    // that could not enter one mounts nothing.
    static bool EnterPrivateMountNamespace(std::string& reason) {
        static const std::string failure = []() -> std::string {
            if (::unshare(CLONE_NEWNS) != 0)
                return std::string("cannot enter a mount namespace of its own: ") +
                       std::strerror(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("cannot keep its mounts private: ") + std::strerror(errno);
            return {};
        }();
        reason = failure;
        return failure.empty();
    }

    QTemporaryDir mountPoint;
    bool isMounted = false;
    std::string reason;
};
