#include "platform/sample/CatalogWriter.h"

#include <QStringList>

// The catalog rows of routines, packages, sequences, modules and their dependencies.
namespace sample::writer {

namespace {

const QString kObjwTime = QStringLiteral("2026-01-12 09:15:00.000000");
const QString kObjwBindTime = QStringLiteral("2026-11-30 18:20:00.000000");
const QString kObjwOwner = QStringLiteral("DB2INST1");
const QString kObjwPath =
    QStringLiteral("\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\",\"DB2INST1\"");

QString objwCode(char c) {
    return QString(QLatin1Char(c));
}

// The specific names of the routines, in routine order: given, or SQL7nnnn.
QStringList objwSpecificNames(const model::Database& d) {
    QStringList names;
    int id = 70000;
    for (const model::Routine& r : d.routines) {
        ++id;
        names << (r.specificName.isEmpty() ? QStringLiteral("SQL%1").arg(id) : r.specificName);
    }
    return names;
}

int objwParameterCount(const model::Routine& r) {
    return r.parameters.isEmpty() ? 0 : int(r.parameters.count(QLatin1Char(',')) + 1);
}

// The built-in types a sequence can have, with the identifiers sequences point at.
struct ObjwBuiltinType {
    const char* name;
    int id;
    int length;
};
constexpr ObjwBuiltinType kObjwBuiltinTypes[] = {
    {"SMALLINT", 16, 2},   {"INTEGER", 17, 4}, {"BIGINT", 20, 8},    {"DECIMAL", 21, 0},
    {"REAL", 22, 4},       {"DOUBLE", 23, 8},  {"CHARACTER", 28, 0}, {"VARCHAR", 29, 0},
    {"CLOB", 33, 0},       {"BLOB", 34, 0},    {"DATE", 37, 4},      {"TIME", 38, 3},
    {"TIMESTAMP", 39, 10}, {"XML", 42, 0}};

int objwTypeId(const QString& name) {
    for (const ObjwBuiltinType& t : kObjwBuiltinTypes)
        if (name == QLatin1String(t.name))
            return t.id;
    return 0;
}

void writeDataTypes(sqlite3* db) {
    RowWriter w(db, QStringLiteral("SYSCAT.DATATYPES"));
    for (const ObjwBuiltinType& t : kObjwBuiltinTypes)
        w.set("TYPESCHEMA", "SYSIBM")
            .set("TYPENAME", t.name)
            .set("OWNER", "SYSIBM")
            .set("OWNERTYPE", "S")
            .set("METATYPE", "S")
            .set("TYPEID", t.id)
            .set("LENGTH", t.length)
            .set("SCALE", 0)
            .set("CODEPAGE", 0)
            .set("CREATE_TIME", kObjwTime)
            .set("VALID", "Y")
            .set("ATTRCOUNT", 0)
            .set("INSTANTIABLE", "Y")
            .set("WITH_FUNC_ACCESS", "N")
            .set("FINAL", "Y")
            .set("INLINE_LENGTH", 0)
            .set("NATURAL", "N")
            .set("DEFINER", "SYSIBM")
            .insert();
}

void writeRoutineRows(sqlite3* db, const model::Database& d) {
    const QStringList specific = objwSpecificNames(d);
    RowWriter routines(db, QStringLiteral("SYSCAT.ROUTINES"));
    RowWriter procs(db, QStringLiteral("SYSCAT.PROCEDURES"));
    RowWriter funcs(db, QStringLiteral("SYSCAT.FUNCTIONS"));
    for (size_t i = 0; i < d.routines.size(); ++i) {
        const model::Routine& x = d.routines[i];
        const int id = 70001 + int(i);
        const bool external = x.origin == 'E';
        const QVariant text = x.text.isEmpty() ? QVariant() : QVariant(x.text);
        const QVariant implementation =
            x.implementation.isEmpty() ? QVariant() : QVariant(x.implementation);
        const QVariant remarks = x.remarks.isEmpty() ? QVariant() : QVariant(x.remarks);
        routines.set("ROUTINESCHEMA", x.schema)
            .set("ROUTINENAME", x.name)
            .set("ROUTINETYPE", objwCode(x.type))
            .set("OWNER", kObjwOwner)
            .set("OWNERTYPE", "U")
            .set("SPECIFICNAME", specific[int(i)])
            .set("ROUTINEID", id)
            .set("ORIGIN", objwCode(x.origin))
            .set("FUNCTIONTYPE", x.type == 'F' ? objwCode(x.functionType) : QStringLiteral(" "))
            .set("PARM_COUNT", objwParameterCount(x))
            .set("LANGUAGE", x.language)
            .set("DETERMINISTIC", "N")
            .set("FENCED", external ? "Y" : "N")
            .set("SQL_DATA_ACCESS", objwCode(x.sqlAccess))
            .set("PARAMETER_STYLE", x.parameterStyle)
            .set("RESULT_SETS", x.resultSets)
            .set("VALID", objwCode(x.valid))
            .set("IMPLEMENTATION", implementation)
            .set("CREATE_TIME", kObjwTime)
            .set("ALTER_TIME", kObjwTime)
            .set("FUNC_PATH", kObjwPath)
            .set("QUALIFIER", kObjwOwner)
            .set("TEXT", text)
            .set("DEFINER", kObjwOwner)
            .set("REMARKS", remarks)
            .insert();
        if (x.type == 'P')
            procs.set("PROCSCHEMA", x.schema)
                .set("PROCNAME", x.name)
                .set("SPECIFICNAME", specific[int(i)])
                .set("PROCEDURE_ID", id)
                .set("DEFINER", kObjwOwner)
                .set("PARM_COUNT", objwParameterCount(x))
                .set("PARM_SIGNATURE", "")
                .set("ORIGIN", objwCode(x.origin))
                .set("CREATE_TIME", kObjwTime)
                .set("DETERMINISTIC", "N")
                .set("FENCED", external ? "Y" : "N")
                .set("NULLCALL", "Y")
                .set("LANGUAGE", x.language)
                .set("IMPLEMENTATION", implementation)
                .set("PARM_STYLE", x.parameterStyle)
                .set("CONTAINS_SQL", objwCode(x.sqlAccess))
                .set("DBINFO", "N")
                .set("PROGRAM_TYPE", external ? "M" : "S")
                .set("RESULT_SETS", x.resultSets)
                .set("VALID", objwCode(x.valid))
                .set("TEXT_BODY_OFFSET", external ? 0 : int(x.text.indexOf(QLatin1String("BEGIN"))))
                .set("TEXT", text)
                .set("REMARKS", remarks)
                .insert();
        else
            funcs.set("FUNCSCHEMA", x.schema)
                .set("FUNCNAME", x.name)
                .set("SPECIFICNAME", specific[int(i)])
                .set("DEFINER", kObjwOwner)
                .set("FUNCID", id)
                .set("RETURN_TYPE", x.functionType == 'T' ? 0 : objwTypeId("DECIMAL"))
                .set("ORIGIN", objwCode(x.origin))
                .set("TYPE", objwCode(x.functionType))
                .set("METHOD", "N")
                .set("EFFECT", "  ")
                .set("PARM_COUNT", objwParameterCount(x))
                .set("PARM_SIGNATURE", "")
                .set("CREATE_TIME", kObjwTime)
                .set("QUALIFIER", kObjwOwner)
                .set("WITH_FUNC_ACCESS", " ")
                .set("TYPE_PRESERVING", " ")
                .set("VARIANT", "N")
                .set("SIDE_EFFECTS", external ? "E" : "N")
                .set("FENCED", external ? "Y" : "N")
                .set("NULLCALL", external ? "N" : "Y")
                .set("CAST_FUNCTION", "N")
                .set("ASSIGN_FUNCTION", "N")
                .set("SCRATCHPAD", "N")
                .set("FINAL_CALL", external ? "Y" : "N")
                .set("PARALLELIZABLE", external ? "N" : "Y")
                .set("CONTAINS_SQL", objwCode(x.sqlAccess))
                .set("DBINFO", external ? "N" : " ")
                .set("RESULT_COLS", x.functionType == 'T' ? 2 : 1)
                .set("LANGUAGE", x.language)
                .set("IMPLEMENTATION", implementation)
                .set("PARM_STYLE", x.parameterStyle)
                .set("IOS_PER_INVOC", -1.0)
                .set("INSTS_PER_INVOC", -1.0)
                .set("IOS_PER_ARGBYTE", -1.0)
                .set("INSTS_PER_ARGBYTE", -1.0)
                .set("PERCENT_ARGBYTES", -1)
                .set("INITIAL_IOS", -1.0)
                .set("INITIAL_INSTS", -1.0)
                .set("CARDINALITY", external ? Q_INT64_C(3000000000) : Q_INT64_C(-1))
                .set("IMPLEMENTED", "Y")
                .set("SELECTIVITY", external ? 0.25 : -1.0)
                .set("FUNC_PATH", kObjwPath)
                .set("BODY", text)
                .set("REMARKS", remarks)
                .insert();
    }
}

void writeRoutineGrants(sqlite3* db, const model::Database& d) {
    const QStringList specific = objwSpecificNames(d);
    RowWriter w(db, QStringLiteral("SYSCAT.ROUTINEAUTH"));
    for (size_t i = 0; i < d.routines.size(); ++i) {
        const model::Routine& x = d.routines[i];
        std::vector<model::RoutineGrant> grants = {{kObjwOwner, 'U', 'G'}};
        grants.insert(grants.end(), x.grants.begin(), x.grants.end());
        for (size_t g = 0; g < grants.size(); ++g)
            w.set("GRANTOR", g == 0 ? QStringLiteral("SYSIBM") : kObjwOwner)
                .set("GRANTORTYPE", g == 0 ? "S" : "U")
                .set("GRANTEE", grants[g].grantee)
                .set("GRANTEETYPE", objwCode(grants[g].granteeType))
                .set("SCHEMA", x.schema)
                .set("SPECIFICNAME", specific[int(i)])
                .set("ROUTINETYPE", objwCode(x.type))
                .set("EXECUTEAUTH", objwCode(grants[g].executeAuth))
                .set("GRANT_TIME", kObjwTime)
                .insert();
    }
}

void writePackages(sqlite3* db, const model::Database& d) {
    RowWriter p(db, QStringLiteral("SYSCAT.PACKAGES"));
    RowWriter s(db, QStringLiteral("SYSCAT.STATEMENTS"));
    qint64 pkgId = Q_INT64_C(4295032832);
    for (const model::Package& x : d.packages) {
        ++pkgId;
        const QString uniqueId = x.version.isEmpty()
                                     ? QStringLiteral("SYSLVL01")
                                     : QStringLiteral("V%1").arg(x.version).leftJustified(8, 'X');
        const bool read = x.isolation == QLatin1String("UR");
        p.set("PKGSCHEMA", x.schema)
            .set("PKGNAME", x.name)
            .set("BOUNDBY", x.boundBy)
            .set("BOUNDBYTYPE", "U")
            .set("OWNER", x.boundBy)
            .set("OWNERTYPE", "U")
            .set("DEFAULT_SCHEMA", x.schema)
            .set("VALID", objwCode(x.valid))
            .set("UNIQUE_ID", uniqueId)
            .set("TOTAL_SECT", int(qMax<size_t>(2, x.statements.size())))
            .set("FORMAT", "0")
            .set("ISOLATION", x.isolation)
            .set("CONCURRENTACCESSRESOLUTION", objwCode(x.concurrentAccess))
            .set("BLOCKING", read ? "B" : "U")
            .set("INSERT_BUF", "N")
            .set("LANG_LEVEL", "0")
            .set("FUNC_PATH", kObjwPath)
            .set("QUERYOPT", 5)
            .set("EXPLAIN_LEVEL", read ? "P" : " ")
            .set("EXPLAIN_MODE", read ? "Y" : "N")
            .set("EXPLAIN_SNAPSHOT", "N")
            .set("SQLWARN", "Y")
            .set("SQLMATHWARN", "N")
            .set("CREATE_TIME", kObjwTime)
            .set("EXPLICIT_BIND_TIME", kObjwBindTime)
            .set("LAST_BIND_TIME", kObjwBindTime)
            .set("ALTER_TIME", kObjwTime)
            .set("CODEPAGE", 1208)
            .set("COLLATIONSCHEMA", "SYSIBM")
            .set("COLLATIONNAME", "IDENTITY")
            .set("COLLATIONSCHEMA_ORDERBY", "SYSIBM")
            .set("COLLATIONNAME_ORDERBY", "IDENTITY")
            .set("DEGREE", "1    ")
            .set("MULTINODE_PLANS", "Y")
            .set("INTRA_PARALLEL", "N")
            .set("VALIDATE", "B")
            .set("DYNAMICRULES", read ? "B" : "R")
            .set("SQLERROR", "N")
            .set("REFRESHAGE", 0.0)
            .set("FEDERATED", "N")
            .set("REOPTVAR", read ? "O" : "N")
            .set("OS_PTR_SIZE", 64)
            .set("PKGVERSION", x.version)
            .set("STATICREADONLY", "N")
            .set("FEDERATED_ASYNCHRONY", 0)
            .set("ANONBLOCK", "N")
            .set("PKGID", pkgId)
            .set("DBPARTITIONNUM", 0)
            .set("DEFINER", x.boundBy)
            .set("PKG_CREATE_TIME", kObjwTime)
            .set("APREUSE", "N")
            .set("EXTENDEDINDICATOR", "N")
            .set("LASTUSED", "2026-12-10")
            .set("BUSTIMESENSITIVE", "Y")
            .set("SYSTIMESENSITIVE", "Y")
            .set("KEEPDYNAMIC", "Y")
            .insert();
        std::vector<model::PackageStatement> statements = x.statements;
        if (statements.empty())
            statements = {{1, QStringLiteral("DECLARE C1 CURSOR FOR SELECT * FROM APP.ORDERS")},
                          {2, QStringLiteral("UPDATE APP.ORDERS SET STATUS = :H1")}};
        for (const model::PackageStatement& st : statements)
            s.set("PKGSCHEMA", x.schema)
                .set("PKGNAME", x.name)
                .set("STMTNO", st.sectionNo * 10)
                .set("SECTNO", st.sectionNo)
                .set("SEQNO", 1)
                .set("TEXT", st.text)
                .set("UNIQUE_ID", uniqueId)
                .set("VERSION", x.version)
                .set("EFFECTIVEISOLATION", x.isolation)
                .insert();
    }
}

void writeSequences(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSCAT.SEQUENCES"));
    int seqId = 0;
    for (const model::Sequence& x : d.sequences)
        w.set("SEQSCHEMA", x.schema)
            .set("SEQNAME", x.name)
            .set("DEFINER", kObjwOwner)
            .set("DEFINERTYPE", "U")
            .set("OWNER", kObjwOwner)
            .set("OWNERTYPE", "U")
            .set("SEQID", ++seqId)
            .set("SEQTYPE", objwCode(x.seqType))
            .set("INCREMENT", x.increment)
            .set("START", x.start)
            .set("MAXVALUE", x.maxValue)
            .set("MINVALUE", x.minValue.value_or(x.start))
            .set("NEXTCACHEFIRSTVALUE",
                 x.nextCacheFirst.value_or(x.start + x.cache * x.increment))
            .set("CYCLE", x.cycle ? "Y" : "N")
            .set("CACHE", x.cache)
            .set("ORDER", x.order ? "Y" : "N")
            .set("DATATYPEID", objwTypeId(x.dataType))
            .set("SOURCETYPEID", 0)
            .set("CREATE_TIME", kObjwTime)
            .set("ALTER_TIME", kObjwTime)
            .set("PRECISION", x.precision)
            .set("ORIGIN", x.seqType == 'I' ? "S" : "U")
            .insert();
}

void writeModules(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSCAT.MODULES"));
    int moduleId = 0;
    for (const model::Module& x : d.modules)
        w.set("MODULESCHEMA", x.schema)
            .set("MODULENAME", x.name)
            .set("MODULEID", ++moduleId)
            .set("DIALECT", x.type == 'P'   ? "PL/SQL"
                            : x.type == 'M' ? "DB2 SQL PL"
                                            : "")
            .set("OWNER", kObjwOwner)
            .set("OWNERTYPE", "U")
            .set("MODULETYPE", objwCode(x.type))
            .set("BASE_MODULESCHEMA", x.type == 'A' ? QVariant(x.baseSchema) : QVariant())
            .set("BASE_MODULENAME", x.type == 'A' ? QVariant(x.baseName) : QVariant())
            .set("CREATE_TIME", kObjwTime)
            .set("REMARKS", x.remarks.isEmpty() ? QVariant() : QVariant(x.remarks))
            .insert();
}

// The routine whose specific name is given, for the deprecated ROUTINENAME column.
QString objwRoutineName(const model::Database& d, const QString& schema, const QString& name) {
    const QStringList specific = objwSpecificNames(d);
    for (size_t i = 0; i < d.routines.size(); ++i)
        if (d.routines[i].schema == schema && specific[int(i)] == name)
            return d.routines[i].name;
    return {};
}

void writeDependencies(sqlite3* db, const model::Database& d) {
    RowWriter routine(db, QStringLiteral("SYSCAT.ROUTINEDEP"));
    RowWriter package(db, QStringLiteral("SYSCAT.PACKAGEDEP"));
    RowWriter trigger(db, QStringLiteral("SYSCAT.TRIGDEP"));
    RowWriter index(db, QStringLiteral("SYSCAT.INDEXDEP"));
    RowWriter detached(db, QStringLiteral("SYSCAT.TABDETACHEDDEP"));
    for (const model::Dependency& x : d.dependencies) {
        if (x.dependentType == 'L') {
            detached.set("TABSCHEMA", x.schema)
                .set("TABNAME", x.name)
                .set("DEPTABSCHEMA", x.baseSchema)
                .set("DEPTABNAME", x.baseName)
                .insert();
            continue;
        }
        const bool onTable = QByteArray("TVSUW").contains(x.baseType);
        const QVariant tabauth = onTable ? QVariant(1) : QVariant();
        RowWriter* w = x.dependentType == 'F'   ? &routine
                       : x.dependentType == 'K' ? &package
                       : x.dependentType == 'B' ? &trigger
                                                : &index;
        w->set("BTYPE", objwCode(x.baseType))
            .set("BSCHEMA", x.baseSchema)
            .set("BNAME", x.baseName)
            .set("TABAUTH", tabauth);
        if (x.dependentType == 'F')
            routine.set("ROUTINESCHEMA", x.schema)
                .set("SPECIFICNAME", x.name)
                .set("ROUTINENAME", objwRoutineName(d, x.schema, x.name));
        else if (x.dependentType == 'K')
            package.set("PKGSCHEMA", x.schema)
                .set("PKGNAME", x.name)
                .set("BINDER", kObjwOwner)
                .set("BINDERTYPE", "U")
                .set("UNIQUE_ID", x.version.isEmpty()
                                      ? QStringLiteral("SYSLVL01")
                                      : QStringLiteral("V%1").arg(x.version).leftJustified(8, 'X'))
                .set("PKGVERSION", x.version);
        else if (x.dependentType == 'B')
            trigger.set("TRIGSCHEMA", x.schema).set("TRIGNAME", x.name);
        else
            index.set("INDSCHEMA", x.schema).set("INDNAME", x.name);
        w->insert();
    }
}

void writeOwnership(sqlite3* db, const model::Database& d) {
    RowWriter owners(db, QStringLiteral("SYSIBMADM.OBJECTOWNERS"));
    auto own = [&](const QString& schema, const QString& name, const char* type) {
        owners.set("OWNER", kObjwOwner)
            .set("OWNERTYPE", "U")
            .set("OBJECTNAME", name)
            .set("OBJECTSCHEMA", schema)
            .set("OBJECTTYPE", type)
            .insert();
    };
    const QStringList specific = objwSpecificNames(d);
    for (size_t i = 0; i < d.routines.size(); ++i)
        own(d.routines[i].schema, specific[int(i)],
            d.routines[i].type == 'P' ? "PROCEDURE" : "FUNCTION");
    QStringList packages;
    for (const model::Package& p : d.packages)
        if (!packages.contains(p.schema + QLatin1Char('.') + p.name)) {
            packages << p.schema + QLatin1Char('.') + p.name;
            own(p.schema, p.name, "PACKAGE");
        }
    for (const model::Sequence& q : d.sequences)
        own(q.schema, q.name, "SEQUENCE");
    for (const model::Module& m : d.modules)
        own(m.schema, m.name, "MODULE");
}

} // namespace

void writeSchemaObjects(sqlite3* db, const model::Database& d) {
    writeDataTypes(db);
    writeRoutineRows(db, d);
    writeRoutineGrants(db, d);
    writePackages(db, d);
    writeSequences(db, d);
    writeModules(db, d);
    writeDependencies(db, d);
    writeOwnership(db, d);
}

} // namespace sample::writer
