#include "shell/SettingsRepair.h"
#include "shell/AppState.h"
#include "shell/Preferences.h"
#include "shell/StoredConnections.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/ProgramCopy.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/connection/StoreFiles.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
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
                             "path=C:\\\\x\nat=@@Variant(x)\n"
                             "nul=@String(a\\0\\x62)\nlist=\"@String(\\x0, c)\"\n"
                             "octal=@String(\\000)\n[a] ;note\n";
    EXPECT_EQ(SettingsTextReadAsWritten(sound).toStdString(), sound.toStdString());
    EXPECT_EQ(SettingsTextReadAsWritten("[a]\r\nk=x, y\r\nj=1\r\n").toStdString(),
              "[a]\r\nk=\"x, y\"\r\nj=1\r\n");
    EXPECT_EQ(SettingsTextReadAsWritten("k=@Variant(\"x\\\")\n").toStdString(),
              "k=\"@@Variant(\\\"x\\\\\\\")\"\n");
    // A byte order mark, which the reader skips, is no part of the first line.
    const QByteArray marked = "\xEF\xBB\xBF[101]\nk=v\n";
    EXPECT_EQ(SettingsTextReadAsWritten(marked).toStdString(), marked.toStdString());
    EXPECT_EQ(SettingsTextReadAsWritten("\xEF\xBB\xBFk=x, y\n").toStdString(),
              "\xEF\xBB\xBFk=\"x, y\"\n");
    // A line without a value that would swallow the next ones becomes a comment.
    EXPECT_EQ(SettingsTextReadAsWritten("stray \"quote\nk=v\n").toStdString(),
              ";stray \"quote\nk=v\n");

    // Each line, and what it becomes.
    const std::pair<const char*, const char*> rewritten[] = {
        {R"x(k=@String(abc))x", R"x(k="@@String(abc)")x"},      // no NUL: not the writer's
        {R"x(k=@String(a\\0))x", R"x(k="@@String(a\\\\0)")x"},  // an escaped backslash
        {"stray words", ";stray words"},                        // no value: a format error
        {R"x("quoted=key")x", R"x(%22quoted="key\"")x"},        // its "=" inside quotes
        {R"x(a\=b=c)x", R"x(;a\=b=c)x"},                        // its first "=" escaped
        {"[101", "[101]"},                                      // the bracket missing
        {R"x([a;b])x", "[a%3Bb]"},                              // the semicolon ends it
        {R"x([a"b)x", "[a%22b]"},                               // swallows what follows
        {R"x([a] "x)x", R"x([a] ;"x)x"},                        // so does this
        {R"x([a] x\)x", R"x([a] ;x\)x"},                        // joins the next line
        {R"x(k=@Variant(x\x29)x", R"x(k="@@Variant(x\\x29")x"}, // decoded once unescaped
    };
    for (const auto& [line, expected] : rewritten) {
        EXPECT_EQ(SettingsTextReadAsWritten(QByteArray(line) + '\n').toStdString(),
                  std::string(expected) + '\n');
        // Read as written: the next start leaves it alone.
        EXPECT_EQ(SettingsTextReadAsWritten(QByteArray(expected) + '\n').toStdString(),
                  std::string(expected) + '\n');
    }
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

// A format error (here a section without its bracket): told once and kept aside, and the
// file rewritten so that the next start has nothing to say.
TEST_F(SettingsRepairTest, AFormatErrorIsToldOnceAndKeptAside) {
    const QByteArray original = "[101\nDatabases\\ALPHA\\Username=a\n";
    sandbox.writeStoreFile(original);
    LoadStoredConnections();
    LoadStoredConnections();
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(FileBytes(aside[0]), original.toStdString());
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), "[101]\nDatabases\\ALPHA\\Username=a\n");
}

// A copy that read the store before another copy repaired it took it for one with a format
// error; the file reads cleanly by now, so the check judges the file: nothing is told or kept
// aside, and the file stays byte for byte.
TEST_F(SettingsRepairTest, AStoreThatReadsCleanlyByNowIsLeftAloneWhateverTheCallerRead) {
    const QByteArray sound = "[101]\nDatabases\\ALPHA\\Comment=\"x, y\"\n"
                             "Databases\\ALPHA\\Username=u\n[notes]\n";
    sandbox.writeStoreFile(sound);
    const SettingsFileCheck check = RepairSettingsFile(SettingsSandbox::storeFile(), true);
    EXPECT_FALSE(check.replaced);
    EXPECT_FALSE(check.unwritable);
    EXPECT_EQ(check.readableCopy.toStdString(), "");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(Listed(BesideTheStore()), "");
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), sound.toStdString());
}

