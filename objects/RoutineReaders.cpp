#include "objects/RoutineReaders.h"

#include "shell/ScriptText.h"

#include "platform/db/Dataset.h"

#include <QLatin1StringView>
#include <QStringList>
#include <vector>

using objsql::ColText;

namespace {

// clang-format off
constexpr CatalogCode kProcOrigin[] = {{"E", "user-defined, external"}};
constexpr CatalogCode kProcDeterministic[] = {{"Y", "deterministic"}, {"N", "not deterministic"}};
constexpr CatalogCode kProcContainsSql[] = {
    {"M", "MODIFY DATA"}, {"R", "READ DATA"}, {"C", "ONLY SQL"}, {"N", "NO SQL"}};
constexpr CatalogCode kProcDbinfo[] = {{"N", "dbinfo not passed"}, {"Y", "dbinfo passed"}};
constexpr CatalogCode kProcProgramType[] = {{"M", "MAIN"}, {"S", "SUBROUTINE"}};

constexpr ColumnDecoding kProcedureDecodings[] = {
    {"ORIGIN", "ORIGIN", kProcOrigin},
    {"DETERMINISTIC", "DETERMINISTIC", kProcDeterministic},
    {"CONTAINS_SQL", "CONTAINS_SQL", kProcContainsSql},
    {"DBINFO", "DBINFO", kProcDbinfo},
    {"PROGRAM_TYPE", "PROGRAM_TYPE", kProcProgramType},
};

constexpr CatalogCode kFuncOrigin[] = {
    {"B", "Built-in"}, {"E", "User-defined, external"}, {"Q", "User-defined, SQL"},
    {"U", "User-defined, based on a source"}, {"S", "System-generated "}};
constexpr CatalogCode kFuncType[] = {
    {"C", "Column Funtion"}, {"R", "Row function"}, {"S", "Scalar function "},
    {"T", "Table function"}};
constexpr CatalogCode kFuncEffect[] = {
    {"MU", "mutator method"}, {"OB", "observer method"}, {"CN", "constructor method"}};
constexpr CatalogCode kFuncYesNo[] = {{"Y", "Yes"}, {"N", "NO"}};
constexpr CatalogCode kFuncSideEffects[] = {{"E", "by Invocations"}, {"N", "no side effect"}};
constexpr CatalogCode kFuncFenced[] = {{"Y", "fenced"}, {"N", "not fenced"}};
constexpr CatalogCode kFuncNullCall[] = {
    {"Y", " called on null input"}, {"N", "returns null on null input"}};
constexpr CatalogCode kFuncContainsSql[] = {{"C", "only SQL"}, {"N", "No SQL"}, {"R", "read-only"}};
constexpr CatalogCode kFuncDbinfo[] = {{"Y", "db2info is passed"}, {"N", "db2info is not passed"}};
constexpr CatalogCode kFuncImplemented[] = {
    {"Y", "Implemented"}, {"M", "Implemented with not function access"},
    {"H", "Implemented with function access"}, {"N", "Method w/o an implementation"}};

constexpr ColumnDecoding kFunctionDecodings[] = {
    {"ORIGIN", "ORIGIN", kFuncOrigin, Unmatched::Null},
    {"TYPE", "TYPE", kFuncType, Unmatched::Null},
    {"EFFECT", "EFFECT", kFuncEffect, Unmatched::Fixed, "Not system generated"},
    {"TYPE_PRESERVING", "TYPE_PRESERVING", kFuncYesNo},
    {"VARIANT", "VARIANT", kFuncYesNo},
    {"SIDE_EFFECTS", "SIDE_EFFECTS", kFuncSideEffects, Unmatched::Null},
    {"FENCED", "FENCED", kFuncFenced},
    {"NULLCALL", "NULLCALL", kFuncNullCall},
    {"CONTAINS_SQL", "CONTAINS_SQL", kFuncContainsSql, Unmatched::Null},
    {"DBINFO", "DBINFO", kFuncDbinfo, Unmatched::Fixed,
     "n/a since origin is not user-defined external"},
    {"IMPLEMENTED", "IMPLEMENTED", kFuncImplemented, Unmatched::Null},
};

constexpr CatalogCode kPkgUser[] = {{"U", "user"}};
constexpr CatalogCode kPkgFormat[] = {
    {"0", "Client territory"}, {"1", "USA"}, {"2", "EUR"}, {"3", "ISO"}, {"4", "JIS"},
    {"5", "local"}};
constexpr CatalogCode kPkgIsolation[] = {
    {"CS", "CS: Cursor Stability"}, {"RR", "RR: Repeatable Read "},
    {"RS", "RS: Read Stability"}, {"UR", "UR: Uncomited Read"}};
constexpr CatalogCode kPkgConcurrent[] = {{"U", "USE CURRENTLY"}, {"W", "WAIT FOR OUTCOME"}};
constexpr CatalogCode kPkgBlocking[] = {
    {"B", "B: Block all cursors"}, {"N", "N: No blocking"},
    {"U", "U: Block unambiguous cursors "}};
constexpr CatalogCode kPkgInsertBuf[] = {{"N", "Not buffered"}, {"Y", "Buffered with min trafic"}};
constexpr CatalogCode kPkgLangLevel[] = {{"0", "SAA1"}, {"1", "MIA"}, {"2", "SQL92E"}};
constexpr CatalogCode kPkgExplainLevel[] = {{"P", "P: Package selection level"}};
constexpr CatalogCode kPkgExplain[] = {{"A", "ALL"}, {"N", "No"}, {"R", "REOPT"}, {"Y", "Yes"}};
constexpr CatalogCode kPkgSqlWarn[] = {{"N", "No, they are suppressed "}, {"Y", "Yes"}};
constexpr CatalogCode kPkgSqlMathWarn[] = {
    {"N", "No error are returned"}, {"Y", "Warnings are returned"}};
constexpr CatalogCode kPkgMultinode[] = {
    {"N", "N: Bound in a 0-part env"}, {"Y", "Y: Bound in a multi-part env"}};
constexpr CatalogCode kPkgIntraParallel[] = {
    {"F", "F: Can be used"}, {"N", "N: No of use"}, {"Y", "Y: Can be used"}};
constexpr CatalogCode kPkgValidate[] = {
    {"B", "B: Checking at bind time"}, {"R", "R: Cheking can occur at run time"}};
constexpr CatalogCode kPkgDynamicRules[] = {
    {"B", "B: Bind"}, {"D", "D; Definer bind"}, {"E", "E: Definer run"},
    {"H", "H: INVOKEBIND"}, {"I", "I: INVOKERUN"}, {"R", "R: RUN"}};
constexpr CatalogCode kPkgSqlError[] = {{"C", "C: Continue"}, {"N", "N: No package is created"}};
constexpr CatalogCode kPkgFederated[] = {
    {"N", "N: FEDERATED, bind is OFF"}, {"Y", "Y: FEDERATED, bind is ON"},
    {"U", "U: FEDERATED, bind was not specified"}};
constexpr CatalogCode kPkgReoptVar[] = {
    {"A", "A: Reoptimized"}, {"N", "N: At bind time"}, {"O", "O: Subsequently cached "}};
constexpr CatalogCode kPkgStaticReadOnly[] = {
    {"I", "I: Read-only and insensitive if not FOR UPDATE CURSOR"},
    {"N", "N: Take on the attributes of statement"},
    {"Y", "Y: Read-only if not FOR UPDATE CURSOR"}};
constexpr CatalogCode kPkgAnonBlock[] = {
    {"N", "N: Not associated with an anonymous block"},
    {"Y", "Y: Associated with an anonymous block"}};
constexpr CatalogCode kPkgApReuse[] = {
    {"N", "N: Not attempt to be reused"}, {"Y", "Y: Should be reused"}};
constexpr CatalogCode kPkgExtendedIndicator[] = {{"N", "Not enabled"}, {"Y", "Enabled"}};

constexpr ColumnDecoding kPackageDecodings[] = {
    {"BOUNDBYTYPE", "BOUNDBYTYPE", kPkgUser},
    {"OWNERTYPE", "OWNERTYPE", kPkgUser},
    {"FORMAT", "FORMAT", kPkgFormat},
    {"ISOLATION", "ISOLATION", kPkgIsolation},
    {"CONCURRENTACCESSRESOLUTION", "CONCURRENTACCESSRESOLUTION", kPkgConcurrent,
     Unmatched::Fixed, "Not Specified"},
    {"BLOCKING", "BLOCKING", kPkgBlocking},
    {"INSERT_BUF", "INSERT_BUF", kPkgInsertBuf},
    {"LANG_LEVEL", "LANG_LEVEL", kPkgLangLevel},
    {"EXPLAIN_LEVEL", "EXPLAIN_LEVEL", kPkgExplainLevel, Unmatched::Fixed,
     "No explain requested"},
    {"EXPLAIN_MODE", "EXPLAIN_MODE", kPkgExplain},
    {"EXPLAIN_SNAPSHOT", "EXPLAIN_SNAPSHOT", kPkgExplain},
    {"SQLWARN", "SQLWARN", kPkgSqlWarn},
    {"SQLMATHWARN", "SQLMATHWARN", kPkgSqlMathWarn},
    {"MULTINODE_PLANS", "MULTINODE_PLANS", kPkgMultinode},
    {"INTRA_PARALLEL", "INTRA_PARALLEL", kPkgIntraParallel},
    {"VALIDATE", "VALIDATE", kPkgValidate},
    {"DYNAMICRULES", "DYNAMICRULES", kPkgDynamicRules},
    {"SQLERROR", "SQLERROR", kPkgSqlError},
    {"FEDERATED", "FEDERATED", kPkgFederated},
    {"REOPTVAR", "REOPTVAR", kPkgReoptVar},
    {"STATICREADONLY", "STATICREADONLY", kPkgStaticReadOnly},
    {"ANONBLOCK", "ANONBLOCK", kPkgAnonBlock},
    {"APREUSE", "APREUSE", kPkgApReuse},
    {"EXTENDEDINDICATOR", "EXTENDEDINDICATOR", kPkgExtendedIndicator},
};

// The select lists in order; a decoded column is named by its alias.
constexpr const char* kProcedureColumns[] = {
    "PROCSCHEMA", "PROCNAME", "'P' ROUTINETYPE", "SPECIFICNAME", "PROCEDURE_ID", "DEFINER",
    "PARM_COUNT", "PARM_SIGNATURE", "ORIGIN", "CREATE_TIME", "DETERMINISTIC", "FENCED",
    "LANGUAGE", "IMPLEMENTATION", "CLASS", "JAR_ID", "PARM_STYLE", "CONTAINS_SQL", "DBINFO",
    "PROGRAM_TYPE", "RESULT_SETS", "VALID", "TEXT_BODY_OFFSET", "REMARKS"};

constexpr const char* kFunctionColumns[] = {
    "FUNCSCHEMA", "FUNCNAME", "SPECIFICNAME", "DEFINER", "FUNCID", "RETURN_TYPE", "ORIGIN",
    "TYPE", "METHOD", "EFFECT", "PARM_COUNT", "PARM_SIGNATURE", "CREATE_TIME", "QUALIFIER",
    "WITH_FUNC_ACCESS", "TYPE_PRESERVING", "VARIANT", "SIDE_EFFECTS", "FENCED", "NULLCALL",
    "CAST_FUNCTION", "ASSIGN_FUNCTION", "SCRATCHPAD", "FINAL_CALL", "PARALLELIZABLE",
    "CONTAINS_SQL", "DBINFO", "RESULT_COLS", "LANGUAGE", "IMPLEMENTATION", "CLASS", "JAR_ID",
    "PARM_STYLE", "SOURCE_SCHEMA", "SOURCE_SPECIFIC", "IOS_PER_INVOC", "INSTS_PER_INVOC",
    "IOS_PER_ARGBYTE", "INSTS_PER_ARGBYTE", "PERCENT_ARGBYTES", "INITIAL_IOS", "INITIAL_INSTS",
    "CARDINALITY", "IMPLEMENTED", "SELECTIVITY", "OVERRIDDEN_FUNCID", "SUBJECT_TYPESCHEMA",
    "SUBJECT_TYPENAME", "FUNC_PATH", "BODY", "REMARKS"};

constexpr const char* kPackageColumns[] = {
    "PKGSCHEMA", "PKGNAME", "BOUNDBY", "BOUNDBYTYPE", "OWNERTYPE", "OWNER", "DEFAULT_SCHEMA",
    "VALID", "UNIQUE_ID", "TOTAL_SECT", "FORMAT", "ISOLATION", "CONCURRENTACCESSRESOLUTION",
    "BLOCKING", "INSERT_BUF", "LANG_LEVEL", "FUNC_PATH", "QUERYOPT", "EXPLAIN_LEVEL",
    "EXPLAIN_MODE", "EXPLAIN_SNAPSHOT", "SQLWARN", "SQLMATHWARN", "CREATE_TIME",
    "EXPLICIT_BIND_TIME", "LAST_BIND_TIME", "ALTER_TIME", "CODEPAGE", "COLLATIONSCHEMA",
    "COLLATIONNAME", "COLLATIONSCHEMA_ORDERBY", "COLLATIONNAME_ORDERBY", "DEGREE",
    "MULTINODE_PLANS", "INTRA_PARALLEL", "VALIDATE", "DYNAMICRULES", "SQLERROR", "REFRESHAGE",
    "FEDERATED", "TRANSFORMGROUP", "REOPTVAR", "OS_PTR_SIZE", "PKGVERSION", "STATICREADONLY",
    "FEDERATED_ASYNCHRONY", "ANONBLOCK", "OPTPROFILESCHEMA", "OPTPROFILENAME", "PKGID",
    "DBPARTITIONNUM", "DEFINER", "PKG_CREATE_TIME", "APREUSE", "EXTENDEDINDICATOR", "LASTUSED",
    "REMARKS"};

constexpr const char* kProcedureNames[] = {"PROCNAME", "SPECIFICNAME"};
constexpr const char* kFunctionNames[] = {"funcName", "SPECIFICNAME"};
constexpr const char* kPackageNames[] = {"PKGNAME"};
// clang-format on

// "select a, b, CASE ... END c, ...": each column that has a decoding becomes its CASE.
QString routineSelect(std::span<const char* const> columns,
                      std::span<const ColumnDecoding> decodings) {
    QStringList items;
    for (const char* column : columns) {
        QString item = QString::fromLatin1(column);
        for (const ColumnDecoding& d : decodings)
            if (item == QLatin1StringView(d.alias))
                item = objsql::DecodingCase(d);
        items << item;
    }
    return QStringLiteral("select ") + items.join(QStringLiteral(", "));
}

QString procedureStatement(bool withText) {
    return routineSelect(kProcedureColumns, kProcedureDecodings) +
           (withText ? QStringLiteral(", TEXT") : QString()) +
           QStringLiteral(" FROM SYSCAT.PROCEDURES where 1 = 1 ");
}

QString functionStatement() {
    return routineSelect(kFunctionColumns, kFunctionDecodings) +
           QStringLiteral(" FROM SYSCAT.FUNCTIONS where 1 = 1 ");
}

constexpr Bind<TProcedure> kProcedureBinding[] = {
    {"PROCSCHEMA", &TProcedure::PROCSCHEMA},
    {"PROCNAME", &TProcedure::PROCNAME},
    {"SPECIFICNAME", &TProcedure::SPECIFICNAME},
    {"PROCEDURE_ID", &TProcedure::PROCEDURE_ID},
    {"DEFINER", &TProcedure::DEFINER},
    {"PARM_COUNT", &TProcedure::PARM_COUNT},
    {"PARM_SIGNATURE", &TProcedure::PARM_SIGNATURE},
    {"ORIGIN", &TProcedure::ORIGIN},
    {"CREATE_TIME", &TProcedure::CREATE_TIME},
    {"DETERMINISTIC", &TProcedure::DETERMINISTIC},
    {"FENCED", &TProcedure::FENCED},
    {"LANGUAGE", &TProcedure::LANGUAGE},
    {"IMPLEMENTATION", &TProcedure::P_IMPLEMENTATION},
    {"CLASS", &TProcedure::P_CLASS},
    {"JAR_ID", &TProcedure::JAR_ID},
    {"PARM_STYLE", &TProcedure::PARM_STYLE},
    {"CONTAINS_SQL", &TProcedure::CONTAINS_SQL},
    {"DBINFO", &TProcedure::DBINFO},
    {"PROGRAM_TYPE", &TProcedure::PROGRAM_TYPE},
    {"RESULT_SETS", &TProcedure::RESULT_SETS},
    {"VALID", &TProcedure::VALID},
    {"TEXT_BODY_OFFSET", &TProcedure::TEXT_BODY_OFFSET},
    {"REMARKS", &TProcedure::REMARKS},
};

constexpr Bind<TFunction> kFunctionBinding[] = {
    {"FUNCSCHEMA", &TFunction::FUNCSCHEMA},
    {"FUNCNAME", &TFunction::FUNCNAME},
    {"SPECIFICNAME", &TFunction::SPECIFICNAME},
    {"DEFINER", &TFunction::DEFINER},
    {"FUNCID", &TFunction::FUNCID},
    {"RETURN_TYPE", &TFunction::RETURN_TYPE},
    {"ORIGIN", &TFunction::ORIGIN},
    {"TYPE", &TFunction::T_TYPE},
    {"METHOD", &TFunction::METHOD},
    {"EFFECT", &TFunction::EFFECT},
    {"PARM_COUNT", &TFunction::PARM_COUNT},
    {"PARM_SIGNATURE", &TFunction::PARM_SIGNATURE},
    {"CREATE_TIME", &TFunction::CREATE_TIME},
    {"QUALIFIER", &TFunction::QUALIFIER},
    {"WITH_FUNC_ACCESS", &TFunction::WITH_FUNC_ACCESS},
    {"TYPE_PRESERVING", &TFunction::TYPE_PRESERVING},
    {"VARIANT", &TFunction::VARIANT},
    {"SIDE_EFFECTS", &TFunction::SIDE_EFFECTS},
    {"FENCED", &TFunction::FENCED},
    {"NULLCALL", &TFunction::NULLCALL},
    {"CAST_FUNCTION", &TFunction::CAST_FUNCTION},
    {"ASSIGN_FUNCTION", &TFunction::ASSIGN_FUNCTION},
    {"SCRATCHPAD", &TFunction::SCRATCHPAD},
    {"FINAL_CALL", &TFunction::FINAL_CALL},
    {"PARALLELIZABLE", &TFunction::PARALLELIZABLE},
    {"CONTAINS_SQL", &TFunction::CONTAINS_SQL},
    {"DBINFO", &TFunction::DBINFO},
    {"RESULT_COLS", &TFunction::RESULT_COLS},
    {"LANGUAGE", &TFunction::LANGUAGE},
    {"IMPLEMENTATION", &TFunction::T_IMPLEMENTATION},
    {"CLASS", &TFunction::T_CLASS},
    {"JAR_ID", &TFunction::JAR_ID},
    {"PARM_STYLE", &TFunction::PARM_STYLE},
    {"SOURCE_SCHEMA", &TFunction::SOURCE_SCHEMA},
    {"SOURCE_SPECIFIC", &TFunction::SOURCE_SPECIFIC},
    {"IOS_PER_INVOC", &TFunction::IOS_PER_INVOC},
    {"INSTS_PER_INVOC", &TFunction::INSTS_PER_INVOC},
    {"IOS_PER_ARGBYTE", &TFunction::IOS_PER_ARGBYTE},
    {"INSTS_PER_ARGBYTE", &TFunction::INSTS_PER_ARGBYTE},
    {"PERCENT_ARGBYTES", &TFunction::PERCENT_ARGBYTES},
    {"INITIAL_IOS", &TFunction::INITIAL_IOS, Read::Whole},
    {"INITIAL_INSTS", &TFunction::INITIAL_INSTS},
    {"CARDINALITY", &TFunction::CARDINALITY},
    {"IMPLEMENTED", &TFunction::IMPLEMENTED},
    {"SELECTIVITY", &TFunction::SELECTIVITY},
    {"OVERRIDDEN_FUNCID", &TFunction::OVERRIDDEN_FUNCID},
    {"SUBJECT_TYPESCHEMA", &TFunction::SUBJECT_TYPESCHEMA},
    {"SUBJECT_TYPENAME", &TFunction::SUBJECT_TYPENAME},
    {"FUNC_PATH", &TFunction::FUNC_PATH},
    {"BODY", &TFunction::BODY},
    {"REMARKS", &TFunction::REMARKS},
};

constexpr Bind<TPackage> kPackageBinding[] = {
    {"PKGSCHEMA", &TPackage::PKGSCHEMA},
    {"PKGNAME", &TPackage::PKGNAME},
    {"BOUNDBY", &TPackage::BOUNDBY},
    {"BOUNDBYTYPE", &TPackage::BOUNDBYTYPE},
    {"OWNER", &TPackage::OWNER},
    {"OWNERTYPE", &TPackage::OWNERTYPE},
    {"DEFAULT_SCHEMA", &TPackage::DEFAULT_SCHEMA},
    {"VALID", &TPackage::VALID},
    {"UNIQUE_ID", &TPackage::UNIQUE_ID},
    {"TOTAL_SECT", &TPackage::TOTAL_SECT},
    {"FORMAT", &TPackage::FORMAT},
    {"ISOLATION", &TPackage::ISOLATION},
    {"CONCURRENTACCESSRESOLUTION", &TPackage::CONCURRENTACCESSRESOLUTION},
    {"BLOCKING", &TPackage::BLOCKING},
    {"INSERT_BUF", &TPackage::INSERT_BUF},
    {"LANG_LEVEL", &TPackage::LANG_LEVEL},
    {"FUNC_PATH", &TPackage::FUNC_PATH},
    {"QUERYOPT", &TPackage::QUERYOPT},
    {"EXPLAIN_LEVEL", &TPackage::EXPLAIN_LEVEL},
    {"EXPLAIN_MODE", &TPackage::EXPLAIN_MODE},
    {"EXPLAIN_SNAPSHOT", &TPackage::EXPLAIN_SNAPSHOT},
    {"SQLWARN", &TPackage::SQLWARN},
    {"SQLMATHWARN", &TPackage::SQLMATHWARN},
    {"CREATE_TIME", &TPackage::CREATE_TIME},
    {"EXPLICIT_BIND_TIME", &TPackage::EXPLICIT_BIND_TIME},
    {"LAST_BIND_TIME", &TPackage::LAST_BIND_TIME},
    {"ALTER_TIME", &TPackage::ALTER_TIME},
    {"CODEPAGE", &TPackage::CODEPAGE},
    {"COLLATIONSCHEMA", &TPackage::COLLATIONSCHEMA},
    {"COLLATIONNAME", &TPackage::COLLATIONNAME},
    {"COLLATIONSCHEMA_ORDERBY", &TPackage::COLLATIONSCHEMA_ORDERBY},
    {"COLLATIONNAME_ORDERBY", &TPackage::COLLATIONNAME_ORDERBY},
    {"DEGREE", &TPackage::DEGREE},
    {"MULTINODE_PLANS", &TPackage::MULTINODE_PLANS},
    {"INTRA_PARALLEL", &TPackage::INTRA_PARALLEL},
    {"VALIDATE", &TPackage::VALIDATE},
    {"DYNAMICRULES", &TPackage::DYNAMICRULES},
    {"SQLERROR", &TPackage::SQLERROR},
    {"REFRESHAGE", &TPackage::REFRESHAGE},
    {"FEDERATED", &TPackage::FEDERATED},
    {"TRANSFORMGROUP", &TPackage::TRANSFORMGROUP},
    {"REOPTVAR", &TPackage::REOPTVAR},
    {"OS_PTR_SIZE", &TPackage::OS_PTR_SIZE},
    {"PKGVERSION", &TPackage::PKGVERSION},
    {"STATICREADONLY", &TPackage::STATICREADONLY},
    {"FEDERATED_ASYNCHRONY", &TPackage::FEDERATED_ASYNCHRONY},
    {"ANONBLOCK", &TPackage::ANONBLOCK},
    {"OPTPROFILESCHEMA", &TPackage::OPTPROFILESCHEMA},
    {"OPTPROFILENAME", &TPackage::OPTPROFILENAME},
    {"PKGID", &TPackage::PKGID},
    {"DBPARTITIONNUM", &TPackage::DBPARTITIONNUM},
    {"DEFINER", &TPackage::DEFINER},
    {"PKG_CREATE_TIME", &TPackage::PKG_CREATE_TIME},
    {"APREUSE", &TPackage::APREUSE},
    {"EXTENDEDINDICATOR", &TPackage::EXTENDEDINDICATOR},
    {"LASTUSED", &TPackage::LASTUSED},
    {"REMARKS", &TPackage::REMARKS},
};

// The grantee part of a grant line: one arm per grantee kind and privilege flag.
struct GranteeKind {
    const char* type;
    const char* condition; // further condition on GRANTEE
    const char* prefix;    // what precedes the grantee
};
constexpr GranteeKind kGranteeKinds[] = {
    {"U", "", " USER "},
    {"R", " AND GRANTEE NOT LIKE 'SYSROLE%'", " ROLE "},
    {"G", " AND GRANTEE = 'PUBLIC'", " "},
    {"G", " AND GRANTEE <> 'PUBLIC'", " GROUP "},
};

QString granteeCase() {
    QString text = QStringLiteral("CASE");
    for (const GranteeKind& k : kGranteeKinds) {
        const QString when = QStringLiteral(" WHEN GRANTEETYPE = '%1'%2 AND EXECUTEAUTH = ")
                                 .arg(QLatin1StringView(k.type), QLatin1StringView(k.condition));
        // PUBLIC is the keyword; any other grantee delimited, to land on exactly that id.
        const QString grantee = QStringLiteral("'%1' || ").arg(QLatin1StringView(k.prefix)) +
                                (k.condition == QLatin1StringView(" AND GRANTEE = 'PUBLIC'")
                                     ? QStringLiteral("GRANTEE")
                                     : objsql::DelimitedInSql(QStringLiteral("GRANTEE")));
        text += when + QStringLiteral("'Y' THEN ") + grantee;
        text += when + QStringLiteral("'G' THEN ") + grantee +
                QStringLiteral(" || ' WITH GRANT OPTION '");
    }
    return text + QStringLiteral(" END");
}

// A statement as the caller's syntax preference writes it.
QString commandLine(const QString& statement, bool cplFormat) {
    return script::FormFor(cplFormat).statement(statement);
}

} // namespace

