#pragma once

// Every row class a reader returns: plain structs whose fields carry the column names.
// Texts start empty and numbers at zero unless a default says otherwise.
#include "model/AuthorizationRows.h"
#include "model/CommandRows.h"
#include "model/ConfigurationRows.h"
#include "model/ConnectionRows.h"
#include "model/DependencyRows.h"
#include "model/GlobalObjectRows.h"
#include "model/IndexRows.h"
#include "model/MonitoringRows.h"
#include "model/ObjectRows.h"
#include "model/RowTraits.h"
#include "model/StorageRows.h"
#include "model/TableRows.h"
#include "model/WorkloadRows.h"
