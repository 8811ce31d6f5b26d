/*
 * Carries out GRANT and REVOKE of object privileges, database authorities and roles on the catalog
 * views. For privileges and authorities, parseTarget turns the part before TO or FROM into a
 * Target naming the view, the object's key columns and values, and the flag columns the statement
 * names. requireGrantableOnObject and requireAuthority then check it, and grantOn or revokeFrom
 * write one grantee at a time. Role statements take their own path through roleNames,
 * requireRoleAuthority and SYSCAT.ROLEAUTH. Every statement is parsed to its end before any check
 * or write.
 */
#include "platform/sample/GrantRevoke.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QDateTime>
#include <QStringList>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace sample {

namespace {

using grants::Grantee;

// SQL0556N: the grantee does not hold what a REVOKE takes away.
db::DbError notHeld(const QString& grantee) {
    return errors::make(-556,
                        QStringLiteral("An attempt to revoke a privilege, security label, "
                                       "exemption, or role from \"%1\" was denied because "
                                       "\"%1\" does not hold this privilege, security label, "
                                       "exemption, or role.")
                            .arg(grantee),
                        QStringLiteral("42504"));
}

// A privilege word of the statement and the flag column it sets in the view of grants.
struct Privilege {
    const char* word;
    const char* column;
};

// An object kind whose grants live in one view, keyed by the object's columns.
struct ObjectKind {
    const char* keyword;      // after ON (TABLESPACE after USE OF)
    const char* objectView;   // where the object must exist
    const char* schemaColumn; // nullptr: the name is not qualified
    const char* nameColumn;
    const char* authView;
    const char* authSchemaColumn;
    const char* authNameColumn;
    const char* idColumn; // copied from the object's row into a new grant row; nullptr: none
    // The words allowed after GRANT or REVOKE for this kind, each with its flag column. CONTROL,
    // where present, also satisfies requireAuthority.
    std::vector<Privilege> privileges;
    // Whether WITH GRANT OPTION may follow the grantee list; where false, WITH is left unparsed
    // and the statement is refused.
    bool grantOption;
};

// Built once on first use. parseTarget scans it in order for the keyword after ON, skipping
// ROUTINE and TABLESPACE, which have their own syntax; with no keyword the TABLE entry applies.
const std::vector<ObjectKind>& objectKinds() {
    static const std::vector<ObjectKind> kinds = {
        {"TABLE",
         "SYSCAT.TABLES",
         "TABSCHEMA",
         "TABNAME",
         "SYSCAT.TABAUTH",
         "TABSCHEMA",
         "TABNAME",
         nullptr,
         {{"CONTROL", "CONTROLAUTH"},
          {"ALTER", "ALTERAUTH"},
          {"DELETE", "DELETEAUTH"},
          {"INDEX", "INDEXAUTH"},
          {"INSERT", "INSERTAUTH"},
          {"REFERENCES", "REFAUTH"},
          {"SELECT", "SELECTAUTH"},
          {"UPDATE", "UPDATEAUTH"}},
         true},
        {"INDEX",
         "SYSCAT.INDEXES",
         "INDSCHEMA",
         "INDNAME",
         "SYSCAT.INDEXAUTH",
         "INDSCHEMA",
         "INDNAME",
         nullptr,
         {{"CONTROL", "CONTROLAUTH"}},
         false},
        {"SEQUENCE",
         "SYSCAT.SEQUENCES",
         "SEQSCHEMA",
         "SEQNAME",
         "SYSCAT.SEQUENCEAUTH",
         "SEQSCHEMA",
         "SEQNAME",
         nullptr,
         {{"ALTER", "ALTERAUTH"}, {"USAGE", "USAGEAUTH"}},
         true},
        {"SCHEMA",
         "SYSCAT.SCHEMATA",
         nullptr,
         "SCHEMANAME",
         "SYSCAT.SCHEMAAUTH",
         nullptr,
         "SCHEMANAME",
         nullptr,
         {{"ALTERIN", "ALTERINAUTH"}, {"CREATEIN", "CREATEINAUTH"}, {"DROPIN", "DROPINAUTH"}},
         true},
        {"WORKLOAD",
         "SYSCAT.WORKLOADS",
         nullptr,
         "WORKLOADNAME",
         "SYSCAT.WORKLOADAUTH",
         nullptr,
         "WORKLOADNAME",
         "WORKLOADID",
         {{"USAGE", "USAGEAUTH"}},
         false},
        {"MODULE",
         "SYSCAT.MODULES",
         "MODULESCHEMA",
         "MODULENAME",
         "SYSCAT.MODULEAUTH",
         "MODULESCHEMA",
         "MODULENAME",
         "MODULEID",
         {{"EXECUTE", "EXECUTEAUTH"}},
         true},
        {"PACKAGE",
         "SYSCAT.PACKAGES",
         "PKGSCHEMA",
         "PKGNAME",
         "SYSCAT.PACKAGEAUTH",
         "PKGSCHEMA",
         "PKGNAME",
         nullptr,
         {{"CONTROL", "CONTROLAUTH"}, {"BIND", "BINDAUTH"}, {"EXECUTE", "EXECUTEAUTH"}},
         true},
        {"TABLESPACE",
         "SYSCAT.TABLESPACES",
         nullptr,
         "TBSPACE",
         "SYSCAT.TBSPACEAUTH",
         nullptr,
         "TBSPACE",
         nullptr,
         {{"USE", "USEAUTH"}},
         true},
        {"ROUTINE",
         "SYSCAT.ROUTINES",
         "ROUTINESCHEMA",
         "SPECIFICNAME",
         "SYSCAT.ROUTINEAUTH",
         "SCHEMA",
         "SPECIFICNAME",
         nullptr,
         {{"EXECUTE", "EXECUTEAUTH"}},
         true},
    };
    return kinds;
}

const ObjectKind& kindNamed(const char* keyword) {
    for (const ObjectKind& k : objectKinds())
        if (qstrcmp(k.keyword, keyword) == 0)
            return k;
    throw errors::systemError(QStringLiteral("no object kind ") + QLatin1String(keyword));
}

const std::vector<Privilege>& databaseAuthorities() {
    // Converted once from kDatabaseAuthorities so that database authorities go through the same
    // word-to-column lookup as object privileges.
    static const std::vector<Privilege> list = [] {
        std::vector<Privilege> all;
        for (const auto& [word, column] : grants::kDatabaseAuthorities)
            all.push_back({word, column});
        return all;
    }();
    return list;
}

// Authorities only SECADM may grant and revoke.
bool needsSecadm(const QString& column) {
    // The database authorities for which requireAuthority accepts SECADM alone, not ACCESSCTRL.
    return column == QLatin1String("DBADMAUTH") || column == QLatin1String("SECURITYADMAUTH") ||
           column == QLatin1String("ACCESSCTRLAUTH") || column == QLatin1String("DATAACCESSAUTH");
}

// The grants of one object (or of the database): the view, the columns that key the object
// and the flags the statement names.
struct Target {
    QString view;
    // Parameter order in every query follows this list, so keyValues must stay in step with it.
    QStringList keyColumns; // besides grantor and grantee
    QStringList keyValues;
    // Values copied into a new grant row, such as an object id or grant time; they never take part
    // in matching an existing row.
    QStringList extraColumns; // written into a new row only
    QStringList extraValues;
    // Every flag column of the view. Each is set to 'N' on a new row and tested when deciding
    // whether a row still grants anything.
    QStringList allFlags;
    QStringList flags;
    QString objectText; // for messages
    bool grantOption = false;
    // Set only for ON DATABASE, where no object keys the row and authority is checked against
    // SECADM and ACCESSCTRL alone.
    bool database = false;
};

QString quoted(const char* view) {
    return QLatin1Char('"') + QLatin1String(view) + QLatin1Char('"');
}

QString keyCondition(const Target& t, int firstParam) {
    QString sql;
    // Example: with key columns TABSCHEMA and TABNAME and firstParam 4, the result is " AND
    // TABSCHEMA = ?4 AND TABNAME = ?5".
    for (int i = 0; i < t.keyColumns.size(); ++i)
        sql += QStringLiteral(" AND %1 = ?%2").arg(t.keyColumns[i]).arg(firstParam + i);
    return sql;
}

QStringList columnsOf(const std::vector<Privilege>& privileges) {
    QStringList columns;
    for (const Privilege& p : privileges)
        columns << QLatin1String(p.column);
    return columns;
}

// [schema.]name; an unqualified name is in the schema of the session's user.
std::pair<QString, QString> qualifiedName(StatementCursor& c, const SessionContext& s,
                                          bool qualified) {
    QString first = c.identifier();
    // Kinds whose names are not qualified return an empty schema, which objectTarget then leaves
    // out of objectText.
    if (!qualified)
        return {QString(), first};
    if (c.acceptPunct("."))
        return {first, c.identifier()};
    return {s.user, first};
}

void requireObject(const SessionContext& s, const ObjectKind& k, const QString& schema,
                   const QString& name, Target& t) {
    // Selects the id column when the kind has one, otherwise the constant 1, so the same query
    // both proves the object exists and later yields its id.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                      .arg(k.idColumn ? QLatin1String(k.idColumn) : QLatin1String("1"),
                           quoted(k.objectView), QLatin1String(k.nameColumn));
    QStringList params{name};
    if (k.schemaColumn) {
        sql += QStringLiteral(" AND %1 = ?2").arg(QLatin1String(k.schemaColumn));
        params << schema;
    }
    // Throws with t.objectText, so the Target must be built before this call.
    if (!grants::exists(s.state.db, sql, params))
        throw errors::undefinedName(t.objectText);
    if (k.idColumn) {
        t.extraColumns << QLatin1String(k.idColumn);
        // The query runs a second time to read the id as text into the new row's extra values.
        t.extraValues << grants::value(s.state.db, sql, params);
    }
}

