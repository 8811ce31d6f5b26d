#include "platform/sample/UserData.h"

#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/SqlFunctions.h"
#include "platform/sample/Translator.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

namespace sample {

namespace {

constexpr int kRowsPerTable = 40;

void exec(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

// Names with lower-case letters are stored with the marker queries give them.
QString quoted(const QString& name) {
    QString inner = name == name.toUpper() ? name : name + kCaseMarker;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The SQLite column type: the catalog's declaration of the same DB2 type.
QString affinity(const model::Column& c) {
    QString db2Type = c.type;
    if (c.type == QLatin1String("DECIMAL"))
        db2Type = QStringLiteral("DECIMAL(%1,%2)").arg(c.length).arg(c.scale);
    const QString declared = catalog::sqliteType(db2Type);
    return catalog::isCharacterType(c.type) ? declared + QStringLiteral(" COLLATE DB2") : declared;
}

// A value of row n for a column: keys count up, the rest vary.
QString literal(const model::Column& c, int n, bool key) {
    const QString type = c.type;
    if (type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT") ||
        type == QLatin1String("BIGINT"))
        return QString::number(key ? n + 1 : (n * 37) % 100);
    if (type == QLatin1String("DECIMAL") || type == QLatin1String("DOUBLE"))
        return QString::number((n * 1234) % 100000 / 100.0, 'f', 2);
    if (type == QLatin1String("DATE"))
        return QStringLiteral("'%1'").arg(QDate(2026, 1, 1).addDays(n * 7).toString(Qt::ISODate));
    if (type == QLatin1String("TIMESTAMP"))
        return QStringLiteral("'%1.000000'")
            .arg(QDateTime(QDate(2026, 1, 1), QTime(8, 0))
                     .addSecs(n * 3600)
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (type == QLatin1String("XML"))
        return QStringLiteral("'<doc n=\"%1\"/>'").arg(n);
    static const char* const statuses = "NSC";
    if (c.length == 1)
        return QStringLiteral("'%1'").arg(QLatin1Char(statuses[n % 3]));
    const QString text = QStringLiteral("%1%2").arg(c.name.left(3)).arg(n, 3, 10, QLatin1Char('0'));
    return QStringLiteral("'%1'").arg(text.left(qMax(1, c.length)));
}

// The whole numbers of a table's first column that put rowsOnPartition[p] rows on each
// partition p, in ascending order.
QList<qint64> placedKeys(const std::vector<int>& rowsOnPartition, int partitionCount) {
    // An instance with fewer partitions keeps the rows of the others on the ones it has.
    std::vector<int> missing(size_t(qMax(1, partitionCount)), 0);
    int left = 0;
    for (size_t p = 0; p < rowsOnPartition.size(); ++p) {
        missing[p % missing.size()] += rowsOnPartition[p];
        left += rowsOnPartition[p];
    }
    QList<qint64> keys;
    for (qint64 k = 1; left > 0; ++k) {
        const int p = PartitionOfValue(QString::number(k), partitionCount);
        if (p < int(missing.size()) && missing[size_t(p)] > 0) {
            --missing[size_t(p)];
            --left;
            keys << k;
        }
    }
    return keys;
}

} // namespace

QSet<QString> writeUserData(sqlite3* db, const model::Database& d, const QSet<QString>& previous) {
    // Views first: they read the tables.
    QString sql;
    for (const char* kind : {"VIEW", "TABLE"}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = ?", -1, &stmt, nullptr);
        const QByteArray type = QByteArray(kind).toLower();
        sqlite3_bind_text(stmt, 1, type.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            const QString plain = QString(name).remove(kCaseMarker);
            if (previous.contains(plain))
                sql += QStringLiteral("DROP %1 %2;\n").arg(QLatin1String(kind), quoted(plain));
        }
        sqlite3_finalize(stmt);
    }
    exec(db, sql);
    QSet<QString> created;
    sql.clear();
    for (const model::Table& t : d.tables) {
        if (t.type != 'T')
            continue;
        const QString name = t.schema + QLatin1Char('.') + t.name;
        QStringList columns, keys;
        for (const model::Column& c : t.columns)
            columns << quoted(c.name) + QLatin1Char(' ') + affinity(c);
        for (const model::Index& ix : t.indexes)
            if (ix.uniqueRule == 'P')
                for (const QString& k : ix.columns)
                    keys << k.mid(1);
        sql += QStringLiteral("CREATE TABLE %1 (%2);\n")
                   .arg(quoted(name), columns.join(QStringLiteral(", ")));
        const QList<qint64> placed = placedKeys(t.rowsOnPartition, d.partitionCount());
        const int rows = t.rowsOnPartition.empty() ? kRowsPerTable : int(placed.size());
        for (int n = 0; n < rows; ++n) {
            QStringList values;
            for (const model::Column& c : t.columns)
                values << (!placed.isEmpty() && &c == &t.columns.front()
                               ? QString::number(placed[n])
                               : literal(c, n, keys.contains(c.name)));
            sql += QStringLiteral("INSERT INTO %1 VALUES (%2);\n")
                       .arg(quoted(name), values.join(QStringLiteral(", ")));
        }
        created << name;
    }
    exec(db, QStringLiteral("BEGIN;\n") + sql + QStringLiteral("COMMIT;"));

    // Views and aliases read the tables above, in DB2's words translated like any query.
    TranslationContext context;
    context.user = QStringLiteral("DB2INST1");
    context.databaseName = context.alias = d.name;
    context.canMonitor = true;
    context.userObjectExists = [&](const QString& n) { return created.contains(n); };
    for (const model::Table& t : d.tables) {
        QString select;
        if (t.type == 'V')
            select = t.viewText.mid(t.viewText.indexOf(QLatin1String(" AS ")) + 4);
        else if (t.type == 'A')
            select = QStringLiteral("SELECT * FROM %1.%2").arg(t.baseSchema, t.baseName);
        else
            continue;
        const QString name = t.schema + QLatin1Char('.') + t.name;
        exec(db,
             QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(name), translate(select, context)));
        created << name;
    }
    return created;
}

} // namespace sample
