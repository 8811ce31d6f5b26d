#pragma once

#include "model/RowTraits.h"

#include <QDateTime>
#include <QString>

// Rows of the routine, package, schema, sequence and module readers. Decoded columns hold
// the texts the reading statement turned the catalog codes into.

// One procedure of SYSCAT.PROCEDURES.
struct TProcedure {
    int RECORDNUM{};
    QString PROCSCHEMA; // trimmed
    QString PROCNAME;
    QString ROUTINETYPE; // not filled
    QString SPECIFICNAME;
    int PROCEDURE_ID{};
    QString DEFINER;
    int PARM_COUNT{};
    QString PARM_SIGNATURE;
    QString ORIGIN; // decoded
    QDateTime CREATE_TIME;
    QString DETERMINISTIC; // decoded
    QString FENCED;
    QString NULLCALL; // not filled
    QString LANGUAGE;
    QString P_IMPLEMENTATION; // IMPLEMENTATION
    QString P_CLASS;          // CLASS
    QString JAR_ID;
    QString PARM_STYLE;
    QString CONTAINS_SQL; // decoded
    QString DBINFO;       // decoded
    QString PROGRAM_TYPE; // decoded
    int RESULT_SETS{};
    QString VALID;
    int TEXT_BODY_OFFSET{};
    QString REMARKS;
    QString TEXT; // single-row reader only
    bool CHECKED{};
};

// One function of SYSCAT.FUNCTIONS.
struct TFunction {
    int RECORDNUM{};
    QString FUNCSCHEMA;
    QString FUNCNAME;
    QString SPECIFICNAME;
    QString DEFINER;
    int FUNCID{};
    int RETURN_TYPE{};
    QString ORIGIN; // decoded
    QString T_TYPE; // TYPE, decoded
    QString METHOD;
    QString EFFECT; // decoded
    int PARM_COUNT{};
    QString PARM_SIGNATURE;
    QDateTime CREATE_TIME;
    QString QUALIFIER;
    QString WITH_FUNC_ACCESS;
    QString TYPE_PRESERVING; // decoded
    QString VARIANT;         // decoded
    QString SIDE_EFFECTS;    // decoded
    QString FENCED;          // decoded
    QString NULLCALL;        // decoded
    QString CAST_FUNCTION;
    QString ASSIGN_FUNCTION;
    QString SCRATCHPAD;
    QString FINAL_CALL;
    QString PARALLELIZABLE;
    QString CONTAINS_SQL; // decoded
    QString DBINFO;       // decoded
    int RESULT_COLS{};
    QString LANGUAGE;
    QString T_IMPLEMENTATION; // IMPLEMENTATION
    QString T_CLASS;          // CLASS
    QString JAR_ID;
    QString PARM_STYLE;
    QString SOURCE_SCHEMA;
    QString SOURCE_SPECIFIC;
    double IOS_PER_INVOC{};
    double INSTS_PER_INVOC{};
    double IOS_PER_ARGBYTE{};
    double INSTS_PER_ARGBYTE{};
    int PERCENT_ARGBYTES{};
    double INITIAL_IOS{}; // read as a whole number
    double INITIAL_INSTS{};
    qint64 CARDINALITY{}; // BIGINT: whole, without the rounding of a double
    QString IMPLEMENTED;  // decoded
    double SELECTIVITY{};
    int OVERRIDDEN_FUNCID{};
    QString SUBJECT_TYPESCHEMA;
    QString SUBJECT_TYPENAME;
    QString FUNC_PATH;
    QString BODY;
    QString REMARKS;
    bool CHECKED{};
};

// The script text of one routine, or a comment saying its body is null.
struct TProcedureText {
    QString SPECIFICNAME;
    QString PROCSCHEMA;
    QString PROCNAME;
    QString TEXT;
};

// One package of SYSCAT.PACKAGES.
struct TPackage {
    int RECORDNUM{};
    QString PKGSCHEMA;
    QString PKGNAME;
    QString BOUNDBY;
    QString BOUNDBYTYPE; // decoded
    QString OWNER;
    QString OWNERTYPE; // decoded
    QString DEFAULT_SCHEMA;
    QString VALID;
    QString UNIQUE_ID;
    int TOTAL_SECT{};
    QString FORMAT;                     // decoded
    QString ISOLATION;                  // decoded
    QString CONCURRENTACCESSRESOLUTION; // decoded
    QString BLOCKING;                   // decoded
    QString INSERT_BUF;                 // decoded
    QString LANG_LEVEL;                 // decoded
    QString FUNC_PATH;
    int QUERYOPT{};
    QString EXPLAIN_LEVEL;    // decoded
    QString EXPLAIN_MODE;     // decoded
    QString EXPLAIN_SNAPSHOT; // decoded
    QString SQLWARN;          // decoded
    QString SQLMATHWARN;      // decoded
    QDateTime CREATE_TIME;
    QDateTime EXPLICIT_BIND_TIME;
    QDateTime LAST_BIND_TIME;
    QDateTime ALTER_TIME;
    int CODEPAGE{};
    QString COLLATIONSCHEMA;
    QString COLLATIONNAME;
    QString COLLATIONSCHEMA_ORDERBY;
    QString COLLATIONNAME_ORDERBY;
    QString DEGREE;
    QString MULTINODE_PLANS; // decoded
    QString INTRA_PARALLEL;  // decoded
    QString VALIDATE;        // decoded
    QString DYNAMICRULES;    // decoded
    QString SQLERROR;        // decoded
    double REFRESHAGE{};
    QString FEDERATED; // decoded
    QString TRANSFORMGROUP;
    QString REOPTVAR; // decoded
    int OS_PTR_SIZE{};
    QString PKGVERSION;
    QString STATICREADONLY; // decoded
    int FEDERATED_ASYNCHRONY{};
    QString ANONBLOCK; // decoded
    QString OPTPROFILESCHEMA;
    QString OPTPROFILENAME;
    qint64 PKGID{}; // BIGINT
    int DBPARTITIONNUM{};
    QString DEFINER;
    QDateTime PKG_CREATE_TIME;
    QString APREUSE;           // decoded
    QString EXTENDEDINDICATOR; // decoded
    QDateTime LASTUSED;
    QString REMARKS;
    bool CHECKED{};
};

