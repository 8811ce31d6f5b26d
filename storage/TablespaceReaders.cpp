#include "storage/TablespaceReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>
#include <QStringList>
#include <algorithm>

namespace {

bool hasStorageGroups(double db2Release) {
    return db2Release > 10;
}

// A typed search text: " and UPPER(COLUMN) = 'TEXT'" or " and UPPER(COLUMN) LIKE '%TEXT%'"
// (wildcards escaped), so that it finds a name whatever the case stored or typed, as the
// typing filters do.
QString nameCondition(const char* column, const QString& name, bool exact) {
    const QString columnText = QLatin1StringView(column);
    if (exact)
        return QStringLiteral(" and upper(") + columnText + QStringLiteral(") = ") +
               sql::Quote(name.toUpper());
    return QStringLiteral(" and ") + sql::LikeAnyCase(columnText, name);
}

// The sources of the three readers over MON_GET_TABLESPACE, with their joins.
QString dataSources(const QString& member) {
    return QStringLiteral("FROM TABLE(MON_GET_TABLESPACE('','-2')) AS T, SYSCAT.TABLESPACES a, "
                          "syscat.bufferpools  c, SYSIBMADM.SNAPTBSP_PART d where") +
           QString(46, QLatin1Char(' ')) +
           QStringLiteral("c.BUFFERPOOLID = a.BUFFERPOOLID and t.tbsp_name = a.tbspace and "
                          "t.tbsp_name = d.tbsp_name and a.tbspace = d.tbsp_name and "
                          "d.dbpartitionnum = ") +
           member + QLatin1Char(' ');
}

const QString kTypeCase =
    QStringLiteral("CASE TBSPACETYPE WHEN 'D' THEN 'DMS' WHEN 'S' THEN 'SMS' END");
const QString kDataTypeCase =
    QStringLiteral("CASE  DATATYPE WHEN 'A' THEN 'REGULAR' WHEN 'L' THEN 'LARGE' WHEN 'T' THEN "
                   "'SYS TEMP' WHEN 'U' THEN 'USER TEMP' END");
const QString kAutoResizeCase =
    QStringLiteral("CASE WHEN TBSP_AUTO_RESIZE_ENABLED = 1 THEN 'Yes' ELSE 'No' END");

using TS = TTableSpace;
constexpr Bind<TS> kTableSpaceBinding[] = {
    {"TBSPACE", &TS::TBSPACE},
    {"OWNER", &TS::OWNER},
    {"OWNERTYPE", &TS::OWNERTYPE},
    {"CREATE_TIME", &TS::CREATE_TIME},
    {"TBSPACEID", &TS::TBSPACEID},
    {"TBSPACETYPE", &TS::TBSPACETYPE},
    {"DATATYPE", &TS::DATATYPE},
    {"EXTENTSIZE", &TS::EXTENTSIZE},
    {"PREFETCHSIZE", &TS::PREFETCHSIZE},
    {"OVERHEAD", &TS::OVERHEAD},
    {"TRANSFERRATE", &TS::TRANSFERRATE},
    {"WRITEOVERHEAD", &TS::WRITEOVERHEAD},
    {"WRITETRANSFERRATE", &TS::WRITETRANSFERRATE},
    {"PAGESIZE", &TS::PAGESIZE},
    {"DBPGNAME", &TS::DBPGNAME},
    {"BUFFERPOOLID", &TS::BUFFERPOOLID},
    {"BUFFERPOOLNAME", &TS::BUFFERPOOLNAME},
    {"DROP_RECOVERY", &TS::DROP_RECOVERY},
    {"NGNAME", &TS::NGNAME},
    {"DEFINER", &TS::DEFINER},
    {"REMARKS", &TS::REMARKS},
};
// Only releases above 10 have storage groups.
constexpr Bind<TS> kTableSpaceStorageGroupBinding[] = {{"SGNAME", &TS::SGNAME}};

using ST = TTableSpaceStatus;
constexpr Bind<ST> kTableSpaceStatusBinding[] = {
    {"TBSP_NAME", &ST::TBSP_NAME},
    {"DBPGNAME", &ST::DBPGNAME},
    {"TBSPACETYPE", &ST::TBSPACETYPE},
    {"TBSP_TYPE", &ST::TBSP_TYPE},
    {"TBSP_STATE", &ST::TBSP_STATE},
    {"REBALANCER_MODE", &ST::REBALANCER_MODE},
    {"TBSP_TRACKMOD_STATE", &ST::TBSP_TRACKMOD_STATE},
    {"PAGESIZE", &ST::PAGE_SIZE},
    {"TBSP_ID", &ST::TBSP_ID, Read::Whole},
    {"TBSP_INCREASE_SIZE_PERCENT", &ST::TBSP_INCREASE_SIZE_PERCENT},
    {"TBSP_LAST_RESIZE_FAILED", &ST::TBSP_LAST_RESIZE_FAILED},
    {"TBSP_PATHS_DROPPED", &ST::TBSP_PATHS_DROPPED},
    {"DBPARTITIONNUM", &ST::DBPARTITIONNUM},
    {"TBSP_MIN_RECOVERY_TIME", &ST::TBSP_MIN_RECOVERY_TIME},
    {"REBALANCER_START_TIME", &ST::REBALANCER_START_TIME},
    {"REBALANCER_RESTART_TIME", &ST::REBALANCER_RESTART_TIME},
    {"TBSP_LAST_RESIZE_TIME", &ST::TBSP_LAST_RESIZE_TIME},
    {"TBSP_PREFETCH_SIZE", &ST::TBSP_PREFETCH_SIZE},
    {"TBSP_NUM_QUIESCERS", &ST::TBSP_NUM_QUIESCERS},
    {"TBSP_STATE_CHANGE_OBJECT_ID", &ST::TBSP_STATE_CHANGE_OBJECT_ID},
    {"TBSP_STATE_CHANGE_TBSP_ID", &ST::TBSP_STATE_CHANGE_TBSP_ID},
    {"TBSP_TOTAL_PAGES", &ST::TBSP_TOTAL_PAGES},
    {"TBSP_USABLE_PAGES", &ST::TBSP_USABLE_PAGES},
    {"TBSP_USED_PAGES", &ST::TBSP_USED_PAGES},
    {"TBSP_FREE_PAGES", &ST::TBSP_FREE_PAGES},
    {"TBSP_PENDING_FREE_PAGES", &ST::TBSP_PENDING_FREE_PAGES},
    {"TBSP_PAGE_TOP", &ST::TBSP_PAGE_TOP},
    {"REBALANCER_EXTENTS_REMAINING", &ST::REBALANCER_EXTENTS_REMAINING},
    {"REBALANCER_EXTENTS_PROCESSED", &ST::REBALANCER_EXTENTS_PROCESSED},
    {"REBALANCER_PRIORITY", &ST::REBALANCER_PRIORITY},
    {"REBALANCER_LAST_EXTENT_MOVED", &ST::REBALANCER_LAST_EXTENT_MOVED},
    {"TBSP_NUM_RANGES", &ST::TBSP_NUM_RANGES},
    {"TBSP_NUM_CONTAINERS", &ST::TBSP_NUM_CONTAINERS},
    {"TBSP_INITIAL_SIZE", &ST::TBSP_INITIAL_SIZE},
    {"TBSP_CURRENT_SIZE", &ST::TBSP_CURRENT_SIZE},
    {"TBSP_MAX_SIZE", &ST::TBSP_MAX_SIZE},
    {"TBSP_INCREASE_SIZE", &ST::TBSP_INCREASE_SIZE},
};

using TD = TTableSpaceData;
// The columns both Graph View readers and the property window read.
constexpr Bind<TD> kTableSpaceDataBinding[] = {
    {"RECLAIMABLE_SPACE_ENABLED", &TD::RECLAIMABLE_SPACE_ENABLED},
    {"TBSP_USING_AUTO_STORAGE", &TD::TBSP_USING_AUTO_STORAGE},
    {"FS_CACHING", &TD::FS_CACHING},
    {"DBPARTITIONNUM", &TD::DBPARTITIONNUM},
    {"FILES_CLOSED", &TD::FILES_CLOSED, Read::Whole},
    {"OWNER", &TD::OWNER},
    {"OWNERTYPE", &TD::OWNERTYPE},
    {"TBSP_CONTENT_TYPE", &TD::TBSP_CONTENT_TYPE},
    {"TABLESPACE_NAME", &TD::TABLESPACE_NAME},
    {"BPNAME", &TD::BPNAME},
    {"DBPGNAME", &TD::DBPGNAME},
    {"TABLESPACE_TYPE", &TD::TABLESPACE_TYPE},
    {"TABLESPACE_STATE", &TD::TABLESPACE_STATE},
    {"REBALANCER_MODE", &TD::REBALANCER_MODE},
    {"TBSP_AUTO_RESIZE_ENABLED", &TD::TBSP_AUTO_RESIZE_ENABLED},
    {"TBSP_MAX_SIZE", &TD::TBSP_MAX_SIZE},
    {"PAGESIZE", &TD::PAGESIZE},
    {"USABLE_PAGES", &TD::USABLE_PAGES},
    {"USED_PAGES", &TD::USED_PAGES},
    {"FREE_PAGES", &TD::FREE_PAGES},
    {"PENDING_FREE_PAGES", &TD::PENDING_FREE_PAGES},
    {"PREFETCH_SIZE", &TD::PREFETCH_SIZE},
    {"EXTENT_SIZE", &TD::EXTENT_SIZE},
    {"HIGH_WATER_MARK", &TD::HIGH_WATER_MARK},
    {"NPAGES", &TD::NPAGES},
    {"TBSP_INCREASE_SIZE", &TD::TBSP_INCREASE_SIZE},
};
// The columns only the property window's reader reads.
constexpr Bind<TD> kTableSpaceDataDetailBinding[] = {
    {"SGNAME", &TD::SGNAME},
    {"TBSP_TRACKMOD_STATE", &TD::TBSP_TRACKMOD_STATE},
    {"TBSP_STATE_CHANGE_OBJECT_ID", &TD::TBSP_STATE_CHANGE_OBJECT_ID, Read::Whole},
    {"CHANGE_OBJECT_ID_DESC", &TD::TBSP_STATE_CHANGE_OBJECT_ID_DESC},
    {"TBSP_STATE_CHANGE_TBSP_ID", &TD::TBSP_STATE_CHANGE_TBSP_ID, Read::Whole},
    {"TBSP_STATE_CHANGE_TBSP_ID_DESC", &TD::TBSP_STATE_CHANGE_TBSP_ID_DESC},
    {"REBALANCER_PRIORITY", &TD::REBALANCER_PRIORITY, Read::Whole},
    {"TBSP_NUM_CONTAINERS", &TD::TBSP_NUM_CONTAINERS},
    {"TBSP_NUM_QUIESCERS", &TD::TBSP_NUM_QUIESCERS},
    {"TBSP_MIN_RECOVERY_TIME", &TD::TBSP_MIN_RECOVERY_TIME},
    {"REBALANCER_START_TIME", &TD::REBALANCER_START_TIME},
    {"REBALANCER_RESTART_TIME", &TD::REBALANCER_RESTART_TIME},
    {"REBALANCER_EXTENTS_REMAINING", &TD::REBALANCER_EXTENTS_REMAINING},
    {"REBALANCER_EXTENTS_PROCESSED", &TD::REBALANCER_EXTENTS_PROCESSED},
    {"REBALANCER_LAST_EXTENT_MOVED", &TD::REBALANCER_LAST_EXTENT_MOVED},
    {"TBSP_NUM_RANGES", &TD::TBSP_NUM_RANGES},
    {"TBSP_INITIAL_SIZE", &TD::TBSP_INITIAL_SIZE},
};

using SK = TTableSpaceDiskSkewAnalysis;
constexpr Bind<SK> kDiskSkewBinding[] = {
    {"TBSP_NAME", &SK::TABLESPACE},
    {"PAGESIZE", &SK::PAGESIZE},
    {"GREATESTRNODE", &SK::MAX_ASSIGNED_NODE},
    {"LESSERNODE", &SK::MIN_ASIGNED_NODE},
    {"GRATER_SIZE", &SK::MAX_DISK_ASSIGMENT},
    {"LESSER_SIZE", &SK::MIN_DISK_ASSIGMENT},
    {"DIFERENCIA", &SK::DIFFERENCE},
};

using CI = TContainerInfo;
constexpr Bind<CI> kContainerBinding[] = {
    {"TBSP_NAME", &CI::TBSP_NAME},
    {"CONTAINER_NAME", &CI::CONTAINER_NAME},
    {"CONTAINER_TYPE", &CI::CONTAINER_TYPE},
    {"FS_ID", &CI::FS_ID},
    {"TBSP_ID", &CI::TBSP_ID},
    {"CONTAINER_ID", &CI::CONTAINER_ID},
    {"TOTAL_PAGES", &CI::TOTAL_PAGES},
    {"USABLE_PAGES", &CI::USABLE_PAGES},
    {"STRIPE_SET", &CI::STRIPE_SET},
    {"ACCESSIBLE", &CI::ACCESSIBLE},
    {"DBPARTITIONNUM", &CI::DBPARTITIONNUM},
};

constexpr Bind<TTableSpaceName> kTableSpaceNameBinding[] = {
    {"tbspace", &TTableSpaceName::TABLESPACENAME}};

// The summed rows of one tablespace in one row each, in the order first read. A summed read
// gives one row per combination of the grouped columns, so a tablespace whose partitions
// differ in state comes as several rows.
template <class Row, class Merge>
RowList<Row> FoldByName(RowList<Row> rows, QString Row::*name, Merge merge) {
    std::vector<RowList<Row>> groups;
    for (auto& row : rows) {
        auto same = std::find_if(groups.begin(), groups.end(), [&](const RowList<Row>& g) {
            return (*g.front()).*name == (*row).*name;
        });
        if (same == groups.end()) {
            groups.emplace_back();
            same = std::prev(groups.end());
        }
        same->push_back(std::move(row));
    }
    RowList<Row> folded;
    for (const RowList<Row>& group : groups) {
        auto row = std::make_unique<Row>(merge(group));
        row->RECORD_NUM = int(folded.size());
        folded.push_back(std::move(row));
    }
    return folded;
}

// Texts the rows of one tablespace differ in: every value, sorted, blanks left out.
template <class Row>
void JoinDiffering(Row& merged, const RowList<Row>& rows, QString Row::*field) {
    QStringList values;
    bool differs = false;
    for (const auto& r : rows) {
        const QString& value = (*r).*field;
        differs = differs || value != (*rows.front()).*field;
        if (!value.isEmpty() && !values.contains(value))
            values << value;
    }
    if (!differs)
        return;
    values.sort();
    merged.*field = values.join(QStringLiteral(" / "));
}

// Null date-times are no dates: MIN and MAX pass over them as the database does.
QDateTime earlierOf(const QDateTime& a, const QDateTime& b) {
    if (!a.isValid())
        return b;
    return b.isValid() && b < a ? b : a;
}
QDateTime laterOf(const QDateTime& a, const QDateTime& b) {
    if (!a.isValid())
        return b;
    return b.isValid() && b > a ? b : a;
}

constexpr double ST::*kStatusSummed[] = {&ST::TBSP_NUM_QUIESCERS,
                                         &ST::TBSP_TOTAL_PAGES,
                                         &ST::TBSP_USABLE_PAGES,
                                         &ST::TBSP_USED_PAGES,
                                         &ST::TBSP_FREE_PAGES,
                                         &ST::TBSP_PENDING_FREE_PAGES,
                                         &ST::TBSP_PAGE_TOP,
                                         &ST::REBALANCER_EXTENTS_REMAINING,
                                         &ST::REBALANCER_EXTENTS_PROCESSED,
                                         &ST::TBSP_NUM_CONTAINERS,
                                         &ST::TBSP_INITIAL_SIZE,
                                         &ST::TBSP_CURRENT_SIZE,
                                         &ST::TBSP_MAX_SIZE,
                                         &ST::TBSP_INCREASE_SIZE,
                                         &ST::DIRTY_PAGES};
constexpr double ST::*kStatusLargest[] = {
    &ST::TBSP_PREFETCH_SIZE,  &ST::TBSP_STATE_CHANGE_OBJECT_ID,  &ST::TBSP_STATE_CHANGE_TBSP_ID,
    &ST::REBALANCER_PRIORITY, &ST::REBALANCER_LAST_EXTENT_MOVED, &ST::TBSP_NUM_RANGES};

ST MergeStatusRows(const RowList<ST>& rows) {
    ST merged = *rows.front();
    for (size_t i = 1; i < rows.size(); ++i) {
        const ST& r = *rows[i];
        for (double ST::*field : kStatusSummed)
            merged.*field += r.*field;
        for (double ST::*field : kStatusLargest)
            merged.*field = std::max(merged.*field, r.*field);
        merged.DBPARTITIONNUM += r.DBPARTITIONNUM;
        merged.TBSP_LAST_RESIZE_FAILED =
            std::max(merged.TBSP_LAST_RESIZE_FAILED, r.TBSP_LAST_RESIZE_FAILED);
        merged.TBSP_PATHS_DROPPED = std::max(merged.TBSP_PATHS_DROPPED, r.TBSP_PATHS_DROPPED);
        merged.TBSP_MIN_RECOVERY_TIME =
            laterOf(merged.TBSP_MIN_RECOVERY_TIME, r.TBSP_MIN_RECOVERY_TIME);
        merged.TBSP_LAST_RESIZE_TIME =
            laterOf(merged.TBSP_LAST_RESIZE_TIME, r.TBSP_LAST_RESIZE_TIME);
        merged.REBALANCER_START_TIME =
            earlierOf(merged.REBALANCER_START_TIME, r.REBALANCER_START_TIME);
        merged.REBALANCER_RESTART_TIME =
            earlierOf(merged.REBALANCER_RESTART_TIME, r.REBALANCER_RESTART_TIME);
    }
    for (QString ST::*field : {&ST::TBSP_STATE, &ST::TBSP_TRACKMOD_STATE, &ST::REBALANCER_MODE})
        JoinDiffering(merged, rows, field);
    return merged;
}

} // namespace

