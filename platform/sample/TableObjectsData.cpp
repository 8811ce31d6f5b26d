#include "platform/sample/CatalogWriter.h"

#include <QString>

// Triggers of every time, event and granularity, valid and not, with their bodies.
namespace sample::writer {

namespace {

const char* const kTriggerOwner = "DB2INST1";

struct TriggerData {
    const char* schema;
    const char* name;
    const char* tableSchema;
    const char* table;
    const char* time;        // A after, B before, I instead of
    const char* event;       // I insert, U update, D delete
    const char* granularity; // R row, S statement
    const char* valid;       // Y, N invalid, X inoperative
    const char* text;
    const char* remarks;
};

const TriggerData kTriggers[] = {
    {"APP", "TRG_ORDERS_BI", "APP", "ORDERS", "B", "I", "R", "Y",
     "CREATE TRIGGER APP.TRG_ORDERS_BI NO CASCADE BEFORE INSERT ON APP.ORDERS\n"
     "REFERENCING NEW AS N FOR EACH ROW\n"
     "SET N.ORDER_DATE = COALESCE(N.ORDER_DATE, CURRENT DATE)",
     "Orders without a date take today's"},
    {"APP", "TRG_ORDERS_AD", "APP", "ORDERS", "A", "D", "S", "N",
     "CREATE TRIGGER APP.TRG_ORDERS_AD AFTER DELETE ON APP.ORDERS\n"
     "FOR EACH STATEMENT\n"
     "BEGIN ATOMIC\n"
     "  UPDATE APP.CUSTOMERS SET NAME = NAME WHERE 1 = 0;\n"
     "END",
     nullptr},
    {"APP", "TRG_OPEN_ORDERS_IU", "APP", "V_OPEN_ORDERS", "I", "U", "R", "X",
     "CREATE TRIGGER APP.TRG_OPEN_ORDERS_IU INSTEAD OF UPDATE ON APP.V_OPEN_ORDERS\n"
     "REFERENCING NEW AS N OLD AS O FOR EACH ROW\n"
     "UPDATE APP.ORDERS SET AMOUNT = N.AMOUNT WHERE ORDER_ID = O.ORDER_ID",
     nullptr},
    {"dev", "trg_lines_ai", "APP", "ORDER_LINES", "A", "I", "S", "Y",
     "CREATE TRIGGER \"dev\".\"trg_lines_ai\" AFTER INSERT ON APP.ORDER_LINES\n"
     "FOR EACH STATEMENT\n"
     "CALL \"dev\".\"log_change\"('ORDER_LINES')",
     nullptr},
};

void writeTriggers(sqlite3* db) {
    RowWriter w(db, QStringLiteral("SYSCAT.TRIGGERS"));
    for (const TriggerData& t : kTriggers)
        w.set("TRIGSCHEMA", t.schema)
            .set("TRIGNAME", t.name)
            .set("OWNER", kTriggerOwner)
            .set("OWNERTYPE", "U")
            .set("TABSCHEMA", t.tableSchema)
            .set("TABNAME", t.table)
            .set("TRIGTIME", t.time)
            .set("TRIGEVENT", t.event)
            .set("EVENTUPDATE", QString::fromLatin1(t.event) == QLatin1String("U") ? "Y" : "N")
            .set("EVENTDELETE", QString::fromLatin1(t.event) == QLatin1String("D") ? "Y" : "N")
            .set("EVENTINSERT", QString::fromLatin1(t.event) == QLatin1String("I") ? "Y" : "N")
            .set("GRANULARITY", t.granularity)
            .set("VALID", t.valid)
            .set("CREATE_TIME", "2026-10-05 14:30:00.000000")
            .set("QUALIFIER", t.schema)
            .set("FUNC_PATH", "\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\",\"DB2INST1\"")
            .set("TEXT", t.text)
            .set("LAST_REGEN_TIME", "2026-11-20 08:00:00.000000")
            .set("COLLATIONSCHEMA", "SYSIBM")
            .set("COLLATIONNAME", "IDENTITY")
            .set("COLLATIONSCHEMA_ORDERBY", "SYSIBM")
            .set("COLLATIONNAME_ORDERBY", "IDENTITY")
            .set("DEFINER", kTriggerOwner)
            .set("SECURE", "N")
            .set("ENABLED", "Y")
            .set("REMARKS", t.remarks ? QVariant(QString::fromUtf8(t.remarks)) : QVariant())
            .insert();
}

} // namespace

void writeTableObjectDetails(sqlite3* db) {
    writeTriggers(db);
}

} // namespace sample::writer