std::span<const ColumnDecoding> ProcedureDecodings() {
    return kProcedureDecodings;
}
std::span<const ColumnDecoding> FunctionDecodings() {
    return kFunctionDecodings;
}
std::span<const ColumnDecoding> PackageDecodings() {
    return kPackageDecodings;
}

QString ProcedureSql(const QString& schema, const QString& specificName) {
    return procedureStatement(true) + QStringLiteral("  and  procschema  = ") +
           objsql::Stored(schema) + QStringLiteral(" and  SPECIFICNAME  = ") +
           objsql::Stored(specificName) + QStringLiteral("  with UR");
}

QString ProcedureListSql(const QString& schemaText, const QString& nameText) {
    const QString filter =
        objsql::SearchFilter({"PROCSCHEMA", kProcedureNames}, schemaText, nameText);
    QString statement = procedureStatement(false);
    if (!filter.isEmpty())
        statement += QStringLiteral(" AND ") + filter + QStringLiteral(" with UR");
    return statement;
}

QString FunctionSql(const QString& schema, const QString& specificName) {
    return functionStatement() + QStringLiteral("  and  funcschema = ") + objsql::Stored(schema) +
           QStringLiteral(" and  SPECIFICNAME = ") + objsql::Stored(specificName) +
           QStringLiteral("  with UR");
}

