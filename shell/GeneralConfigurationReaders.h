#pragma once

#include "model/ConfigurationRows.h"
#include "shell/ReaderTemplate.h"

namespace db {
class Connection;
}

RowList<TDbmCfg> GetDbmConfiguration(db::Connection& connection);
// grouped: one row per distinct parameter over all partitions, with DBPARTITIONNUM -1.
RowList<TDbmCfg> GetDbConfiguration(db::Connection& connection, bool grouped);
RowList<TREG_VARIABLES> GetRegistryVariables(db::Connection& connection);
