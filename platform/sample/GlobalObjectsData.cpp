#include "platform/sample/SampleDatabase.h"

namespace sample::model {

void addGlobalObjects(Database& d) {
    // Paths being added or given up sit beside the paths in use.
    StorageGroup cold{"SG_COLD", {"/db2/archive1", "/db2/archive2", "/db2/archive3"}, false};
    cold.pathStates = {{"/db2/archive2", "NOT_IN_USE"}, {"/db2/archive3", "DROP_PENDING"}};
    d.storageGroups = {
        {"IBMSTOGROUP", {"/db2/data"}, true}, {"SG_HOT", {"/db2/ssd1", "/db2/ssd2"}, false}, cold};

    // Groups of one (IBMCATGROUP), two (PG_PAIR) and every partition; PG_PAIR was made by
    // the instance owner and its second partition is not yet in the distribution map.
    PartitionGroup pair{"PG_PAIR", true, {1, 2}, {{2, 'A'}}, QStringLiteral("DB2INST1"), 'U'};
    d.partitionGroups = {{"IBMCATGROUP", false},
                         {"IBMDEFAULTGROUP", true},
                         {"IBMTEMPGROUP", true},
                         {"PG_DATA", true},
                         pair};

    // Pools of four page sizes, of fixed and of automatic size; one block-based.
    d.bufferPools = {{"IBMDEFAULTBP", 4096, 250000, "IBMDEFAULTGROUP"},
                     {"BP8K", 8192, 50000, "PG_DATA"},
                     {"BP32K", 32768, 10000, "IBMDEFAULTGROUP"},
                     {"BP16K_AUTO", 16384, -2, "IBMDEFAULTGROUP"},
                     {"BP4K_PAIR", 4096, 20000, "PG_PAIR", 4096, 32}};
}

} // namespace sample::model
