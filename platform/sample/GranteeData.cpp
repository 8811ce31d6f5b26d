/*
 * Seeds the sample catalog with authorization ids and with grants of every kind the catalog
 * records. writeGranteePrivileges first adds the extra ids to SYSIBMADM.AUTHORIZATIONIDS and one
 * role row to SYSCAT.ROLES. It then passes each entry of the static catalogGrants table to
 * writeGrant, which fills one row of the entry's view. Last, it derives routine and module EXECUTE
 * grants with INSERT ... SELECT from SYSCAT.ROUTINES and SYSCAT.MODULES, so those rows appear only
 * for routines and modules already written to those views. A failing statement is raised through
 * errors::systemError.
 */
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"

#include <QStringList>
#include <sqlite3.h>
#include <utility>
#include <vector>

// Grants of every kind the catalog records, for users, groups and roles: the Users tab of a
// newcomer shows every grid filled. The ids include one stored in lower case (created by a
// delimited GRANT) and a user and a group of the same name holding different privileges.
namespace sample::writer {

namespace {

// The grantor of most grants below; the routine and module SQL further down spells the same
// grantor as a literal, so the two must change together.
const char* const kOwner = "DB2INST1";

// The same name may appear with two types (REPORTS as user and as group), so only the pair
// identifies an id.
struct GranteeId {
    const char* name;
    const char* type; // "U", "G" or "R"
};

// Ids known by their grants only, besides the model's users, their groups and roles.
constexpr GranteeId kGranteeIds[] = {
    {"joe", "U"}, {"REPORTS", "U"}, {"REPORTS", "G"}, {"PUBLIC", "G"}, {"R_AUDIT", "R"},
};

// One row of the view named by view; grantor and grantee fill the four identity columns, and
// values lists the remaining columns with their values, in the order they are set.
struct CatalogGrant {
    const char* view;
    const char* grantor;
    const char* grantorType;
    const char* grantee;
    const char* granteeType;
    std::vector<std::pair<const char*, QVariant>> values;
};

// clang-format off
const std::vector<CatalogGrant>& catalogGrants() {
    // A function-local static built on the first call and returned by reference, so each call
    // reads the same table without rebuilding it. Flag values follow the sample's own comments:
    // "Y" held, "G" held with grant option, "N" not held.
    static const std::vector<CatalogGrant> grants{
        // Database authorities from more than one grantor.
        {"SYSCAT.DBAUTH", kOwner, "U", "APPUSER", "U",
         {{"CREATETABAUTH", "Y"}, {"LOADAUTH", "Y"}, {"EXPLAINAUTH", "Y"}}},
        {"SYSCAT.DBAUTH", kOwner, "U", "joe", "U", {{"CONNECTAUTH", "Y"}}},
        {"SYSCAT.DBAUTH", kOwner, "U", "REPORTS", "G",
         {{"CONNECTAUTH", "Y"}, {"IMPLSCHEMAAUTH", "Y"}, {"SQLADMAUTH", "Y"}}},
        {"SYSCAT.DBAUTH", "SYSIBM", "S", "R_AUDIT", "R", {{"SECURITYADMAUTH", "Y"}}},
        // Tables: a held privilege, one with grant option, one not held.
        {"SYSCAT.TABAUTH", kOwner, "U", "APPUSER", "U",
         {{"TABSCHEMA", "APP"}, {"TABNAME", "CUSTOMERS"}, {"SELECTAUTH", "G"},
          {"UPDATEAUTH", "Y"}, {"REFAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "APPUSER", "U",
         {{"TABSCHEMA", "APP"}, {"TABNAME", "ORDER_LINES"}, {"CONTROLAUTH", "Y"},
          {"SELECTAUTH", "Y"}, {"INSERTAUTH", "Y"}, {"ALTERAUTH", "Y"}, {"INDEXAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "APPUSER", "U",
         {{"TABSCHEMA", "APP"}, {"TABNAME", "V_OPEN_ORDERS"}, {"SELECTAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "joe", "U",
         {{"TABSCHEMA", "HR"}, {"TABNAME", "EMPLOYEE"}, {"SELECTAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "REPORTS", "U",
         {{"TABSCHEMA", "APP"}, {"TABNAME", "ORDERS"}, {"SELECTAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "REPORTS", "G",
         {{"TABSCHEMA", "SALES"}, {"TABNAME", "SALES_HISTORY"}, {"SELECTAUTH", "Y"},
          {"INSERTAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "REPORTS", "G",
         {{"TABSCHEMA", "HR"}, {"TABNAME", "DEPARTMENT"}, {"SELECTAUTH", "Y"}}},
        {"SYSCAT.TABAUTH", kOwner, "U", "R_AUDIT", "R",
         {{"TABSCHEMA", "HR"}, {"TABNAME", "EMPLOYEE"}, {"SELECTAUTH", "Y"}}},
        // Tablespaces.
        {"SYSCAT.TBSPACEAUTH", "SYSIBM", "S", "PUBLIC", "G",
         {{"TBSPACE", "USERSPACE1"}, {"USEAUTH", "Y"}}},
        {"SYSCAT.TBSPACEAUTH", kOwner, "U", "APPUSER", "U",
         {{"TBSPACE", "TS_DATA"}, {"USEAUTH", "G"}}},
        {"SYSCAT.TBSPACEAUTH", kOwner, "U", "APPUSER", "U",
         {{"TBSPACE", "TS_INDEX"}, {"USEAUTH", "Y"}}},
        {"SYSCAT.TBSPACEAUTH", kOwner, "U", "REPORTS", "G",
         {{"TBSPACE", "TS_DATA"}, {"USEAUTH", "Y"}}},
        // Schemas, from the system and from a user.
        {"SYSCAT.SCHEMAAUTH", "SYSIBM", "S", "APPUSER", "U",
         {{"SCHEMANAME", "APP"}, {"ALTERINAUTH", "N"}, {"CREATEINAUTH", "Y"},
          {"DROPINAUTH", "N"}}},
        {"SYSCAT.SCHEMAAUTH", kOwner, "U", "APPUSER", "U",
         {{"SCHEMANAME", "SALES"}, {"ALTERINAUTH", "Y"}, {"CREATEINAUTH", "G"},
          {"DROPINAUTH", "Y"}}},
        {"SYSCAT.SCHEMAAUTH", kOwner, "U", "REPORTS", "G",
         {{"SCHEMANAME", "SALES"}, {"ALTERINAUTH", "N"}, {"CREATEINAUTH", "Y"},
          {"DROPINAUTH", "N"}}},
        {"SYSCAT.SCHEMAAUTH", kOwner, "U", "joe", "U",
         {{"SCHEMANAME", "dev"}, {"ALTERINAUTH", "N"}, {"CREATEINAUTH", "Y"},
          {"DROPINAUTH", "N"}}},
        // Sequences.
        {"SYSCAT.SEQUENCEAUTH", kOwner, "U", "APPUSER", "U",
         {{"SEQSCHEMA", "APP"}, {"SEQNAME", "ORDER_SEQ"}, {"ALTERAUTH", "N"}, {"USAGEAUTH", "Y"}}},
        {"SYSCAT.SEQUENCEAUTH", kOwner, "U", "APPUSER", "U",
         {{"SEQSCHEMA", "APP"}, {"SEQNAME", "LINE_SEQ"}, {"ALTERAUTH", "G"}, {"USAGEAUTH", "G"}}},
        // Indexes.
        {"SYSCAT.INDEXAUTH", kOwner, "U", "APPUSER", "U",
         {{"INDSCHEMA", "APP"}, {"INDNAME", "IX_CUST_NAME"}, {"CONTROLAUTH", "Y"}}},
        {"SYSCAT.INDEXAUTH", kOwner, "U", "APPUSER", "U",
         {{"INDSCHEMA", "APP"}, {"INDNAME", "IX_ORDERS_CUST"}, {"CONTROLAUTH", "Y"}}},
        // Packages.
        {"SYSCAT.PACKAGEAUTH", kOwner, "U", "APPUSER", "U",
         {{"PKGSCHEMA", "APP"}, {"PKGNAME", "P_ORDERS"}, {"CONTROLAUTH", "N"}, {"BINDAUTH", "N"},
          {"EXECUTEAUTH", "Y"}}},
        {"SYSCAT.PACKAGEAUTH", kOwner, "U", "APPUSER", "U",
         {{"PKGSCHEMA", "APP"}, {"PKGNAME", "P_BATCH"}, {"CONTROLAUTH", "N"}, {"BINDAUTH", "G"},
          {"EXECUTEAUTH", "G"}}},
        {"SYSCAT.PACKAGEAUTH", kOwner, "U", "REPORTS", "G",
         {{"PKGSCHEMA", "APP"}, {"PKGNAME", "P_ORDERS"}, {"CONTROLAUTH", "N"}, {"BINDAUTH", "N"},
          {"EXECUTEAUTH", "Y"}}},
        // Workloads.
        {"SYSCAT.WORKLOADAUTH", kOwner, "U", "APPUSER", "U",
         {{"WORKLOADID", 3}, {"WORKLOADNAME", "WL_BATCH"}, {"USAGEAUTH", "Y"}}},
        {"SYSCAT.WORKLOADAUTH", kOwner, "U", "APPUSER", "U",
         {{"WORKLOADID", 4}, {"WORKLOADNAME", "WL_REPORTING"}, {"USAGEAUTH", "Y"}}},
        {"SYSCAT.WORKLOADAUTH", kOwner, "U", "REPORTS", "G",
         {{"WORKLOADID", 4}, {"WORKLOADNAME", "WL_REPORTING"}, {"USAGEAUTH", "Y"}}},
        // Roles granted to a role (with the admin option), to a group and to a user.
        {"SYSCAT.ROLEAUTH", kOwner, "U", "R_OPERATOR", "R",
         {{"ROLENAME", "R_AUDIT"}, {"ROLEID", 1003}, {"ADMIN", "Y"}}},
        {"SYSCAT.ROLEAUTH", kOwner, "U", "REPORTS", "G",
         {{"ROLENAME", "R_REPORTING"}, {"ROLEID", 1001}, {"ADMIN", "N"}}},
        {"SYSCAT.ROLEAUTH", kOwner, "U", "joe", "U",
         {{"ROLENAME", "R_AUDIT"}, {"ROLEID", 1003}, {"ADMIN", "N"}}},
        {"SYSCAT.ROLEAUTH", kOwner, "U", "APPUSER", "U",
         {{"ROLENAME", "R_AUDIT"}, {"ROLEID", 1003}, {"ADMIN", "Y"}}},
    };
    return grants;
}
// clang-format on

void execSql(sqlite3* db, const QString& sql) {
    // sqlite3_exec runs every statement in the text with no row callback; on failure SQLite
    // allocates message, which is copied into a QString before sqlite3_free releases it, and only
    // then thrown.
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

// The flag columns of the views whose every flag a grant row carries: unset ones read "N".
const char* const kDatabaseFlags[] = {"BINDADDAUTH",    "CONNECTAUTH",         "CREATETABAUTH",
                                      "DBADMAUTH",      "EXTERNALROUTINEAUTH", "IMPLSCHEMAAUTH",
                                      "LOADAUTH",       "NOFENCEAUTH",         "QUIESCECONNECTAUTH",
                                      "LIBRARYADMAUTH", "SECURITYADMAUTH",     "SQLADMAUTH",
                                      "WLMADMAUTH",     "EXPLAINAUTH",         "DATAACCESSAUTH",
                                      "ACCESSCTRLAUTH", "CREATESECUREAUTH"};
const char* const kTableFlags[] = {"CONTROLAUTH", "ALTERAUTH", "DELETEAUTH", "INDEXAUTH",
                                   "INSERTAUTH",  "REFAUTH",   "SELECTAUTH", "UPDATEAUTH"};

// Writes one grant row. The default "N" flags are set first and the entry's values last, so an
// entry's "Y" or "G" is meant to replace the default. Example: the CUSTOMERS row of TABAUTH starts
// with all eight table flags at "N", then sets SELECTAUTH "G", UPDATEAUTH "Y" and REFAUTH "Y"; the
// other five stay "N".
void writeGrant(sqlite3* db, const CatalogGrant& g) {
    const QString view = QString::fromLatin1(g.view);
    RowWriter w(db, view);
    // Only DBAUTH and TABAUTH receive defaults; rows of the other views carry only the columns
    // their entry lists, which is why the schema, sequence and package entries spell out their "N"
    // flags.
    if (view == QLatin1String("SYSCAT.DBAUTH"))
        for (const char* column : kDatabaseFlags)
            w.set(column, "N");
    if (view == QLatin1String("SYSCAT.TABAUTH"))
        for (const char* column : kTableFlags)
            w.set(column, "N");
    w.set("GRANTOR", g.grantor)
        .set("GRANTORTYPE", g.grantorType)
        .set("GRANTEE", g.grantee)
        .set("GRANTEETYPE", g.granteeType);
    for (const auto& [column, value] : g.values)
        w.set(column, value);
    w.insert();
}

} // namespace

// Must run after the routines and modules have been written, since its last two statements read
// them.
void writeGranteePrivileges(sqlite3* db) {
    // One row per id in kGranteeIds; REPORTS yields two rows, one per type.
    RowWriter ids(db, QStringLiteral("SYSIBMADM.AUTHORIZATIONIDS"));
    for (const GranteeId& id : kGranteeIds)
        ids.set("AUTHID", id.name).set("AUTHIDTYPE", id.type).insert();
    // Only R_AUDIT gets a role row here, with ROLEID 1003 matching the ROLEAUTH entries that name
    // it.
    RowWriter roles(db, QStringLiteral("SYSCAT.ROLES"));
    roles.set("ROLENAME", "R_AUDIT")
        .set("ROLEID", 1003)
        .set("CREATE_TIME", QStringLiteral("2026-02-01 10:00:00.000000"))
        .insert();
    // Rows are inserted in table order, one per entry.
    for (const CatalogGrant& g : catalogGrants())
        writeGrant(db, g);
    // EXECUTE on some procedures and functions of APP, granted by the owner.
    execSql(db,
            QStringLiteral(
                "INSERT INTO \"SYSCAT.ROUTINEAUTH\" (GRANTOR, GRANTORTYPE, GRANTEE, "
                "GRANTEETYPE, SCHEMA, SPECIFICNAME, ROUTINETYPE, EXECUTEAUTH, GRANT_TIME) "
                "SELECT 'DB2INST1', 'U', 'APPUSER', 'U', ROUTINESCHEMA, SPECIFICNAME, "
                "ROUTINETYPE, 'Y', '2026-02-01 10:00:00.000000' FROM \"SYSCAT.ROUTINES\" "
                "WHERE ROUTINESCHEMA = 'APP' AND ROUTINENAME IN ('ARCHIVE_ORDERS', 'CUST_SCORE') "
                "AND NOT EXISTS "
                "(SELECT 1 FROM \"SYSCAT.ROUTINEAUTH\" A WHERE A.GRANTEE = 'APPUSER' AND "
                "A.SPECIFICNAME = \"SYSCAT.ROUTINES\".SPECIFICNAME)"));
    // EXECUTE on the modules, with their ids.
    execSql(db, QStringLiteral("INSERT INTO \"SYSCAT.MODULEAUTH\" (GRANTOR, GRANTORTYPE, GRANTEE, "
                               "GRANTEETYPE, MODULEID, MODULESCHEMA, MODULENAME, EXECUTEAUTH) "
                               "SELECT 'DB2INST1', 'U', 'APPUSER', 'U', MODULEID, MODULESCHEMA, "
                               "MODULENAME, CASE MODULETYPE WHEN 'P' THEN 'G' ELSE 'Y' END "
                               "FROM \"SYSCAT.MODULES\" WHERE MODULETYPE IN ('M', 'P')"));
}

} // namespace sample::writer
