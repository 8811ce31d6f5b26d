#include "platform/db/Connection.h"
#include "shell/AppState.h"
#include "shell/ConnectionForm.h"
#include "shell/Preferences.h"
#include "shell/SettingsFile.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/connection/StoreFiles.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace conntest;

const QByteArray StoredPassword = ('#' + ScramblePassword("secret") + '@').toLatin1();

// Points the system's temporary folder (TMPDIR) at another folder for one scope.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& folder)
        : wasSet(qEnvironmentVariableIsSet("TMPDIR")), saved(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderAt() {
        if (wasSet)
            qputenv("TMPDIR", saved);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    bool wasSet;
    QByteArray saved;
};

// Holds this process waiting on a device (state D), as a sync to a busy disk holds a writer,
// for the seconds given: a parent waits so in vfork() until its child execs or ends, which
// needs no rights.
void WaitAsOnTheDisk(unsigned seconds) {
    const pid_t child = ::vfork();
    if (child == 0) {
        ::sleep(seconds);
        ::_exit(0);
    }
    if (child > 0)
        ::waitpid(child, nullptr, 0);
}

// The states a copy is seen in, looked at every few milliseconds from a thread of its own
// until stopped, each once in the order first seen.
class StatesSeen {
public:
    explicit StatesSeen(const ProgramCopy& copy)
        : watcher_([this, &copy] {
              while (!done_) {
                  const char state = copy.state();
                  if (state && seen_.find(state) == std::string::npos)
                      seen_ += state;
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~StatesSeen() { stop(); }
    StatesSeen(const StatesSeen&) = delete;
    StatesSeen& operator=(const StatesSeen&) = delete;
    std::string stop() {
        done_ = true;
        if (watcher_.joinable())
            watcher_.join();
        return seen_;
    }

private:
    std::atomic<bool> done_{false};
    std::string seen_; // the watcher's until it is joined
    std::thread watcher_;
};

class ConcurrentStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        App() = AppState{};
        App().connection = &connection;
        fake->results[ReleaseSql] = {{"PROD_RELEASE"}, {{10.1}}};
        fake->results[SysmonSql("db2inst1")] = {{"MO"}, {{1}}};
    }
    void TearDown() override { App() = AppState{}; }

    // The store as a run before left it: the connections and the tip preference, which
    // the window would otherwise write when it opens.
    void seed(const QStringList& aliases) {
        StoredConnectionList list;
        for (const QString& alias : aliases)
            list.push_back(Entry(alias, "db2inst1", "secret", "seeded"));
        ASSERT_TRUE(SaveStoredConnections(list));
        SetBoolParameter(pref::showDB2dbDirTip, true);
    }
    std::unique_ptr<TfmConnectionForm> openWindow() {
        auto form = std::make_unique<TfmConnectionForm>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // Types the connection into the window and presses Enter; true when it was accepted.
    // The description is "stored by" and the alias unless one is given.
    bool connect(TfmConnectionForm& form, const QString& alias, const QString& password = "secret",
                 const QString& comment = {}) {
        fake->alias = alias;
        form.findChild<QLineEdit*>("edtDatabaseName")->setText(alias);
        form.findChild<QLineEdit*>("edtUserName")->setText("db2inst1");
        form.findChild<QLineEdit*>("edtPassword")->setText(password);
        form.findChild<QLineEdit*>("edtComment")
            ->setText(comment.isEmpty() ? "stored by " + alias : comment);
        QTest::keyClick(form.findChild<QLineEdit*>("edtPassword"), Qt::Key_Return);
        return form.result() == QDialog::Accepted;
    }
    // The grid's row of the alias, -1 when none.
    static int rowOf(TfmConnectionForm& form, const QString& alias) {
        auto* grid = form.findChild<QTableView*>("GridOfStoredDatabases");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == alias)
                return row;
        ADD_FAILURE() << "no row " << alias.toStdString();
        return -1;
    }
    void deleteRow(TfmConnectionForm& form, const QString& alias) {
        auto* grid = form.findChild<QTableView*>("GridOfStoredDatabases");
        const QModelIndex cell = grid->model()->index(rowOf(form, alias), 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::mouseClick(form.findChild<QPushButton*>("btnReload"), Qt::LeftButton);
    }
    // Clicks the row's "Don't Save Password" box.
    void tick(TfmConnectionForm& form, const QString& alias) {
        auto* grid = form.findChild<QTableView*>("GridOfStoredDatabases");
        const QModelIndex cell = grid->model()->index(rowOf(form, alias), 3);
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(cell);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
    }
    static bool ticked(TfmConnectionForm& form, const QString& alias) {
        auto* grid = form.findChild<QTableView*>("GridOfStoredDatabases");
        return grid->model()->index(rowOf(form, alias), 3).data(Qt::CheckStateRole).toInt() ==
               Qt::Checked;
    }
    // What a copy of the program does each time the administrator connects: opens the
    // window, connects and stores the list. 0 when every round was stored without a word.
    int connectRounds(const QString& prefix, int rounds) {
        for (int i = 0; i < rounds; ++i) {
            auto form = openWindow();
            if (!connect(*form, prefix + QString::number(i)) || !dialogs.messages.isEmpty())
                return 1;
        }
        return 0;
    }
    // The aliases the rounds of the copies FIRST and SECOND stored that the list lacks.
    static QStringList notStored(const StoredConnectionList& stored, int rounds) {
        QStringList lost;
        for (const QString prefix : {"FIRST", "SECOND"})
            for (int i = 0; i < rounds; ++i)
                if (!FindStoredConnection(stored, prefix + QString::number(i)))
                    lost << prefix + QString::number(i);
        return lost;
    }
    // Below the half minute a lock file left by a dead writer used to hold a save up and the
    // minute a save waits for a live copy's, and far above what a machine busy with other work
    // and writes takes to open the window and store.
    static constexpr qint64 kPromptly = 20000;
    // How long the window takes to open, connect and store, in milliseconds.
    qint64 timedConnect(const QString& alias) {
        QElapsedTimer clock;
        clock.start();
        auto form = openWindow();
        EXPECT_TRUE(connect(*form, alias));
        return clock.elapsed();
    }

    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    FakeDriverScope fake;
    db::Connection connection;
};

// Two copies of the program connect over and over: each window reads the list when it
// opens and stores it after connecting, yet no connection either stored is lost.
TEST_F(ConcurrentStoreTest, TwoCopiesConnectingAtOnceLoseNoConnection) {
    seed({"SEEDED"});
    constexpr int rounds = 150;
    ProgramCopy first([&](ProgramCopy&) { return connectRounds("FIRST", rounds); });
    ProgramCopy second([&](ProgramCopy&) { return connectRounds("SECOND", rounds); });
    EXPECT_EQ(first.result(), 0);
    EXPECT_EQ(second.result(), 0);

    const StoredConnectionList stored = LoadStoredConnections();
    const QStringList lost = notStored(stored, rounds);
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " lost: " << Listed(lost);
    EXPECT_TRUE(FindStoredConnection(stored, "SEEDED"));
    EXPECT_EQ(stored.size(), size_t(2 * rounds + 1));
    EXPECT_EQ(Listed(BesideTheStore()), "");
}

// One copy stores and deletes connections while the other, whose list never held them,
// stores its own: what was deleted stays deleted, and nothing else goes.
TEST_F(ConcurrentStoreTest, ADeletedConnectionStaysDeletedWhileAnotherCopyStores) {
    seed({"SEEDED"});
    constexpr int rounds = 150;
    StoredConnectionList heldOpen = LoadStoredConnections(); // read before any is made
    ProgramCopy deleting([&](ProgramCopy&) {
        for (int i = 0; i < rounds; ++i) {
            StoredConnectionList list = LoadStoredConnections();
            const QString alias = "GONE" + QString::number(i);
            UpdateStoredConnection(list, Entry(alias, "u", "p"));
            if (!SaveStoredConnections(list))
                return 1;
            if (const DeleteOutcome deleted = DeleteStoredConnectionKey(alias);
                deleted != DeleteOutcome::Deleted)
                return deleted == DeleteOutcome::NotFound ? 2 : 3;
        }
        return 0;
    });
    ProgramCopy storing([&](ProgramCopy&) {
        for (int i = 0; i < rounds; ++i) {
            UpdateStoredConnection(heldOpen, Entry("KEPT" + QString::number(i), "u", "p"));
            if (!SaveStoredConnections(heldOpen))
                return 1;
        }
        return 0;
    });
    EXPECT_EQ(deleting.result(), 0);
    EXPECT_EQ(storing.result(), 0);

    QStringList aliases;
    for (const auto& entry : LoadStoredConnections())
        aliases << entry->DATABASE;
    EXPECT_TRUE(aliases.filter("GONE").isEmpty()) << aliases.filter("GONE").join(' ').toStdString();
    EXPECT_EQ(aliases.filter("KEPT").size(), rounds);
    EXPECT_TRUE(aliases.contains("SEEDED"));
}

// Windows of two copies open on the same list: what the other stored after this window
// read its list stays, and what this window deleted stays deleted even when the other
// window, which still held it, stored its connection meanwhile.
TEST_F(ConcurrentStoreTest, AWindowKeepsWhatAnotherStoredAndDropsWhatItDeleted) {
    seed({"ALPHA", "BETA", "GAMMA"});
    auto mine = openWindow();
    auto other = openWindow();
    deleteRow(*mine, "ALPHA");
    EXPECT_EQ(Listed(StoredAliases()), "BETA GAMMA");
    ASSERT_TRUE(connect(*other, "OTHERS"));
    EXPECT_EQ(Listed(StoredAliases()), "BETA GAMMA OTHERS");

    ASSERT_TRUE(connect(*mine, "MINE"));
    EXPECT_EQ(Listed(StoredAliases()), "BETA GAMMA MINE OTHERS");
    EXPECT_EQ(StoredValue("OTHERS", "Comment").toString(), "stored by OTHERS");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// Two copies' windows open on the same list: each save writes what its own window changed
// (the connection made, a box ticked, an entry deleted) and leaves every other entry as the
// store holds it, so neither brings back an old password, an old box or a deleted entry.
TEST_F(ConcurrentStoreTest, EachCopyStoresOnlyWhatItsWindowChanged) {
    seed({"ALPHA", "BETA", "GAMMA", "PROD"});
    auto mine = openWindow();
    tick(*mine, "GAMMA"); // not stored before this window connects

    ProgramCopy other([&](ProgramCopy&) {
        auto window = openWindow();
        tick(*window, "ALPHA");
        deleteRow(*window, "PROD"); // reads the list again: ALPHA stays ticked
        if (!ticked(*window, "ALPHA") || ticked(*window, "BETA"))
            return 2;
        fake->password = "changed"; // the server's password changed meanwhile
        return connect(*window, "BETA", "changed") && dialogs.messages.isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(other.result(), 0);
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA BETA GAMMA");
    const QByteArray gammaBefore = StoredGroupText("GAMMA");

    ASSERT_TRUE(connect(*mine, "MINE"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA BETA GAMMA MINE");
    EXPECT_EQ(StoredValue("BETA", "Password").toString(), '#' + ScramblePassword("changed") + '@');
    EXPECT_EQ(StoredValue("BETA", "Comment").toString(), "stored by BETA");
    EXPECT_EQ(StoredValue("ALPHA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("ALPHA", "Password").isValid());
    EXPECT_EQ(StoredValue("GAMMA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("GAMMA", "Password").isValid());
    EXPECT_NE(StoredGroupText("GAMMA"), gammaBefore);
    EXPECT_EQ(StoredValue("MINE", "Password").toString(), StoredPassword);
}

// A row another copy deleted meanwhile: Delete answers that it was not found, and the next
// save does not store it again, not even the box ticked on it before.
TEST_F(ConcurrentStoreTest, ARowAnotherCopyDeletedIsNotStoredAgain) {
    seed({"ALPHA", "PROD"});
    auto mine = openWindow();
    tick(*mine, "PROD");
    {
        auto other = openWindow();
        deleteRow(*other, "PROD");
    }
    ASSERT_EQ(Listed(StoredAliases()), "ALPHA");
    deleteRow(*mine, "PROD");
    EXPECT_EQ(Listed(dialogs.messages), "Database not found. It was not deleted");
    dialogs.messages.clear();

    ASSERT_TRUE(connect(*mine, "MINE"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA MINE");
}

// A "Don't Save Password" box changed here on a row another copy deleted since: the deletion
// stands at this window's next Connect, also when the box was ticked and unticked (the window
// holds the password). A connection made to that alias stores it again, box and all.
TEST_F(ConcurrentStoreTest, ABoxChangedOnARowAnotherCopyDeletedDoesNotBringItBack) {
    struct Case {
        const char* name;
        int clicks;          // on GAMMA's box
        QString connectedTo; // by this window afterwards
        QString stored;      // the aliases the store then holds
    };
    const Case cases[] = {
        {"ticked", 1, "MINE", "ALPHA MINE"},
        {"ticked and unticked", 2, "MINE", "ALPHA MINE"},
        {"ticked, then connected to", 1, "GAMMA", "ALPHA GAMMA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox fresh;
        seed({"ALPHA", "GAMMA"});
        auto mine = openWindow();
        for (int i = 0; i < c.clicks; ++i)
            tick(*mine, "GAMMA");
        {
            auto other = openWindow();
            deleteRow(*other, "GAMMA");
        }
        ASSERT_EQ(Listed(StoredAliases()), "ALPHA");

        ASSERT_TRUE(connect(*mine, c.connectedTo));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(Listed(StoredAliases()), c.stored.toStdString());
        if (c.connectedTo == "GAMMA") { // stored with the box, and so without a password
            EXPECT_EQ(StoredValue("GAMMA", "NotSaved").toString(), "YES");
            EXPECT_FALSE(StoredValue("GAMMA", "Password").isValid());
            EXPECT_EQ(StoredValue("GAMMA", "Comment").toString(), "stored by GAMMA");
        }
    }
}

// An alias an older version or a hand edit stored in two letter cases is one row. A Connect
// to it leaves one key, and Delete (on a row that is not the first) removes both, so the
// alias does not come back in the grid.
TEST_F(ConcurrentStoreTest, AnAliasStoredInTwoLetterCasesIsOneEntry) {
    const QByteArray twoCases = "[101]\n"
                                "Databases\\ALPHA\\Username=a\n"
                                "Databases\\GAMMA\\Comment=upper\n"
                                "Databases\\GAMMA\\Username=g\n"
                                "Databases\\gamma\\Comment=lower\n"
                                "Databases\\gamma\\Username=g\n"
                                "Parameters\\showDB2dbDirTip=1\n";
    const auto shown = [](TfmConnectionForm& form) {
        auto* grid = form.findChild<QTableView*>("GridOfStoredDatabases");
        QStringList aliases;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            aliases << grid->model()->index(row, 0).data().toString();
        return aliases;
    };
    {
        SCOPED_TRACE("connected to");
        SettingsSandbox fresh;
        SettingsSandbox::writeStoreFile(twoCases);
        auto form = openWindow();
        EXPECT_EQ(Listed(shown(*form)), "ALPHA GAMMA");
        ASSERT_TRUE(connect(*form, "gamma"));
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA GAMMA");
        EXPECT_EQ(StoredValue("GAMMA", "Comment").toString(), "stored by gamma");
    }
    {
        SCOPED_TRACE("deleted");
        SettingsSandbox fresh;
        SettingsSandbox::writeStoreFile(twoCases);
        auto form = openWindow();
        deleteRow(*form, "GAMMA");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA");
        EXPECT_EQ(Listed(shown(*form)), "ALPHA");
    }
}

// Delete pressed while another copy holds the lock and stores the alias in another letter case:
// the keys are looked up once the lock is taken, so the alias goes in every case and the store
// holds the other entries only.
TEST_F(ConcurrentStoreTest, DeleteRemovesWhatAnotherCopyStoredWhileItWaitedForTheLock) {
    seed({"ALPHA", "BETA", "GAMMA"});
    auto form = openWindow();
    ProgramCopy other([](ProgramCopy& self) {
        const bool written = ChangeUserSettings([&](QSettings& settings) {
            settings.setValue(DatabasesGroup + "/gamma/Username", "g");
            self.tell();
            ::usleep(500 * 1000); // the Delete looks the keys up and waits for the lock
        });
        return written ? 0 : 1;
    });
    ASSERT_TRUE(other.told());
    deleteRow(*form, "GAMMA");
    EXPECT_EQ(other.result(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA BETA");
}

// Another copy's save held up for seconds after this copy found the lock taken, as syncs to a
// disk busy with other writes hold it: a Connect or a Delete pressed meanwhile waits for it
// under the hourglass, rather than give up, and both copies' changes are stored without a word.
// The holder may be asleep or waiting on the disk (state D): neither is stopped.
TEST_F(ConcurrentStoreTest, APressWaitsForAnotherCopysSlowSaveAndLosesNothing) {
    struct Holder {
        const char* name;
        char state; // the holder's, as the system shows it while it holds the save up
        void (*hold)();
    };
    // Longer than the two seconds a save once waited, and a stopped holder is waited for,
    // counted from the waiting copy's first look at the lock.
    const Holder holders[] = {
        {"asleep", 'S', [] { ::sleep(4); }},
        {"waiting on the disk", 'D', [] { WaitAsOnTheDisk(4); }},
    };
    struct Press {
        const char* name;
        std::function<void(TfmConnectionForm&)> press;
        const char* stored;
    };
    const Press presses[] = {
        {"Connect", [&](TfmConnectionForm& form) { EXPECT_TRUE(connect(form, "GAMMA")); },
         "ALPHA BETA DELTA GAMMA SLOW"},
        {"Delete", [&](TfmConnectionForm& form) { deleteRow(form, "BETA"); }, "ALPHA DELTA SLOW"},
    };
    for (const Holder& holder : holders) {
        for (const Press& press : presses) {
            SCOPED_TRACE(std::string(press.name) + ", the holder " + holder.name);
            SettingsSandbox fresh;
            seed({"ALPHA", "BETA", "DELTA"});
            auto form = openWindow();
            ProgramCopy slow([&holder](ProgramCopy& self) {
                SetBeforeSettingsReplace([&] {
                    OpenWatch lock(SettingsSandbox::storeFile() + ".lock");
                    self.tell();
                    if (lock.openedWithin(CopyHangMs))
                        holder.hold();
                });
                return ChangeUserSettings([](QSettings& settings) {
                    settings.setValue(DatabasesGroup + "/SLOW/Username", "s");
                })
                           ? 0
                           : 1;
            });
            ASSERT_TRUE(slow.told());
            bool hourglass = false;
            SetBeforeSettingsReplace([&] {
                const QCursor* cursor = QApplication::overrideCursor();
                hourglass = cursor && cursor->shape() == Qt::WaitCursor;
            });
            std::string statesWhileWaiting;
            {
                StatesSeen states(slow);
                press.press(*form);
                statesWhileWaiting = states.stop();
            }
            SetBeforeSettingsReplace({});

            EXPECT_EQ(slow.resultWithin(CopyHangMs), 0);
            EXPECT_TRUE(statesWhileWaiting.find(holder.state) != std::string::npos)
                << "the holder was seen in states " << statesWhileWaiting;
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            EXPECT_EQ(Listed(StoredAliases()), press.stored);
            EXPECT_TRUE(hourglass);
            EXPECT_FALSE(QApplication::overrideCursor());
            dialogs.messages.clear();
        }
    }
}

// Two stores that are links to one file (two accounts, or two configuration folders, sharing
// their connections): copies of the program on either take the same lock, so no save is
// refused and no connection lost.
TEST_F(ConcurrentStoreTest, TwoStoresLinkedToOneFileLoseNoConnection) {
    const QString shared = sandbox.dir.filePath("shared/velquar.conf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shared).absolutePath()));
    // Points the store at a folder of its own, which holds a link to the shared file.
    const auto storeIn = [&](const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           sandbox.dir.filePath(folder));
        const QString store = SettingsSandbox::storeFile();
        QDir().mkpath(QFileInfo(store).absolutePath());
        if (!QFileInfo(store).isSymLink())
            QFile::link(shared, store);
    };
    storeIn("second");
    storeIn("first");
    seed({"SEEDED"});
    constexpr int rounds = 50;
    // Each round stores what a Connect in the window stores, over what the store holds then.
    // (No window is shown: in a copy forked after this process painted, a grid long enough to
    // be painted by the painter's threads, which the fork did not copy, waits for them for ever.)
    const auto copyOn = [&](const QString& folder) {
        return [&, folder](ProgramCopy&) {
            storeIn(folder);
            for (int i = 0; i < rounds; ++i) {
                const QString alias = folder.toUpper() + QString::number(i);
                StoredConnectionList list = LoadStoredConnections();
                UpdateStoredConnection(list, Entry(alias, "db2inst1", "secret", "stored"));
                if (!SaveStoredConnectionChanges(
                        {{FindStoredConnection(list, alias), LoginFields}}))
                    return 1;
            }
            return 0;
        };
    };
    ProgramCopy first(copyOn("first"));
    ProgramCopy second(copyOn("second"));
    EXPECT_EQ(first.result(), 0);
    EXPECT_EQ(second.result(), 0);

    const StoredConnectionList stored = LoadStoredConnections();
    const QStringList lost = notStored(stored, rounds);
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " lost: " << Listed(lost);
    EXPECT_EQ(stored.size(), size_t(2 * rounds + 1));
    EXPECT_TRUE(QFileInfo(SettingsSandbox::storeFile()).isSymLink());
    EXPECT_EQ(Listed(QDir(QFileInfo(shared).absolutePath())
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)),
              "velquar.conf");
}

// A copy killed as its new text replaces the store (the new file made, not yet renamed)
// leaves the old store whole and its scratch copy with the passwords beside it; the next save
// removes that copy and nothing the administrator keeps beside the store.
TEST_F(ConcurrentStoreTest, AWriterKilledAsItReplacesTheStoreLeavesNothingAfterTheNextSave) {
    seed({"ALPHA"});
    const QString store = SettingsSandbox::storeFile();
    const QByteArray seeded = ContentOf(store);
    const QStringList theirs = {QFileInfo(store).fileName() + ".backup",
                                QFileInfo(store).fileName() + ".old"};
    for (const QString& name : theirs) {
        QFile file(StoreFolder().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(seeded);
    }

    ASSERT_TRUE(KillAWriterAsItReplacesTheStore());
    EXPECT_EQ(ContentOf(store), seeded);
    ASSERT_EQ(FilesHolding(StoreFolder().path(), StoredPassword).size(), 4);

    EXPECT_LT(timedConnect("FAKEDB"), kPromptly);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA FAKEDB");
    QStringList left = BesideTheStore();
    left.sort();
    EXPECT_EQ(Listed(left), Listed(theirs));
    for (const QString& name : theirs)
        EXPECT_EQ(ContentOf(StoreFolder().filePath(name)), seeded) << name.toStdString();
}

// Two copies started at the same moment on a store that needs repair (a Latin-1 letter): the
// repair is one copy's, under the lock every write takes; the other reads the repaired file.
// Exactly one keeps a copy aside and says so, and both copies' saves land.
TEST_F(ConcurrentStoreTest, TwoCopiesStartingOnAStoreThatNeedsRepairRepairItOnce) {
    const QByteArray latin1 = "[101]\nDatabases\\ALPHA\\Comment=caf\xe9\n"
                              "Databases\\ALPHA\\Username=u\nParameters\\usedb2clpsyntax=0\n";
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        SettingsSandbox fresh;
        SettingsSandbox::writeStoreFile(latin1);
        // 0: started and stored without a word; 10: told of the repair once, and stored.
        const auto start = [](const QString& alias) {
            return [alias](ProgramCopy& self) {
                ScriptedDialogs shown;
                self.waitGo();
                LoadUserPreferences();
                const bool told = shown.messages.size() == 1;
                StoredConnectionList list;
                list.push_back(Entry(alias, "u", "p"));
                if (!SaveStoredConnections(list) || shown.messages.size() != (told ? 1 : 0) ||
                    App().preferences.usedb2clpsyntax)
                    return 1;
                return told ? 10 : 0;
            };
        };
        ProgramCopy first(start("FIRST"));
        ProgramCopy second(start("SECOND"));
        first.go();
        second.go();
        const int results = first.resultWithin(CopyHangMs) + second.resultWithin(CopyHangMs);
        EXPECT_EQ(results, 10);
        EXPECT_EQ(SettingsSandbox::keptAside().size(), 1);
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA FIRST SECOND");
        EXPECT_EQ(StoredValue("ALPHA", "Comment").toString(), QString::fromUtf8("caf\uFFFD"));
        EXPECT_EQ(Listed(BesideTheStore().filter(QRegularExpression("^\\.|\\.lock"))), "");
    }
}

// A copy killed in the middle of a save leaves its lock and its scratch folder, a full
// copy with the passwords, beside the store. The next save takes the lock over at once and
// removes the folder; nothing else beside the store is touched, not even a folder of the
// administrator's named as a scratch folder is.
TEST_F(ConcurrentStoreTest, ASaveClearsWhatAKilledWriterLeft) {
    seed({"ALPHA"});
    QTemporaryDir elsewhere;
    QFile(elsewhere.filePath("own.txt")).open(QIODevice::WriteOnly);
    const QString backup = QFileInfo(SettingsSandbox::storeFile()).fileName() + ".bak";
    QFile(StoreFolder().filePath(backup)).open(QIODevice::WriteOnly);
    StoreFolder().mkdir(".settings-write-old");
    QFile::link(elsewhere.path(), StoreFolder().filePath(".settings-write-AbC123"));
    // The administrator's own folder, named as a scratch folder is.
    const QString theirs = StoreFolder().filePath(".settings-write-backup");
    StoreFolder().mkdir(".settings-write-backup");
    QFile::setPermissions(theirs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup);
    {
        QFile notes(theirs + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("kept");
    }

    ProgramCopy killed([](ProgramCopy& self) {
        ChangeUserSettings([&](QSettings&) {
            self.tell();
            for (;;)
                ::pause();
        });
        return 1;
    });
    ASSERT_TRUE(killed.told());
    killed.kill();
    ASSERT_EQ(StoreFolder().entryList({".settings-write-??????"}, QDir::Dirs | QDir::Hidden).size(),
              3); // its own, the link and the administrator's
    ASSERT_EQ(FilesHolding(StoreFolder().path(), StoredPassword).size(), 2);

    EXPECT_LT(timedConnect("FAKEDB"), kPromptly);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA FAKEDB");
    EXPECT_EQ(Listed(FilesHolding(StoreFolder().path(), StoredPassword)),
              SettingsSandbox::storeFile().toStdString());
    QStringList left = BesideTheStore();
    left.sort();
    EXPECT_EQ(Listed(left), Listed({".settings-write-AbC123", ".settings-write-backup",
                                    ".settings-write-old", backup}));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("own.txt")));
    EXPECT_EQ(ContentOf(theirs + "/notes.txt"), "kept");
}

// The lock files a writer killed at the wrong moment leaves: one right after creating the
// lock leaves it empty, one killed while it removed a dead writer's lock leaves that lock's
// guard beside it, empty too. The next save takes them over promptly, far from the half
// minute the guard's own age would take, without a word.
TEST_F(ConcurrentStoreTest, NoLockFileADeadWriterLeftHoldsTheSaveUp) {
    pid_t gone = 0;
    {
        ProgramCopy ended([](ProgramCopy&) { return 0; });
        gone = ended.pid;
        ASSERT_EQ(ended.result(), 0);
    }
    const QByteArray deadWritersLock = QByteArray::number(gone) + "\nvelquar\n\n";
    const std::vector<std::pair<std::string, std::vector<std::pair<QString, QByteArray>>>> left = {
        {"an empty lock", {{".lock", ""}}},
        {"an empty lock and its empty guard", {{".lock", ""}, {".lock.rmlock", ""}}},
        {"a dead writer's lock and an empty guard",
         {{".lock", deadWritersLock}, {".lock.rmlock", ""}}},
    };
    for (const auto& [name, files] : left) {
        SCOPED_TRACE(name);
        SettingsSandbox fresh;
        seed({"ALPHA"});
        for (const auto& [suffix, bytes] : files) {
            QFile file(SettingsSandbox::storeFile() + suffix);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        EXPECT_LT(timedConnect("FAKEDB"), kPromptly);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(Listed(StoredAliases()), "ALPHA FAKEDB");
        EXPECT_EQ(Listed(BesideTheStore()), "");
        dialogs.messages.clear();
    }
}

// A copy stopped while it holds the lock is alive: its lock is not taken from it. The save
// gives up after a short wait, says so once and leaves the store byte for byte; once the
// stopped copy is gone, the next save lands.
TEST_F(ConcurrentStoreTest, ACopyStoppedWhileSavingMakesTheSaveGiveUpSoon) {
    seed({"ALPHA"});
    const QByteArray before = ContentOf(SettingsSandbox::storeFile());
    ProgramCopy stopped([](ProgramCopy& self) {
        ChangeUserSettings([&](QSettings& settings) {
            settings.setValue(DatabasesGroup + "/STOPPED/Username", "s");
            self.tell();
            ::raise(SIGSTOP);
        });
        return 0;
    });
    ASSERT_TRUE(stopped.told());
    stopped.waitStopped();

    const qint64 waited = timedConnect("FAKEDB");
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, kPromptly);
    EXPECT_EQ(Listed(dialogs.messages), RegistryWriteFailedText.toStdString());
    EXPECT_EQ(ContentOf(SettingsSandbox::storeFile()), before);

    stopped.kill();
    dialogs.messages.clear();
    EXPECT_LT(timedConnect("FAKEDB"), kPromptly);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA FAKEDB");
    EXPECT_EQ(Listed(BesideTheStore()), "");
}

// A new text of the same size written within the clock tick of the last write would look
// unchanged to a reader: the write moves the file's time past the old one, even when that
// one lies ahead of the clock, and readers see the new values.
TEST_F(ConcurrentStoreTest, AWriteMovesTheFilesTimePastTheOldOne) {
    seed({"ALPHA"});
    const QString store = SettingsSandbox::storeFile();
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3600);
    {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    auto reader = OpenUserSettings();
    ASSERT_EQ(reader->value(DatabasesGroup + "/ALPHA/Comment").toString(), "seeded");
    const qint64 size = QFileInfo(store).size();

    ASSERT_TRUE(ChangeUserSettings([](QSettings& settings) {
        settings.setValue(DatabasesGroup + "/ALPHA/Comment", "SEEDED");
    }));
    EXPECT_EQ(QFileInfo(store).size(), size);
    const QDateTime written = QFileInfo(store).lastModified();
    EXPECT_GT(written, ahead) << written.toString(Qt::ISODateWithMs).toStdString()
                              << " is not after "
                              << ahead.toString(Qt::ISODateWithMs).toStdString();
    reader->sync();
    EXPECT_EQ(reader->value(DatabasesGroup + "/ALPHA/Comment").toString(), "SEEDED");
    EXPECT_EQ(StoredValue("ALPHA", "Comment").toString(), "SEEDED");
}

// The scratch copy holds the passwords: it is made beside the store, in the user's own
// folder, never in the system's temporary folder.
TEST_F(ConcurrentStoreTest, TheScratchCopyIsMadeBesideTheStore) {
    seed({"ALPHA"});
    QTemporaryDir temporary;
    QString scratch;
    QStringList inTemporary;
    bool written = false;
    {
        const TemporaryFolderAt watched(temporary.path());
        ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(temporary.path()).canonicalPath());
        written = ChangeUserSettings([&](QSettings& settings) {
            scratch = settings.fileName();
            inTemporary = FilesHolding(QDir::tempPath(), StoredPassword);
            settings.setValue(DatabasesGroup + "/ALPHA/Comment", "changed");
        });
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(Listed(inTemporary), "");
    const QFileInfo folder(QFileInfo(scratch).absolutePath());
    EXPECT_EQ(folder.absolutePath().toStdString(), StoreFolder().absolutePath().toStdString());
    EXPECT_TRUE(folder.fileName().startsWith(".settings-write-")) << scratch.toStdString();
    EXPECT_EQ(Listed(BesideTheStore()), "");
}

// Both copies changed the same entries: each save writes only what its own window changed.
// A box ticked here stays ticked under the description the other copy stored since, and a
// connection made here keeps the box the other copy ticked, storing no password under it.
TEST_F(ConcurrentStoreTest, ASaveKeepsWhatAnotherCopyChangedOnTheSameEntry) {
    seed({"ALPHA", "BETA", "DELTA", "GAMMA"});
    auto mine = openWindow();
    tick(*mine, "GAMMA");

    ProgramCopy other([&](ProgramCopy&) {
        auto window = openWindow();
        tick(*window, "DELTA");
        return connect(*window, "GAMMA", "secret", "theirs") && dialogs.messages.isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(other.result(), 0);
    ASSERT_EQ(StoredValue("DELTA", "NotSaved").toString(), "YES");
    ASSERT_FALSE(ticked(*mine, "DELTA"));

    ASSERT_TRUE(connect(*mine, "DELTA"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(StoredValue("GAMMA", "Comment").toString(), "theirs");
    EXPECT_EQ(StoredValue("GAMMA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("GAMMA", "Password").isValid());
    EXPECT_EQ(StoredValue("DELTA", "Comment").toString(), "stored by DELTA");
    EXPECT_EQ(StoredValue("DELTA", "NotSaved").toString(), "YES");
    EXPECT_FALSE(StoredValue("DELTA", "Password").isValid());
}

// A Delete is written when it is pressed, and not again: an entry deleted here that another
// copy stored anew since stays stored after this window's next connection.
TEST_F(ConcurrentStoreTest, ADeleteIsNotWrittenAgainByTheNextSave) {
    seed({"ALPHA", "BETA", "GAMMA"});
    auto mine = openWindow();
    deleteRow(*mine, "BETA");
    ASSERT_EQ(Listed(StoredAliases()), "ALPHA GAMMA");

    ProgramCopy other([&](ProgramCopy&) {
        auto window = openWindow();
        return connect(*window, "BETA", "secret", "theirs") && dialogs.messages.isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(other.result(), 0);

    ASSERT_TRUE(connect(*mine, "MINE"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(StoredAliases()), "ALPHA BETA GAMMA MINE");
    EXPECT_EQ(StoredValue("BETA", "Comment").toString(), "theirs");
    EXPECT_EQ(StoredValue("BETA", "Password").toString(), StoredPassword);
}

// A box unticked here after another copy ticked it: the store then holds no password for the
// entry, so the save stores the one this window holds, beside the unticked box.
TEST_F(ConcurrentStoreTest, UntickingABoxAnotherCopyTickedStoresThisWindowsPassword) {
    seed({"ALPHA", "BETA", "GAMMA"});
    auto mine = openWindow();

    ProgramCopy other([&](ProgramCopy&) {
        auto window = openWindow();
        tick(*window, "BETA");
        return connect(*window, "ALPHA") && dialogs.messages.isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(other.result(), 0);
    ASSERT_EQ(StoredValue("BETA", "NotSaved").toString(), "YES");
    ASSERT_FALSE(StoredValue("BETA", "Password").isValid());

    tick(*mine, "BETA");
    tick(*mine, "BETA");
    ASSERT_FALSE(ticked(*mine, "BETA"));
    ASSERT_TRUE(connect(*mine, "GAMMA"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(StoredValue("BETA", "NotSaved").toString(), "NO");
    EXPECT_EQ(StoredValue("BETA", "Password").toString(), StoredPassword);
}

} // namespace
