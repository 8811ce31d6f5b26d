#include "shell/Preferences.h"
#include "shell/AppState.h"
#include "shell/ProgramOptions.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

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
    void SetUp() override { App().preferences = UserPreferences{}; }
    void TearDown() override { App().preferences = UserPreferences{}; }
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
    App().preferences.usedb2clpsyntax = false;
    App().preferences.showApplicationAtStartup = true;
    Store(pref::showDB2dbDirTip, 0);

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
        EXPECT_FALSE(Stored(pref::usedb2clpsyntax).isValid());
        window->show(); // closing a shown window is what the user does
        window->close();
        return window->result();
    });
    TfmProgramOptions::run(nullptr);

    EXPECT_EQ(dialogs.modalTitles, QStringList{QStringLiteral("fmProgramOptions")});
    EXPECT_EQ(Stored(pref::usedb2clpsyntax).toInt(), 1);
    EXPECT_EQ(Stored(pref::useOneAgentIdPerApplication).toInt(), 0);
    EXPECT_EQ(Stored(pref::showApplicationAtStartup).toInt(), 1);
    EXPECT_EQ(Stored(pref::showDB2dbDirTip).toInt(), 1);
    EXPECT_TRUE(App().preferences.showApplicationAtStartup);
}

} // namespace
