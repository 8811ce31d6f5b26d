#pragma once

#include "model/WorkloadRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>

namespace db {
class Connection;
}

// Readers of the workload-management catalog. Each takes an id (0: no id condition), a
// name (empty: no name condition) and whether the name is exact or a search text.
// Exact names are trimmed and quoted (only the workload's upper-cased); search texts are
// found in the name whatever its case, taken literally (single quotes doubled, wildcards
// escaped).

// Work classes carry their work type and range columns only before release 10.
inline constexpr double kWorkClassTypeColumnsUntil = 10;

QString WorkLoadListSql(int id, const QString& name, bool exact);
QString WorkloadConnAttributesSql(int id, const QString& name, bool exact);
QString WorkClassListSql(int id, const QString& name, bool exact, double db2Release);
QString WorkActionListSql(int id, const QString& name, bool exact);

RowList<TWorkLoad> GetWorkLoadList(db::Connection& connection, int id, const QString& name,
                                   bool exact);
RowList<TWorkloadConnAttr> GetWorkloadConnAttributes(db::Connection& connection, int id,
                                                     const QString& name, bool exact);
RowList<TWorkClass> GetWorkClassList(db::Connection& connection, int id, const QString& name,
                                     bool exact, double db2Release);
RowList<TWorkAction> GetWorkActionList(db::Connection& connection, int id, const QString& name,
                                       bool exact);
