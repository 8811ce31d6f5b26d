#include "shell/Preferences.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/ConnectionForm.h"
#include "shell/ProgramOptions.h"
#include "shell/StoredConnections.h"
#include "shell/main/MainClientForm.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/DeviceNode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QVariant Stored(const QString& name) {
    auto settings = OpenUserSettings();
    return settings->value(ParametersGroup + QLatin1Char('/') + name);
}

void Store(const QString& name, const QVariant& value) {
    auto settings = OpenUserSettings();
    settings->setValue(ParametersGroup + QLatin1Char('/') + name, value);
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { App() = AppState{}; }
    void TearDown() override { App() = AppState{}; }
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
};

TEST_F(PreferencesTest, FirstRunStoresTheFourDefaults) {
    App().preferences = {true, false, false, false, false};
    LoadUserPreferences();

    const UserPreferences& p = App().preferences;
    EXPECT_FALSE(p.showApplicationAtStartup);
    EXPECT_TRUE(p.usedb2clpsyntax);
    EXPECT_TRUE(p.showActiveDefault);
    EXPECT_TRUE(p.useOneAgentIdPerApplication);
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toInt(), 0);
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 1);
    EXPECT_EQ(Stored(pref::showActiveDefault).toInt(), 1);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 1);
    // The tip preference is written by the connection dialog, not at start-up.
    EXPECT_FALSE(Stored(pref::showDB2dbDirTip).isValid());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreferencesTest, StoredValuesWinAndBadOnesAreReplacedByTheDefault) {
    struct Case {
        QVariant stored;
        bool defaultValue;
        bool expected;
        int storedAfter;
    };
    const Case cases[] = {
        {0, true, false, 0},           {1, false, true, 1},
        {7, false, true, 7},    // any non-zero integer is true
        {"yes", true, true, 1}, // text: replaced by the default
        {"yes", false, false, 0},      {"", true, true, 1},
        {QVariant(), false, false, 0}, // missing
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("value%1").arg(n++);
        if (c.stored.isValid())
            Store(name, c.stored);
        EXPECT_EQ(GetBoolParameter(name, c.defaultValue), c.expected) << name.toStdString();
        EXPECT_EQ(Stored(name).toInt(), c.storedAfter) << name.toStdString();
    }
}

TEST_F(PreferencesTest, SaveWritesTheProgramWideValues) {
    App().preferences = {true, false, false, true, true};
    SaveUserPreferences();
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toInt(), 1);
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 0);
    EXPECT_EQ(Stored(pref::showActiveDefault).toInt(), 0);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 1);

    App().preferences = UserPreferences{};
    LoadUserPreferences();
    EXPECT_TRUE(App().preferences.showApplicationAtStartup);
    EXPECT_FALSE(App().preferences.usedb2clpsyntax);
    EXPECT_FALSE(App().preferences.showActiveDefault);
}

// One action, one write: a store that refuses it is reported once, not once per value.
TEST_F(PreferencesTest, AFailedWriteIsReportedOnce) {
    sandbox.breakStore();
    App().preferences.showApplicationAtStartup = true;
    SaveUserPreferences();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Could not write to the registry")});
    EXPECT_TRUE(App().preferences.showApplicationAtStartup); // kept for the rest of the run
}

