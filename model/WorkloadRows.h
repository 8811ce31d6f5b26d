#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// Rows of the workload-management catalog views.

// One row of SYSCAT.WORKLOADS.
struct TWorkLoad {
    int RECORDNO{};
    int WORKLOADID{};
    QString WORKLOADNAME;
    int EVALUATIONORDER{};
    QDateTime CREATE_TIME;
    QDateTime ALTER_TIME;
    QString ENABLED;
    QString ALLOWACCESS;
    QString SERVICECLASSNAME;
    QString PARENTSERVICECLASSNAME;
    QString COLLECTAGGACTDATA;
    QString COLLECTACTDATA;
    QString COLLECTACTPARTITION;
    QString COLLECTDEADLOCK;
    QString COLLECTLOCKTIMEOUT;
    QString COLLECTLOCKWAIT;
    int LOCKWAITVALUE{}; // as stored; shown multiplied by 1000
    QString COLLECTACTMETRICS;
    QString COLLECTUOWDATA;
    QString EXTERNALNAME;
    QString REMARKS;
    bool CHECKED{};
};

// One row of SYSCAT.WORKCLASSES. The work type and range columns exist only before
// release 10; from 10 on they keep their factory values.
struct TWorkClass {
    int RECORDNO{};
    QString WORKCLASSNAME;
    QString WORKCLASSSETNAME;
    int WORKCLASSID{};
    int WORKCLASSSETID{};
    QDateTime CREATE_TIME;
    QDateTime ALTER_TIME;
    int WORKTYPE{};
    QString RANGEUNITS;
    double FROMVALUE{};
    double TOVALUE{};
    QString ROUTINESCHEMA;
    QString INITIALSQLDATAPRIORITY;
    int EVALUATIONORDER{};
    bool CHECKED{};
};

// One row of SYSCAT.WORKACTIONS; no record number, no mark.
struct TWorkAction {
    QString ACTIONNAME;
    int ACTIONID{};
    QString ACTIONSETNAME;
    int ACTIONSETID{};
    QString WORKCLASSNAME;
    int WORKCLASSID{};
    QDateTime CREATE_TIME;
    QDateTime ALTER_TIME;
    QString ENABLED;
    QString ACTIONTYPE;
    int REFOBJECTID{};
    QString REFOBJECTTYPE;
};

// One row of SYSCAT.WORKLOADCONNATTR; no record number, no mark.
struct TWorkloadConnAttr {
    int WORKLOADID{};
    QString WORKLOADNAME;
    QString CONNATTRTYPE;
    QString CONNATTRVALUE;
};

inline TWorkLoad NewWorkLoad() {
    return {};
}
inline TWorkClass NewWorkClass() {
    return {};
}
inline TWorkAction NewWorkAction() {
    return {};
}
inline TWorkloadConnAttr NewWorkloadConnAttr() {
    return {};
}

template <> struct RowTraits<TWorkLoad> {
    static constexpr auto recordNumber = &TWorkLoad::RECORDNO;
    static constexpr auto marked = &TWorkLoad::CHECKED;
    static constexpr const char* classKey = "TWorkLoad";
    static constexpr const char* rowKindKey = "WorkLoad";
};
// The Work Classes grid has no mark column; the flag is never set.
template <> struct RowTraits<TWorkClass> {
    static constexpr auto recordNumber = &TWorkClass::RECORDNO;
    static constexpr const char* rowKindKey = "WorkClass";
};
template <> struct RowTraits<TWorkAction> {
    static constexpr const char* rowKindKey = "WorkAction";
};
