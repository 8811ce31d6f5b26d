/*
 * Provides display filters and helpers for the applications list. FilterApplicationList turns the
 * owned loaded rows into a list of row pointers. The other filters take that pointer list by value
 * and narrow it with Keep_, so the caller chooses the order they chain in. The marked-id list
 * reads the loaded rows directly.
 */
#include "monitoring/ApplicationFilters.h"

#include <algorithm>
#include <array>

namespace {

// These are the APPL_STATUS codes counted as active; a row whose status is absent here is hidden
// by the active-only filter.
constexpr std::array kActiveStatuses = {1,  3,  5,  6,  7,  8,  9,  10, 12,
                                        18, 19, 20, 21, 22, 23, 24, 25, 27};

struct ApplStatusImageEntry {
    int status;
    const char* image;
};
// Looked up by linear scan. Codes 16 and 17, and any code above 25, have no entry, and 24 and 25
// share one image.
constexpr ApplStatusImageEntry kStatusImages[] = {
    {1, "Image_appl_connectPending"},
    {2, "Image_appl_connectComplete"},
    {3, "Image_appl_Executing"},
    {4, "Image_appl_Waiting"},
    {5, "Image_appl_Locked"},
    {6, "Image_appl_ActiveCommit"},
    {7, "Image_appl_RollbackActive"},
    {8, "Image_appl_recompiling"},
    {9, "Image_appl_Compile"},
    {10, "Image_appl_Request_interrupted"},
    {11, "Image_appl_Disconnect_Pending"},
    {12, "Image_applTransaction_Prepared"},
    {13, "Image_applTransaction_heuristically_commited"},
    {14, "Image_applTransaction_heuristically_rolled_back"},
    {15, "Image_appl_Transaction_ended"},
    {18, "Image_appl_Restore"},
    {19, "Image_appl_Backup"},
    {20, "Image_appl_Fast_Load"},
    {21, "Image_appl_fast_unload"},
    {22, "Image_appl_IO_error"},
    {23, "Image_applTransaction_quescing_tablespace"},
    {24, "Image_appl_waiting4RemoteNode"},
    {25, "Image_appl_waiting4RemoteNode"},
};

// Removes the rows keep rejects and leaves the rest in their order.
template <class Keep>
DisplayList<TApplication_Info> Keep_(DisplayList<TApplication_Info> list, Keep keep) {
    std::erase_if(list, [&](const TApplication_Info* row) { return !keep(*row); });
    return list;
}

// upper arrives trimmed and upper-cased. Each text field is upper-cased before the test, while
// AGENT_ID is tested as stored.
bool Matches(const TApplication_Info& r, const QString& upper) {
    if (r.AGENT_ID.contains(upper))
        return true;
    for (const QString* field :
         {&r.APPL_ID, &r.STMT_OPERATION, &r.APPL_STATUS_DESC, &r.COORD_PARTITION_NUM, &r.AUTH_ID,
          &r.CLIENT_NNAME, &r.CLIENT_PLATFORM_DESC, &r.EXECUTION_ID, &r.APPL_NAME})
        if (field->toUpper().contains(upper))
            return true;
    return false;
}

} // namespace

// Rows keep loaded order; the result points into list, so list must outlive it.
DisplayList<TApplication_Info> FilterApplicationList(const RowList<TApplication_Info>& list,
                                                     const QString& text) {
    const QString upper = text.trimmed().toUpper();
    DisplayList<TApplication_Info> kept;
    for (const auto& row : list)
        if (upper.isEmpty() || Matches(*row, upper))
            kept.push_back(row.get());
    return kept;
}

DisplayList<TApplication_Info> FilterActiveApplications(DisplayList<TApplication_Info> list,
                                                        bool activeOnly) {
    if (!activeOnly)
        return list;
    return Keep_(std::move(list), [](const TApplication_Info& r) {
        // APPL_STATUS is a double truncated to int for the lookup, so 5.0 matches 5.
        return std::find(kActiveStatuses.begin(), kActiveStatuses.end(), int(r.APPL_STATUS)) !=
               kActiveStatuses.end();
    });
}

DisplayList<TApplication_Info> FilterOneAgentPerApplication(DisplayList<TApplication_Info> list,
                                                            bool oneAgent) {
    if (!oneAgent)
        return list;
    // Only neighbours are compared: agent ids 7, 7, 9, 7 keep 7, 9, 7, so the result depends on
    // the incoming order.
    qint64 remembered = 0;
    return Keep_(std::move(list), [&](const TApplication_Info& r) {
        const qint64 agent = r.AGENT_ID.toLongLong();
        const bool keep = agent != remembered;
        remembered = agent;
        return keep;
    });
}

// There is no off switch. With onlyBackground false, a row named "db2fw1" is dropped; with true,
// only such rows stay. The test runs on the upper-cased name.
DisplayList<TApplication_Info> FilterInternalApplications(DisplayList<TApplication_Info> list,
                                                          bool onlyBackground) {
    return Keep_(std::move(list), [onlyBackground](const TApplication_Info& r) {
        return r.APPL_NAME.toUpper().contains(QStringLiteral("DB2FW")) == onlyBackground;
    });
}

QString ApplicationStatusImage(int status) {
    for (const ApplStatusImageEntry& entry : kStatusImages)
        if (entry.status == status)
            return QString::fromLatin1(entry.image);
    return {};
}

QString ListMarkedApplicationIds(const RowList<TApplication_Info>& list) {
    // One agent shows on a row per statement; each id goes to the server once.
    QStringList ids;
    for (const auto& row : list)
        if (row->CHECKED && !ids.contains(row->AGENT_ID))
            ids << row->AGENT_ID;
    return ids.join(QStringLiteral(", "));
}