// Closing the window with every switch as stored writes nothing, so a store that cannot be
// written has nothing to report and its file stays as it was.
TEST_F(PreferencesTest, ClosingOptionsWithNothingChangedWritesNothing) {
    SaveUserPreferences();
    SetBoolParameter(pref::showDB2dbDirTip, true);
    const QString file = OpenUserSettings()->fileName();
    const QDateTime written = QFileInfo(file).lastModified();
    ASSERT_TRUE(dialogs.messages.isEmpty());
    for (int run = 0; run < 2; ++run) {
        dialogs.modalScripts.push_back([](QDialog* window) {
            window->show();
            window->close();
            return window->result();
        });
        FileSizeLimit limit(0); // any write fails
        TfmProgramOptions::run(nullptr);
    }
    EXPECT_EQ(dialogs.modalTitles.size(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
}

// A first run that could not store its defaults (here under a file size limit that no write
// fits): closing Program Options and then the program tells of a failed write only when the
// administrator changed a switch. A value left as shown is no change.
TEST_F(PreferencesTest, DefaultsThatCouldNotBeStoredAreNoChangeToTell) {
    struct Case {
        const char* name;
        std::vector<const char*> clicks;
        QStringList toldOnClose;
        QStringList toldOnExit;
    };
    const QStringList told{RegistryWriteFailedText};
    const Case cases[] = {
        {"nothing changed", {}, {}, {}},
        {"a switch changed back", {"SwitchDB2CLpSyntax", "SwitchDB2CLpSyntax"}, {}, {}},
        {"the tip switch changed back", {"Switchdb2listDbTip", "Switchdb2listDbTip"}, {}, {}},
        {"a switch changed", {"switchShowappatStartup"}, told, told},
        {"the tip switch changed", {"Switchdb2listDbTip"}, told, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsSandbox fresh;
        ScriptedDialogs shown;
        App() = AppState{};
        const FileSizeLimit full(0);
        LoadUserPreferences();
        for (const QString& name : {pref::showApplicationAtStartup, pref::usedb2clpsyntax,
                                    pref::showActiveDefault, pref::useOneAgentIdPerApplication})
            ASSERT_FALSE(Stored(name).isValid()) << "a default was stored";

        shown.modalScripts.push_back([&c](QDialog* window) {
            for (const char* name : c.clicks) {
                auto* box = window->findChild<QCheckBox*>(QString::fromLatin1(name));
                EXPECT_TRUE(box) << name;
                if (box)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            }
            window->show(); // closing a shown window is what the user does
            window->close();
            return window->result();
        });
        TfmProgramOptions::run(nullptr);
        ASSERT_EQ(shown.modalTitles.size(), 1);
        EXPECT_EQ(shown.messages, c.toldOnClose);
        SaveUserPreferences();
        EXPECT_EQ(shown.messages.mid(c.toldOnClose.size()), c.toldOnExit);
    }
}

// A value written is what the next read gives, also when writes of the same size follow
// each other within one tick of the file system's clock.
TEST_F(PreferencesTest, EachWriteIsReadBackAtOnce) {
    for (int i = 0; i < 40; ++i) {
        const bool on = i % 2 == 0;
        SetBoolParameter(pref::usedb2clpsyntax, on);
        ASSERT_EQ(GetBoolParameter(pref::usedb2clpsyntax, !on), on) << i;
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreferencesTest, OptionsWindowShowsSwitchesAndSavesOnClose) {
    Store(pref::usedb2clpsyntax, 0);
    Store(pref::showApplicationAtStartup, "01"); // as no write of the program puts it
    Store(pref::showDB2dbDirTip, 0);
    LoadUserPreferences();

    dialogs.modalScripts.push_back([](QDialog* window) {
        auto box = [&](const char* name) {
            return window->findChild<QCheckBox*>(QString::fromLatin1(name));
        };
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Program Options"));
        EXPECT_FALSE(box("SwitchDB2CLpSyntax")->isChecked());
        EXPECT_TRUE(box("SwitchOneAgentPerApplcation")->isChecked());
        EXPECT_TRUE(box("switchShowappatStartup")->isChecked());
        EXPECT_FALSE(box("Switchdb2listDbTip")->isChecked());
        EXPECT_EQ(box("Switchdb2listDbTip")->text(),
                  QStringLiteral("Show tip when connection window opens"));

        QTest::mouseClick(box("SwitchDB2CLpSyntax"), Qt::LeftButton);
        QTest::mouseClick(box("SwitchOneAgentPerApplcation"), Qt::LeftButton);
        QTest::mouseClick(box("Switchdb2listDbTip"), Qt::LeftButton);
        // Program-wide switches take effect at once; nothing is stored before closing.
        EXPECT_TRUE(App().preferences.usedb2clpsyntax);
        EXPECT_FALSE(App().preferences.useOneAgentIdPerApplication);
        EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 0);
        window->show(); // closing a shown window is what the user does
        window->close();
        return window->result();
    });
    TfmProgramOptions::run(nullptr);

    EXPECT_EQ(dialogs.modalTitles, QStringList{QStringLiteral("fmProgramOptions")});
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 1);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 0);
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toString(), "01"); // not changed here
    EXPECT_EQ(Stored(pref::showDB2dbDirTip).toInt(), 1);
    EXPECT_TRUE(App().preferences.showApplicationAtStartup);
}

