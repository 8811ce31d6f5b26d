#include "shell/StoredConnections.h"
#include "shell/Preferences.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace conntest;

TEST(PasswordScrambling, RoundTripsAndHidesThePassword) {
    const QString passwords[] = {"", "db2inst1", "p#ss@word", "O'Brien 2", "Grüße€", "a"};
    for (const QString& password : passwords) {
        const QString scrambled = ScramblePassword(password);
        EXPECT_EQ(UnscramblePassword(scrambled), password) << password.toStdString();
        EXPECT_FALSE(scrambled.contains('#') || scrambled.contains('@'));
        if (!password.isEmpty()) {
            EXPECT_FALSE(scrambled.contains(password)) << password.toStdString();
        }
    }
    // Equal letters at different places do not scramble alike.
    const QString twice = ScramblePassword("aa");
    EXPECT_NE(twice.left(4), twice.mid(4));
}

class StoreTest : public ::testing::Test {
protected:
    SettingsSandbox sandbox;
};

TEST_F(StoreTest, NoKeyMeansNoEntries) {
    EXPECT_TRUE(LoadStoredConnections().empty());
    EXPECT_EQ(DeleteStoredConnectionKey("SAMPLE"), DeleteOutcome::NotFound);
}

TEST_F(StoreTest, RoundTripFramesThePasswordAndHonoursNotSaved) {
    StoredConnectionList list;
    list.push_back(Entry("VQSAMPLE", "db2inst1", "secret", "test box", "NO"));
    list.push_back(Entry("PROD", "monitor", "hidden", "prod", "YES"));
    list.push_back(Entry("EMPTY", "nobody", "", ""));
    ASSERT_TRUE(SaveStoredConnections(list));

    const QString stored = StoredValue("VQSAMPLE", "Password").toString();
    EXPECT_TRUE(stored.startsWith('#') && stored.endsWith('@')) << stored.toStdString();
    EXPECT_EQ(stored, '#' + ScramblePassword("secret") + '@');
    EXPECT_FALSE(StoredValue("PROD", "Password").isValid());
    EXPECT_FALSE(StoredValue("EMPTY", "Password").isValid());
    EXPECT_EQ(StoredValue("PROD", "NotSaved").toString(), "YES");
    EXPECT_EQ(StoredValue("PROD", "Username").toString(), "monitor");

    StoredConnectionList loaded = LoadStoredConnections();
    ASSERT_EQ(loaded.size(), 3u);
    const TUserInfo* sample = FindStoredConnection(loaded, "VQSAMPLE");
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->USERNAME, "db2inst1");
    EXPECT_EQ(sample->PASSWORD, "secret");
    EXPECT_EQ(sample->COMMENT, "test box");
    EXPECT_EQ(sample->NOTSAVED, "NO");
    EXPECT_EQ(FindStoredConnection(loaded, "PROD")->PASSWORD, QString());
}

// Each entry is written whole; aliases deleted go, others stay.
TEST_F(StoreTest, SavingRewritesEachEntryAndDropsTheDeleted) {
    StoredConnectionList first;
    first.push_back(Entry("OLD", "u", "p"));
    first.push_back(Entry("KEEP", "u", "p"));
    first.push_back(Entry("STAY", "u", "p"));
    ASSERT_TRUE(SaveStoredConnections(first));

    StoredConnectionList second;
    second.push_back(Entry("KEEP", "other", "q", "", "YES"));
    ASSERT_TRUE(SaveStoredConnections(second, {"old"}));
    EXPECT_EQ(StoredAliases(), (QStringList{"KEEP", "STAY"}));
    // No stale password survives next to the new user.
    EXPECT_FALSE(StoredValue("KEEP", "Password").isValid());
    EXPECT_EQ(StoredValue("KEEP", "Username").toString(), "other");
}

TEST_F(StoreTest, DeleteOneAliasOrTheWholeKey) {
    StoredConnectionList list;
    for (const char* alias : {"ALPHA", "BETA", "GAMMA"})
        list.push_back(Entry(alias, "u", "p"));
    ASSERT_TRUE(SaveStoredConnections(list));

    EXPECT_EQ(DeleteStoredConnectionKey("beta"), DeleteOutcome::Deleted); // aliases ignore case
    EXPECT_EQ(StoredAliases(), (QStringList{"ALPHA", "GAMMA"}));
    EXPECT_EQ(DeleteStoredConnectionKey("BETA"), DeleteOutcome::NotFound);
    EXPECT_EQ(DeleteStoredConnectionKey(QString()), DeleteOutcome::Deleted);
    EXPECT_TRUE(StoredAliases().isEmpty());
}

// Any alias the dialog accepts keeps an entry of its own and comes back as it was typed.
TEST_F(StoreTest, AliasesWithKeyCharactersRoundTrip) {
    const QStringList aliases{"A/B", "A", "B\\C", "50%", "%2F", "A%5cB", "X.DSN", "S P"};
    StoredConnectionList list;
    for (const QString& alias : aliases)
        list.push_back(Entry(alias, "user " + alias, "pw " + alias, "note " + alias));
    ASSERT_TRUE(SaveStoredConnections(list));

    for (int round = 0; round < 2; ++round) { // a second save loses nothing
        StoredConnectionList loaded = LoadStoredConnections();
        ASSERT_EQ(loaded.size(), size_t(aliases.size()));
        for (const QString& alias : aliases) {
            SCOPED_TRACE(alias.toStdString());
            const TUserInfo* entry = FindStoredConnection(loaded, alias);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->DATABASE, alias);
            EXPECT_EQ(entry->USERNAME, "user " + alias);
            EXPECT_EQ(entry->PASSWORD, "pw " + alias);
            EXPECT_EQ(entry->COMMENT, "note " + alias);
        }
        ASSERT_TRUE(SaveStoredConnections(loaded));
    }
    EXPECT_EQ(DeleteStoredConnectionKey("a/b"), DeleteOutcome::Deleted);
    EXPECT_EQ(LoadStoredConnections().size(), size_t(aliases.size() - 1));
    EXPECT_TRUE(FindStoredConnection(LoadStoredConnections(), "A"));
    for (const QString& alias : aliases)
        EXPECT_EQ(KeyToAlias(AliasToKey(alias)), alias);
    EXPECT_EQ(AliasToKey("VQSAMPLE"), "VQSAMPLE"); // plain aliases keep their old key
}