// One statement of a package (SYSCAT.STATEMENTS).
struct TPackageStatement {
    QString PKGSCHEMA;
    QString PKGNAME;
    int STMTNO{};
    int SECTNO{};
    int SEQNO{};
    QString TEXT;
    QString VERSION;
};

// One line of generated script text.
struct TTableDDLLine {
    QString TABLE_DDL_LINE;
    QString QUERY; // not filled by the readers
};

// One line of generated index or constraint text.
struct TTableIndexDDL {
    QString INDEX_LINE;
};

// One schema of SYSCAT.SCHEMATA.
struct Tschema {
    int RECORNUM{};
    QString SCHEMANAME;
    QString OWNER;
    QString OWNERTYPE;
    QString DEFINER;
    QString DEFINERTYPE;
    QDateTime CREATE_TIME;
    QString REMARKS;
    bool CHECKED{};
};

// One sequence of SYSCAT.SEQUENCES.
struct TSequence {
    int RECORDNO{};
    QString SEQSCHEMA; // trimmed
    QString SEQNAME;
    QString DEFINER; // trimmed
    QString DEFINERTYPE;
    QString OWNER; // trimmed
    QString OWNERTYPE;
    int SEQID{};
    QString SEQTYPE; // decoded
    QString BASE_SEQSCHEMA;
    QString BASE_SEQNAME;
    double INCREMENT{};
    double START{};
    QString MAXVALUE; // DECIMAL(31,0) as text
    QString MINVALUE;
    QString NEXTCACHEFIRSTVALUE;
    QString CYCLE;
    int CACHE{};
    QString ORDER;
    int DATATYPEID{};
    QString DATATYPEIDDESC; // the name of the data type
    int SOURCETYPEID{};
    QDateTime CREATE_TIME;
    QDateTime ALTER_TIME;
    QString PRECISION; // decoded: SMALLINT, INTEGER, BIGINT; empty for DECIMAL
    QString ORIGIN;
    QString REMARKS;
    bool CHECK{};
};

// One module of SYSCAT.MODULES.
struct TModule {
    int RECORNUM{};
    QString MODULESCHEMA; // trimmed
    QString MODULENAME;
    int MODULEID{};
    QString DIALECT;
    QString OWNER;
    QString OWNERTYPE;
    QString MODULETYPE;     // the code
    QString MODULETYPEDESC; // decoded
    QString BASE_MODULESCHEMA;
    QString BASE_MODULENAME;
    QDateTime CREATE_TIME;
    QString REMARKS;
    bool CHECKED{};
};

inline TProcedure NewProcedure() {
    return {};
}
inline TFunction NewFunction() {
    return {};
}
inline TProcedureText NewProcedureText() {
    return {};
}
inline TPackage NewPackage() {
    return {};
}
inline TPackageStatement NewPackageStatement() {
    return {};
}
inline TTableDDLLine NewTableDDLLine() {
    return {};
}
inline TTableIndexDDL NewTableIndexDDL() {
    return {};
}
inline Tschema NewSchema() {
    return {};
}
inline TSequence NewSequence() {
    return {};
}
inline TModule NewModule() {
    return {};
}

VQ_MARKABLE_ROW(TProcedure, RECORDNUM, CHECKED, "TProcedure");
VQ_MARKABLE_ROW(TFunction, RECORDNUM, CHECKED, "TFunction");
VQ_MARKABLE_ROW(TPackage, RECORDNUM, CHECKED, "TPackage");

// The three rows the generic sort orders also name their row-kind key.
template <> struct RowTraits<Tschema> {
    static constexpr auto recordNumber = &Tschema::RECORNUM;
    static constexpr auto marked = &Tschema::CHECKED;
    static constexpr const char* classKey = "TSchema";
    static constexpr const char* rowKindKey = "Schema";
};
template <> struct RowTraits<TSequence> {
    static constexpr auto recordNumber = &TSequence::RECORDNO;
    static constexpr auto marked = &TSequence::CHECK;
    static constexpr const char* classKey = "TSequence";
    static constexpr const char* rowKindKey = "Sequence";
};
template <> struct RowTraits<TModule> {
    static constexpr auto recordNumber = &TModule::RECORNUM;
    static constexpr auto marked = &TModule::CHECKED;
    static constexpr const char* classKey = "TModule";
    static constexpr const char* rowKindKey = "Module";
};
