#pragma once

#include "platform/sample/Statements.h"

#include <QStringList>

namespace sample {

// DB2LK_GENERATE_DDL (options, OUT token): writes the DDL of the table named after "-t"
// into SYSTOOLS.DB2LOOK_INFO_V and sets the operation token as its output.
void generateDdl(SessionContext& session, const QStringList& args);

} // namespace sample
