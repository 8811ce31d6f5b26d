/*
 * Narrows loaded recovery-history rows for the History page by its object, name, operation and
 * partition entries. FilterHistoryByObject turns the owned rows into a list of borrowed pointers
 * and applies both the object test and the name test. The operation and partition filters then
 * take that list by value and drop rows in place through KeepHistoryRows, which keeps the order.
 * Entries are compared with the decoded description columns, not with the raw codes.
 */
#include "monitoring/HistoryFilters.h"

#include <algorithm>

namespace {

bool HistoryObjectMatches(const THistory_File& row, const QString& objectEntry) {
    if (objectEntry == QLatin1String("<All Objects>"))
        return true;
    // "Range Partition" does not upper-case to its decoded text, so it is mapped explicitly. The
    // other entries do upper-case to theirs: "Full Database" becomes "FULL DATABASE" and must
    // equal the trimmed, upper-cased description exactly.
    const QString wanted = objectEntry == QLatin1String("Range Partition")
                               ? QStringLiteral("RANGE PART TABLE")
                               : objectEntry.trimmed().toUpper();
    return row.OBJECTTYPE_DESC.trimmed().toUpper() == wanted;
}

bool HistoryNameMatches(const THistory_File& row, const QString& upperName) {
    // The name arrives upper-cased already, and a substring of any one of the three fields is
    // enough.
    return row.COMMENT.toUpper().contains(upperName) ||
           row.TABSCHEMA.toUpper().contains(upperName) || row.TABNAME.toUpper().contains(upperName);
}

template <class Keep>
DisplayList<THistory_File> KeepHistoryRows(DisplayList<THistory_File> list, Keep keep) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const THistory_File* row) { return !keep(*row); }),
               list.end());
    return list;
}

} // namespace

DisplayList<THistory_File> FilterHistoryByObject(const RowList<THistory_File>& list,
                                                 const QString& objectEntry, const QString& name) {
    // Upper-casing once here serves every row. The hint text turns into an empty name, which skips
    // the name test.
    const QString upperName = name == kHistoryNameHint ? QString() : name.toUpper();
    DisplayList<THistory_File> rows;
    for (const auto& row : list)
        if (HistoryObjectMatches(*row, objectEntry) &&
            (upperName.isEmpty() || HistoryNameMatches(*row, upperName)))
            rows.push_back(row.get());
    return rows;
}

DisplayList<THistory_File> FilterHistoryByOperation(DisplayList<THistory_File> list,
                                                    const QString& operationEntry) {
    if (operationEntry == QLatin1String("<All operations>"))
        return list;
    // A substring test would fail here, because "QUIESCE" is not contained in the decoded text
    // "QUESCE". This entry is therefore matched by exact equality.
    if (operationEntry == QLatin1String("Quiesce"))
        return KeepHistoryRows(std::move(list), [](const THistory_File& row) {
            return row.OPERATION_DESC == QLatin1String("QUESCE");
        });
    const QString wanted = operationEntry.toUpper();
    // Other entries match by substring, so "Load" keeps both "LOAD" and "LOAD COPY" rows.
    return KeepHistoryRows(std::move(list), [&](const THistory_File& row) {
        return row.OPERATION_DESC.toUpper().contains(wanted);
    });
}

DisplayList<THistory_File> FilterHistoryByPartition(DisplayList<THistory_File> list,
                                                    const QString& partitionEntry) {
    bool ok = false;
    // Any text that is not a whole number, including an empty one, keeps all rows; "3" keeps only
    // the rows of partition 3.
    const int partition = partitionEntry.toInt(&ok);
    if (!ok)
        return list; // "<Global>"
    return KeepHistoryRows(std::move(list), [partition](const THistory_File& row) {
        return row.DBPARTITIONNUM == partition;
    });
}
