#pragma once

#include "platform/sample/Statements.h"

// GRANT CONNECT ON DATABASE TO grantee, ...: applied to SYSCAT.DBAUTH and the known ids,
// or refused as DB2 refuses it.
namespace sample {

qint64 grantConnectStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
