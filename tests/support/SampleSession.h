#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

// A fresh sample instance (four partitions) reached as db2inst1 at release 10.1, with the
// journal cleared; everything put back after the test.
class SampleSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        sample::RegisterSampleInstance();
        sample::SampleInstance::instance().reset();
        App() = AppState{};
        App().Db2Release = 10.1;
        login(QStringLiteral("db2inst1"));
        sample::SampleInstance::instance().clearJournal();
    }
    void TearDown() override {
        connection.close();
        App() = AppState{};
        sample::SampleInstance::instance().reset();
    }
    // The next read connects as this user; the password is the user name unless given.
    void login(const QString& user, const QString& password = {}) {
        connection.close();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(user);
        connection.setPassword(password.isEmpty() ? user : password);
    }

    db::Connection connection;
};
