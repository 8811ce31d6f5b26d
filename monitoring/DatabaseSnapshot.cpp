#include "monitoring/DatabaseSnapshot.h"

#include "platform/db/DbError.h"
#include "shell/SqlText.h"

#include <QStringList>

namespace {

void FillSnapDB(const db::Dataset& ds, TSnapDB& row) {
    for (const SnapDbColumn& column : SnapDbColumns) {
        const QString name = QLatin1String(column.name);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<Field, QString>)
                    row.*member = ds.text(name);
                else if constexpr (std::is_same_v<Field, QDateTime>)
                    row.*member = ds.dateTime(name);
                else if constexpr (std::is_same_v<Field, int>)
                    row.*member = int(ds.integer(name));
                else
                    row.*member = ds.real(name);
            },
            column.field);
    }
}

} // namespace

QString DatabaseSnapshotStatement(const QString& function, const QString& databaseName,
                                  const QString& partition) {
    static const QString columns = [] {
        QStringList names;
        for (const SnapDbColumn& column : SnapDbColumns)
            names << QLatin1String(column.name);
        return names.join(QStringLiteral(", "));
    }();
    const QString part = partition == QLatin1String("<Global>") ? QStringLiteral("-2") : partition;
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM TABLE(") + function +
           QLatin1Char('(') + sql::Quote(databaseName) + QStringLiteral(", ") + part +
           QStringLiteral(")) AS T WITH UR");
}

RowList<TSnapDB> GetDatabaseSnapshot(db::Connection& connection, const QString& databaseName,
                                     const QString& partition) {
    try {
        return ReadRows<TSnapDB>(
            connection, DatabaseSnapshotStatement("SNAP_GET_DB_V97", databaseName, partition),
            FillSnapDB);
    } catch (const db::DbError&) {
    }
    try {
        return ReadRows<TSnapDB>(
            connection, DatabaseSnapshotStatement("SNAP_GET_DB_V95", databaseName, partition),
            FillSnapDB);
    } catch (const db::DbError&) {
        return {};
    }
}
