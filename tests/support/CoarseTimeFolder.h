#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLatin1String>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ctime>
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

// A folder whose files keep their times in whole seconds: a small ext2 file system with
// 128-byte inodes (no room there for finer times), mounted from an image in the test's own
// folder. For a forked copy of the test only: the copy enters a mount namespace of its own,
// which dies with it, and reaches the loop driver through device nodes it makes in its own
// folder, never through the machine's.
class CoarseTimeFolder {
public:
    // The step that failed; a copy exits with it, and the test skips with SkipReason.
    enum Failure {
        Mounted = 0,
        NoNamespace = 40,
        NoLoopControl,
        NoFreeLoopDevice,
        NoLoopNode,
        NotAttached,
        MountRefused,
        FineTimes,
    };

    // Before the fork: makes the image of the file system. Empty on success, else why the test
    // cannot have one.
    static std::string MakeImage(const QString& image) {
        if (::geteuid() != 0)
            return "mounting a file system needs the superuser";
        QString tool;
        for (const char* folder : {"/usr/sbin", "/sbin"})
            if (QFileInfo(QLatin1String(folder) + QLatin1String("/mke2fs")).isExecutable()) {
                tool = QLatin1String(folder) + QLatin1String("/mke2fs");
                break;
            }
        if (tool.isEmpty())
            return "no mke2fs in /usr/sbin or /sbin to make an ext2 image with";
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(4 << 20))
            return "cannot make the image file";
        file.close();
        QProcess mke2fs;
        mke2fs.start(tool,
                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ext2"),
                      QStringLiteral("-I"), QStringLiteral("128"), QStringLiteral("-F"), image});
        if (!mke2fs.waitForFinished(120000) || mke2fs.exitStatus() != QProcess::NormalExit ||
            mke2fs.exitCode() != 0)
            return "mke2fs could not make the image: " +
                   mke2fs.readAllStandardError().trimmed().toStdString();
        return {};
    }

    // In the copy: mounts the image at the folder, an empty one of the test's.
    CoarseTimeFolder(const QString& image, const QString& folder)
        : mountPoint(QFile::encodeName(folder)),
          controlNode(QFile::encodeName(folder + QStringLiteral(".loop-control"))),
          loopNode(QFile::encodeName(folder + QStringLiteral(".loop"))),
          failed(setUp(QFile::encodeName(image))) {}
    ~CoarseTimeFolder() {
        if (isMounted && ::umount2(mountPoint.constData(), 0) != 0)
            ::umount2(mountPoint.constData(), MNT_DETACH);
        if (loop >= 0) {
            ::ioctl(loop, LOOP_CLR_FD, 0);
            ::close(loop);
        }
        if (control >= 0)
            ::close(control);
        ::unlink(loopNode.constData());
        ::unlink(controlNode.constData());
    }
    CoarseTimeFolder(const CoarseTimeFolder&) = delete;
    CoarseTimeFolder& operator=(const CoarseTimeFolder&) = delete;

    Failure failure() const { return failed; }

    // Why a copy that exited with the code could not have the folder; none for other codes.
    static const char* SkipReason(int exitCode) {
        switch (exitCode) {
        case NoNamespace:
            return "cannot enter a mount namespace of its own";
        case NoLoopControl:
            return "no loop device support: cannot make or open a loop-control node";
        case NoFreeLoopDevice:
            return "no loop device support: the loop driver has no free device";
        case NoLoopNode:
            return "no loop device support: cannot make or open a node of the free loop device";
        case NotAttached:
            return "cannot attach the image to a loop device";
        case MountRefused:
            return "the system refused to mount the ext2 image";
        case FineTimes:
            return "ext2 with 128-byte inodes keeps times finer than a second here";
        default:
            return nullptr;
        }
    }

private:
    static int OpenNode(const QByteArray& name, mode_t type, dev_t device) {
        if (::mknod(name.constData(), type | 0600, device) != 0)
            return -1;
        return ::open(name.constData(), O_RDWR | O_CLOEXEC);
    }

    Failure setUp(const QByteArray& image) {
        // Mounts made after this reach no other namespace, and go with this process.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return NoNamespace;
        control = OpenNode(controlNode, S_IFCHR, makedev(10, 237));
        if (control < 0)
            return NoLoopControl;
        const int imageFd = ::open(image.constData(), O_RDWR | O_CLOEXEC);
        // Another process may take the free device first: the driver is asked again then.
        for (int tries = 0; tries < 5 && imageFd >= 0 && loop < 0; ++tries) {
            const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0) {
                ::close(imageFd);
                return NoFreeLoopDevice;
            }
            ::unlink(loopNode.constData());
            const int fd = OpenNode(loopNode, S_IFBLK, makedev(7, number));
            if (fd < 0) {
                ::close(imageFd);
                return NoLoopNode;
            }
            if (::ioctl(fd, LOOP_SET_FD, imageFd) == 0)
                loop = fd;
            else
                ::close(fd);
        }
        if (imageFd >= 0)
            ::close(imageFd);
        // Released by the driver once unmounted, also when this copy dies before it detaches.
        loop_info64 info{};
        if (loop < 0 || ::ioctl(loop, LOOP_GET_STATUS64, &info) != 0)
            return NotAttached;
        info.lo_flags |= LO_FLAGS_AUTOCLEAR;
        if (::ioctl(loop, LOOP_SET_STATUS64, &info) != 0)
            return NotAttached;
        if (::mount(loopNode.constData(), mountPoint.constData(), "ext2", MS_NOSUID | MS_NODEV,
                    nullptr) != 0)
            return MountRefused;
        isMounted = true;
        return KeepsWholeSeconds() ? Mounted : FineTimes;
    }

    // Whether a time set to the nanosecond is kept without its fraction of a second.
    bool KeepsWholeSeconds() const {
        const QByteArray probe = mountPoint + "/time-probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const timespec times[2] = {{0, UTIME_OMIT}, {1600000000, 123456789}};
        struct stat kept {};
        const bool whole = fd >= 0 && ::futimens(fd, times) == 0 && ::fstat(fd, &kept) == 0 &&
                           kept.st_mtim.tv_sec == 1600000000 && kept.st_mtim.tv_nsec == 0;
        if (fd >= 0)
            ::close(fd);
        ::unlink(probe.constData());
        return whole;
    }

    QByteArray mountPoint;
    QByteArray controlNode;
    QByteArray loopNode;
    int control = -1;
    int loop = -1;
    bool isMounted = false;
    Failure failed;
};
