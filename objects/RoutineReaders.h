#pragma once

#include "model/ObjectRows.h"
#include "objects/CatalogDecoding.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>
#include <span>

namespace db {
class Connection;
}

// Readers of procedures, functions, routine texts and grants, packages and package
// statements. Keys taken from a catalog row (schema, specific name, package name) are
// compared as stored; search texts are upper-cased into LIKE patterns.

// The decoded columns of each statement, in select order.
std::span<const ColumnDecoding> ProcedureDecodings();
std::span<const ColumnDecoding> FunctionDecodings();
std::span<const ColumnDecoding> PackageDecodings();

// The statement texts, as sent.
QString ProcedureSql(const QString& schema, const QString& specificName);
QString ProcedureListSql(const QString& schemaText, const QString& nameText);
QString FunctionSql(const QString& schema, const QString& specificName);
QString FunctionListSql(const QString& schemaText, const QString& nameText);
QString RoutineTextSql(const QString& schema, const QString& routineName,
                       const QString& specificName);
QString ProcedureGrantSql(const QString& schema, const QString& specificName);
QString PackageListSql(const QString& schemaText, const QString& nameText, bool exact);
// version: the statements of that version of the package only; nullopt: of every version.
QString PackageStatementsSql(const QString& schema, const QString& name,
                             const std::optional<QString>& version = std::nullopt);

// One procedure or function by schema and specific name; a row of factory values (empty
// SPECIFICNAME) when the routine no longer exists.
TProcedure GetProcedure(db::Connection& connection, const QString& schema,
                        const QString& specificName);
TFunction GetFunction(db::Connection& connection, const QString& schema,
                      const QString& specificName);
// Search texts: the two parts of the tab's search text; both empty read every routine.
RowList<TProcedure> GetProcedureList(db::Connection& connection, const QString& schemaText,
                                     const QString& nameText);
RowList<TFunction> GetFunctionList(db::Connection& connection, const QString& schemaText,
                                   const QString& nameText);

// The script text of a routine (routine name may be empty): the text in the command-line
// form (cplFormat) or the SQL form, or a comment when the body is null or gone.
TProcedureText GetRoutineText(db::Connection& connection, const QString& schema,
                              const QString& routineName, const QString& specificName,
                              bool cplFormat);
// One GRANT EXECUTE line per privilege held (with grant option where held so).
RowList<TTableDDLLine> GetProcedureGrantDDL(db::Connection& connection, const QString& schema,
                                            const QString& specificName, bool cplFormat);

// Search mode (exact false): LIKE on the typed texts. Exact mode: the package of a catalog
// row, by schema and name as stored (every version of it).
RowList<TPackage> GetPackageList(db::Connection& connection, const QString& schemaText,
                                 const QString& nameText, bool exact);
RowList<TPackageStatement>
GetPackageStatements(db::Connection& connection, const QString& schema, const QString& name,
                     const std::optional<QString>& version = std::nullopt);
