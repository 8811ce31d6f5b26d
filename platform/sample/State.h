#pragma once

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleDatabase.h"

#include <QSet>
#include <QStringList>

struct sqlite3;

namespace sample {

// Everything the instance holds: the SQLite database, the model it was written from, the
// scenario and the journal. One per program.
class State {
public:
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    sqlite3* db = nullptr;
    model::Database database;
    Scenario scenario;
    QStringList journal;
    int partitionCount = 4;    // read by the partition SQL functions
    QSet<QString> userObjects; // the sample's tables and views, as "SCHEMA.NAME"

    // Rewrites every row from the model and the scenario.
    void rebuild();
};

} // namespace sample