QString TableSpaceListSql(const QString& name, bool exact, double db2Release) {
    QString sql = QStringLiteral(
        "SELECT TBSPACE,OWNER,OWNERTYPE,CREATE_TIME,TBSPACEID,case when TBSPACETYPE = 'D' then "
        "'DMS' else 'SMS' end "
        "TBSPACETYPE,DATATYPE,EXTENTSIZE,PREFETCHSIZE,OVERHEAD,TRANSFERRATE,WRITEOVERHEAD,"
        "WRITETRANSFERRATE,PAGESIZE,DBPGNAME,BUFFERPOOLID,(SELECT BPNAME FROM SYSCAT.BUFFERPOOLS "
        "A WHERE A.BUFFERPOOLID = B.BUFFERPOOLID FETCH FIRST 1 ROW ONLY) BUFFERPOOLNAME, "
        "DROP_RECOVERY ,NGNAME,DEFINER,REMARKS ");
    if (hasStorageGroups(db2Release))
        sql += QStringLiteral(", SGNAME");
    sql += QStringLiteral(" FROM SYSCAT.TABLESPACES B where 1 = 1 ");
    if (!name.isEmpty())
        sql += nameCondition("TBSPACE", name, exact);
    return sql + sql::WithUR;
}

QString TableSpaceStatusListSql(const QString& name, bool exact, bool perPartition) {
    QString sql =
        QStringLiteral("SELECT PAGESIZE,DBPGNAME, ") + kTypeCase +
        QStringLiteral(" TBSPACETYPE, A.TBSP_NAME,TBSP_ID,") + kDataTypeCase +
        QStringLiteral(" TBSP_TYPE, TBSP_STATE,TBSP_PREFETCH_SIZE, "
                       "TBSP_STATE_CHANGE_OBJECT_ID,TBSP_STATE_CHANGE_TBSP_ID,REBALANCER_PRIORITY,"
                       "REBALANCER_LAST_EXTENT_MOVED,TBSP_NUM_RANGES,A.TBSP_INCREASE_SIZE_PERCENT,"
                       "TBSP_LAST_RESIZE_FAILED,TBSP_PATHS_DROPPED,T.TBSP_TRACKMOD_STATE, "
                       "REBALANCER_MODE,");
    sql += perPartition ? QStringLiteral("DBPARTITIONNUM, ")
                        : QStringLiteral("SUM(-1) DBPARTITIONNUM, ");
    sql += QStringLiteral(
        "MIN(REBALANCER_START_TIME) REBALANCER_START_TIME, SUM(TBSP_NUM_QUIESCERS) "
        "TBSP_NUM_QUIESCERS, MIN(REBALANCER_RESTART_TIME) REBALANCER_RESTART_TIME, "
        "SUM(TBSP_NUM_CONTAINERS) TBSP_NUM_CONTAINERS, SUM(TBSP_INITIAL_SIZE) TBSP_INITIAL_SIZE, "
        "SUM(TBSP_CURRENT_SIZE) TBSP_CURRENT_SIZE, SUM(A.TBSP_MAX_SIZE) TBSP_MAX_SIZE, "
        "SUM(A.TBSP_INCREASE_SIZE) TBSP_INCREASE_SIZE, MAX(TBSP_LAST_RESIZE_TIME) "
        "TBSP_LAST_RESIZE_TIME, SUM(REBALANCER_EXTENTS_REMAINING) REBALANCER_EXTENTS_REMAINING, "
        "SUM(REBALANCER_EXTENTS_PROCESSED) REBALANCER_EXTENTS_PROCESSED, "
        "MAX(TBSP_MIN_RECOVERY_TIME) TBSP_MIN_RECOVERY_TIME, SUM(TBSP_TOTAL_PAGES) "
        "TBSP_TOTAL_PAGES, SUM(TBSP_USABLE_PAGES) TBSP_USABLE_PAGES, SUM(TBSP_USED_PAGES) "
        "TBSP_USED_PAGES, SUM(TBSP_FREE_PAGES) TBSP_FREE_PAGES, SUM(TBSP_PENDING_FREE_PAGES) "
        "TBSP_PENDING_FREE_PAGES, SUM(A.TBSP_PAGE_TOP) TBSP_PAGE_TOP");
    sql += QStringLiteral(
        " FROM SYSIBMADM.SNAPTBSP_PART A, SYSCAT.TABLESPACES B, (SELECT x.TBSP_NAME, "
        "x.TBSP_TRACKMOD_STATE, x.MEMBER FROM TABLE(MON_GET_TABLESPACE('','-2')) AS x )T  WHERE "
        "A.TBSP_NAME = B.TBSPACE AND t.tbsp_name = a.TBSP_NAME AND T.MEMBER = A.DBPARTITIONNUM");
    sql += nameCondition("A.TBSP_NAME", name, exact);
    sql += QStringLiteral(" GROUP BY PAGESIZE, DBPGNAME, ") + kTypeCase +
           QStringLiteral(", A.TBSP_NAME, TBSP_ID, ") + kDataTypeCase +
           QStringLiteral(", TBSP_STATE, TBSP_PREFETCH_SIZE, TBSP_STATE_CHANGE_OBJECT_ID, "
                          "TBSP_STATE_CHANGE_TBSP_ID, REBALANCER_PRIORITY, "
                          "REBALANCER_LAST_EXTENT_MOVED, TBSP_NUM_RANGES, "
                          "A.TBSP_INCREASE_SIZE_PERCENT, TBSP_LAST_RESIZE_FAILED, "
                          "TBSP_PATHS_DROPPED, T.TBSP_TRACKMOD_STATE, REBALANCER_MODE");
    sql += perPartition ? QStringLiteral(", DBPARTITIONNUM ") : QStringLiteral(" ");
    return sql + QStringLiteral(" WITH UR");
}

