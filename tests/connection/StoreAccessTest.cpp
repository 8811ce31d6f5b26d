#include "shell/AppState.h"
#include "shell/FileLock.h"
#include "shell/Preferences.h"
#include "shell/SettingsFile.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/ReadHold.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/connection/StoreFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmallTmpfs.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QThread>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace conntest;

// The files, not links, under the folder that hold the password StoreAlpha stores.
std::string FilesHoldingThePassword(const QString& folder) {
    QStringList files = FilesHolding(folder, ScramblePassword(QStringLiteral("secret")).toUtf8());
    files.removeIf([](const QString& name) { return QFileInfo(name).isSymLink(); });
    return Listed(files);
}

struct stat StatOf(const QString& name) {
    struct stat info {};
    ::stat(QFile::encodeName(name).constData(), &info);
    return info;
}

const QString AlphaComment = DatabasesGroup + "/ALPHA/Comment";

// A store holding ALPHA's comment alone: values of one length make texts of one size.
QByteArray AlphaCommentText(const char* value) {
    return QByteArray("[101]\nDatabases\\ALPHA\\Comment=") + value + '\n';
}

// Puts the text in the store's place in one step, as another copy's save does; under the time
// given, when one is.
void PutInStoresPlace(const QString& store, const QByteArray& text,
                      const timespec* modified = nullptr) {
    const QByteArray next = QFile::encodeName(store + ".next");
    WriteFile(QFile::decodeName(next), text);
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        ::utimensat(AT_FDCWD, next.constData(), times, 0);
    }
    ::rename(next.constData(), QFile::encodeName(store).constData());
}

qint64 Milliseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// The store, with its folder, holding ALPHA's comment "first".
bool PutFirstStore(const QString& store) {
    return QDir().mkpath(QFileInfo(store).absolutePath()) &&
           WriteFile(store, AlphaCommentText("first"));
}

// Another copy's save of ALPHA's comment "third": 0 when saved.
int SaveThird() {
    return ChangeUserSettings([](QSettings& settings) { settings.setValue(AlphaComment, "third"); })
               ? 0
               : 1;
}

} // namespace

// Links are followed as the system follows them: a relative link from the real folder it lies
// in, so ".." after a linked folder leads out of the folder the link leads to. The save reads,
// locks and replaces that one file; nothing appears where the link's text, taken as a path,
// would lead.
TEST(StoreLinks, AreFollowedAsTheSystemFollowsThem) {
    struct Layout {
        const char* name;
        bool configurationFolderLinked; // "cfg" a link to "dot/config" holds the store
    };
    const Layout layouts[] = {
        {"a configuration folder reached through a link, the store a link up out of it", true},
        {"a store linked to a link in a linked folder, which leads up out of it", false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        const QDir dir(sandbox.dir.path());
        const QString file = dir.filePath("dot/shared/velquar.conf");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("dot/shared")));
        ASSERT_TRUE(WriteFile(file, "[101]\nDatabases\\BETA\\Username=b\n"));
        if (layout.configurationFolderLinked) {
            ASSERT_TRUE(QDir().mkpath(dir.filePath("dot/config/Norvane")));
            ASSERT_TRUE(QFile::link("dot/config", dir.filePath("cfg")));
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("cfg"));
            ASSERT_TRUE(QFile::link("../../shared/velquar.conf", SettingsSandbox::storeFile()));
        } else {
            ASSERT_TRUE(QDir().mkpath(dir.filePath("dot/links")));
            ASSERT_TRUE(QDir().mkpath(dir.filePath("Norvane")));
            ASSERT_TRUE(QFile::link("dot/links", dir.filePath("links")));
            ASSERT_TRUE(QFile::link("../shared/velquar.conf", dir.filePath("links/velquar.conf")));
            ASSERT_TRUE(QFile::link("../links/velquar.conf", SettingsSandbox::storeFile()));
        }
        const std::string link = LinkText(SettingsSandbox::storeFile());

        EXPECT_TRUE(StoreAlpha("through the links"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(), "through the links");
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA BETA");
        EXPECT_EQ(FilesHoldingThePassword(dir.path()), file.toStdString());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("shared")));
        EXPECT_EQ(LinkText(SettingsSandbox::storeFile()), link);
        EXPECT_EQ(Listed(QDir(dir.filePath("dot/shared"))
                             .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)),
                  "velquar.conf");
    }
}