QString FunctionListSql(const QString& schemaText, const QString& nameText) {
    const QString filter =
        objsql::SearchFilter({"funcschema", kFunctionNames}, schemaText, nameText);
    QString statement = functionStatement();
    if (!filter.isEmpty())
        statement += QStringLiteral(" AND ") + filter + QStringLiteral("  with UR");
    return statement;
}

QString RoutineTextSql(const QString& schema, const QString& routineName,
                       const QString& specificName) {
    QString statement = QStringLiteral("Select SPECIFICNAME,routineschema, routineName, TEXT "
                                       "FROM SYSCAT.ROUTINES where SPECIFICNAME = ") +
                        objsql::Stored(specificName) + QStringLiteral(" and routineschema  = ") +
                        objsql::Stored(schema);
    if (!routineName.isEmpty())
        statement += QStringLiteral(" and routineName = ") + objsql::Stored(routineName);
    return statement + QStringLiteral(" WITH UR");
}

QString ProcedureGrantSql(const QString& schema, const QString& specificName) {
    return QStringLiteral("select distinct 'GRANT EXECUTE ON SPECIFIC ' || CASE ROUTINETYPE "
                          "WHEN 'F' THEN 'FUNCTION' ELSE 'PROCEDURE' END || ' ' || "
                          "") +
           objsql::DelimitedInSql(QStringLiteral("trim(SCHEMA)")) + QStringLiteral(" || '.' || ") +
           objsql::DelimitedInSql(QStringLiteral("SPECIFICNAME")) +
           QStringLiteral(" || ' TO ' || ") + granteeCase() +
           QStringLiteral(" GRANT_LINE FROM  SYSCAT.ROUTINEAUTH  WHERE schema = ") +
           objsql::Stored(schema) + QStringLiteral(" and specificname = ") +
           objsql::Stored(specificName) + QStringLiteral(" with UR");
}

