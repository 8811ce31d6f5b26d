#include "shell/DatabaseDirectory.h"
#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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
        QFile script(bin.filePath("db2"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat <<'EOF'\n" + output.toUtf8() + "\nEOF\nexit " +
                     QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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

} // namespace
