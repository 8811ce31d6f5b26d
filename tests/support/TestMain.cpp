#include "tests/support/TestRun.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

// Every test program but the desktop's runs on the offscreen platform, with one screen.
int main(int argc, char** argv) {
    QTemporaryDir platformDir;
    QFile screens(platformDir.filePath(QStringLiteral("screens.json")));
    const QByteArray layout = QByteArray(R"({"screens": [{"name": "laptop", "width": )") +
                              QByteArray::number(kScreenWidth) + R"(, "height": )" +
                              QByteArray::number(kScreenHeight) + "}]}";
    if (!screens.open(QIODevice::WriteOnly) || screens.write(layout) < 0)
        return 1;
    screens.close();
    return RunTestsOn("offscreen:configfile=" + screens.fileName().toLocal8Bit(), argc, argv);
}