// Two store files side by side in one folder of the sandbox, and the store's own folder.
class TwoStores : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(dir.filePath("stores")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Norvane")));
    }
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    const QDir dir{sandbox.dir.path()};
    const QString one = dir.filePath("stores/one.conf");
    const QString two = dir.filePath("stores/two.conf");
};

// A link pointed at another store while a save waits for the lock: the save looks again and
// changes the store the link now leads to, read and written whole; the first store stays byte
// for byte, and neither store's text lands in the other.
TEST_F(TwoStores, ALinkPointedElsewhereMeanwhileSendsTheSaveWhereItNowLeads) {
    ASSERT_TRUE(WriteFile(one, "[101]\nDatabases\\ONE\\Username=one\n"));
    ASSERT_TRUE(WriteFile(two, "[101]\nDatabases\\TWO\\Username=two\n"));
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(QFile::link("../stores/one.conf", store));
    const QByteArray oneBefore = ContentOf(one);
    // The link is pointed at the other store as the save takes the first store's lock.
    SetBeforeLockNamed([&] {
        if (LinkText(store) != "../stores/one.conf")
            return;
        QFile::remove(store);
        QFile::link("../stores/two.conf", store);
    });
    const bool written = StoreAlpha("after the link moved");
    SetBeforeLockNamed({});

    EXPECT_TRUE(written);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(ContentOf(one), oneBefore);
    EXPECT_FALSE(ContentOf(two).contains("ONE"));
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA TWO");
    EXPECT_EQ(FilesHoldingThePassword(dir.path()), two.toStdString());
}

// A store that is there but that this user may not read (one a save made as the superuser left
// to root, or one of mode 0000) is told once, with its name and why; the program runs on the
// defaults and writes nothing over it. The superuser reads any file: the copy that cannot read
// it then runs as another user.
TEST(UnreadableStore, IsToldOnceAndNeverWrittenOver) {
    SettingsSandbox sandbox;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    const QByteArray text = "[101]\nParameters\\usedb2clpsyntax=0\nDatabases\\ALPHA\\Username=a\n";
    ASSERT_TRUE(WriteFile(store, text));
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Root's file, as a save made with sudo leaves it; the folders let others through.
        ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), 0600), 0);
        for (const QString& folder : {sandbox.dir.path(), QFileInfo(store).absolutePath()})
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), 0), 0);
    }
    const auto body = [asRoot](ProgramCopy&) {
        if (asRoot && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        ScriptedDialogs dialogs;
        LoadUserPreferences();
        const bool onDefaults = App().preferences.usedb2clpsyntax;
        const bool empty = LoadStoredConnections().empty();
        const bool refused = !StoreAlpha("never");
        const bool switchRefused = !SetBoolParameter(pref::showDB2dbDirTip, false);
        const QString told = QStringLiteral("The settings file \"%1\" cannot be read (Permission "
                                            "denied): no preference or stored connection can be "
                                            "read from it or kept in it.")
                                 .arg(UserSettingsFileName());
        const QStringList expected = {told, RegistryWriteFailedText};
        return (onDefaults ? 0 : 1) | (empty ? 0 : 2) | (refused ? 0 : 4) |
               (switchRefused ? 0 : 8) | (dialogs.messages == expected ? 0 : 16);
    };
    ProgramCopy copy(body);
    EXPECT_EQ(copy.resultWithin(CopyHangMs), 0)
        << "1: not on the defaults, 2: connections read, 4: a save, 8: a switch stored, "
           "16: not told once as expected";
    ::chmod(QFile::encodeName(store).constData(), 0600);
    EXPECT_EQ(ContentOf(store), text);
    EXPECT_EQ(Listed(BesideTheStore()), "");
}

