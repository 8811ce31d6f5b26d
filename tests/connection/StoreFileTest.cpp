#include "shell/AppState.h"
#include "shell/Preferences.h"
#include "shell/SettingsFile.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/connection/StoreFiles.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace conntest;

// A store whose own name is a link to "dotfiles/velquar.conf" in the sandbox, directly or
// through a link in "links": the file and the administrator's files beside it.
struct DotfilesStore {
    explicit DotfilesStore(const SettingsSandbox& sandbox, bool chained = false)
        : folder(sandbox.dir.filePath("dotfiles")), file(folder + "/velquar.conf"),
          middle(chained ? sandbox.dir.filePath("links/velquar.conf") : QString()) {
        const QString store = SettingsSandbox::storeFile();
        made = QDir().mkpath(folder) && QDir().mkpath(QFileInfo(store).absolutePath()) &&
               (!chained || (QDir().mkpath(QFileInfo(middle).absolutePath()) &&
                             QFile::link("../dotfiles/velquar.conf", middle))) &&
               QFile::link(chained ? "../links/velquar.conf" : "../dotfiles/velquar.conf", store);
    }
    QString folder;
    QString file;
    QString middle; // the link between, when chained
    bool made = false;
};

// A copy killed as its new text replaces the store leaves its scratch folder, with the
// passwords, beside the file the store's link (or chain of links) leads to. Whatever the next
// write is, it removes that folder and nothing else there: the administrator's own files stay
// byte for byte.
TEST(StoreFileTest, TheNextSaveClearsAKilledWritersScratchBesideTheLinkedFile) {
    const std::pair<const char*, std::function<bool()>> nextSaves[] = {
        {"a stored connection", [] { return StoreAlpha("stored again"); }},
        {"a preference", [] { return SetBoolParameter(pref::usedb2clpsyntax, true); }},
        {"a deleted connection",
         [] { return DeleteStoredConnectionKey("ALPHA") == DeleteOutcome::Deleted; }},
    };
    for (const auto& [name, save] : nextSaves)
        for (const bool chained : {false, true}) {
            SCOPED_TRACE(std::string(name) +
                         (chained ? ", through a chain of links" : ", through a link"));
            SettingsSandbox sandbox;
            ScriptedDialogs dialogs;
            const DotfilesStore dotfiles(sandbox, chained);
            ASSERT_TRUE(dotfiles.made);
            ASSERT_TRUE(StoreAlpha("seeded"));
            const QByteArray seeded = ContentOf(dotfiles.file);
            const std::pair<QString, QByteArray> theirs[] = {
                {"velquar.conf.backup", seeded},
                {".profile", "export EDITOR=vi\n"},
            };
            for (const auto& [own, bytes] : theirs)
                ASSERT_TRUE(WriteFile(QDir(dotfiles.folder).filePath(own), bytes));

            ASSERT_TRUE(KillAWriterAsItReplacesTheStore());
            const QStringList scratch =
                QDir(dotfiles.folder)
                    .entryList({".settings-write-??????"}, QDir::Dirs | QDir::Hidden);
            ASSERT_EQ(scratch.size(), 1) << Listed(NamesIn(dotfiles.folder));
            ASSERT_TRUE(QFile::exists(dotfiles.folder + '/' + scratch[0] + "/check.conf"));
            ASSERT_EQ(ContentOf(dotfiles.file).toStdString(), seeded.toStdString());

            EXPECT_TRUE(save());
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            EXPECT_EQ(Listed(NamesIn(dotfiles.folder)),
                      Listed({".profile", "velquar.conf", "velquar.conf.backup"}));
            for (const auto& [own, bytes] : theirs)
                EXPECT_EQ(ContentOf(QDir(dotfiles.folder).filePath(own)).toStdString(),
                          bytes.toStdString())
                    << own.toStdString();
            if (chained) {
                EXPECT_EQ(Listed(NamesIn(QFileInfo(dotfiles.middle).absolutePath())),
                          "velquar.conf");
                EXPECT_EQ(LinkText(dotfiles.middle), "../dotfiles/velquar.conf");
            }
            EXPECT_EQ(LinkText(SettingsSandbox::storeFile()),
                      chained ? "../links/velquar.conf" : "../dotfiles/velquar.conf");
        }
}

