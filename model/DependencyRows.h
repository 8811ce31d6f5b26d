#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// Rows of the dependency readers and the ownership reader. The dependent-objects window
// numbers and marks them itself; none has a class-name key.

// One row of SYSCAT.TABDEP: a dependent object and the base object it depends on.
struct TTableDep {
    int RECORDNO{};
    QString TABSCHEMA;
    QString TABNAME;
    QString DTYPE;
    QString MQTREFRESHMETHOD; // REFRESH of SYSCAT.TABLES
    QString OWNER;
    QString OWNERTYPE;
    QString BTYPE;
    QString DTYPEDESC; // the statement's decoded type column BTYPEDESC
    QString BSCHEMA;
    QString BMODULENAME;
    QString BNAME;
    int BMODULEID{};
    int TABAUTH{};
    int VARAUTH{};
    QString DEFINER;
    bool CHECKED{};
    QDateTime MQTREFRESHTIME; // dependents reader only
    QDateTime STATSTIME;
};

// One row of SYSCAT.INDEXDEP.
struct TIndexDep {
    int RECORNO{};
    QString INDSCHEMA;
    QString INDNAME;
    QString BTYPE;
    QString BTYPEDESC;
    QString BSCHEMA; // trimmed
    QString BMODULENAME;
    QString BNAME;
    int BMODULEID{};
    int TABAUTH{};
    bool CHECK{};
};

// One row of SYSCAT.PACKAGEDEP.
struct TPackageDep {
    int RECORDNO{};
    QString PKGSCHEMA;
    QString PKGNAME;
    QString BINDER;
    QString BINDERTYPE;
    QString BTYPE;
    QString BTYPEDESC;
    QString BSCHEMA;
    QString BMODULENAME;
    QString BNAME;
    int BMODULEID{};
    int TABAUTH{};
    int VARAUTH{};
    QString UNIQUE_ID;
    QString PKGVERSION;
    bool CHECKED{};
};

// One row of SYSCAT.TRIGDEP; no record number, no mark.
struct TTriggerDep {
    QString TRIGSCHEMA;
    QString TRIGNAME;
    QString BTYPE;
    QString BTYPEDESC;
    QString BSCHEMA;
    QString BNAME;
    QString BMODULENAME;
    int BMODULEID{};
    int TABAUTH{};
};

// One row of SYSCAT.ROUTINEDEP.
struct TRoutineDep {
    int RECORDNO{};
    QString ROUTINESCHEMA;
    QString ROUTINEMODULENAME;
    QString SPECIFICNAME;
    int ROUTINEMODULEID{};
    QString BTYPE;
    QString BTYPEDESC;
    QString BSCHEMA;
    QString BMODULENAME;
    QString BNAME;
    int BMODULEID{};
    int TABAUTH{};
    QString ROUTINENAME;
    bool CHECKED{};
};

// One row of SYSIBMADM.OBJECTOWNERS.
struct TObjectOwnership {
    int RECORDNO{};
    QString OWNER;
    QString OWNERTYPE = QStringLiteral("U");
    QString OBJECTNAME;
    QString OBJECTSCHEMA;
    QString OBJECTTYPE;
    bool CHECKED{};
};

// One row of SYSCAT.TABDETACHEDDEP: a detached table and one detached dependent of it.
struct TTableDetachedDep {
    int RECORDNO{};
    QString TABSCHEMA;
    QString TABNAME;
    QString DEPTABSCHEMA;
    QString DEPTABNAME;
};

inline TTableDep NewTableDep() {
    return {};
}
inline TIndexDep NewIndexDep() {
    return {};
}
inline TPackageDep NewPackageDep() {
    return {};
}
inline TTriggerDep NewTriggerDep() {
    return {};
}
inline TRoutineDep NewRoutineDep() {
    return {};
}
inline TObjectOwnership NewObjectOwnership() {
    return {};
}

// Numbered and markable rows without a class-name key.
#define VQ_NUMBERED_MARKABLE_ROW(Row, number, mark)                                                \
    template <> struct RowTraits<Row> {                                                            \
        static constexpr auto recordNumber = &Row::number;                                         \
        static constexpr auto marked = &Row::mark;                                                 \
    }
VQ_NUMBERED_MARKABLE_ROW(TTableDep, RECORDNO, CHECKED);
VQ_NUMBERED_MARKABLE_ROW(TIndexDep, RECORNO, CHECK);
VQ_NUMBERED_MARKABLE_ROW(TPackageDep, RECORDNO, CHECKED);
VQ_NUMBERED_MARKABLE_ROW(TRoutineDep, RECORDNO, CHECKED);
VQ_NUMBERED_MARKABLE_ROW(TObjectOwnership, RECORDNO, CHECKED);
#undef VQ_NUMBERED_MARKABLE_ROW

template <> struct RowTraits<TTableDetachedDep> {
    static constexpr auto recordNumber = &TTableDetachedDep::RECORDNO;
};