// A check box reacts on its box and label, not on the empty width beside them.
void ClickBox(QCheckBox* box) {
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Opens Program Options as the menu does, clicks the switch and closes the window.
void SwitchInProgramOptions(ScriptedDialogs& dialogs, const char* switchName) {
    dialogs.modalScripts.push_back([switchName](QDialog* options) {
        ClickBox(options->findChild<QCheckBox*>(QString::fromLatin1(switchName)));
        options->show(); // closing a shown window is what the user does
        options->close();
        return options->result();
    });
    TfmProgramOptions::run(nullptr);
}

// Another copy of the program starts, switches the syntax option in Program Options and ends:
// true when it stored the value expected without a word.
bool SyntaxSwitchedByAnotherCopy(bool on) {
    ProgramCopy other([on](ProgramCopy&) {
        ScriptedDialogs shown;
        App() = AppState{};
        LoadUserPreferences();
        SwitchInProgramOptions(shown, "SwitchDB2CLpSyntax");
        return shown.messages.isEmpty() && Stored(pref::usedb2clpsyntax).toInt() == (on ? 1 : 0)
                   ? 0
                   : 1;
    });
    return other.result() == 0;
}

// This copy of the program started on the sample instance, as at its start-up.
std::unique_ptr<TMainClientForm> StartOnTheSample(db::Connection& connection) {
    sample::RegisterSampleInstance();
    sample::SampleInstance::instance().reset();
    App().connection = &connection;
    auto window = std::make_unique<TMainClientForm>();
    AcceptSampleConnection(*window);
    EXPECT_TRUE(window->FormCreate());
    return window;
}

// Two copies of the program running: one changes the syntax switch in Program Options while
// the other runs on. The other's own switch, and leaving with "Show Only Active Sessions"
// unticked, store those two alone: the first copy's choice stays.
TEST_F(PreferencesTest, EachCopyStoresOnlyThePreferencesItChanged) {
    db::Connection connection;
    auto window = StartOnTheSample(connection); // this copy starts
    ASSERT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 1);

    ASSERT_TRUE(SyntaxSwitchedByAnotherCopy(false));

    SwitchInProgramOptions(dialogs, "SwitchOneAgentPerApplcation");
    ClickBox(window->findChild<QCheckBox*>("chkApplicationShowActiveApplicationsOnly"));
    QTest::mouseClick(window->findChild<QPushButton*>("btnExitApp"), Qt::LeftButton);
    window.reset();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 0);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 0);
    EXPECT_EQ(Stored(pref::showActiveDefault).toInt(), 0);
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toInt(), 0);
    sample::SampleInstance::instance().reset();
}

