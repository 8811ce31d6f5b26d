#pragma once

#include <QString>

namespace db {
class Connection;
}

// What getting the release returns when it failed.
inline constexpr double ReleaseUnknown = -911;

// The server's release, e.g. 10.1. Catches errors itself: status gets the database's
// text, the connection is closed and the result is ReleaseUnknown. On success status is
// "OK" and the connection stays open for the checks that follow.
double GetDb2Release(db::Connection& connection, QString& status);
// Whether the user belongs to the group named by the SYSMON_GROUP setting.
bool IsUserInSysmonGroup(db::Connection& connection, const QString& user);
// The instance's name, upper-cased and trimmed.
QString GetInstanceName(db::Connection& connection);
// Whether the user may read the snapshot views; false on any error.
bool CanReadSnapshots(db::Connection& connection);
