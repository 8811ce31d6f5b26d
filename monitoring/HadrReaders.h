#pragma once

#include "model/SnapshotRows.h"

#include <QString>

namespace db {
class Connection;
}

// The trimmed HADR role of the connected database; empty when the server gives no answer.
QString GetHADRRole(db::Connection& connection);
// The number of standbys, at least 1.
int GetHADRStandbyCount(db::Connection& connection);
// One standby's state; standbyId -1 reads the first row without a filter. Without a row
// every field stays empty.
THADR GetHADRStandby(db::Connection& connection, int standbyId);
// The statement GetHADRStandby sends.
QString HadrStandbyStatement(int standbyId);
