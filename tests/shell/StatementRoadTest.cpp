/*
 * Exercises ReadRows, ReadOne, ExecuteCommand and ExecuteDirectCommand against a fake driver, then
 * the SQL text helpers. FakeDriverScope supplies canned results keyed by exact statement text and
 * failures for chosen statements. It also keeps a journal of statements and counters of connects
 * and open sessions. ReadRows opens the connection and makes one row object per result row,
 * numbered from 0 through RowTraits::recordNumber. It fills rows by a lambda, a Bind table, or
 * both, and closes the connection afterwards, even when it throws, unless told
 * AfterRead::KeepOpen. The last tests check quoting and upper-casing of typed filter text,
 * timestamp parsing and the folding of typed names.
 */
#include "shell/StatementRoad.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shell/ReaderTemplate.h"
#include "shell/SqlText.h"
#include "tests/support/FakeDriver.h"

#include <gtest/gtest.h>

namespace {

// Row type for the reader tests; RECNO is filled by the reader through RowTraits, not by the fill
// lambdas.
struct TNumbered {
    int RECNO{};
    QString NAME;
    qint64 SIZE{};
    bool CHECKED{};
};

} // namespace

// Tells ReadRows which member takes the record number and which the mark. It sits outside the
// anonymous namespace because a specialization must be declared in the namespace of its primary
// template.
template <> struct RowTraits<TNumbered> {
    static constexpr auto recordNumber = &TNumbered::RECNO;
    static constexpr auto marked = &TNumbered::CHECKED;
    static constexpr const char* classKey = "TNumbered";
};

namespace {

// Each test gets a fresh fake driver and a connection with alias and credentials set but not open;
// the reads open it themselves.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setAlias(QStringLiteral("FAKEDB"));
        connection.setUser(QStringLiteral("db2inst1"));
        connection.setPassword(QStringLiteral("secret"));
    }
    // Declared before the connection, so it is built before and destroyed after it.
    FakeDriverScope fake;
    db::Connection connection;
};

// Three rows numbered 0 to 2. ds.text("name") finds column "NAME", so lookups ignore case. The
// null row gives an empty text and 0. The text "30" converts to 30. The connection is closed
// afterwards.
TEST_F(RoadTest, ReaderNumbersRowsAndClosesTheConnection) {
    fake->results["select NAME, SIZE from T with UR"] = {
        {"NAME", "SIZE"}, {{"A", 10}, {QVariant(), QVariant()}, {"C", "30"}}};
    auto rows = ReadRows<TNumbered>(connection, "select NAME, SIZE from T with UR",
                                    [](const db::Dataset& ds, TNumbered& r) {
                                        r.NAME = ds.text("name");
                                        r.SIZE = ds.integer("SIZE");
                                    });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->RECNO, 0);
    EXPECT_EQ(rows[2]->RECNO, 2);
    EXPECT_EQ(rows[1]->NAME, QString());
    EXPECT_EQ(rows[1]->SIZE, 0);
    EXPECT_EQ(rows[2]->SIZE, 30);
    EXPECT_FALSE(connection.isOpen());
}

// A result with columns but no rows gives an empty list, and the fill lambda is never called.
TEST_F(RoadTest, EmptyResultIsAnEmptyList) {
    fake->results["select NAME from T with UR"] = {{"NAME"}, {}};
    auto rows = ReadRows<TNumbered>(connection, "select NAME from T with UR",
                                    [](const db::Dataset&, TNumbered&) {});
    EXPECT_TRUE(rows.empty());
}

// "bogus" has no canned result, so the read throws DbError, yet the connection is closed with no
// session left open. The next read connects again, making two connects in all.
TEST_F(RoadTest, FailingReaderClosesAndNextReaderReopens) {
    EXPECT_THROW(ReadRows<TNumbered>(connection, "bogus", [](const db::Dataset&, TNumbered&) {}),
                 db::DbError);
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(fake->openSessions, 0);
    fake->results["select NAME from T with UR"] = {{"NAME"}, {{"X"}}};
    auto rows =
        ReadRows<TNumbered>(connection, "select NAME from T with UR",
                            [](const db::Dataset& ds, TNumbered& r) { r.NAME = ds.text("NAME"); });
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(fake->connects, 2);
}

