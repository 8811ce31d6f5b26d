#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// An X server of the test program's own: Xvfb, listening only on an abstract socket and
// keeping no lock file, its log in `folder`, so that nothing of it lands outside the sandbox;
// it ends with the program.
class VirtualXServer {
public:
    VirtualXServer(const QString& folder, int width, int height);
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":n" once the server takes connections; empty if it could not start (`failure` says why).
    QByteArray display() const { return display_; }
    QByteArray failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    QByteArray display_;
    QByteArray failure_;
};
