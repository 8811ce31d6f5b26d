/*
 * Carries out GRANT CONNECT ON DATABASE. grantConnectStatement parses the whole statement,
 * requires ACCESSCTRL or SECADM among the session's ids and checks every grantee. Only then does
 * grantConnect write a SYSCAT.DBAUTH row for each grantee, so a refused grantee leaves the catalog
 * unchanged.
 */
#include "platform/sample/GrantConnect.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

using grants::exists;
using grants::Grantee;
using grants::run;

void grantConnect(const SessionContext& s, const Grantee& g) {
    sqlite3* db = s.state.db;
    const QStringList key{s.user, g.name, g.type};
    // There is one DBAUTH row per grantor, grantee and grantee type. An existing row only has
    // CONNECTAUTH set, which keeps whatever other authorities it records.
    if (exists(db,
               QStringLiteral("SELECT 1 FROM \"SYSCAT.DBAUTH\" WHERE GRANTOR = ?1 AND GRANTEE = "
                              "?2 AND GRANTEETYPE = ?3"),
               key)) {
        run(db,
            QStringLiteral("UPDATE \"SYSCAT.DBAUTH\" SET CONNECTAUTH = 'Y' WHERE GRANTOR = ?1 AND "
                           "GRANTEE = ?2 AND GRANTEETYPE = ?3"),
            key);
    } else {
        RowWriter w(db, QStringLiteral("SYSCAT.DBAUTH"));
        // A new row starts with every other authority column set to 'N', so later checks that test
        // for 'Y' or 'G' find nothing else held.
        for (const char* flag :
             {"BINDADDAUTH", "CREATETABAUTH", "DBADMAUTH", "EXTERNALROUTINEAUTH", "IMPLSCHEMAAUTH",
              "LOADAUTH", "NOFENCEAUTH", "QUIESCECONNECTAUTH", "LIBRARYADMAUTH", "SECURITYADMAUTH",
              "SQLADMAUTH", "WLMADMAUTH", "EXPLAINAUTH", "DATAACCESSAUTH", "ACCESSCTRLAUTH",
              "CREATESECUREAUTH"})
            w.set(flag, "N");
        w.set("GRANTOR", s.user)
            .set("GRANTORTYPE", "U")
            .set("GRANTEE", g.name)
            .set("GRANTEETYPE", g.type)
            .set("CONNECTAUTH", "Y")
            .insert();
    }
    grants::noteGrantee(s, g);
}

} // namespace

qint64 grantConnectStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    StatementCursor c(t, 1);
    c.expectWords({"CONNECT", "ON", "DATABASE", "TO"});
    const std::vector<Grantee> grantees = grants::granteeList(c);
    // granteeList already stops only before WITH, BY or RESTRICT. None of them belongs to this
    // statement, so any token left is refused.
    if (!c.atEnd())
        c.fail();
    if (!grants::holdsAccessControl(s))
        throw errors::make(-552,
                           QStringLiteral("\"%1\" does not have the privilege to perform operation "
                                          "\"GRANT\".")
                               .arg(s.user),
                           QStringLiteral("42502"));
    for (const Grantee& g : grantees)
        grants::checkGrantee(s, g);
    for (const Grantee& g : grantees)
        grantConnect(s, g);
    return 0;
}

} // namespace sample
