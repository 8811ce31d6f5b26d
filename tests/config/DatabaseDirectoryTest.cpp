#include "shell/DatabaseDirectory.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/CatalogedDatabases.h"
#include "shell/ConnectionForm.h"
#include "tests/support/CloseAtTheAnswer.h"
#include "tests/support/EventsInARun.h"
#include "tests/support/GuiClicks.h"
#include "tests/support/ModalLoop.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowSystemInput.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kNoDatabaseStart = "No cataloged database found in the file ";
const QString kCommandFailed =
    "An error occurred when trying to read the db2 databases cataloged in this local machine.\n"
    "You'd probably have to install, or source the db2 client, and catalog the remote databases "
    "you want to manage";

// A private local application-data folder and a PATH with a fake "db2" or none at all.
class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPath = qgetenv("PATH");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        // The system's tools stay reachable; no DB2 client comes with them here.
        qputenv("PATH", (bin.path() + ":/usr/bin:/bin").toLocal8Bit());
        DirectoryImportWaits waits;
        waits.afterDelete = waits.afterCommand = waits.beforeCheck = waits.beforeWindow = 0;
        waits.fileChecks = 2;
        waits.betweenFileChecks = 1;
        SetImportWaits(waits);
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        App().connection = &shared;
        shared.setAlias("VQSAMPLE");
        shared.setUser("monitor");
        shared.setPassword("monitor");
    }
    void TearDown() override {
        SetImportWaits();
        qputenv("PATH", savedPath);
        qputenv("XDG_DATA_HOME", savedDataHome);
        App() = AppState{};
    }

    // A db2 that prints the given text and exits with the code.
    void fakeDb2(const QString& output, int exitCode) {
        fakeDb2Script("cat <<'EOF'\n" + output.toUtf8() + "\nEOF\nexit " +
                      QByteArray::number(exitCode) + "\n");
    }
    // A client on the path that runs these shell lines.
    void fakeDb2Script(const QByteArray& lines) {
        QFile script(bin.filePath("db2"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + lines);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The aliases the next import window lists, when it comes.
    void listNextImport(QStringList& listed) {
        dialogs.modalScripts.push_back([&listed](QDialog* window) {
            auto* list = window->findChild<QListWidget*>("ListBoxCatalogedDB");
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            return int(QDialog::Rejected);
        });
    }
    void writeListFile(const QByteArray& text) {
        QFile file(ListFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dataHome, bin;
    QByteArray savedPath, savedDataHome;
    ScriptedDialogs dialogs;
    db::Connection shared;
};

QString Listing(const QStringList& aliases) {
    QString text = "\n System Database Directory\n\n Number of entries in the directory = " +
                   QString::number(aliases.size()) + "\n\n";
    for (int i = 0; i < aliases.size(); ++i)
        text += QString("Database %1 entry:\n\n Database alias                       = %2\n"
                        " Database name                        = %2\n"
                        " Directory entry type                 = Remote\n\n")
                    .arg(i + 1)
                    .arg(aliases[i]);
    return text;
}

TEST_F(DirectoryTest, TheCommandFailsOnlyWhenTheClientCannotList) {
    struct Case {
        const char* name;
        bool client;
        QString output;
        int exitCode;
        bool succeeds;
        QStringList aliases;
    };
    const Case cases[] = {
        {"three aliases",
         true,
         Listing({"SAMPLE", "toolsdb", "PROD_DB"}),
         0,
         true,
         {"SAMPLE", "toolsdb", "PROD_DB"}},
        {"empty directory", true, "SQL1057W  The system database directory is empty.", 2, true, {}},
        {"error", true, "SQL1031N  The database directory cannot be found.", 4, false, {}},
        {"system error", true, "DB21018E  A system error occurred.", 8, false, {}},
        {"no client", false, {}, 0, true, {"VQSAMPLE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bin.filePath("db2"));
        if (c.client)
            fakeDb2(c.output, c.exitCode);
        DeleteListFile();
        EXPECT_EQ(RunAndWait() == 0, c.succeeds);
        if (!c.succeeds)
            continue;
        EXPECT_TRUE(WaitForListFile());
        EXPECT_EQ(ListFileHasNoDatabase(), c.aliases.isEmpty());
        QStringList aliases;
        EXPECT_TRUE(ReadCatalogedAliases(aliases));
        EXPECT_EQ(aliases, c.aliases);
    }
}

TEST_F(DirectoryTest, FileChecksOnAMissingOrUnreadableFile) {
    QFile::remove(ListFilePath());
    EXPECT_FALSE(DeleteListFile());
    EXPECT_FALSE(WaitForListFile());
    EXPECT_TRUE(ListFileHasNoDatabase());
    QStringList aliases;
    EXPECT_FALSE(ReadCatalogedAliases(aliases));

    writeListFile(" Database alias = A\r\n database alias = lower\r\n Database alias = B = C\n");
    EXPECT_TRUE(WaitForListFile());
    EXPECT_FALSE(ListFileHasNoDatabase());
    ASSERT_TRUE(ReadCatalogedAliases(aliases));
    EXPECT_EQ(aliases, QStringList({"A", "B  C"}));
    EXPECT_TRUE(DeleteListFile());
    EXPECT_FALSE(QFile::exists(ListFilePath()));
}

// Only an entry's own alias line names an alias; other lines that mention one do not.
TEST_F(DirectoryTest, AliasesComeOnlyFromTheirOwnEntryLines) {
    writeListFile(" Database alias                       = REPORTS\n"
                  " Comment                              = Database alias for reports\n"
                  " Database alias                       =\n"
                  " Database alias                       =    \n"
                  " Alternate server Database alias      = ALT\n"
                  " Database alias                       = SAMPLE\n");
    QStringList aliases;
    ASSERT_TRUE(ReadCatalogedAliases(aliases));
    EXPECT_EQ(aliases, QStringList({"REPORTS", "SAMPLE"}));
}

TEST_F(DirectoryTest, TheButtonListsWhatTheClientPrintsOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool client;
        QString output;
        int exitCode;
        QStringList aliases; // the window's list; empty when no window opens
        QString messageStart;
    };
    const Case cases[] = {
        {"three aliases",
         true,
         Listing({"SAMPLE", "toolsdb", "PROD_DB"}),
         0,
         {"SAMPLE", "toolsdb", "PROD_DB"},
         {}},
        {"empty directory",
         true,
         "SQL1057W  The system database directory is empty.",
         2,
         {},
         kNoDatabaseStart},
        {"failing command", true, "DB21018E  A system error occurred.", 8, {}, kCommandFailed},
        {"no client", false, {}, 0, {"VQSAMPLE"}, {}},
    };
    TfmConnectionForm form;
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bin.filePath("db2"));
        if (c.client)
            fakeDb2(c.output, c.exitCode);
        writeListFile(" Database alias = STALE\n"); // replaced by every run
        dialogs.messages.clear();
        dialogs.modalTitles.clear();
        QStringList listed;
        listNextImport(listed);
        form.findChild<QPushButton*>("btnCatalogedDB")->click();
        EXPECT_EQ(listed, c.aliases);
        if (c.messageStart.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
            EXPECT_EQ(dialogs.modalTitles, QStringList{"fmCatalogedDatabases"});
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].startsWith(c.messageStart))
                << dialogs.messages[0].toStdString();
            EXPECT_TRUE(dialogs.modalTitles.isEmpty());
            dialogs.modalScripts.clear();
        }
    }
    TfmConnectionForm::setCatalogedImport({});
}

