#pragma once

#include "platform/sample/Statements.h"

// CREATE ROLE name: a new row of SYSCAT.ROLES, or refused as DB2 refuses it.
namespace sample {

qint64 createRoleStatement(SessionContext& s, const sql::Tokens& t, const QString& text);

} // namespace sample