QString TableSpaceDataSql(const QString& name, bool exact, int member, double db2Release) {
    const bool summed = member < 0;
    const bool storageGroups = hasStorageGroups(db2Release);
    QString sql = QStringLiteral("SELECT t.TBSP_NAME TABLESPACE_NAME, ");
    sql += summed ? QStringLiteral(" sum(-1) dbpartitionnum, ")
                  : QStringLiteral(" MEMBER dbpartitionnum, ");
    sql += QStringLiteral("reclaimable_space_enabled, ");
    sql += storageGroups ? QStringLiteral(" A.SGNAME, ") : QStringLiteral("'N/A' SGNAME, ");
    sql += QStringLiteral(
        "tbsp_using_auto_storage, fs_caching, SUM(d.tbsp_max_size) tbsp_max_size, owner, "
        "ownertype, tbsp_content_type, T.TBSP_TRACKMOD_STATE, SUM(d.TBSP_NUM_QUIESCERS) "
        "TBSP_NUM_QUIESCERS, TBSP_STATE_CHANGE_OBJECT_ID, CASE WHEN TBSP_STATE_CHANGE_OBJECT_ID "
        "<> 0 THEN (SELECT  TABSCHEMA || '.' || TABNAME FROM SYSCAT.TABLES X WHERE X.TABLEID = "
        "D.TBSP_STATE_CHANGE_OBJECT_ID FETCH FIRST 1 ROW ONLY ) ELSE '' END "
        "CHANGE_OBJECT_ID_DESC, TBSP_STATE_CHANGE_TBSP_ID, CASE WHEN TBSP_STATE_CHANGE_TBSP_ID  "
        "<> 0 THEN  (SELECT TBSPACE  FROM SYSCAT.TABLESPACES X WHERE X.TBSPACEID = "
        "D.TBSP_STATE_CHANGE_TBSP_ID FETCH FIRST 1 ROW ONLY ) ELSE '' END "
        "TBSP_STATE_CHANGE_TBSP_ID_DESC,  MAX(TBSP_MIN_RECOVERY_TIME) TBSP_MIN_RECOVERY_TIME, "
        "SUM(REBALANCER_EXTENTS_REMAINING) REBALANCER_EXTENTS_REMAINING, "
        "SUM(REBALANCER_EXTENTS_PROCESSED) REBALANCER_EXTENTS_PROCESSED, MAX(REBALANCER_PRIORITY) "
        "REBALANCER_PRIORITY, MIN(REBALANCER_START_TIME) REBALANCER_START_TIME, "
        "MIN(REBALANCER_RESTART_TIME) REBALANCER_RESTART_TIME, MAX(REBALANCER_LAST_EXTENT_MOVED) "
        "REBALANCER_LAST_EXTENT_MOVED, SUM(D.TBSP_NUM_RANGES) TBSP_NUM_RANGES, "
        "SUM(D.TBSP_NUM_CONTAINERS) TBSP_NUM_CONTAINERS, SUM(D.TBSP_INITIAL_SIZE) "
        "TBSP_INITIAL_SIZE, bpname, a.dbpgname, tbsp_type TABLESPACE_TYPE, t.tbsp_state "
        "tablespace_state, tbsp_PAGE_SIZE PAGESIZE, sum(t.tbsp_USABLE_PAGES) USABLE_PAGES, "
        "sum(t.tbsp_used_PAGES) used_PAGES, sum(t.TBSP_PENDING_FREE_PAGES) pending_free_pages, "
        "t.TBSP_REBALANCER_MODE REBALANCER_MODE, sum(t.tbsp_free_pages) free_pages, "
        "MAX(t.tbsp_PREFETCH_SIZE) PREFETCH_SIZE, sum(files_closed) files_closed, ");
    sql +=
        kAutoResizeCase + QStringLiteral(" TBSP_AUTO_RESIZE_ENABLED, tbsp_extent_size extent_size, "
                                         "sum(t.TBSP_PAGE_TOP) high_water_mark, npages, "
                                         "max(D.TBSP_INCREASE_SIZE) TBSP_INCREASE_SIZE ");
    sql += dataSources(QStringLiteral("member"));
    // A name read from the catalog is compared as stored; a search text in any case.
    if (exact)
        sql += QStringLiteral(" and T.TBSP_NAME = ") + sql::Quote(name);
    else
        sql += nameCondition("T.TBSP_NAME", name, false);
    if (!summed)
        sql += QStringLiteral(" and Member = ") + QString::number(member);
    sql += QStringLiteral(" group by  t.TBSP_NAME ");
    if (!summed)
        sql += QStringLiteral(", MEMBER");
    sql += QStringLiteral(",reclaimable_space_enabled, tbsp_using_auto_storage, ");
    sql += storageGroups ? QStringLiteral(" A.SGNAME,") : QStringLiteral("'N/A', ");
    sql += QStringLiteral(
        " fs_caching, owner, ownertype, tbsp_content_type, T.TBSP_TRACKMOD_STATE, "
        "TBSP_STATE_CHANGE_OBJECT_ID, 'anything1', TBSP_STATE_CHANGE_TBSP_ID, 'anything2', "
        "bpname, a.dbpgname, tbsp_type, t.tbsp_state, tbsp_PAGE_SIZE, t.TBSP_REBALANCER_MODE, "
        "TBSP_AUTO_RESIZE_ENABLED, tbsp_extent_size, npages with UR");
    return sql;
}

