#include "platform/sample/CatalogSchema.h"
#include "platform/sample/CatalogWriter.h"

#include <sqlite3.h>

// Catalog rows about DB2's own objects: the default service classes and the one the
// workloads name, the catalog views and the table functions, as DB2 lists them.
namespace sample::writer {

namespace {

const char* const kSystemObjectsTime = "2026-01-12 09:15:00.000000";

void writeServiceClasses(sqlite3* db) {
    struct ServiceClass {
        const char* name;
        const char* parent; // nullptr for a superclass
        int id, parentId;
    };
    // DB2's three default superclasses, each with its SYSDEFAULTSUBCLASS, and SC_BATCH, the
    // subclass WL_BATCH maps to.
    static const ServiceClass classes[] = {
        {"SYSDEFAULTSYSTEMCLASS", nullptr, 1, 0},
        {"SYSDEFAULTMAINTENANCECLASS", nullptr, 2, 0},
        {"SYSDEFAULTUSERCLASS", nullptr, 3, 0},
        {"SYSDEFAULTSUBCLASS", "SYSDEFAULTSYSTEMCLASS", 11, 1},
        {"SYSDEFAULTSUBCLASS", "SYSDEFAULTMAINTENANCECLASS", 12, 2},
        {"SYSDEFAULTSUBCLASS", "SYSDEFAULTUSERCLASS", 13, 3},
        {"SC_BATCH", "SYSDEFAULTUSERCLASS", 14, 3},
    };
    RowWriter w(db, QStringLiteral("SYSCAT.SERVICECLASSES"));
    for (const ServiceClass& c : classes)
        w.set("SERVICECLASSNAME", c.name)
            .set("PARENTSERVICECLASSNAME", c.parent ? QVariant(c.parent) : QVariant())
            .set("SERVICECLASSID", c.id)
            .set("PARENTID", c.parentId)
            .set("CREATE_TIME", kSystemObjectsTime)
            .set("ALTER_TIME", kSystemObjectsTime)
            .set("ENABLED", "Y")
            .set("AGENTPRIORITY", -32768)
            .set("PREFETCHPRIORITY", " ")
            .set("MAXDEGREE", -1)
            .set("BUFFERPOOLPRIORITY", " ")
            .set("COLLECTAGGACTDATA", "N")
            .set("COLLECTAGGREQDATA", "N")
            .set("COLLECTACTDATA", "N")
            .set("COLLECTUOWDATA", "N")
            .set("COLLECTAGGUOWDATA", "N")
            .set("CPUSHARES", 1000)
            .set("CPUSHARETYPE", "S")
            .set("CPULIMIT", -1)
            .insert();
}

// Each catalog and administrative view of the stand-in is a view of DB2's in SYSCAT.VIEWS.
void writeCatalogViews(sqlite3* db) {
    RowWriter v(db, QStringLiteral("SYSCAT.VIEWS"));
    for (const catalog::ObjectDef& def : catalog::objects()) {
        const QString schema = def.name.section(QLatin1Char('.'), 0, 0);
        if (schema != QLatin1String("SYSCAT") && schema != QLatin1String("SYSIBMADM") &&
            schema != QLatin1String("SYSSTAT"))
            continue;
        v.set("VIEWSCHEMA", schema)
            .set("VIEWNAME", def.name.section(QLatin1Char('.'), 1))
            .set("OWNER", "SYSIBM")
            .set("OWNERTYPE", "S")
            .set("SEQNO", 1)
            .set("VIEWCHECK", "N")
            .set("READONLY", "Y")
            .set("VALID", "Y")
            .set("QUALIFIER", "SYSIBM")
            .set("FUNC_PATH", "\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\"")
            .set("TEXT", QStringLiteral("CREATE VIEW %1 AS SELECT * FROM SYSIBM.%2")
                             .arg(def.name, def.name.section(QLatin1Char('.'), 1)))
            .set("DEFINER", "SYSIBM")
            .insert();
    }
}

// The table functions of SYSPROC the stand-in serves, in SYSCAT.ROUTINES as DB2 lists them.
void writeSystemRoutines(sqlite3* db) {
    RowWriter r(db, QStringLiteral("SYSCAT.ROUTINES"));
    int id = 0;
    for (const catalog::FunctionDef& f : catalog::functions()) {
        const QString name = f.name.section(QLatin1Char('.'), 1);
        r.set("ROUTINESCHEMA", f.name.section(QLatin1Char('.'), 0, 0))
            .set("ROUTINENAME", name)
            .set("ROUTINETYPE", "F")
            .set("OWNER", "SYSIBM")
            .set("OWNERTYPE", "S")
            .set("SPECIFICNAME", name)
            .set("ROUTINEID", ++id)
            .set("ORIGIN", "E")
            .set("FUNCTIONTYPE", "T")
            .set("PARM_COUNT", int(f.args.size()))
            .set("LANGUAGE", "C")
            .set("DETERMINISTIC", "N")
            .set("EXTERNAL_ACTION", "N")
            .set("FENCED", "N")
            .set("SQL_DATA_ACCESS", "R")
            .set("VALID", "Y")
            .set("CREATE_TIME", kSystemObjectsTime)
            .set("ALTER_TIME", kSystemObjectsTime)
            .set("DEFINER", "SYSIBM")
            .insert();
    }
}

} // namespace

void writeSystemObjects(sqlite3* db) {
    writeServiceClasses(db);
    writeCatalogViews(db);
    writeSystemRoutines(db);
}

} // namespace sample::writer
