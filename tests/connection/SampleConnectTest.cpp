#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "shell/ConnectionForm.h"
#include "shell/Preferences.h"
#include "tests/connection/ConnectionTestData.h"
#include "tests/connection/SettingsSandbox.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The connect sequence against the sample instance: its users, its errors, its release.
namespace {

using namespace conntest;

const QString ConnectError = "The provided connection info returns the following error:\n";
class SampleConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        sample::SampleInstance::instance().clearJournal();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        App() = AppState{};
        App().connection = &connection;
    }
    void TearDown() override {
        App() = AppState{};
        QLocale::setDefault(QLocale::c());
        sample::SampleInstance::instance().reset();
    }

    // Types the connection into a fresh dialog and presses Enter.
    void connect(const QString& alias, const QString& user, const QString& password) {
        form = std::make_unique<TfmConnectionForm>();
        form->show();
        form->findChild<QLineEdit*>("edtDatabaseName")->setText(alias);
        form->findChild<QLineEdit*>("edtUserName")->setText(user);
        form->findChild<QLineEdit*>("edtPassword")->setText(password);
        QTest::keyClick(form->findChild<QLineEdit*>("edtPassword"), Qt::Key_Return);
    }
    bool accepted() const { return form->result() == QDialog::Accepted; }
    const QStringList& journal() const { return sample::SampleInstance::instance().journal(); }

    SettingsSandbox sandbox;
    ScriptedDialogs dialogs;
    db::Connection connection;
    std::unique_ptr<TfmConnectionForm> form;
};

TEST_F(SampleConnectTest, InstanceOwnerIsAcceptedWithMonitoringRight) {
    connect("vqsample", "db2inst1", "db2inst1");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(App().ConnectedAlias, "VQSAMPLE");
    EXPECT_DOUBLE_EQ(App().Db2Release, 10.1);
    EXPECT_TRUE(App().ConnectionAccepted);
    EXPECT_TRUE(App().MonitoringAllowed);
    EXPECT_EQ(journal().mid(0, 3), (QStringList{ReleaseSql, SysmonSql("db2inst1"), InstanceSql}));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(StoredAliases(), QStringList{"VQSAMPLE"});
}

TEST_F(SampleConnectTest, SysmonMemberNeedsNoFurtherCheck) {
    connect("VQSAMPLE", "monitor", "monitor");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(accepted());
    EXPECT_TRUE(App().MonitoringAllowed);
    EXPECT_FALSE(journal().contains(InstanceSql));
}

TEST_F(SampleConnectTest, UserWithoutMonitoringRightIsWarnedButConnected) {
    connect("VQSAMPLE", "appuser", "appuser");
    EXPECT_EQ(dialogs.messages,
              QStringList{"User appuser is neither instance owner nor member of the SYSMON "
                          "group. Monitoring functionalities requiring administrative functions "
                          "will be disable or may improperly work. You should request your db2 "
                          "administrator to include your user id in the db2 SYSMON "
                          "administrative group"});
    EXPECT_TRUE(accepted());
    EXPECT_TRUE(App().ConnectionAccepted);
    EXPECT_FALSE(App().MonitoringAllowed);
    EXPECT_TRUE(journal().contains(SnapshotSql));
    EXPECT_EQ(StoredAliases(), QStringList{"VQSAMPLE"});
}

TEST_F(SampleConnectTest, WrongPasswordIsRefused) {
    connect("VQSAMPLE", "db2inst1", "wrong");
    EXPECT_EQ(dialogs.messages, QStringList{ConnectError + WrongPasswordText});
    EXPECT_FALSE(accepted());
    EXPECT_FALSE(App().ConnectionAccepted);
    EXPECT_TRUE(App().ConnectedAlias.isEmpty());
    EXPECT_TRUE(StoredAliases().isEmpty());
}

TEST_F(SampleConnectTest, UnknownAliasIsRefusedWithTheDriversText) {
    QString driverText;
    try {
        db::Connection probe;
        probe.setAlias("NOSUCHDB");
        probe.open();
    } catch (const db::DbError& error) {
        driverText = error.message();
    }
    ASSERT_FALSE(driverText.isEmpty());
    connect("NOSUCHDB", "db2inst1", "db2inst1");
    EXPECT_EQ(dialogs.messages, QStringList{ConnectError + driverText});
    EXPECT_FALSE(accepted());
    EXPECT_TRUE(StoredAliases().isEmpty());
}

TEST_F(SampleConnectTest, Release105IsRefusedAndThePreviousConnectionComesBack) {
    connect("VQSAMPLE", "db2inst1", "db2inst1");
    ASSERT_TRUE(accepted());
    DeleteStoredConnectionKey(QString());

    sample::SampleInstance::instance().setRelease("10.5");
    connect("VQSAMPLE", "monitor", "monitor");
    EXPECT_EQ(dialogs.messages,
              QStringList{"The current database version you are trying to connect is db2: "
                          "10.5. Velquar101 supports db2 LUW version 10.1 only."});
    EXPECT_FALSE(accepted());
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(connection.user(), "db2inst1");
    EXPECT_EQ(connection.password(), "db2inst1");
    EXPECT_EQ(App().ConnectedAlias, "VQSAMPLE");
    EXPECT_DOUBLE_EQ(App().Db2Release, 10.1);
    EXPECT_TRUE(App().ConnectionAccepted);
    EXPECT_TRUE(StoredAliases().isEmpty()); // nothing written
}

} // namespace
