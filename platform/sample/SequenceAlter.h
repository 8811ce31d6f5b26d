#pragma once

#include "platform/sample/Statements.h"

// ALTER SEQUENCE: the ten changes the sequence modification window makes, applied to the
// model and to the sequence's SYSCAT.SEQUENCES row, or rejected as DB2 rejects them.
namespace sample {

qint64 alterSequenceStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
