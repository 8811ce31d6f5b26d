#pragma once

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace sample {

// Registers the sample instance's driver with the data-access layer (once; later calls do
// nothing). The program and the tests call it before the first connection.
void RegisterSampleInstance();

enum class HadrRole { Off, Primary, Standby };

struct HadrScenario {
    HadrRole role = HadrRole::Off;
    int standbys = 0; // 1..3 when primary
};

// Sizes of what generate() adds.
struct GenerateOptions {
    int schemas = 1;
    int tablesPerSchema = 10;
    int columnsPerTable = 6;
    int indexesPerTable = 1;
    int applications = 0;
};

class State;

// The in-process stand-in for a DB2 LUW 10.1 server: one SQLite database for the life of
// the program, served to every connection as a logical session on it.
class SampleInstance {
public:
    static SampleInstance& instance();

    // Catalogued aliases it serves (the driver serves exactly these).
    QStringList aliases() const;
    QString databaseName() const;
    QString instanceName() const;

    // Every statement received, exactly as sent (queries, direct statements and CALLs).
    const QStringList& journal() const;
    void clearJournal();

    // Scenario switches; each takes effect at the next statement.
    void setRelease(const QString& release); // "10.1" (default) or e.g. "10.5"
    void setHadrScenario(HadrScenario scenario);
    void setHadrOff() { setHadrScenario({HadrRole::Off, 0}); }
    void setHadrPrimary(int standbys) { setHadrScenario({HadrRole::Primary, standbys}); }
    void setHadrStandby() { setHadrScenario({HadrRole::Standby, 0}); }
    void setSnapGetDbV97Available(bool available);
    void setPartitionCount(int count); // 1, or 4 on two hosts (default)

    // Back to the pristine sample database and the default scenario.
    void reset();

    // Adds schemas of tables (with columns, indexes and monitoring rows) and applications.
    void generate(const GenerateOptions& options);
    void generate(int schemas, int tablesPerSchema, int columnsPerTable = 6,
                  int indexesPerTable = 1, int applications = 0) {
        generate(GenerateOptions{schemas, tablesPerSchema, columnsPerTable, indexesPerTable,
                                 applications});
    }

    // For the driver and for benchmarks that compare with plain sqlite3.
    State& state();
    sqlite3* handle();

    SampleInstance(const SampleInstance&) = delete;
    SampleInstance& operator=(const SampleInstance&) = delete;

private:
    SampleInstance();
    ~SampleInstance();
    std::unique_ptr<State> state_;
};

} // namespace sample