// Folders beside the store named as a write's scratch folder is: the next save removes the one
// a write left, which is this user's alone and holds nothing but the files a write makes (the
// settings class's lock and save files among them), and leaves every other one as it is.
TEST(StoreFileTest, ASaveRemovesOnlyTheScratchFolderAWriteLeft) {
    constexpr QFile::Permissions ownersOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr QFile::Permissions groupToo = ownersOnly | QFile::ReadGroup | QFile::ExeGroup;
    struct Left {
        const char* name;
        bool removed;
        QFile::Permissions permissions;
        bool linked; // the name is a link to a folder elsewhere that holds the files
        QStringList files;
    };
    const Left lefts[] = {
        {".settings-write-Ab12Cd",
         true,
         ownersOnly,
         false,
         {"written.conf", "written.conf.lock", "written.conf.Xy12Zw"}},
        {".settings-write-backup", false, ownersOnly, false, {"notes.txt", "check.conf"}},
        {".settings-write-shared", false, groupToo, false, {"check.conf"}},
        {".settings-write-AbC123", false, ownersOnly, true, {"check.conf"}},
        {".settings-write-old", false, ownersOnly, false, {"check.conf"}},
        {".settings-write-backups", false, ownersOnly, false, {"check.conf"}},
    };
    for (const Left& left : lefts) {
        SCOPED_TRACE(left.name);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        ASSERT_TRUE(StoreAlpha("seeded"));
        const QString named = StoreFolder().filePath(left.name);
        const QString folder = left.linked ? sandbox.dir.filePath("elsewhere") : named;
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, left.permissions));
        ASSERT_TRUE(!left.linked || QFile::link(folder, named));
        for (const QString& file : left.files)
            ASSERT_TRUE(WriteFile(folder + '/' + file, file.toUtf8() + " of the administrator\n"));

        EXPECT_TRUE(StoreAlpha("saved"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(), "saved");
        EXPECT_EQ(Listed(BesideTheStore()), left.removed ? "" : left.name);
        if (left.removed)
            continue;
        EXPECT_EQ(QFileInfo(named).isSymLink(), left.linked);
        QStringList kept = left.files;
        kept.sort();
        EXPECT_EQ(Listed(NamesIn(named)), Listed(kept));
        for (const QString& file : left.files)
            EXPECT_EQ(ContentOf(named + '/' + file).toStdString(),
                      file.toStdString() + " of the administrator\n");
    }
}

// The new text takes the store's place in one step: another process reading the store while a
// copy of the program saves over and over always finds a file there, also through a link.
TEST(StoreFileTest, AReaderNeverFindsTheStoreMissingWhileACopySaves) {
    const std::pair<const char*, bool> stores[] = {
        {"a file", false},
        {"a link to a file elsewhere", true},
    };
    constexpr int saves = 100;
    for (const auto& [name, linked] : stores) {
        SCOPED_TRACE(name);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        ASSERT_TRUE(!linked || DotfilesStore(sandbox).made);
        ASSERT_TRUE(StoreAlpha("seeded"));
        const QByteArray store = QFile::encodeName(SettingsSandbox::storeFile());

        ProgramCopy saving([](ProgramCopy& self) {
            self.waitGo();
            for (int i = 0; i < saves; ++i)
                if (!ChangeUserSettings([i](QSettings& settings) {
                        settings.setValue(DatabasesGroup + "/ALPHA/Comment",
                                          "save " + QString::number(i));
                    }))
                    return 1;
            self.tell();
            return 0;
        });
        saving.go();
        int reads = 0;
        int missing = 0;
        int lastError = 0;
        QElapsedTimer clock;
        clock.start();
        // A hundred saves, each a few syncs on a disk that may be busy with other writes.
        for (bool done = false; !done && clock.elapsed() < 5 * CopyHangMs; ++reads) {
            const int fd = ::open(store.constData(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            } else {
                ++missing;
                lastError = errno;
            }
            done = reads % 16 == 0 && saving.told(0);
        }
        EXPECT_EQ(saving.resultWithin(CopyHangMs), 0);
        EXPECT_EQ(missing, 0) << "of " << reads << " reads; last error " << lastError;
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(),
                  "save " + std::to_string(saves - 1));
    }
}

