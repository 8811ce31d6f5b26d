#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// The grants the catalog records on one object, as the readers of one object's grants
// return them. Member defaults are the factories' defaults.

// One SYSCAT.TABAUTH row of one table; neither numbered nor marked.
struct TTableAuthority {
    QString USERNAME; // GRANTEE
    QString USERTYPE; // GRANTEETYPE
    QString GRANTOR;
    QString GRANTORTYPE;
    QString CONTROLAUTH;
    QString ALTERAUTH;
    QString DELETEAUTH;
    QString INDEXAUTH;
    QString INSERTAUTH;
    QString REFAUTH;
    QString SELECTAUTH;
    QString UPDATEAUTH;
};

// One SYSCAT.ROUTINEAUTH row of one routine.
struct TRoutineAuthorization {
    int RECORNUM{};
    QString GRANTEE;
    QString GRANTEETYPE;
    QString GRANTOR;
    QString GRANTORTYPE;
    QString SCHEMA;
    QString SPECIFICNAME;
    QString ROUTINETYPE;
    QString EXECUTEAUTH;
    QDateTime GRANTTIME;
    bool CHECKED{};
};

// One SYSCAT.TBSPACEAUTH row of one tablespace.
struct TTableSpaceAuthority {
    int RECORDNO{};
    QString GRANTOR;
    QString GRANTORTYPE;
    QString GRANTEE;
    QString GRANTEETYPE;
    QString TABSPACE;
    QString USEAUTH;
    bool CHECK{};
};

inline TTableAuthority NewTableAuthority() {
    return {};
}
inline TRoutineAuthorization NewRoutineAuthorization() {
    return {};
}
inline TTableSpaceAuthority NewTableSpaceAuthority() {
    return {};
}

// Numbered; no grid of this subsystem marks them.
template <> struct RowTraits<TRoutineAuthorization> {
    static constexpr auto recordNumber = &TRoutineAuthorization::RECORNUM;
};
template <> struct RowTraits<TTableSpaceAuthority> {
    static constexpr auto recordNumber = &TTableSpaceAuthority::RECORDNO;
};
