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
// A name as DB2 needs it in a statement: an ordinary upper-case identifier (a letter, then
// letters, digits, _ $ # @) as it is, anything else between double quotes with inner
// double quotes doubled.
QString Identifier(const QString& name);
// schema.name, each part written by Identifier; the schema trimmed.
QString QualifiedName(const QString& schema, const QString& name);
// A number as SQL text: shortest form, a point as decimal separator, no grouping and no
// exponent (2 -> "2", 2.5 -> "2.5", 1e9 -> "1000000000").
QString Decimal(double value);
// Appended last to every reading statement.
inline const QString WithUR = QStringLiteral(" with UR");

} // namespace sql
