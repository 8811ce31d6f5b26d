/*
 * Owns the one State behind every sample session: an in-memory SQLite database opened and
 * configured once, given its SQL functions and objects, then filled from a pristine model by
 * rebuild. The scenario setters and reset change the scenario or model and then call rebuild, so
 * the rows reflect the new settings. RegisterSampleInstance hands the driver to the data-access
 * layer a single time.
 */
#include "platform/sample/SampleInstance.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/LikeEscape.h"
#include "platform/sample/SampleDriver.h"
#include "platform/sample/SqlFunctions.h"
#include "platform/sample/State.h"
#include "platform/sample/UserData.h"

#include "platform/db/Driver.h"

#include <sqlite3.h>

namespace sample {

State::State() {
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        throw errors::systemError(QStringLiteral("cannot open the sample database"));
    // "x" must never silently become a string literal: unknown columns fail as on DB2.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // LIKE becomes case-sensitive; the database lives only in memory, so no journal or disk sync
    // is kept.
    sqlite3_exec(db,
                 "PRAGMA case_sensitive_like=ON; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF",
                 nullptr, nullptr, nullptr);
    // The functions get the address of partitionCount, which rebuild refreshes before writing
    // rows.
    registerSqlFunctions(db, &partitionCount);
    registerLikeEscape(db);
    writer::createObjects(db);
    database = model::pristine(scenario.partitions);
    rebuild();
}

State::~State() {
    sqlite3_close_v2(db);
}

// partitionCount is set before writeAll; the previous userObjects are passed in and the returned
// set replaces them.
void State::rebuild() {
    partitionCount = database.partitionCount();
    writer::writeAll(db, database, scenario);
    userObjects = writeUserData(db, database, userObjects);
}

SampleInstance::SampleInstance() : state_(std::make_unique<State>()) {}
SampleInstance::~SampleInstance() = default;

SampleInstance& SampleInstance::instance() {
    // A function-local static, built on the first call and kept until the program ends.
    static SampleInstance one;
    return one;
}

State& SampleInstance::state() {
    return *state_;
}

sqlite3* SampleInstance::handle() {
    return state_->db;
}

QStringList SampleInstance::aliases() const {
    return {state_->database.alias};
}

QString SampleInstance::databaseName() const {
    return state_->database.name;
}

QString SampleInstance::instanceName() const {
    return state_->database.instance;
}

const QStringList& SampleInstance::journal() const {
    return state_->journal;
}

void SampleInstance::clearJournal() {
    state_->journal.clear();
}

void SampleInstance::setRelease(const QString& release) {
    state_->scenario.release = release;
    state_->rebuild();
}

void SampleInstance::setHadrScenario(HadrScenario scenario) {
    state_->scenario.hadr = scenario;
    state_->rebuild();
}

// No rebuild here: the flag is read into each query's translation context.
void SampleInstance::setSnapGetDbV97Available(bool available) {
    state_->scenario.snapGetDbV97 = available;
}

void SampleInstance::setPartitionCount(int count) {
    // Any count above 1 becomes 4 and anything else becomes 1, so 2 gives 4 and 0 gives 1.
    state_->scenario.partitions = count <= 1 ? 1 : 4;
    // The partition layout shapes every partitioned row, so the database starts afresh.
    state_->database = model::pristine(state_->scenario.partitions);
    state_->rebuild();
}

void SampleInstance::reset() {
    state_->scenario = Scenario{};
    state_->database = model::pristine(state_->scenario.partitions);
    state_->journal.clear();
    state_->rebuild();
}

void RegisterSampleInstance() {
    // The initializer runs only once, so later calls register nothing more.
    static const bool registered = [] {
        db::registerDriver(std::make_shared<SampleDriver>());
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace sample