Target objectTarget(const ObjectKind& k, const QString& schema, const QString& name,
                    const QStringList& flags) {
    Target t;
    t.view = QLatin1String(k.authView);
    if (k.authSchemaColumn) {
        t.keyColumns << QLatin1String(k.authSchemaColumn);
        t.keyValues << schema;
    }
    t.keyColumns << QLatin1String(k.authNameColumn);
    t.keyValues << name;
    t.allFlags = columnsOf(k.privileges);
    t.flags = flags;
    t.grantOption = k.grantOption;
    t.objectText = schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
    return t;
}

// [SPECIFIC] PROCEDURE|FUNCTION|METHOD [schema.]name: one routine, or SQL0476N when a name
// without SPECIFIC stands for several.
Target routineTarget(StatementCursor& c, const SessionContext& s, const QStringList& flags) {
    const bool specific = c.accept("SPECIFIC");
    QString type;
    if (c.accept("PROCEDURE"))
        type = QStringLiteral("P");
    else if (c.accept("FUNCTION"))
        type = QStringLiteral("F");
    else if (c.accept("METHOD"))
        type = QStringLiteral("M");
    else
        c.fail();
    // Routines are always qualified; without a schema they fall in the user's schema.
    const auto [schema, name] = qualifiedName(c, s, true);
    const QString column =
        specific ? QStringLiteral("SPECIFICNAME") : QStringLiteral("ROUTINENAME");
    sqlite3* db = s.state.db;
    const QString where =
        QStringLiteral(" FROM \"SYSCAT.ROUTINES\" WHERE ROUTINESCHEMA = ?1 AND ") + column +
        QStringLiteral(" = ?2 AND ROUTINETYPE = ?3");
    const QStringList params{schema, name, type};
    // Counting first tells a missing routine from a name shared by several routines of that type.
    // This count is also the existence check that other kinds get from requireObject.
    const int found = grants::value(db, QStringLiteral("SELECT COUNT(*)") + where, params).toInt();
    if (found == 0)
        throw errors::undefinedName(schema + QLatin1Char('.') + name);
    if (found > 1)
        throw errors::make(-476,
                           QStringLiteral("Reference to routine \"%1\" was made without a "
                                          "signature, but the routine is not unique in its "
                                          "schema.")
                               .arg(schema + QLatin1Char('.') + name),
                           QStringLiteral("42725"));
    // Grants are keyed by specific name whichever form the statement used, so a routine named
    // without SPECIFIC is stored under its specific name.
    const QString specificName =
        grants::value(db, QStringLiteral("SELECT SPECIFICNAME") + where, params);
    Target t = objectTarget(kindNamed("ROUTINE"), schema, specificName, flags);
    t.keyColumns << QStringLiteral("ROUTINETYPE");
    t.keyValues << type;
    t.extraColumns << QStringLiteral("GRANT_TIME");
    // The pattern gives six fractional digits, the last three always zero, since QDateTime keeps
    // milliseconds.
    t.extraValues << QDateTime::currentDateTime().toString(
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000"));
    return t;
}

// privileges ON [TABLE] object, USE OF TABLESPACE name, or authorities ON DATABASE.
Target parseTarget(StatementCursor& c, SessionContext& s) {
    if (c.accept("USE")) {
        c.expectWords({"OF", "TABLESPACE"});
        const ObjectKind& k = kindNamed("TABLESPACE");
        // USE OF TABLESPACE grants exactly USEAUTH, so there is no privilege list to parse.
        Target t = objectTarget(k, QString(), c.identifier(), {QStringLiteral("USEAUTH")});
        // The tablespace name is read back from keyValues because objectTarget consumed the
        // identifier.
        requireObject(s, k, QString(), t.keyValues.last(), t);
        return t;
    }
    // Which privilege words the object allows is checked after ON.
    QStringList named;
    do {
        const sql::Token* t = c.peek();
        if (!t || t->kind != sql::Tok::Word)
            c.fail();
        named << t->upper;
        c.next();
    } while (c.acceptPunct(","));
    c.expect("ON");
    auto flagsOf = [&](const std::vector<Privilege>& allowed) {
        QStringList flags;
        for (const QString& word : named) {
            const Privilege* found = nullptr;
            // Each named word must match one allowed privilege word. A word the kind does not
            // list, such as EXECUTE ON TABLE, is refused with SQL0104N.
            for (const Privilege& p : allowed)
                if (word == QLatin1String(p.word))
                    found = &p;
            if (!found)
                throw errors::make(-104,
                                   QStringLiteral("The privilege \"%1\" does not apply to the "
                                                  "object.")
                                       .arg(word),
                                   QStringLiteral("42601"));
            flags << QLatin1String(found->column);
        }
        return flags;
    };
    if (c.accept("DATABASE")) {
        Target t;
        t.view = QStringLiteral("SYSCAT.DBAUTH");
        t.allFlags = columnsOf(databaseAuthorities());
        // Two columns with no GRANT word are added so that a new row sets them to 'N' and
        // revokeFrom counts them before deleting a row.
        t.allFlags << QStringLiteral("LIBRARYADMAUTH") << QStringLiteral("CREATESECUREAUTH");
        // Database authorities have no grant option, and no object is looked up for them.
        t.flags = flagsOf(databaseAuthorities());
        t.database = true;
        t.objectText = QStringLiteral("DATABASE");
        return t;
    }
    const sql::Token* next = c.peek();
    // A routine is recognised by its first word without consuming it, so routineTarget can read
    // SPECIFIC itself.
    if (next && (next->is("SPECIFIC") || next->is("PROCEDURE") || next->is("FUNCTION") ||
                 next->is("METHOD"))) {
        return routineTarget(c, s, flagsOf(kindNamed("ROUTINE").privileges));
    }
    const ObjectKind* kind = &kindNamed("TABLE");
    // The first keyword accepted decides the kind; with none, as in ON T1, the object is a table.
    for (const ObjectKind& k : objectKinds())
        if (qstrcmp(k.keyword, "ROUTINE") != 0 && qstrcmp(k.keyword, "TABLESPACE") != 0 &&
            c.accept(k.keyword)) {
            kind = &k;
            break;
        }
    // Only kinds with a schema column read a qualified name.
    const auto [schema, name] = qualifiedName(c, s, kind->schemaColumn != nullptr);
    Target t = objectTarget(*kind, schema, name, flagsOf(kind->privileges));
    requireObject(s, *kind, schema, name, t);
    return t;
}

// SQL0557N: ALTER, INDEX and REFERENCES apply to tables, not to views; they are neither
// granted nor revoked on a view.
void requireGrantableOnObject(const SessionContext& s, const Target& t) {
    // Only table privileges include the table-only flags; other kinds pass unchecked.
    if (t.view != QLatin1String("SYSCAT.TABAUTH"))
        return;
    static const QStringList tableOnly = {QStringLiteral("ALTERAUTH"), QStringLiteral("INDEXAUTH"),
                                          QStringLiteral("REFAUTH")};
    bool named = false;
    for (const QString& f : t.flags)
        named = named || tableOnly.contains(f);
    // keyValues holds schema then name, matching ?1 and ?2. Rows of type V or W count as views
    // here.
    if (!named ||
        !grants::exists(s.state.db,
                        QStringLiteral("SELECT 1 FROM \"SYSCAT.TABLES\" WHERE TABSCHEMA = "
                                       "?1 AND TABNAME = ?2 AND TYPE IN ('V', 'W')"),
                        t.keyValues))
        return;
    throw errors::make(-557,
                       QStringLiteral("The specified combination of privileges cannot be granted "
                                      "or revoked."),
                       QStringLiteral("42852"));
}

// Whether the session's user (or a group of it, or PUBLIC) holds one of the flags on the
// target with the grant option, or CONTROL where the kind has it.
bool holdsOnTarget(const SessionContext& s, const Target& t, const QString& flag, bool control) {
    // With control, CONTROLAUTH held with or without the grant option suffices. Otherwise the
    // named flag must be 'G', that is, held with the grant option.
    const QString held = control ? QStringLiteral("IN ('Y', 'G')") : QStringLiteral("= 'G'");
    for (const Grantee& id : grants::sessionIds(s)) {
        QStringList params = t.keyValues;
        params << id.name << id.type;
        // Key values take ?1 to ?k through keyCondition, and grantee and type follow. For a table:
        // TABSCHEMA ?1, TABNAME ?2, GRANTEE ?3, GRANTEETYPE ?4. Returns at the first id that holds
        // a matching row.
        if (grants::exists(
                s.state.db,
                QStringLiteral(
                    "SELECT 1 FROM %1 WHERE %2 %3 AND GRANTEE = ?%4 AND GRANTEETYPE = ?%5")
                        .arg(quoted(t.view.toLatin1().constData()),
                             (control ? QStringLiteral("CONTROLAUTH") : flag), held)
                        .arg(t.keyColumns.size() + 1)
                        .arg(t.keyColumns.size() + 2) +
                    keyCondition(t, 1),
                params))
            return true;
    }
    return false;
}

void requireAuthority(const SessionContext& s, const Target& t, const QString& operation) {
    if (t.database) {
        // Naming any of DBADM, SECADM, ACCESSCTRL or DATAACCESS narrows the check to SECADM;
        // otherwise ACCESSCTRL or SECADM suffices.
        bool secadm = false;
        for (const QString& f : t.flags)
            secadm = secadm || needsSecadm(f);
        if (!grants::holdsAccessControl(s, secadm))
            throw errors::make(-552,
                               QStringLiteral("\"%1\" does not have the privilege to perform "
                                              "operation \"%2\".")
                                   .arg(s.user, operation),
                               QStringLiteral("42502"));
        return;
    }
    // For objects, ACCESSCTRL or SECADM allows any grant or revoke. Failing that, CONTROL on the
    // object allows it where the kind has CONTROL.
    if (grants::holdsAccessControl(s))
        return;
    const bool hasControl = t.allFlags.contains(QStringLiteral("CONTROLAUTH"));
    if (hasControl && holdsOnTarget(s, t, QString(), true))
        return;
    // For GRANT, every named flag must be held with the grant option. For REVOKE, all starts false
    // and the loop cannot set it, so a REVOKE passes only through the checks above.
    bool all = operation == QLatin1String("GRANT");
    for (const QString& f : t.flags)
        all = all && holdsOnTarget(s, t, f, false);
    if (!all)
        throw errors::notAuthorized(s.user, operation, t.objectText);
}

void grantOn(const SessionContext& s, const Target& t, const Grantee& g, bool withOption) {
    sqlite3* db = s.state.db;
    const QString view = quoted(t.view.toLatin1().constData());
    // The row is keyed by grantor as well as grantee, so grants of the same privilege by two users
    // are separate rows; key values follow from ?4.
    QStringList key{s.user, g.name, g.type};
    key << t.keyValues;
    const QString where = QStringLiteral(" WHERE GRANTOR = ?1 AND GRANTEE = ?2 AND GRANTEETYPE = "
                                         "?3") +
                          keyCondition(t, 4);
    // A missing row is first inserted with every flag 'N' and its key and extra values, so the
    // updates below always find a row.
    if (!grants::exists(db, QStringLiteral("SELECT 1 FROM ") + view + where, key)) {
        RowWriter w(db, t.view);
        for (const QString& f : t.allFlags)
            w.set(f, QStringLiteral("N"));
        w.set("GRANTOR", s.user).set("GRANTORTYPE", "U").set("GRANTEE", g.name);
        w.set("GRANTEETYPE", g.type);
        for (int i = 0; i < t.keyColumns.size(); ++i)
            w.set(t.keyColumns[i], t.keyValues[i]);
        for (int i = 0; i < t.extraColumns.size(); ++i)
            w.set(t.extraColumns[i], t.extraValues[i]);
        w.insert();
    }
    const QString value = withOption ? QStringLiteral("'G'") : QStringLiteral("'Y'");
    // A flag already 'G' stays 'G', so a plain GRANT never removes the grant option. Example:
    // SELECTAUTH 'Y' plus WITH GRANT OPTION becomes 'G'; 'G' plus a plain GRANT stays 'G'; 'N'
    // plus a plain GRANT becomes 'Y'.
    for (const QString& f : t.flags)
        grants::run(db,
                    QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %2 = 'G' THEN 'G' ELSE %3 END")
                            .arg(view, f, value) +
                        where,
                    key);
    grants::noteGrantee(s, g);
}

void revokeFrom(const SessionContext& s, const Target& t, const Grantee& g) {
    sqlite3* db = s.state.db;
    const QString view = quoted(t.view.toLatin1().constData());
    QStringList key{g.name, g.type};
    key << t.keyValues;
    // The condition leaves out the grantor, so the revoke reaches rows from every grantor whether
    // or not BY ALL is written.
    const QString where =
        QStringLiteral(" WHERE GRANTEE = ?1 AND GRANTEETYPE = ?2") + keyCondition(t, 3);
    // Each named flag must be held in some row before any update, so SQL0556N leaves this
    // grantee's rows unchanged.
    for (const QString& f : t.flags)
        if (!grants::exists(db,
                            QStringLiteral("SELECT 1 FROM ") + view + where +
                                QStringLiteral(" AND ") + f + QStringLiteral(" IN ('Y', 'G')"),
                            key))
            throw notHeld(g.name);
    for (const QString& f : t.flags)
        grants::run(db, QStringLiteral("UPDATE %1 SET %2 = 'N'").arg(view, f) + where, key);
    // A row that grants nothing any more leaves the catalog.
    QStringList noneHeld;
    for (const QString& f : t.allFlags)
        noneHeld << QStringLiteral("COALESCE(%1, 'N') NOT IN ('Y', 'G')").arg(f);
    grants::run(db,
                QStringLiteral("DELETE FROM ") + view + where + QStringLiteral(" AND ") +
                    noneHeld.join(QStringLiteral(" AND ")),
                key);
    grants::noteGrantee(s, g);
}

// ROLE name [, name] TO|FROM grantees.
QStringList roleNames(StatementCursor& c, const SessionContext& s) {
    QStringList roles;
    do {
        // Each role must exist, checked while parsing, so an undefined role is SQL0204N even
        // before TO or FROM is read.
        const QString role = c.identifier();
        if (!grants::exists(s.state.db,
                            QStringLiteral("SELECT 1 FROM \"SYSCAT.ROLES\" WHERE ROLENAME = ?1"),
                            {role}))
            throw errors::undefinedName(role);
        roles << role;
    } while (c.acceptPunct(","));
    return roles;
}

// SECADM, or the admin option on every role named, held by any of the session's ids.
void requireRoleAuthority(const SessionContext& s, const QStringList& roles,
                          const QString& operation) {
    // Only SECADM, not ACCESSCTRL, covers every role. Otherwise each role needs a row with ADMIN
    // 'Y' for some session id.
    if (grants::holdsAccessControl(s, true))
        return;
    for (const QString& role : roles)
        if (!grants::heldBySession(s, "SYSCAT.ROLEAUTH",
                                   QStringLiteral("ROLENAME = ?1 AND ADMIN = 'Y'"), {role}))
            throw errors::make(-552,
                               QStringLiteral("\"%1\" does not have the privilege to perform "
                                              "operation \"%2\".")
                                   .arg(s.user, operation),
                               QStringLiteral("42502"));
}

void endOfStatement(StatementCursor& c) {
    if (!c.atEnd())
        c.fail();
}

qint64 grantRole(SessionContext& s, StatementCursor& c) {
    const QStringList roles = roleNames(c, s);
    c.expect("TO");
    const std::vector<Grantee> grantees = grants::granteeList(c);
    bool admin = false;
    if (c.accept("WITH")) {
        c.expectWords({"ADMIN", "OPTION"});
        admin = true;
    }
    endOfStatement(c);
    // Authority and every grantee, including PUBLIC with WITH ADMIN OPTION, are checked before the
    // first row is written.
    requireRoleAuthority(s, roles, QStringLiteral("GRANT"));
    for (const Grantee& g : grantees) {
        grants::checkGrantee(s, g);
        // DB2 gives PUBLIC no admin option.
        if (admin && g.name == QLatin1String("PUBLIC") && g.type == QLatin1String("G"))
            throw errors::unexpectedToken(QStringLiteral("PUBLIC"), QStringLiteral("TO"));
    }
    sqlite3* db = s.state.db;
    for (const QString& role : roles)
        for (const Grantee& g : grantees) {
            const QStringList key{s.user, g.name, g.type, role};
            const QString where = QStringLiteral(" WHERE GRANTOR = ?1 AND GRANTEE = ?2 AND "
                                                 "GRANTEETYPE = ?3 AND ROLENAME = ?4");
            // There is one ROLEAUTH row per grantor, grantee and role. A new one copies ROLEID
            // from SYSCAT.ROLES and starts without the admin option.
            if (!grants::exists(db, QStringLiteral("SELECT 1 FROM \"SYSCAT.ROLEAUTH\"") + where,
                                key))
                RowWriter(db, QStringLiteral("SYSCAT.ROLEAUTH"))
                    .set("GRANTOR", s.user)
                    .set("GRANTORTYPE", "U")
                    .set("GRANTEE", g.name)
                    .set("GRANTEETYPE", g.type)
                    .set("ROLENAME", role)
                    .set("ROLEID", grants::value(db,
                                                 QStringLiteral("SELECT ROLEID FROM "
                                                                "\"SYSCAT.ROLES\" WHERE ROLENAME "
                                                                "= ?1"),
                                                 {role})
                                       .toInt())
                    .set("ADMIN", "N")
                    .insert();
            // This only ever raises ADMIN: granting without the option leaves an existing 'Y' in
            // place.
            if (admin)
                grants::run(
                    db, QStringLiteral("UPDATE \"SYSCAT.ROLEAUTH\" SET ADMIN = 'Y'") + where, key);
            grants::noteGrantee(s, g);
        }
    return 0;
}

qint64 revokeRole(SessionContext& s, StatementCursor& c, bool adminOnly) {
    const QStringList roles = roleNames(c, s);
    c.expect("FROM");
    const std::vector<Grantee> grantees = grants::granteeList(c);
    if (c.accept("BY"))
        c.expect("ALL");
    endOfStatement(c);
    requireRoleAuthority(s, roles, QStringLiteral("REVOKE"));
    sqlite3* db = s.state.db;
    // Rows of every grantor match. With adminOnly, only rows holding the admin option match, so
    // revoking an option never held is SQL0556N.
    const QString where =
        QStringLiteral(" WHERE GRANTEE = ?1 AND GRANTEETYPE = ?2 AND ROLENAME = ?3") +
        (adminOnly ? QStringLiteral(" AND ADMIN = 'Y'") : QString());
    // Every role and grantee pair is checked before any change, so a refusal leaves the catalog
    // untouched.
    for (const QString& role : roles)
        for (const Grantee& g : grantees)
            if (!grants::exists(db, QStringLiteral("SELECT 1 FROM \"SYSCAT.ROLEAUTH\"") + where,
                                {g.name, g.type, role}))
                throw notHeld(g.name);
    for (const QString& role : roles)
        for (const Grantee& g : grantees) {
            // ADMIN OPTION FOR keeps the role membership and clears only the option; otherwise the
            // rows are deleted.
            grants::run(db,
                        (adminOnly ? QStringLiteral("UPDATE \"SYSCAT.ROLEAUTH\" SET ADMIN = 'N'")
                                   : QStringLiteral("DELETE FROM \"SYSCAT.ROLEAUTH\"")) +
                            where,
                        {g.name, g.type, role});
            grants::noteGrantee(s, g);
        }
    return 0;
}

} // namespace

