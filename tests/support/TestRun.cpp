#include "tests/support/TestRun.h"

#include "shell/Handler.h"
#include "shell/ProcessSetUp.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int RunTestsOn(const QByteArray& platform, int argc, char** argv) {
    SetUpProcess(); // as the program does
    qputenv("QT_QPA_PLATFORM", platform);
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
