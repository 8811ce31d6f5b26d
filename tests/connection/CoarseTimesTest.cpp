#include "shell/Preferences.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/CoarseTimeFolder.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QLatin1Char>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a case goes on trying for a try that stays within one second: a busy machine may
// take many, so this only turns a hang into a failure.
constexpr int TryingMs = 180000;

const QString Switch = ParametersGroup + QLatin1Char('/') + pref::showDB2dbDirTip;

// The store as the program writes it with the switch at the value: both texts have one size,
// so only their times tell them apart.
QByteArray StoreText(char value) {
    return QByteArray("[101]\nParameters\\showDB2dbDirTip=") + value + '\n';
}

int ReadSwitch() {
    return OpenUserSettings()->value(Switch).toInt();
}

std::string BytesOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

time_t SecondOf(const QString& fileName) {
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_mtim.tv_sec : 0;
}

// The second the file system's clock shows now: a new file's time.
time_t FileSystemSecond(const QString& folder) {
    const QString probe = folder + QStringLiteral("/clock");
    const int fd =
        ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    const time_t second = SecondOf(probe);
    QFile::remove(probe);
    return second;
}

// Sleeps into the next second unless most of this one is left, so that a try fits in one.
void StartEarlyInASecond() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now); // the clock file times are taken from
    if (now.tv_nsec > 400000000)
        ::usleep(useconds_t((1000000000 - now.tv_nsec) / 1000 + 10000));
}

// Turns the switch off through the program's own road; true when it was written.
bool WriteHere() {
    return SetBoolParameter(pref::showDB2dbDirTip, false);
}

bool WriteInAnotherCopy() {
    ProgramCopy writer([](ProgramCopy&) { return WriteHere() ? 0 : 1; });
    return writer.resultWithin(CopyHangMs) == 0;
}

// A reader reads the store, then the switch is turned off within the same second, and the
// store is read again. False when the file system's clock passed a second meanwhile: the new
// text then has a later time anyway, and the try proves nothing.
bool TriedWithinOneSecond(const QString& folder, bool (*turnOff)()) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    const QString store = SettingsSandbox::storeFile();
    SettingsSandbox::writeStoreFile(StoreText('1'));
    const time_t before = SecondOf(store);
    EXPECT_EQ(ReadSwitch(), 1);
    EXPECT_TRUE(turnOff());
    if (FileSystemSecond(folder) != before)
        return false;
    EXPECT_EQ(BytesOf(store), StoreText('0').toStdString());
    EXPECT_EQ(ReadSwitch(), 0) << "the text read before the change was kept";
    return true;
}

// Runs in a forked copy, which alone sees the coarse file system; 0 when every check held.
int CheckOnCoarseTimes(const QString& image, const QString& mountPoint) {
    const CoarseTimeFolder coarse(image, mountPoint);
    if (coarse.failure() != CoarseTimeFolder::Mounted)
        return coarse.failure();
    const struct {
        const char* name;
        bool (*turnOff)();
    } cases[] = {
        {"written by the reader's own copy", WriteHere},
        {"written by another copy", WriteInAnotherCopy},
    };
    int folders = 0; // each try on a store of its own
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        int tries = 0;
        QElapsedTimer trying;
        trying.start();
        while (!done && trying.elapsed() < TryingMs) {
            StartEarlyInASecond();
            const QString folder = mountPoint + QLatin1Char('/') + QString::number(++folders);
            done = TriedWithinOneSecond(folder, c.turnOff);
            ++tries;
            QDir(folder).removeRecursively(); // the small file system holds no store of each try
        }
        EXPECT_TRUE(done) << "no try stayed within one second in " << tries << " tries";
    }
    return ::testing::Test::HasFailure() ? 1 : 0;
}

// Where file times are whole seconds (ext2 with 128-byte inodes), a change of one size written
// within the second of a reader's read is read back, not the text the settings class kept.
TEST(CoarseTimesTest, ChangeWithinTheSecondOfAReadIsReadBack) {
    SettingsSandbox sandbox;
    const QString image = sandbox.dir.filePath(QStringLiteral("ext2.img"));
    if (const std::string why = CoarseTimeFolder::MakeImage(image); !why.empty())
        GTEST_SKIP() << why;
    const QString mountPoint = sandbox.dir.filePath(QStringLiteral("coarse"));
    ASSERT_TRUE(QDir().mkdir(mountPoint));
    ScriptedDialogs dialogs; // a refused write tells, and must not wait for a click
    ProgramCopy copy([&](ProgramCopy&) {
        const int result = CheckOnCoarseTimes(image, mountPoint);
        std::fflush(nullptr); // the copy's failures, printed as they came
        return result;
    });
    // Each case tries for a while, and its last try may wait for a copy of its own.
    const int result = copy.resultWithin(2 * (TryingMs + CopyHangMs) + CopyHangMs);
    if (const char* why = CoarseTimeFolder::SkipReason(result))
        GTEST_SKIP() << why;
    EXPECT_EQ(result, 0) << "the copy's failures are printed above";
}

} // namespace
