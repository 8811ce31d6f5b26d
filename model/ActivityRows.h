#pragma once

#include "model/RowTraits.h"

#include <QString>

// One activity running on the database (a workload occurrence's activity with the metrics
// of its details document).
struct TActivitieMetrics {
    int RECORNUM{}; // position in the load, counted across every partition read
    double APPLCATION_HANDLE{};
    int ACTIVITY_ID{};
    int OUW_ID{};
    QString ACTIVITY_TYPE;
    double TOTAL_ACT_TIME{};      // milliseconds
    double TOTAL_ACT_WAIT_TIME{}; // milliseconds
    double PERCENTAGE_WAIT_TIME{};
    QString ACTIVITY_STATE;
    QString STMT_TEXT; // at most 200 characters
    int NESTING_LEVEL{};
    int SERVICE_CLASS_ID{};
    int SERVICE_CLASS_WORK_CLASS_ID{};
    int SERVICE_CLASS_WORK_ACTION_SET_ID{};
    int DBPARTITIONNUM{};
    int MEMBER{};
    QString PACKAGE_SCHEMA;
    QString PACKAGE_NAME;
    bool CHECK = false;
};

template <> struct RowTraits<TActivitieMetrics> {
    static constexpr auto recordNumber = &TActivitieMetrics::RECORNUM;
    static constexpr auto marked = &TActivitieMetrics::CHECK;
    static constexpr const char* classKey = "TActivitieMetrics";
    static constexpr const char* rowKindKey = "TActivitieMetrics";
};
