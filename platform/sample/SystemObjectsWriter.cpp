#include "platform/sample/CatalogSchema.h"
#include "platform/sample/CatalogWriter.h"

#include <sqlite3.h>

// Catalog rows about DB2's own objects: the catalog views and the table functions, as DB2
// lists them (the service classes are written with the workloads that name them).
namespace sample::writer {

namespace {

const char* const kSystemObjectsTime = "2026-01-12 09:15:00.000000";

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
    writeCatalogViews(db);
    writeSystemRoutines(db);
}

} // namespace sample::writer
