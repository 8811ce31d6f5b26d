#include "platform/sample/SampleDatabase.h"

namespace sample::model {

void addContainerLayouts(Database& d) {
    // A history tablespace on raw devices over every partition, grown unevenly.
    Tablespace history;
    history.name = QStringLiteral("TS_HISTORY");
    history.autoStorage = false;
    history.rawDevices = true;
    history.bufferPool = QStringLiteral("IBMDEFAULTBP");
    history.partitionGroup = QStringLiteral("IBMDEFAULTGROUP");
    history.totalPages = 20000;
    history.usedPages = 6000;
    history.totalPagesOn = {{1, 40000}, {2, 12000}, {3, 25000}};
    history.maxSize = 0;
    d.tablespaces.push_back(history);

    // File containers on the two partitions of PG_PAIR: 10,000 pages on 1, 6,000 on 2.
    Tablespace pair;
    pair.name = QStringLiteral("TS_PAIR");
    pair.autoStorage = false;
    pair.bufferPool = QStringLiteral("BP4K_PAIR");
    pair.partitionGroup = QStringLiteral("PG_PAIR");
    pair.totalPages = 10000;
    pair.usedPages = 3000;
    pair.totalPagesOn = {{2, 6000}};
    d.tablespaces.push_back(pair);
}

} // namespace sample::model
