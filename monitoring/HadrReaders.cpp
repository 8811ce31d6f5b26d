/*
 * Reads the HADR state of the connected database through mon_get_hadr(-1) queries sent with
 * uncommitted read: the role, the number of standbys and one standby's row. GetHADRStandby sends
 * the text that HadrStandbyStatement builds and fills a THADR from the HadrColumns table, so that
 * table decides both the select list and the fields that are filled.
 */
#include "monitoring/HadrReaders.h"

#include "monitoring/ColumnFill.h"
#include "platform/db/DbError.h"
#include "shell/ReaderTemplate.h"

#include <QStringList>

QString GetHADRRole(db::Connection& connection) {
    try {
        return ReadValue<QString>(
            connection,
            QStringLiteral("SELECT HADR_ROLE  from table (mon_get_hadr(-1)) as  x with UR"),
            [](const db::Dataset& ds) { return ds.text(QStringLiteral("HADR_ROLE")).trimmed(); },
            QString());
    } catch (const db::DbError&) {
        // Only this reader catches db::DbError itself, and the role then comes back empty instead
        // of the error going on to the caller.
        return {};
    }
}

int GetHADRStandbyCount(db::Connection& connection) {
    const int count = ReadValue<int>(
        connection,
        QStringLiteral("select count(*) NUMOFSTANDBY FROM table (mon_get_hadr(-1)) as  x with UR"),
        [](const db::Dataset& ds) { return int(ds.integer(QStringLiteral("NUMOFSTANDBY"))); }, 0);
    // When mon_get_hadr returns no rows, count(*) is 0 and the result becomes 1; three standbys
    // give 3.
    return count == 0 ? 1 : count;
}

QString HadrStandbyStatement(int standbyId) {
    // Built once, on the first call, from HadrColumns in their order and joined by commas; later
    // calls reuse the same text.
    static const QString columns = [] {
        QStringList names;
        for (const HadrColumn& column : HadrColumns) {
            const QString name = QLatin1String(column.name);
            // The two replay-only window columns carry shorter result names.
            if (name == QLatin1String("STANDBY_WINDOW_ACTIVE"))
                names << QStringLiteral("STANDBY_REPLAY_ONLY_WINDOW_ACTIVE STANDBY_WINDOW_ACTIVE");
            else if (name == QLatin1String("STANDBY_WINDOW_START"))
                names << QStringLiteral("STANDBY_REPLAY_ONLY_WINDOW_START STANDBY_WINDOW_START");
            else
                names << name;
        }
        return names.join(QLatin1Char(','));
    }();
    QString statement = QStringLiteral("SELECT ") + columns +
                        QStringLiteral(" FROM table (mon_get_hadr(-1)) as  x ");
    // Only a non-negative id adds a filter: 2 appends " where standby_id = 2", while -1 reads
    // whatever row comes first.
    if (standbyId >= 0)
        statement += QStringLiteral(" where standby_id = ") + QString::number(standbyId);
    return statement + QStringLiteral("  with UR");
}

THADR GetHADRStandby(db::Connection& connection, int standbyId) {
    return ReadOne<THADR>(
        connection, HadrStandbyStatement(standbyId),
        [](const db::Dataset& ds, THADR& row) { FillFromColumns(ds, row, HadrColumns); });
}
