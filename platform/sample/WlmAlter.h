#pragma once

#include "platform/sample/Statements.h"

// ALTER WORKLOAD and ALTER WORK CLASS SET: the clauses the workload windows send, applied
// to the workload-management catalog, or rejected as DB2 rejects them.
namespace sample {

qint64 alterWorkloadStatement(SessionContext& s, const sql::Tokens& t, const QString& text);
qint64 alterWorkClassSetStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
