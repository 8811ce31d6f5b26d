/*
 * Carries out WLM_CANCEL_ACTIVITY on the in-memory database model. It checks the argument count
 * and the caller's authority, then parses the three integer arguments the way DB2 casts strings.
 * Matching activities are removed on the database's partitions, and the application catalog
 * objects are rewritten from the model.
 */
#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/Statements.h"

#include <algorithm>

namespace sample {

namespace {

// A procedure argument of an integer parameter, as DB2 casts a string to it.
qint64 activityArgument(const QString& text, const char* type) {
    bool ok = false;
    // The text is trimmed first, so " 42 " parses. A failure gives DB2's -420 with SQLSTATE 22018,
    // naming the target type.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw errors::make(-420,
                           QStringLiteral("Invalid character found in a character string "
                                          "argument of the function \"%1\".")
                               .arg(QLatin1StringView(type)),
                           QStringLiteral("22018"));
    return value;
}

} // namespace

void wlmCancelActivity(SessionContext& s, const QStringList& args) {
    // A wrong argument count is reported as a missing routine, not as an argument error.
    if (args.size() != 3)
        throw errors::noRoutine(QStringLiteral("WLM_CANCEL_ACTIVITY"), QStringLiteral("PROCEDURE"));
    // DB2 10.1: DATAACCESS, DBADM, SQLADM or WLMADM, held in any of the session's ways.
    if (!grants::holdsDatabaseAuthority(
            s, {QStringLiteral("DATAACCESSAUTH"), QStringLiteral("DBADMAUTH"),
                QStringLiteral("SQLADMAUTH"), QStringLiteral("WLMADMAUTH")}))
        throw errors::notAuthorized(s.user, QStringLiteral("EXECUTE"),
                                    QStringLiteral("SYSPROC.WLM_CANCEL_ACTIVITY"));
    const qint64 handle = activityArgument(args[0], "BIGINT");
    const qint64 uow = activityArgument(args[1], "INTEGER");
    const qint64 activity = activityArgument(args[2], "INTEGER");
    model::Database& d = s.state.database;
    // The application handle must belong to a connected application.
    const bool connected =
        std::any_of(d.applications.begin(), d.applications.end(),
                    [&](const model::Application& a) { return a.handle == handle; });
    // The activity ends on every partition that reports it.
    auto& activities = d.activities;
    const auto end = std::remove_if(activities.begin(), activities.end(), [&](const auto& a) {
        return a.handle == handle && a.uow == uow && a.activity == activity &&
               d.partitions().contains(a.partition);
    });
    // end equal to activities.end() means nothing matched; that case and an unknown handle both
    // give -4702.
    if (!connected || end == activities.end())
        throw errors::make(-4702,
                           QStringLiteral("The activity specified by the activity identifier "
                                          "does not exist."),
                           QStringLiteral("5U035"));
    activities.erase(end, activities.end());
    // The catalog objects are rewritten from the model after the erase, so they no longer show the
    // cancelled activity.
    writer::rewriteApplicationObjects(s.state.db, d);
}

} // namespace sample