QString TableSpaceDataListSql(const QString& name, bool summed, bool exact) {
    QString sql = QStringLiteral("SELECT t.TBSP_NAME TABLESPACE_NAME, ");
    sql += summed ? QStringLiteral(" sum(-1) dbpartitionnum, ")
                  : QStringLiteral(" MEMBER dbpartitionnum, ");
    sql += QStringLiteral(
        "reclaimable_space_enabled, tbsp_using_auto_storage, fs_caching, SUM(D.tbsp_max_size) "
        "tbsp_max_size, owner, ownertype, tbsp_content_type, bpname, a.dbpgname, tbsp_type "
        "TABLESPACE_TYPE, t.tbsp_state tablespace_state, tbsp_PAGE_SIZE PAGESIZE, "
        "sum(t.tbsp_USABLE_PAGES) USABLE_PAGES, sum(t.tbsp_used_PAGES) used_PAGES, "
        "t.TBSP_REBALANCER_MODE REBALANCER_MODE, sum(t.tbsp_free_pages) free_pages, "
        "sum(t.tbsp_PENDING_free_pages) PENDING_free_pages, t.tbsp_PREFETCH_SIZE PREFETCH_SIZE, "
        "sum(files_closed) files_closed, ");
    sql +=
        kAutoResizeCase + QStringLiteral(" TBSP_AUTO_RESIZE_ENABLED, tbsp_extent_size "
                                         "extent_size, sum(t.TBSP_PAGE_TOP) high_water_mark, "
                                         "npages, sum(D.TBSP_INCREASE_SIZE) TBSP_INCREASE_SIZE ");
    sql += dataSources(QStringLiteral("member"));
    sql += nameCondition("T.TBSP_NAME", name, exact);
    sql += QStringLiteral(" group by  t.TBSP_NAME ");
    if (!summed)
        sql += QStringLiteral(", MEMBER");
    sql += QStringLiteral(", reclaimable_space_enabled, tbsp_using_auto_storage, fs_caching, "
                          "owner, ownertype, tbsp_content_type, bpname, a.dbpgname, tbsp_type, "
                          "t.tbsp_state, tbsp_PAGE_SIZE, t.TBSP_REBALANCER_MODE, "
                          "t.tbsp_PREFETCH_SIZE, ") +
           kAutoResizeCase + QStringLiteral(", tbsp_extent_size, npages");
    return sql + QStringLiteral(" with UR ");
}

