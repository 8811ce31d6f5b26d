#include "shell/grid/TableGridColumns.h"

#include <gtest/gtest.h>

namespace {

RowList<TTable> Tables() {
    struct Seed {
        const char* schema;
        const char* name;
        const char* type;
        const char* property;
        const char* compression;
        const char* mode;
    };
    const Seed seeds[] = {
        {"SYSCAT", "TABLES", "VIEW", "", "", ""},
        {"APP", "ORDERS", "TABLE", "COLUMN ORG", "ROW", "ADAPTIVE"},
        {"APP", "orders_lower", "TABLE", "", "NO", ""},
        {"SALES", "ORDERS_ORDERS", "MQT TABLE", "", "VALUE & ROW", "STATIC"},
        {"", "", "", "", "", ""},
        {"HR", "STAFF", "ALIAS", "TABLE", "ROW", ""},
    };
    RowList<TTable> rows;
    for (const Seed& s : seeds) {
        auto row = std::make_unique<TTable>(NewTable());
        row->RECORDNUM = int(rows.size());
        row->TABSCHEMA = s.schema;
        row->TABNAME = s.name;
        row->T_TYPE = s.type;
        row->T_PROPERTY = s.property;
        row->COMPRESSION = s.compression;
        row->ROWCOMPMODE = s.mode;
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList Names(const DisplayList<TTable>& rows) {
    QStringList names;
    for (const TTable* row : rows)
        names << row->TABSCHEMA + '.' + row->TABNAME;
    return names;
}

// The index answers exactly what a scan of every row answers.
TEST(SearchIndexTest, AgreesWithTheRowScan) {
    const RowList<TTable> rows = Tables();
    SearchIndex<TTable> index(TableSearchFields());
    index.build(rows, 1);
    const char* searches[] = {"",
                              "sys",
                              "SYS.",
                              ".orders",
                              "app.ord",
                              "orders",
                              "ROW A",
                              "W ",
                              " ",
                              "TABLE",
                              "staff",
                              "x.y.z",
                              "S.S",
                              "ORDERS_ORDERS_ORDERS",
                              "\"HR\".\"STAFF\"",
                              "E & R",
                              "Lower"};
    for (const char* search : searches) {
        const QString text = QString::fromLatin1(search);
        EXPECT_EQ(Names(FilterTableList(index, text)), Names(FilterTableRows(rows, text)))
            << search;
    }
}

TEST(SearchIndexTest, Examples) {
    const RowList<TTable> rows = Tables();
    SearchIndex<TTable> index(TableSearchFields());
    index.build(rows, 1);
    EXPECT_EQ(Names(FilterTableList(index, "row a")), QStringList({"APP.ORDERS"}))
        << "compression and row compression mode are searched with their blank";
    EXPECT_EQ(Names(FilterTableList(index, "app.ord")), QStringList({"APP.ORDERS"}))
        << "lower-case row text is not matched";
    EXPECT_EQ(Names(FilterTableList(index, "sys.tab")), QStringList({"SYSCAT.TABLES"}));
    EXPECT_EQ(FilterTableList(index, "").size(), rows.size());
    EXPECT_TRUE(index.builtFor(1));
    EXPECT_FALSE(index.builtFor(2));
}

} // namespace
