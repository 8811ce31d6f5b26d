/*
 * Gives the value DB2 stores in catalog columns that are never null. kNeverNull is indexed once,
 * on the first call, by "OBJECT.COLUMN". Any pair not listed gives an invalid QVariant.
 */
#include "platform/sample/CatalogNulls.h"

#include <QHash>

namespace sample::catalog {

namespace {

struct NeverNull {
    const char* object;
    const char* column;
    QVariant value;
};

// -1 is DB2's "no statistics"; the collection settings are those of CREATE WORKLOAD's defaults.
const NeverNull kNeverNull[] = {
    {"SYSCAT.TABLES", "CARD", -1},
    {"SYSCAT.TABLES", "NPAGES", -1},
    {"SYSCAT.TABLES", "FPAGES", -1},
    {"SYSCAT.TABLES", "OVERFLOW", -1},
    {"SYSCAT.TABLES", "PARENTS", -1},
    {"SYSCAT.TABLES", "CHILDREN", -1},
    {"SYSCAT.TABLES", "SELFREFS", -1},
    {"SYSCAT.TABLES", "KEYCOLUMNS", 0},
    {"SYSCAT.TABLES", "CHECKCOUNT", 0},
    {"SYSCAT.TABLES", "ACTIVE_BLOCKS", -1},
    {"SYSCAT.TABLES", "AVGROWSIZE", -1},
    {"SYSCAT.TABLES", "PCTROWSCOMPRESSED", -1},
    {"SYSCAT.TABLES", "PCTPAGESSAVED", -1},
    {"SYSCAT.TABLES", "AVGCOMPRESSEDROWSIZE", -1},
    {"SYSCAT.TABLES", "AVGROWCOMPRESSIONRATIO", -1},
    {"SYSCAT.ROUTINES", "PARM_COUNT", 0},
    {"SYSCAT.WORKLOADS", "MAXDEGREE", -1},
    {"SYSCAT.WORKLOADS", "COLLECTAGGACTDATA", QStringLiteral("N")},
    {"SYSCAT.WORKLOADS", "COLLECTACTDATA", QStringLiteral("N")},
    {"SYSCAT.WORKLOADS", "COLLECTACTPARTITION", QStringLiteral("C")},
    {"SYSCAT.WORKLOADS", "COLLECTDEADLOCK", QStringLiteral("H")},
    {"SYSCAT.WORKLOADS", "COLLECTLOCKTIMEOUT", QStringLiteral("W")},
    {"SYSCAT.WORKLOADS", "COLLECTLOCKWAIT", QStringLiteral("N")},
    {"SYSCAT.WORKLOADS", "LOCKWAITVALUE", 0},
    {"SYSCAT.WORKLOADS", "COLLECTACTMETRICS", QStringLiteral("N")},
    {"SYSCAT.WORKLOADS", "COLLECTUOWDATA", QStringLiteral("N")},
    {"SYSCAT.WORKLOADS", "COLLECTAGGUOWDATA", QStringLiteral("N")},
};

} // namespace

QVariant neverNullDefault(const QString& object, const QString& column) {
    // A function-local static is initialized only once, even with concurrent first calls, so the
    // table is hashed a single time.
    static const QHash<QString, QVariant> index = [] {
        QHash<QString, QVariant> h;
        for (const NeverNull& n : kNeverNull)
            h.insert(QLatin1String(n.object) + QLatin1Char('.') + QLatin1String(n.column), n.value);
        return h;
    }();
    // The match is exact and case-sensitive. ("SYSCAT.TABLES", "CARD") finds "SYSCAT.TABLES.CARD"
    // and gives -1.
    return index.value(object + QLatin1Char('.') + column);
}

} // namespace sample::catalog