QString TableSpaceDiskSkewSql(const QString& name, bool exact) {
    // The tablespaces of groups over more than one partition, and always those of
    // IBMTEMPGROUP: a subquery rather than a cross join, so that a database of one partition
    // still lists its temporary tablespaces (largest and smallest node alike, difference 0).
    const QString spread = QStringLiteral(
        "select distinct tbspace , pagesize  from syscat.tablespaces a where a.ngname in (select "
        "ngname   from syscat.NODEGROUPDEF group by ngname having count(*) > 1) or a.ngname = "
        "'IBMTEMPGROUP'");
    QString sql =
        QStringLiteral(
            "SELECT  MAXTABLE.PAGESIZE, MAXTABLE.TBSP_NAME, MAXTABLE.DBPARTITIONNUM GREATESTRNODE, "
            "MINTABLE.DBPARTITIONNUM LESSERNODE, GRATER_SIZE * MAXTABLE.PAGESIZE   GRATER_SIZE ,  "
            "LESSER_SIZE  * MAXTABLE.PAGESIZE LESSER_SIZE,  (GRATER_SIZE - LESSER_SIZE)  * "
            "MAXTABLE.PAGESIZE  DIFERENCIA FROM (SELECT  TBSP_NAME, DBPARTITIONNUM, GRATER_SIZE, "
            "PAGESIZE FROM (SELECT    ROW_NUMBER() OVER (PARTITION BY  TBSP_NAME ORDER BY "
            "SUM(TOTAL_PAGES) DESC ) AS ROWNUM, TBSP_NAME,  DBPARTITIONNUM, SUM(TOTAL_PAGES) "
            "GRATER_SIZE, PAGESIZE  FROM SYSIBMADM.SNAPCONTAINER A, ( ") +
        spread +
        QStringLiteral(") B  WHERE A.TBSP_NAME = B.TBSPACE  GROUP BY TBSP_NAME, PAGESIZE, "
                       "DBPARTITIONNUM ) WHERE ROWNUM = 1) MAXTABLE, (SELECT  TBSP_NAME, "
                       "DBPARTITIONNUM, LESSER_SIZE, PAGESIZE FROM (SELECT  ROW_NUMBER() OVER "
                       "(PARTITION BY  TBSP_NAME ORDER BY SUM(TOTAL_PAGES) ASC ) AS ROWNUM, "
                       "TBSP_NAME, DBPARTITIONNUM, SUM(TOTAL_PAGES) LESSER_SIZE, PAGESIZE  FROM "
                       "SYSIBMADM.SNAPCONTAINER A, (") +
        spread +
        QStringLiteral(")  B  WHERE A.TBSP_NAME = TBSPACE  GROUP BY TBSP_NAME, PAGESIZE, "
                       "DBPARTITIONNUM   )   WHERE ROWNUM = 1 ) MINTABLE WHERE MAXTABLE.TBSP_NAME "
                       "= MINTABLE.TBSP_NAME ");
    if (!name.isEmpty())
        sql += nameCondition("MAXTABLE.TBSP_NAME", name, exact);
    return sql + QStringLiteral(" ORDER BY DIFERENCIA DESC   WITH UR");
}