// Every line the reader reports as a format error is mended with the rest: a save that
// comes first says it worked, and the next start finds nothing to tell or keep aside.
TEST_F(SettingsRepairTest, AFormatErrorIsMendedOnceAndForAll) {
    const char* damages[] = {
        "[101\n",                  // a section without its bracket
        "[101]\nstray words\n",    // a line without a value
        "[101]\n\"quoted=key\"\n", // its "=" inside quotes
        "[Other;x]\nk=v\n[101]\n", // a semicolon ends the section line
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        const QByteArray original = QByteArray(damage) + "Databases\\ALPHA\\Username=a\n";
        {
            SettingsSandbox saved;
            ScriptedDialogs told;
            saved.writeStoreFile(original);
            StoredConnectionList list;
            list.push_back(Entry("ALPHA", "a", ""));
            list.push_back(Entry("BETA", "b", ""));
            EXPECT_TRUE(SaveStoredConnections(list));
            EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "BETA"}));
            EXPECT_EQ(told.messages.size(), 1);
            const QStringList aside = SettingsSandbox::keptAside();
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(FileBytes(aside[0]), original.toStdString());
        }
        QByteArray afterRun;
        {
            SettingsSandbox read;
            ScriptedDialogs told;
            read.writeStoreFile(original);
            const StoredConnectionList loaded = LoadStoredConnections();
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_EQ(loaded[0]->USERNAME, "a");
            EXPECT_EQ(told.messages.size(), 1);
            QFile file(SettingsSandbox::storeFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            afterRun = file.readAll();
        }
        SettingsSandbox nextStart;
        ScriptedDialogs told;
        nextStart.writeStoreFile(afterRun);
        EXPECT_EQ(LoadStoredConnections().size(), 1u);
        EXPECT_TRUE(told.messages.isEmpty()) << told.messages.join('|').toStdString();
        EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
    }
}

// Each stored connection holds its text in its user name and comment, as read.
void ExpectTexts(const QString* texts, std::size_t count) {
    const StoredConnectionList loaded = LoadStoredConnections();
    ASSERT_EQ(loaded.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const TUserInfo* entry = FindStoredConnection(loaded, "DB" + QString::number(i));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->USERNAME, texts[i]) << i;
        EXPECT_EQ(entry->COMMENT, texts[i]) << i;
    }
}

// A text holding a NUL character comes back as it was after a save and a restart.
TEST_F(SettingsRepairTest, TextWithANulCharacterComesBackAsItWas) {
    const QString texts[] = {QString("a") + QChar(0) + "b", QString(QChar(0)),
                             QString("x") + QChar(0) + "12, \"q\"", QString("@") + QChar(0)};
    StoredConnectionList list;
    for (int i = 0; i < int(std::size(texts)); ++i)
        list.push_back(Entry("DB" + QString::number(i), texts[i], "", texts[i]));
    ASSERT_TRUE(SaveStoredConnections(list));
    const std::string written = FileBytes(SettingsSandbox::storeFile());
    ExpectTexts(texts, std::size(texts));
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), written);

    SettingsSandbox restarted; // the next start reads the same file anew
    restarted.writeStoreFile(QByteArray::fromStdString(written));
    ExpectTexts(texts, std::size(texts));
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), written);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

// Three stored connections and a preference behind an unbalanced quote in the first
// comment: the reader alone sees only the first connection. The blanks after the comment
// (which the reader drops) make the rewritten text shorter than the file.
const QByteArray kHiddenByAQuote = "[101]\n"
                                   "Databases\\ALPHA\\Comment=my \"best db" +
                                   QByteArray(200, ' ') +
                                   "\n"
                                   "Databases\\ALPHA\\Username=a\n"
                                   "Databases\\BETA\\Comment=second\n"
                                   "Databases\\BETA\\Username=b\n"
                                   "Databases\\GAMMA\\Username=g\n"
                                   "Parameters\\usedb2clpsyntax=0\n";

