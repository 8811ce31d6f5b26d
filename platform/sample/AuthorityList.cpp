/*
 * Builds the SQL text behind AUTH_LIST_AUTHORITIES_FOR_AUTHID. kAuthorities names each authority
 * and the place it is granted; kRoads names each reported column and the holder condition for it.
 * rowsOf joins these through common table expressions: direct grants, recursive role membership,
 * holders by road, the ids, and their groups. Each id is then crossed with every authority, giving
 * one 'Y', 'N' or '*' column per road. viewSelect and rowsFor supply the id set.
 */
#include "platform/sample/AuthorityList.h"

#include <QStringList>

namespace sample::authorities {

namespace {

struct Authority {
    const char* name;
    const char* source; // the SYSCAT.DBAUTH column, or the dbm cfg group parameter
    // True means the holders come from the dbm cfg group parameter named in source.
    bool instance;
};

// In DB2 10.1's order: the instance's authorities, then the database's.
constexpr Authority kAuthorities[] = {
    {"SYSADM", "sysadm_group", true},
    {"SYSCTRL", "sysctrl_group", true},
    {"SYSMAINT", "sysmaint_group", true},
    {"SYSMON", "sysmon_group", true},
    {"ACCESSCTRL", "ACCESSCTRLAUTH", false},
    {"BINDADD", "BINDADDAUTH", false},
    {"CONNECT", "CONNECTAUTH", false},
    {"CREATETAB", "CREATETABAUTH", false},
    {"CREATE_EXTERNAL_ROUTINE", "EXTERNALROUTINEAUTH", false},
    {"CREATE_NOT_FENCED_ROUTINE", "NOFENCEAUTH", false},
    {"CREATE_SECURE_OBJECT", "CREATESECUREAUTH", false},
    {"DATAACCESS", "DATAACCESSAUTH", false},
    {"DBADM", "DBADMAUTH", false},
    {"EXPLAIN", "EXPLAINAUTH", false},
    {"IMPLICIT_SCHEMA", "IMPLSCHEMAAUTH", false},
    {"LOAD", "LOADAUTH", false},
    {"QUIESCE_CONNECT", "QUIESCECONNECTAUTH", false},
    {"SECADM", "SECURITYADMAUTH", false},
    {"SQLADM", "SQLADMAUTH", false},
    {"WLMADM", "WLMADMAUTH", false},
};

// One reported road: for which id types it applies (else '*'), and which holders (x) of the
// authority count. Instance authorities come from a group only.
struct Road {
    const char* column;
    const char* types;
    bool instance;
    const char* holders;
};

// Stands in for %G in a road's holders text. It refers to the aliases x (holds) and i (ids) of the
// query roadColumn builds.
const char* const kGroupsOfId =
    "x.IDTYPE = 'G' AND x.ID IN (SELECT GRP FROM idGroups g WHERE g.AUTHID = i.AUTHID AND "
    "g.AUTHIDTYPE = i.AUTHIDTYPE)";

// D_GROUP is the only road with instance set, so instance authorities show '*' on every other
// road.
const Road kRoads[] = {
    {"D_USER", "'U'", false, "x.ROAD = 'D' AND x.IDTYPE = 'U' AND x.ID = i.AUTHID"},
    {"D_GROUP", "'U', 'G'", true, "x.ROAD = 'D' AND %G"},
    {"D_PUBLIC", "'U', 'G'", false, "x.ROAD = 'D' AND x.IDTYPE = 'G' AND x.ID = 'PUBLIC'"},
    {"ROLE_USER", "'U'", false, "x.ROAD = 'R' AND x.IDTYPE = 'U' AND x.ID = i.AUTHID"},
    {"ROLE_GROUP", "'U', 'G'", false, "x.ROAD = 'R' AND %G"},
    {"ROLE_PUBLIC", "'U', 'G'", false, "x.ROAD = 'R' AND x.IDTYPE = 'G' AND x.ID = 'PUBLIC'"},
    // A role's own grants and those of the roles granted to it.
    {"D_ROLE", "'R'", false, "x.IDTYPE = 'R' AND x.ID = i.AUTHID"},
};

QString literal(const char* text) {
    return QLatin1Char('\'') + QLatin1String(text) + QLatin1Char('\'');
}

// (ID, IDTYPE, AUTHORITY) for each grant of an authority and each instance group.
QString grantedSelect() {
    QStringList parts;
    for (const Authority& a : kAuthorities)
        parts << (a.instance
                      ? QStringLiteral("SELECT VALUE, 'G', %1 FROM \"SYSIBMADM.DBMCFG\" WHERE "
                                       "NAME = %2 AND VALUE <> ''")
                            .arg(literal(a.name), literal(a.source))
                      : QStringLiteral("SELECT GRANTEE, GRANTEETYPE, %1 FROM \"SYSCAT.DBAUTH\" "
                                       "WHERE %2 IN ('Y', 'G')")
                            .arg(literal(a.name), QLatin1String(a.source)));
    return parts.join(QStringLiteral(" UNION ALL "));
}

// ORD runs from 1 in kAuthorities order, giving (1, 'SYSADM', 1) up to (5, 'ACCESSCTRL', 0) and
// on. The final ORDER BY uses it to keep that order.
QString authorityValues() {
    QStringList rows;
    int order = 0;
    for (const Authority& a : kAuthorities)
        rows << QStringLiteral("(%1, %2, %3)")
                    .arg(++order)
                    .arg(literal(a.name))
                    .arg(a.instance ? 1 : 0);
    return rows.join(QStringLiteral(", "));
}

QString roadColumn(const Road& r) {
    QString holders = QLatin1String(r.holders);
    holders.replace(QLatin1String("%G"), QLatin1String(kGroupsOfId));
    // For D_USER this reads: when the id type is 'U' and the authority is not an instance one, 'Y'
    // or 'N' by whether a holder exists, else '*'.
    return QStringLiteral("CASE WHEN i.AUTHIDTYPE IN (%1)%2 THEN CASE WHEN EXISTS (SELECT 1 FROM "
                          "holds x WHERE x.AUTHORITY = a.AUTHORITY AND %3) THEN 'Y' ELSE 'N' END "
                          "ELSE '*' END AS %4")
        .arg(QLatin1String(r.types), r.instance ? QString() : QStringLiteral(" AND a.INST = 0"),
             holders, QLatin1String(r.column));
}

// The rows of the ids the SELECT `ids` gives (AUTHID, AUTHIDTYPE).
QString rowsOf(const QString& ids) {
    QStringList columns{QStringLiteral("a.AUTHORITY AS AUTHORITY")};
    for (const Road& r : kRoads)
        columns << roadColumn(r);
    columns << QStringLiteral("i.AUTHID COLLATE DB2 AS AUTHID")
            << QStringLiteral("i.AUTHIDTYPE COLLATE DB2 AS AUTHIDTYPE");
    // All four pieces go in through one arg() call, which substitutes in a single pass. A "%1"
    // inside an id's text is therefore not replaced again.
    return QStringLiteral(
               "WITH RECURSIVE granted(ID, IDTYPE, AUTHORITY) AS (%1), "
               // Every role an id holds: granted to it, or to a role it holds.
               "member(ID, IDTYPE, ROLE) AS (SELECT GRANTEE, GRANTEETYPE, ROLENAME FROM "
               "\"SYSCAT.ROLEAUTH\" UNION SELECT m.ID, m.IDTYPE, r.ROLENAME FROM member m JOIN "
               "\"SYSCAT.ROLEAUTH\" r ON r.GRANTEE = m.ROLE AND r.GRANTEETYPE = 'R'), "
               "holds(ID, IDTYPE, AUTHORITY, ROAD) AS (SELECT ID, IDTYPE, AUTHORITY, 'D' FROM "
               "granted UNION ALL SELECT m.ID, m.IDTYPE, g.AUTHORITY, 'R' FROM member m JOIN "
               "granted g ON g.ID = m.ROLE AND g.IDTYPE = 'R'), "
               "ids(AUTHID, AUTHIDTYPE) AS (%4), "
               // A user's groups; a group stands for itself.
               "idGroups(AUTHID, AUTHIDTYPE, GRP) AS (SELECT AUTHID, 'U', \"GROUP\" FROM "
               "\"SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID\" UNION SELECT AUTHID, 'G', AUTHID FROM "
               "ids WHERE AUTHIDTYPE = 'G'), "
               "authorities(ORD, AUTHORITY, INST) AS (VALUES %2) "
               "SELECT %3 FROM ids i CROSS JOIN authorities a WHERE i.AUTHIDTYPE IN ('U', 'G', "
               "'R') ORDER BY i.AUTHID, i.AUTHIDTYPE, a.ORD")
        .arg(grantedSelect(), authorityValues(), columns.join(QStringLiteral(", ")), ids);
}

QString quotedText(const QString& text) {
    // Quotes are doubled, so O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

QString viewSelect() {
    // The ids the instance knows: its users and groups, every grantee, every role.
    return rowsOf(QStringLiteral(
        "SELECT AUTHID, AUTHIDTYPE FROM \"SYSIBMADM.AUTHORIZATIONIDS\" UNION SELECT AUTHID, 'U' "
        "FROM \"SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID\" UNION SELECT \"GROUP\", 'G' FROM "
        "\"SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID\" UNION SELECT ROLENAME, 'R' FROM \"SYSCAT.ROLES\" "
        "UNION SELECT 'PUBLIC', 'G'"));
}

QString rowsFor(const QString& id, const QString& type) {
    if (id.isEmpty())
        return rowsOf(QStringLiteral("SELECT '', '' WHERE 0"));
    return rowsOf(QStringLiteral("SELECT %1, %2").arg(quotedText(id), quotedText(type)));
}

} // namespace sample::authorities
