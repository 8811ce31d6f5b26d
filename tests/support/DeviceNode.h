#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

// Character devices a test may need a node of: their numbers on Linux.
struct DeviceNumbers {
    unsigned major;
    unsigned minor;
};
inline constexpr DeviceNumbers NullDevice{1, 3};
inline constexpr DeviceNumbers ZeroDevice{1, 5};
inline constexpr DeviceNumbers FullDevice{1, 7};

// Makes a node of the device at the path, inside the test's own folder, so that a test never
// reads or writes a device of the machine: a fault that took such a node for a file would
// harm only the node. Empty on success, else why it could not be made (making a node needs the
// superuser, and a folder on a file system mounted without devices cannot use one); the test
// skips the case then.
inline std::string MakeDeviceNode(const QString& path, DeviceNumbers device) {
    if (::geteuid() != 0)
        return "making a device node needs the superuser";
    const QByteArray name = QFile::encodeName(path);
    if (::mknod(name.constData(), S_IFCHR | 0666, makedev(device.major, device.minor)) != 0 ||
        ::chmod(name.constData(), 0666) != 0) // the umask may have taken rights away
        return std::string("cannot make a device node: ") + std::strerror(errno);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const std::string reason =
            std::string("cannot open the device node: ") + std::strerror(errno);
        ::unlink(name.constData());
        return reason;
    }
    ::close(fd);
    return {};
}
