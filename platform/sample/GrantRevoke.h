#pragma once

#include "platform/sample/Statements.h"

// GRANT and REVOKE of privileges on objects, of database authorities and of roles: applied
// to the SYSCAT views of grants, or refused as DB2 refuses them.
namespace sample {

qint64 grantStatement(SessionContext& s, const sql::Tokens& t, const QString& text);
qint64 revokeStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