qint64 grantStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    StatementCursor c(t, 1);
    if (c.accept("ROLE"))
        return grantRole(s, c);
    const Target target = parseTarget(c, s);
    c.expect("TO");
    const std::vector<Grantee> grantees = grants::granteeList(c);
    bool withOption = false;
    // WITH is looked at only for kinds with a grant option; for others it stays and endOfStatement
    // refuses it.
    if (target.grantOption && c.accept("WITH")) {
        c.expectWords({"GRANT", "OPTION"});
        withOption = true;
    }
    endOfStatement(c);
    // The view check comes before the authority check, so a table-only privilege on a view is
    // SQL0557N whatever the user holds.
    requireGrantableOnObject(s, target);
    requireAuthority(s, target, QStringLiteral("GRANT"));
    for (const Grantee& g : grantees)
        grants::checkGrantee(s, g);
    for (const Grantee& g : grantees)
        grantOn(s, target, g, withOption);
    return 0;
}

qint64 revokeStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    StatementCursor c(t, 1);
    // ADMIN OPTION FOR ROLE and ROLE share revokeRole; adminOnly decides between clearing ADMIN
    // and deleting the grant.
    if (c.accept("ADMIN")) {
        c.expectWords({"OPTION", "FOR", "ROLE"});
        return revokeRole(s, c, true);
    }
    if (c.accept("ROLE"))
        return revokeRole(s, c, false);
    const Target target = parseTarget(c, s);
    c.expect("FROM");
    const std::vector<Grantee> grantees = grants::granteeList(c);
    // BY ALL and RESTRICT are accepted and change nothing, because revokeFrom already reaches rows
    // of every grantor.
    if (c.accept("BY"))
        c.expect("ALL");
    c.accept("RESTRICT");
    endOfStatement(c);
    requireGrantableOnObject(s, target);
    requireAuthority(s, target, QStringLiteral("REVOKE"));
    for (const Grantee& g : grantees)
        revokeFrom(s, target, g);
    return 0;
}

} // namespace sample
