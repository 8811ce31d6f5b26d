#pragma once

#include "model/ActivityRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

// The rows whose application handle, state, type or package name holds the trimmed text
// (any case), in loaded order; a blank text keeps every row. The statement is not searched.
DisplayList<TActivitieMetrics> FilterActivityList(const RowList<TActivitieMetrics>& list,
                                                  const QString& text);

// The grid's statement cell: the first 60 characters with each carriage return made one
// blank and each line feed two, and "...           Press More" after a cell of 60 or more.
QString ActivityStatementCell(const QString& statement);

// The handle, uow id and activity id of an activity, as the cancel sends them.
struct ActivityKey {
    QString handle, uowId, activityId;
    bool operator==(const ActivityKey&) const = default;
};
ActivityKey KeyOfActivity(const TActivitieMetrics& row);
// The marked activities of the loaded list in loaded order, each activity once (one
// activity read from several partitions is one cancel).
std::vector<ActivityKey> MarkedActivityKeys(const RowList<TActivitieMetrics>& list);
// "(handle, uow, activity)" per key, one per line.
QString ListMarkedActivities(const std::vector<ActivityKey>& keys);
