#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The signals a running process ignores, from its status in /proc.
quint64 IgnoredSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

// Started as a shell starts it (every signal at its default), the program itself ignores
// SIGXFSZ, so a save past the file size limit fails as a write instead of ending it.
TEST(ProgramStart, TheProgramIgnoresTheFileSizeSignalFromItsStart) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../velquar");
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    // The test program ignores the signal itself; the child must not inherit that.
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());

    const quint64 bit = quint64(1) << (SIGXFSZ - 1);
    bool ignored = false;
    for (QDeadlineTimer deadline(120000); !ignored && !deadline.hasExpired();) {
        ignored = IgnoredSignals(process.processId()) & bit;
        if (!ignored && process.state() != QProcess::Running)
            break;
        QThread::msleep(20);
    }
    process.kill();
    process.waitForFinished();
    EXPECT_TRUE(ignored);
}

} // namespace
