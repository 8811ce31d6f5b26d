/*
 * Shared helpers for GRANT and REVOKE. GrantQuery wraps one prepared SQLite statement over the
 * catalog views, and exists, run and value are its three uses. sessionIds gathers the ids a
 * session acts with, and heldBySession and the holds functions run one query per id to find an
 * authority. checkGrantee and noteGrantee check a grantee before a write and record it after.
 */
#include "platform/sample/GrantParts.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/State.h"

#include <algorithm>
#include <sqlite3.h>

namespace sample::grants {

namespace {

// One statement on the catalog with text parameters.
class GrantQuery {
public:
    // Parameters are bound as text to ?1, ?2, ... in list order. SQLITE_TRANSIENT makes SQLite
    // copy each value, which is needed because the UTF-8 buffer is a temporary that ends with the
    // call. A failed prepare throws before any binding.
    GrantQuery(sqlite3* db, const QString& sql, const QStringList& params) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw errors::fromSqlite(QString::fromUtf8(sqlite3_errmsg(db)));
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_text(stmt_, i + 1, params[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    ~GrantQuery() { sqlite3_finalize(stmt_); }
    GrantQuery(const GrantQuery&) = delete;
    GrantQuery& operator=(const GrantQuery&) = delete;
    // Anything but a row, whether the statement is done or has failed, yields false.
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool endOfList(const StatementCursor& c) {
    const sql::Token* t = c.peek();
    // A missing token is the end of the statement, which also ends the list.
    return !t || t->is("WITH") || t->is("BY") || t->is("RESTRICT");
}

} // namespace

std::vector<Grantee> granteeList(StatementCursor& c) {
    std::vector<Grantee> grantees;
    // PUBLIC takes no USER, GROUP or ROLE word and is always typed as a group; a name without one
    // of these words is a user.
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
    if (!endOfList(c))
        c.fail();
    return grantees;
}

bool exists(sqlite3* db, const QString& sql, const QStringList& params) {
    return GrantQuery(db, sql, params).step();
}

void run(sqlite3* db, const QString& sql, const QStringList& params) {
    GrantQuery query(db, sql, params);
    query.step();
}

QString value(sqlite3* db, const QString& sql, const QStringList& params) {
    GrantQuery query(db, sql, params);
    return query.step() ? query.text(0) : QString();
}

// The loop runs over ids while it grows, so each role appended is itself queried, reaching roles
// granted to roles at any depth. The name-and-type check keeps each id once, which ends the loop
// even when roles are granted to each other. Example: user U in group G, with R1 granted to G and
// R2 to R1, gives U, PUBLIC, G, R1, R2.
std::vector<Grantee> sessionIds(const SessionContext& s) {
    std::vector<Grantee> ids{{s.user, QStringLiteral("U")},
                             {QStringLiteral("PUBLIC"), QStringLiteral("G")}};
    if (const model::User* u = s.state.database.user(s.user))
        for (const QString& group : u->groups)
            ids.push_back({group, QStringLiteral("G")});
    // The roles granted to any of them, and the roles granted to those roles.
    for (size_t i = 0; i < ids.size(); ++i) {
        GrantQuery roles(s.state.db,
                         QStringLiteral("SELECT ROLENAME FROM \"SYSCAT.ROLEAUTH\" WHERE GRANTEE = "
                                        "?1 AND GRANTEETYPE = ?2"),
                         {ids[i].name, ids[i].type});
        while (roles.step()) {
            const Grantee role{roles.text(0), QStringLiteral("R")};
            if (std::none_of(ids.begin(), ids.end(), [&](const Grantee& id) {
                    return id.name == role.name && id.type == role.type;
                }))
                ids.push_back(role);
        }
    }
    return ids;
}

bool heldBySession(const SessionContext& s, const char* view, const QString& condition,
                   const QStringList& params) {
    // The condition's own parameters come first, then grantee and type: with one parameter the
    // query uses ?1, ?2 and ?3.
    const QString sql = QStringLiteral("SELECT 1 FROM \"%1\" WHERE (%2) AND GRANTEE = ?%3 AND "
                                       "GRANTEETYPE = ?%4")
                            .arg(QLatin1String(view), condition)
                            .arg(params.size() + 1)
                            .arg(params.size() + 2);
    const std::vector<Grantee> ids = sessionIds(s);
    // One query runs per id; any_of stops at the first id that holds a row.
    return std::any_of(ids.begin(), ids.end(), [&](const Grantee& id) {
        return exists(s.state.db, sql, QStringList(params) << id.name << id.type);
    });
}

bool holdsDatabaseAuthority(const SessionContext& s, const QStringList& columns) {
    // 'Y' means held and 'G' means held with the grant option; either counts as holding the
    // authority.
    QStringList held;
    for (const QString& column : columns)
        held << column + QStringLiteral(" IN ('Y', 'G')");
    return heldBySession(s, "SYSCAT.DBAUTH", held.join(QStringLiteral(" OR ")), {});
}

bool holdsDbadmOrAlterIn(const SessionContext& s, const QString& schema) {
    return holdsDatabaseAuthority(s, {QStringLiteral("DBADMAUTH")}) ||
           heldBySession(s, "SYSCAT.SCHEMAAUTH",
                         QStringLiteral("SCHEMANAME = ?1 AND ALTERINAUTH IN ('Y', 'G')"), {schema});
}

bool holdsAccessControl(const SessionContext& s, bool secadmOnly) {
    QStringList columns{QStringLiteral("SECURITYADMAUTH")};
    if (!secadmOnly)
        columns << QStringLiteral("ACCESSCTRLAUTH");
    return holdsDatabaseAuthority(s, columns);
}

void checkGrantee(const SessionContext& s, const Grantee& g) {
    // Only a user grantee with the session's own name is refused; a group or role of that name is
    // not the grantor.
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

void noteGrantee(const SessionContext& s, const Grantee& g) {
    sqlite3* db = s.state.db;
    const QStringList id{g.name, g.type};
    if (!exists(db,
                QStringLiteral("SELECT 1 FROM \"SYSIBMADM.AUTHORIZATIONIDS\" WHERE AUTHID = ?1 "
                               "AND AUTHIDTYPE = ?2"),
                id))
        RowWriter(db, QStringLiteral("SYSIBMADM.AUTHORIZATIONIDS"))
            .set("AUTHID", g.name)
            .set("AUTHIDTYPE", g.type)
            .insert();
}

} // namespace sample::grants
