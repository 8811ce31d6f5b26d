// The statistics of the indexes of one table as a table's indexes window lists them: pages
// saved by compression, last use, cluster ratios and factors, free space, an index made
// unique for its constraint, and the index the system made for a unique constraint. The
// model gives the plain index rows; the details it has no words for are written here.
#include "platform/sample/CatalogWriter.h"

#include <QString>
#include <QVariant>

namespace sample::writer {

namespace {

// One index of DDL.ITEMS and the figures it gets.
struct IndexFigures {
    const char* name;
    int pagesSaved;       // PCTPAGESSAVED
    const char* lastUsed; // LASTUSED; nullptr: never used
    int clusterRatio;     // -1 where the cluster factor was collected instead
    double clusterFactor; // -1 where only the ratio was collected
    int pctFree;
    const char* madeUnique;
    const char* statsTime;
};

const IndexFigures kItemsIndexes[] = {
    {"PK_ITEMS", 0, "2026-12-12", 100, -1, 10, "Y", "2026-12-01 02:00:00.000000"},
    {"UX_ITEMS_CODE", 38, "2026-12-11", 5, -1, 20, "N", "2026-12-01 02:00:00.000000"},
    {"IX_ITEMS_NAME", 0, nullptr, 42, -1, 0, "N", "2026-12-01 02:00:00.000000"},
    {"IX_ITEMS_SOLD", 0, "2026-11-30", -1, 0.987654, 5, "N", "2026-12-01 02:00:00.000000"},
    {"IX_ITEMS_QTY", 0, "2026-11-02", 9, -1, 10, "N", "2026-11-15 03:00:00.000000"},
};

void writeItemsIndexFigures(sqlite3* db) {
    for (const IndexFigures& f : kItemsIndexes)
        RunSampleScript(
            db,
            QStringLiteral("UPDATE \"SYSCAT.INDEXES\" SET PCTPAGESSAVED = %1, LASTUSED = %2, "
                           "CLUSTERRATIO = %3, CLUSTERFACTOR = %4, PCTFREE = %5, "
                           "MADE_UNIQUE = '%6', STATS_TIME = '%7' WHERE INDSCHEMA = 'DDL' "
                           "AND INDNAME = '%8'")
                .arg(f.pagesSaved)
                .arg(f.lastUsed ? QStringLiteral("'%1'").arg(QLatin1String(f.lastUsed))
                                : QStringLiteral("NULL"))
                .arg(f.clusterRatio)
                .arg(f.clusterFactor, 0, 'g', 15)
                .arg(f.pctFree)
                .arg(QLatin1String(f.madeUnique), QLatin1String(f.statsTime), QLatin1String(f.name))
                .toUtf8()
                .constData());
    // The include column is listed with the key columns.
    RunSampleScript(db, R"(UPDATE "SYSCAT.INDEXES" SET COLNAMES = '+CODE+NAME'
                           WHERE INDSCHEMA = 'DDL' AND INDNAME = 'UX_ITEMS_CODE')");
}

// The unique constraint UQ_ITEMS_NAME_CODE has no user index of its own: DB2 made one, in
// SYSIBM, compressed like the table, nonpartitioned (its key lacks the partitioning column).
void writeItemsSystemIndex(sqlite3* db) {
    const char* const name = "SQL261201090000110";
    RowWriter index(db, QStringLiteral("SYSCAT.INDEXES"));
    index.set("INDSCHEMA", "SYSIBM")
        .set("INDNAME", name)
        .set("OWNER", "SYSIBM")
        .set("OWNERTYPE", "S")
        .set("TABSCHEMA", "DDL")
        .set("TABNAME", "ITEMS")
        .set("COLNAMES", "+NAME+CODE")
        .set("UNIQUERULE", "U")
        .set("MADE_UNIQUE", "N")
        .set("COLCOUNT", 2)
        .set("UNIQUE_COLCOUNT", 2)
        .set("INDEXTYPE", "REG")
        .set("ENTRYTYPE", " ")
        .set("PCTFREE", 10)
        .set("IID", 6)
        .set("NLEAF", 125)
        .set("NLEVELS", 2)
        .set("FIRSTKEYCARD", 24000)
        .set("FIRST2KEYCARD", 25000)
        .set("FULLKEYCARD", 25000)
        .set("CLUSTERRATIO", 80)
        .set("CLUSTERFACTOR", -1.0)
        .set("DENSITY", 90)
        .set("USER_DEFINED", 0)
        .set("SYSTEM_REQUIRED", 1)
        .set("CREATE_TIME", "2026-12-01 09:00:00.000000")
        .set("STATS_TIME", "2026-12-01 02:00:00.000000")
        .set("MINPCTUSED", 0)
        .set("REVERSE_SCANS", "Y")
        .set("INTERNAL_FORMAT", 6)
        .set("COMPRESSION", "Y")
        .set("INDEX_OBJECTID", 6)
        .set("LEVEL2PCTFREE", -1)
        .set("PAGESPLIT", "N")
        .set("PCTPAGESSAVED", 45)
        .set("INDCARD", 25000)
        .set("OS_PTR_SIZE", 64)
        .set("COLLECTSTATISTCS", "Y")
        .set("DEFINER", "SYSIBM")
        .set("LASTUSED", "2026-12-09")
        .set("NULLKEYS", "Y")
        .insert();
    RowWriter dependency(db, QStringLiteral("SYSCAT.INDEXDEP"));
    writeIndexDependency(dependency, QStringLiteral("SYSIBM"), QLatin1String(name), 'T',
                         QStringLiteral("DDL"), QStringLiteral("ITEMS"));
    RunSampleScript(db, R"(UPDATE "SYSCAT.INDEXES" SET TBSPACEID =
                             (SELECT TBSPACEID FROM "SYSCAT.TABLESPACES" WHERE TBSPACE = 'TS_INDEX')
                           WHERE INDSCHEMA = 'SYSIBM' AND INDNAME = 'SQL261201090000110')");
    RowWriter columns(db, QStringLiteral("SYSCAT.INDEXCOLUSE"));
    int seq = 0;
    for (const char* column : {"NAME", "CODE"})
        columns.set("INDSCHEMA", "SYSIBM")
            .set("INDNAME", name)
            .set("COLNAME", column)
            .set("COLSEQ", ++seq)
            .set("COLORDER", "A")
            .set("VIRTUAL", "N")
            .insert();
}

} // namespace

void writeTableIndexDetails(sqlite3* db) {
    writeItemsIndexFigures(db);
    writeItemsSystemIndex(db);
    // The other user indexes were last used some days apart.
    RunSampleScript(db, R"(UPDATE "SYSCAT.INDEXES" SET PCTPAGESSAVED = 0,
                             LASTUSED = CASE IID WHEN 1 THEN '2026-12-12' WHEN 2 THEN '2026-12-08'
                                        ELSE '2026-11-20' END
                           WHERE LASTUSED IS NULL AND USER_DEFINED = 1
                             AND TABSCHEMA IN ('APP', 'HR', 'SALES'))");
}

} // namespace sample::writer
