#pragma once

#include <QString>

// Pieces of the statements readers build by concatenation.
namespace sql {

// 'text' with embedded single quotes doubled.
QString Quote(const QString& text);
// " and COLUMN = 'TEXT'": trimmed, upper-cased, quoted.
QString ExactFilter(const QString& column, const QString& text);
// " and COLUMN LIKE '%TEXT%'": upper-cased; quotes doubled so typed text stays a literal.
QString LikeFilter(const QString& column, const QString& text);
// Appended last to every reading statement.
inline const QString WithUR = QStringLiteral(" with UR");

} // namespace sql