// The store holds the scrambled passwords: only its owner may read it.
TEST_F(StoreTest, TheStoreFileIsReadableByItsOwnerOnly) {
    StoredConnectionList list;
    list.push_back(Entry("VQSAMPLE", "db2inst1", "secret"));
    ASSERT_TRUE(SaveStoredConnections(list));
    const QString file = OpenUserSettings()->fileName();
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions());
    // A file made readable by others earlier is narrowed on the next write.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther | QFile::ReadGroup);
    ASSERT_TRUE(SaveStoredConnections(list));
    EXPECT_EQ(QFile::permissions(file) & others, QFile::Permissions());
    EXPECT_EQ(FindStoredConnection(LoadStoredConnections(), "VQSAMPLE")->PASSWORD, "secret");
    // A file its owner made read-only for everyone stays read-only for its owner.
    QFile::setPermissions(file,
                          QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(FindStoredConnection(LoadStoredConnections(), "VQSAMPLE")->PASSWORD, "secret");
    EXPECT_EQ(QFile::permissions(file) & (others | QFile::WriteOwner), QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(file) & QFile::ReadOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// A store its owner made read-only is written by no one, not even the superuser, and stays
// read-only.
TEST_F(StoreTest, AReadOnlyStoreIsNeitherWrittenNorMadeWritable) {
    StoredConnectionList list;
    list.push_back(Entry("ALPHA", "a", "pa"));
    list.push_back(Entry("BETA", "b", "pb"));
    ASSERT_TRUE(SaveStoredConnections(list));
    const QString file = SettingsSandbox::storeFile();
    QFile::setPermissions(file, QFile::ReadOwner);
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray before = stored.readAll();
    stored.close();

    list.push_back(Entry("GAMMA", "g", "pg"));
    EXPECT_FALSE(SaveStoredConnections(list));
    EXPECT_EQ(DeleteStoredConnectionKey("BETA"), DeleteOutcome::NotWritten);
    EXPECT_EQ(DeleteStoredConnectionKey("NONE"), DeleteOutcome::NotFound);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), before);
    EXPECT_EQ(QFile::permissions(file) & (QFile::WriteOwner | QFile::ReadOwner), QFile::ReadOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(StoredConnectionList, OneEntryPerAliasWhateverTheCaseOrUser) {
    StoredConnectionList list;
    EXPECT_TRUE(UpdateStoredConnection(list, Entry("SAMPLE", "db2inst1", "a", "first", "YES")));
    EXPECT_FALSE(UpdateStoredConnection(list, Entry("sample", "monitor", "b", "second")));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->DATABASE, "sample");
    EXPECT_EQ(list[0]->USERNAME, "monitor");
    EXPECT_EQ(list[0]->PASSWORD, "b");
    EXPECT_EQ(list[0]->COMMENT, "second");
    EXPECT_EQ(list[0]->NOTSAVED, "YES"); // the stored choice stays
    EXPECT_TRUE(UpdateStoredConnection(list, Entry("OTHER", "u", "p")));
    EXPECT_EQ(list.size(), 2u);
}

TEST(StoredConnectionList, FilterMatchesAnyCaseAndPlaceholderKeepsAll) {
    StoredConnectionList list;
    for (const char* alias : {"VQSAMPLE", "prod", "Sample2", "TEST"})
        list.push_back(Entry(alias, "u", "p"));
    struct Case {
        QString text;
        QStringList aliases;
    };
    const Case cases[] = {
        {"", {"VQSAMPLE", "prod", "Sample2", "TEST"}},
        {"dbAlias", {"VQSAMPLE", "prod", "Sample2", "TEST"}},
        {"sam", {"VQSAMPLE", "Sample2"}},
        {"PROD", {"prod"}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        for (const TUserInfo* e : FilterStoredConnections(list, c.text))
            shown << e->DATABASE;
        EXPECT_EQ(shown, c.aliases) << c.text.toStdString();
    }
}

TEST(StoredConnectionList, CompareByColumnAndDirection) {
    const TUserInfo a{"ALPHA", "zed", "", "b", "YES"};
    const TUserInfo b{"beta", "amy", "", "a", "NO"};
    struct Case {
        QString key;
        bool ascending;
        int expected;
    };
    const Case cases[] = {
        {"databasealias", true, -1}, // ordinal: upper case before lower case
        {"databasealias", false, 1}, {"username", true, 1}, {"savepassword", true, 1},
        {"comment", false, -1},      {"password", true, 0}, // no such sort key
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareStoredConnections(a, b, c.key, c.ascending), c.expected)
            << c.key.toStdString() << c.ascending;
    EXPECT_EQ(CompareStoredConnections(a, a, "username", true), 0);
}

} // namespace
