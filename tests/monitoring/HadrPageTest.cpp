#include "monitoring/HadrPage.h"
#include "monitoring/HadrReaders.h"
#include "platform/db/Connection.h"
#include "tests/support/FakeDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kCount =
    QStringLiteral("select count(*) NUMOFSTANDBY FROM table (mon_get_hadr(-1)) as  x with UR");

// One standby's row as the HADR function gives it, with the values a test changes.
struct StandbyValues {
    QString role;
    QString status;
    int id;
    QString readsEnabled;
};
StandbyValues standby(const QString& role = "PRIMARY", const QString& status = "CONNECTED",
                      int id = 1, const QString& readsEnabled = "N") {
    return {role, status, id, readsEnabled};
}

FakeTable hadrRow(const StandbyValues& v) {
    FakeTable t;
    std::vector<QVariant> row;
    for (const HadrColumn& c : HadrColumns) {
        t.columns << c.name;
        row.push_back(QVariant());
    }
    auto set = [&](const char* column, const QVariant& value) {
        row[size_t(t.columns.indexOf(QLatin1String(column)))] = value;
    };
    set("HADR_ROLE", v.role);
    set("HADR_CONNECT_STATUS", v.status);
    set("STANDBY_ID", v.id);
    set("HADR_SYNCMODE", "NEARSYNC");
    set("HEARTBEAT_INTERVAL", 30000);
    set("HADR_TIMEOUT", 120000);
    set("PEER_WAIT_LIMIT", 0);
    set("LOG_HADR_WAIT_TIME", 1234567);
    set("PRIMARY_LOG_FILE", "S0000012.LOG");
    set("PRIMARY_LOG_PAGE", 1234);
    set("PRIMARY_LOG_POS", 123456789);
    set("HADR_LOG_GAP", 1234567);
    set("PEER_WINDOW_END", QVariant()); // no peer window
    set("READS_ON_STANDBY_ENABLED", v.readsEnabled);
    t.rows.push_back(row);
    return t;
}

// The HADR page on a scripted server, whose standbys each test sets.
class HadrPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        connection.setAlias("FAKEDB");
        connection.setPassword("secret");
        page = std::make_unique<HadrPage>(&connection, nullptr);
    }
    void serve(const std::vector<StandbyValues>& standbys) {
        fake->results.clear();
        fake->results[kCount] = {{"NUMOFSTANDBY"}, {{int(standbys.size())}}};
        if (standbys.size() == 1)
            fake->results[HadrStandbyStatement(-1)] = hadrRow(standbys[0]);
        for (size_t i = 0; i < standbys.size(); ++i)
            fake->results[HadrStandbyStatement(int(i) + 1)] = hadrRow(standbys[i]);
    }
    void refresh() { QTest::mouseClick(page->btnHARD_Refresh, Qt::LeftButton); }
    QString edit(const QString& name) const {
        auto* e = page->findChild<QLineEdit*>(name);
        EXPECT_TRUE(e) << name.toStdString();
        return e ? e->text() : QString();
    }
    QString title(int panel) const {
        return page->findChild<QLabel*>(QStringLiteral("txtHADRTitle_stb%1").arg(panel))->text();
    }
    // The image a label shows, or "" when hidden.
    QString image(const QString& name) const {
        auto* label = page->findChild<QLabel*>(name);
        EXPECT_TRUE(label) << name.toStdString();
        return label && !label->isHidden() ? label->property("imageName").toString() : QString();
    }
    double opacity(int panel) const {
        auto* box = page->findChild<QWidget*>(QStringLiteral("RectangleHADR_stb%1").arg(panel));
        return static_cast<QGraphicsOpacityEffect*>(box->graphicsEffect())->opacity();
    }

    FakeDriverScope fake;
    ScriptedDialogs dialogs;
    db::Connection connection;
    std::unique_ptr<HadrPage> page;
};

