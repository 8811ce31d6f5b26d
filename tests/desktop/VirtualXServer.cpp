#include "tests/desktop/VirtualXServer.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only turns a server that never answers into a failure.
constexpr int kStartBoundMs = 120'000;

[[noreturn]] void execServer(int displayFd, int width, int height) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    const std::string fd = std::to_string(displayFd);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-nolisten", "unix",
             "-nolock", "-screen", "0", screen.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// The display number the server writes once it takes connections.
QByteArray readDisplay(int fd) {
    QByteArray number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, kStartBoundMs) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number.isEmpty() || c != '\n' ? QByteArray() : ':' + number;
}

} // namespace

VirtualXServer::VirtualXServer(int width, int height) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        failure_ = "no pipe";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(pipeFds[0]);
        execServer(pipeFds[1], width, height);
    }
    ::close(pipeFds[1]);
    if (pid_ < 0) {
        failure_ = "no fork";
        ::close(pipeFds[0]);
        return;
    }
    display_ = readDisplay(pipeFds[0]);
    ::close(pipeFds[0]);
    if (display_.isEmpty())
        failure_ = "Xvfb did not start (the test set-up installs the package xvfb)";
}

VirtualXServer::~VirtualXServer() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}
