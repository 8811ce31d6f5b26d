#include "monitoring/HadrReaders.h"

#include "platform/db/DbError.h"
#include "shell/ReaderTemplate.h"

QString GetHADRRole(db::Connection& connection) {
    try {
        return ReadValue<QString>(
            connection,
            QStringLiteral("SELECT HADR_ROLE  from table (mon_get_hadr(-1)) as  x with UR"),
            [](const db::Dataset& ds) { return ds.text(QStringLiteral("HADR_ROLE")).trimmed(); },
            QString());
    } catch (const db::DbError&) {
        return {};
    }
}
