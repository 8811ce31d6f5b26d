#include "WlmWindowFixture.h"
#include "platform/db/DbError.h"

namespace {

// What the sample instance does with ALTER WORKLOAD and ALTER WORK CLASS SET sent directly.
class WlmAlterTest : public WlmWindowTest {
protected:
    // The error text of a statement, empty when it ran.
    QString run(const QString& statement) {
        try {
            connection.executeDirect(statement);
        } catch (const db::DbError& error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(WlmAlterTest, RejectsWhatDb2Rejects) {
    const std::pair<const char*, const char*> cases[] = {
        {"alter workload NO_SUCH COLLECT ACTIVITY METRICS BASE", "SQL0204N"},
        {"alter workload WL_BATCH", "SQL0104N"},
        {"alter workload WL_BATCH WITH DETAILS", "SQL0104N"},
        {"alter workload WL_BATCH COLLECT UNIT OF WORK DATA PACKAGE LIST", "SQL0104N"},
        {"alter workload WL_BATCH COLLECT DEADLOCK DATA NONE", "SQL0104N"},
        {"alter workload wl_batch_x DISABLE", "SQL0204N"},
        {"alter workload \"wl_batch\" DISABLE", "SQL0204N"},
        {"alter workload SYSDEFAULTADMWORKLOAD DISABLE", "SQL0607N"},
        {"alter workload SYSDEFAULTADMWORKLOAD DISALLOW DB ACCESS", "SQL0607N"},
        {"ALTER WORK CLASS SET NO_SET ALTER WORK CLASS  WC_DDL POSITION LAST", "SQL0204N"},
        {"ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS  WC_DDL ", "SQL0104N"},
        {"ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS  WC_DDL FOR CARDINALITY FROM 1 TO 2",
         "SQL0109N"},
        {"ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS  WC_DDL POSITION BEFORE NO_CLASS",
         "SQL0204N"},
    };
    for (const auto& [statement, code] : cases)
        EXPECT_TRUE(run(QString::fromLatin1(statement)).startsWith(QLatin1String(code)))
            << statement << ": " << run(QString::fromLatin1(statement)).toStdString();
    EXPECT_EQ(workload(QStringLiteral("SYSDEFAULTADMWORKLOAD"))->ENABLED, QStringLiteral("Y"));
}

TEST_F(WlmAlterTest, AUserWithoutWlmAuthorityGetsSql0551N) {
    login(QStringLiteral("monitor"));
    EXPECT_TRUE(run("alter workload WL_BATCH DISABLE").startsWith(QLatin1String("SQL0551N")));
    EXPECT_TRUE(run("ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS WC_DDL POSITION LAST")
                    .startsWith(QLatin1String("SQL0551N")));
    EXPECT_EQ(workload(QStringLiteral("WL_BATCH"))->ENABLED, QStringLiteral("Y"));
}

TEST_F(WlmAlterTest, SeveralClausesInOneStatementAndOtherUnits) {
    EXPECT_EQ(run("ALTER WORKLOAD wl_etl ENABLE ALLOW DB ACCESS COLLECT LOCK WAIT DATA FOR LOCKS "
                  "WAITING MORE THAN 2 SECONDS WITH HISTORY AND VALUES"),
              QString());
    const auto etl = workload(QStringLiteral("WL_ETL"));
    EXPECT_EQ(etl->ENABLED, QStringLiteral("Y"));
    EXPECT_EQ(etl->ALLOWACCESS, QStringLiteral("Y"));
    EXPECT_EQ(etl->COLLECTLOCKWAIT, QStringLiteral("V"));
    EXPECT_EQ(etl->LOCKWAITVALUE, 2000);
}

} // namespace
