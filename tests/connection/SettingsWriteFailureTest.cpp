#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/ConnectionForm.h"
#include "shell/Preferences.h"
#include "shell/ProgramOptions.h"
#include "shell/StoredConnections.h"
#include "shell/main/MainClientForm.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SampleLogin.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmallTmpfs.h"

#include <QAction>
#include <QByteArray>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace conntest;

std::string Bytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A store a few pages long: many connections and every preference.
void SeedStore() {
    StoredConnectionList list;
    for (int i = 0; i < 100; ++i) {
        const QString n = QString::number(i);
        list.push_back(Entry(QStringLiteral("DB%1").arg(i, 3, 10, QLatin1Char('0')), "user" + n,
                             "password" + n, "the comment of stored connection " + n));
    }
    ASSERT_TRUE(SaveStoredConnections(list));
    SetBoolParameters({{pref::showApplicationAtStartup, false},
                       {pref::usedb2clpsyntax, true},
                       {pref::showActiveDefault, true},
                       {pref::useOneAgentIdPerApplication, true},
                       {pref::showDB2dbDirTip, true}});
}

// The seeded store behind a hand-edited line that the reader would misread: opening the
// store rewrites it.
void SeedDamagedStore() {
    SeedStore();
    QByteArray text = QByteArray::fromStdString(Bytes(SettingsSandbox::storeFile()));
    text.replace("[101]\n", "[101]\nDatabases\\AAA\\Comment=my \"best db\n");
    SettingsSandbox::writeStoreFile(text);
}

class SettingsWriteFailureTest;

// One action of the administrator that writes the store.
struct Action {
    const char* name;
    void (*seed)();
    std::function<void(SettingsWriteFailureTest&)> prepare; // opens windows; writes nothing
    std::function<void(SettingsWriteFailureTest&)> act;     // writes
    QString told; // the start of the one message a failed write shows
};

// What an action left: the store's bytes before and after it, the messages it showed, and
// any other file beside the store but the copies kept aside.
struct Outcome {
    std::string before;
    std::string after;
    QStringList messages;
    QStringList leftBeside;
};

QStringList FilesBesideTheStore() {
    const QFileInfo store(SettingsSandbox::storeFile());
    QStringList names =
        store.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(store.fileName());
    for (const QString& aside : SettingsSandbox::keptAside())
        names.removeAll(QFileInfo(aside).fileName());
    return names;
}

// Keeps writes short of room for its life.
using Shortage = std::function<std::shared_ptr<void>()>;

