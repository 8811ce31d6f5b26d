/*
 * Starts Xvfb in a child process and learns its display through a pipe. The child's write end is
 * passed with -displayfd, and the parent reads up to the newline the server writes once it takes
 * connections. The constructor leaves either display_ set or failure_ saying why, and adds the
 * log's text when the start fails. The destructor sends SIGTERM to the child and reaps it.
 */
#include "tests/desktop/VirtualXServer.h"

#include <QFile>
#include <QIODevice>
#include <QString>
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

// The server reads nothing (its input is a pipe already closed at the other end) and writes
// what it says to `log`, in the test's own folder.
[[noreturn]] void execServer(int displayFd, const QByteArray& log, int width, int height) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The read end of a pipe whose write end is closed at once reads end-of-file. If either the
    // pipe or the log cannot be opened, the child exits without writing a display.
    int nothing[2];
    const int written = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (::pipe(nothing) != 0 || written < 0)
        ::_exit(126);
    ::close(nothing[1]);
    ::dup2(nothing[0], STDIN_FILENO);
    ::dup2(written, STDOUT_FILENO);
    ::dup2(written, STDERR_FILENO);
    const std::string fd = std::to_string(displayFd);
    // Xvfb's WIDTHxHEIGHTxDEPTH form, for example 1024x768x24 for 1024 and 768.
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
    // Reads one byte per poll and stops on a poll timeout or failure, at end-of-file, or at a
    // newline. For example, the bytes '1' then '\n' give ":1".
    while (::poll(&wait, 1, kStartBoundMs) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    // An empty number, or one with no closing newline, returns empty.
    return number.isEmpty() || c != '\n' ? QByteArray() : ':' + number;
}

} // namespace

VirtualXServer::VirtualXServer(const QString& folder, int width, int height) {
    const QByteArray log = QFile::encodeName(folder + QStringLiteral("/xvfb.log"));
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        failure_ = "no pipe";
        return;
    }
    // The child closes the read end and never returns from execServer, which either execs or
    // exits.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(pipeFds[0]);
        execServer(pipeFds[1], log, width, height);
    }
    ::close(pipeFds[1]);
    if (pid_ < 0) {
        failure_ = "no fork";
        ::close(pipeFds[0]);
        return;
    }
    // The parent already closed its write end, so a child that dies without writing ends this read
    // at end-of-file rather than at the poll bound.
    display_ = readDisplay(pipeFds[0]);
    ::close(pipeFds[0]);
    if (display_.isEmpty()) {
        QFile said(QString::fromLocal8Bit(log));
        failure_ = "Xvfb did not start (the test set-up installs the package xvfb)";
        const QByteArray text = said.open(QIODevice::ReadOnly) ? said.readAll().trimmed() : "";
        if (!text.isEmpty())
            failure_ += ": " + text;
    }
}

VirtualXServer::~VirtualXServer() {
    // pid_ stays -1 when the pipe or the fork failed, so there is no child to stop.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Retries when a signal interrupts waitpid, so the child is reaped before the destructor
    // returns.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}
