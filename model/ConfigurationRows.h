#pragma once

#include <QString>

// One configuration parameter of the database manager or of the database.
struct TDbmCfg {
    QString NAME;
    QString VALUE;
    QString VALUE_FLAGS;
    QString DEFERRED_VALUE;
    QString DEFERRED_VALUE_FLAGS;
    QString DATATYPE;
    int DBPARTITIONNUM{}; // -1 in the global database configuration
};

inline TDbmCfg NewDbmCfg() {
    return {};
}

// One registry variable of the instance.
struct TREG_VARIABLES {
    int DBPARTITIONNUM{};
    QString REG_VAR_NAME;
    QString REG_VAR_VALUE;
    int IS_AGGREGATE{};
    QString AGGREGATE_NAME;
    QString LEVEL;
};

inline TREG_VARIABLES NewRegVariables() {
    return {};
}