class SettingsWriteFailureTest : public ::testing::Test {
public:
    // Connects in the connection dialog as db2inst1 with the password the fake driver takes.
    void connectTo(const QString& alias, const QString& comment) {
        fake.emplace();
        (*fake)->alias = alias;
        (*fake)->results[ReleaseSql] = {{"PROD_RELEASE"}, {{10.1}}};
        (*fake)->results[SysmonSql("db2inst1")] = {{"MO"}, {{1}}};
        child<QLineEdit>("edtDatabaseName")->setText(alias);
        child<QLineEdit>("edtUserName")->setText("db2inst1");
        child<QLineEdit>("edtPassword")->setText("secret");
        child<QLineEdit>("edtComment")->setText(comment);
        QTest::keyClick(child<QLineEdit>("edtPassword"), Qt::Key_Return);
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    void openConnectionDialog() {
        form = std::make_unique<TfmConnectionForm>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <class W> W* child(const char* name) {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void clickRow(int row) {
        QTableView* grid = child<QTableView>("GridOfStoredDatabases");
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A check box reacts on its box and label, not on the empty width beside them.
    static void clickBox(QCheckBox* box) {
        ASSERT_TRUE(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    void openMainWindow() {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        window = std::make_unique<TMainClientForm>();
        AcceptSampleConnection(*window);
        ASSERT_TRUE(window->FormCreate());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Runs the action on a store of its own in a new folder under the given one (empty: a
    // temporary folder), with the shortage in force while the action writes.
    Outcome run(const Action& action, const QString& under, const Shortage& shortage) {
        SettingsSandbox sandbox;
        QTemporaryDir folder((under.isEmpty() ? sandbox.dir.path() : under) +
                             QStringLiteral("/store-XXXXXX"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        ScriptedDialogs shown;
        dialogs = &shown;
        App() = AppState{};
        App().connection = &connection;
        action.seed();
        action.prepare(*this);
        Outcome outcome;
        outcome.before = Bytes(SettingsSandbox::storeFile());
        const qsizetype shownBefore = shown.messages.size();
        {
            const std::shared_ptr<void> inForce = shortage ? shortage() : nullptr;
            action.act(*this);
        }
        outcome.after = Bytes(SettingsSandbox::storeFile());
        outcome.leftBeside = FilesBesideTheStore();
        outcome.messages = shown.messages.mid(shownBefore) + shown.errors + shown.questions;
        form.reset();
        window.reset();
        fake.reset();
        App() = AppState{};
        dialogs = nullptr;
        return outcome;
    }

    // Runs the action with room enough, then under each shortage. Each run either writes
    // what the first wrote, or leaves the store byte for byte and tells so exactly once;
    // nothing in between. At least one shortage must make the write fail.
    void expectNoWriteStopsHalfWay(
        const QString& under,
        const std::function<std::vector<std::pair<std::string, Shortage>>(const Outcome&)>&
            shortages) {
        for (const Action& action : actions()) {
            SCOPED_TRACE(action.name);
            const Outcome written = run(action, under, nullptr);
            ASSERT_NE(written.after, written.before) << "the action writes nothing";
            ASSERT_FALSE(written.messages.contains(RegistryWriteFailedText));
            int failures = 0;
            for (const auto& [name, shortage] : shortages(written)) {
                SCOPED_TRACE(name);
                const Outcome run = this->run(action, under, shortage);
                EXPECT_EQ(run.leftBeside.join('|').toStdString(), "");
                if (run.after == written.after && run.messages.size() == written.messages.size() &&
                    !run.messages.contains(RegistryWriteFailedText))
                    continue; // there was room enough
                ++failures;
                EXPECT_TRUE(run.after == run.before)
                    << "the store changed: " << run.before.size() << " bytes before, "
                    << run.after.size() << " after, " << written.after.size() << " meant";
                EXPECT_EQ(run.messages.size(), 1) << run.messages.join('|').toStdString();
                if (run.messages.isEmpty())
                    continue;
                EXPECT_TRUE(run.messages[0].startsWith(action.told))
                    << run.messages[0].toStdString();
                if (action.told == RegistryWriteFailedText) {
                    EXPECT_EQ(run.messages[0].toStdString(), action.told.toStdString());
                }
            }
            EXPECT_GT(failures, 0) << "no shortage made the write fail";
        }
    }

    static std::vector<Action> actions();

    ScriptedDialogs* dialogs = nullptr; // the running action's
    db::Connection connection;
    std::optional<FakeDriverScope> fake;
    std::unique_ptr<TfmConnectionForm> form;
    std::unique_ptr<TMainClientForm> window;
};

std::vector<Action> SettingsWriteFailureTest::actions() {
    using T = SettingsWriteFailureTest;
    const auto openDialog = [](T& t) { t.openConnectionDialog(); };
    const QString readNotAsWritten = "The settings file \"";
    return {
        {"save a new connection", SeedStore, openDialog,
         [](T& t) { t.connectTo("FAKEDB", "a connection not stored before"); },
         RegistryWriteFailedText},
        {"update a stored connection", SeedStore, openDialog,
         [](T& t) { t.connectTo("DB050", "a longer comment than the stored connection had"); },
         RegistryWriteFailedText},
        {"delete a stored connection", SeedStore, openDialog,
         [](T& t) {
             t.clickRow(2);
             QTest::mouseClick(t.child<QPushButton>("btnReload"), Qt::LeftButton);
         },
         RegistryWriteFailedText},
        {"switch the tip off", SeedStore, openDialog,
         [](T& t) { T::clickBox(t.child<QCheckBox>("chkDontShowTip")); }, RegistryWriteFailedText},
        {"close Program Options", SeedStore, [](T&) {},
         [](T& t) {
             t.dialogs->modalScripts.push_back([](QDialog* options) {
                 T::clickBox(options->findChild<QCheckBox*>("SwitchDB2CLpSyntax"));
                 T::clickBox(options->findChild<QCheckBox*>("Switchdb2listDbTip"));
                 options->show(); // closing a shown window is what the user does
                 options->close();
                 return options->result();
             });
             TfmProgramOptions::run(nullptr);
         },
         RegistryWriteFailedText},
        {"exit", SeedStore,
         [](T& t) {
             t.openMainWindow();
             T::clickBox(
                 t.window->findChild<QCheckBox*>("chkApplicationShowActiveApplicationsOnly"));
         },
         [](T& t) {
             QTest::mouseClick(t.window->findChild<QPushButton*>("btnExitApp"), Qt::LeftButton);
         },
         RegistryWriteFailedText},
        {"mend a damaged store", SeedDamagedStore, [](T&) {}, openDialog, readNotAsWritten},
    };
}

using Shortages = std::vector<std::pair<std::string, Shortage>>;

Shortage FileSizeLimitOf(rlim_t bytes) {
    return [bytes] { return std::make_shared<FileSizeLimit>(bytes); };
}

// Under a file size limit (as "ulimit -f" sets) that the new text does not fit.
TEST_F(SettingsWriteFailureTest, UnderAFileSizeLimitAFailedWriteKeepsTheStoreAndIsToldOnce) {
    expectNoWriteStopsHalfWay({}, [](const Outcome& written) {
        const rlim_t size = written.after.size();
        return Shortages{{"half the text", FileSizeLimitOf(size / 2)},
                         {"one byte short", FileSizeLimitOf(size - 1)}};
    });
}

// On a real filesystem with no page, a page or a few left, up to one more than the new text
// needs: the settings class's own write fails there after its first 16 KiB.
TEST_F(SettingsWriteFailureTest, OnANearlyFullFilesystemAFailedWriteKeepsTheStoreAndIsToldOnce) {
    SmallTmpfs fs(64);
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    expectNoWriteStopsHalfWay(fs.path(), [&fs](const Outcome& written) {
        const qint64 page = SmallTmpfs::PageSize();
        const qint64 pages = (qint64(written.after.size()) + page - 1) / page;
        Shortages shortages;
        for (const qint64 free : {qint64(0), qint64(1), pages - 1, pages, pages + 1}) {
            shortages.emplace_back(
                std::to_string(free) + " of " + std::to_string(pages) + " pages free", [&fs, free] {
                    auto filled = std::make_shared<SmallTmpfs::Filled>(fs, free);
                    EXPECT_TRUE(filled->ok) << fs.freePages() << " pages free";
                    return filled;
                });
        }
        return shortages;
    });
}

// A first start on a full filesystem could not store the defaults. Opening Program Options
// from the menu, closing it and leaving the program, all with nothing changed, tell nothing:
// a value nobody changed is no change to write.
TEST_F(SettingsWriteFailureTest, AFirstStartThatCouldNotStoreTheDefaultsTellsNothingUnchanged) {
    SmallTmpfs fs(16);
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    SettingsSandbox sandbox;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, fs.path());
    ScriptedDialogs shown;
    App() = AppState{};
    App().connection = &connection;
    {
        const SmallTmpfs::Filled full(fs, 0);
        ASSERT_TRUE(full.ok);
        openMainWindow();
        EXPECT_EQ(Bytes(SettingsSandbox::storeFile()), "") << "the defaults were stored";
        shown.modalScripts.push_back([](QDialog* options) {
            options->show(); // closing a shown window is what the user does
            options->close();
            return options->result();
        });
        window->findChild<QAction*>("MenuItem11")->trigger();
        EXPECT_EQ(shown.modalTitles, QStringList{"fmProgramOptions"});
        QTest::mouseClick(window->findChild<QPushButton*>("btnExitApp"), Qt::LeftButton);
    }
    const QStringList told = shown.messages + shown.errors + shown.questions;
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    window.reset();
    App() = AppState{};
}

} // namespace
