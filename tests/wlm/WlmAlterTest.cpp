/*
 * Sends ALTER WORKLOAD and ALTER WORK CLASS SET statements straight through the fixture's
 * connection to the sample instance, and checks the SQL error code each yields and what the
 * catalog holds afterwards. The run helper turns a db::DbError into its message and a success into
 * an empty string, so one comparison covers both outcomes. Tests switch users with login between
 * grants and statements. The authority test resets the instance before each case so grants made in
 * one case do not carry into the next.
 */
#include "WlmWindowFixture.h"
#include "platform/db/DbError.h"

#include <vector>

namespace {

// What the sample instance does with ALTER WORKLOAD and ALTER WORK CLASS SET sent directly.
class WlmAlterTest : public WlmWindowTest {
protected:
    // The error text of a statement, empty when it ran.
    QString run(const QString& statement) {
        // executeDirect sends the text as written; any failure reported as db::DbError is returned
        // as its message.
        try {
            connection.executeDirect(statement);
        } catch (const db::DbError& error) {
            return error.message();
        }
        // An empty string is the only sign of success, so callers compare with QString() or check
        // a prefix.
        return {};
    }
};

TEST_F(WlmAlterTest, RejectsWhatDb2Rejects) {
    // Each statement is paired with the SQL code its error message must begin with: unknown or
    // delimited-lower-case names give SQL0204N, incomplete or unsupported clauses SQL0104N, the
    // system default admin workload SQL0607N, and a cardinality range on WC_DDL SQL0109N.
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
    // The second run inside the failure message is evaluated only when the expectation fails, and
    // then sends the statement again just to print its text.
    for (const auto& [statement, code] : cases)
        EXPECT_TRUE(run(QString::fromLatin1(statement)).startsWith(QLatin1String(code)))
            << statement << ": " << run(QString::fromLatin1(statement)).toStdString();
    // The refused DISABLE and DISALLOW left the default admin workload enabled.
    EXPECT_EQ(workload(QStringLiteral("SYSDEFAULTADMWORKLOAD"))->ENABLED, QStringLiteral("Y"));
}

// The monitor user has no WLM authority: both statement kinds are refused with SQL0551N and
// WL_BATCH stays enabled.
TEST_F(WlmAlterTest, AUserWithoutWlmAuthorityGetsSql0551N) {
    login(QStringLiteral("monitor"));
    EXPECT_TRUE(run("alter workload WL_BATCH DISABLE").startsWith(QLatin1String("SQL0551N")));
    EXPECT_TRUE(run("ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS WC_DDL POSITION LAST")
                    .startsWith(QLatin1String("SQL0551N")));
    EXPECT_EQ(workload(QStringLiteral("WL_BATCH"))->ENABLED, QStringLiteral("Y"));
}

// ALTER WORK CLASS SET needs DBADM or WLMADM, held by the user, its groups or its roles; a
// grant to a group named like the user or to a user named like its group does not count.
TEST_F(WlmAlterTest, WhoMayAlterAWorkClassSet) {
    // One authority setup: a label for the trace, the grants to run as db2inst1, and whether
    // appuser may then move WC_DDL.
    struct Case {
        const char* what;
        std::vector<const char*> grants; // run as db2inst1
        bool allowed;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"WLMADM", {"GRANT WLMADM ON DATABASE TO USER APPUSER"}, true},
        {"DBADM", {"GRANT DBADM ON DATABASE TO USER APPUSER"}, true},
        {"WLMADM to the user's group", {"GRANT WLMADM ON DATABASE TO GROUP STAFF"}, true},
        {"WLMADM through a role",
         {"CREATE ROLE R_WLM", "GRANT WLMADM ON DATABASE TO ROLE R_WLM",
          "GRANT ROLE R_WLM TO USER APPUSER"},
         true},
        {"SQLADM", {"GRANT SQLADM ON DATABASE TO USER APPUSER"}, false},
        {"WLMADM to a group named like the user",
         {"GRANT WLMADM ON DATABASE TO GROUP APPUSER"},
         false},
        {"WLMADM to a user named like the user's group",
         {"GRANT WLMADM ON DATABASE TO USER STAFF"},
         false},
    };
    // Reads WC_DDL's evaluation order in WCS_SITE from the catalog, -1 if the row is missing.
    const auto order = [this] {
        db::Dataset ds = connection.openQuery(QStringLiteral(
            "SELECT EVALUATIONORDER FROM SYSCAT.WORKCLASSES WHERE WORKCLASSSETNAME = 'WCS_SITE' "
            "AND WORKCLASSNAME = 'WC_DDL'"));
        return ds.eof() ? -1 : ds.value(QStringLiteral("EVALUATIONORDER")).toInt();
    };
    // The exact refusal text, compared whole so the user, the operation and the object named in it
    // are all checked.
    const QString refused =
        QStringLiteral("SQL0551N  \"APPUSER\" does not have the required authorization or "
                       "privilege to perform operation \"ALTER WORK CLASS SET\" on object "
                       "\"WCS_SITE\".  SQLSTATE=42501");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh instance per case drops the grants, roles and order change of the case before.
        sample::SampleInstance::instance().reset();
        login(QStringLiteral("db2inst1"));
        const int before = order();
        // WC_DDL must start below 7 so that a successful POSITION LAST changes its order, which is
        // how the check at the end tells an allowed case from a refused one.
        ASSERT_LT(before, 7); // WC_DDL is not last of the seven classes
        for (const char* grant : c.grants)
            ASSERT_EQ(run(QLatin1String(grant)), QString()) << grant;
        // The grants above were made as db2inst1; the statement is sent as appuser.
        login(QStringLiteral("appuser"));
        EXPECT_EQ(run("ALTER WORK CLASS SET WCS_SITE ALTER WORK CLASS WC_DDL POSITION LAST"),
                  c.allowed ? QString() : refused);
        // Allowed: WC_DDL becomes 7, the last of seven. Refused: its order is what it was before.
        EXPECT_EQ(order(), c.allowed ? 7 : before);
    }
}

// Several clauses in one statement all take effect; the ordinary identifier wl_etl folds to
// WL_ETL.
TEST_F(WlmAlterTest, SeveralClausesInOneStatementAndOtherUnits) {
    EXPECT_EQ(run("ALTER WORKLOAD wl_etl ENABLE ALLOW DB ACCESS COLLECT LOCK WAIT DATA FOR LOCKS "
                  "WAITING MORE THAN 2 SECONDS WITH HISTORY AND VALUES"),
              QString());
    const auto etl = workload(QStringLiteral("WL_ETL"));
    EXPECT_EQ(etl->ENABLED, QStringLiteral("Y"));
    EXPECT_EQ(etl->ALLOWACCESS, QStringLiteral("Y"));
    EXPECT_EQ(etl->COLLECTLOCKWAIT, QStringLiteral("V"));
    // The lock wait given as 2 seconds is kept in milliseconds: 2 × 1000 = 2000.
    EXPECT_EQ(etl->LOCKWAITVALUE, 2000);
}

} // namespace
