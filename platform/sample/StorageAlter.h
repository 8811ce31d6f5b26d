#pragma once

#include "platform/sample/Statements.h"

// ALTER TABLESPACE and ALTER TABLE: the options the modification windows change, applied
// to the model and its catalog, or rejected as DB2 rejects them.
namespace sample {

qint64 alterTablespaceStatement(SessionContext& s, const sql::Tokens& t, const QString& text);
qint64 alterTableStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
