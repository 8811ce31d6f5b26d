#include "platform/sample/WlmAlter.h"

#include "platform/sample/Db2Errors.h"
#include "platform/sample/GrantParts.h"
#include "platform/sample/State.h"
#include "platform/sample/StatementCursor.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

// The statement's tokens, with DB2's numbers of any kind.
class WlmCursor : public StatementCursor {
public:
    using StatementCursor::StatementCursor;
    double number() {
        bool ok = false;
        const double value = numberText().toDouble(&ok);
        if (!ok)
            fail();
        return value;
    }
};

// One prepared statement on the catalog, finalized when it goes.
class WlmQuery {
public:
    WlmQuery(sqlite3* db, const QString& sql) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw errors::fromSqlite(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~WlmQuery() { sqlite3_finalize(stmt_); }
    WlmQuery(const WlmQuery&) = delete;
    WlmQuery& operator=(const WlmQuery&) = delete;

    WlmQuery& bind(const QVariant& value) {
        ++index_;
        if (value.isNull())
            sqlite3_bind_null(stmt_, index_);
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(stmt_, index_, value.toLongLong());
        else if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(stmt_, index_, value.toDouble());
        else
            sqlite3_bind_text(stmt_, index_, value.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        return *this;
    }
    bool step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

QString wlmTable(const char* name) {
    return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
}

QString wlmNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz000"));
}

db::DbError wlmNotForSystemObjects(const QString& operation) {
    return errors::make(-607,
                        QStringLiteral("\"%1\" is not defined for system objects.").arg(operation),
                        QStringLiteral("42832"));
}

// The history clause of lock timeout, deadlock and lock wait data: H, V or W.
QString wlmHistoryCode(WlmCursor& c) {
    if (c.accept("WITHOUT")) {
        c.expect("HISTORY");
        return QStringLiteral("W");
    }
    c.expectWords({"WITH", "HISTORY"});
    if (c.accept("AND")) {
        c.expect("VALUES");
        return QStringLiteral("V");
    }
    return QStringLiteral("H");
}

QString wlmBaseExtendedNone(WlmCursor& c) {
    if (c.accept("NONE"))
        return QStringLiteral("N");
    if (c.accept("BASE"))
        return QStringLiteral("B");
    c.expect("EXTENDED");
    return QStringLiteral("E");
}

// The collect-activity-data clause after COLLECT ACTIVITY DATA.
void wlmActivityData(WlmCursor& c, std::map<QString, QVariant>& set) {
    if (c.accept("NONE")) {
        set[QStringLiteral("COLLECTACTDATA")] = QStringLiteral("N");
        return;
    }
    if (c.accept("ON")) {
        if (c.accept("COORDINATOR")) {
            c.expectWords({"DATABASE", "PARTITION"});
            set[QStringLiteral("COLLECTACTPARTITION")] = QStringLiteral("C");
        } else {
            c.expectWords({"ALL", "DATABASE", "PARTITIONS"});
            set[QStringLiteral("COLLECTACTPARTITION")] = QStringLiteral("D");
        }
    }
    QString code;
    if (c.accept("WITHOUT")) {
        c.expect("DETAILS");
        code = QStringLiteral("W");
    } else {
        c.expectWords({"WITH", "DETAILS"});
        code = QStringLiteral("D");
        if (c.acceptPunct(",")) {
            c.expect("SECTION");
            code = QStringLiteral("S");
        }
        if (c.accept("AND")) {
            c.expect("VALUES");
            code = code == QLatin1String("S") ? QStringLiteral("X") : QStringLiteral("V");
        }
    }
    set[QStringLiteral("COLLECTACTDATA")] = code;
}

// COLLECT LOCK WAIT DATA: NONE, or an optional threshold and a history clause. The catalog
// keeps the threshold in milliseconds.
void wlmLockWaitData(WlmCursor& c, std::map<QString, QVariant>& set) {
    if (c.accept("NONE")) {
        set[QStringLiteral("COLLECTLOCKWAIT")] = QStringLiteral("N");
        return;
    }
    if (c.accept("FOR")) {
        c.expectWords({"LOCKS", "WAITING", "MORE", "THAN"});
        const double value = c.number();
        double milliseconds = value;
        if (c.accept("SECONDS"))
            milliseconds = value * 1000;
        else if (c.accept("MICROSECONDS"))
            milliseconds = value / 1000;
        else
            c.expect("MILLISECONDS");
        set[QStringLiteral("LOCKWAITVALUE")] = qint64(milliseconds);
    }
    set[QStringLiteral("COLLECTLOCKWAIT")] = wlmHistoryCode(c);
}

// One COLLECT clause; the column codes it sets.
void wlmCollect(WlmCursor& c, std::map<QString, QVariant>& set) {
    if (c.accept("AGGREGATE")) {
        c.expectWords({"ACTIVITY", "DATA"});
        set[QStringLiteral("COLLECTAGGACTDATA")] = wlmBaseExtendedNone(c);
    } else if (c.accept("ACTIVITY")) {
        if (c.accept("METRICS")) {
            set[QStringLiteral("COLLECTACTMETRICS")] = wlmBaseExtendedNone(c);
        } else {
            c.expect("DATA");
            wlmActivityData(c, set);
        }
    } else if (c.accept("UNIT")) {
        c.expectWords({"OF", "WORK", "DATA"});
        if (c.accept("NONE")) {
            set[QStringLiteral("COLLECTUOWDATA")] = QStringLiteral("N");
        } else {
            c.expect("BASE");
            QString code = QStringLiteral("B");
            if (c.accept("INCLUDE")) {
                c.expectWords({"PACKAGE", "LIST"});
                code = QStringLiteral("P");
            }
            set[QStringLiteral("COLLECTUOWDATA")] = code;
        }
    } else if (c.accept("LOCK")) {
        if (c.accept("TIMEOUT")) {
            c.expect("DATA");
            set[QStringLiteral("COLLECTLOCKTIMEOUT")] =
                c.accept("NONE") ? QStringLiteral("N") : wlmHistoryCode(c);
        } else {
            c.expectWords({"WAIT", "DATA"});
            wlmLockWaitData(c, set);
        }
    } else {
        c.expectWords({"DEADLOCK", "DATA"});
        set[QStringLiteral("COLLECTDEADLOCK")] = wlmHistoryCode(c);
    }
}

bool wlmIsDefaultWorkload(const QString& name) {
    return name == QLatin1String("SYSDEFAULTUSERWORKLOAD") ||
           name == QLatin1String("SYSDEFAULTADMWORKLOAD");
}

void wlmUpdate(sqlite3* db, const char* table, const std::map<QString, QVariant>& set,
               const QString& where, const QVariantList& keys) {
    QStringList assignments;
    for (const auto& [column, value] : set)
        assignments << column + QStringLiteral(" = ?");
    assignments << QStringLiteral("ALTER_TIME = ?");
    WlmQuery q(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(wlmTable(table), assignments.join(QStringLiteral(", ")), where));
    for (const auto& [column, value] : set)
        q.bind(value);
    q.bind(wlmNow());
    for (const QVariant& key : keys)
        q.bind(key);
    q.step();
}

// The work class's id and its work type code (1 to 7) from its attributes.
struct WlmClassFound {
    int id = 0;
    int setId = 0;
    int workType = 0;
};

std::optional<WlmClassFound> wlmFindClass(sqlite3* db, const QString& set, const QString& name) {
    WlmQuery q(db, QStringLiteral("SELECT WORKCLASSID, WORKCLASSSETID FROM %1 WHERE "
                                  "WORKCLASSSETNAME = ? AND WORKCLASSNAME = ?")
                       .arg(wlmTable("SYSCAT.WORKCLASSES")));
    q.bind(set).bind(name);
    if (!q.step())
        return std::nullopt;
    WlmClassFound found{int(q.integer(0)), int(q.integer(1)), 0};
    WlmQuery type(db, QStringLiteral("SELECT VALUE1 FROM %1 WHERE WORKCLASSID = ? AND "
                                     "TYPE = 'WORK TYPE'")
                          .arg(wlmTable("SYSCAT.WORKCLASSATTRIBUTES")));
    type.bind(found.id);
    if (type.step())
        found.workType = int(type.integer(0));
    return found;
}

// Removes the class's attribute rows of the given types, then adds one when type is set.
void wlmReplaceAttribute(sqlite3* db, const WlmClassFound& wc, const QString& set,
                         const QString& name, const QStringList& removed, const QString& type,
                         const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < removed.size(); ++i)
        marks << QStringLiteral("?");
    WlmQuery del(db, QStringLiteral("DELETE FROM %1 WHERE WORKCLASSID = ? AND TYPE IN (%2)")
                         .arg(wlmTable("SYSCAT.WORKCLASSATTRIBUTES"), marks.join(',')));
    del.bind(wc.id);
    for (const QString& r : removed)
        del.bind(r);
    del.step();
    if (type.isEmpty())
        return;
    WlmQuery ins(db, QStringLiteral("INSERT INTO %1 (WORKCLASSNAME, WORKCLASSSETNAME, "
                                    "WORKCLASSID, WORKCLASSSETID, TYPE, VALUE1, VALUE2, VALUE3) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(wlmTable("SYSCAT.WORKCLASSATTRIBUTES")));
    ins.bind(name).bind(set).bind(wc.id).bind(wc.setId).bind(type);
    for (const QVariant& v : values)
        ins.bind(v);
    ins.step();
}

// The classes of the set by evaluation order, the altered one moved as POSITION says.
void wlmPosition(WlmCursor& c, sqlite3* db, const QString& set, const QString& name) {
    QStringList order;
    {
        WlmQuery q(db, QStringLiteral("SELECT WORKCLASSNAME FROM %1 WHERE WORKCLASSSETNAME = ? "
                                      "ORDER BY EVALUATIONORDER")
                           .arg(wlmTable("SYSCAT.WORKCLASSES")));
        q.bind(set);
        while (q.step())
            order << q.text(0);
    }
    order.removeAll(name);
    qsizetype at = order.size();
    const bool before = c.accept("BEFORE");
    if (before || c.accept("AFTER")) {
        const QString other = c.identifier();
        const qsizetype found = order.indexOf(other);
        if (found < 0)
            throw errors::undefinedName(other);
        at = before ? found : found + 1;
    } else if (!c.accept("LAST")) {
        c.expect("AT");
        at = qsizetype(c.number()) - 1;
        if (at < 0)
            c.fail();
        at = std::min(at, order.size());
    }
    order.insert(at, name);
    for (qsizetype i = 0; i < order.size(); ++i) {
        WlmQuery q(db, QStringLiteral("UPDATE %1 SET EVALUATIONORDER = ? WHERE "
                                      "WORKCLASSSETNAME = ? AND WORKCLASSNAME = ?")
                           .arg(wlmTable("SYSCAT.WORKCLASSES")));
        q.bind(int(i + 1)).bind(set).bind(order[i]);
        q.step();
    }
}

} // namespace

qint64 alterWorkloadStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    WlmCursor c(t, 2);
    const QString name = c.identifier();
    std::map<QString, QVariant> set;
    bool collectOnly = true;
    if (c.atEnd())
        c.fail();
    while (!c.atEnd()) {
        if (c.accept("COLLECT")) {
            wlmCollect(c, set);
            continue;
        }
        collectOnly = false;
        if (c.accept("ENABLE"))
            set[QStringLiteral("ENABLED")] = QStringLiteral("Y");
        else if (c.accept("DISABLE"))
            set[QStringLiteral("ENABLED")] = QStringLiteral("N");
        else if (c.accept("ALLOW")) {
            c.expectWords({"DB", "ACCESS"});
            set[QStringLiteral("ALLOWACCESS")] = QStringLiteral("Y");
        } else if (c.accept("DISALLOW")) {
            c.expectWords({"DB", "ACCESS"});
            set[QStringLiteral("ALLOWACCESS")] = QStringLiteral("N");
        } else
            c.fail();
    }
    bool exists = false;
    {
        WlmQuery q(s.state.db, QStringLiteral("SELECT 1 FROM %1 WHERE WORKLOADNAME = ?")
                                   .arg(wlmTable("SYSCAT.WORKLOADS")));
        q.bind(name);
        exists = q.step();
    }
    if (!exists)
        throw errors::undefinedName(name);
    QStringList authorities{QStringLiteral("DBADMAUTH"), QStringLiteral("WLMADMAUTH")};
    if (collectOnly)
        authorities << QStringLiteral("SQLADMAUTH");
    if (!grants::holdsDatabaseAuthority(s, authorities))
        throw errors::notAuthorized(s.user, QStringLiteral("ALTER WORKLOAD"), name);
    if (wlmIsDefaultWorkload(name)) {
        const auto enabled = set.find(QStringLiteral("ENABLED"));
        if (enabled != set.end() && enabled->second.toString() == QLatin1String("N"))
            throw wlmNotForSystemObjects(QStringLiteral("DISABLE"));
        const auto access = set.find(QStringLiteral("ALLOWACCESS"));
        if (name == QLatin1String("SYSDEFAULTADMWORKLOAD") && access != set.end() &&
            access->second.toString() == QLatin1String("N"))
            throw wlmNotForSystemObjects(QStringLiteral("DISALLOW DB ACCESS"));
    }
    wlmUpdate(s.state.db, "SYSCAT.WORKLOADS", set, QStringLiteral("WORKLOADNAME = ?"), {name});
    return 0;
}

qint64 alterWorkClassSetStatement(SessionContext& s, const sql::Tokens& t, const QString&) {
    WlmCursor c(t, 4);
    const QString setName = c.identifier();
    c.expect("ALTER");
    c.expectWords({"WORK", "CLASS"});
    const QString name = c.identifier();
    const std::optional<WlmClassFound> wc = wlmFindClass(s.state.db, setName, name);
    if (!wc)
        throw errors::undefinedName(setName + QLatin1Char('.') + name);
    if (!grants::holdsDatabaseAuthority(
            s, {QStringLiteral("DBADMAUTH"), QStringLiteral("WLMADMAUTH")}))
        throw errors::notAuthorized(s.user, QStringLiteral("ALTER WORK CLASS SET"), setName);
    if (c.atEnd())
        c.fail();
    static const QStringList kRanges{QStringLiteral("TIMERONCOST"), QStringLiteral("CARDINALITY")};
    while (!c.atEnd()) {
        if (c.accept("FOR")) {
            if (wc->workType != 2 && wc->workType != 3 && wc->workType != 5 && wc->workType != 1)
                throw errors::clauseNotSupported(QStringLiteral("FOR"));
            if (c.accept("ALL")) {
                c.expectWords({"UNITS", "UNBOUNDED"});
                wlmReplaceAttribute(s.state.db, *wc, setName, name, kRanges, QString(), {});
                continue;
            }
            const QString type = c.accept("TIMERONCOST")
                                     ? QStringLiteral("TIMERONCOST")
                                     : (c.expect("CARDINALITY"), QStringLiteral("CARDINALITY"));
            c.expect("FROM");
            const double from = c.number();
            c.expect("TO");
            double to = -1;
            if (!c.accept("UNBOUNDED")) {
                to = c.number();
                if (to < from)
                    throw errors::clauseNotSupported(QStringLiteral("TO"));
            }
            wlmReplaceAttribute(s.state.db, *wc, setName, name, kRanges, type,
                                {from, to, QVariant()});
        } else if (c.accept("ROUTINES")) {
            if (wc->workType != 4 && wc->workType != 1)
                throw errors::clauseNotSupported(QStringLiteral("ROUTINES"));
            c.expectWords({"IN", "SCHEMA"});
            const QStringList removed{QStringLiteral("ROUTINE SCHEMA")};
            if (c.accept("ALL"))
                wlmReplaceAttribute(s.state.db, *wc, setName, name, removed, QString(), {});
            else
                wlmReplaceAttribute(s.state.db, *wc, setName, name, removed, removed.first(),
                                    {QVariant(), QVariant(), c.identifier()});
        } else {
            c.expect("POSITION");
            wlmPosition(c, s.state.db, setName, name);
        }
    }
    wlmUpdate(s.state.db, "SYSCAT.WORKCLASSES", {},
              QStringLiteral("WORKCLASSSETNAME = ? AND WORKCLASSNAME = ?"), {setName, name});
    return 0;
}

} // namespace sample
