#pragma once

#include "platform/sample/SqlTokens.h"

#include <QChar>
#include <QHash>
#include <QString>

// The result columns of a query as DB2 names and types them: an unnamed expression is named
// by its position, and a computed date-time or decimal reaches the dataset typed.
namespace sample {

enum class ValueKind { Plain, Timestamp, Date, Time, Decimal };

struct ValueHint {
    ValueKind kind = ValueKind::Plain;
    int scale = 0; // for Decimal
};

// Starts the alias given to an unnamed result column; the cursor names it by its position.
inline const QChar kDerivedMarker = QChar(0x2064);

namespace result {

// VALUES e | VALUES (e1, e2), (...) -> SELECT ... FROM SYSIBM.SYSDUMMY1 UNION ALL ..., the
// statement itself or an operand of a UNION, EXCEPT or INTERSECT at any depth (a nested one
// names its columns 1, 2 ... as DB2 does).
void valuesAsSelect(sql::Tokens& t);

// Gives each unnamed expression of the outermost select list an alias starting with
// kDerivedMarker; returns the hints of typed items by result name (user alias or marker).
QHash<QString, ValueHint> nameResultColumns(sql::Tokens& t);

// The hint a declared DB2 type gives ("DECIMAL(5,2)", "TIMESTAMP", ...).
ValueHint hintOfType(const QString& declaredType);

} // namespace result

} // namespace sample
