#pragma once

#include "platform/db/Connection.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QLocale>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// Runs the script inside the next modal window, shown so that its controls take real clicks.
inline void RunInsideNextWindow(ScriptedDialogs& dialogs, std::function<void(QDialog*)> script) {
    dialogs.modalScripts.push_back([script = std::move(script)](QDialog* window) {
        window->show();
        script(window);
        window->hide();
        return int(QDialog::Rejected);
    });
}

// A fresh sample instance (four partitions) reached as db2inst1 at release 10.1, with the
// journal cleared; everything put back after the test.
class StorageSampleTest : public ::testing::Test {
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
    // The next read connects as this user, whose password is the user name.
    void login(const QString& user) {
        connection.close();
        connection.setAlias(QStringLiteral("VQSAMPLE"));
        connection.setUser(user);
        connection.setPassword(user);
    }
    static QString lastSent() { return sample::SampleInstance::instance().journal().last(); }

    db::Connection connection;
};
