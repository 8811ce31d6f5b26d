#pragma once

#include <QString>

// The words the WLM grids and windows show for the catalog's codes.

// Work type 1 to 7: "ALL", "READ", "WRITE", "CALL", "DML", "DDL", "LOAD"; empty otherwise.
QString WorkTypeText(int workType);
// Range units in the grid: "C" "CARDINALATY", "T" "TIMERONS", anything else "N/A".
QString RangeUnitsGridText(const QString& rangeUnits);
// Range units in the work class window: "(C) Cardinalaty", "(T) Timerons", else "N/A".
QString RangeUnitsWindowText(const QString& rangeUnits);
// A from or to value with thousands separators and no decimals.
QString WorkClassValueText(double value);
// A to value as the work class window reads it: -1 is no upper end, "Unbounded".
QString WorkClassToValueText(double value);
// The to value a sort compares: no upper end above every bound.
double WorkClassToValueOrder(double value);
// The explanation of a one-letter work action type; empty for any other value.
QString ActionTypeExplanation(const QString& actionType);

// The collection codes of a workload, spelled out; empty when the code is not in the
// column's table.
enum class WorkloadCollect {
    AggregateActivity, // COLLECTAGGACTDATA
    ActivityData,      // COLLECTACTDATA
    ActivityPartition, // COLLECTACTPARTITION
    Deadlock,          // COLLECTDEADLOCK
    LockTimeout,       // COLLECTLOCKTIMEOUT
    LockWait,          // COLLECTLOCKWAIT
    ActivityMetrics,   // COLLECTACTMETRICS
    UnitOfWork,        // COLLECTUOWDATA
};
QString WorkloadCollectText(WorkloadCollect column, const QString& code);
