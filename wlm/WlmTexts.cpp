#include "wlm/WlmTexts.h"

#include "shell/Formatting.h"

#include <QLatin1StringView>
#include <limits>

namespace {

struct WlmCodeText {
    const char* code;
    const char* text;
};

QString wlmLookUp(std::initializer_list<WlmCodeText> table, const QString& code) {
    for (const WlmCodeText& entry : table)
        if (code == QLatin1StringView(entry.code))
            return QString::fromLatin1(entry.text);
    return {};
}

} // namespace

QString WorkTypeText(int workType) {
    static const char* const kTypes[] = {"ALL", "READ", "WRITE", "CALL", "DML", "DDL", "LOAD"};
    if (workType < 1 || workType > 7)
        return {};
    return QString::fromLatin1(kTypes[workType - 1]);
}

QString RangeUnitsGridText(const QString& rangeUnits) {
    const QString text = wlmLookUp({{"C", "CARDINALATY"}, {"T", "TIMERONS"}}, rangeUnits);
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString RangeUnitsWindowText(const QString& rangeUnits) {
    const QString text = wlmLookUp({{"C", "(C) Cardinalaty"}, {"T", "(T) Timerons"}}, rangeUnits);
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

QString WorkClassValueText(double value) {
    return FormatNumber(value, 0);
}

QString WorkClassToValueText(double value) {
    return value == -1 ? QStringLiteral("Unbounded") : WorkClassValueText(value);
}

double WorkClassToValueOrder(double value) {
    return value == -1 ? std::numeric_limits<double>::infinity() : value;
}

QString ActionTypeExplanation(const QString& actionType) {
    return wlmLookUp(
        {
            {"B", "B = Collect basic aggregate activity data, specifiable only for work action "
                  "sets that apply to service classes or workloads."},
            {"C", "C = Allow any DB2 activity under the associated work class to execute and "
                  "increment the work class counter."},
            {"D", "D = Collect activity data with details at the database partition of the "
                  "coordinator of the activity."},
            {"E", "E = Collect extended aggregate activity data, specifiable only for work "
                  "action sets that apply to service classes or workloads."},
            {"F", "F = Collect activity data with details, section, and values at the database "
                  "partition of the coordinator of the activity."},
            {"G", "G = Collect activity details and section at the database partition of the "
                  "coordinator of the activity and collect activity data at all database "
                  "partitions."},
            {"H", "H = Collect activity details, section, and values at the database partition "
                  "of the coordinator of the activity and collect activity data at all database "
                  "partitions."},
            {"M", "M = Map to a service subclass, specifiable only for work action sets that "
                  "apply to service classes."},
            {"P", "P = Prevent the execution of any DB2 activity under the work class with "
                  "which this work action is associated."},
            {"S", "S = Collect activity data with details and section at the database partition "
                  "of the coordinator of the activity."},
            {"T", "T = The action represents a threshold, specifiable only for work action sets "
                  "that are associated with a database or a workload."},
            {"U", "U = Map all activities with a nesting level of zero and all activities "
                  "nested under these activities to a service subclass, specifiable only for "
                  "work action sets that apply to service classes."},
            {"V", "V = Collect activity data with details and values at the coordinator "
                  "partition."},
            {"W", "W = Collect activity data without details at the coordinator partition."},
            {"X", "X = Collect activity data with details at the coordinator partition and "
                  "collect activity data at all database partitions."},
            {"Y", "Y = Collect activity data with details and values at the coordinator "
                  "partition and collect activity data at all database partitions."},
            {"Z", "Z = Collect activity data without details at all database partitions"},
        },
        actionType);
}

QString WorkloadCollectText(WorkloadCollect column, const QString& code) {
    switch (column) {
    case WorkloadCollect::AggregateActivity:
        return wlmLookUp({{"B", "(B) Base Agregated Data"},
                          {"E", "(E) Extended Agregated Data"},
                          {"N", "(N) Not Collected"}},
                         code);
    case WorkloadCollect::ActivityData:
        return wlmLookUp({{"D", "(D) with Details"},
                          {"N", "(N) None"},
                          {"S", "(S) with Details & Section Env."},
                          {"V", "(V) with Details & Values"},
                          {"W", "(W) without Details"},
                          {"X", "(X) with Details, Section & Values"}},
                         code);
    case WorkloadCollect::ActivityPartition:
        return wlmLookUp(
            {{"C", "(C) Coordinator Data Base Partition"}, {"D", "(D) All DB Partitions"}}, code);
    case WorkloadCollect::Deadlock:
        return wlmLookUp({{"H", "(H) with History"},
                          {"N", "(N) Not Collected"},
                          {"V", "(V) with History Data & Value"},
                          {"W", "(W) with No History Data & Value"}},
                         code);
    case WorkloadCollect::LockTimeout:
    case WorkloadCollect::LockWait:
        return wlmLookUp({{"H", "(H) with History Only"},
                          {"N", "(N) Not Collected"},
                          {"V", "(V) with History & Value"},
                          {"W", "(W) with No History & Value"}},
                         code);
    case WorkloadCollect::ActivityMetrics:
        return wlmLookUp(
            {{"B", "(B) Base Activity"}, {"E", "(E) Extended Activity"}, {"N", "(N) No Metrics"}},
            code);
    case WorkloadCollect::UnitOfWork:
        return wlmLookUp(
            {{"B", "(B) Basic UOW"}, {"N", "(N) None"}, {"P", "(P) Basic UOW at the Package List"}},
            code);
    }
    return {};
}
