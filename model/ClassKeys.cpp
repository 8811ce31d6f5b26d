/*
 * A fixed table describing each markable row class. Each entry holds its lookup key, its class
 * name, the names of its record-number and mark fields, a display label, the names of two controls
 * with their Change handlers, and the key that marked-record filtering uses, or null where there
 * is none. ClassKeys exposes the whole table, FindClassKey searches by the first column and
 * FindFilterMarkedKey by the last. Both scan linearly in table order and compare case-sensitively.
 * The 28 in the array type must match the entry count: adding a 29th entry without raising it
 * fails to compile.
 */
#include "model/ClassKeys.h"

#include <QLatin1StringView>
#include <array>

namespace {

// clang-format off
constexpr std::array<ClassKeyEntry, 28> kClassKeys{{
    {"Tapplication_info", "TApplication_Info", "RECORDNO", "CHECKED", "Snapshots, Applications",
     "hdrApplicationMarkAllRecords", "hdrApplicationMarkAllRecordsChange",
     "chkApplicationShowMarkedOnly", "chkApplicationShowMarkedOnlyChange", "Tapplication_info"},
    {"TActivitieMetrics", "TActivitieMetrics", "RECORNUM", "CHECK", "Snapshots, Activities",
     "hdrActivityMarkAllRecords", "hdrActivityMarkAllRecordsChange",
     "chkActivityShowMarkedOnly", "chkActivityShowMarkedOnlyChange", "TActivitieMetrics"},
    {"TTable", "TTable", "RECORDNUM", "CHECKED", "Tables, permanent",
     "hdrCheckSelectAllTables", "hdrCheckSelectAllTablesChange",
     "chkBoxShowTablesMarkedOnly", "chkBoxShowTablesMarkedOnlyChange", "TTable"},
    {"TTempTable", "TTempTable", "RECORDNUM", "CHECKED", "Tables, temporary",
     "hdrCheckSelectAllTempTables", "hdrCheckSelectAllTempTablesChange",
     "chkBoxShowTempTablesMarkedOnly", "chkBoxShowTempTablesMarkedOnlyChange", "TTempTable"},
    {"TTableSpace", "TTableSpace", "RECORD_NUM", "CHECKED", "Tablespaces, List View",
     "hdrchkTableSpaceMarkAllRecords", "hdrchkTableSpaceMarkAllRecordsChange",
     "chkBoxShowTableSpacesListViewMarkedOnly", "chkBoxShowTableSpacesListViewMarkedOnlyChange",
     "TTableSpace"},
    {"TTableSpaceStatus", "TTableSpaceStatus", "RECORD_NUM", "CHECKED", "Tablespaces, Status View",
     "hdrchkTableSpaceMarkAllRecordsStatusView", "hdrchkTableSpaceMarkAllRecordsStatusViewChange",
     "chkBoxShowMarkedTableSpacesStatusView", "chkBoxShowMarkedTableSpacesStatusViewChange",
     "TTableSpaceStatus"},
    {"TTableSpaceDiskSkewAnalysis", "TTableSpaceDiskSkewAnalysis", "RECORD_NUM", "CHECKED",
     "Tablespaces, Space Allocation View",
     "hdrchkTableSpaceMarkAllRecordsSkewView", "hdrchkTableSpaceMarkAllRecordsSkewViewChange",
     "chkBoxShowMarkedTableSpacesSkewView", "chkBoxShowMarkedTableSpacesSkewViewChange",
     "TTableSpaceDiskSkewAnalysis"},
    {"TProcedure", "TProcedure", "RECORDNUM", "CHECKED", "Routines, procedures",
     "CheckSelectAllProcedures", "CheckSelectAllProceduresChange",
     "chkBoxShowProcduresMarkedOnly", "chkBoxShowProcduresMarkedOnlyChange", nullptr},
    {"TFunction", "TFunction", "RECORDNUM", "CHECKED", "Routines, functions",
     "CheckSelectAllFunctions", "CheckSelectAllFunctionsChange",
     "chkBoxShowFunctionsMarkedOnly", "chkBoxShowFunctionsMarkedOnlyChange", nullptr},
    {"TColumn", "TColumn", "RECORNUM", "CHECKED", "Columns",
     "hdrColumnsMarkAll", "hdrColumnsMarkAllChange",
     "chkBoxShowColumnsMarkedOnly", "chkBoxShowColumnsMarkedOnlyChange", "TColumn"},
    {"TPackage", "TPackage", "RECORDNUM", "CHECKED", "Packages",
     "CheckSelectAllPackages", "CheckSelectAllPackagesChange",
     "chkBoxShowPackagesMarkedOnly", "chkBoxShowPackagesMarkedOnlyChange", nullptr},
    {"TIndex", "TIndex", "RECORDNO", "CHECK", "Indexes",
     "hdrchkIndexMarkAllRecords", "hdrchkIndexMarkAllRecordsChange",
     "chkBoxShowIndexesMarkedOnly", "chkBoxShowIndexesMarkedOnlyChange", "TIndex"},
    {"TModule", "TModule", "RECORNUM", "CHECKED", "Modules",
     "hdrchkModuleMarkAllRecords", "hdrchkModuleMarkAllRecordsChange",
     "chkBoxShowModulesMarkedOnly", "chkBoxShowModulesMarkedOnlyChange", "TModule"},
    {"TRole", "TRole", "RECORDNO", "CHECKED", "Roles",
     "hdrMarkAllRoles", "hdrMarkAllRolesChange",
     "chkBoxShowRolesMarkedOnly", "chkBoxShowRolesMarkedOnlyChange", "TRole"},
    {"TSequence", "TSequence", "RECORDNO", "CHECK", "Sequences",
     "hdrchkSequenceMarkAllRecords", "hdrchkSequenceMarkAllRecordsChange",
     "chkBoxShowSequencesMarkedOnly", "chkBoxShowSequencesMarkedOnlyChange", "TSequence"},
    {"TTrigger", "TTrigger", "RECORDNO", "CHECKED", "Triggers",
     "hdrchkTriggerMarkAllRecords", "hdrchkTriggerMarkAllRecordsChange",
     "chkBoxShowTriggersMarkedOnly", "chkBoxShowTriggersMarkedOnlyChange", "TTrigger"},
    {"TSchema", "Tschema", "RECORNUM", "CHECKED", "Schemas",
     "hdrchkSchemasMarkAllRecords", "hdrchkSchemasMarkAllRecordsChange",
     "chkBoxShowSchemasMarkedOnly", "chkBoxShowSchemasMarkedOnlyChange", "TSchema"},
    {"TWorkLoad", "TWorkLoad", "RECORDNO", "CHECKED", "WLM, Work Loads",
     "hdrMarkAllWorkLoad", "hdrMarkAllWorkLoadChange",
     "chkBoxShowWLMMarkedOnly", "chkBoxShowWLMMarkedOnlyChange", "TWorkLoad"},
    {"TUserTableAuthorization", "TUserTableAuthorization", "RECORNUM", "CHECKED", "Users, Tables",
     "hdrCheckBoxUserTableHeader", "hdrCheckBoxUserTableHeaderChange",
     "chkBoxShowTableAuthorizationsMarkedOnly", "chkBoxShowTableAuthorizationsMarkedOnlyChange",
     "TUserTableAuthorization"},
    {"TUserTableSpaceAuthorization", "TUserTableSpaceAuthorization", "RECORNUM", "CHECKED",
     "Users, Tablespaces",
     "hdrCheckBoxUserTableSpaceHeader", "hdrCheckBoxUserTableSpaceHeaderChange",
     "chkBoxShowTableSpaceAuthorizationsMarkedOnly",
     "chkBoxShowTableSpaceAuthorizationsMarkedOnlyChange", "TUserTableSpaceAuthorization"},
    {"TUserRoutineAuthorization", "TUserRoutineAuthorization", "RECORNUM", "CHECKED",
     "Users, Routines",
     "hdrCheckBoxUserRoutineHeader", "hdrCheckBoxUserRoutineHeaderChange",
     "chkBoxShowRoutineAuthenticationsMarkedOnly",
     "chkBoxShowRoutineAuthenticationsMarkedOnlyChange", "TUserRoutineAuthorization"},
    {"TUserSchemaAuthorization", "TUserSchemaAuthorization", "RECORNUM", "CHECKED",
     "Users, Schemas",
     "hdrCheckBoxUseSchemaHeader", "hdrCheckBoxUseSchemaHeaderChange",
     "chkBoxShowSchemaAuthorizationsMarkedOnly", "chkBoxShowSchemaAuthorizationsMarkedOnlyChange",
     "TUserSchemaAuthorization"},
    {"TSequenceAuthorization", "TSequenceAuthorization", "RECORNUM", "CHECKED", "Users, Sequences",
     "hdrCheckBoxUseSequenceHeader", "hdrCheckBoxUseSequenceHeaderChange",
     "chkBoxShowSequenceAuthorizationsMarkedOnly",
     "chkBoxShowSequenceAuthorizationsMarkedOnlyChange", "TSequenceAuthorization"},
    {"TIndexAuthorization", "TIndexAuthorization", "RECORNO", "CHECK", "Users, Indexes",
     "hdrCheckBoxUserIndexHeader", "hdrCheckBoxUserIndexHeaderChange",
     "chkBoxShowIndexAuthorizationsMarkedOnly", "chkBoxShowIndexAuthorizationsMarkedOnlyChange",
     "TIndexAuthorization"},
    {"TModuleAuthorization", "TModuleAuthorization", "RECORNUM", "CHECKED", "Users, Modules",
     "hdrCheckBoxUserModuleHeader", "hdrCheckBoxUserModuleHeaderChange",
     "chkBoxShowModuleAuthorizationsMarkedOnly", "chkBoxShowModuleAuthorizationsMarkedOnlyChange",
     "TModuleAuthorization"},
    {"TPackageAuthorization", "TPackageAuthorization", "RECORNUM", "CHECKED", "Users, Packages",
     "hdrCheckBoxUserPackageHeader", "hdrCheckBoxUserPackageHeaderChange",
     "chkBoxShowPackageAuthorizationsMarkedOnly",
     "chkBoxShowPackageAuthorizationsMarkedOnlyChange", "TPackageAuthorization"},
    {"TWorkLoadMAuthorization", "TWorkLoadMAuthorization", "RECORDNO", "CHECKED", "Users, WLM",
     "hdrCheckBoxUserWLMHeader", "hdrCheckBoxUserWLMHeaderChange",
     "chkBoxShowWLMAuthorizationsMarkedOnly", "chkBoxShowWLMAuthorizationsMarkedOnlyChange",
     "TWorkLoadMAuthorization"},
    // FilterMarkedRecords knows these rows under a key spelled without the "A".
    {"TRoleAuthorization", "TRoleAuthorization", "RECORDNO", "CHECKED", "Users, Roles",
     "hdrCheckBoxUserRoleHeader", "hdrCheckBoxUserRoleHeaderChange",
     "chkBoxShowUserRolesMarkedOnly", "chkBoxShowUserRolesMarkedOnlyChange", "TRoleuthorization"},
}};
// clang-format on

} // namespace

