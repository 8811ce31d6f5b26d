// The monitor states of the sample's tablespaces: a backup pending, a quiesce on one
// partition, tracking states that differ between partitions.
#include "platform/sample/SampleDatabase.h"

#include <QString>

namespace sample::model {

namespace {

Tablespace* findTablespace(Database& d, const char* name) {
    for (Tablespace& t : d.tablespaces)
        if (t.name == QLatin1String(name))
            return &t;
    return nullptr;
}

} // namespace

void addTablespaceStates(Database& d) {
    const QList<int> partitions = d.partitions();
    const int last = partitions.last();
    if (Tablespace* t = findTablespace(d, "TS_INDEX")) {
        t->state = QStringLiteral("BACKUP_PENDING");
        t->trackMod = QStringLiteral("READFULL");
    }
    if (Tablespace* t = findTablespace(d, "USERSPACE1")) {
        t->stateOn[last] = QStringLiteral("QUIESCED_SHARE");
        t->quiescedBy = QStringLiteral("HR.EMPLOYEE");
    }
    if (Tablespace* t = findTablespace(d, "TS_DATA")) {
        t->trackMod = QStringLiteral("DIRTY");
        if (partitions.size() > 1)
            t->trackModOn[partitions[partitions.size() / 2]] = QStringLiteral("CLEAN");
    }
    if (Tablespace* t = findTablespace(d, "SYSTOOLSPACE"))
        t->trackMod = QStringLiteral("ININCREMENTAL");
    for (const char* name : {"TEMPSPACE1", "TS_USRTMP"})
        if (Tablespace* t = findTablespace(d, name))
            t->trackMod = QStringLiteral("UNAVAILABLE");
}

} // namespace sample::model
