#include "model/SortKeys.h"

#include <QLatin1StringView>
#include <array>

namespace {

// clang-format off
constexpr std::array<RowKindEntry, 19> kRowKinds{{
    {"Application_info", "TApplication_Info", "ListOfApplication2Display", "GridApplicaions"},
    {"TActivitieMetrics", "TActivitieMetrics", "listOfActivities2Display", "GridActivities"},
    {"TDynamicStmt", "TDynamicStmt", "listOfDynStmt2Display", "GridDynStm"},
    {"Members", "TMember", "ListOfMembers", "GridMembers"},
    {"THistoryFile", "THistory_File", "listOfHistory2Display", "GridHistoryList"},
    {"TTempTable", "TTempTable", "listOfTempTables2display", "GridTempTables"},
    {"Column", "TColumn", "listOfColumns2Display", "GridColumns"},
    {"Constraint", "TConstraint", "listOfConstraints2Dysplay", "GridContraints"},
    {"Trigger", "TTrigger", "listOfTriggers2Display", "GridTrigger"},
    {"Module", "TModule", "listOfModules2Display", "GridModules"},
    {"Sequence", "TSequence", "listOfSequences2Display", "GridSequences"},
    {"Schema", "Tschema", "listOfSchemas2Display", "GridSchemas"},
    {"Role", "TRole", "listOfRoles2Display", "GridRoles"},
    {"TableSpace", "TTableSpace", "listOfTableSpaces4ListView2Display", "GridTableSpaces"},
    {"TableSpaceStatus", "TTableSpaceStatus", "listTableSpaceStatusView2Display",
     "GridTableSpaceStatusView"},
    {"TableSpaceSkew", "TTableSpaceDiskSkewAnalysis", "listOfTableSpaces4SkewView2Display",
     "GridTablespaceDiskSkew"},
    {"WorkLoad", "TWorkLoad", "listOfWorkLoads2Display", "GridWorkLoad"},
    {"WorkClass", "TWorkClass", "listOfWorkLoadClass2Display", "GridWorkClasses"},
    {"WorkAction", "TWorkAction", "listOfWorkActions2Display", "GridWorkActions"},
}};

constexpr auto T = SortKind::Text;
constexpr auto I = SortKind::Integer;
constexpr auto N = SortKind::Number;
constexpr auto D = SortKind::DateTime;
constexpr auto NT = SortKind::NumberText;

constexpr SortKeyEntry kSortKeys[] = {
    {"Application_info", "agentId", "AGENT_ID", NT}, // numbers held as text: 2 before 10
    {"Application_info", "appId", "APPL_ID", T},
    {"Application_info", "clientId", "CLIENT_PID", N},
    {"Application_info", "appName", "APPL_NAME", T},
    {"Application_info", "appStatusDesc", "APPL_STATUS_DESC", T},
    {"Application_info", "associatedAgents", "NUM_ASSOC_AGENTS", N},
    {"Application_info", "coord_Node", "COORD_PARTITION_NUM", NT},
    {"Application_info", "clientName", "CLIENT_NNAME", T},
    {"Application_info", "operationRunning", "STMT_OPERATION", T},
    {"Application_info", "clientOsPlatform", "CLIENT_PLATFORM_DESC", T},
    {"Application_info", "executor", "EXECUTION_ID", T},
    {"Application_info", "authId", "AUTH_ID", T},

    {"TActivitieMetrics", "applicationHandle", "APPLCATION_HANDLE", N},
    {"TActivitieMetrics", "ActivityNode", "DBPARTITIONNUM", I},
    {"TActivitieMetrics", "ActivityPercentageWaitingTime", "PERCENTAGE_WAIT_TIME", N},
    {"TActivitieMetrics", "ActivityServiceClassId", "SERVICE_CLASS_ID", I},
    {"TActivitieMetrics", "ActivityState", "ACTIVITY_STATE", T},
    {"TActivitieMetrics", "ActivityTotalTime", "TOTAL_ACT_TIME", N},
    {"TActivitieMetrics", "ActivityTotalWaitingTime", "TOTAL_ACT_WAIT_TIME", N},
    {"TActivitieMetrics", "ActivityType", "ACTIVITY_TYPE", T},
    {"TActivitieMetrics", "ActivityID", "ACTIVITY_ID", I},
    {"TActivitieMetrics", "ActivityNestingLevel", "NESTING_LEVEL", I},
    {"TActivitieMetrics", "ActivityOuid", "OUW_ID", I},

    {"TDynamicStmt", "numexecutions", "NUM_EXECUTIONS", N},
    {"TDynamicStmt", "executiontime", "TOTAL_EXEC_TIME_MS", N},
    {"TDynamicStmt", "cputime", "TOTAL_USR_CPU_TIME_MS", N},
    {"TDynamicStmt", "rowsread", "ROWS_READ", N},
    {"TDynamicStmt", "rowswritten", "ROWS_WRITTEN", N},
    {"TDynamicStmt", "datalread", "POOL_DATA_L_READS", N},
    {"TDynamicStmt", "indexlread", "POOL_INDEX_L_READS", N},

    {"Members", "membername", "MEMBER", I}, // the member text holds digits only
    {"Members", "MemberUsableSpace", "USABLESPACE", N},
    {"Members", "MemberUsedSpace", "USEDSPACE", N},
    {"Members", "MembeFreeSpace", "FREESPACE", N},
    {"Members", "memberPCTusable", "USABLESPACE / TOTAL_USABLE_SPACE_BYTES", N},
    {"Members", "MemberPCTUsed", "USEDSPACE / TOTAL_USED_SPACE_BYTES", N},

    {"THistoryFile", "histEID", "EID", N},
    {"THistoryFile", "histStartTime", "START_TIME", T}, // the view's text, sorted as text
    {"THistoryFile", "histEndTime", "END_TIME", T},
    {"THistoryFile", "histFirstLog", "FIRSTLOG", T},
    {"THistoryFile", "histLastLog", "LASTLOG", T},
    {"THistoryFile", "histTabSchema", "TABSCHEMA", T},
    {"THistoryFile", "histTableName", "TABNAME", T},
    {"THistoryFile", "histOperationType", "OPERATIONTYPE_DESC", T},
    {"THistoryFile", "histObject", "OBJECTTYPE_DESC", T},
    {"THistoryFile", "histOperation", "OPERATION_DESC", T},
    {"THistoryFile", "histComment", "COMMENT", T},
    {"THistoryFile", "histDbPartNum", "DBPARTITIONNUM", I},

    {"TTempTable", "temptabletableschema", "TABSCHEMA", T},
    {"TTempTable", "temptabletablename", "TABNAME", T},
    {"TTempTable", "temptableappname", "APPLICATION_NAME", T},
    {"TTempTable", "temptableappstatus", "APPL_STATUS", T},
    {"TTempTable", "temptableinstantiator", "INSTANTIATOR", T},
    {"TTempTable", "temptablepartitioned", "PARTITION_MODE", T},
    {"TTempTable", "temptabletablespace", "TBSP_NAME", T},
    {"TTempTable", "temptableoncommit", "ONCOMMIT", T},
    {"TTempTable", "temptableonrollback", "ONROLLBACK", T},
    {"TTempTable", "temptablelogged", "LOGGED", T},
    {"TTempTable", "temptableappid", "APPLICATION_HANDLE", N},
    {"TTempTable", "temptablecreateddate", "INSTANTIATION_TIME", D},
    {"TTempTable", "temptablecolumns", "COLCOUNT", I},

    {"Column", "colno", "COLNO", I},
    {"Column", "collength", "LENGTH", I},
    {"Column", "colscale", "SCALE", I},
    {"Column", "colkeyseq", "KEYSEQ", I},
    {"Column", "colpartkeyseq", "PARTKEYSEQ", I},
    {"Column", "coltabschema", "TABSCHEMA", T},
    {"Column", "coltabname", "TABNAME", T},
    {"Column", "colgenerated", "GENERATED", T},
    {"Column", "colcolname", "COLNAME", T},
    {"Column", "coltype", "TYPENAME", T},
    {"Column", "colidentity", "IDENTITY", T},
    {"Column", "coldefault", "DEFAULTVALUE", T},
    {"Column", "colnull", "NULLS", T},

    {"Constraint", "ConstraintName", "CONSTNAME", T},
    {"Constraint", "ConstraintTableSchema", "TABSCHEMA", T},
    {"Constraint", "ConstraintTableName", "TABNAME", T},
    {"Constraint", "ConstraintOwnerType", "OWNERTYPE", T},
    {"Constraint", "ConstraintType", "CONSTRAINTTYPE", T},
    {"Constraint", "ConstraintEnforced", "ENFORCED", T},
    {"Constraint", "ConstraintQueryOpt", "ENABLEQUERYOPT", T},
    {"Constraint", "ConstraintCheckData", "CHECKEXISTINGDATA", T},

    {"Trigger", "triggerSchema", "TRIGSCHEMA", T},
    {"Trigger", "triggerName", "TRIGNAME", T},
    {"Trigger", "triggerOwner", "OWNER", T},
    {"Trigger", "triggerOwnerType", "OWNERTYPE", T},
    {"Trigger", "triggerTableSchema", "TABSCHEMA", T},
    {"Trigger", "triggerTableName", "TABNAME", T},
    {"Trigger", "triggerTime", "TRIGTIME", T},
    {"Trigger", "triggerEvent", "TRIGEVENT", T},
    {"Trigger", "triggerValid", "VALID", T},
    {"Trigger", "triggerCreateTime", "CREATE_TIME", D},

    {"Module", "moduleSchema", "MODULESCHEMA", T},
    {"Module", "moduleName", "MODULENAME", T},
    {"Module", "moduleType", "MODULETYPEDESC", T},
    {"Module", "moduleDialect", "DIALECT", T},
    {"Module", "moduleOwner", "OWNER", T},
    {"Module", "ownerType", "OWNERTYPE", T},
    {"Module", "moduleId", "MODULEID", I},
    {"Module", "moduleCreateTime", "CREATE_TIME", D},

    {"Sequence", "sequenceSchema", "SEQSCHEMA", T},
    {"Sequence", "sequenceName", "SEQNAME", T},
    {"Sequence", "sequenceDefiner", "DEFINER", T},
    {"Sequence", "sequenceDefinerType", "DEFINERTYPE", T},
    {"Sequence", "sequenceMaxValue", "MAXVALUE", NT}, // DECIMAL(31,0) held as text
    {"Sequence", "sequenceMinValue", "MINVALUE", NT},
    {"Sequence", "sequenceType", "SEQTYPE", T},
    {"Sequence", "sequenceDataType", "DATATYPEIDDESC", T},
    {"Sequence", "sequenceID", "SEQID", I},
    {"Sequence", "sequenceCacheValue", "CACHE", I},
    {"Sequence", "sequenceIncrement", "INCREMENT", N},
    {"Sequence", "sequenceStartValue", "START", N},

    {"Schema", "schemaName", "SCHEMANAME", T},
    {"Schema", "schemaOwner", "OWNER", T},
    {"Schema", "schemaOwnerType", "OWNERTYPE", T},
    {"Schema", "schemaDefiner", "DEFINER", T},
    {"Schema", "schemaDefinerType", "DEFINERTYPE", T},
    {"Schema", "schemaCreateTime", "CREATE_TIME", D},

    {"Role", "roleId", "ROLEID", I},
    {"Role", "roleAuditPolicy", "AUDITPOLICYID", I},
    {"Role", "roleName", "ROLENAME", T},
    {"Role", "roleCreateTime", "CREATE_TIME", D},

    {"TableSpace", "tbsId", "TBSPACEID", I},
    {"TableSpace", "tbsBPID", "BUFFERPOOLID", I},
    {"TableSpace", "tbsName", "TBSPACE", T},
    {"TableSpace", "tbsOwner", "OWNER", T},
    {"TableSpace", "tbsOwnerType", "OWNERTYPE", T},
    {"TableSpace", "tbsType", "TBSPACETYPE", T},
    {"TableSpace", "tbsDataType", "DATATYPE", T},
    {"TableSpace", "tbsDropRecovery", "DROP_RECOVERY", T},
    {"TableSpace", "tbsDbPartGroup", "NGNAME", T},
    {"TableSpace", "tbsDefiner", "SGNAME", T}, // the storage group
    {"TableSpace", "tbsCreateTime", "CREATE_TIME", D},
    {"TableSpace", "tbsOverhead", "OVERHEAD", N},
    {"TableSpace", "tbsTransferRate", "TRANSFERRATE", N},

    {"TableSpaceStatus", "Id", "TBSP_ID", N},
    {"TableSpaceStatus", "Totalsize", "PAGESIZE * TBSP_TOTAL_PAGES", N},
    {"TableSpaceStatus", "Usablesize", "PAGESIZE * TBSP_USABLE_PAGES", N},
    {"TableSpaceStatus", "Usedsize", "PAGESIZE * TBSP_USED_PAGES", N},
    {"TableSpaceStatus", "Freesize", "PAGESIZE * TBSP_FREE_PAGES", N},
    {"TableSpaceStatus", "Freependingsize", "PAGESIZE * TBSP_PENDING_FREE_PAGES", N},
    {"TableSpaceStatus", "Highwatermark", "PAGESIZE * TBSP_PAGE_TOP", N},
    {"TableSpaceStatus", "Name", "TBSP_NAME", T},
    {"TableSpaceStatus", "Currentstatus", "TBSP_STATE", T},
    {"TableSpaceStatus", "TrackMod", "TBSP_TRACKMOD_STATE", T},
    {"TableSpaceStatus", "Rebalmode", "REBALANCER_MODE", T},
    {"TableSpaceStatus", "Type", "TBSP_TYPE", T},
    {"TableSpaceStatus", "Rebalstart", "REBALANCER_START_TIME", D},
    {"TableSpaceStatus", "Minrecovery", "TBSP_MIN_RECOVERY_TIME", D},
    {"TableSpaceStatus", "dbpartno", "DBPARTITIONNUM", I},

    {"TableSpaceSkew", "tbsName", "TABLESPACE", T},
    {"TableSpaceSkew", "tbsAutostorage", "TBSP_STATE", T},
    {"TableSpaceSkew", "tbsType", "PAGESIZE", I}, // the page-size column passes this key
    {"TableSpaceSkew", "tbsSmallestNode", "MIN_ASIGNED_NODE", I},
    {"TableSpaceSkew", "tbsLargesttNode", "MAX_ASSIGNED_NODE", I},
    {"TableSpaceSkew", "tbsSmallestNodeSize", "MIN_DISK_ASSIGMENT", N},
    {"TableSpaceSkew", "tbsLargesttNodeSize", "MAX_DISK_ASSIGMENT", N},
    {"TableSpaceSkew", "tbsSkewDifference", "DIFFERENCE", N},

    {"WorkLoad", "WorkLoadID", "WORKLOADID", I},
    {"WorkLoad", "WorkLoadName", "WORKLOADNAME", T},
    {"WorkLoad", "WorkLoadEnable", "ENABLED", T},
    {"WorkLoad", "WorkLoadAccess", "ALLOWACCESS", T},
    {"WorkLoad", "WorkLoadSeviceClassName", "SERVICECLASSNAME", T},
    {"WorkLoad", "WorkLoadParentServiceClassName", "PARENTSERVICECLASSNAME", T},
    {"WorkLoad", "WorkLoadCreateTime", "CREATE_TIME", D},
    {"WorkLoad", "WorkLoadAlterTime", "ALTER_TIME", D},

    {"WorkClass", "WorkClassID", "WORKCLASSID", I},
    {"WorkClass", "WorkClassType", "WORKTYPE", I},
    {"WorkClass", "WorkClassEvaluationOrder", "EVALUATIONORDER", I},
    {"WorkClass", "WorkClassName", "WORKCLASSNAME", T},
    {"WorkClass", "WorkClassRangeUnits", "RANGEUNITS", T},
    {"WorkClass", "WorkClassCreateTime", "CREATE_TIME", D},
    {"WorkClass", "WorkClassAlterTime", "ALTER_TIME", D},
    {"WorkClass", "WorkClassFromValue", "FROMVALUE", N},
    {"WorkClass", "WorkClassToValue", "TOVALUE", N},

    {"WorkAction", "WActionName", "ACTIONNAME", T},
    {"WorkAction", "WActionClassName", "WORKCLASSNAME", T},
    {"WorkAction", "WActionSetName", "ACTIONSETNAME", T},
    {"WorkAction", "WActionClassEnable", "ENABLED", T},
    {"WorkAction", "WActionClassActionType", "ACTIONTYPE", T},
    {"WorkAction", "WActionRefObjType", "REFOBJECTTYPE", T},
    {"WorkAction", "WActionClassActionRefObjId", "REFOBJECTID", I},
    {"WorkAction", "WActionClassCreateTime", "CREATE_TIME", D},
    {"WorkAction", "WActionClassAlterTime", "ALTER_TIME", D},
};
// clang-format on

} // namespace

std::span<const RowKindEntry> RowKinds() {
    return kRowKinds;
}

std::span<const SortKeyEntry> SortKeys() {
    return kSortKeys;
}

const RowKindEntry* FindRowKind(QStringView rowKind) {
    for (const RowKindEntry& entry : kRowKinds)
        if (rowKind == QLatin1StringView(entry.rowKind))
            return &entry;
    return nullptr;
}

const SortKeyEntry* FindSortKey(QStringView rowKind, QStringView columnKey) {
    for (const SortKeyEntry& entry : kSortKeys)
        if (rowKind == QLatin1StringView(entry.rowKind) &&
            columnKey == QLatin1StringView(entry.columnKey))
            return &entry;
    return nullptr;
}
