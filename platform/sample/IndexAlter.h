#pragma once

#include "platform/sample/Statements.h"

// ALTER INDEX [schema.]name COMPRESS YES|NO, applied to the index's SYSCAT.INDEXES row, or
// rejected as DB2 rejects it (an unknown index, a user who neither owns it nor is SYSADM).
namespace sample {

qint64 alterIndexStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
