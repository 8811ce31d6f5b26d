#pragma once

#include <QString>

// SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID as a view over the catalog: every authority of
// every id the instance knows, by every road DB2 reports, read at the moment of the query so
// that a GRANT or REVOKE shows at once.
namespace sample::authorities {

inline constexpr const char* kFunctionRows = "SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID";

// The SELECT behind the view, with the columns the catalog declares for the function: the
// rows of every id the instance knows.
QString viewSelect();
// The same for one id as the function's arguments give it: DB2 answers for any id, known
// or not, and for no id when it is empty.
QString rowsFor(const QString& id, const QString& type);

} // namespace sample::authorities