// A chain of links (the store, a link in another folder, the file): a save writes the file at
// the chain's end, every link stays as it was, and what was saved is read through the store.
TEST(StoreFileTest, ASaveThroughAChainOfLinksWritesTheFileAtItsEnd) {
    struct Chain {
        const char* name;
        bool absolute; // the links name their targets by absolute paths
        bool fileThere;
    };
    const Chain chains[] = {
        {"relative links to a file", false, true},
        {"absolute links to a file", true, true},
        {"relative links to a file not there yet", false, false},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        const QString store = SettingsSandbox::storeFile();
        const QString middle = sandbox.dir.filePath("links/velquar.conf");
        const QString file = sandbox.dir.filePath("dotfiles/velquar.conf");
        const QString toMiddle = chain.absolute ? middle : "../links/velquar.conf";
        const QString toFile = chain.absolute ? file : "../dotfiles/velquar.conf";
        for (const QString& name : {store, middle, file})
            ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
        ASSERT_TRUE(QFile::link(toMiddle, store));
        ASSERT_TRUE(QFile::link(toFile, middle));
        ASSERT_TRUE(!chain.fileThere || WriteFile(file, "[101]\nDatabases\\BETA\\Username=b\n"));

        EXPECT_TRUE(StoreAlpha("through the chain"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(LinkText(store), toMiddle.toStdString());
        EXPECT_EQ(LinkText(middle), toFile.toStdString());
        EXPECT_EQ(Listed(NamesIn(QFileInfo(middle).absolutePath())), "velquar.conf");
        const QFileInfo written(file);
        EXPECT_TRUE(written.isFile() && !written.isSymLink());
        EXPECT_TRUE(ContentOf(file).contains("Comment=through the chain"))
            << ContentOf(file).data();
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(), "through the chain");
        EXPECT_EQ(Listed(StoredAliases()), chain.fileThere ? "ALPHA BETA" : "ALPHA");
    }
}

// Every preference differs from its default, which a copy that cannot read the store takes.
const QByteArray kStoredPreferences =
    "Parameters\\showApplicationAtStartup=1\n"
    "Parameters\\usedb2clpsyntax=0\nParameters\\showActiveDefault=0\n"
    "Parameters\\useOneAgentIdPerApplication=0\n";
// Stores that need repair: a comment the reader takes as a list, alone or with a section the
// reader reports as a format error.
const std::pair<const char*, QByteArray> kStoresToRepair[] = {
    {"a list",
     "[101]\nDatabases\\ALPHA\\Comment=x, y\nDatabases\\ALPHA\\Username=u\n" + kStoredPreferences},
    {"a list and a section without its bracket",
     "[101]\nDatabases\\ALPHA\\Comment=x, y\nDatabases\\ALPHA\\Username=u\n" + kStoredPreferences +
         "[notes\n"},
};

// A copy of the program starts on such a store and stores a connection it made. 0: it read the
// preferences and the comment as stored, and stored without a word; 10: the same, told of the
// repair once.
int StartAndConnect(const QString& alias, const ScriptedDialogs& shown) {
    App() = AppState{};
    LoadUserPreferences();
    const UserPreferences& read = App().preferences;
    if (!read.showApplicationAtStartup || read.usedb2clpsyntax || read.showActiveDefault ||
        read.useOneAgentIdPerApplication)
        return 1;
    const StoredConnectionList list = LoadStoredConnections(); // as the window reads it
    const TUserInfo* alpha = FindStoredConnection(list, "ALPHA");
    if (!alpha || alpha->COMMENT != "x, y")
        return 2;
    const bool told = shown.messages.size() == 1;
    const auto made = Entry(alias, "u", "p", "connected");
    if (!SaveStoredConnectionChanges({{made.get(), LoginFields}}) ||
        shown.messages.size() != (told ? 1 : 0))
        return 3;
    return told ? 10 : 0;
}

// Two copies start at the same moment on a store that needs repair. One repairs it and says so;
// the other, which opened the file before the repair, reads it again: both read the preferences
// as stored (not the defaults a store that reports an error gives) and the comment as written,
// and neither one's save changes it.
TEST(StoreFileTest, TheCopyThatLosesTheRaceToRepairReadsTheRepairedStore) {
    const auto start = [](const QString& alias) {
        return [alias](ProgramCopy& self) {
            ScriptedDialogs shown;
            self.waitGo();
            return StartAndConnect(alias, shown);
        };
    };
    constexpr int trials = 6;
    for (const auto& [name, text] : kStoresToRepair) {
        for (int trial = 0; trial < trials; ++trial) {
            SCOPED_TRACE(std::string(name) + ", trial " + std::to_string(trial));
            SettingsSandbox fresh;
            SettingsSandbox::writeStoreFile(text);
            ProgramCopy first(start("FIRST"));
            ProgramCopy second(start("SECOND"));
            first.go();
            second.go();
            const int results[] = {first.resultWithin(CopyHangMs), second.resultWithin(CopyHangMs)};
            EXPECT_TRUE((results[0] == 10 && results[1] == 0) ||
                        (results[0] == 0 && results[1] == 10))
                << "first " << results[0] << ", second " << results[1];
            EXPECT_EQ(SettingsSandbox::keptAside().size(), 1);
            EXPECT_EQ(Listed(StoredAliases()), "ALPHA FIRST SECOND");
            EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(), "x, y");
        }
    }
}

