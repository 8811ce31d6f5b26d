#include "tests/desktop/VirtualXServer.h"
#include "tests/support/TestRun.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdio>

// These tests run the windows as on a desktop: on an X server, through Qt's xcb platform and
// the event dispatcher it chooses by default.
int main(int argc, char** argv) {
    // The desktop session's own folder: the server's log, and the files the platform keeps.
    QTemporaryDir session;
    VirtualXServer server(session.path(), kScreenWidth, kScreenHeight);
    if (server.display().isEmpty()) {
        std::fprintf(stderr, "no X server: %s\n", server.failure().constData());
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("XDG_RUNTIME_DIR", session.path().toLocal8Bit());
    return RunTestsOn("xcb", argc, argv);
}
