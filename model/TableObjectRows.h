#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// One key column of one index (SYSCAT.INDEXCOLUSE).
struct TIndexColUse {
    QString INDSCHEMA;
    QString INDNAME;
    QString COLNAME;
    int COLSEQ = -1;
    QString COLORDER;
    QString COLLATIONSCHEMA;
    QString COLLATIONNAME;
};

inline TIndexColUse NewIndexColUse() {
    return {};
}

// One table constraint (SYSCAT.TABCONST); the column TYPE goes to CONSTRAINTTYPE.
struct TConstraint {
    QString CONSTNAME;
    QString TABSCHEMA;
    QString TABNAME;
    QString OWNER;
    QString OWNERTYPE;
    QString CONSTRAINTTYPE; // P primary, F foreign, K check, U unique, I functional
    QString ENFORCED;
    QString CHECKEXISTINGDATA;
    QString ENABLEQUERYOPT;
    QString DEFINER;
    QString REMARKS;
};

inline TConstraint NewConstraint() {
    return {};
}

template <> struct RowTraits<TConstraint> {
    static constexpr const char* rowKindKey = "Constraint";
};

// One foreign key (SYSCAT.REFERENCES) with the key columns of both sides in key order, as
// SYSCAT.KEYCOLUSE lists them (the catalog's own FK_COLNAMES and PK_COLNAMES are not read).
struct TConstraint2 {
    QString CONSTNAME;
    QString TABSCHEMA; // the table that holds the foreign key
    QString TABNAME;
    QString OWNER;
    QString OWNERTYPE;
    QString CONST_TYPE; // always "F"
    QString REFKEYNAME;
    QString REFTABSCHEMA;
    QString REFTABNAME;
    qint16 COLCOUNT = 0;
    QString DELETERULE;
    QString UPDATERULE;
    QDateTime CREATE_TIME;
    QString FK_COLNAMES; // joined by ", "
    QString PK_COLNAMES;
    QString DEFINER;
};

inline TConstraint2 NewConstraint2() {
    return {};
}

// One trigger (SYSCAT.TRIGGERS); texts as read, not trimmed.
struct TTrigger {
    int RECORDNO{};
    QString TRIGSCHEMA;
    QString TRIGNAME;
    QString OWNER;
    QString OWNERTYPE;
    QString TABSCHEMA;
    QString TABNAME;
    QString TRIGTIME;    // A after, B before, I instead of
    QString TRIGEVENT;   // D delete, I insert, M multiple, U update
    QString GRANULARITY; // R row, S statement
    QString VALID;       // Y valid, N invalid, X inoperative
    QDateTime CREATE_TIME;
    QString QUALIFIER;
    QString FUNC_PATH;
    QString TEXT;
    QDateTime LAST_REGEN_TIME;
    QString COLLATIONSCHEMA;
    QString COLLATIONNAME;
    QString COLLATIONSCHEMA_ORDERBY;
    QString COLLATIONNAME_ORDERBY;
    QString PRECOMPILE_OPTIONS; // not read
    QString DEFINER;
    QString REMARKS;
    bool CHECKED{};
};

inline TTrigger NewTrigger() {
    return {};
}

template <> struct RowTraits<TTrigger> {
    static constexpr auto recordNumber = &TTrigger::RECORDNO;
    static constexpr auto marked = &TTrigger::CHECKED;
    static constexpr const char* classKey = "TTrigger";
    static constexpr const char* rowKindKey = "Trigger";
};
