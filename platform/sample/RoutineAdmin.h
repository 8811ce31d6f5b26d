#pragma once

#include <QStringList>

namespace sample {

struct SessionContext;

// SYSPROC procedures that act on routines.

// REBIND_ROUTINE_PACKAGE (type, schema, module, name, options) or (type, 'schema.name',
// options): rebinds the packages the routine's ROUTINEDEP rows name ('SP' by specific
// name, 'P' by procedure name); the bind times become the current time.
void rebindRoutinePackage(SessionContext& session, const QStringList& arguments);

// ADMIN_REVALIDATE_DB_OBJECTS (type, schema, name [, force, debug]) for PROCEDURE, FUNCTION
// and SPECIFIC: every invalid routine of that name becomes valid.
void adminRevalidateDbObjects(SessionContext& session, const QStringList& arguments);

namespace model {
struct Database;
// The package of an SQL procedure, recorded as DB2 records it: a ROUTINEDEP row of type K.
void addRoutinePackageLinks(Database& d);
} // namespace model

} // namespace sample