// A save made by the superuser leaves the store to its owner: the new text takes the old
// file's owner, group and permissions before it takes its place.
TEST(StoreOwner, ASaveMadeByTheSuperuserKeepsTheOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(StoreAlpha("the user's"));
    const QString store = SettingsSandbox::storeFile();
    ASSERT_EQ(::chown(QFile::encodeName(store).constData(), 65534, 65533), 0);

    EXPECT_TRUE(StoreAlpha("saved as root"));
    const struct stat after = StatOf(store);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65533u);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_TRUE(ContentOf(store).contains("saved as root"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// A copy stalled between making the lock file and naming itself in it looks, to another copy
// that has watched it stay empty long enough, like one that died there, and is robbed. It must
// then see that the lock is no longer its own and wait for it again, rather than save beside
// the robber: here the stalled copy goes on while the robber holds the lock, having read the
// store, and the robber waits to see whether the store changes under it before it saves.
// Both changes must be in the store.
TEST(StoreLock, ACopyRobbedBeforeNamingItselfWaitsAndLosesNothing) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(StoreAlpha("seeded"));
    ProgramCopy stalled([](ProgramCopy& self) {
        bool first = true;
        SetBeforeLockNamed([&] {
            if (!std::exchange(first, false))
                return;
            self.tell();
            self.waitGo();
        });
        return ChangeUserSettings([](QSettings& settings) {
            settings.setValue(DatabasesGroup + "/STALLED/Comment", "kept");
        })
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(stalled.told());
    const QString store = SettingsSandbox::storeFile();
    SetBeforeSettingsReplace([&] {
        const SettingsFileStamp read = StampSettingsFile(store);
        stalled.go();
        QElapsedTimer waited;
        waited.start();
        while (StampSettingsFile(store) == read && waited.elapsed() < 600)
            QThread::msleep(5);
    });
    const bool robberWrote = ChangeUserSettings(
        [](QSettings& settings) { settings.setValue(DatabasesGroup + "/ROBBER/Comment", "kept"); });
    SetBeforeSettingsReplace({});

    EXPECT_TRUE(robberWrote);
    EXPECT_EQ(stalled.resultWithin(CopyHangMs), 0);
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA ROBBER STALLED");
    EXPECT_EQ(Listed(BesideTheStore()), "");
}

// Reading again is asked of the file whose stamp the reader took: a file another copy put in
// its place since keeps its own time, which readers already tell from the old one.
TEST(StoreTimes, AReadAgainMovesOnlyTheTimeOfTheFileSeen) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(StoreAlpha("first"));
    const QString store = SettingsSandbox::storeFile();
    const SettingsFileStamp seen = StampSettingsFile(store);
    const QByteArray text = ContentOf(store);
    const QString next = store + ".next";
    ASSERT_TRUE(WriteFile(next, QByteArray(text).replace("first", "other")));
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(store).constData()),
              0);
    const SettingsFileStamp replaced = StampSettingsFile(store);

    MakeSettingsReadAgain(store, seen);
    EXPECT_TRUE(StampSettingsFile(store) == replaced);

    MakeSettingsReadAgain(store, replaced);
    const SettingsFileStamp moved = StampSettingsFile(store);
    EXPECT_GT(moved.modified.tv_sec * 1000 + moved.modified.tv_nsec / 1000000,
              replaced.modified.tv_sec * 1000 + replaced.modified.tv_nsec / 1000000);
}

// Whether a switch already holds the value is judged on what the store holds under the lock:
// a settings object's reading may be older than a text another copy put in place with the
// same size and time, and a switch judged on it would be reported stored and not be.
TEST(StoreTimes, ASwitchIsJudgedOnWhatTheStoreHoldsWhenItIsSet) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(SetBoolParameter(pref::showDB2dbDirTip, true));
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(OpenUserSettings()->value(ParametersGroup + "/" + pref::showDB2dbDirTip).toInt());
    // Another copy's text of the same size, under the same time.
    const struct stat before = StatOf(store);
    QByteArray text = ContentOf(store);
    text.replace("showDB2dbDirTip=1", "showDB2dbDirTip=0");
    ASSERT_TRUE(WriteFile(store, text));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(store).constData(), times, 0), 0);

    EXPECT_TRUE(SetBoolParameter(pref::showDB2dbDirTip, true));
    EXPECT_TRUE(ContentOf(store).contains("showDB2dbDirTip=1")) << ContentOf(store).data();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// Two stores in one folder (a link pointed from one to the other, or two configuration folders
// linked to stores side by side) take two locks: a save of one, under its own lock, leaves the
// scratch folder of a save of the other under way alone, and both saves land.
TEST_F(TwoStores, ASaveOfOneLeavesAWriteOfTheOtherUnderWayAlone) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other/Norvane")));
    ASSERT_TRUE(QFile::link("../stores/one.conf", SettingsSandbox::storeFile()));
    ASSERT_TRUE(QFile::link("../../stores/two.conf", dir.filePath("other/Norvane/velquar.conf")));
    ProgramCopy other([&](ProgramCopy& self) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("other"));
        SetBeforeSettingsReplace([&] {
            self.tell();
            self.waitGo();
        });
        return StoreAlpha("the other store's") ? 0 : 1;
    });
    ASSERT_TRUE(other.told());

    EXPECT_TRUE(StoreAlpha("this store's"));
    other.go();
    EXPECT_EQ(other.resultWithin(CopyHangMs), 0);
    EXPECT_TRUE(ContentOf(one).contains("this store's"));
    EXPECT_TRUE(ContentOf(two).contains("the other store's"));
    EXPECT_EQ(Listed(QDir(dir.filePath("stores"))
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)),
              "one.conf two.conf");
}

