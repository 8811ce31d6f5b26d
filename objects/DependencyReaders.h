#pragma once

#include "model/DependencyRows.h"
#include "objects/CatalogDecoding.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>
#include <span>

namespace db {
class Connection;
}

// Readers of what depends on an object, what it depends on, and what an authorization id
// owns or a schema holds. Every key comes from a catalog row and is compared as stored.

// The object-type texts of each dependency view (codes compared case-sensitively).
std::span<const CatalogCode> TableDepTypes();
std::span<const CatalogCode> IndexDepTypes();
std::span<const CatalogCode> PackageDepTypes();
std::span<const CatalogCode> TriggerRoutineDepTypes();
// The text a type table gives a code; empty for a code it lacks.
QString DependencyTypeText(std::span<const CatalogCode> types, const QString& code);

QString TableDependentsSql(const QString& schema, const QString& name);
QString TableBaseObjectsSql(const QString& schema, const QString& name);
QString TableDetachedDependentsSql(const QString& schema, const QString& name);
QString IndexDependenciesSql(const QString& schema, const QString& name);
// version: the dependencies of that version of the package only; nullopt: of every version.
QString PackageDependenciesSql(const QString& schema, const QString& name,
                               const std::optional<QString>& version = std::nullopt);
QString TriggerDependenciesSql(const QString& schema, const QString& name);
QString RoutineDependenciesSql(const QString& schema, const QString& specificName);
QString ObjectOwnershipsSql(const QString& owner, const QString& schema);

// Objects that depend on the table (views, MQTs ... with their refresh data).
RowList<TTableDep> GetTableDependents(db::Connection& connection, const QString& schema,
                                      const QString& name);
// Objects the table (view, MQT) depends on.
RowList<TTableDep> GetTableBaseObjects(db::Connection& connection, const QString& schema,
                                       const QString& name);
RowList<TTableDetachedDep> GetTableDetachedDependents(db::Connection& connection,
                                                      const QString& schema, const QString& name);
RowList<TIndexDep> GetIndexDependencies(db::Connection& connection, const QString& schema,
                                        const QString& name);
// Schema and name as given: neither trimmed nor upper-cased.
RowList<TPackageDep> GetPackageDependencies(db::Connection& connection, const QString& schema,
                                            const QString& name,
                                            const std::optional<QString>& version = std::nullopt);
// Either key may be empty (no condition on it).
RowList<TTriggerDep> GetTriggerDependencies(db::Connection& connection, const QString& schema,
                                            const QString& name);
RowList<TRoutineDep> GetRoutineDependencies(db::Connection& connection, const QString& schema,
                                            const QString& specificName);
// By owner when given, else by schema; both empty read the whole view.
RowList<TObjectOwnership> GetObjectOwnerships(db::Connection& connection, const QString& owner,
                                              const QString& schema);
