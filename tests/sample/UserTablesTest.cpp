/*
 * Checks through the fixture's query and failure helpers that the sample's tables, views and
 * aliases answer with known row counts, that quoted lower-case names do not resolve to the
 * upper-case objects, and that every non-system table listed in the catalog can be counted.
 */
#include "SampleFixture.h"

// The sample's own tables hold rows, so readers can count and distribute them.
class UserTables : public SampleTest {};

TEST_F(UserTables, TablesViewsAndAliasesAnswer) {
    // Rows 0, 3, ..., 39 give 14 open orders out of 40; the last case counts the NODENUMBER groups
    // whose value lies between 0 and 3.
    const std::pair<const char*, int> cases[] = {
        {"SELECT COUNT(*) FROM APP.ORDERS", 40},
        {"SELECT COUNT(*) FROM \"APP\".\"ORDERS\"", 40},
        {"SELECT COUNT_BIG(*) FROM app.orders WITH UR", 40},
        {"SELECT COUNT(*) FROM SALES.ORDERS", 40},      // an alias of APP.ORDERS
        {"SELECT COUNT(*) FROM APP.V_OPEN_ORDERS", 14}, // STATUS = 'N': rows 0, 3, ... 39
        {"SELECT COUNT(*) FROM (SELECT NODENUMBER(ORDER_ID) P, COUNT(*) N FROM APP.ORDERS GROUP BY "
         "NODENUMBER(ORDER_ID)) AS X WHERE P BETWEEN 0 AND 3",
         4},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(query(QLatin1String(sql)).rows.at(0).at(0).toInt(), expected) << sql;
}

TEST_F(UserTables, QuotedLowerCaseNamesAreOtherNames) {
    EXPECT_TRUE(failure(QStringLiteral("SELECT COUNT(*) FROM \"app\".\"orders\""))
                    .startsWith(QStringLiteral("SQL0204N  \"app.orders\" is an undefined name.")));
}

TEST_F(UserTables, CatalogDescribesTheTablesThatAnswer) {
    // Every table of the catalog outside the system schemas answers a query.
    const auto tables = query(QStringLiteral(
        "SELECT TABSCHEMA, TABNAME FROM SYSCAT.TABLES WHERE TYPE IN ('T', 'V', 'A') AND TABSCHEMA "
        "NOT LIKE 'SYS%'"));
    ASSERT_FALSE(tables.rows.empty());
    for (const auto& row : tables.rows) {
        // Doubling embedded double quotes keeps a name that contains one inside its delimited
        // identifier.
        auto delimited = [](QString name) { return name.replace('"', QStringLiteral("\"\"")); };
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\".\"%2\"")
                                .arg(delimited(row[0].toString()), delimited(row[1].toString()));
        // An empty failure message means the count ran.
        EXPECT_EQ(failure(sql), QString()) << sql.toStdString();
    }
}
