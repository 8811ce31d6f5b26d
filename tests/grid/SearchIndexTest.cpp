/*
 * Checks that a SearchIndex built from TableSearchFields returns, for each search text, the same
 * rows in the same order as FilterTableRows, which scans every row, and checks some expected
 * results directly. The rows come from three sources: a few hand-written seeds, 3000 patterned
 * rows, and names built from a seeded random generator. Each result goes through Names, so a
 * difference in order fails the test just as a missing row does. Each index is built with the
 * number 1, and builtFor later reports that number back.
 */
#include "shell/grid/TableGridColumns.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The six seeds cover a view, a lower-case name, a name holding its own word twice, a wholly blank
// row, an alias, and a compression value with blanks and an ampersand.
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
        // rows.size() is read before push_back, so the numbers run from 0 for the first seed to 5
        // for the last.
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

// Joins schema and name with a dot, so the blank seed row appears as "." in the results.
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
    // Includes empty and blank texts, dots at either end, a text with two dots, a needle longer
    // than any stored name, quoted names whole and in part, an empty quoted name, and mixed case.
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
                              "\"APP\".ord",
                              "\"orders_lower\"",
                              "\"ORDERS\"",
                              "app.\"ORDERS",
                              "\"\"",
                              "\"\".orders",
                              "APP.\"\"",
                              "E & R",
                              "Lower"};
    for (const char* search : searches) {
        const QString text = QString::fromLatin1(search);
        // The search is the message, so a failure names the text that disagreed.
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
    EXPECT_EQ(Names(FilterTableList(index, "app.ord")),
              QStringList({"APP.ORDERS", "APP.orders_lower"}))
        << "names are found whatever the case stored or typed";
    // Matches "orders_lower" only, regardless of case: upper-cased, "ORDERS_LOWER" holds "S_LOW".
    EXPECT_EQ(Names(FilterTableList(index, "S_LOW")), QStringList({"APP.orders_lower"}));
    // The part before the dot is matched against the schema ("sys" within SYSCAT) and the part
    // after it against the name ("tab" within TABLES).
    EXPECT_EQ(Names(FilterTableList(index, "sys.tab")), QStringList({"SYSCAT.TABLES"}));
    EXPECT_EQ(Names(FilterTableList(index, "\"ORDERS\"")), QStringList({"APP.ORDERS"}))
        << "a delimited name is the whole name, as written";
    EXPECT_EQ(Names(FilterTableList(index, "\"APP\".\"orders_lower\"")),
              QStringList({"APP.orders_lower"}));
    // An empty search keeps all six rows.
    EXPECT_EQ(FilterTableList(index, "").size(), rows.size());
    EXPECT_EQ(Names(FilterTableList(index, "\"\"")), QStringList({"."}))
        << "an empty delimited name is no text to search for but a name, as Enter reads it";
    // builtFor answers true only for the number given to build.
    EXPECT_TRUE(index.builtFor(1));
    EXPECT_FALSE(index.builtFor(2));
}