QString PackageListSql(const QString& schemaText, const QString& nameText, bool exact) {
    QString statement = routineSelect(kPackageColumns, kPackageDecodings) +
                        QStringLiteral(" FROM SYSCAT.PACKAGES where 1 = 1 ");
    if (exact) {
        if (!schemaText.isEmpty())
            statement += QStringLiteral("  and  PKGSCHEMA  = ") + objsql::Stored(schemaText);
        if (!nameText.isEmpty())
            statement += QStringLiteral("  and  PKGNAME  = ") + objsql::Stored(nameText);
    } else {
        const QString filter =
            objsql::SearchFilter({"PKGSCHEMA", kPackageNames}, schemaText, nameText);
        if (!filter.isEmpty())
            statement += QStringLiteral(" AND ") + filter;
    }
    return statement + QStringLiteral(" with UR");
}

QString PackageStatementsSql(const QString& schema, const QString& name,
                             const std::optional<QString>& version) {
    QString statement = QStringLiteral("Select PKGSCHEMA, PKGNAME, STMTNO, SECTNO, SEQNO, TEXT, "
                                       "VERSION FROM SYSCAT.STATEMENTS  WHERE  PKGSCHEMA = ") +
                        objsql::Stored(schema) + QStringLiteral(" AND PKGNAME = ") +
                        objsql::Stored(name);
    if (version)
        statement += QStringLiteral(" AND VERSION = ") + objsql::AsGiven(*version);
    return statement + QStringLiteral(" WITH UR");
}