// Another copy puts its text in place just as the settings class has read the store and before
// it takes the file's size and time: the class keeps the old text under the new file's stamp,
// and would never read the new one. The reader sees the stamp change across its read and has
// the new text read.
TEST(StoreTimes, AReaderThatSawTheStoreReplacedAsItReadReadsTheNewText) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    ASSERT_TRUE(WriteFile(store, "[101]\nParameters\\showDB2dbDirTip=1\n"));
    bool replaced = false;
    AtEndOfNextRead(store, [&] {
        replaced = true;
        const QString next = store + ".next";
        WriteFile(next, "[101]\nParameters\\showDB2dbDirTip=0\n");
        ::rename(QFile::encodeName(next).constData(), QFile::encodeName(store).constData());
    });
    const int read =
        OpenUserSettings()->value(ParametersGroup + "/" + pref::showDB2dbDirTip).toInt();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(OpenUserSettings()->value(ParametersGroup + "/" + pref::showDB2dbDirTip).toInt(), 0);
}

// A reader that saw the store replaced as it read moves the new file's time forward so that the
// settings class reads it again. A writer that took the file's time just before would give its
// next text, of the same size, that same moved time, and the reader, having read the moved file,
// would keep its text for the writer's forever. The writer here took the time and is held just
// before its text takes the store's place; it goes on once the reader is done, or as soon as the
// reader opens the lock the writer holds to see who holds it. The reader then reads the writer's
// text, and so does its next read.
TEST(StoreTimes, AReadAgainGivesTheStoreNoTimeAWriterTookForItsNextText) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(PutFirstStore(store));
    ProgramCopy writer([&](ProgramCopy& self) {
        self.waitGo();
        bool watching = false;
        SetBeforeSettingsReplace([&] {
            const int lockOpened = ::inotify_init1(IN_CLOEXEC);
            watching =
                ::inotify_add_watch(lockOpened, QFile::encodeName(store + ".lock").constData(),
                                    IN_OPEN) >= 0;
            self.tell();
            self.waitGoOr(lockOpened);
            ::close(lockOpened);
        });
        const int saved = SaveThird();
        self.waitGo(); // the test's word, unread when the lock's opening let it go on
        return saved | (watching ? 0 : 2);
    });
    // Another copy's text, of the writer's size, takes the store's place as this copy reads it,
    // under a time ahead of the clock, as one written within the millisecond the writer makes its
    // own: the writer gives its text the time just past it, the time a read again gives.
    timespec ahead{};
    AtEndOfNextRead(store, [&] {
        ::clock_gettime(CLOCK_REALTIME, &ahead);
        ahead.tv_sec += 60;
        PutInStoresPlace(store, AlphaCommentText("other"), &ahead);
    });
    bool writerHeld = false;
    // This copy, having read, lets the writer save and waits until it is held.
    SetBeforeSettingsCheck([&] {
        writer.go();
        writerHeld = writer.told();
    });
    const QString read = OpenUserSettings()->value(AlphaComment).toString();
    SetBeforeSettingsCheck({});
    writer.go();

    ASSERT_TRUE(writerHeld);
    EXPECT_EQ(writer.resultWithin(CopyHangMs), 0) << "1: not saved, 2: the lock not watched";
    ASSERT_EQ(ContentOf(store), AlphaCommentText("third"));
    ASSERT_EQ(Milliseconds(StampSettingsFile(store).modified), Milliseconds(ahead) + 1);
    EXPECT_EQ(read.toStdString(), "third");
    EXPECT_EQ(OpenUserSettings()->value(AlphaComment).toString().toStdString(), "third");
}