// A close of the connection dialog at any moment the import waits ends the import there:
// neither its window nor a message comes, and the dialog closes after the handler. Without a
// close the import lists the directory.
TEST_F(DirectoryTest, ClosingTheDialogDuringTheImportEndsTheImport) {
    fakeDb2(Listing({"SAMPLE", "toolsdb", "PROD_DB"}), 0);
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    // The waits turn the event loop as their timers and the command's pipes wake it: as many
    // turns as that run had, at least one per wait (the delete, the command, the file's and
    // the window's).
    int posted = 0;
    for (int step = 1; step < 100; ++step) {
        SCOPED_TRACE(step);
        TfmConnectionForm form;
        form.show();
        dialogs.modalTitles.clear();
        QStringList listed;
        listNextImport(listed);
        bool returned = false;
        const runs::CloseDuringRun close = runs::closeDuringRun(
            &form, step,
            [&] {
                QTest::mouseClick(form.findChild<QPushButton*>("btnCatalogedDB"), Qt::LeftButton);
                returned = true;
            },
            [&] { return returned; });
        dialogs.modalScripts.clear();
        if (!close.posted) {
            EXPECT_EQ(listed, QStringList({"SAMPLE", "toolsdb", "PROD_DB"}));
            break;
        }
        posted = step;
        EXPECT_TRUE(dialogs.modalTitles.isEmpty());
        EXPECT_TRUE(close.hidden && close.endedBefore);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    }
    EXPECT_GE(posted, 5);
    TfmConnectionForm::setCatalogedImport({});
}