QString TableSpaceContainersSql(const QString& objectName, const QString& objectType) {
    QString sql = QStringLiteral(
        "SELECT TBSP_NAME, TBSP_ID, CONTAINER_NAME, CONTAINER_ID, CONTAINER_TYPE, ACCESSIBLE, "
        "STRIPE_SET, DBPARTITIONNUM, FS_ID, TOTAL_PAGES * PAGESIZE AS TOTAL_PAGES, USABLE_PAGES * "
        "PAGESIZE AS USABLE_PAGES   FROM SYSIBMADM.SNAPCONTAINER A, SYSCAT.TABLESPACES B where "
        "tbsp_name = TBSPACE ");
    if (!objectName.isEmpty()) {
        // A tablespace comes from the catalog: compared as stored, so ts_data is not TS_DATA.
        if (objectType == QLatin1String("tablespace"))
            sql += QStringLiteral(" and   tbsp_name = ") + sql::Quote(objectName);
        else if (objectType == QLatin1String("container"))
            sql += QStringLiteral(" and   upper(CONTAINER_NAME) like ") +
                   sql::LikeContaining(objectName);
    }
    return sql + sql::WithUR;
}

RowList<TTableSpaceName> GetTableSpaceNames(db::Connection& connection) {
    return ReadRows<TTableSpaceName>(
        connection,
        QStringLiteral("select  tbspace from syscat.tablespaces order by tbspace with UR"),
        kTableSpaceNameBinding);
}

