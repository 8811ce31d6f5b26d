#include "platform/sample/StorageAlter.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"
#include "platform/sample/TablespaceFigures.h"

#include <QList>
#include <optional>

namespace sample {

namespace {

// The statement's tokens, with DB2's whole numbers.
class AlterCursor : public StatementCursor {
public:
    using StatementCursor::StatementCursor;
    qint64 integer() {
        bool ok = false;
        const qint64 value = numberText().toLongLong(&ok);
        if (!ok)
            fail();
        return value;
    }
};

bool alterIsSysadm(const SessionContext& s) {
    const model::User* u = s.state.database.user(s.user);
    return u && u->sysadm;
}

db::DbError alterNoPrivilege(const QString& user, const QString& operation) {
    return errors::make(-552,
                        QStringLiteral("\"%1\" does not have the privilege to perform operation "
                                       "\"%2\".")
                            .arg(user, operation),
                        QStringLiteral("42502"));
}

db::DbError alterSystemManaged(const QString& tablespace) {
    return errors::make(-281,
                        QStringLiteral("Table space \"%1\" cannot be altered with containers "
                                       "because it is a system managed table space.")
                            .arg(tablespace),
                        QStringLiteral("42838"));
}

db::DbError alterNotEnoughSpace(const QString& tablespace) {
    return errors::make(-20170,
                        QStringLiteral("There is not enough space in the table space \"%1\" for "
                                       "the specified action.")
                            .arg(tablespace),
                        QStringLiteral("57059"));
}

// K, M or G after a size; PERCENT where allowed. Returns the factor in bytes, 0 for PERCENT.
std::optional<qint64> alterSizeUnit(AlterCursor& c, bool percentAllowed) {
    if (c.accept("K"))
        return Q_INT64_C(1024);
    if (c.accept("M"))
        return Q_INT64_C(1024) * 1024;
    if (c.accept("G"))
        return Q_INT64_C(1024) * 1024 * 1024;
    if (percentAllowed && c.accept("PERCENT"))
        return Q_INT64_C(0);
    return std::nullopt;
}

QList<int> alterPartitionsOf(const model::Database& d, const model::Tablespace& t) {
    for (const model::PartitionGroup& g : d.partitionGroups)
        if (g.name == t.partitionGroup && !g.allPartitions)
            return {0};
    return d.partitions();
}

// ON DBPARTITIONNUM (p, ...) after a clause; all partitions of the tablespace without one.
QList<int> alterOnPartitions(AlterCursor& c, const QList<int>& all) {
    if (!c.accept("ON"))
        return all;
    if (!c.accept("DBPARTITIONNUM") && !c.accept("DBPARTITIONNUMS"))
        c.fail();
    c.expectPunct("(");
    QList<int> chosen;
    do {
        const int p = int(c.integer());
        if (!all.contains(p))
            throw errors::make(
                -270, QStringLiteral("Function not supported (Reason code = \"%1\").").arg(p),
                QStringLiteral("42997"));
        chosen << p;
    } while (c.acceptPunct(","));
    c.expectPunct(")");
    return chosen;
}

class AlterTablespaceClauses {
public:
    AlterTablespaceClauses(model::Database& d, model::Tablespace& t) : d_(d), t_(t) {}

    // One clause; anything else is an unexpected token.
    void clause(AlterCursor& c) {
        if (c.accept("REBALANCE"))
            return requireAutomaticStorage("REBALANCE");
        if (c.accept("MAXSIZE"))
            return maxSize(c);
        if (c.accept("INCREASESIZE"))
            return increaseSize(c);
        if (c.accept("PREFETCHSIZE"))
            return prefetchSize(c);
        if (c.accept("EXTEND"))
            return extend(c);
        if (c.accept("REDUCE"))
            return reduce(c);
        if (c.accept("LOWER"))
            return lowerHighWaterMark(c);
        if (c.accept("AUTORESIZE"))
            return autoResize(c);
        if (c.accept("NO")) {
            c.expect("FILE");
            return fileSystemCaching(c, 1);
        }
        if (c.accept("FILE"))
            return fileSystemCaching(c, 0);
        c.fail();
    }

private:
    bool isSms() const { return t_.type == 'S'; }

