#pragma once

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleInstance.h"
#include "platform/sample/State.h"
#include "shell/AppState.h"
#include "shell/grid/Grid.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <algorithm>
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

// The display row of the grid whose cell in `column` reads `text`; -1 when none shows it.
template <class Row> int RowShowing(const Grid<Row>* grid, int column, const QString& text) {
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (grid->cellText(row, column) == text)
            return row;
    return -1;
}

// Tablespaces made like TS_DATA under the given names (the catalog and the monitor both).
inline void AddTablespacesLikeData(const QStringList& names) {
    sample::State& state = sample::SampleInstance::instance().state();
    std::vector<sample::model::Tablespace>& all = state.database.tablespaces;
    const auto data = std::find_if(
        all.begin(), all.end(), [](const auto& t) { return t.name == QLatin1String("TS_DATA"); });
    const sample::model::Tablespace model = *data;
    for (const QString& name : names) {
        sample::model::Tablespace copy = model;
        copy.name = name;
        all.push_back(copy);
    }
    sample::writer::rewriteStorageObjects(state.db, state.database);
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