// AfterRead::KeepOpen skips the close, so the caller owns closing the connection.
TEST_F(RoadTest, KeepOpenReaderLeavesTheConnectionOpen) {
    fake->results["select NAME from T with UR"] = {{"NAME"}, {{"X"}}};
    ReadRows<TNumbered>(
        connection, "select NAME from T with UR", [](const db::Dataset&, TNumbered&) {},
        AfterRead::KeepOpen);
    EXPECT_TRUE(connection.isOpen());
}

// Asking the dataset for a column the result lacks throws DbError instead of giving 0.
TEST_F(RoadTest, ReadingAnUnknownColumnFails) {
    fake->results["q"] = {{"NAME"}, {{"X"}}};
    EXPECT_THROW(ReadRows<TNumbered>(
                     connection, "q",
                     [](const db::Dataset& ds, TNumbered& r) { r.SIZE = ds.integer("SIZE"); }),
                 db::DbError);
}

// Row type for binding tables; EXTRA has no table entry and is filled only by the lambda.
struct TBound {
    QString NAME, PADDED;
    qint64 SIZE{};
    int COUNT{};
    double RATIO{}, WHOLE{};
    QDateTime WHEN;
    QString EXTRA;
};

// Each entry names a column, the member it fills and an optional mode. Trimmed strips blanks ("
// SYS  " gives "SYS"). Whole keeps the integer part (2.75 gives 2.0). RATIO is bound twice, once
// per member.
constexpr Bind<TBound> kBoundBinding[] = {
    {"NAME", &TBound::NAME},   {"PADDED", &TBound::PADDED, Read::Trimmed},
    {"SIZE", &TBound::SIZE},   {"COUNT", &TBound::COUNT},
    {"RATIO", &TBound::RATIO}, {"RATIO", &TBound::WHOLE, Read::Whole},
    {"WHEN", &TBound::WHEN},
};

// A binding table reads each column by name whatever the result's order and case, with the
// member's own conversion; the fill function after it adds what the table does not hold.
TEST_F(RoadTest, BindingTableFillsEveryRowByColumnName) {
    // Columns arrive lower-case and in another order than the table. "7" is text for an int, and
    // 1<<40 (1099511627776) needs the 64-bit member. The second row is null everywhere except
    // "extra".
    fake->results["b"] = {
        {"when", "ratio", "count", "size", "padded", "name", "extra"},
        {{"2026-12-12-10.28.38.000000", 2.75, "7", qint64(1) << 40, "  SYS  ", "A", "x"},
         {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "y"}}};
    auto rows =
        ReadRows<TBound>(connection, "b", kBoundBinding,
                         [](const db::Dataset& ds, TBound& r) { r.EXTRA = ds.text("EXTRA"); });
    ASSERT_EQ(rows.size(), 2u);
    const TBound& a = *rows[0];
    EXPECT_EQ(a.NAME, "A");
    EXPECT_EQ(a.PADDED, "SYS");
    EXPECT_EQ(a.SIZE, qint64(1) << 40);
    EXPECT_EQ(a.COUNT, 7);
    EXPECT_DOUBLE_EQ(a.RATIO, 2.75);
    EXPECT_DOUBLE_EQ(a.WHOLE, 2.0);
    // The DB2 timestamp form with a dash between date and time and dotted time parts is parsed
    // into a QDateTime.
    EXPECT_EQ(a.WHEN, QDateTime(QDate(2026, 12, 12), QTime(10, 28, 38)));
    EXPECT_EQ(a.EXTRA, "x");
    const TBound& b = *rows[1];
    // Null columns leave a null text, a zero number and an invalid date-time.
    EXPECT_TRUE(b.NAME.isNull());
    EXPECT_EQ(b.SIZE, 0);
    EXPECT_FALSE(b.WHEN.isValid());
    EXPECT_EQ(b.EXTRA, "y");
    EXPECT_FALSE(connection.isOpen());
}

