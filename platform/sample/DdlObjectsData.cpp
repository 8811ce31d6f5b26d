// The sample's objects for generated DDL: a table with every kind of index and constraint,
// identity and generated columns, range partitioning and compression; a view; aliases of a
// table and of an alias; grants with and without grant option; names that need delimiting.
// The model gives the plain rows; the details the model has no words for are written here.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/SampleDatabase.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace sample {

namespace model {

namespace {

Column ddlColumn(const char* name, const char* type, int length, bool nullable, int scale = 0) {
    Column c;
    c.name = QString::fromUtf8(name);
    c.type = QLatin1String(type);
    c.length = length;
    c.nullable = nullable;
    c.scale = scale;
    return c;
}

Table ddlTable(const QString& schema, const QString& name, char type = 'T') {
    Table t;
    t.schema = schema;
    t.name = name;
    t.type = type;
    t.tablespace = QStringLiteral("TS_DATA");
    t.card = 100;
    return t;
}

} // namespace

void addDdlObjects(Database& d) {
    d.schemas << QStringLiteral("DDL") << QStringLiteral("ddl_low");

    Table items = ddlTable(QStringLiteral("DDL"), QStringLiteral("ITEMS"));
    items.indexTablespace = QStringLiteral("TS_INDEX");
    items.card = 25000;
    items.columns = {
        ddlColumn("ITEM_ID", "BIGINT", 8, false), ddlColumn("CODE", "CHAR", 8, false),
        ddlColumn("NAME", "VARCHAR", 40, false),  ddlColumn("PRICE", "DECIMAL", 9, true, 2),
        ddlColumn("QTY", "INTEGER", 4, true),     ddlColumn("TOTAL", "DECIMAL", 11, true, 2),
        ddlColumn("SOLD_ON", "DATE", 4, false),   ddlColumn("CUST_ID", "INTEGER", 4, true)};
    items.columns[3].defaultValue = QStringLiteral("0");
    items.indexes = {
        {QStringLiteral("PK_ITEMS"), {QStringLiteral("+ITEM_ID")}, 'P'},
        {QStringLiteral("UX_ITEMS_CODE"), {QStringLiteral("+CODE")}, 'U'},
        {QStringLiteral("IX_ITEMS_NAME"), {QStringLiteral("-NAME"), QStringLiteral("+CODE")}, 'D'},
        {QStringLiteral("IX_ITEMS_SOLD"), {QStringLiteral("+SOLD_ON")}, 'D'},
        {QStringLiteral("IX_ITEMS_QTY"), {QStringLiteral("+QTY")}, 'D'}};
    items.foreignKeys.push_back({QStringLiteral("FK_ITEMS_CUST"),
                                 {QStringLiteral("CUST_ID")},
                                 QStringLiteral("APP"),
                                 QStringLiteral("CUSTOMERS"),
                                 QStringLiteral("PK_CUSTOMERS"),
                                 'C'});
    items.checks << QStringLiteral("(QTY >= 0)");
    items.compression = 'R';
    items.rowCompMode = 'A';
    d.tables.push_back(items);

    Table view = ddlTable(QStringLiteral("DDL"), QStringLiteral("V_ITEMS"), 'V');
    view.columns = {ddlColumn("ITEM_ID", "BIGINT", 8, false),
                    ddlColumn("NAME", "VARCHAR", 40, false)};
    view.viewText = QStringLiteral("CREATE VIEW DDL.V_ITEMS AS SELECT ITEM_ID, NAME FROM "
                                   "DDL.ITEMS WHERE QTY > 0");
    d.tables.push_back(view);

    auto alias = [&](const char* name, const char* base) {
        Table a = ddlTable(QStringLiteral("DDL"), QLatin1String(name), 'A');
        a.baseSchema = QStringLiteral("DDL");
        a.baseName = QLatin1String(base);
        d.tables.push_back(a);
    };
    alias("A_ITEMS", "ITEMS");
    alias("A_ITEMS_2", "A_ITEMS"); // an alias of an alias
    alias("A_V_ITEMS", "V_ITEMS");

    // Lower-case delimited names, and a name holding a double quote.
    Table lower = ddlTable(QStringLiteral("ddl_low"), QStringLiteral("orders"));
    lower.columns = {ddlColumn("id", "INTEGER", 4, false), ddlColumn("NOTE", "VARCHAR", 20, true)};
    lower.indexes = {{QStringLiteral("pk_orders"), {QStringLiteral("+id")}, 'P'},
                     {QStringLiteral("ix_note"), {QStringLiteral("+NOTE")}, 'D'}};
    d.tables.push_back(lower);
    Table quoted = ddlTable(QStringLiteral("DDL"), QStringLiteral("QUO\"TE"));
    quoted.columns = {ddlColumn("K", "INTEGER", 4, false)};
    quoted.indexes = {{QStringLiteral("IX_QUO\"TE"), {QStringLiteral("+K")}, 'U'}};
    d.tables.push_back(quoted);
}

} // namespace model

