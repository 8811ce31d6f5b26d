#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"
#include "security/ObjectGrantRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// Readers of every grant recorded on one object. Names come from the catalog and are
// compared as stored, never upper-cased, so an object with lower-case letters finds its own
// grants; grantees and grantors are kept byte for byte (only codes and flags are trimmed), so
// an id with a leading blank is never taken for its neighbour without one.

// What one by-object statement reads.
enum class ObjectGrantKind {
    Table,
    TableSpace,
    Role,
    Routine,
    Package,
    Workload,
    Sequence,
    Index,
    Schema,
    Module,
};

// The statement text, as sent: first and second are the object's parts in the readers'
// argument order (schema and name; one name; for routines the specific name and schema),
// third the routine type.
QString ObjectGrantSql(ObjectGrantKind kind, const QString& first, const QString& second = {},
                       const QString& third = {});

// Grants to groups first, then roles, then users.
RowList<TTableAuthority> GetTableAuthorityList4Table(db::Connection& connection,
                                                     const QString& tabSchema,
                                                     const QString& tabName);
RowList<TTableSpaceAuthority> GetTableSpaceAuthorityList4TableSpace(db::Connection& connection,
                                                                    const QString& tableSpace);
RowList<TRoleAuthorization> GetRoleAuthorityList4Role(db::Connection& connection,
                                                      const QString& roleName);
// Specific name first, then the schema; type "P" or "F".
RowList<TRoutineAuthorization> GetRoutineAuthorizations(db::Connection& connection,
                                                        const QString& specificName,
                                                        const QString& routineSchema,
                                                        const QString& routineType);
RowList<TPackageAuthorization> GetPackageAuthorizations(db::Connection& connection,
                                                        const QString& pkgSchema,
                                                        const QString& pkgName);
// By name alone; the id takes no part in the selection.
RowList<TWorkLoadMAuthorization>
GetWorkloadAuthorizations(db::Connection& connection, int workloadId, const QString& workloadName);
RowList<TSequenceAuthorization> GetSequenceAuthorityList4Sequence(db::Connection& connection,
                                                                  const QString& seqSchema,
                                                                  const QString& seqName);
RowList<TIndexAuthorization> GetIndexAuthorityList4Index(db::Connection& connection,
                                                         const QString& indSchema,
                                                         const QString& indName);
RowList<TUserSchemaAuthorization> GetSchemaAuthorityList4Schema(db::Connection& connection,
                                                                const QString& schemaName);
RowList<TModuleAuthorization> GetModuleAuthorityList4Module(db::Connection& connection,
                                                            const QString& moduleSchema,
                                                            const QString& moduleName);