// Program Options opens on what the store holds, also for switches another copy changed
// since this one started; this copy takes them up, and its exit writes none of them back.
TEST_F(PreferencesTest, ProgramOptionsShowsWhatTheStoreHoldsWhenItOpens) {
    static const char* const switches[] = {"SwitchDB2CLpSyntax", "SwitchOneAgentPerApplcation",
                                           "switchShowappatStartup", "Switchdb2listDbTip"};
    LoadUserPreferences(); // this copy starts on the defaults
    ProgramCopy other([](ProgramCopy&) {
        ScriptedDialogs shown;
        App() = AppState{};
        LoadUserPreferences();
        for (const char* name : switches)
            SwitchInProgramOptions(shown, name);
        return shown.messages.isEmpty() ? 0 : 1;
    });
    ASSERT_EQ(other.result(), 0);

    std::vector<bool> shown;
    dialogs.modalScripts.push_back([&shown](QDialog* options) {
        for (const char* name : switches)
            shown.push_back(options->findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked());
        options->show();
        options->close();
        return options->result();
    });
    TfmProgramOptions::run(nullptr);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(App().preferences.usedb2clpsyntax);
    EXPECT_FALSE(App().preferences.useOneAgentIdPerApplication);
    EXPECT_TRUE(App().preferences.showApplicationAtStartup);

    SaveUserPreferences();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 0);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 0);
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toInt(), 1);
    EXPECT_EQ(Stored(pref::showDB2dbDirTip).toInt(), 0);
}

// Opens Program Options from the main window's menu, runs the step and closes the window.
void InProgramOptions(TMainClientForm& window, ScriptedDialogs& dialogs,
                      const std::function<void(QDialog*)>& step) {
    dialogs.modalScripts.push_back([&step](QDialog* options) {
        step(options);
        options->show(); // closing a shown window is what the user does
        options->close();
        return options->result();
    });
    window.findChild<QAction*>("MenuItem11")->trigger();
}

// Program Options records as stored what it wrote when it closed and what it showed when it
// opened, and writes only what was changed in it: the syntax switch turned off here or by
// another copy, then on again by another copy, stays on when this copy leaves.
TEST_F(PreferencesTest, LeavingDoesNotWriteAgainWhatProgramOptionsStoredOrShowed) {
    using Step = std::function<void(TMainClientForm&, ScriptedDialogs&)>;
    const std::pair<const char*, Step> switchedOff[] = {
        {"in Program Options here",
         [](TMainClientForm& window, ScriptedDialogs& dialogs) {
             InProgramOptions(window, dialogs, [](QDialog* options) {
                 ClickBox(options->findChild<QCheckBox*>("SwitchDB2CLpSyntax"));
             });
         }},
        {"by another copy, then Program Options shown here",
         [](TMainClientForm& window, ScriptedDialogs& dialogs) {
             ASSERT_TRUE(SyntaxSwitchedByAnotherCopy(false));
             InProgramOptions(window, dialogs, [](QDialog*) {});
         }},
        {"by another copy while Program Options was open here",
         [](TMainClientForm& window, ScriptedDialogs& dialogs) {
             InProgramOptions(window, dialogs,
                              [](QDialog*) { ASSERT_TRUE(SyntaxSwitchedByAnotherCopy(false)); });
         }},
    };
    for (const auto& [name, switchOff] : switchedOff) {
        SCOPED_TRACE(name);
        SettingsSandbox fresh;
        ScriptedDialogs shown;
        App() = AppState{};
        db::Connection connection;
        auto window = StartOnTheSample(connection); // this copy starts
        switchOff(*window, shown);
        ASSERT_EQ(shown.modalTitles, QStringList{"fmProgramOptions"});
        ASSERT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 0);

        ASSERT_TRUE(SyntaxSwitchedByAnotherCopy(true));
        QTest::mouseClick(window->findChild<QPushButton*>("btnExitApp"), Qt::LeftButton);
        window.reset();
        EXPECT_TRUE(shown.messages.isEmpty()) << shown.messages.join('|').toStdString();
        EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 1);
        sample::SampleInstance::instance().reset();
    }
}

