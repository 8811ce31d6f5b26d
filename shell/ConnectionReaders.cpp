/*
 * Runs the single-value queries of the connect sequence on a given connection, each through
 * ReadValue with a field reader and a default. GetDb2Release and CanReadSnapshots catch a DbError
 * and turn it into a result of their own. IsUserInSysmonGroup and GetInstanceName let any error
 * reach their caller.
 */
#include "shell/ConnectionReaders.h"

#include "platform/db/DbError.h"
#include "shell/ReaderTemplate.h"
#include "shell/SqlText.h"

double GetDb2Release(db::Connection& connection, QString& status) {
    static const QString sql = QStringLiteral(
        "SELECT  CAST(PROD_RELEASE  AS  FLOAT) PROD_RELEASE FROM SYSIBMADM.ENV_PROD_INFO  "
        "FETCH FIRST 1 ROW ONLY WITH UR");
    try {
        // KeepOpen is passed only here: the checks that follow a successful release read use the
        // same connection.
        const double release = ReadValue<double>(
            connection, sql, [](const db::Dataset& ds) { return ds.real("PROD_RELEASE"); }, 0.0,
            AfterRead::KeepOpen);
        status = QStringLiteral("OK");
        return release;
    } catch (const db::DbError& error) {
        // A failed release read closes the connection, so the caller sees ReleaseUnknown on a
        // closed connection.
        connection.close();
        status = error.message();
        return ReleaseUnknown;
    }
}

bool IsUserInSysmonGroup(db::Connection& connection, const QString& user) {
    // The user name is typed text: it reaches the statement only as a quoted literal.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) MO FROM TABLE (SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID(") +
        sql::Quote(user) +
        QStringLiteral(")) AS T WHERE GROUP = (SELECT VALUE FROM  SYSIBMADM.DBMCFG WHERE "
                       "UPPER(NAME) = 'SYSMON_GROUP') WITH UR");
    // Only a count above zero counts as membership, so a count of 0 and the default 0 both give
    // false.
    return ReadValue<qint64>(
               connection, sql, [](const db::Dataset& ds) { return ds.integer("MO"); }, 0) > 0;
}

QString GetInstanceName(db::Connection& connection) {
    static const QString sql =
        QStringLiteral("SELECT INST_NAME FROM SYSIBMADM.ENV_INST_INFO AS T WITH UR");
    return ReadValue<QString>(
        connection, sql,
        [](const db::Dataset& ds) { return ds.text("INST_NAME").toUpper().trimmed(); }, QString());
}

bool CanReadSnapshots(db::Connection& connection) {
    static const QString sql =
        QStringLiteral("select 1  from  SYSIBMADM.SNAPAPPL_INFO  as T Fetch first 1 row only");
    try {
        // The value read is discarded: the result depends only on whether the query throws a
        // DbError.
        ReadValue<bool>(
            connection, sql, [](const db::Dataset&) { return true; }, true);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}
