#include "shell/SettingsRepair.h"
#include "shell/Preferences.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace conntest;

std::string FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Each hand-edited comment as it stands in the file, and the text it must come back as.
struct CommentCase {
    const char* line;
    QString text;
};
const CommentCase kComments[] = {
    {R"(main, reporting)", "main, reporting"},            // a list to the reader
    {R"(@Variant(hello))", "@Variant(hello)"},            // decoded, comes back empty
    {R"x("@ByteArray(raw)")x", R"x("@ByteArray(raw)")x"}, // decoded also when quoted
    {R"(night;day)", "night;day"},                        // the rest read as a comment
    {R"(my "best db)", R"(my "best db)"},                 // swallows every line after it
    {R"(C:\backups\)", R"(C:\backups\)"},                 // joins the next line
    {R"("quoted, as written")", "quoted, as written"},    // the reader's own quoting
    {R"(@@at sign)", "@at sign"},                         // the reader's own escape
    {R"(@plain)", "@plain"},                              // not an encoded value
    {R"(a \"q\" \\ b)", R"(a "q" \ b)"},                  // the reader's own escapes
};

QByteArray StoreWithComments() {
    QByteArray text = "[101]\n";
    for (int i = 0; i < int(std::size(kComments)); ++i) {
        const QByteArray key = "Databases\\DB" + QByteArray::number(i) + '\\';
        text += key + "Comment=" + kComments[i].line + '\n';
        text += key + "Username=user" + QByteArray::number(i) + '\n';
    }
    return text + "Parameters\\showDB2dbDirTip=0\n";
}

class SettingsRepairTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
};

// Every value comes back as the text in the file, and a second save writes it back as it
// was read: nothing is lost or emptied.
TEST_F(SettingsRepairTest, HandEditedValuesComeBackAsTheirText) {
    const QByteArray original = StoreWithComments();
    sandbox.writeStoreFile(original);
    for (int round = 0; round < 2; ++round) {
        StoredConnectionList loaded = LoadStoredConnections();
        ASSERT_EQ(loaded.size(), std::size(kComments));
        for (int i = 0; i < int(std::size(kComments)); ++i) {
            SCOPED_TRACE(kComments[i].line);
            const TUserInfo* entry = FindStoredConnection(loaded, "DB" + QString::number(i));
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->COMMENT.toStdString(), kComments[i].text.toStdString());
            EXPECT_EQ(entry->USERNAME, "user" + QString::number(i));
        }
        if (round == 0) { // the rewritten file stays readable by its owner only
            EXPECT_EQ(QFile::permissions(SettingsSandbox::storeFile()) &
                          (QFile::ReadOther | QFile::ReadGroup),
                      QFile::Permissions());
        }
        ASSERT_TRUE(SaveStoredConnections(loaded));
    }
    EXPECT_FALSE(GetBoolParameter(pref::showDB2dbDirTip, true));

    // Told once; the file as it was is kept aside.
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(
        dialogs.messages[0].startsWith("The settings file \"" + SettingsSandbox::storeFile()))
        << dialogs.messages[0].toStdString();
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(FileBytes(aside[0]), original.toStdString());
    EXPECT_TRUE(dialogs.messages[0].contains(aside[0]));
    EXPECT_EQ(QFile::permissions(aside[0]) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

// Only the lines the reader would misread are rewritten.
TEST(SettingsTextReadAsWritten, RewritesOnlyTheMisreadLines) {
    const QByteArray sound = "; kept comment\r\n[General]\nnote=\"a, b\"\nempty=\n"
                             "path=C:\\\\x\nat=@@Variant(x)\n";
    EXPECT_EQ(SettingsTextReadAsWritten(sound).toStdString(), sound.toStdString());
    EXPECT_EQ(SettingsTextReadAsWritten("[a]\r\nk=x, y\r\nj=1\r\n").toStdString(),
              "[a]\r\nk=\"x, y\"\r\nj=1\r\n");
    EXPECT_EQ(SettingsTextReadAsWritten("k=@Variant(\"x\\\")\n").toStdString(),
              "k=\"@@Variant(\\\"x\\\\\\\")\"\n");
    // A line without a value that would swallow the next ones becomes a comment.
    EXPECT_EQ(SettingsTextReadAsWritten("stray \"quote\nk=v\n").toStdString(),
              ";stray \"quote\nk=v\n");
}

// A store the reader reads as written is neither reported nor touched.
TEST_F(SettingsRepairTest, ASoundStoreIsLeftAlone) {
    StoredConnectionList list;
    list.push_back(Entry("ALPHA", "a", "pa", "with, comma; and \"quotes\" \\", "NO"));
    list.push_back(Entry("BETA", "b", "", "@Variant(text)"));
    ASSERT_TRUE(SaveStoredConnections(list));
    const std::string written = FileBytes(SettingsSandbox::storeFile());
    const StoredConnectionList loaded = LoadStoredConnections();
    EXPECT_EQ(FindStoredConnection(loaded, "ALPHA")->COMMENT, "with, comma; and \"quotes\" \\");
    EXPECT_EQ(FindStoredConnection(loaded, "BETA")->COMMENT, "@Variant(text)");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), written);
}

// A format error that no line explains: told once and kept aside, nothing rewritten by us.
TEST_F(SettingsRepairTest, AFormatErrorIsToldOnceAndKeptAside) {
    const QByteArray original = "[101\nDatabases\\ALPHA\\Username=a\n";
    sandbox.writeStoreFile(original);
    LoadStoredConnections();
    LoadStoredConnections();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(FileBytes(aside[0]), original.toStdString());
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), original.toStdString());
}

} // namespace