void ExpectEveryHiddenValueRead() {
    const StoredConnectionList loaded = LoadStoredConnections();
    ASSERT_EQ(loaded.size(), 3u);
    const std::pair<const char*, const char*> expected[][2] = {
        {{"ALPHA", "a"}, {"my \"best db", ""}},
        {{"BETA", "b"}, {"second", ""}},
        {{"GAMMA", "g"}, {"", ""}},
    };
    for (const auto& e : expected) {
        const TUserInfo* entry = FindStoredConnection(loaded, e[0].first);
        ASSERT_TRUE(entry) << e[0].first;
        EXPECT_EQ(entry->USERNAME, e[0].second);
        EXPECT_EQ(entry->COMMENT, e[1].first);
    }
    EXPECT_FALSE(GetBoolParameter(pref::usedb2clpsyntax, true));
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString ReadNotAsWritten() {
    return "The settings file \"" + SettingsSandbox::storeFile() +
           "\" could not be read as it was written.";
}

// A file that cannot be rewritten is still read whole for the rest of the run; it is told
// and kept aside once, and never written, so every save says it failed.
TEST_F(SettingsRepairTest, AFileThatCannotBeRewrittenIsStillReadWhole) {
    sandbox.writeStoreFile(kHiddenByAQuote);
    if (!sandbox.lockStoreFile())
        GTEST_SKIP() << "this system lets every write through";
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        ExpectEveryHiddenValueRead();
    }
    StoredConnectionList list;
    list.push_back(Entry("DELTA", "d", "pd"));
    EXPECT_FALSE(SaveStoredConnections(list));
    EXPECT_EQ(DeleteStoredConnectionKey("BETA"), DeleteOutcome::NotWritten);
    SetBoolParameter(pref::usedb2clpsyntax, true);
    ExpectEveryHiddenValueRead();
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), kHiddenByAQuote.toStdString());

    ASSERT_EQ(dialogs.messages.size(), 2) << dialogs.messages.join('|').toStdString();
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(ReadNotAsWritten() + " It is kept as \"" + aside[0] +
                                               "\". It could not be rewritten: "))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(dialogs.messages[1], RegistryWriteFailedText);
    EXPECT_EQ(FileBytes(aside[0]), kHiddenByAQuote.toStdString());
}

// A file that cannot be kept aside is not rewritten and no copy is named; what it holds
// is read all the same.
TEST_F(SettingsRepairTest, AFileThatCannotBeKeptAsideStaysAsItIs) {
    sandbox.writeStoreFile(kHiddenByAQuote);
    const qsizetype rewritten = SettingsTextReadAsWritten(kHiddenByAQuote).size();
    ASSERT_LT(rewritten, kHiddenByAQuote.size());
    {
        // The copy aside does not fit under the limit; the rewritten text would.
        FileSizeLimit limit(rewritten + (kHiddenByAQuote.size() - rewritten) / 2);
        LoadStoredConnections();
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(
        dialogs.messages[0].toStdString(),
        (ReadNotAsWritten() + " It could not be kept aside: " + SystemReason(EFBIG)).toStdString());
    EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), kHiddenByAQuote.toStdString());

    ExpectEveryHiddenValueRead();
    StoredConnectionList list;
    list.push_back(Entry("DELTA", "d", "pd"));
    EXPECT_FALSE(SaveStoredConnections(list));
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), kHiddenByAQuote.toStdString());
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
}

// The copy kept aside is its owner's alone, also when the file was readable by others.
TEST_F(SettingsRepairTest, TheCopyKeptAsideIsItsOwnersAlone) {
    sandbox.writeStoreFile(kHiddenByAQuote);
    const QString store = SettingsSandbox::storeFile();
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
    EXPECT_TRUE(RepairSettingsFile(store, false).replaced);
    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFile::permissions(aside[0]) &
                  (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
              QFile::Permissions());
    EXPECT_EQ(FileBytes(aside[0]), kHiddenByAQuote.toStdString());
}

