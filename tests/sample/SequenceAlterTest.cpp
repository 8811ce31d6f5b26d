/*
 * Tests how the sample instance handles ALTER SEQUENCE, using APP.LINE_SEQ and APP.ORDER_SEQ. Each
 * statement goes through the fixture's rejection(), which returns the SQL error text or an empty
 * string. The resulting catalog state is read back from SYSCAT.SEQUENCES through column(). The
 * privilege checks reconnect as appuser, so they come after the cases that run under the default
 * user.
 */
#include "tests/sample/SampleFixture.h"

namespace {

class SequenceAlter : public SampleTest {
protected:
    // Returns the first cell of the first row, or a null QVariant when no APP sequence has that
    // name. Both the column and the name are pasted into the SQL text, so they must be plain
    // identifiers.
    QVariant column(const QString& name, const char* column) {
        const Result r = query(QStringLiteral("SELECT %1 FROM SYSCAT.SEQUENCES WHERE SEQSCHEMA = "
                                              "'APP' AND SEQNAME = '%2'")
                                   .arg(QLatin1String(column), name));
        return r.rows.empty() ? QVariant() : r.rows.front().front();
    }
};

TEST_F(SequenceAlter, RejectsWhatDb2Rejects) {
    const struct {
        const char* statement;
        const char* code;
    } cases[] = {
        {"ALTER SEQUENCE APP.NO_SUCH CYCLE", "SQL0204N"},
        {"ALTER SEQUENCE APP.LINE_SEQ", "SQL0104N"},
        {"ALTER SEQUENCE APP.LINE_SEQ RESTART WITH 32768", "SQL0846N"},
        {"ALTER SEQUENCE APP.LINE_SEQ INCREMENT BY -32769", "SQL0846N"},
        {"ALTER SEQUENCE APP.LINE_SEQ MINVALUE 10 MAXVALUE 9", "SQL0846N"},
        {"ALTER SEQUENCE APP.LINE_SEQ CACHE 1", "SQL0846N"},
        {"ALTER SEQUENCE APP.LINE_SEQ INCREMENT BY 1.5", "SQL0104N"},
        {"ALTER SEQUENCE APP.LINE_SEQ CYCLE NO CYCLE", "SQL0637N"},
        {"ALTER SEQUENCE APP.SQL261201090000000 CYCLE", "SQL20142N"},
        {"alter sequence app.line_seq no order cache 5 restart", ""},
    };
    // An empty expected code means the statement must succeed; otherwise the error only has to
    // start with the code, so the message text after it may vary.
    for (const auto& c : cases) {
        const QString error = rejection(QString::fromLatin1(c.statement));
        const QString code = QString::fromLatin1(c.code);
        EXPECT_TRUE(code.isEmpty() ? error.isEmpty() : error.startsWith(code))
            << c.statement << ": " << error.toStdString();
    }
    // APPUSER holds no ALTER privilege on ORDER_SEQ; on LINE_SEQ it does, and DB2 lets it.
    connect(QStringLiteral("appuser"), QStringLiteral("appuser"));
    EXPECT_TRUE(rejection(QStringLiteral("ALTER SEQUENCE APP.ORDER_SEQ CYCLE"))
                    .startsWith(QStringLiteral("SQL0551N")));
    EXPECT_EQ(rejection(QStringLiteral("ALTER SEQUENCE APP.LINE_SEQ CYCLE")), QString());
}

// The first statement is rejected as a whole, so its valid CACHE 7 clause must not land either;
// CACHE still reads 20.
TEST_F(SequenceAlter, ClausesApplyTogetherOrNotAtAll) {
    EXPECT_FALSE(
        rejection(QStringLiteral("ALTER SEQUENCE APP.LINE_SEQ CACHE 7 MINVALUE 40000")).isEmpty());
    EXPECT_EQ(column(QStringLiteral("LINE_SEQ"), "CACHE").toInt(), 20);
    // Descending after the statement: NO MAXVALUE is the start value, NO MINVALUE the
    // smallest SMALLINT.
    EXPECT_EQ(rejection(QStringLiteral(
                  "ALTER SEQUENCE APP.LINE_SEQ INCREMENT BY -1 NO MAXVALUE NO MINVALUE")),
              QString());
    EXPECT_EQ(column(QStringLiteral("LINE_SEQ"), "MAXVALUE").toLongLong(), 1);
    EXPECT_EQ(column(QStringLiteral("LINE_SEQ"), "MINVALUE").toLongLong(), -32768);
}

} // namespace
