#pragma once

#include "model/ActivityRows.h"
#include "model/CommandRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The namespace of DB2's monitor-element XML documents.
inline const QString kDb2MonitorNamespace = QStringLiteral("http://www.ibm.com/xmlns/prod/db2/mon");

// The statement texts, as sent: the activities of one partition (the statement leaves
// itself out by its first 46 characters), and one activity of one member.
QString RunningActivitiesSql(const QString& partition);
QString ActivityDetailSql(const QString& handle, const QString& uowId, const QString& activityId,
                          const QString& member);

// The running activities: of the chosen partition, or of every listed partition in turn
// when "<Global>" is chosen; record numbers run on across the partitions.
RowList<TActivitieMetrics> GetRunningActivities(db::Connection& connection,
                                                const QStringList& partitions,
                                                const QString& chosen);
// One activity; nullopt when it no longer runs.
std::optional<TActivitieMetrics> GetActivityDetail(db::Connection& connection,
                                                   const QString& handle, const QString& uowId,
                                                   const QString& activityId,
                                                   const QString& member);
// WLM_CANCEL_ACTIVITY; a failure of the database lands in EXCEPTIONMSG.
TCustomCommand CancelActivity(db::Connection& connection, const QString& handle,
                              const QString& uowId, const QString& activityId);