// A store holding bytes that are not UTF-8 text (an older or hand-edited file; here Latin-1
// in a note, an alias and comments): the file as it was is kept aside byte for byte and told
// once, and every save after puts back what is shown, the replacement character where those
// bytes were.
TEST_F(SettingsRepairTest, BytesThatAreNotUtf8AreKeptAsideAndToldOnce) {
    const QByteArray original = "; caf\xE9 notes\n[101]\n"
                                "Databases\\CAF\xC9\\Comment=caf\xE9 au lait\n"
                                "Databases\\CAF\xC9\\Username=u\n"
                                "Databases\\PLAIN\\Comment=na\xEF"
                                "ve\xC3\n"
                                "Parameters\\usedb2clpsyntax=0\n";
    sandbox.writeStoreFile(original);
    const QString mark(QChar::ReplacementCharacter);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        StoredConnectionList loaded = LoadStoredConnections();
        ASSERT_EQ(loaded.size(), 2u);
        const TUserInfo* cafe = FindStoredConnection(loaded, "CAF" + mark);
        ASSERT_TRUE(cafe);
        EXPECT_EQ(cafe->COMMENT.toStdString(), ("caf" + mark + " au lait").toStdString());
        EXPECT_EQ(cafe->USERNAME, "u");
        const TUserInfo* plain = FindStoredConnection(loaded, "PLAIN");
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->COMMENT.toStdString(), ("na" + mark + "ve" + mark).toStdString());
        ASSERT_TRUE(SaveStoredConnections(loaded));
    }
    EXPECT_FALSE(GetBoolParameter(pref::usedb2clpsyntax, true));

    const QStringList aside = SettingsSandbox::keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(FileBytes(aside[0]), original.toStdString());
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(dialogs.messages[0].toStdString(),
              (ReadNotAsWritten() + " It is kept as \"" + aside[0] +
               "\". Every value in it is now read as the text it holds. Bytes in it that are not "
               "UTF-8 text are read as \"" +
               mark + "\".")
                  .toStdString());
    const QByteArray stored = QByteArray::fromStdString(FileBytes(SettingsSandbox::storeFile()));
    EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored);
}

// UTF-8 text beyond ASCII, in a name and a value, is neither told nor touched.
TEST_F(SettingsRepairTest, AUtf8StoreIsLeftAlone) {
    const QByteArray original = "[101]\nDatabases\\CAF\xC3\x89\\Comment=caf\xC3\xA9\n";
    sandbox.writeStoreFile(original);
    const StoredConnectionList loaded = LoadStoredConnections();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->DATABASE.toStdString(), "CAF\xC3\x89");
    EXPECT_EQ(loaded[0]->COMMENT.toStdString(), "caf\xC3\xA9");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
    EXPECT_EQ(FileBytes(SettingsSandbox::storeFile()), original.toStdString());
}

// A store an editor saved as "UTF-8 with BOM": a copy of the program starts on it, reads every
// preference and stored connection as the settings class reads them, says nothing, keeps
// nothing aside and stores a change with every value kept.
TEST_F(SettingsRepairTest, AStoreBeginningWithAByteOrderMarkIsReadWhole) {
    const QByteArray marked = "\xEF\xBB\xBF[101]\n"
                              "Databases\\ALPHA\\Comment=first\nDatabases\\ALPHA\\Username=a\n"
                              "Databases\\BETA\\Username=b\n"
                              "Parameters\\showApplicationAtStartup=1\n"
                              "Parameters\\usedb2clpsyntax=0\n";
    sandbox.writeStoreFile(marked);
    ProgramCopy copy([](ProgramCopy&) {
        ScriptedDialogs shown;
        App() = AppState{};
        LoadUserPreferences();
        const StoredConnectionList stored = LoadStoredConnections();
        if (!App().preferences.showApplicationAtStartup || App().preferences.usedb2clpsyntax ||
            stored.size() != 2 || stored[0]->COMMENT != "first")
            return 1;
        return SetBoolParameter(pref::showDB2dbDirTip, false) && shown.messages.isEmpty() ? 0 : 2;
    });
    ASSERT_EQ(copy.resultWithin(CopyHangMs), 0);
    EXPECT_TRUE(SettingsSandbox::keptAside().isEmpty());
    EXPECT_EQ(StoredAliases(), QStringList({"ALPHA", "BETA"}));
    EXPECT_EQ(StoredValue("ALPHA", "Comment").toString(), "first");
    EXPECT_EQ(StoredValue("BETA", "Username").toString(), "b");
    auto settings = OpenUserSettings();
    EXPECT_EQ(settings->value(ParametersGroup + "/showApplicationAtStartup").toInt(), 1);
    EXPECT_EQ(settings->value(ParametersGroup + "/usedb2clpsyntax").toInt(), 0);
    EXPECT_EQ(settings->value(ParametersGroup + "/showDB2dbDirTip").toInt(), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
}

} // namespace