// The window as the program opens it, a database not the first tested: the window's Close
// clicked in the same turn as "Yes" to saving the connection is held, not dropped by the
// question's loop; the connection is saved and the window closes after the handler.
TEST_F(DirectoryTest, CloseReadWithTheAnswerToSavingClosesTheWindowAfterTheTest) {
    fakeDb2(Listing({"SAMPLE", "VQSAMPLE"}), 0);
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    TfmConnectionForm form;
    form.show();
    modal::RealBoxes real(dialogs);
    boxes::CloseAtTheAnswer closing;
    bool tested = false;
    modal::ActInNextModalLoop(dialogs, [&](QDialog* window) {
        auto* list = gui::control<QListWidget>(window, "ListBoxCatalogedDB");
        auto* userEdit = gui::control<QLineEdit>(window, "edtuserName");
        auto* passwordEdit = gui::control<QLineEdit>(window, "edtPassword");
        auto* test = gui::control<QPushButton>(window, "btnConnTest");
        if (!list || list->count() != 2 || !userEdit || !passwordEdit || !test)
            return;
        gui::clickThroughWindow(list->viewport(), list->visualItemRect(list->item(1)).center());
        gui::clickThroughWindow(userEdit);
        gui::typeThroughWindow(window, "appuser");
        gui::clickThroughWindow(passwordEdit);
        gui::typeThroughWindow(window, "appuser");
        tested = true;
        closing = boxes::clickAndCloseAtTheAnswer(window, test, QMessageBox::Yes, "btnClose");
    });
    gui::clickThroughWindow(form.findChild<QPushButton*>("btnCatalogedDB"));
    TfmConnectionForm::setCatalogedImport({});
    ASSERT_TRUE(tested);
    EXPECT_EQ(dialogs.modalTitles, QStringList{"fmCatalogedDatabases"});
    EXPECT_EQ(dialogs.questions,
              QStringList{"Connection successfully established. Save Conenction information?"});
    EXPECT_EQ(closing.boxes, 1);
    EXPECT_TRUE(closing.hidden && closing.afterHandler);
    ASSERT_EQ(form.storedConnections().size(), 1u);
    EXPECT_EQ(form.storedConnections().back()->DATABASE, "VQSAMPLE");
    EXPECT_EQ(form.storedConnections().back()->USERNAME, "appuser");
    EXPECT_TRUE(form.isVisible());
}

// The window as the program opens it, a database not the first chosen: Test Connectivity and
// the window's close read in one turn, as a busy machine reads them. The test runs, but the
// closed window asks nothing more: "Save Conenction information?" is not asked and nothing is
// registered.
TEST_F(DirectoryTest, TestConnectivityReadWithTheWindowsCloseAsksNothingAndSavesNothing) {
    fakeDb2(Listing({"SAMPLE", "VQSAMPLE"}), 0);
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    for (const desktop::CloseWay& close : desktop::dialogCloseWays("btnClose")) {
        SCOPED_TRACE(close.name);
        TfmConnectionForm form;
        form.show();
        dialogs.modalTitles.clear();
        dialogs.questions.clear();
        dialogs.answers = {true}; // Yes, were it asked
        modal::QueueInNextModalLoop(dialogs, [&](QDialog* window) {
            auto* list = gui::control<QListWidget>(window, "ListBoxCatalogedDB");
            ASSERT_EQ(list->count(), 2);
            gui::clickThroughWindow(list->viewport(), list->visualItemRect(list->item(1)).center());
            gui::clickThroughWindow(gui::control<QLineEdit>(window, "edtuserName"));
            gui::typeThroughWindow(window, "appuser");
            gui::clickThroughWindow(gui::control<QLineEdit>(window, "edtPassword"));
            gui::typeThroughWindow(window, "appuser");
            desktop::queueClick(gui::control<QPushButton>(window, "btnConnTest"));
            close.queue(window);
        });
        gui::clickThroughWindow(form.findChild<QPushButton*>("btnCatalogedDB"));
        EXPECT_EQ(dialogs.modalTitles, QStringList{"fmCatalogedDatabases"});
        EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
        EXPECT_TRUE(form.storedConnections().empty());
    }
    TfmConnectionForm::setCatalogedImport({});
}