RowList<TTableSpace> GetTableSpaceList(db::Connection& connection, const QString& name, bool exact,
                                       double db2Release) {
    const bool storageGroups = hasStorageGroups(db2Release);
    BoundColumns<TS> storageGroup(kTableSpaceStorageGroupBinding);
    return ReadRows<TS>(connection, TableSpaceListSql(name, exact, db2Release), kTableSpaceBinding,
                        [storageGroups, &storageGroup](const db::Dataset& ds, TS& r) {
                            if (storageGroups)
                                storageGroup.fill(ds, r);
                        });
}

RowList<TTableSpaceStatus> GetTableSpaceStatusList(db::Connection& connection, const QString& name,
                                                   bool exact, bool perPartition) {
    RowList<ST> rows =
        ReadRows<ST>(connection, TableSpaceStatusListSql(name, exact, perPartition),
                     kTableSpaceStatusBinding, [](const db::Dataset&, ST& r) {
                         if (r.TBSP_TRACKMOD_STATE.trimmed() == QLatin1String("DIRTY"))
                             r.DIRTY_PAGES = r.TBSP_USED_PAGES;
                     });
    if (perPartition)
        return rows;
    return FoldByName<ST>(std::move(rows), &ST::TBSP_NAME, MergeStatusRows);
}

TTableSpaceData GetTableSpaceData(db::Connection& connection, const QString& name, bool exact,
                                  int member, double db2Release) {
    BoundColumns<TD> detail(kTableSpaceDataDetailBinding);
    RowList<TD> rows = ReadRows<TD>(
        connection, TableSpaceDataSql(name, exact, member, db2Release), kTableSpaceDataBinding,
        [&detail](const db::Dataset& ds, TD& r) { detail.fill(ds, r); });
    TTableSpaceData row;
    if (rows.empty())
        row.TBSP_INCREASE_SIZE = 0; // as an empty result reads
    else
        row = member < 0 ? MergeMemberRows(rows) : *rows.front();
    row.RECORD_NUM = 0;
    return row;
}

RowList<TTableSpaceData> GetTableSpaceDataList(db::Connection& connection, const QString& name,
                                               bool summed, bool exact) {
    RowList<TD> rows = ReadRows<TD>(connection, TableSpaceDataListSql(name, summed, exact),
                                    kTableSpaceDataBinding);
    if (!summed)
        return rows;
    return FoldByName<TD>(std::move(rows), &TD::TABLESPACE_NAME, MergeMemberRows);
}

TableSpaceMaxSizes GetTableSpaceMaxSizes(db::Connection& connection, const QString& name) {
    const QString statement =
        QStringLiteral("SELECT COUNT(*) MEMBERS, MIN(TBSP_MAX_SIZE) SMALLEST, MAX(TBSP_MAX_SIZE) "
                       "LARGEST FROM SYSIBMADM.MON_TBSP_UTILIZATION WHERE TBSP_NAME = ") +
        sql::Quote(name) + QStringLiteral(" WITH UR");
    return ReadValue<TableSpaceMaxSizes>(
        connection, statement,
        [](const db::Dataset& ds) {
            return TableSpaceMaxSizes{int(ds.integer(QStringLiteral("MEMBERS"))),
                                      ds.real(QStringLiteral("SMALLEST")),
                                      ds.real(QStringLiteral("LARGEST"))};
        },
        TableSpaceMaxSizes{});
}