// Equal texts of consecutive rows share their storage; a null text stays apart from an
// empty one.
TEST_F(RoadTest, BindingTableSharesRepeatedTextsKeepingNullsApart) {
    // Two equal texts, then empty, null and empty again, so sharing and null-versus-empty are both
    // exercised.
    fake->results["s"] = {{"NAME"}, {{"SYS"}, {"SYS"}, {""}, {QVariant()}, {""}, {"X"}}};
    constexpr Bind<TBound> kNameOnly[] = {{"NAME", &TBound::NAME}};
    auto rows = ReadRows<TBound>(connection, "s", kNameOnly);
    ASSERT_EQ(rows.size(), 6u);
    // Rows 0 and 1 point at the same character storage, so the repeated text is stored once.
    EXPECT_EQ(rows[0]->NAME.constData(), rows[1]->NAME.constData());
    EXPECT_TRUE(rows[2]->NAME.isEmpty() && !rows[2]->NAME.isNull());
    // A null between two empty texts stays null; the empty rows on either side stay empty but not
    // null.
    EXPECT_TRUE(rows[3]->NAME.isNull());
    EXPECT_TRUE(rows[4]->NAME.isEmpty() && !rows[4]->NAME.isNull());
    EXPECT_EQ(rows[5]->NAME, "X");
    EXPECT_EQ(rows[1]->NAME, "SYS");
}

// A column the statement lacks fails the read as a named read does, but only once a row
// arrives: an empty result stays an empty list.
TEST_F(RoadTest, BindingTableWithAMissingColumn) {
    // With no rows the missing columns are never looked up, so the read gives an empty list. With
    // one row it throws, and the connection is closed again. ReadOne on an empty result gives a
    // default-built TBound.
    fake->results["none"] = {{"NAME"}, {}};
    EXPECT_TRUE(ReadRows<TBound>(connection, "none", kBoundBinding).empty());
    fake->results["one"] = {{"NAME"}, {{"X"}}};
    EXPECT_THROW(ReadRows<TBound>(connection, "one", kBoundBinding), db::DbError);
    EXPECT_FALSE(connection.isOpen());
    const TBound missing = ReadOne<TBound>(connection, "none", kBoundBinding);
    EXPECT_TRUE(missing.NAME.isNull());
}

// On success the result string holds the statement itself, and the journal shows it was the last
// one sent.
TEST_F(RoadTest, ExecuteCommandResultIsTheStatementOnSuccess) {
    const QString statement = "GRANT SELECT ON TABLE \"A\".\"B\" TO USER JOE";
    QString result;
    ExecuteCommand(connection, statement, result);
    EXPECT_EQ(result, statement);
    EXPECT_EQ(fake->journal.last(), statement);
}

// On failure the result holds the driver's error text word for word.
TEST_F(RoadTest, ExecuteCommandResultIsTheErrorTextOnFailure) {
    const QString statement = "GRANT BOGUS";
    const QString error = "SQL0104N  An unexpected token \"BOGUS\" was found.  SQLSTATE=42601";
    fake->executeFailures[statement] = error;
    QString result;
    ExecuteCommand(connection, statement, result);
    EXPECT_EQ(result, error);
}

// A failure with an empty message becomes "unknown database error", so it can never equal the
// statement. ExecuteDirectCommand reports COMMANDRESULT 0 with a non-empty EXCEPTIONMSG.
TEST_F(RoadTest, FailureWithEmptyMessageIsNeverReportedAsSuccess) {
    const QString statement = "ALTER SOMETHING";
    fake->executeFailures[statement] = QString();
    QString result;
    ExecuteCommand(connection, statement, result);
    EXPECT_NE(result, statement);
    EXPECT_EQ(result, "unknown database error");
    const TCustomCommand outcome = ExecuteDirectCommand(connection, statement);
    EXPECT_EQ(outcome.COMMANDRESULT, 0);
    EXPECT_FALSE(outcome.EXCEPTIONMSG.isEmpty());
}