// A close ends the pause it comes in: the dialog does not wait out a pause of the import.
TEST_F(DirectoryTest, ClosingTheDialogEndsThePauseOfTheImport) {
    fakeDb2(Listing({"SAMPLE"}), 0);
    DirectoryImportWaits waits = ImportWaits();
    waits.afterDelete = 60000;
    SetImportWaits(waits);
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    TfmConnectionForm form;
    form.show();
    QElapsedTimer sinceClose;
    {
        runs::AtStep closing(1, [&] {
            sinceClose.start();
            runs::postDesktopClose(&form);
        });
        QTest::mouseClick(form.findChild<QPushButton*>("btnCatalogedDB"), Qt::LeftButton);
        EXPECT_TRUE(closing.posted);
    }
    EXPECT_LT(sinceClose.elapsed(), waits.afterDelete / 2);
    runs::nextTurn();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    TfmConnectionForm::setCatalogedImport({});
}

// A close during the first pause between the checks for a list file that the command did
// not write ends the import at once: the checks left do not wait, and neither the import's
// window nor a message comes.
TEST_F(DirectoryTest, ClosingTheDialogWhileTheImportWaitsForTheFileEndsItAtOnce) {
    // A client that leaves its listing nowhere to go: it removes the folder the list file is
    // written to. It notes that it ran.
    const QString ran = bin.filePath("ran");
    fakeDb2Script("rm -rf '" + QFile::encodeName(dataHome.path()) + "'\n: > '" +
                  QFile::encodeName(ran) + "'\nexit 0\n");
    DirectoryImportWaits waits = ImportWaits();
    waits.fileChecks = 4;
    waits.betweenFileChecks = 60000;
    SetImportWaits(waits);
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    TfmConnectionForm form;
    form.show();
    QElapsedTimer sinceClose;
    {
        // Each check makes the folder again: back after the client ran, the first check has
        // looked, and its pause runs.
        runs::EachTurn closing([&] {
            if (sinceClose.isValid() || !QFile::exists(ran) || !QFileInfo::exists(dataHome.path()))
                return;
            sinceClose.start();
            runs::postDesktopClose(&form);
        });
        QTest::mouseClick(form.findChild<QPushButton*>("btnCatalogedDB"), Qt::LeftButton);
    }
    ASSERT_TRUE(sinceClose.isValid());
    // Far below the pauses of the three checks left, and below what is left of the pause the
    // close came in also when a busy machine was slow to post it.
    EXPECT_LT(sinceClose.elapsed(), waits.betweenFileChecks / 3);
    EXPECT_FALSE(QFile::exists(ListFilePath()));
    runs::nextTurn();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    TfmConnectionForm::setCatalogedImport({});
}

TEST_F(DirectoryTest, NoDatabaseMessageNamesTheFileAndTheCommand) {
    fakeDb2("SQL1057W  The system database directory is empty.", 2);
    TfmConnectionForm form;
    TfmCatalogedDatabases::btnCatalogedDBClick(form);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              "No cataloged database found in the file " +
                  QDir::toNativeSeparators(dataHome.path() + "/db2dbList.txt") +
                  " after running \"db2 list db directory\"\n"
                  "Catalog first the databases you want connectivity to. If you are sure your "
                  "databases are cataloged, type them manually\n"
                  "Once connection is established, your data will be saved");
}

// The window over a list file of the sample instance's alias and two more.
class CatalogedWindowTest : public DirectoryTest {
protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        writeListFile(" Database alias = VQSAMPLE\n Database alias = OTHER\n");
        form = std::make_unique<TfmConnectionForm>();
        window = std::make_unique<TfmCatalogedDatabases>(*form);
    }
    void TearDown() override {
        window.reset();
        form.reset();
        DirectoryTest::TearDown();
    }
    void fill(const QString& alias, const QString& user, const QString& password) {
        window->edtDBName->setText(alias);
        window->edtuserName->setText(user);
        window->edtPassword->setText(password);
    }
    QStringList storedAliases() const {
        QStringList aliases;
        for (const auto& entry : form->storedConnections())
            aliases << entry->DATABASE;
        return aliases;
    }

    std::unique_ptr<TfmConnectionForm> form;
    std::unique_ptr<TfmCatalogedDatabases> window;
};

TEST_F(CatalogedWindowTest, SelectingAnAliasFillsTheEditAndTheTestNeedsAliasAndUser) {
    EXPECT_EQ(window->windowTitle(), "Local db2 DB Directory");
    EXPECT_FALSE(window->btnConnTest->isEnabled());
    window->ListBoxCatalogedDB->setCurrentRow(1);
    EXPECT_EQ(window->edtDBName->text(), "OTHER");
    EXPECT_FALSE(window->btnConnTest->isEnabled());
    window->edtuserName->setText("monitor");
    EXPECT_TRUE(window->btnConnTest->isEnabled()); // the password may be empty
    window->edtDBName->clear();
    EXPECT_FALSE(window->btnConnTest->isEnabled());

    window->chkShowPassword->setChecked(true);
    EXPECT_EQ(window->edtPassword->echoMode(), QLineEdit::Normal);
    window->chkShowPassword->setChecked(false);
    EXPECT_EQ(window->edtPassword->echoMode(), QLineEdit::Password);
}