RowList<TTableSpaceDiskSkewAnalysis> GetTableSpaceDiskSkew(db::Connection& connection,
                                                           const QString& name, bool exact) {
    return ReadRows<SK>(connection, TableSpaceDiskSkewSql(name, exact), kDiskSkewBinding);
}

RowList<TContainerInfo> GetTableSpaceContainers(db::Connection& connection,
                                                const QString& objectName,
                                                const QString& objectType) {
    return ReadRows<CI>(connection, TableSpaceContainersSql(objectName, objectType),
                        kContainerBinding);
}

namespace {

// How each column of a summed row folds the rows of its members.
constexpr double TD::*kSummed[] = {&TD::TBSP_MAX_SIZE,
                                   &TD::TBSP_NUM_QUIESCERS,
                                   &TD::REBALANCER_EXTENTS_REMAINING,
                                   &TD::REBALANCER_EXTENTS_PROCESSED,
                                   &TD::TBSP_NUM_RANGES,
                                   &TD::TBSP_INITIAL_SIZE,
                                   &TD::USABLE_PAGES,
                                   &TD::USED_PAGES,
                                   &TD::PENDING_FREE_PAGES,
                                   &TD::FREE_PAGES,
                                   &TD::FILES_CLOSED,
                                   &TD::HIGH_WATER_MARK};
constexpr double TD::*kLargest[] = {&TD::REBALANCER_PRIORITY, &TD::REBALANCER_LAST_EXTENT_MOVED,
                                    &TD::PREFETCH_SIZE, &TD::TBSP_INCREASE_SIZE};

// The per-member columns, under the captions of the property window.
struct PerMemberText {
    QString TD::*field;
    const char* caption;
};
constexpr PerMemberText kPerMemberTexts[] = {
    {&TD::TABLESPACE_STATE, "State"},
    {&TD::TBSP_TRACKMOD_STATE, "Tracking Modification State"},
    {&TD::REBALANCER_MODE, "Rebalancer Mode"},
    {&TD::TBSP_AUTO_RESIZE_ENABLED, "Automatic Resizing"},
    {&TD::SGNAME, "Storage Group"},
    {&TD::TBSP_CONTENT_TYPE, "Content Type"},
    {&TD::BPNAME, "Buffer Pool Name"},
    {&TD::TABLESPACE_TYPE, "Type"},
    {&TD::TBSP_STATE_CHANGE_OBJECT_ID_DESC, "State Change Obj. Name"},
    {&TD::TBSP_STATE_CHANGE_TBSP_ID_DESC, "State Change Tablespace"},
};
struct PerMemberNumber {
    double TD::*field;
    const char* caption;
};
constexpr PerMemberNumber kPerMemberNumbers[] = {
    {&TD::TBSP_STATE_CHANGE_OBJECT_ID, "State Change Obj. ID"},
    {&TD::TBSP_STATE_CHANGE_TBSP_ID, "State Change Tablespace ID"},
    {&TD::EXTENT_SIZE, "Extent Size"},
    {&TD::PAGESIZE, "Page Size"},
};
struct PerMemberInt {
    int TD::*field;
    const char* caption;
};
constexpr PerMemberInt kPerMemberInts[] = {
    {&TD::FS_CACHING, "File System Cashing"},
    {&TD::RECLAIMABLE_SPACE_ENABLED, "Is Space Reclamable?"},
    {&TD::TBSP_USING_AUTO_STORAGE, "Is Using Auto Storage?"},
};

} // namespace

TTableSpaceData MergeMemberRows(const RowList<TTableSpaceData>& rows) {
    if (rows.empty())
        return {};
    TTableSpaceData merged = *rows.front();
    QStringList differ;
    auto noteDiffer = [&differ](const char* caption) {
        if (!differ.contains(QLatin1StringView(caption)))
            differ << QLatin1StringView(caption).toString();
    };
    for (size_t i = 1; i < rows.size(); ++i) {
        const TTableSpaceData& r = *rows[i];
        for (double TD::*field : kSummed)
            merged.*field += r.*field;
        for (double TD::*field : kLargest)
            merged.*field = std::max(merged.*field, r.*field);
        merged.DBPARTITIONNUM += r.DBPARTITIONNUM;
        merged.TBSP_NUM_CONTAINERS += r.TBSP_NUM_CONTAINERS;
        merged.TBSP_MIN_RECOVERY_TIME =
            laterOf(merged.TBSP_MIN_RECOVERY_TIME, r.TBSP_MIN_RECOVERY_TIME);
        merged.REBALANCER_START_TIME =
            earlierOf(merged.REBALANCER_START_TIME, r.REBALANCER_START_TIME);
        merged.REBALANCER_RESTART_TIME =
            earlierOf(merged.REBALANCER_RESTART_TIME, r.REBALANCER_RESTART_TIME);
        for (const PerMemberNumber& n : kPerMemberNumbers)
            if (merged.*n.field != r.*n.field) {
                noteDiffer(n.caption);
                merged.*n.field = std::max(merged.*n.field, r.*n.field); // the id that is set
            }
        for (const PerMemberInt& n : kPerMemberInts)
            if (merged.*n.field != r.*n.field)
                noteDiffer(n.caption);
    }
    // A text that differs shows every value the members report, in order, blanks left out.
    for (const PerMemberText& t : kPerMemberTexts) {
        QStringList values;
        bool differs = false;
        for (const auto& r : rows) {
            const QString& value = (*r).*t.field;
            differs = differs || value != (*rows.front()).*t.field;
            if (!value.isEmpty() && !values.contains(value))
                values << value;
        }
        if (differs) {
            values.sort();
            merged.*t.field = values.join(QStringLiteral(" / "));
            noteDiffer(t.caption);
        }
    }
    merged.MEMBERS_DIFFER = differ.join(QStringLiteral(", "));
    return merged;
}
