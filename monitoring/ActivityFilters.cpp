#include "monitoring/ActivityFilters.h"

#include "shell/Formatting.h"
#include "shell/SqlText.h"

#include <algorithm>

DisplayList<TActivitieMetrics> FilterActivityList(const RowList<TActivitieMetrics>& list,
                                                  const QString& text) {
    const QString wanted = text.trimmed().toUpper();
    DisplayList<TActivitieMetrics> rows;
    for (const auto& row : list)
        if (wanted.isEmpty() || FormatGeneral(row->APPLCATION_HANDLE).contains(wanted) ||
            row->ACTIVITY_STATE.toUpper().contains(wanted) ||
            row->ACTIVITY_TYPE.toUpper().contains(wanted) ||
            row->PACKAGE_NAME.toUpper().contains(wanted))
            rows.push_back(row.get());
    return rows;
}

QString ActivityStatementCell(const QString& statement) {
    QString cell = statement.left(60);
    cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
    cell.replace(QLatin1Char('\n'), QStringLiteral("  "));
    if (cell.size() < 60)
        return cell;
    return cell + QStringLiteral("...           Press More");
}

ActivityKey KeyOfActivity(const TActivitieMetrics& row) {
    // The key goes into statements: written the same in every locale.
    return {sql::Decimal(row.APPLCATION_HANDLE), QString::number(row.OUW_ID),
            QString::number(row.ACTIVITY_ID)};
}

std::vector<ActivityKey> MarkedActivityKeys(const RowList<TActivitieMetrics>& list) {
    std::vector<ActivityKey> keys;
    for (const auto& row : list) {
        if (!row->CHECK)
            continue;
        const ActivityKey key = KeyOfActivity(*row);
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    return keys;
}

QString ListMarkedActivities(const std::vector<ActivityKey>& keys) {
    QStringList lines;
    for (const ActivityKey& key : keys)
        lines << QStringLiteral("(") + key.handle + QStringLiteral(", ") + key.uowId +
                     QStringLiteral(", ") + key.activityId + QStringLiteral(")");
    return lines.join(QLatin1Char('\n'));
}
