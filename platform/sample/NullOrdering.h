#pragma once

#include "platform/sample/SqlTokens.h"

// DB2 holds the null value greater than any other: NULLs sort last in ascending order and
// first in descending order. SQLite holds it smaller, so every sort key says where its
// NULLs go.
namespace sample::nulls {

// Adds NULLS LAST to each ascending key and NULLS FIRST to each descending key of every
// ORDER BY (of a query, a subquery or a window); a key that names its NULLs keeps them.
void orderNullsAsDb2(sql::Tokens& t);

} // namespace sample::nulls
