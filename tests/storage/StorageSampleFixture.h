#pragma once

#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QString>
#include <functional>

// Runs the script inside the next modal window, shown so that its controls take real clicks.
inline void RunInsideNextWindow(ScriptedDialogs& dialogs, std::function<void(QDialog*)> script) {
    dialogs.modalScripts.push_back([script = std::move(script)](QDialog* window) {
        window->show();
        script(window);
        window->hide();
        return int(QDialog::Rejected);
    });
}

// The storage views and windows on a fresh sample instance, as a user who may read the
// monitoring views.
class StorageSampleTest : public SampleSessionTest {
protected:
    void SetUp() override {
        SampleSessionTest::SetUp();
        App().MonitoringAllowed = true;
    }
    static QString lastSent() { return sample::SampleInstance::instance().journal().last(); }
};