    void requireDatabaseManaged(const char* clause) const {
        if (isSms())
            throw errors::clauseNotSupported(QLatin1String(clause));
    }
    void requireAutomaticStorage(const char* clause) const {
        if (isSms() || !t_.autoStorage)
            throw errors::clauseNotSupported(QLatin1String(clause));
    }

    void maxSize(AlterCursor& c) {
        requireDatabaseManaged("MAXSIZE");
        if (c.accept("NONE")) {
            t_.maxSize = -1;
            return;
        }
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, false);
        if (!unit)
            c.fail();
        t_.maxSize = n * *unit;
    }

    void increaseSize(AlterCursor& c) {
        requireDatabaseManaged("INCREASESIZE");
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, true);
        if (!unit)
            c.fail();
        if (*unit == 0) {
            t_.increasePercent = int(n);
            t_.increaseSize = -1;
        } else {
            t_.increaseSize = n * *unit;
            t_.increasePercent = -1;
        }
    }

    void prefetchSize(AlterCursor& c) {
        if (c.accept("AUTOMATIC"))
            return;
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, false);
        t_.prefetchSize = int(unit ? n * *unit / t_.pageSize : n);
    }

    void extend(AlterCursor& c) {
        if (isSms())
            throw alterSystemManaged(t_.name);
        if (t_.autoStorage)
            throw errors::clauseNotSupported(QStringLiteral("EXTEND"));
        c.expectPunct("(");
        c.expect("ALL");
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, false);
        c.expectPunct(")");
        const qint64 pages = unit ? n * *unit / t_.pageSize : n;
        for (int p : alterOnPartitions(c, alterPartitionsOf(d_, t_)))
            t_.totalPagesOn[p] = model::figuresOn(t_, p).total + pages;
    }

    void reduce(AlterCursor& c) {
        if (isSms())
            throw alterSystemManaged(t_.name);
        if (c.acceptPunct("("))
            return reduceAllContainers(c);
        // Automatic storage: as much as the space above the high water mark allows.
        requireAutomaticStorage("REDUCE");
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, true);
        for (int p : alterOnPartitions(c, alterPartitionsOf(d_, t_))) {
            const model::TablespaceFigures f = model::figuresOn(t_, p);
            const qint64 free = f.usable - f.top;
            qint64 pages = unit && *unit ? n * *unit / t_.pageSize : n;
            if (unit && *unit == 0)
                pages = f.total * n / 100;
            t_.totalPagesOn[p] = f.total - qBound(Q_INT64_C(0), pages, qMax(free, Q_INT64_C(0)));
        }
    }

    // REDUCE (ALL n [K|M|G]): each container gives back n; the containers keep three extents
    // free above the high water mark for their space maps.
    void reduceAllContainers(AlterCursor& c) {
        if (t_.autoStorage)
            throw errors::clauseNotSupported(QStringLiteral("REDUCE"));
        c.expect("ALL");
        const qint64 n = c.integer();
        const auto unit = alterSizeUnit(c, false);
        c.expectPunct(")");
        const qint64 pages = unit ? n * *unit / t_.pageSize : n;
        const QList<int> partitions = alterOnPartitions(c, alterPartitionsOf(d_, t_));
        for (int p : partitions) {
            const model::TablespaceFigures f = model::figuresOn(t_, p);
            if (pages > (f.usable - f.top) / f.containers - 3 * t_.extentSize)
                throw alterNotEnoughSpace(t_.name);
        }
        for (int p : partitions) {
            const model::TablespaceFigures f = model::figuresOn(t_, p);
            t_.totalPagesOn[p] = f.total - pages * f.containers;
        }
    }

    void lowerHighWaterMark(AlterCursor& c) {
        c.expect("HIGH");
        c.expect("WATER");
        c.expect("MARK");
        requireDatabaseManaged("LOWER HIGH WATER MARK");
        for (int p : alterPartitionsOf(d_, t_))
            t_.pageTopOn[p] = model::figuresOn(t_, p).used;
    }

    void autoResize(AlterCursor& c) {
        requireDatabaseManaged("AUTORESIZE");
        if (c.accept("YES"))
            t_.autoResize = true;
        else if (c.accept("NO"))
            t_.autoResize = false;
        else
            c.fail();
    }

    void fileSystemCaching(AlterCursor& c, int code) {
        c.expect("SYSTEM");
        c.expect("CACHING");
        t_.fsCaching = code;
    }

    model::Database& d_;
    model::Tablespace& t_;
};