// A wrong password makes open throw a DbError whose message starts with the SQL30082N code, and
// the connection stays closed.
TEST_F(RoadTest, WrongPasswordFailsTheOpen) {
    connection.setPassword("nope");
    try {
        connection.open();
        // Reached only if open did not throw.
        FAIL() << "open succeeded";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().startsWith("SQL30082N"));
    }
    EXPECT_FALSE(connection.isOpen());
}

// ExactFilter upper-cases, doubles quotes and trims (" syscat " gives 'SYSCAT'). LikeFilter keeps
// the blanks, wraps the text in % and escapes %, _ and ! with '!'; "5%_!x'y" becomes
// '%5!%!_!!X''Y%'. É is taken as the capital of é, while ß, ſ and ı stay as they are.
TEST(SqlTextTest, FiltersQuoteTypedText) {
    struct Case {
        QString text, exact, like;
    } cases[] = {
        {" syscat ", " and TABSCHEMA = 'SYSCAT'", " and TABSCHEMA LIKE '% SYSCAT %' ESCAPE '!'"},
        {"o'neil", " and TABSCHEMA = 'O''NEIL'", " and TABSCHEMA LIKE '%O''NEIL%' ESCAPE '!'"},
        {"", " and TABSCHEMA = ''", " and TABSCHEMA LIKE '%%' ESCAPE '!'"},
        // The LIKE pattern takes the text literally: %, _ and the escape character escaped.
        {"5%_!x'y", " and TABSCHEMA = '5%_!X''Y'",
         " and TABSCHEMA LIKE '%5!%!_!!X''Y%' ESCAPE '!'"},
        // Upper case as DB2 folds it: a capital of another length in bytes is not taken.
        {QStringLiteral("ts_\u00e9 stra\u00dfe \u017f\u0131"),
         QStringLiteral(" and TABSCHEMA = 'TS_\u00c9 STRA\u00dfE \u017f\u0131'"),
         QStringLiteral(" and TABSCHEMA LIKE '%TS!_\u00c9 STRA\u00dfE \u017f\u0131%' ESCAPE '!'")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sql::ExactFilter("TABSCHEMA", c.text), c.exact);
        EXPECT_EQ(sql::LikeFilter("TABSCHEMA", c.text), c.like);
    }
}

// Microseconds are cut to milliseconds (.123456 gives 123 ms). Both the DB2 form and the ISO form
// with a space and colons parse, and a null or empty value gives an invalid date-time.
TEST(DatasetTest, ParsesDb2AndIsoTimestamps) {
    const QDateTime expected(QDate(2026, 12, 12), QTime(10, 28, 38, 123));
    EXPECT_EQ(db::Dataset::parseDateTime(QString("2026-12-12-10.28.38.123456")), expected);
    EXPECT_EQ(db::Dataset::parseDateTime(QString("2026-12-12 10:28:38.123")), expected);
    EXPECT_FALSE(db::Dataset::parseDateTime(QVariant()).isValid());
    EXPECT_FALSE(db::Dataset::parseDateTime(QString("")).isValid());
}

} // namespace

// DB2's rule for typed names, and the search that finds a name whatever its case.
TEST(SqlTextTest, TypedNamesFoldUnlessDelimitedAndSearchesIgnoreCase) {
    // Undelimited names are trimmed and upper-cased. Names in double quotes keep their case and
    // turn doubled quotes into one. A lone quote, the empty name and ß pass through unchanged.
    const std::pair<const char*, const char*> names[] = {
        {"wc_write", "WC_WRITE"},           {" App ", "APP"}, {"\"dev\"", "dev"},
        {" \"My \"\"X\"\"\" ", "My \"X\""}, {"\"", "\""},     {"", ""},
        {"stra\u00dfe", "STRA\u00dfE"},
    };
    for (const auto& [typed, stored] : names)
        EXPECT_EQ(sql::TypedName(QString::fromUtf8(typed)), QString::fromUtf8(stored)) << typed;
    // LikeAnyCase upper-cases the column with UPPER(), quotes the upper-cased text and wraps it in
    // % for a LIKE with the '!' escape.
    EXPECT_EQ(sql::LikeAnyCase("SCHEMANAME", "de'v"),
              "UPPER(SCHEMANAME) LIKE '%DE''V%' ESCAPE '!'");
}
