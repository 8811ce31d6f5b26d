// Foreign keys of every shape: across schemas, over several columns whose key order is not
// their column order, a self-reference, and check constraints; a table and constraints whose
// names hold single and double quotes. The model gives the tables and their primary keys;
// the foreign keys and checks are written here, their key columns out of key order.
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/SampleDatabase.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace sample {

namespace model {

namespace {

// Builds one column from C strings; nullable defaults to true, so each primary-key column below
// passes false explicitly.
Column referenceColumn(const char* name, const char* type, int length, bool nullable = true) {
    Column c;
    c.name = QLatin1String(name);
    c.type = QLatin1String(type);
    c.length = length;
    c.nullable = nullable;
    return c;
}

// Places every table in schema SALES and tablespace USERSPACE1 with a cardinality of 120; the
// primary key is moved in as the table's only index.
Table referenceTable(const QString& name, std::vector<Column> columns, Index primaryKey) {
    Table t;
    t.schema = QStringLiteral("SALES");
    t.name = name;
    t.tablespace = QStringLiteral("USERSPACE1");
    t.columns = std::move(columns);
    t.indexes = {std::move(primaryKey)};
    t.card = 120;
    return t;
}

} // namespace

// writeTableReferences and its final UPDATE statements name these three tables by schema and name,
// so renaming a table here means changing it in both places.
void addReferenceTables(Database& d) {
    // The key's order (country, then region) is not the columns' order.
    d.tables.push_back(referenceTable(QStringLiteral("REGIONS"),
                                      {referenceColumn("REGION_CODE", "CHAR", 3, false),
                                       referenceColumn("COUNTRY", "CHAR", 2, false),
                                       referenceColumn("NAME", "VARCHAR", 40)},
                                      {QStringLiteral("PK_REGIONS"),
                                       {QStringLiteral("+COUNTRY"), QStringLiteral("+REGION_CODE")},
                                       'P'}));
    // STORES holds the referencing column of each key written for it: COUNTRY and REGION_CODE for
    // REGIONS, MANAGER for HR.EMPLOYEE, and PARENT_STORE for STORES itself.
    d.tables.push_back(referenceTable(
        QStringLiteral("STORES"),
        {referenceColumn("STORE_ID", "INTEGER", 4, false),
         referenceColumn("REGION_CODE", "CHAR", 3), referenceColumn("MANAGER", "CHAR", 6),
         referenceColumn("COUNTRY", "CHAR", 2), referenceColumn("PARENT_STORE", "INTEGER", 4),
         referenceColumn("OPENED", "DATE", 4)},
        {QStringLiteral("PK_STORES"), {QStringLiteral("+STORE_ID")}, 'P'}));
    // The name holds both a single and a double quote; the closing UPDATE has to double the single
    // quote to match it in an SQL literal.
    d.tables.push_back(referenceTable(
        QStringLiteral("o'reilly \"stock\""),
        {referenceColumn("STOCK_ID", "INTEGER", 4, false),
         referenceColumn("STORE_ID", "INTEGER", 4), referenceColumn("QTY", "INTEGER", 4)},
        {QStringLiteral("PK_O'REILLY"), {QStringLiteral("+STOCK_ID")}, 'P'}));
}

} // namespace model

namespace writer {

namespace {

const char* const kReferenceOwner = "DB2INST1";
const char* const kReferenceTime = "2026-11-02 14:05:10.000000";

// One referential constraint; the position of each name in columns becomes its COLSEQ, counting
// from 1.
struct SampleForeignKey {
    const char* table; // in SALES
    const char* name;
    QStringList columns; // in key order
    const char* refSchema;
    const char* refTable;
    const char* refKey;
    const char* deleteRule; // A no action, C cascade, N set null, R restrict
    const char* updateRule; // A no action, R restrict
};

struct SampleCheck {
    const char* table; // in SALES
    const char* name;
    const char* text;
};

// Writes the SYSCAT.TABCONST row that both foreign keys (type F) and checks (type K) need. The
// schema is always SALES, and the one writer is reused for every constraint.
void writeReferenceConstraint(RowWriter& constraints, const char* table, const char* name,
                              const char* type) {
    constraints.set("CONSTNAME", QString::fromUtf8(name))
        .set("TABSCHEMA", "SALES")
        .set("TABNAME", QString::fromUtf8(table))
        .set("OWNER", kReferenceOwner)
        .set("OWNERTYPE", "U")
        .set("TYPE", type)
        .set("ENFORCED", "Y")
        .set("CHECKEXISTINGDATA", "I")
        .set("ENABLEQUERYOPT", "Y")
        .set("DEFINER", kReferenceOwner)
        .insert();
}

} // namespace

// For each foreign key, writes one TABCONST row, one KEYCOLUSE row per key column and one
// REFERENCES row. For each check, writes a TABCONST row and a CHECKS row. Then it sets the
// counters in SYSCAT.TABLES. Those UPDATE statements change nothing unless the SYSCAT.TABLES rows
// already exist.
void writeTableReferences(sqlite3* db) {
    // FK_STORES_MANAGER is the only key whose parent lies outside SALES; addReferenceTables does
    // not create HR.EMPLOYEE. FK_STORES_PARENT is the self-reference.
    const SampleForeignKey foreignKeys[] = {
        {"STORES",
         "FK_STORES_REGION",
         {"COUNTRY", "REGION_CODE"},
         "SALES",
         "REGIONS",
         "PK_REGIONS",
         "R",
         "A"},
        {"STORES", "FK_STORES_MANAGER", {"MANAGER"}, "HR", "EMPLOYEE", "PK_EMPLOYEE", "N", "A"},
        {"STORES", "FK_STORES_PARENT", {"PARENT_STORE"}, "SALES", "STORES", "PK_STORES", "C", "R"},
        {"o'reilly \"stock\"",
         "FK_\"STOCK\"_STORE",
         {"STORE_ID"},
         "SALES",
         "STORES",
         "PK_STORES",
         "C",
         "A"},
    };
    // Each check's text is stored as written, parentheses included.
    const SampleCheck checks[] = {
        {"STORES", "CK_STORES_ID", "(STORE_ID > 0)"},
        {"o'reilly \"stock\"", "CK_O'REILLY_QTY", "(QTY >= 0)"},
    };
    RowWriter constraints(db, QStringLiteral("SYSCAT.TABCONST"));
    RowWriter keys(db, QStringLiteral("SYSCAT.KEYCOLUSE"));
    RowWriter references(db, QStringLiteral("SYSCAT.REFERENCES"));
    RowWriter checkTexts(db, QStringLiteral("SYSCAT.CHECKS"));
    for (const SampleForeignKey& fk : foreignKeys) {
        // For FK_STORES_REGION the loop runs k = 1, then 0. It inserts REGION_CODE with COLSEQ 2
        // before COUNTRY with COLSEQ 1, so row order never matches key order.
        writeReferenceConstraint(constraints, fk.table, fk.name, "F");
        // Last key column first: only the key sequence gives the order.
        for (qsizetype k = fk.columns.size() - 1; k >= 0; --k)
            keys.set("CONSTNAME", QString::fromUtf8(fk.name))
                .set("TABSCHEMA", "SALES")
                .set("TABNAME", QString::fromUtf8(fk.table))
                .set("COLNAME", fk.columns[k])
                .set("COLSEQ", int(k + 1))
                .insert();
        // COLCOUNT is the number of key columns. PK_COLNAMES repeats the referencing columns, so
        // for the region key both lists read " COUNTRY REGION_CODE", with a leading blank.
        references.set("CONSTNAME", QString::fromUtf8(fk.name))
            .set("TABSCHEMA", "SALES")
            .set("TABNAME", QString::fromUtf8(fk.table))
            .set("OWNER", kReferenceOwner)
            .set("OWNERTYPE", "U")
            .set("REFKEYNAME", fk.refKey)
            .set("REFTABSCHEMA", fk.refSchema)
            .set("REFTABNAME", fk.refTable)
            .set("COLCOUNT", int(fk.columns.size()))
            .set("DELETERULE", fk.deleteRule)
            .set("UPDATERULE", fk.updateRule)
            .set("CREATE_TIME", kReferenceTime)
            // The catalog's own lists, blank-separated; the windows read KEYCOLUSE instead.
            .set("FK_COLNAMES", QStringLiteral(" ") + fk.columns.join(QLatin1Char(' ')))
            .set("PK_COLNAMES", QStringLiteral(" ") + fk.columns.join(QLatin1Char(' ')))
            .set("DEFINER", kReferenceOwner)
            .insert();
    }
    // Each check yields two rows: TABCONST type K and CHECKS type C.
    for (const SampleCheck& check : checks) {
        writeReferenceConstraint(constraints, check.table, check.name, "K");
        checkTexts.set("CONSTNAME", QString::fromUtf8(check.name))
            .set("OWNER", kReferenceOwner)
            .set("OWNERTYPE", "U")
            .set("TABSCHEMA", "SALES")
            .set("TABNAME", QString::fromUtf8(check.table))
            .set("CREATE_TIME", kReferenceTime)
            .set("TYPE", "C")
            .set("TEXT", check.text)
            .set("DEFINER", kReferenceOwner)
            .insert();
    }
    // The counts are set by hand from the arrays above. STORES has PARENTS 3 (its three keys) and
    // SELFREFS 1 (FK_STORES_PARENT). Its CHILDREN 2 are the self-reference and the stock table's
    // key. REGIONS is parent to one key, and the stock table has one parent and one check. Adding
    // or removing a key or check means changing these numbers as well.
    RunSampleScript(db, R"(UPDATE "SYSCAT.TABLES" SET PARENTS = 3, SELFREFS = 1, CHILDREN = 2,
                             CHECKCOUNT = 1 WHERE TABSCHEMA = 'SALES' AND TABNAME = 'STORES';
                           UPDATE "SYSCAT.TABLES" SET CHILDREN = 1 WHERE TABSCHEMA = 'SALES'
                             AND TABNAME = 'REGIONS';
                           UPDATE "SYSCAT.TABLES" SET PARENTS = 1, CHECKCOUNT = 1
                             WHERE TABSCHEMA = 'SALES' AND TABNAME = 'o''reilly "stock"')");
}

} // namespace writer

} // namespace sample
