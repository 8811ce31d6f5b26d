#pragma once

#include <QString>

// A size unit: the suffix shown after a size and the divisor that turns bytes into it.
struct data_Unit {
    QString name;
    double MathFactor = 1;
};

inline bool operator==(const data_Unit& a, const data_Unit& b) {
    return a.name == b.name && a.MathFactor == b.MathFactor;
}

inline const data_Unit kUnitBytes{QStringLiteral(" bytes"), 1};
// The byte unit of the views that write " Bytes" after their sizes.
inline const data_Unit kUnitBytesCapital{QStringLiteral(" Bytes"), 1};
inline const data_Unit kUnitKB{QStringLiteral(" KB"), 1024};
inline const data_Unit kUnitMB{QStringLiteral(" MB"), 1048576};
inline const data_Unit kUnitGB{QStringLiteral(" GB"), 1073741824};