TProcedure GetProcedure(db::Connection& connection, const QString& schema,
                        const QString& specificName) {
    return ReadOne<TProcedure>(
        connection, ProcedureSql(schema, specificName), kProcedureBinding,
        [](const db::Dataset& ds, TProcedure& row) { row.TEXT = ColText(ds, "TEXT"); });
}

RowList<TProcedure> GetProcedureList(db::Connection& connection, const QString& schemaText,
                                     const QString& nameText) {
    return ReadRows<TProcedure>(connection, ProcedureListSql(schemaText, nameText),
                                kProcedureBinding);
}

TFunction GetFunction(db::Connection& connection, const QString& schema,
                      const QString& specificName) {
    return ReadOne<TFunction>(connection, FunctionSql(schema, specificName), kFunctionBinding);
}

RowList<TFunction> GetFunctionList(db::Connection& connection, const QString& schemaText,
                                   const QString& nameText) {
    return ReadRows<TFunction>(connection, FunctionListSql(schemaText, nameText), kFunctionBinding);
}

TProcedureText GetRoutineText(db::Connection& connection, const QString& schema,
                              const QString& routineName, const QString& specificName,
                              bool cplFormat) {
    struct Found {
        TProcedureText row = NewProcedureText();
        bool hasText = false;
    };
    Found found = ReadOne<Found>(connection, RoutineTextSql(schema, routineName, specificName),
                                 [](const db::Dataset& ds, Found& f) {
                                     f.row.SPECIFICNAME = ColText(ds, "SPECIFICNAME");
                                     f.row.PROCSCHEMA = ColText(ds, "routineschema").trimmed();
                                     f.row.PROCNAME = ColText(ds, "routineName");
                                     f.hasText = !ds.isNull(QStringLiteral("TEXT"));
                                     f.row.TEXT = ColText(ds, "TEXT");
                                 });
    if (found.hasText)
        found.row.TEXT = commandLine(found.row.TEXT, cplFormat);
    else
        found.row.TEXT = script::FormFor(cplFormat).comment(
            QStringLiteral(" The body for routine with specific name ") + specificName.toUpper() +
            QStringLiteral(" is shown as null"));
    return found.row;
}

