/*
 * Carries out CREATE ROLE: it reads a single role name, refuses the statement with DB2's error
 * when the session lacks the needed authority or the role already exists, then inserts a
 * SYSCAT.ROLES row with the next free role id. The order matters: authority is checked before any
 * catalog lookup, and the grantee is noted only after the row is written.
 */
#include "platform/sample/CreateRole.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QDateTime>
#include <sqlite3.h>

namespace sample {

qint64 createRoleStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    // The cursor starts at token 2, just past CREATE ROLE; any token after the name is a syntax
    // error.
    StatementCursor c(t, 2);
    const QString name = c.identifier();
    if (!c.atEnd())
        c.fail();
    // Only the security administrator creates roles.
    if (!grants::holdsAccessControl(s, true))
        throw errors::make(-552,
                           QStringLiteral("\"%1\" does not have the privilege to perform operation "
                                          "\"CREATE ROLE\".")
                               .arg(s.user),
                           QStringLiteral("42502"));
    sqlite3* db = s.state.db;
    if (grants::exists(db, QStringLiteral("SELECT 1 FROM \"SYSCAT.ROLES\" WHERE ROLENAME = ?1"),
                       {name}))
        throw errors::make(-601,
                           QStringLiteral("The name of the object to be created is identical to "
                                          "the existing name \"%1\" of type \"ROLE\".")
                               .arg(name),
                           QStringLiteral("42710"));
    // The first role gets 1000, since an empty table yields COALESCE(NULL, 999) + 1; each later
    // role gets one more than the highest id present.
    const QString id = grants::value(db,
                                     QStringLiteral("SELECT COALESCE(MAX(ROLEID), 999) + 1 FROM "
                                                    "\"SYSCAT.ROLES\""),
                                     {});
    // Columns not set here stay at RowWriter's defaults; the creation time has milliseconds padded
    // with "000" to six fraction digits.
    RowWriter(db, QStringLiteral("SYSCAT.ROLES"))
        .set("ROLENAME", name)
        .set("ROLEID", id)
        .set("CREATE_TIME",
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000")))
        .set("AUDITEXCEPTIONENABLED", "N")
        .insert();
    // Records the new name as a grantee of type R in the session.
    grants::noteGrantee(s, {name, QStringLiteral("R")});
    return 0;
}

} // namespace sample