// A reader that saw the store replaced as it read reads it again under the store's lock: a
// writer's text put in place as that second read ends would be kept, like the first one, as
// the read text under the new file's stamp, and this copy would never read the writer's text.
// Here a writer tries to save just as the second read has read the file: the lock is held, so
// it waits, looking at the lock, and saves once the read is done; the next read reads its text.
TEST(StoreTimes, AStoreReadAgainIsReadUnderTheLock) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(PutFirstStore(store));
    ProgramCopy writer([&](ProgramCopy& self) {
        self.waitGo();
        return SaveThird();
    });
    SettingsFileStamp replaced;
    bool readAgain = false;
    int savedDuringTheRead = -2;
    // Reads of the replaced file before the read again (the repair check's) are let by; the
    // read again comes once the reader moved the file's time.
    std::function<void()> atReadAgain = [&] {
        if (StampSettingsFile(store) == replaced)
            return AtEndOfNextRead(store, atReadAgain);
        readAgain = true;
        // The writer saves at once, unless it finds the lock held.
        OpenWatch lock(store + ".lock");
        writer.go();
        if (!lock.openedWithin(CopyHangMs))
            savedDuringTheRead = writer.resultWithin(CopyHangMs);
    };
    AtEndOfNextRead(store, [&] {
        PutInStoresPlace(store, AlphaCommentText("other"));
        replaced = StampSettingsFile(store);
        AtEndOfNextRead(store, atReadAgain);
    });
    const QString read = OpenUserSettings()->value(AlphaComment).toString();

    ASSERT_TRUE(readAgain) << "the store was not read again";
    EXPECT_EQ(savedDuringTheRead, -2) << "the writer saved as the store was read again";
    EXPECT_EQ(writer.resultWithin(CopyHangMs), 0);
    EXPECT_EQ(read.toStdString(), "other");
    ASSERT_EQ(ContentOf(store), AlphaCommentText("third"));
    EXPECT_EQ(OpenUserSettings()->value(AlphaComment).toString().toStdString(), "third");
}

// A reader that saw the store replaced as it read, while another copy holds the lock past the
// wait (stopped there), leaves the file's time alone: the holder may have taken that time for
// its next text, of the same size, and a text under the moved time would pass for the one the
// reader read. The holder's text brings a time of its own, which the next read reads.
TEST(StoreTimes, AReaderWithoutTheLockLeavesTheTimeToTheWriterHoldingIt) {
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(PutFirstStore(store));
    ProgramCopy writer([&](ProgramCopy& self) {
        self.waitGo();
        SetBeforeSettingsReplace([&] {
            self.tell();
            ::raise(SIGSTOP);
        });
        return SaveThird();
    });
    // Another copy's text takes the store's place as this copy reads it, under a time ahead of
    // the clock: the writer gives its own text the time just past it.
    timespec ahead{};
    ::clock_gettime(CLOCK_REALTIME, &ahead);
    ahead.tv_sec += 60;
    AtEndOfNextRead(store, [&] { PutInStoresPlace(store, AlphaCommentText("other"), &ahead); });
    // This copy, having read, lets the writer take the lock and its text the time, and stop.
    bool writerHeld = false;
    SetBeforeSettingsCheck([&] {
        writer.go();
        writerHeld = writer.told();
        writer.waitStopped();
    });
    OpenUserSettings();
    SetBeforeSettingsCheck({});
    const SettingsFileStamp afterRead = StampSettingsFile(store);
    writer.resume();

    ASSERT_TRUE(writerHeld);
    EXPECT_EQ(writer.resultWithin(CopyHangMs), 0);
    ASSERT_EQ(ContentOf(store), AlphaCommentText("third"));
    EXPECT_EQ(Milliseconds(afterRead.modified), Milliseconds(ahead))
        << "the time was moved without the lock";
    EXPECT_EQ(OpenUserSettings()->value(AlphaComment).toString().toStdString(), "third");
}

// Where no lock file can be made (a full file system), nobody writes the store: a reader that
// saw it replaced as it read moves its time without the lock, and reads the new text.
TEST(StoreTimes, AReaderOnAFullFileSystemReadsTheStoreAgainWithoutTheLock) {
    SmallTmpfs fs(16);
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, fs.path());
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(PutFirstStore(store));
    const QString next = store + ".other";
    ASSERT_TRUE(WriteFile(next, AlphaCommentText("other")));
    // The replaced text keeps its page under a name of its own: the file system stays full.
    ASSERT_EQ(::link(QFile::encodeName(store).constData(),
                     QFile::encodeName(store + ".first").constData()),
              0);
    const SmallTmpfs::Filled full(fs, 0);
    ASSERT_TRUE(full.ok);
    AtEndOfNextRead(store, [&] {
        ::rename(QFile::encodeName(next).constData(), QFile::encodeName(store).constData());
    });

    EXPECT_EQ(OpenUserSettings()->value(AlphaComment).toString().toStdString(), "other");
    EXPECT_EQ(OpenUserSettings()->value(AlphaComment).toString().toStdString(), "other");
    EXPECT_EQ(fs.freePages(), 0);
}