// The same race held at the moment that matters: one copy has read the store that needs repair
// and is about to check it when the other starts, repairs it and says so. The first then checks
// the file as it is by now and reads that: the preferences and the comment as stored, nothing
// told or kept aside a second time, and both saves land.
TEST(StoreFileTest, ACopyThatReadTheStoreJustBeforeAnotherRepairedItReadsTheRepairedStore) {
    for (const auto& [name, text] : kStoresToRepair) {
        SCOPED_TRACE(name);
        SettingsSandbox sandbox;
        SettingsSandbox::writeStoreFile(text);
        ProgramCopy reading([](ProgramCopy& self) {
            ScriptedDialogs shown;
            bool held = false;
            SetBeforeSettingsCheck([&] {
                if (!std::exchange(held, true)) {
                    self.tell();
                    self.waitGo();
                }
            });
            {
                const auto settings = OpenUserSettings();
                if (settings->status() != QSettings::NoError ||
                    settings->value(ParametersGroup + "/usedb2clpsyntax").toString() != "0" ||
                    settings->value(DatabasesGroup + "/ALPHA/Comment").toString() != "x, y")
                    return 4;
            }
            return StartAndConnect("READING", shown);
        });
        ASSERT_TRUE(reading.told());
        ProgramCopy repairing([](ProgramCopy&) {
            ScriptedDialogs shown;
            return StartAndConnect("REPAIRING", shown);
        });
        EXPECT_EQ(repairing.resultWithin(CopyHangMs), 10);
        reading.go();
        EXPECT_EQ(reading.resultWithin(CopyHangMs), 0);
        EXPECT_EQ(SettingsSandbox::keptAside().size(), 1);
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA READING REPAIRING");
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString().toStdString(), "x, y");
    }
}

// The administrator's files already at the names a copy kept aside would take, for this second
// and the next ones, numbered or not, or links there: the repair keeps the old text under a
// free name and leaves every one of them, and what a link leads to, byte for byte.
TEST(StoreFileTest, TheCopyKeptAsideNeverTakesTheNameOfAnotherFile) {
    const std::pair<const char*, bool> kinds[] = {
        {"files", false},
        {"links to files elsewhere", true},
    };
    const QByteArray misread = "[101]\nDatabases\\ALPHA\\Comment=x, y\n";
    for (const auto& [kind, linked] : kinds) {
        SCOPED_TRACE(kind);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        SettingsSandbox::writeStoreFile(misread);
        const QString store = SettingsSandbox::storeFile();
        ASSERT_TRUE(QDir().mkpath(sandbox.dir.filePath("elsewhere")));
        // Each name with its own bytes: where it is, and what is there.
        std::vector<std::pair<QString, QByteArray>> theirs;
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = -1; second <= 10; ++second) {
            const QString base =
                store + ".unreadable-" + now.addSecs(second).toString("yyyyMMdd-HHmmss");
            for (const QString& name : {base, base + "-2"}) {
                const QByteArray bytes = "the administrator's " + name.toUtf8() + '\n';
                const QString file =
                    linked ? sandbox.dir.filePath("elsewhere/" + QFileInfo(name).fileName()) : name;
                ASSERT_TRUE(WriteFile(file, bytes));
                ASSERT_TRUE(!linked || QFile::link(file, name));
                theirs.emplace_back(name, bytes);
            }
        }

        const StoredConnectionList list = LoadStoredConnections();
        const TUserInfo* alpha = FindStoredConnection(list, "ALPHA");
        EXPECT_EQ(alpha ? alpha->COMMENT.toStdString() : "no ALPHA", "x, y");
        QStringList made = SettingsSandbox::keptAside();
        for (const auto& [name, bytes] : theirs) {
            EXPECT_EQ(ContentOf(name).toStdString(), bytes.toStdString());
            EXPECT_EQ(QFileInfo(name).isSymLink(), linked) << name.toStdString();
            made.removeAll(name);
        }
        EXPECT_EQ(made.size(), 1) << Listed(made);
        const QRegularExpression copyName(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(store) + "\\.unreadable-\\d{8}-\\d{6}(-\\d+)?"));
        for (const QString& copy : made) {
            EXPECT_TRUE(copyName.match(copy).hasMatch()) << copy.toStdString();
            EXPECT_EQ(ContentOf(copy).toStdString(), misread.toStdString());
            EXPECT_TRUE(dialogs.messages.join('|').contains('"' + copy + '"'))
                << dialogs.messages.join('|').toStdString();
        }
        EXPECT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
    }
}

} // namespace