TEST_F(CatalogedWindowTest, ASuccessfulTestRegistersOnYesOnSecondConnection) {
    fill(" VQSAMPLE ", " appuser ", "appuser");
    window->edtComment->setText("application user");
    dialogs.answers = {true};
    window->btnConnTest->click();
    EXPECT_EQ(dialogs.questions,
              QStringList{"Connection successfully established. Save Conenction information?"});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    ASSERT_EQ(form->storedConnections().size(), 1u);
    const TUserInfo& entry = *form->storedConnections().back();
    EXPECT_EQ(entry.DATABASE, "VQSAMPLE");
    EXPECT_EQ(entry.USERNAME, "appuser");
    EXPECT_EQ(entry.PASSWORD, "appuser");
    EXPECT_EQ(entry.COMMENT, "application user");
    EXPECT_EQ(entry.NOTSAVED, "");
    // The shared connection is not touched by the test.
    EXPECT_FALSE(shared.isOpen());
    EXPECT_EQ(shared.user(), "monitor");
    EXPECT_TRUE(window->isEnabled());

    // No: nothing more is registered.
    window->btnConnTest->click();
    EXPECT_EQ(form->storedConnections().size(), 1u);
}

TEST_F(CatalogedWindowTest, ARefusedTestShowsTheServersTextAndRegistersNothing) {
    fill("VQSAMPLE", "appuser", "");
    QTest::keyClick(window->edtPassword, Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Connection error retrived by the server:\rSQL"))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(form->storedConnections().empty());
}

TEST_F(CatalogedWindowTest, EnterRunsTheTestEvenWhileTheButtonIsDisabled) {
    fill("NOSUCHDB", "", "");
    ASSERT_FALSE(window->btnConnTest->isEnabled());
    QTest::keyClick(window->edtComment, Qt::Key_Enter);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(CatalogedWindowTest, AnAliasAlreadyStoredInAnyCaseIsNotAddedAgain) {
    form->appendStoredConnection(
        std::make_unique<TUserInfo>(TUserInfo{"VQSAMPLE", "db2inst1", "db2inst1", {}, {}}));
    fill("vqsample", "monitor", "monitor");
    dialogs.answers = {true};
    window->btnConnTest->click();
    EXPECT_EQ(dialogs.messages, QStringList{"This database alias is already registered"});
    EXPECT_EQ(storedAliases(), QStringList{"VQSAMPLE"});
    EXPECT_EQ(form->storedConnections().back()->USERNAME, "db2inst1");
}

TEST_F(CatalogedWindowTest, ARegisteredAliasShowsAtTheEndWhateverTheSearchText) {
    form->appendStoredConnection(
        std::make_unique<TUserInfo>(TUserInfo{"OTHER", "db2inst1", "x", {}, {}}));
    form->findChild<QLineEdit*>("ClearEdtDatabaseName")->setText("OTH");
    auto* grid = form->findChild<QTableView*>("GridOfStoredDatabases");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    fill("VQSAMPLE", "db2inst1", "db2inst1");
    dialogs.answers = {true};
    window->btnConnTest->click();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(storedAliases(), QStringList({"OTHER", "VQSAMPLE"}));
}

TEST_F(CatalogedWindowTest, AMissingFileLeavesTheListEmptyWithAMessage) {
    QFile::remove(ListFilePath());
    TfmCatalogedDatabases other(*form);
    EXPECT_EQ(other.ListBoxCatalogedDB->count(), 0);
    EXPECT_EQ(dialogs.messages,
              QStringList{"Unable to find or open the file " +
                          QDir::toNativeSeparators(dataHome.path() + "/db2dbList.txt")});
    EXPECT_EQ(window->ListBoxCatalogedDB->count(), 2);
}

TEST_F(CatalogedWindowTest, TheButtonOpensNoSecondWindow) {
    TfmCatalogedDatabases::btnCatalogedDBClick(*form); // the stand-in lists VQSAMPLE
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("\n").toStdString();
    EXPECT_TRUE(dialogs.modalTitles.isEmpty());
    window.reset();
    TfmCatalogedDatabases::btnCatalogedDBClick(*form);
    EXPECT_EQ(dialogs.modalTitles, QStringList{"fmCatalogedDatabases"});
}

} // namespace
