#pragma once

#include <QString>

// Pieces of the statements readers build by concatenation.
namespace sql {

// 'text' with embedded single quotes doubled.
QString Quote(const QString& text);
// Typed texts are upper-cased as DB2 folds letters (db::Db2UpperCase: ß is not SS), so they
// compare with UPPER(column) and with ordinary names as the server folds them.
// " and COLUMN = 'TEXT'": trimmed, upper-cased, quoted.
QString ExactFilter(const QString& column, const QString& text);
// "'%TEXT%' ESCAPE '!'": a LIKE pattern that finds the upper-cased text as a part of a
// value, the text taken literally: its %, _ and ! each preceded by !, its quotes doubled.
QString LikeContaining(const QString& text);
// " and COLUMN LIKE '%TEXT%' ESCAPE '!'": the pattern of LikeContaining.
QString LikeFilter(const QString& column, const QString& text);
// "UPPER(COLUMN) LIKE '%TEXT%' ESCAPE '!'": a search for a part of a name that finds it
// whatever the case stored or typed, as the grids' typing filters do; the pattern of
// LikeContaining.
QString LikeAnyCase(const QString& column, const QString& text);
// A name the administrator typed, as the catalog stores it (DB2's rule): trimmed; a name
// between double quotes kept as written (inner "" read as one "); any other folded to
// upper case.
QString TypedName(const QString& typed);
// A name between double quotes, inner double quotes doubled, whatever its case.
QString Delimited(const QString& name);
// A name as DB2 needs it in a statement: an ordinary upper-case identifier (a letter, then
// letters, digits, _ $ # @) as it is, anything else between double quotes with inner
// double quotes doubled.
QString Identifier(const QString& name);
// schema.name, each part written by Identifier; both kept as stored, blanks and all.
QString QualifiedName(const QString& schema, const QString& name);
// A number as SQL text: shortest form, a point as decimal separator, no grouping and no
// exponent (2 -> "2", 2.5 -> "2.5", 1e9 -> "1000000000").
QString Decimal(double value);
// Appended last to every reading statement.
inline const QString WithUR = QStringLiteral(" with UR");

} // namespace sql
