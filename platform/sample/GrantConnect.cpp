#include "platform/sample/GrantConnect.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

struct Grantee {
    QString name;
    QString type; // "U", "G" or "R"
};

// One statement on the catalog with text parameters; true while it yields a row.
class GrantQuery {
public:
    GrantQuery(sqlite3* db, const QString& sql, const QStringList& params) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw errors::fromSqlite(QString::fromUtf8(sqlite3_errmsg(db)));
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt_, i + 1, params[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    ~GrantQuery() { sqlite3_finalize(stmt_); }
    GrantQuery(const GrantQuery&) = delete;
    GrantQuery& operator=(const GrantQuery&) = delete;
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exists(sqlite3* db, const QString& sql, const QStringList& params) {
    return GrantQuery(db, sql, params).step();
}

void run(sqlite3* db, const QString& sql, const QStringList& params) {
    GrantQuery query(db, sql, params);
    query.step();
}

// TO [USER|GROUP|ROLE] name | PUBLIC, separated by commas.
std::vector<Grantee> granteeList(StatementCursor& c) {
    std::vector<Grantee> grantees;
    do {
        if (c.accept("PUBLIC")) {
            grantees.push_back({QStringLiteral("PUBLIC"), QStringLiteral("G")});
            continue;
        }
        QString type = QStringLiteral("U");
        if (c.accept("GROUP"))
            type = QStringLiteral("G");
        else if (c.accept("ROLE"))
            type = QStringLiteral("R");
        else
            c.accept("USER");
        grantees.push_back({c.identifier(), type});
    } while (c.acceptPunct(","));
    if (!c.atEnd())
        c.fail();
    return grantees;
}

// ACCESSCTRL or SECADM, held by the user, one of its groups or PUBLIC.
bool mayGrant(const SessionContext& s) {
    QStringList grantees{s.user, QStringLiteral("PUBLIC")};
    if (const model::User* u = s.state.database.user(s.user))
        grantees << u->groups;
    for (const QString& grantee : grantees)
        if (exists(s.state.db,
                   QStringLiteral("SELECT 1 FROM \"SYSCAT.DBAUTH\" WHERE GRANTEE = ?1 AND "
                                  "(ACCESSCTRLAUTH IN ('Y', 'G') OR SECURITYADMAUTH IN ('Y', "
                                  "'G'))"),
                   {grantee}))
            return true;
    return false;
}

void check(const SessionContext& s, const Grantee& g) {
    if (g.type == QLatin1String("U") && g.name == s.user)
        throw errors::make(-554,
                           QStringLiteral("An authorization ID cannot grant a privilege or "
                                          "authority to itself."),
                           QStringLiteral("42502"));
    if (g.type == QLatin1String("R") &&
        !exists(s.state.db, QStringLiteral("SELECT 1 FROM \"SYSCAT.ROLES\" WHERE ROLENAME = ?1"),
                {g.name}))
        throw errors::undefinedName(g.name);
}

void grantConnect(const SessionContext& s, const Grantee& g) {
    sqlite3* db = s.state.db;
    const QStringList key{s.user, g.name, g.type};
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
    const QStringList id{g.name, g.type};
    if (!exists(db,
                QStringLiteral("SELECT 1 FROM \"SYSIBMADM.AUTHORIZATIONIDS\" WHERE AUTHID = ?1 "
                               "AND AUTHIDTYPE = ?2"),
                id))
        RowWriter(db, QStringLiteral("SYSIBMADM.AUTHORIZATIONIDS"))
            .set("AUTHID", g.name)
            .set("AUTHIDTYPE", g.type)
            .insert();
    // The authorities function answers anew for ids that are not the instance's users.
    if (!s.state.database.user(g.name) || g.type != QLatin1String("U"))
        run(db,
            QStringLiteral("DELETE FROM \"SYSPROC.AUTH_LIST_AUTHORITIES_FOR_AUTHID\" WHERE AUTHID "
                           "= ?1 AND AUTHIDTYPE = ?2"),
            id);
}

} // namespace

qint64 grantConnectStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    StatementCursor c(t, 1);
    c.expectWords({"CONNECT", "ON", "DATABASE", "TO"});
    const std::vector<Grantee> grantees = granteeList(c);
    if (!mayGrant(s))
        throw errors::make(-552,
                           QStringLiteral("\"%1\" does not have the privilege to perform operation "
                                          "\"GRANT\".")
                               .arg(s.user),
                           QStringLiteral("42502"));
    for (const Grantee& g : grantees)
        check(s, g);
    for (const Grantee& g : grantees)
        grantConnect(s, g);
    writer::writeAuthoritiesOfOtherIds(s.state.db);
    return 0;
}

} // namespace sample
