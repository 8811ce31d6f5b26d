#pragma once

#include <QThreadPool>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// How long a test waits at most for a copy to get somewhere or to end: twice the minute the
// program itself waits for another copy's save, so that on a machine busy with other work and
// writes only a hang reaches it.
inline constexpr int CopyHangMs = 120000;

// A copy of the program in a process of its own: a fork of this one, which ends with the
// body's result (0: all went well). It can tell the test once that it got somewhere.
class ProgramCopy {
public:
    explicit ProgramCopy(const std::function<int(ProgramCopy&)>& body) {
        if (::pipe(fds) != 0 || ::pipe(goFds) != 0)
            return;
        std::fflush(nullptr);
        forkAlone();
        if (pid == 0) {
            ::close(fds[0]);
            ::close(goFds[1]);
            ::_exit(body(*this));
        }
        ::close(fds[1]);
        ::close(goFds[0]);
    }
    ~ProgramCopy() {
        if (pid > 0 && !ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(fds[0]);
        ::close(goFds[1]);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // In the copy: tells the test.
    void tell() { (void)!::write(fds[1], "!", 1); }
    // In the test: whether the copy told within the time.
    bool told(int timeoutMs = CopyHangMs) {
        pollfd wanted{fds[0], POLLIN, 0};
        char byte = 0;
        return ::poll(&wanted, 1, timeoutMs) == 1 && ::read(fds[0], &byte, 1) == 1;
    }
    // In the test: lets a copy waiting for it go on.
    void go() { (void)!::write(goFds[1], "!", 1); }
    // In the copy: waits until the test lets it go on.
    void waitGo() {
        char byte = 0;
        (void)!::read(goFds[0], &byte, 1);
    }
    // In the copy: waits until the test lets it go on or the descriptor has something to read;
    // the test's word is left to read.
    void waitGoOr(int fd) {
        pollfd wanted[] = {{goFds[0], POLLIN, 0}, {fd, POLLIN, 0}};
        (void)!::poll(wanted, 2, -1);
    }
    // Its exit code, or -1 when it did not exit by itself within the time (it is killed then).
    int resultWithin(int timeoutMs) {
        for (int waited = 0; !ended && waited < timeoutMs; waited += 20) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                end(status);
            else
                ::usleep(20000);
        }
        if (!ended)
            kill();
        return exitCode;
    }
    // Its exit code, or -1 when it did not exit by itself.
    int result() {
        int status = 0;
        if (!ended && ::waitpid(pid, &status, 0) == pid)
            end(status);
        return exitCode;
    }
    void kill() {
        ::kill(pid, SIGKILL);
        ended = ::waitpid(pid, nullptr, 0) == pid;
    }
    // Waits until the copy has stopped itself, as under a debugger or a frozen desktop.
    void waitStopped() {
        int status = 0;
        ::waitpid(pid, &status, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status));
    }
    // Lets a stopped copy go on.
    void resume() { ::kill(pid, SIGCONT); }
    // Its state as the system shows it (S asleep, D waiting on a device, T stopped), 0 once
    // it cannot be read.
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (name) state ...": the name may hold blanks and brackets of its own.
        const std::string::size_type name = line.rfind(')');
        return name == std::string::npos || name + 2 >= line.size() ? 0 : line[name + 2];
    }

    pid_t pid = -1;

private:
    // A fork copies only this thread, with every lock as it stands: a copy would wait for
    // ever on work handed to pooled threads it does not have, or on a lock a thread held as
    // it ended. So the pooled threads are ended first, and the fork waits until they are gone.
    void forkAlone() {
        QThreadPool::globalInstance()->waitForDone();
        for (int waited = 0; waited < 5000 && threadsRunning() > 1; ++waited)
            ::usleep(1000);
        pid = ::fork();
    }
    static int threadsRunning() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Threads:", 0) == 0)
                return std::atoi(line.c_str() + 8);
        return 1;
    }

    // Once it ended, also for a second question.
    void end(int status) {
        ended = true;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int fds[2] = {-1, -1};
    int goFds[2] = {-1, -1};
    bool ended = false;
    int exitCode = -1;
};