namespace writer {

namespace {

void ddlExec(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

const char* const kDdlOwner = "DB2INST1";

// One grant of table privileges: letters held (Y) and held with grant option (G).
struct DdlGrant {
    const char* grantee;
    const char* granteeType;
    const char* schema;
    const char* table;
    const char* held; // C control, A alter, D delete, I index, N insert, R ref, S select, U update
    const char* withOption; // the same letters, held WITH GRANT OPTION
};

// clang-format off
constexpr DdlGrant kDdlGrants[] = {
    {"APPUSER",     "U", "DDL", "ITEMS",   "SU", "N"},
    {"R_REPORTING", "R", "DDL", "ITEMS",   "",   "S"},
    {"PUBLIC",      "G", "DDL", "ITEMS",   "S",  ""},
    {"OPERATORS",   "G", "DDL", "ITEMS",   "",   "D"},
    {"SYSROLE_X",   "R", "DDL", "ITEMS",   "S",  ""},
    {"BATCHUSR",    "U", "DDL", "ITEMS",   "CS", ""},
    {"APPUSER",     "U", "DDL", "V_ITEMS", "S",  ""},
    {"R_REPORTING", "R", "DDL", "V_ITEMS", "",   "S"},
    {"APPUSER",     "U", "ddl_low", "orders", "S", ""},
};

constexpr std::pair<char, const char*> kDdlAuthColumns[] = {
    {'C', "CONTROLAUTH"}, {'A', "ALTERAUTH"}, {'D', "DELETEAUTH"}, {'I', "INDEXAUTH"},
    {'N', "INSERTAUTH"},  {'R', "REFAUTH"},   {'S', "SELECTAUTH"}, {'U', "UPDATEAUTH"}};
// clang-format on

void writeDdlGrants(sqlite3* db) {
    RowWriter w(db, QStringLiteral("SYSCAT.TABAUTH"));
    for (const DdlGrant& g : kDdlGrants) {
        w.set("GRANTOR", kDdlOwner)
            .set("GRANTORTYPE", "U")
            .set("GRANTEE", g.grantee)
            .set("GRANTEETYPE", g.granteeType)
            .set("TABSCHEMA", g.schema)
            .set("TABNAME", g.table);
        for (const auto& [letter, column] : kDdlAuthColumns) {
            const char* value = QByteArray(g.withOption).contains(letter) ? "G"
                                : QByteArray(g.held).contains(letter)     ? "Y"
                                                                          : "N";
            w.set(column, value);
        }
        w.insert();
    }
}

void writeDdlConstraints(sqlite3* db) {
    RowWriter constraints(db, QStringLiteral("SYSCAT.TABCONST"));
    RowWriter keys(db, QStringLiteral("SYSCAT.KEYCOLUSE"));
    RowWriter checks(db, QStringLiteral("SYSCAT.CHECKS"));
    auto constraint = [&](const char* name, const char* type, const char* enforced,
                          const char* queryOpt) {
        constraints.set("CONSTNAME", name)
            .set("TABSCHEMA", "DDL")
            .set("TABNAME", "ITEMS")
            .set("OWNER", kDdlOwner)
            .set("OWNERTYPE", "U")
            .set("TYPE", type)
            .set("ENFORCED", enforced)
            .set("CHECKEXISTINGDATA", "I")
            .set("ENABLEQUERYOPT", queryOpt)
            .set("DEFINER", kDdlOwner)
            .insert();
    };
    constraint("UQ_ITEMS_NAME_CODE", "U", "Y", "Y");
    keys.set("CONSTNAME", "UQ_ITEMS_NAME_CODE").set("TABSCHEMA", "DDL").set("TABNAME", "ITEMS");
    keys.set("COLNAME", "NAME").set("COLSEQ", 1).insert();
    keys.set("CONSTNAME", "UQ_ITEMS_NAME_CODE").set("TABSCHEMA", "DDL").set("TABNAME", "ITEMS");
    keys.set("COLNAME", "CODE").set("COLSEQ", 2).insert();
    // The check DB2 keeps for the generated column, and a functional dependency.
    constraint("SQL261201090000100", "K", "Y", "Y");
    checks.set("CONSTNAME", "SQL261201090000100")
        .set("OWNER", kDdlOwner)
        .set("OWNERTYPE", "U")
        .set("TABSCHEMA", "DDL")
        .set("TABNAME", "ITEMS")
        .set("TYPE", "S")
        .set("TEXT", "TOTAL = PRICE * QTY")
        .set("DEFINER", kDdlOwner)
        .insert();
    constraint("FD_ITEMS_CODE", "I", "N", "Y");
    // The foreign key is informational: not enforced, not used by the optimizer.
    ddlExec(db, QStringLiteral("UPDATE \"SYSCAT.TABCONST\" SET ENFORCED = 'N', "
                               "ENABLEQUERYOPT = 'N' WHERE CONSTNAME = 'FK_ITEMS_CUST'"));
}

void writeDdlIndexDetails(sqlite3* db) {
    // A clustering index, a compressed unique index with an include column, an index
    // without reverse scans; on the range-partitioned table, one nonpartitioned index.
    ddlExec(db, QStringLiteral(
                    "UPDATE \"SYSCAT.INDEXES\" SET INDEXTYPE = 'CLUS' WHERE INDSCHEMA = 'DDL' "
                    "AND INDNAME = 'IX_ITEMS_SOLD';"
                    "UPDATE \"SYSCAT.INDEXES\" SET COMPRESSION = 'Y', COLCOUNT = 2 WHERE "
                    "INDSCHEMA = 'DDL' AND INDNAME = 'UX_ITEMS_CODE';"
                    "UPDATE \"SYSCAT.INDEXES\" SET REVERSE_SCANS = 'N' WHERE INDSCHEMA = 'DDL' "
                    "AND INDNAME = 'IX_ITEMS_NAME';"
                    "UPDATE \"SYSCAT.COLUMNS\" SET IDENTITY = 'Y', GENERATED = 'A' "
                    "WHERE TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS' AND COLNAME = 'ITEM_ID';"
                    "UPDATE \"SYSCAT.COLUMNS\" SET GENERATED = 'A', "
                    "TEXT = 'AS (PRICE * QTY)' WHERE TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS' "
                    "AND COLNAME = 'TOTAL';"));
    RowWriter include(db, QStringLiteral("SYSCAT.INDEXCOLUSE"));
    include.set("INDSCHEMA", "DDL")
        .set("INDNAME", "UX_ITEMS_CODE")
        .set("COLNAME", "NAME")
        .set("COLSEQ", 2)
        .set("COLORDER", "I")
        .set("VIRTUAL", "N")
        .insert();
    RowWriter expression(db, QStringLiteral("SYSCAT.DATAPARTITIONEXPRESSION"));
    expression.set("TABSCHEMA", "DDL")
        .set("TABNAME", "ITEMS")
        .set("DATAPARTITIONKEYSEQ", 1)
        .set("DATAPARTITIONEXPRESSION", "SOLD_ON")
        .set("NULLSFIRST", "N")
        .insert();
    RowWriter partitions(db, QStringLiteral("SYSCAT.INDEXPARTITIONS"));
    for (const char* index : {"PK_ITEMS", "UX_ITEMS_CODE", "IX_ITEMS_NAME", "IX_ITEMS_SOLD"})
        partitions.set("INDSCHEMA", "DDL")
            .set("INDNAME", index)
            .set("TABSCHEMA", "DDL")
            .set("TABNAME", "ITEMS")
            .set("DATAPARTITIONID", 0)
            .set("INDCARD", 25000)
            .insert();
}

} // namespace

void writeDdlDetails(sqlite3* db) {
    writeDdlGrants(db);
    writeDdlConstraints(db);
    writeDdlIndexDetails(db);
}

} // namespace writer

} // namespace sample