// What stands at a path, links not followed: its kind and mode, and for a device its times.
struct Node {
    mode_t mode = 0;
    timespec modified{};
    bool operator==(const Node& o) const {
        return mode == o.mode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

void PrintTo(const Node& node, std::ostream* out) {
    *out << "mode " << std::oct << node.mode << std::dec << ", modified " << node.modified.tv_sec
         << "." << node.modified.tv_nsec;
}

Node NodeAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_mode, info.st_mtim};
}

std::string BytesAt(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The administrator's first start, a preference and a stored connection saved, and both read
// back.
void StartSaveAndRead() {
    LoadUserPreferences();
    SetBoolParameter(pref::showDB2dbDirTip, false);
    StoredConnectionList list;
    list.push_back(conntest::Entry("VQSAMPLE", "db2inst1", "secret"));
    SaveStoredConnections(list);
    LoadStoredConnections();
    GetBoolParameter(pref::showDB2dbDirTip, true);
}

// What the administrator is told once when something else than a file stands at the store's
// path.
QString NotAFileText(const QString& store) {
    return QStringLiteral("The settings file \"%1\" is not a file: no preference or stored "
                          "connection can be read from it or kept in it.")
        .arg(store);
}

// A folder at the store's path is neither made private nor emptied; the administrator is told
// once that it cannot hold the store, and a preference that cannot be kept is told too.
TEST_F(PreferencesTest, AFolderAtTheStoresPathIsLeftAsItIs) {
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(QDir().mkpath(store));
    ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), 0755), 0);
    const QString inside = store + QStringLiteral("/kept");
    {
        QFile file(inside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const Node before = NodeAt(store);

    StartSaveAndRead();
    EXPECT_EQ(NodeAt(store).mode, before.mode);
    EXPECT_TRUE(S_ISDIR(NodeAt(store).mode));
    EXPECT_EQ(BytesAt(inside), "kept");
    EXPECT_EQ(QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"kept"});
    EXPECT_EQ(dialogs.messages, QStringList({NotAFileText(store), RegistryWriteFailedText}));
    EXPECT_TRUE(App().preferences.usedb2clpsyntax); // the defaults
}

// A store linked to a device (a link to a null device keeps nothing) leaves the device as it
// was: its mode, kind and times; the link stays, and nothing is written through it.
TEST_F(PreferencesTest, AStoreLinkedToADeviceLeavesTheDeviceAsItWas) {
    const QString device = sandbox.dir.filePath(QStringLiteral("null"));
    if (const std::string why = MakeDeviceNode(device, NullDevice); !why.empty())
        GTEST_SKIP() << why;
    const QString store = SettingsSandbox::storeFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    ASSERT_TRUE(QFile::link(device, store));
    const Node before = NodeAt(device);
    ASSERT_TRUE(S_ISCHR(before.mode));

    StartSaveAndRead();
    EXPECT_EQ(NodeAt(device), before);
    EXPECT_TRUE(S_ISLNK(NodeAt(store).mode));
    EXPECT_EQ(dialogs.messages, QStringList({NotAFileText(store), RegistryWriteFailedText}));
    EXPECT_TRUE(LoadStoredConnections().empty());
}

