#pragma once

#include "platform/sample/SqlTokens.h"

// DB2 10.1's compatibility of data types, checked on the DB2 text where an operand's type is
// plain: a constant, a special register, a cast, a function of known result, or a column of
// a catalog view or table function in the subselect's FROM clause. Numbers and character
// strings compare (the string is cast), strings and date-times compare; numbers and
// date-times, and date-times of different kinds, do not.
namespace sample::rules {

// SQL0182N for a date-time plus or minus a number, SQL0402N for one multiplied or divided,
// SQL0420N for a number plus a string constant that is no number (checked with the
// comparisons).
// SQL0401N for a comparison (=, <>, <, >, <=, >=, BETWEEN, IN list) of incompatible operands.
void requireComparableOperands(const sql::Tokens& t);
// SQL0415N for corresponding columns of UNION, EXCEPT or INTERSECT that are incompatible.
void requireCompatibleSetOperands(const sql::Tokens& t);

// LENGTH of a date, a time or a timestamp: the bytes of its internal form, 4, 3 and 10.
void measureDateTimeLengths(sql::Tokens& t);
// DBPARTITIONNUM (NODENUMBER) of a row of a catalog table or view: the catalog partition, 0.
void placeCatalogRows(sql::Tokens& t);

// SQL0206N for a select-list alias used in WHERE, which reads the FROM clause's columns only
// (where the catalog describes every table of the FROM clause).
void requireKnownWhereNames(const sql::Tokens& t);

} // namespace sample::rules
