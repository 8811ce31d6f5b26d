#include "platform/sample/RoutineAdmin.h"

#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/SampleDatabase.h"
#include "platform/sample/State.h"
#include "platform/sample/Statements.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

// The SQLite table behind a catalog view.
QString radmTable(const char* view) {
    const catalog::ObjectDef* def = catalog::findObject(QLatin1String(view));
    return QLatin1Char('"') + (def ? def->name : QLatin1String(view)) + QLatin1Char('"');
}

// Runs one statement with text parameters; returns the first column of every row.
QStringList radmRun(sqlite3* db, const QString& sql, const QStringList& parameters) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < parameters.size(); ++i) {
        const QByteArray value = parameters[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    QStringList rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (step != SQLITE_DONE)
        throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db)));
    return rows;
}

QString radmNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz000"));
}

struct RadmRoutineKey {
    QString schema;
    QString name;
};

// 'schema.name' of the three-argument form; the schema defaults to the session user.
RadmRoutineKey radmSplitName(const SessionContext& s, const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() == 1)
        return {s.user, parts[0]};
    return {parts.first(), parts.last()};
}

// DB2 lets a routine be rebound or revalidated by a holder of DBADM, by the holder of
// ALTERIN on its schema and by its owner; anyone else gets SQL0551N.
void radmRequireAuthority(const SessionContext& s, const QString& operation, const QString& schema,
                          const QString& name, const QStringList& specificNames) {
    // Held by the user, a group of it, PUBLIC or a role of any of them.
    if (grants::holdsDbadmOrAlterIn(s, schema))
        return;
    bool ownsAll = !specificNames.isEmpty();
    for (const QString& specificName : specificNames)
        ownsAll = ownsAll &&
                  radmRun(s.state.db,
                          QStringLiteral("SELECT TRIM(OWNER) FROM %1 WHERE ROUTINESCHEMA = ?1 AND "
                                         "SPECIFICNAME = ?2")
                              .arg(radmTable("SYSCAT.ROUTINES")),
                          {schema, specificName})
                      .contains(s.user);
    if (!ownsAll)
        throw errors::notAuthorized(s.user, operation, schema + QLatin1Char('.') + name);
}

} // namespace

void rebindRoutinePackage(SessionContext& s, const QStringList& args) {
    if (args.size() != 3 && args.size() != 5)
        throw errors::noRoutine(QStringLiteral("REBIND_ROUTINE_PACKAGE"),
                                QStringLiteral("PROCEDURE"));
    const QString type = args[0].trimmed().toUpper();
    const RadmRoutineKey key =
        args.size() == 5 ? RadmRoutineKey{args[1], args[3]} : radmSplitName(s, args[1]);
    const bool bySpecificName = type.startsWith(QLatin1Char('S'));
    const QString routineType =
        type.endsWith(QLatin1Char('F')) ? QStringLiteral("F") : QStringLiteral("P");
    const QString nameColumn =
        bySpecificName ? QStringLiteral("SPECIFICNAME") : QStringLiteral("ROUTINENAME");
    const QStringList specific =
        radmRun(s.state.db,
                QStringLiteral("SELECT SPECIFICNAME FROM %1 WHERE ROUTINESCHEMA = ?1 AND %2 = ?2 "
                               "AND ROUTINETYPE = ?3")
                    .arg(radmTable("SYSCAT.ROUTINES"), nameColumn),
                {key.schema, key.name, routineType});
    if (specific.isEmpty())
        throw errors::undefinedName(key.schema + QLatin1Char('.') + key.name);
    radmRequireAuthority(s, QStringLiteral("REBIND_ROUTINE_PACKAGE"), key.schema, key.name,
                         specific);
    const QString now = radmNow();
    for (const QString& specificName : specific) {
        const QStringList packages =
            radmRun(s.state.db,
                    QStringLiteral("SELECT BSCHEMA || '.' || BNAME FROM %1 WHERE ROUTINESCHEMA = "
                                   "?1 AND SPECIFICNAME = ?2 AND BTYPE = 'K'")
                        .arg(radmTable("SYSCAT.ROUTINEDEP")),
                    {key.schema, specificName});
        for (const QString& package : packages)
            radmRun(s.state.db,
                    QStringLiteral("UPDATE %1 SET LAST_BIND_TIME = ?1, EXPLICIT_BIND_TIME = ?1, "
                                   "VALID = 'Y' WHERE PKGSCHEMA || '.' || PKGNAME = ?2")
                        .arg(radmTable("SYSCAT.PACKAGES")),
                    {now, package});
    }
}