// Something else than a file at the store's path: a pipe (a read waits for a writer for
// ever), a link to a zero device (a read never ends), a link to a null device (a write keeps
// nothing) or a folder. A copy of the program starts, opens the connection window and changes
// a preference: it is told once that the store cannot be used and that the preference could
// not be kept, goes on with the defaults, and what stands there stays. The devices are nodes
// of the test's own: a case whose node cannot be made is skipped.
TEST(StoreThatIsNoFile, IsNeitherReadNorWrittenAndSaidSo) {
    // Makes the kind at the store's path; empty when made, else why it could not be.
    using Make = std::function<std::string(const QString& store, const QDir& own)>;
    const auto linkedDevice = [](DeviceNumbers numbers) -> Make {
        return [numbers](const QString& store, const QDir& own) {
            const QString device = own.filePath(QStringLiteral("device"));
            if (std::string why = MakeDeviceNode(device, numbers); !why.empty())
                return why;
            return QFile::link(device, store) ? std::string() : std::string("cannot link");
        };
    };
    const std::pair<const char*, Make> kinds[] = {
        {"a pipe",
         [](const QString& store, const QDir&) {
             return ::mkfifo(QFile::encodeName(store).constData(), 0600) == 0
                        ? std::string()
                        : std::string(std::strerror(errno));
         }},
        {"a link to a zero device", linkedDevice(ZeroDevice)},
        {"a link to a null device", linkedDevice(NullDevice)},
        {"a folder",
         [](const QString& store, const QDir&) {
             return QDir().mkpath(store) ? std::string() : std::string("cannot make the folder");
         }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        SettingsSandbox sandbox;
        const QString store = SettingsSandbox::storeFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
        if (const std::string why = make(store, QDir(sandbox.dir.path())); !why.empty()) {
            std::printf("[  SKIPPED ] %s: %s\n", name, why.c_str());
            continue;
        }
        const Node before = NodeAt(store);
        const QString device = sandbox.dir.filePath(QStringLiteral("device"));
        const Node deviceBefore = NodeAt(device);

        ProgramCopy copy([&store](ProgramCopy&) {
            ScriptedDialogs shown;
            App() = AppState{};
            LoadUserPreferences();
            const TfmConnectionForm window; // reads the connections and the tip preference
            SetBoolParameter(pref::usedb2clpsyntax, false);
            const QStringList told = {NotAFileText(store), RegistryWriteFailedText};
            if (shown.messages != told) {
                std::fprintf(stderr, "told: %s\n", qPrintable(shown.messages.join('|')));
                return 1;
            }
            return App().preferences.usedb2clpsyntax && window.storedConnections().empty() ? 0 : 2;
        });
        EXPECT_EQ(copy.resultWithin(CopyHangMs), 0);
        EXPECT_EQ(NodeAt(store), before);
        EXPECT_EQ(NodeAt(device), deviceBefore);
    }
}

// Sets the usual umask for one scope, under which a file made with the save file's default
// permissions is readable by everyone.
class UsualUmask {
public:
    UsualUmask() : saved(::umask(022)) {}
    ~UsualUmask() { ::umask(saved); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

private:
    mode_t saved;
};

// A store that is a link to a file not there yet (a dotfiles link on a new machine): the first
// write makes the file at the link's end, readable by its owner only, and the link stays.
TEST(StoreBehindALink, TheFirstWriteMakesAPrivateFileAndKeepsTheLink) {
    const std::pair<const char*, std::function<void()>> firstWrites[] = {
        {"first start", [] { LoadUserPreferences(); }},
        {"a preference", [] { SetBoolParameter(pref::showDB2dbDirTip, false); }},
        {"a stored connection",
         [] {
             StoredConnectionList list;
             list.push_back(conntest::Entry("VQSAMPLE", "db2inst1", "secret"));
             EXPECT_TRUE(SaveStoredConnections(list));
         }},
    };
    const UsualUmask umask;
    for (const auto& [name, write] : firstWrites) {
        SCOPED_TRACE(name);
        SettingsSandbox sandbox;
        ScriptedDialogs dialogs;
        const QString store = SettingsSandbox::storeFile();
        const QString target = sandbox.dir.filePath(QStringLiteral("dotfiles/velquar.conf"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        ASSERT_TRUE(QFile::link(QStringLiteral("../dotfiles/velquar.conf"), store));

        write();
        EXPECT_TRUE(S_ISLNK(NodeAt(store).mode));
        const Node file = NodeAt(target);
        EXPECT_TRUE(S_ISREG(file.mode));
        EXPECT_EQ(file.mode & 0777, 0600u) << std::oct << (file.mode & 0777);
        EXPECT_NE(BytesAt(target), "");
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        App().preferences = UserPreferences{};
    }
}

} // namespace