RowList<TTableDDLLine> GetProcedureGrantDDL(db::Connection& connection, const QString& schema,
                                            const QString& specificName, bool cplFormat) {
    RowList<TTableDDLLine> lines =
        ReadRows<TTableDDLLine>(connection, ProcedureGrantSql(schema, specificName),
                                [cplFormat](const db::Dataset& ds, TTableDDLLine& line) {
                                    if (!ds.isNull(QStringLiteral("GRANT_LINE")))
                                        line.TABLE_DDL_LINE =
                                            commandLine(ColText(ds, "GRANT_LINE"), cplFormat);
                                });
    // Privilege rows that give no grant (not held, system roles) leave no line.
    std::erase_if(lines, [](const auto& line) { return line->TABLE_DDL_LINE.isEmpty(); });
    return lines;
}

RowList<TPackage> GetPackageList(db::Connection& connection, const QString& schemaText,
                                 const QString& nameText, bool exact) {
    return ReadRows<TPackage>(connection, PackageListSql(schemaText, nameText, exact),
                              kPackageBinding);
}

constexpr Bind<TPackageStatement> kPackageStatementsBinding[] = {
    {"PKGSCHEMA", &TPackageStatement::PKGSCHEMA}, {"PKGNAME", &TPackageStatement::PKGNAME},
    {"STMTNO", &TPackageStatement::STMTNO},       {"SECTNO", &TPackageStatement::SECTNO},
    {"SEQNO", &TPackageStatement::SEQNO},         {"TEXT", &TPackageStatement::TEXT},
    {"VERSION", &TPackageStatement::VERSION},
};

RowList<TPackageStatement> GetPackageStatements(db::Connection& connection, const QString& schema,
                                                const QString& name,
                                                const std::optional<QString>& version) {
    return ReadRows<TPackageStatement>(connection, PackageStatementsSql(schema, name, version),
                                       kPackageStatementsBinding);
}