TEST_F(HadrPageTest, OneStandbyFillsThePrincipalPanelFromTheUnfilteredRow) {
    serve({standby()});
    refresh();
    EXPECT_TRUE(fake->journal.contains(HadrStandbyStatement(-1)));
    EXPECT_FALSE(fake->journal.contains(HadrStandbyStatement(1)));
    EXPECT_EQ(title(1), "Principal Standby");
    EXPECT_EQ(title(2), "");
    EXPECT_EQ(title(3), "");
    EXPECT_DOUBLE_EQ(opacity(2), 0.1);
    EXPECT_DOUBLE_EQ(opacity(3), 0.1);
    EXPECT_EQ(image("ImageHaDRRole_stb1"), "ImageHADRPrimary");
    EXPECT_EQ(image("ImageHADRStatus_stb1"), "ImageHADRConnected");
    EXPECT_EQ(edit("edtRole_stb1"), "");
    EXPECT_EQ(edit("edtHearbeat_stb1"), "30");
    EXPECT_EQ(edit("edtTimeOut_stb1"), "120");
    EXPECT_EQ(edit("edtpeerwaitLimit_stb1"), "0");
    EXPECT_EQ(edit("edtLowWaitAccumulated_stb1"), "1234.567");
    EXPECT_EQ(edit("edtLogGap_stb1"), "1,234,567");
    EXPECT_EQ(edit("edtPrimaryLogFile_stb1"), "S0000012.LOG / 1234 / 123456789");
    EXPECT_EQ(edit("edtPeerWindowEnd_stb1"), "");
    EXPECT_EQ(edit("edtReadEnabled_stb1"), "NO");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HadrPageTest, ThreeStandbysShowEveryStateThenOneLeavesNothingStale) {
    serve({standby("PRIMARY", "CONNECTED", 1), standby("PRIMARY", "CONGESTED", 2),
           standby("PRIMARY", "DISCONNECTED", 3, "Y")});
    refresh();
    EXPECT_EQ(title(2), "Auxiliary Standby 1");
    EXPECT_EQ(title(3), "Auxiliary Standby 2");
    EXPECT_DOUBLE_EQ(opacity(2), 1.0);
    EXPECT_DOUBLE_EQ(opacity(3), 1.0);
    EXPECT_EQ(image("ImageHADRStatus_stb1"), "ImageHADRConnected");
    EXPECT_EQ(image("ImageHADRStatus_stb2"), "ImageHADRConngested");
    EXPECT_EQ(image("ImageHADRStatus_stb3"), "ImageHADRDisConnected");
    EXPECT_EQ(edit("edtStandbyId_stb3"), "3");
    EXPECT_EQ(edit("edtReadEnabled_stb3"), "YES");

    serve({standby()});
    refresh();
    for (int panel : {2, 3}) {
        SCOPED_TRACE(panel);
        EXPECT_EQ(title(panel), "");
        EXPECT_DOUBLE_EQ(opacity(panel), 0.1);
        EXPECT_EQ(image(QStringLiteral("ImageHADRStatus_stb%1").arg(panel)), "");
        EXPECT_EQ(image(QStringLiteral("ImageHaDRRole_stb%1").arg(panel)), "");
        for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
            const QString name = e->objectName();
            const bool emptied = name.endsWith(QStringLiteral("_stb%1").arg(panel)) &&
                                 !name.startsWith("edtReadEnabled");
            EXPECT_TRUE(!emptied || e->text().isEmpty()) << name.toStdString();
        }
    }
    EXPECT_EQ(edit("edtStandbyId_stb1"), "1");
}

TEST_F(HadrPageTest, TwoOrMoreThanThreeStandbysFillTheFirstTwoPanels) {
    for (int count : {2, 4}) {
        SCOPED_TRACE(count);
        std::vector<StandbyValues> standbys;
        for (int id = 1; id <= count; ++id)
            standbys.push_back(standby("PRIMARY", "CONNECTED", id));
        serve(standbys);
        fake->journal.clear();
        refresh();
        EXPECT_EQ(edit("edtStandbyId_stb2"), "2");
        EXPECT_DOUBLE_EQ(opacity(2), 1.0);
        EXPECT_DOUBLE_EQ(opacity(3), 0.1);
        EXPECT_EQ(edit("edtStandbyId_stb3"), "");
        EXPECT_FALSE(fake->journal.contains(HadrStandbyStatement(3)));
        // With exactly two the third title is emptied; above three it keeps its title.
        EXPECT_EQ(title(3), count == 2 ? "" : "Auxiliary Standby 2");
    }
}

TEST_F(HadrPageTest, ValuesWithoutAnImageShowAsTextAndDoNotOutliveTheNextRefresh) {
    serve({standby("STANDARD", "connected")});
    refresh();
    EXPECT_EQ(image("ImageHaDRRole_stb1"), "");
    EXPECT_EQ(edit("edtRole_stb1"), "STANDARD");
    EXPECT_EQ(image("ImageHADRStatus_stb1"), "");
    EXPECT_EQ(edit("edtConnStatus_stb1"), "connected");

    // A later refresh with values that have images leaves no old text beside them.
    serve({standby("standby ", "CONNECTED")});
    refresh();
    EXPECT_EQ(image("ImageHaDRRole_stb1"), "ImageHADRSecondary");
    EXPECT_EQ(edit("edtRole_stb1"), "");
    EXPECT_EQ(edit("edtConnStatus_stb1"), "");
    EXPECT_EQ(title(1), "Standby Database");
}

TEST_F(HadrPageTest, AFailingReadShowsTheErrorAndRestoresTheCursor) {
    serve({standby()});
    refresh();
    fake->results.clear(); // the count statement now fails
    refresh();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(title(1), "Principal Standby"); // reset, then stopped
    EXPECT_EQ(edit("edtHearbeat_stb1"), "");
}

} // namespace
