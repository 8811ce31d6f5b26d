#pragma once

#include "platform/sample/SqlTokens.h"

// What DB2 refuses before any statement runs, checked on the DB2 text: SQLite's own syntax,
// unbalanced parentheses, names in a grouped select that are neither grouped nor aggregated.
namespace sample::rules {

// What DB2 refuses in the text itself: SQL0007N for a character it does not know, SQL0113N
// for an empty delimited identifier, SQL0107N for a name past 128 bytes, SQL0102N for a
// string constant past 32,672 bytes, SQL0101N for parentheses nested too deep to run (checked
// here so every later pass works on a bounded depth).
void requireWithinLimits(const sql::Tokens& t);

// SQL0101N for a statement text past 2 MB (2,097,152 bytes in UTF-8, comments included);
// checked before the text is read, so an oversized statement costs no more than its length.
void requireStatementSize(const QString& statement);

// SQL0104N for an unclosed or stray parenthesis.
void requireBalanced(const sql::Tokens& t);
// SQL0104N for LIMIT, OFFSET, ==, backquotes and the like; SQL0440N for a function DB2 10.1
// does not have.
void rejectForeignSyntax(const sql::Tokens& t);
// SQL0104N for a window after what is no aggregate or OLAP function (OVER is a correlation
// name there), for CURRENT that starts no special register and for a sign right after a
// prefix sign (- -1, + + CURRENT MEMBER).
void requireKeywordsInPlace(const sql::Tokens& t);
// SQL0104N for a subselect without a select list or FROM clause, or with an unqualified *
// beside other items.
void requireCompleteSelects(const sql::Tokens& t);
// SQL0158N for the column list of a common table expression or a correlation clause whose
// count differs from its fullselect's columns.
void requireMatchingColumnLists(const sql::Tokens& t);
// SQL0206N for an ORDER BY name of a UNION, EXCEPT or INTERSECT that is no result column
// (the operands name a result column alike, or leave it unnamed).
void requireSetOrderNames(const sql::Tokens& t);
// SQL0119N for a select list or HAVING naming a column that is neither grouped nor aggregated.
void requireGroupedColumns(const sql::Tokens& t);
// SQL0112N for an aggregate function whose operand holds another one (MAX(COUNT(*))).
void requireSimpleAggregateOperands(const sql::Tokens& t);

// Whether an operand can end with tok: a + or - after it adds or subtracts, after anything
// else it is a prefix sign.
bool endsOperand(const sql::Token& tok);

// Whether [b, e) holds an aggregate function (not one used as OLAP function, nor one of a
// nested query).
bool hasAggregate(const sql::Tokens& t, size_t b, size_t e);

// The parenthesis opening the column list of a table reference (fullselect) [AS] name
// (columns) whose fullselect spans [open, close]; size_t(-1) when it has none.
size_t correlationColumnList(const sql::Tokens& t, size_t open, size_t close);

// The end of the select-list item [b, e) without its alias ([AS] name).
size_t itemExpressionEnd(const sql::Tokens& t, size_t b, size_t e);

} // namespace sample::rules