// Many rows, so that each way of keeping a field is taken: few distinct values (types,
// schemas), many Latin-1 names, names beyond Latin-1, names holding U+0000.
RowList<TTable> ManyTables(bool wide, bool nulls) {
    // Rows are picked by remainder: schema by i % 5, word by i % 6, type by i % 4. For example,
    // row 12 is SALES.ORDERS12 of type TABLE.
    const char* schemas[] = {"SYSCAT", "APP", "SALES", "HR", "ÄPP"};
    const char* types[] = {"TABLE", "VIEW", "MQT TABLE", "ALIAS"};
    const char* words[] = {"ORDERS", "orders", "STAFF", "ROW", "TAB", "ÖL"};
    RowList<TTable> rows;
    for (int i = 0; i < 3000; ++i) {
        auto row = std::make_unique<TTable>(NewTable());
        row->RECORDNUM = i;
        row->TABSCHEMA = QString::fromUtf8(schemas[i % 5]);
        // The appended index makes every name distinct.
        row->TABNAME = QString::fromUtf8(words[i % 6]) + QString::number(i);
        // Every seventh row gains a character beyond Latin-1, so the whole set needs more than one
        // byte a character.
        if (wide && i % 7 == 0)
            row->TABNAME += QStringLiteral("表");
        if (nulls && i % 11 == 0)
            row->TABNAME += QChar(0) + QStringLiteral("HIDDEN");
        row->T_TYPE = QString::fromUtf8(types[i % 4]);
        // Rows whose index is divisible by 3 get an empty compression and even rows an empty mode,
        // so both blank and filled values appear.
        row->COMPRESSION = i % 3 ? "ROW" : "";
        row->ROWCOMPMODE = i % 2 ? "ADAPTIVE" : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(SearchIndexTest, AgreesWithTheRowScanOnManyRows) {
    const char* searches[] = {"",   "ORD",  "1",      "12",   "ORDERS12", "ÖL",
                              "表", "S1表", "HIDDEN", "APP.", "ÄPP.ORD",  "SYS.STAFF",
                              "W ", "VIEW", "E",      "Z",    "99"};
    // All four combinations are tried, each with a fresh index.
    for (bool wide : {false, true})
        for (bool nulls : {false, true}) {
            const RowList<TTable> rows = ManyTables(wide, nulls);
            SearchIndex<TTable> index(TableSearchFields());
            index.build(rows, 1);
            for (const char* search : searches) {
                SCOPED_TRACE(testing::Message()
                             << search << (wide ? " wide" : "") << (nulls ? " nulls" : ""));
                // The searches hold non-ASCII source text such as ÖL and 表, which is why fromUtf8
                // is used.
                const QString text = QString::fromUtf8(search);
                EXPECT_EQ(Names(FilterTableList(index, text)), Names(FilterTableRows(rows, text)));
            }
        }
}

// Names of a small alphabet and every length, so that hits fall on every position of
// the scan's 16-byte blocks, at the very end of the text, in empty and in adjacent rows,
// and needles are longer than a block.
TEST(SearchIndexTest, RandomNamesAgreeWithTheRowScan) {
    // A fixed seed makes every run draw the same names and needles.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("Ab_c");
    auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[int(random() % 4)];
        return text;
    };
    RowList<TTable> rows;
    for (int i = 0; i < 2000; ++i) {
        auto row = std::make_unique<TTable>(NewTable());
        row->RECORDNUM = i;
        row->TABSCHEMA = QStringLiteral("S");
        // Lengths run from 0 to 40, so some rows have empty names.
        row->TABNAME = randomText(int(random() % 41));
        rows.push_back(std::move(row));
    }
    // The last row gets a fixed 29-character name ending in "end". Needles such as "_END" and "D"
    // can then match only at the very end of the text, since the alphabet has no D. The extra X
    // makes the last needle match no row at all.
    rows.back()->TABNAME = QStringLiteral("AAAABBBBCCCC____ABCABCABC_end");
    SearchIndex<TTable> index(TableSearchFields());
    index.build(rows, 1);
    std::vector<QString> needles = {"_END", "D", "ABCABCABC_END", "AAAABBBBCCCC____ABCABCABC_END",
                                    "AAAABBBBCCCC____ABCABCABC_ENDX"};
    for (int i = 0; i < 300; ++i) {
        const QString& name = rows[random() % rows.size()]->TABNAME;
        const int length = 1 + int(random() % 24);
        // A needle cut from a name has at least that row as a hit. Where the name is too short,
        // random text of the wanted length is used instead.
        needles.push_back(name.size() >= length
                              ? name.mid(qsizetype(random() % (name.size() - length + 1)), length)
                              : randomText(length));
    }
    for (int i = 0; i < int(needles.size()); ++i) {
        // Odd-numbered needles are lower-cased, to check that matching ignores case.
        const QString needle = i % 2 ? needles[std::size_t(i)].toLower() : needles[std::size_t(i)];
        const QStringList found = Names(FilterTableList(index, needle));
        EXPECT_EQ(found, Names(FilterTableRows(rows, needle))) << needle.toStdString();
        // Counts hits directly on the upper-cased names. Looking at TABNAME alone is enough here
        // because no needle can hold an S or a dot.
        qsizetype holding = 0;
        for (const auto& row : rows)
            holding += row->TABNAME.toUpper().contains(needle.toUpper()) ? 1 : 0;
        EXPECT_EQ(found.size(), holding) << needle.toStdString();
    }
}

// Names are found whatever the case stored or typed, in each way a field is kept: one
// byte a character (Latin-1 letters beyond ASCII too), and two where a name is beyond
// Latin-1 or folds beyond it (ÿ to Ÿ).
TEST(SearchIndexTest, FindsNamesWhateverTheirCase) {
    struct Case {
        const char* search;
        QStringList found;
    };
    // "x.c" finds nothing because every schema is S; "s.É" finds café through its schema and its
    // upper-cased accent.
    const Case latin1Cases[] = {
        {"CAFÉ", {"S.café"}},    {"ünï", {"S.ÜNÏcode"}},
        {"straß", {"S.Straße"}}, {"MIXEDcase", {"S.mixedCase"}},
        {"CAF", {"S.café"}},     {"ÏCODE", {"S.ÜNÏcode"}},
        {"s.É", {"S.café"}},     {"x.c", {}},
    };
    // The wide pass adds ÿes, whose upper case Ÿ lies beyond Latin-1, and a name starting with 表.
    // The Latin-1 expectations must still hold when names are kept two bytes a character.
    for (bool wide : {false, true}) {
        RowList<TTable> rows;
        QStringList names = {"café", "ÜNÏcode", "Straße", "mixedCase"};
        if (wide)
            names << QStringLiteral("ÿes") << QStringLiteral("表lower");
        for (const QString& name : names) {
            auto row = std::make_unique<TTable>(NewTable());
            row->TABSCHEMA = QStringLiteral("S");
            row->TABNAME = name;
            rows.push_back(std::move(row));
        }
        SearchIndex<TTable> index(TableSearchFields());
        index.build(rows, 1);
        for (const Case& c : latin1Cases) {
            const QString search = QString::fromUtf8(c.search);
            EXPECT_EQ(Names(FilterTableList(index, search)), c.found) << c.search << wide;
            // The scan is also held to the expected rows, not only to agreement with the index.
            EXPECT_EQ(Names(FilterTableRows(rows, search)), c.found) << c.search << wide;
        }
        if (wide) {
            // Both the upper and lower form of ÿ find the same row.
            EXPECT_EQ(Names(FilterTableList(index, "ŸE")), QStringList({"S.ÿes"}));
            EXPECT_EQ(Names(FilterTableList(index, "ÿE")), QStringList({"S.ÿes"}));
            EXPECT_EQ(Names(FilterTableList(index, "表LOW")), QStringList({"S.表lower"}));
        }
    }
}

} // namespace
