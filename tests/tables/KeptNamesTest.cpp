#include "objects/DdlBuilders.h"
#include "shell/SqlText.h"
#include "storage/BufferPoolReaders.h"
#include "tables/DataPartitionReaders.h"
#include "tables/TableIndexReaders.h"
#include "tables/TableReaders.h"
#include "tables/TableStatusReaders.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/SampleSession.h"

#include <gtest/gtest.h>

namespace {

// Names DB2 keeps as delimited identifiers that trimming would turn into another object's
// (a trailing blank is not one: DB2 compares names as if padded with blanks).
const char* const kKeptNames[] = {" LEAD", "LEAD\n"};

// Names read from the catalog stay byte for byte from each reader to each statement: a
// table " LEAD" beside LEAD, a name ending in a line feed, a column with blanks.
class KeptNames : public SampleSessionTest {
protected:
    // DDL.ITEMS copied under `name`, with its index IX_ITEMS_QTY as `name` too and a
    // column " QTY " (QTY's copy) that DDL.ITEMS has not.
    static void copyItemsAs(const QString& name) {
        const char* items = "TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS'";
        CopyCatalogRows("SYSCAT.TABLES", items, "TABNAME = ?", {name});
        CopyCatalogRows("SYSCAT.COLUMNS", items, "TABNAME = ?", {name});
        CopyCatalogRows("SYSCAT.COLUMNS",
                        "TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS' AND "
                        "COLNAME = 'QTY'",
                        "TABNAME = ?, COLNAME = ' QTY ', COLNO = 99", {name});
        CopyCatalogRows("SYSCAT.INDEXES", "INDNAME = 'IX_ITEMS_QTY'", "TABNAME = ?, INDNAME = ?",
                        {name, name});
        CopyCatalogRows("SYSCAT.INDEXCOLUSE", "INDNAME = 'IX_ITEMS_QTY'",
                        "INDNAME = ?, COLNAME = ' QTY '", {name});
    }
    void SetUp() override {
        SampleSessionTest::SetUp();
        copyItemsAs(QStringLiteral("LEAD"));
        for (const char* name : kKeptNames)
            copyItemsAs(QString::fromLatin1(name));
    }
};

TEST_F(KeptNames, TableIndexAndColumnReadersKeepTheNames) {
    for (const char* kept : kKeptNames) {
        const QString name = QString::fromLatin1(kept);
        SCOPED_TRACE(kept);
        const RowList<TTable> tables = SearchTables(connection, "DDL", name, true, 10.1);
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0]->TABNAME, name);
        EXPECT_EQ(tables[0]->TABSCHEMA, "DDL");

        const RowList<TTableColumn> columns = GetTableColumnList(connection, "DDL", name);
        ASSERT_EQ(columns.size(), 9u);
        EXPECT_EQ(columns.back()->COLNAME, " QTY ");

        const RowList<TTableIndex> indexes = GetTableIndexList(connection, "DDL", name);
        QStringList names;
        for (const auto& index : indexes)
            names << index->INDXNAME;
        EXPECT_EQ(names, QStringList({name}));

        // The index's key column is found by its name as stored.
        const QStringList ddl = GetTableIndexDDL(connection, "DDL", name, false);
        EXPECT_TRUE(ddl.join('\n').contains(sql::Delimited(name) + " ON \"DDL\"." +
                                            sql::Delimited(name) + " (\" QTY \" ASC)"))
            << ddl.join('\n').toStdString();

        // Statements of one table name it and its column as stored.
        EXPECT_EQ(AggregateSql(Aggregate::Max, "DDL", name, " QTY ", QString()),
                  "select MAX(\" QTY \")   from \"DDL\"." + sql::Delimited(name) + "  with UR");
        EXPECT_TRUE(AdminTabInfoSql(" DDL", name, QString(), 0)
                        .contains("ADMIN_GET_TAB_INFO(' DDL', " + sql::Quote(name) + " ))"));
    }
}

// An index schema with blanks at either end is read as stored.
TEST_F(KeptNames, IndexSchemaIsReadAsStored) {
    CopyCatalogRows("SYSCAT.INDEXES", "INDNAME = 'IX_ITEMS_QTY' AND TABNAME = 'ITEMS'",
                    "INDSCHEMA = ?, INDNAME = ?", {" LEAD ", "IX_LEAD"});
    QStringList schemas;
    for (const auto& index : GetTableIndexList(connection, "DDL", "ITEMS"))
        if (index->INDXNAME == "IX_LEAD")
            schemas << index->INDXSCHEMA;
    EXPECT_EQ(schemas, QStringList({" LEAD "}));
}

// The delimiting rule: a name ending in a line feed or holding blanks is delimited, and
// the qualified name keeps the schema's blanks.
TEST_F(KeptNames, NamesAreDelimitedWhenAnyCharacterNeedsIt) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"LEAD", "LEAD"},         {"LEAD\n", "\"LEAD\n\""},
        {"\nLEAD", "\"\nLEAD\""}, {" LEAD", "\" LEAD\""},
        {"LEAD ", "\"LEAD \""},   {"LE\nAD", "\"LE\nAD\""},
        {"lead", "\"lead\""},     {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sql::Identifier(QString::fromLatin1(c.name)), QString::fromLatin1(c.written))
            << c.name;
    EXPECT_EQ(sql::QualifiedName(" DDL ", "LEAD\n"), "\" DDL \".\"LEAD\n\"");
    EXPECT_EQ(sql::QualifiedName("DDL", " LEAD"), "DDL.\" LEAD\"");
}

// Data partitions and buffer pools are read and looked up by their names as stored.
TEST_F(KeptNames, PartitionAndBufferPoolNamesAreKept) {
    CopyCatalogRows("SYSCAT.DATAPARTITIONS",
                    "TABSCHEMA = 'SALES' AND TABNAME = 'SALES_BY_YEAR' AND DATAPARTITIONID = 0",
                    "DATAPARTITIONNAME = ?, DATAPARTITIONID = 9", {" PART0\n"});
    QStringList partitions;
    for (const auto& p : GetDataPartitionList(connection, "SALES", "SALES_BY_YEAR"))
        partitions << p->DATAPARTITIONNAME;
    EXPECT_TRUE(partitions.contains(" PART0\n")) << partitions.join('|').toStdString();
    EXPECT_TRUE(partitions.contains("PART0"));

    CopyCatalogRows("SYSCAT.BUFFERPOOLS", "BPNAME = 'IBMDEFAULTBP'",
                    "BPNAME = ?, BUFFERPOOLID = 99", {" IBMDEFAULTBP"});
    const std::optional<TBufferPool> pool = GetBufferPool(connection, " IBMDEFAULTBP");
    ASSERT_TRUE(pool.has_value());
    EXPECT_EQ(pool->BPNAME, " IBMDEFAULTBP");
    EXPECT_EQ(pool->BUFFERPOOLID, 99);
    EXPECT_TRUE(BufferPoolListSql("BP ").contains(" where  BPNAME = 'BP ' with UR"));
    EXPECT_TRUE(BufferPoolHitRatioSql(" BP", -1).contains(" AND  BP_NAME = ' BP' "));
}

} // namespace