void adminRevalidateDbObjects(SessionContext& s, const QStringList& args) {
    if (args.size() != 3 && args.size() != 5)
        throw errors::noRoutine(QStringLiteral("ADMIN_REVALIDATE_DB_OBJECTS"),
                                QStringLiteral("PROCEDURE"));
    const QString type = args[0].trimmed().toUpper();
    const QString& schema = args[1];
    const QString& name = args[2];
    QString condition;
    if (type == QLatin1String("PROCEDURE"))
        condition = QStringLiteral("ROUTINETYPE = 'P' AND ROUTINENAME = ?2");
    else if (type == QLatin1String("FUNCTION"))
        condition = QStringLiteral("ROUTINETYPE = 'F' AND ROUTINENAME = ?2");
    else if (type == QLatin1String("SPECIFIC"))
        condition = QStringLiteral("SPECIFICNAME = ?2");
    else
        throw errors::undefinedName(schema + QLatin1Char('.') + name);
    const QStringList specific =
        radmRun(s.state.db,
                QStringLiteral("SELECT SPECIFICNAME FROM %1 WHERE ROUTINESCHEMA = ?1 AND %2")
                    .arg(radmTable("SYSCAT.ROUTINES"), condition),
                {schema, name});
    if (specific.isEmpty())
        throw errors::undefinedName(schema + QLatin1Char('.') + name);
    radmRequireAuthority(s, QStringLiteral("ADMIN_REVALIDATE_DB_OBJECTS"), schema, name, specific);
    for (const QString& specificName : specific) {
        radmRun(s.state.db,
                QStringLiteral("UPDATE %1 SET VALID = 'Y' WHERE ROUTINESCHEMA = ?1 AND "
                               "SPECIFICNAME = ?2")
                    .arg(radmTable("SYSCAT.ROUTINES")),
                {schema, specificName});
        // SYSCAT.FUNCTIONS keeps no validity.
        radmRun(
            s.state.db,
            QStringLiteral("UPDATE %1 SET VALID = 'Y' WHERE PROCSCHEMA = ?1 AND SPECIFICNAME = ?2")
                .arg(radmTable("SYSCAT.PROCEDURES")),
            {schema, specificName});
    }
    // The model follows, so that a rewrite of the catalog keeps the routines valid.
    auto& routines = s.state.database.routines;
    for (size_t i = 0; i < routines.size(); ++i) {
        model::Routine& routine = routines[i];
        // Unnamed routines get SQL70001, SQL70002, ... in routine order.
        const QString stored = routine.specificName.isEmpty()
                                   ? QStringLiteral("SQL%1").arg(70001 + int(i))
                                   : routine.specificName;
        if (routine.schema == schema && specific.contains(stored))
            routine.valid = 'Y';
    }
}

namespace model {

void addRoutinePackageLinks(Database& d) {
    Dependency link;
    link.dependentType = 'F';
    link.schema = QStringLiteral("APP");
    link.name = QStringLiteral("SQL70001"); // CLOSE_ORDER
    link.baseType = 'K';
    link.baseSchema = QStringLiteral("APP");
    link.baseName = QStringLiteral("P1234567");
    d.dependencies.push_back(link);
}

} // namespace model

} // namespace sample
