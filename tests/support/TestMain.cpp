#include "shell/Handler.h"
#include "shell/ProcessSetUp.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication on the offscreen platform.
int main(int argc, char** argv) {
    SetUpProcess(); // as the program does
    // One screen of a laptop's size, where a window sized to its contents meets the edges.
    QTemporaryDir platformDir;
    QFile screens(platformDir.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(R"({"screens": [{"name": "laptop", "width": 1366, "height": 768}]})") < 0)
        return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    DropInputForClosedWindows(); // as the program does
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    QApplication::setApplicationName(QStringLiteral("velquar-tests"));
    // No test reads or writes the real user's preferences and stored connections.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
