#pragma once

#include "model/AuthorizationRows.h"
#include "security/GranteeRows.h"

// Short names of the row classes of one grantee's privileges, for the binding and column
// tables that list them a line a field.
namespace grantee_rows {
using TA = TUserTableAuthorization;
using TSA = TUserTableSpaceAuthorization;
using RA = TUserRoutineAuthorization;
using SA = TUserSchemaAuthorization;
using QA = TSequenceAuthorization;
using IA = TIndexAuthorization;
using MA = TModuleAuthorization;
using PA = TPackageAuthorization;
using WA = TWorkLoadMAuthorization;
using RoA = TRoleAuthorization;
using GA = TAuth_List_authorities_for_ID;
using DA = TUserDatabaseAuthorization;
using RU = TRoleUser;
using DU = TDatabaseUser;
} // namespace grantee_rows