model::Tablespace& alterFindTablespace(model::Database& d, const QString& name) {
    for (model::Tablespace& t : d.tablespaces)
        if (t.name == name)
            return t;
    throw errors::undefinedName(name);
}

// SYSCAT.TABLES.COMPRESSION from its two independent parts: N none, V value, R row, B both.
char compressionCode(bool value, bool row) {
    return value ? (row ? 'B' : 'V') : (row ? 'R' : 'N');
}

bool hasValueCompression(const model::Table& t) {
    return t.compression == 'V' || t.compression == 'B';
}

bool hasRowCompression(const model::Table& t) {
    return t.compression == 'R' || t.compression == 'B';
}

// COMPRESS YES [ADAPTIVE | STATIC] or COMPRESS NO: row compression only, ADAPTIVE by default.
void rowCompression(AlterCursor& c, model::Table& t) {
    const bool value = hasValueCompression(t);
    if (c.accept("NO")) {
        t.compression = compressionCode(value, false);
        t.rowCompMode = ' ';
        return;
    }
    c.expect("YES");
    t.compression = compressionCode(value, true);
    t.rowCompMode = c.accept("STATIC") ? 'S' : 'A';
    if (t.rowCompMode == 'A')
        c.accept("ADAPTIVE");
}

// ACTIVATE or DEACTIVATE VALUE COMPRESSION: value compression only.
void valueCompression(AlterCursor& c, model::Table& t, bool activate) {
    c.expect("VALUE");
    c.expect("COMPRESSION");
    t.compression = compressionCode(activate, hasRowCompression(t));
}

} // namespace

qint64 alterTablespaceStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    AlterCursor c(t, 2);
    const QString name = c.identifier();
    model::Database& d = s.state.database;
    model::Tablespace& original = alterFindTablespace(d, name);
    if (!alterIsSysadm(s))
        throw alterNoPrivilege(s.user, QStringLiteral("ALTER TABLESPACE"));
    // Clauses apply together or not at all.
    model::Tablespace changed = original;
    AlterTablespaceClauses alter(d, changed);
    do
        alter.clause(c);
    while (!c.atEnd());
    original = changed;
    writer::rewriteStorageObjects(s.state.db, d);
    return 0;
}

qint64 alterTableStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    AlterCursor c(t, 2);
    QString schema = s.user;
    QString name = c.identifier();
    if (c.acceptPunct(".")) {
        schema = name;
        name = c.identifier();
    }
    model::Table* table = nullptr;
    for (model::Table& candidate : s.state.database.tables)
        if (candidate.schema == schema && candidate.name == name)
            table = &candidate;
    if (!table)
        throw errors::undefinedName(schema + QLatin1Char('.') + name);
    if (table->type != 'T')
        throw errors::make(-156, QStringLiteral("The name used for this operation is not a table."),
                           QStringLiteral("42809"));
    if (!alterIsSysadm(s))
        throw errors::notAuthorized(s.user, QStringLiteral("ALTER"),
                                    schema + QLatin1Char('.') + name);
    model::Table changed = *table;
    do {
        if (c.accept("VOLATILE")) {
            changed.isVolatile = true;
            c.accept("CARDINALITY");
        } else if (c.accept("NOT")) {
            c.expect("VOLATILE");
            c.accept("CARDINALITY");
            changed.isVolatile = false;
        } else if (c.accept("APPEND")) {
            if (c.accept("ON"))
                changed.appendMode = true;
            else if (c.accept("OFF"))
                changed.appendMode = false;
            else
                c.fail();
        } else if (c.accept("COMPRESS")) {
            rowCompression(c, changed);
        } else if (c.accept("ACTIVATE")) {
            valueCompression(c, changed, true);
        } else if (c.accept("DEACTIVATE")) {
            valueCompression(c, changed, false);
        } else {
            c.fail();
        }
    } while (!c.atEnd());
    *table = changed;
    writer::rewriteTableOptions(s.state.db, *table);
    return 0;
}

} // namespace sample