// The span views a namespace-scope constexpr array that lives for the whole program, so callers
// may keep the span, and the entry pointers the finders return, for as long as they like.
std::span<const ClassKeyEntry> ClassKeys() {
    return kClassKeys;
}

// Searches only the first column; the class-name column is never consulted. For example,
// "Tapplication_info" returns the first entry while "TApplication_Info" returns null, and for the
// schema entry only "TSchema" matches, not "Tschema".
const ClassKeyEntry* FindClassKey(QStringView key) {
    // The first equal key wins, so a duplicate key later in the table could never be reached.
    for (const ClassKeyEntry& entry : kClassKeys)
        if (key == QLatin1StringView(entry.key))
            return &entry;
    // Null means no entry has this key; callers must check before dereferencing.
    return nullptr;
}

// Searches the last column, which can differ from the first. "TRoleuthorization" returns the
// TRoleAuthorization entry here, while FindClassKey given that same string returns null.
const ClassKeyEntry* FindFilterMarkedKey(QStringView key) {
    // The null test comes first because the TProcedure, TFunction and TPackage entries have no
    // filter key; their null pointer is never turned into a QLatin1StringView, and those three can
    // only be found through FindClassKey.
    for (const ClassKeyEntry& entry : kClassKeys)
        if (entry.filterMarkedKey && key == QLatin1StringView(entry.filterMarkedKey))
            return &entry;
    // Also null for the three entries without a filter key, however the caller spells them.
    return nullptr;
}
