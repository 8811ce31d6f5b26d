/*
 * Fills a SQLite database with rows for catalog objects named like SYSCAT.TABLES, SYSIBMADM views
 * and SYSPROC functions, all derived from a model::Database and a Scenario. RowWriter prepares one
 * parameterised INSERT for an object, collects column values by name through set, and binds and
 * runs them in insert, using per-column defaults for unset values and blank-padding fixed-length
 * character columns. The writer functions each open RowWriters for the objects they fill and
 * derive ids that must agree across objects: a tablespace id is its position in d.tablespaces, and
 * a table id is its position in d.tables plus 4. createObjects must run first, because a RowWriter
 * cannot prepare an INSERT into a table that does not exist. writeAll then clears and refills
 * every object inside one transaction, the rewrite functions clear and refill only the application
 * or storage objects, and rewriteTableOptions updates a single SYSCAT.TABLES row.
 */
#include "platform/sample/CatalogWriter.h"

#include "platform/sample/AuthorityList.h"
#include "platform/sample/CatalogNulls.h"
#include "platform/sample/CatalogSchema.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/TablespaceFigures.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace sample {

namespace {

// Wraps a name in double quotes so that a dotted object name such as SYSCAT.TABLES stays one
// SQLite identifier and is not read as schema.table.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Runs one or more semicolon-separated statements. On failure it copies the SQLite message, frees
// the message buffer, and then throws it as a system error, so no SQLite-owned memory is left
// behind.
void exec(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw errors::systemError(text);
    }
}

} // namespace

// Looks up the object's column list in the catalog and throws undefinedName when the object is
// unknown. The INSERT lists every column in catalog order, so the binding position of column i is
// always i + 1.
RowWriter::RowWriter(sqlite3* db, const QString& object) : object_(object) {
    const catalog::ObjectDef* def = catalog::findObject(object);
    if (!def)
        throw errors::undefinedName(object);
    // index_ maps each unquoted column name to its position; names holds the quoted form for the
    // SQL text, and marks holds one placeholder per column.
    QStringList names, marks;
    for (const catalog::ColumnDef& c : def->columns) {
        index_.insert(c.name, names.size());
        names << quoted(c.name);
        marks << QStringLiteral("?");
    }
    // values_, padTo_ and neverNull_ are parallel to the column list, and a single position
    // indexes all three.
    values_.resize(names.size());
    // padTo_ holds the fixed character length used for blank padding. neverNull_ holds the value
    // used when a row leaves the column unset.
    for (const catalog::ColumnDef& c : def->columns) {
        padTo_.push_back(catalog::fixedCharLength(c.db2Type));
        neverNull_.push_back(catalog::neverNullDefault(def->name, c.name));
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoted(def->name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // A failed prepare, for example because createObjects has not built the table, throws with the
    // connection's error text.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK)
        throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Finalizes the statement prepared in the constructor. The statement lives exactly as long as the
// writer.
RowWriter::~RowWriter() {
    sqlite3_finalize(stmt_);
}

// Looks a column up by the address of its name literal after the first use. A name seen for the
// first time is resolved through index_ and its position is cached in byAddress_; an unknown name
// throws unknownColumn with object.column. Returns the writer so calls can be chained ending in
// insert().
RowWriter& RowWriter::set(const char* column, const QVariant& value) {
    // Column names are literals: their addresses find them again without hashing text.
    auto known = byAddress_.constFind(column);
    if (known == byAddress_.constEnd()) {
        const auto it = index_.constFind(QLatin1String(column));
        if (it == index_.constEnd())
            throw errors::unknownColumn(object_ + QLatin1Char('.') + QLatin1String(column));
        // Later calls with the same literal skip the text lookup.
        known = byAddress_.insert(column, *it);
    }
    values_[size_t(*known)] = value;
    return *this;
}

// Resolves the column by text on every call and caches nothing. It is meant for column names built
// at run time, as in writeDatabaseSnapshot.
RowWriter& RowWriter::set(const QString& column, const QVariant& value) {
    const auto it = index_.constFind(column);
    if (it == index_.constEnd())
        throw errors::unknownColumn(object_ + QLatin1Char('.') + column);
    values_[size_t(*it)] = value;
    return *this;
}

// Binds every column from the staged values, runs the statement once, and leaves the writer ready
// for the next row. Each value is cleared as soon as it is bound, so a column that is not set
// again for the next row falls back to its default rather than repeating this row's value.
void RowWriter::insert() {
    for (size_t i = 0; i < values_.size(); ++i) {
        // An unset column takes its neverNull_ default. When that default is also invalid, the
        // column is bound as NULL.
        const QVariant& v = values_[i].isValid() ? values_[i] : neverNull_[i];
        // SQLite parameter positions start at 1.
        const int n = int(i) + 1;
        switch (v.typeId()) {
        // An invalid QVariant, such as one passed explicitly with QVariant(), becomes SQL NULL.
        case QMetaType::UnknownType:
            sqlite3_bind_null(stmt_, n);
            break;
        // Every integer type and bool is stored as a 64-bit integer, so true is stored as 1 and
        // false as 0.
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(stmt_, n, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt_, n, v.toDouble());
            break;
        // Strings and every other type are bound as text through toString().
        default: {
            QString value = v.toString();
            // CHAR(n) holds its value blank-padded to n, as DB2 stores it.
            if (padTo_[i] > value.size())
                value = value.leftJustified(padTo_[i], QLatin1Char(' '));
            const QByteArray text = value.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because text is
            // destroyed at the end of this block.
            sqlite3_bind_text(stmt_, n, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
        // Cleared even for columns that fell back to their default, so the next row starts with
        // every column unset.
        values_[i] = QVariant();
    }
    // The statement is reset whether or not the step succeeded, so it can run again. Bindings are
    // not cleared by the reset, but every position is rebound on the next insert anyway.
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    if (rc != SQLITE_DONE)
        throw errors::systemError(QString::fromUtf8(sqlite3_errstr(rc)));
}

namespace writer {

namespace {

// Fixed timestamps shared by every CREATE_TIME and STATS_TIME style column, so repeated runs
// produce identical rows.
const QString kTime = QStringLiteral("2026-01-12 09:15:00.000000");
const QString kStatsTime = QStringLiteral("2026-12-01 02:00:00.000000");
// Owner, grantor and definer of every user-created object written below.
const QString kOwner = QStringLiteral("DB2INST1");

QString yn(bool b) {
    return b ? QStringLiteral("Y") : QStringLiteral("N");
}

QString ch(char c) {
    return QString(QLatin1Char(c));
}

// The tablespace id is the tablespace's position in d.tablespaces, the same number writeStorage
// writes as TBSPACEID. The function returns -1 when no tablespace has that name.
int tablespaceId(const model::Database& d, const QString& name) {
    for (size_t i = 0; i < d.tablespaces.size(); ++i)
        if (d.tablespaces[i].name == name)
            return int(i);
    return -1;
}

// The ids of a quiescing table (schema.name) and of its tablespace; 0 without one.
struct QuiescingTable {
    int tableId = 0;
    int tablespaceId = 0;
};
// Finds the table whose schema.name equals qualifiedName. An empty name never matches, because the
// joined name always contains the dot. For the third table (i = 2) the table id is 6.
QuiescingTable quiescingTable(const model::Database& d, const QString& qualifiedName) {
    for (size_t i = 0; i < d.tables.size(); ++i) {
        const model::Table& t = d.tables[i];
        if (t.schema + QLatin1Char('.') + t.name == qualifiedName)
            return {int(i) + 4,
                    tablespaceId(d, t.tablespace)}; // table ids as writeTables numbers them
    }
    return {};
}

int bufferPoolId(const model::Database& d, const QString& name) {
    return d.bufferPoolId(name);
}

QList<int> partitionsOf(const model::Database& d, const QString& group) {
    return d.partitionsOf(group);
}

// Monitor counters nobody has named get small, stable, partition-dependent values.
qint64 counter(int column, int partition) {
    // Gives a value in 0..99999 that depends only on its inputs. For example, column 2 on
    // partition 1 gives (15838 + 104729) % 100000 = 20567.
    return qint64((column * 7919 + partition * 104729) % 100000);
}

// Text before the first dot: SYSCAT.TABLES gives SYSCAT, and a name without a dot is returned
// whole.
QString sysSchemaOf(const QString& object) {
    return object.section(QLatin1Char('.'), 0, 0);
}

// Writes the product table, one instance row, and one row per partition of each host.
void writeEnvironment(sqlite3* db, const model::Database& d, const Scenario& s) {
    struct Product {
        const char* id;
        const char* fullName;
        bool licensed;
        const char* license;
    };
    // Only the first product is licensed; the other two rows report an unregistered license.
    static const Product products[] = {
        {"ESE", "DB2_ENTERPRISE_SERVER_EDITION", true, "AUTHORIZED_USER_OPTION"},
        {"WSE", "DB2_WORKGROUP_SERVER_EDITION", false, "LICENSE_NOT_REGISTERED"},
        {"EXP", "DB2_EXPRESS_EDITION", false, "LICENSE_NOT_REGISTERED"},
    };
    RowWriter prod(db, QStringLiteral("SYSIBMADM.ENV_PROD_INFO"));
    for (const Product& p : products)
        prod.set("INSTALLED_PROD", p.id)
            .set("INSTALLED_PROD_FULLNAME", p.fullName)
            .set("LICENSE_INSTALLED", yn(p.licensed))
            .set("PROD_RELEASE", s.release)
            .set("LICENSE_TYPE", p.license)
            .insert();

    // The release and build strings in the instance row depend only on whether the scenario's
    // release is exactly "10.5".
    const bool is105 = s.release == QLatin1String("10.5");
    RowWriter inst(db, QStringLiteral("SYSIBMADM.ENV_INST_INFO"));
    inst.set("INST_NAME", d.instance)
        .set("IS_INST_PARTITIONABLE", 1)
        .set("NUM_DBPARTITIONS", d.partitionCount())
        .set("INST_PTR_SIZE", 64)
        .set("RELEASE_NUM", is105 ? "0601010F" : "0501010E")
        .set("SERVICE_LEVEL", QStringLiteral("DB2 v%1.0.4").arg(s.release))
        .set("BLD_LEVEL", is105 ? "s140509" : "s140512")
        .set("PTF", is105 ? "IP23553" : "IP23584")
        .set("FIXPACK_NUM", 4)
        .set("NUM_MEMBERS", d.partitionCount())
        .insert();

    // PORT_NUMBER is the partition's position on its own host, so a host with partitions 0 and 1
    // gets ports 0 and 1, and the next host starts again at 0.
    RowWriter parts(db, QStringLiteral("SYSPROC.DB_PARTITIONS"));
    for (const model::Host& h : d.hosts)
        for (int i = 0; i < h.partitions.size(); ++i)
            parts.set("PARTITION_NUMBER", h.partitions[i])
                .set("HOST_NAME", h.name)
                .set("PORT_NUMBER", i)
                .set("SWITCH_NAME", h.name)
                .insert();
}

// AUTOMATIC(8192) is stored as value 8192 with the flag AUTOMATIC.
std::pair<QString, QString> valueAndFlags(const QString& text) {
    // mid(10) skips the prefix and chopped(1) drops the closing parenthesis. Any other text,
    // including a bare AUTOMATIC without parentheses, is kept verbatim with the flag NONE.
    if (text.startsWith(QLatin1String("AUTOMATIC(")))
        return {text.mid(10).chopped(1), QStringLiteral("AUTOMATIC")};
    return {text, QStringLiteral("NONE")};
}

// Stages the columns shared by both configuration objects without inserting. The caller adds any
// partition columns and then calls insert. An empty deferred value falls back to the current
// value, so both columns carry the same value and flag.
void setConfig(RowWriter& w, const model::ConfigValue& c) {
    const auto [value, flags] = valueAndFlags(c.value);
    const auto [deferred, deferredFlags] =
        valueAndFlags(c.deferred.isEmpty() ? c.value : c.deferred);
    w.set("NAME", c.name)
        .set("VALUE", value)
        .set("VALUE_FLAGS", flags)
        .set("DEFERRED_VALUE", deferred)
        .set("DEFERRED_VALUE_FLAGS", deferredFlags)
        .set("DATATYPE", c.datatype);
}

// Database manager parameters are written once. Database parameters and registry variables are
// written once per partition, so two partitions with 10 database parameters give 20 DBCFG rows.
void writeConfiguration(sqlite3* db, const model::Database& d) {
    RowWriter dbm(db, QStringLiteral("SYSIBMADM.DBMCFG"));
    for (const model::ConfigValue& c : d.dbmConfig) {
        setConfig(dbm, c);
        dbm.insert();
    }
    RowWriter dbc(db, QStringLiteral("SYSIBMADM.DBCFG"));
    RowWriter reg(db, QStringLiteral("SYSIBMADM.REG_VARIABLES"));
    for (int p : d.partitions()) {
        for (const model::ConfigValue& c : d.dbConfig) {
            setConfig(dbc, c);
            dbc.set("DBPARTITIONNUM", p).set("MEMBER", p).insert();
        }
        for (const model::ConfigValue& c : d.registry)
            reg.set("DBPARTITIONNUM", p)
                .set("MEMBER", p)
                .set("REG_VAR_NAME", c.name)
                .set("REG_VAR_VALUE", c.value)
                .set("REG_VAR_ON_DISK_VALUE", c.value)
                .set("IS_AGGREGATE", 0)
                .set("LEVEL", c.datatype)
                .insert();
    }
}

// Writes authorization ids in a fixed order: users (U), then their groups (G), then roles (R). It
// also writes group membership rows, roles and their grants, and three fixed DBAUTH rows.
void writeAuthorization(sqlite3* db, const model::Database& d) {
    RowWriter groups(db, QStringLiteral("SYSPROC.AUTH_LIST_GROUPS_FOR_AUTHID"));
    RowWriter ids(db, QStringLiteral("SYSIBMADM.AUTHORIZATIONIDS"));
    RowWriter dbauth(db, QStringLiteral("SYSCAT.DBAUTH"));
    // Collects each group once, in the order it is first met, so a group shared by several users
    // gets only one G row.
    QStringList allGroups;
    for (const model::User& u : d.users) {
        ids.set("AUTHID", u.name).set("AUTHIDTYPE", "U").insert();
        for (const QString& g : u.groups) {
            groups.set("GROUP", g).set("AUTHID", u.name).insert();
            if (!allGroups.contains(g))
                allGroups << g;
        }
    }
    for (const QString& g : allGroups)
        ids.set("AUTHID", g).set("AUTHIDTYPE", "G").insert();
    RowWriter roles(db, QStringLiteral("SYSCAT.ROLES"));
    RowWriter roleauth(db, QStringLiteral("SYSCAT.ROLEAUTH"));
    // Role ids start at 1001 and follow the order of d.roles; the ROLEAUTH rows of a role reuse
    // its id.
    int roleId = 1000;
    for (const model::Role& r : d.roles) {
        ++roleId;
        ids.set("AUTHID", r.name).set("AUTHIDTYPE", "R").insert();
        roles.set("ROLENAME", r.name).set("ROLEID", roleId).set("CREATE_TIME", kTime).insert();
        for (const QString& grantee : r.grantees)
            roleauth.set("GRANTOR", kOwner)
                .set("GRANTORTYPE", "U")
                .set("GRANTEE", grantee)
                .set("GRANTEETYPE", "U")
                .set("ROLENAME", r.name)
                .set("ROLEID", roleId)
                .set("ADMIN", "N")
                .insert();
    }
    static const char* const dbAuthorities[] = {
        "BINDADDAUTH",         "CONNECTAUTH",    "CREATETABAUTH",   "DBADMAUTH",
        "EXTERNALROUTINEAUTH", "IMPLSCHEMAAUTH", "LOADAUTH",        "NOFENCEAUTH",
        "QUIESCECONNECTAUTH",  "LIBRARYADMAUTH", "SECURITYADMAUTH", "SQLADMAUTH",
        "WLMADMAUTH",          "EXPLAINAUTH",    "DATAACCESSAUTH",  "ACCESSCTRLAUTH",
        "CREATESECUREAUTH"};
    // Writes one DBAUTH row, setting each authority column to Y when its name is in held and to N
    // otherwise.
    auto grant = [&](const QString& grantee, const char* type, const QStringList& held) {
        dbauth.set("GRANTOR", "SYSIBM").set("GRANTORTYPE", "U").set("GRANTEE", grantee);
        dbauth.set("GRANTEETYPE", type);
        for (const char* a : dbAuthorities)
            dbauth.set(a, yn(held.contains(QLatin1String(a))));
        dbauth.insert();
    };
    // The owner holds every authority in the list, PUBLIC holds four, and APPUSER holds only
    // CONNECTAUTH.
    QStringList all;
    for (const char* a : dbAuthorities)
        all << QLatin1String(a);
    grant(kOwner, "U", all);
    grant(QStringLiteral("PUBLIC"), "G",
          {"BINDADDAUTH", "CONNECTAUTH", "CREATETABAUTH", "IMPLSCHEMAAUTH"});
    grant(QStringLiteral("APPUSER"), "U", {"CONNECTAUTH"});
}

// Returns the paths of the first storage group with that name, or an empty list when there is
// none.
QStringList storagePaths(const model::Database& d, const QString& group) {
    for (const model::StorageGroup& g : d.storageGroups)
        if (g.name == group)
            return g.paths;
    return {};
}

// Where a tablespace's containers live: its storage group's paths, or one place of its own.
QStringList containerPlacesOf(const model::Database& d, const model::Tablespace& t) {
    // An automatic-storage tablespace whose group is unknown or has no paths gets no places, and
    // therefore no container rows in writeStorage.
    if (t.autoStorage)
        return storagePaths(d, t.storageGroup);
    return {t.rawDevices ? QStringLiteral("/dev/rvq") : QStringLiteral("/db2/dms")};
}

// SMS tablespaces report PATH containers; others report disk or file containers, depending on
// rawDevices.
QString containerTypeOf(const model::Tablespace& t) {
    if (t.type == 'S')
        return QStringLiteral("PATH");
    return t.rawDevices ? QStringLiteral("DISK_EXTENT_TAG") : QStringLiteral("FILE_EXTENT_TAG");
}

// Raw devices give place_name_pPARTITION_k, with the tablespace name lowercased. Otherwise the
// name is a path with zero-padded fields: partition 1, id 3 and k 0 give NODE0001, T0000003 and
// C0000000.CAT.
QString containerNameOf(const model::Tablespace& t, const QString& place, int partition, int id,
                        int k) {
    if (t.rawDevices)
        return QStringLiteral("%1_%2_p%3_%4").arg(place, t.name.toLower()).arg(partition).arg(k);
    return QStringLiteral("%1/db2inst1/NODE%2/VQSAMPLE/T%3/C%4.CAT")
        .arg(place)
        .arg(partition, 4, 10, QLatin1Char('0'))
        .arg(id, 7, 10, QLatin1Char('0'))
        .arg(k, 7, 10, QLatin1Char('0'));
}

// Rewrites the storage groups, partition groups, buffer pools and tablespaces, and then, for each
// tablespace on each partition of its group, one row in each of the size and monitor objects.
// Storage group ids and tablespace ids are positions in their lists.
void writeStorage(sqlite3* db, const model::Database& d) {
    RowWriter sg(db, QStringLiteral("SYSCAT.STOGROUPS"));
    for (size_t i = 0; i < d.storageGroups.size(); ++i)
        sg.set("SGNAME", d.storageGroups[i].name)
            .set("SGID", int(i))
            .set("OWNER", "SYSIBM")
            .set("CREATE_TIME", kTime)
            .set("DEFAULTSG", yn(d.storageGroups[i].isDefault))
            .set("OVERHEAD", 6.725)
            .set("DEVICEREADRATE", 100.0)
            .set("WRITEOVERHEAD", QVariant())
            .set("DEVICEWRITERATE", QVariant())
            .set("DATATAG", 0)
            .insert();
    // Partition groups and buffer pools are written between storage groups and tablespaces.
    // rewriteStorageObjects clears their objects too, because it rewrites through this function.
    writePartitionGroups(db, d);
    writeBufferPools(db, d);
    RowWriter ts(db, QStringLiteral("SYSCAT.TABLESPACES"));
    RowWriter mon(db, QStringLiteral("SYSPROC.MON_GET_TABLESPACE"));
    RowWriter cfg(db, QStringLiteral("SYSPROC.SNAPSHOT_TBS_CFG"));
    RowWriter container(db, QStringLiteral("SYSIBMADM.SNAPCONTAINER"));
    RowWriter util(db, QStringLiteral("SYSIBMADM.MON_TBSP_UTILIZATION"));
    RowWriter part(db, QStringLiteral("SYSIBMADM.SNAPTBSP_PART"));
    for (size_t i = 0; i < d.tablespaces.size(); ++i) {
        const model::Tablespace& t = d.tablespaces[i];
        // The loop does not stop at a match, so with duplicate group names the last one's position
        // is used, and it stays -1 when none matches. SGNAME and SGID are written only for
        // automatic storage.
        int sgId = -1;
        for (size_t k = 0; k < d.storageGroups.size(); ++k)
            if (d.storageGroups[k].name == t.storageGroup)
                sgId = int(k);
        // Tablespaces whose names start with SYS are owned by SYSIBM with owner type S; all others
        // are owned by kOwner.
        const bool system = t.name.startsWith(QLatin1String("SYS"));
        ts.set("TBSPACE", t.name)
            .set("OWNER", system ? "SYSIBM" : kOwner)
            .set("OWNERTYPE", system ? "S" : "U")
            .set("CREATE_TIME", kTime)
            .set("TBSPACEID", int(i))
            .set("TBSPACETYPE", ch(t.type))
            .set("DATATYPE", ch(t.dataType))
            .set("EXTENTSIZE", t.extentSize)
            .set("PREFETCHSIZE", t.prefetchSize)
            .set("OVERHEAD", 6.725)
            .set("TRANSFERRATE", 0.32)
            .set("PAGESIZE", t.pageSize)
            .set("DBPGNAME", t.partitionGroup)
            .set("BUFFERPOOLID", bufferPoolId(d, t.bufferPool))
            .set("DROP_RECOVERY", "N")
            .set("NGNAME", t.partitionGroup)
            .set("DEFINER", "SYSIBM")
            .set("DATAPRIORITY", "2")
            .set("SGNAME", t.autoStorage ? QVariant(t.storageGroup) : QVariant())
            .set("SGID", t.autoStorage ? QVariant(sgId) : QVariant())
            .set("EFFECTIVEPREFETCHSIZE", t.prefetchSize)
            .insert();
        // Looked up once per tablespace. Its ids are written only on partitions whose figures
        // report quiescers.
        const QuiescingTable quiescer = quiescingTable(d, t.quiescedBy);
        // figuresOn supplies the per-partition page counts, state and container count used by all
        // four objects below.
        for (int p : partitionsOf(d, t.partitionGroup)) {
            const model::TablespaceFigures f = model::figuresOn(t, p);
            const qint64 used = f.used;
            const qint64 usable = f.usable;
            const qint64 top = f.top;
            const QString type = t.type == 'D' ? QStringLiteral("DMS") : QStringLiteral("SMS");
            const QString content = t.dataType == 'T'   ? QStringLiteral("SYSTEMP")
                                    : t.dataType == 'U' ? QStringLiteral("USRTEMP")
                                    : t.dataType == 'A' ? QStringLiteral("ANY")
                                                        : QStringLiteral("LARGE");
            // Sizes in KB are pages times page size over 1024, so 1000 pages of 4096 bytes give
            // 4000 KB. The utilization percent keeps two decimals: 300 used of 400 usable gives
            // qRound(7500.0) / 100 = 75.0.
            util.set("TBSP_NAME", t.name)
                .set("MEMBER", p)
                .set("TBSP_TYPE", type)
                .set("TBSP_CONTENT_TYPE", content)
                .set("TBSP_STATE", f.state)
                .set("TBSP_PAGE_SIZE", t.pageSize)
                .set("TBSP_EXTENT_SIZE", t.extentSize)
                .set("TBSP_PREFETCH_SIZE", t.prefetchSize)
                .set("TBSP_USING_AUTO_STORAGE", t.autoStorage ? 1 : 0)
                .set("TBSP_AUTO_RESIZE_ENABLED", t.autoResize ? 1 : 0)
                .set("TBSP_TOTAL_SIZE_KB", f.total * t.pageSize / 1024)
                .set("TBSP_USABLE_SIZE_KB", usable * t.pageSize / 1024)
                .set("TBSP_USED_SIZE_KB", used * t.pageSize / 1024)
                .set("TBSP_FREE_SIZE_KB", (usable - used) * t.pageSize / 1024)
                .set("TBSP_UTILIZATION_PERCENT", qRound(10000.0 * used / usable) / 100.0)
                .set("TBSP_PAGE_TOP", top)
                .set("TBSP_MAX_SIZE", t.maxSize)
                .set("TBSP_INCREASE_SIZE", t.increaseSize)
                .set("TBSP_INCREASE_SIZE_PERCENT", t.increasePercent)
                .insert();
            // The quiescer ids are copied only when f.quiescers is nonzero; otherwise both columns
            // are 0.
            part.set("SNAPSHOT_TIMESTAMP", kStatsTime)
                .set("TBSP_NAME", t.name)
                .set("TBSP_ID", int(i))
                .set("TBSP_STATE", f.state)
                .set("TBSP_PREFETCH_SIZE", t.prefetchSize)
                .set("TBSP_NUM_QUIESCERS", f.quiescers)
                .set("TBSP_STATE_CHANGE_OBJECT_ID", f.quiescers ? quiescer.tableId : 0)
                .set("TBSP_STATE_CHANGE_TBSP_ID", f.quiescers ? quiescer.tablespaceId : 0)
                .set("TBSP_TOTAL_PAGES", f.total)
                .set("TBSP_USABLE_PAGES", usable)
                .set("TBSP_USED_PAGES", used)
                .set("TBSP_FREE_PAGES", usable - used)
                .set("TBSP_PENDING_FREE_PAGES", 0)
                .set("TBSP_PAGE_TOP", top)
                .set("REBALANCER_MODE", "NO_REBAL")
                .set("TBSP_NUM_RANGES", 1)
                .set("TBSP_NUM_CONTAINERS", f.containers)
                .set("TBSP_INITIAL_SIZE", t.totalPages * t.pageSize)
                .set("TBSP_CURRENT_SIZE", f.total * t.pageSize)
                .set("TBSP_MAX_SIZE", t.maxSize)
                .set("TBSP_INCREASE_SIZE", t.increaseSize)
                .set("TBSP_INCREASE_SIZE_PERCENT", t.increasePercent)
                .set("TBSP_LAST_RESIZE_FAILED", 0)
                .set("TBSP_PATHS_DROPPED", 0)
                .set("DBPARTITIONNUM", p)
                .insert();
            // Buffer pool read counters come from counter() with the tablespace id plus 1 or plus
            // 2 as the column, and logical reads are ten times the physical ones.
            mon.set("TBSP_NAME", t.name)
                .set("TBSP_ID", int(i))
                .set("MEMBER", p)
                .set("TBSP_TYPE", type)
                .set("TBSP_CONTENT_TYPE", content)
                .set("TBSP_PAGE_SIZE", t.pageSize)
                .set("TBSP_EXTENT_SIZE", t.extentSize)
                .set("TBSP_PREFETCH_SIZE", t.prefetchSize)
                .set("TBSP_CUR_POOL_ID", bufferPoolId(d, t.bufferPool))
                .set("TBSP_NEXT_POOL_ID", bufferPoolId(d, t.bufferPool))
                .set("FS_CACHING", t.fsCaching)
                .set("TBSP_REBALANCER_MODE", "NO_REBAL")
                .set("TBSP_USING_AUTO_STORAGE", t.autoStorage ? 1 : 0)
                .set("TBSP_AUTO_RESIZE_ENABLED", t.autoResize ? 1 : 0)
                .set("TBSP_STATE", f.state)
                .set("TBSP_USED_PAGES", used)
                .set("TBSP_FREE_PAGES", usable - used)
                .set("TBSP_USABLE_PAGES", usable)
                .set("TBSP_TOTAL_PAGES", f.total)
                .set("TBSP_PENDING_FREE_PAGES", 0)
                .set("TBSP_PAGE_TOP", top)
                .set("TBSP_MAX_PAGE_TOP", top)
                .set("RECLAIMABLE_SPACE_ENABLED", t.autoStorage ? 1 : 0)
                .set("AUTO_STORAGE_HYBRID", 0)
                .set("TBSP_PATHS_DROPPED", 0)
                .set("TBSP_MAX_SIZE", t.maxSize)
                .set("TBSP_INCREASE_SIZE", t.increaseSize)
                .set("TBSP_INCREASE_SIZE_PERCENT", t.increasePercent)
                .set("TBSP_INITIAL_SIZE", t.totalPages * t.pageSize)
                .set("TBSP_LAST_RESIZE_FAILED", 0)
                .set("TBSP_TRACKMOD_STATE", f.trackMod)
                .set("STORAGE_GROUP_NAME", t.autoStorage ? QVariant(t.storageGroup) : QVariant())
                .set("STORAGE_GROUP_ID", t.autoStorage ? QVariant(sgId) : QVariant())
                .set("TBSP_DATATAG", 0)
                .set("POOL_DATA_L_READS", counter(int(i) + 1, p) * 10)
                .set("POOL_DATA_P_READS", counter(int(i) + 1, p))
                .set("POOL_INDEX_L_READS", counter(int(i) + 2, p) * 10)
                .set("POOL_INDEX_P_READS", counter(int(i) + 2, p))
                .set("FILES_CLOSED", 0)
                .insert();
            // This object uses numeric codes: type 0 for DMS and 1 otherwise, and content type 2
            // for T, 3 for U and 0 for all other data types.
            cfg.set("SNAPSHOT_TIMESTAMP", kStatsTime)
                .set("TABLESPACE_ID", int(i))
                .set("TABLESPACE_NAME", t.name)
                .set("TABLESPACE_TYPE", t.type == 'D' ? 0 : 1)
                .set("TABLESPACE_STATE", 0)
                .set("NUM_QUIESCERS", 0)
                .set("TABLESPACE_CONTENT_TYPE", t.dataType == 'T'   ? 2
                                                : t.dataType == 'U' ? 3
                                                                    : 0)
                .set("BUFFERPOOL_ID", bufferPoolId(d, t.bufferPool))
                .set("NEXT_BUFFERPOOL_ID", bufferPoolId(d, t.bufferPool))
                .set("PAGE_SIZE", t.pageSize)
                .set("EXTENT_SIZE", t.extentSize)
                .set("PREFETCH_SIZE", t.prefetchSize)
                .set("TOTAL_PAGES", f.total)
                .set("USABLE_PAGES", usable)
                .set("USED_PAGES", used)
                .set("FREE_PAGES", usable - used)
                .set("PENDING_FREE_PAGES", 0)
                .set("PAGE_TOP", top)
                .set("REBALANCER_MODE", 0)
                .set("NUM_RANGES", 1)
                .set("NUM_CONTAINERS", f.containers)
                .set("DBPARTITIONNUM", p)
                .insert();
            // At most two container rows are written per partition. The pages are split by integer
            // division over the number of places, so a total of 1001 pages over 2 places gives 500
            // each.
            const QStringList paths = containerPlacesOf(d, t);
            for (int k = 0; k < paths.size() && k < 2; ++k)
                container.set("SNAPSHOT_TIMESTAMP", kStatsTime)
                    .set("TBSP_NAME", t.name)
                    .set("TBSP_ID", int(i))
                    .set("CONTAINER_NAME", containerNameOf(t, paths[k], p, int(i), k))
                    .set("CONTAINER_ID", k)
                    .set("CONTAINER_TYPE", containerTypeOf(t))
                    .set("TOTAL_PAGES", f.total / paths.size())
                    .set("USABLE_PAGES", usable / paths.size())
                    .set("ACCESSIBLE", 1)
                    .set("STRIPE_SET", 0)
                    .set("DBPARTITIONNUM", p)
                    .set("FS_ID", QStringLiteral("%1").arg(64768 + k))
                    .set("FS_TOTAL_SIZE", Q_INT64_C(536870912000))
                    .set("FS_USED_SIZE", Q_INT64_C(214748364800))
                    .insert();
        }
    }
}

// Buffer pool, memory, log and storage path figures, one set per partition.
void writeMonitorFigures(sqlite3* db, const model::Database& d) {
    writeBufferPoolSnapshot(db, d);
    writeStoragePaths(db, d);
    // For each partition, one memory row and one log row are written after the buffer pool
    // snapshot and storage path rows.
    RowWriter mem(db, QStringLiteral("SYSPROC.ADMIN_GET_DBP_MEM_USAGE"));
    RowWriter log(db, QStringLiteral("SYSIBMADM.LOG_UTILIZATION"));
    // Per partition: a busy one, one nearly full, a quiet one and one with no log at all.
    struct LogUse {
        double percent;
        int usedKb, availableKb, topKb;
    };
    static const LogUse logUse[] = {
        {55, 55000, 45000, 60000}, {97, 97000, 3000, 98000}, {40, 400, 600, 800}, {0, 0, 0, 0}};
    for (int p : d.partitions()) {
        // Current memory grows by 16777216 per partition number, so partition 2 reports 1073741824
        // + 33554432 = 1107296256.
        mem.set("DBPARTITIONNUM", p)
            .set("MAX_PARTITION_MEM", Q_INT64_C(4294967296))
            .set("CURRENT_PARTITION_MEM", Q_INT64_C(1073741824) + p * Q_INT64_C(16777216))
            .set("PEAK_PARTITION_MEM", Q_INT64_C(1610612736))
            .insert();
        // The log profile cycles with the partition number, so partition 5 uses the second, nearly
        // full profile.
        const LogUse& use = logUse[p % 4];
        log.set("DB_NAME", d.name)
            .set("LOG_UTILIZATION_PERCENT", use.percent)
            .set("TOTAL_LOG_USED_KB", use.usedKb)
            .set("TOTAL_LOG_AVAILABLE_KB", use.availableKb)
            .set("TOTAL_LOG_USED_TOP_KB", use.topKb)
            .set("DBPARTITIONNUM", p)
            .set("MEMBER", p)
            .insert();
    }
}

// The fixed system schemas, owned by SYSIBM with type S, come first, followed by the model's
// schemas owned by kOwner.
void writeSchemas(sqlite3* db, const model::Database& d) {
    RowWriter w(db, QStringLiteral("SYSCAT.SCHEMATA"));
    QStringList system = {"NULLID",  "SQLJ",      "SYSCAT",         "SYSFUN",
                          "SYSIBM",  "SYSIBMADM", "SYSIBMINTERNAL", "SYSIBMTS",
                          "SYSPROC", "SYSPUBLIC", "SYSSTAT",        "SYSTOOLS"};
    for (const QString& s : system)
        w.set("SCHEMANAME", s)
            .set("OWNER", "SYSIBM")
            .set("OWNERTYPE", "S")
            .set("DEFINER", "SYSIBM")
            .set("DEFINERTYPE", "S")
            .set("CREATE_TIME", kTime)
            .set("DATACAPTURE", "N")
            .insert();
    for (const QString& s : d.schemas)
        w.set("SCHEMANAME", s)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("DEFINER", kOwner)
            .set("DEFINERTYPE", "U")
            .set("CREATE_TIME", kTime)
            .set("DATACAPTURE", "N")
            .insert();
}

// The length in a declared type: VARCHAR(128) -> 128, CLOB(2M) -> 2097152, INTEGER -> 0.
int declaredLength(const QString& type) {
    // Takes the text between the first parenthesis and the first closing parenthesis or comma, so
    // DECIMAL(10,2) gives 10. A type without parentheses leaves an empty string, which toInt turns
    // into 0.
    QString inner = type.section(QLatin1Char('('), 1)
                        .section(QLatin1Char(')'), 0, 0)
                        .section(QLatin1Char(','), 0, 0)
                        .trimmed();
    // A K or M suffix is removed before conversion and multiplies the result, so BLOB(1K) gives
    // 1024.
    int factor = 1;
    if (inner.endsWith(QLatin1Char('K')))
        factor = 1024;
    else if (inner.endsWith(QLatin1Char('M')))
        factor = 1024 * 1024;
    if (factor > 1)
        inner.chop(1);
    return inner.toInt() * factor;
}

// The catalog describes its own views too: SYSCAT.TABLES and COLUMNS list them.
void writeCatalogSelfDescription(sqlite3* db) {
    // SYSPROC functions are left out. Every other catalog object gets a TABLES row and one COLUMNS
    // row per column, with all columns nullable and typed in the SYSIBM schema.
    RowWriter t(db, QStringLiteral("SYSCAT.TABLES"));
    RowWriter c(db, QStringLiteral("SYSCAT.COLUMNS"));
    for (const catalog::ObjectDef& def : catalog::objects()) {
        const QString schema = sysSchemaOf(def.name);
        if (schema == QLatin1String("SYSPROC"))
            continue;
        // The text after the first dot, so SYSCAT.TABLES gives TABLES.
        const QString name = def.name.section(QLatin1Char('.'), 1);
        // Column numbers start at 0 in catalog order, and the final count becomes COLCOUNT.
        int visible = 0;
        for (const catalog::ColumnDef& col : def.columns) {
            // TYPENAME drops any length, so VARCHAR(128) gives VARCHAR, while LENGTH keeps 128.
            const QString type = col.db2Type.section(QLatin1Char('('), 0, 0);
            const int length = declaredLength(col.db2Type);
            c.set("TABSCHEMA", schema)
                .set("TABNAME", name)
                .set("COLNAME", col.name)
                .set("COLNO", visible++)
                .set("TYPESCHEMA", "SYSIBM")
                .set("TYPENAME", type)
                .set("LENGTH", length)
                .set("SCALE", 0)
                .set("NULLS", "Y")
                .set("HIDDEN", " ")
                .set("IDENTITY", "N")
                .set("GENERATED", " ")
                .insert();
        }
        // The catalog tables lie in SYSCATSPACE; views lie in no tablespace.
        const bool table = schema == QLatin1String("SYSIBM");
        t.set("TABSCHEMA", schema)
            .set("TABNAME", name)
            .set("OWNER", "SYSIBM")
            .set("OWNERTYPE", "S")
            .set("TYPE", table ? "T" : "V")
            .set("STATUS", "N")
            .set("CREATE_TIME", kTime)
            .set("COLCOUNT", visible)
            .set("CARD", -1)
            .set("TBSPACE", table ? QVariant(QStringLiteral("SYSCATSPACE")) : QVariant())
            .set("DEFINER", "SYSIBM")
            .set("PROPERTY", "")
            .insert();
    }
}

// Records kOwner as the owner of each model schema and each tablespace whose name does not start
// with SYS, both with an empty object schema, and writes one TRIGGERS row per trigger.
void writeObjects(sqlite3* db, const model::Database& d) {
    RowWriter owners(db, QStringLiteral("SYSIBMADM.OBJECTOWNERS"));
    auto own = [&](const QString& schema, const QString& name, const char* type) {
        owners.set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("OBJECTNAME", name)
            .set("OBJECTSCHEMA", schema)
            .set("OBJECTTYPE", type)
            .insert();
    };
    for (const QString& schema : d.schemas)
        own(QString(), schema, "SCHEMA");
    for (const model::Tablespace& t : d.tablespaces)
        if (!t.name.startsWith(QLatin1String("SYS")))
            own(QString(), t.name, "TABLESPACE");
    RowWriter t(db, QStringLiteral("SYSCAT.TRIGGERS"));
    for (const model::Trigger& x : d.triggers)
        t.set("TRIGSCHEMA", x.schema)
            .set("TRIGNAME", x.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("TABSCHEMA", x.tableSchema)
            .set("TABNAME", x.tableName)
            .set("TRIGTIME", ch(x.time))
            .set("TRIGEVENT", ch(x.event))
            .set("GRANULARITY", "R")
            .set("VALID", "Y")
            .set("CREATE_TIME", kTime)
            .set("TEXT", x.text)
            .set("DEFINER", kOwner)
            .insert();
}

// Writes one snapshot row per partition from the catalog's own column list.
void writeDatabaseSnapshot(sqlite3* db, const model::Database& d) {
    const catalog::ObjectDef* def = catalog::findObject(QStringLiteral("SYSPROC.SNAP_GET_DB"));
    RowWriter w(db, def->name);
    // Each column whose SQLite type is INTEGER is first filled with counter(position, partition).
    // The named columns set below then replace those placeholders.
    for (int p : d.partitions()) {
        for (size_t i = 0; i < def->columns.size(); ++i)
            if (catalog::sqliteType(def->columns[i].db2Type) == QLatin1String("INTEGER"))
                w.set(def->columns[i].name, counter(int(i), p));
        // DB_PATH is derived from a copy of the model path, with NODE0000 replaced by the
        // partition's zero-padded node name, so partition 3 gives NODE0003.
        w.set("SNAPSHOT_TIMESTAMP", kStatsTime)
            .set("DB_NAME", d.name)
            .set("DB_PATH",
                 QString(d.path).replace(QLatin1String("NODE0000"),
                                         QStringLiteral("NODE%1").arg(p, 4, 10, QLatin1Char('0'))))
            .set("INPUT_DB_ALIAS", d.alias)
            .set("DB_STATUS", "ACTIVE")
            .set("CATALOG_PARTITION", 0)
            .set("CATALOG_PARTITION_NAME", d.hostOf(0))
            .set("SERVER_PLATFORM", "LINUXAMD64")
            .set("DB_LOCATION", "LOCAL")
            .set("DB_CONN_TIME", kTime)
            .set("LAST_RESET", QVariant())
            .set("LAST_BACKUP", QVariant())
            .set("APPLS_CUR_CONS", qint64(d.applications.size()))
            .set("TOTAL_LOG_USED", 2048 + p)
            .set("TOTAL_LOG_AVAILABLE", 104857600)
            .set("DBPARTITIONNUM", p)
            .set("SMALLEST_LOG_AVAIL_NODE", 0)
            .insert();
    }
}

// Writes nothing when HADR is off. A standby writes one row with STANDBY_ID 0, and a primary
// writes one row per standby.
void writeHadr(sqlite3* db, const model::Database& d, const Scenario& s) {
    if (s.hadr.role == HadrRole::Off)
        return;
    RowWriter w(db, QStringLiteral("SYSPROC.MON_GET_HADR"));
    const bool primary = s.hadr.role == HadrRole::Primary;
    // The standby count is clamped to 1..3 because row i reads modes[i - 1] and states[i - 1]. A
    // count of 5 gives 3 rows and a count of 0 gives 1.
    const int rows = primary ? qBound(1, s.hadr.standbys, 3) : 1;
    static const char* const modes[] = {"NEARSYNC", "SUPERASYNC", "SUPERASYNC"};
    // Each standby in another state, so that every state shows with three standbys.
    static const char* const states[] = {"CONNECTED", "CONGESTED", "DISCONNECTED"};
    // Row 1 is in PEER state with no log gap; later rows are in remote catch-up with gaps of 16789
    // and 33578.
    for (int i = 1; i <= rows; ++i)
        w.set("HADR_ROLE", primary ? "PRIMARY" : "STANDBY")
            .set("REPLAY_TYPE", "PHYSICAL")
            .set("HADR_SYNCMODE", modes[i - 1])
            .set("STANDBY_ID", primary ? i : 0)
            .set("LOG_STREAM_ID", 0)
            .set("HADR_STATE", i == 1 ? "PEER" : "REMOTE_CATCHUP")
            .set("PRIMARY_MEMBER_HOST", d.hostOf(0))
            .set("PRIMARY_INSTANCE", d.instance)
            .set("PRIMARY_MEMBER", 0)
            .set("STANDBY_MEMBER_HOST", QStringLiteral("drhost%1").arg(i, 2, 10, QLatin1Char('0')))
            .set("STANDBY_INSTANCE", d.instance)
            .set("STANDBY_MEMBER", 0)
            .set("HADR_CONNECT_STATUS", states[i - 1])
            .set("HADR_CONNECT_STATUS_TIME", kTime)
            .set("HEARTBEAT_INTERVAL", 30000) // milliseconds, as the function reports them
            .set("HADR_TIMEOUT", 120000)
            .set("TIME_SINCE_LAST_RECV", 1000 * i)
            .set("PEER_WAIT_LIMIT", 0)
            .set("LOG_HADR_WAIT_CUR", 0)
            .set("LOG_HADR_WAIT_TIME", 1234)
            .set("LOG_HADR_WAITS_TOTAL", 456)
            .set("SOCK_SEND_BUF_REQUESTED", 0)
            .set("SOCK_SEND_BUF_ACTUAL", 16384)
            .set("SOCK_RECV_BUF_REQUESTED", 0)
            .set("SOCK_RECV_BUF_ACTUAL", 87380)
            .set("PRIMARY_LOG_FILE", "S0000012.LOG")
            .set("PRIMARY_LOG_PAGE", 1234)
            .set("PRIMARY_LOG_POS", 123456789)
            .set("PRIMARY_LOG_TIME", kStatsTime)
            .set("STANDBY_LOG_FILE", "S0000012.LOG")
            .set("STANDBY_LOG_PAGE", 1230)
            .set("STANDBY_LOG_POS", 123440000)
            .set("STANDBY_LOG_TIME", kStatsTime)
            .set("HADR_LOG_GAP", 16789 * (i - 1))
            .set("STANDBY_REPLAY_LOG_FILE", "S0000012.LOG")
            .set("STANDBY_REPLAY_LOG_PAGE", 1228)
            .set("STANDBY_REPLAY_LOG_POS", 123430000)
            .set("STANDBY_REPLAY_LOG_TIME", kStatsTime)
            .set("STANDBY_RECV_REPLAY_GAP", 10000)
            .set("STANDBY_REPLAY_DELAY", 0)
            .set("STANDBY_RECV_BUF_SIZE", 4096)
            .set("STANDBY_RECV_BUF_PERCENT", 0.5)
            .set("STANDBY_SPOOL_LIMIT", 0)
            .set("PEER_WINDOW", 0)
            .set("READS_ON_STANDBY_ENABLED", "N")
            .set("STANDBY_REPLAY_ONLY_WINDOW_ACTIVE", "N")
            .set("TAKEOVER_APP_REMAINING_PRIMARY", 0)
            .set("TAKEOVER_APP_REMAINING_STANDBY", 0)
            .set("MEMBER", 0)
            .insert();
}

// The objects a table's rows go to.
struct TableWriters {
    // Prepares one writer per object that a table's description touches, so writeTables prepares
    // each INSERT only once for all tables.
    explicit TableWriters(sqlite3* db)
        : tables(db, QStringLiteral("SYSCAT.TABLES")),
          columns(db, QStringLiteral("SYSCAT.COLUMNS")),
          indexes(db, QStringLiteral("SYSCAT.INDEXES")),
          indexCols(db, QStringLiteral("SYSCAT.INDEXCOLUSE")),
          constraints(db, QStringLiteral("SYSCAT.TABCONST")),
          keyCols(db, QStringLiteral("SYSCAT.KEYCOLUSE")),
          references(db, QStringLiteral("SYSCAT.REFERENCES")),
          checks(db, QStringLiteral("SYSCAT.CHECKS")), views(db, QStringLiteral("SYSCAT.VIEWS")),
          partitions(db, QStringLiteral("SYSCAT.DATAPARTITIONS")),
          sysPartitions(db, QStringLiteral("SYSIBM.SYSDATAPARTITIONS")),
          tabauth(db, QStringLiteral("SYSCAT.TABAUTH")),
          tabInfo(db, QStringLiteral("SYSPROC.ADMIN_GET_TAB_INFO")),
          owners(db, QStringLiteral("SYSIBMADM.OBJECTOWNERS")),
          tabdep(db, QStringLiteral("SYSCAT.TABDEP")),
          indexdep(db, QStringLiteral("SYSCAT.INDEXDEP")) {}
    RowWriter tables, columns, indexes, indexCols, constraints, keyCols, references, checks, views,
        partitions, sysPartitions, tabauth, tabInfo, owners, tabdep, indexdep;
};

// Long and large-object columns cannot be part of a distribution key.
bool distributable(const model::Column& c) {
    static const QStringList longTypes{
        QStringLiteral("BLOB"), QStringLiteral("CLOB"),         QStringLiteral("DBCLOB"),
        QStringLiteral("XML"),  QStringLiteral("LONG VARCHAR"), QStringLiteral("LONG VARGRAPHIC")};
    return !longTypes.contains(c.type);
}

// Only a table in a group of more than one partition gets a default distribution key.
bool isDistributed(const model::Database& d, const model::Table& t) {
    // Tables whose tablespace name is unknown are never distributed, and neither are views,
    // aliases or other non-T types.
    const int tbspaceId = tablespaceId(d, t.tablespace);
    return t.type == 'T' && tbspaceId >= 0 &&
           partitionsOf(d, d.tablespaces[size_t(tbspaceId)].partitionGroup).size() > 1;
}

// The column's place in the default distribution key: the primary key, else the first column
// that may be part of one.
int distributionKeySeq(const model::Table& t, const model::Column& c, int primaryKeySeq) {
    // When any index has unique rule P, the distribution key is the primary key, and each column
    // keeps its primary key position (0 when outside it).
    const bool hasPrimaryKey =
        std::any_of(t.indexes.begin(), t.indexes.end(),
                    [](const model::Index& ix) { return ix.uniqueRule == 'P'; });
    if (hasPrimaryKey)
        return primaryKeySeq;
    // Without a primary key, only the first distributable column gets position 1. Columns are
    // compared by address, so c must be an element of t.columns. For columns BLOB, INT, INT, the
    // second column gets 1.
    const auto first = std::find_if(t.columns.begin(), t.columns.end(), distributable);
    return first != t.columns.end() && &*first == &c ? 1 : 0;
}

} // namespace

// Writes one INDEXDEP row tying an index to the table it is built on, with TABAUTH 1.
void writeIndexDependency(RowWriter& w, const QString& indexSchema, const QString& indexName,
                          char tableType, const QString& tableSchema, const QString& tableName) {
    w.set("INDSCHEMA", indexSchema)
        .set("INDNAME", indexName)
        .set("BTYPE", ch(tableType))
        .set("BSCHEMA", tableSchema)
        .set("BNAME", tableName)
        .set("TABAUTH", 1)
        .insert();
}

namespace {

// Writes every catalog row describing one table, view, alias or MQT: columns, indexes,
// constraints, references, checks, the view text, a data partition, sizes, privileges, owners,
// dependencies, and finally its TABLES row. tableId feeds TABLEID and PARTITIONOBJECTID.
void writeTable(TableWriters& w, const model::Database& d, const model::Table& t, int tableId) {
    const int tbspaceId = tablespaceId(d, t.tablespace);
    const bool isTable = t.type == 'T';
    const bool distributed = isDistributed(d, t);
    int keyColumns = 0;
    int colno = 0;
    // Index column names carry a leading sort sign, so "+ID" matches the column ID through mid(1).
    // If a column appears in more than one P index, the last one wins.
    for (const model::Column& c : t.columns) {
        int keyseq = 0;
        for (const model::Index& ix : t.indexes)
            if (ix.uniqueRule == 'P')
                for (int k = 0; k < ix.columns.size(); ++k)
                    if (ix.columns[k].mid(1) == c.name)
                        keyseq = k + 1;
        // Counts the columns that belong to the primary key. The count becomes KEYCOLUMNS, and a
        // nonzero count makes KEYINDEXID 1.
        keyColumns += keyseq ? 1 : 0;
        const int partkeyseq = distributed ? distributionKeySeq(t, c, keyseq) : 0;
        const bool character = c.type == QLatin1String("CHAR") ||
                               c.type == QLatin1String("VARCHAR") ||
                               c.type == QLatin1String("CLOB");
        // COLCARD divides the cardinality by colno + 1 after colno has been incremented, with a
        // minimum of 1. With 1000 rows, the first column gets 500 and the second gets 333. Views
        // and other non-tables get -1 for their statistics.
        w.columns.set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("COLNAME", c.name)
            .set("COLNO", colno++)
            .set("TYPESCHEMA", "SYSIBM")
            .set("TYPENAME",
                 c.type == QLatin1String("VARCHAR") ? QStringLiteral("VARCHAR") : c.type)
            .set("LENGTH", c.length)
            .set("SCALE", c.scale)
            .set("DEFAULT", c.defaultValue.isEmpty() ? QVariant() : QVariant(c.defaultValue))
            .set("NULLS", yn(c.nullable))
            .set("CODEPAGE", character ? 1208 : 0)
            .set("LOGGED", c.type == QLatin1String("CLOB") ? "Y" : " ")
            .set("COMPACT", c.type == QLatin1String("CLOB") ? "N" : " ")
            .set("COLCARD", isTable ? qMax<qint64>(1, t.card / (colno + 1)) : -1)
            .set("AVGCOLLEN", c.length)
            .set("KEYSEQ", keyseq ? QVariant(keyseq) : QVariant())
            .set("PARTKEYSEQ", partkeyseq ? QVariant(partkeyseq) : QVariant())
            .set("NQUANTILES", isTable ? 20 : -1)
            .set("NMOSTFREQ", isTable ? 10 : -1)
            .set("NUMNULLS", 0)
            .set("HIDDEN", " ")
            .set("INLINE_LENGTH", 0)
            .set("IDENTITY", "N")
            .set("ROWCHANGETIMESTAMP", "N")
            .set("GENERATED", " ")
            .set("COMPRESS", "O")
            .set("AVGCOLLENCHAR", character ? c.length : -1)
            .set("ROWBEGIN", "N")
            .set("ROWEND", "N")
            .set("TRANSACTIONSTARTID", "N")
            .insert();
    }
    // A key constraint and its columns in SYSCAT.TABCONST and SYSCAT.KEYCOLUSE.
    auto writeConstraint = [&](const QString& name, const char* type, const QStringList& columns) {
        // Writes one TABCONST row, then one KEYCOLUSE row per column, numbered from 1 in list
        // order.
        w.constraints.set("CONSTNAME", name)
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("TYPE", type)
            .set("ENFORCED", "Y")
            .set("CHECKEXISTINGDATA", "I")
            .set("ENABLEQUERYOPT", "Y")
            .set("DEFINER", kOwner)
            .insert();
        for (int k = 0; k < columns.size(); ++k)
            w.keyCols.set("CONSTNAME", name)
                .set("TABSCHEMA", t.schema)
                .set("TABNAME", t.name)
                .set("COLNAME", columns[k])
                .set("COLSEQ", k + 1)
                .insert();
    };
    // Index ids start at 1 in t.indexes order. The same number is used for IID and INDEX_OBJECTID.
    int iid = 0;
    for (const model::Index& ix : t.indexes) {
        ++iid;
        // COLNAMES joins the signed names, such as "+ID-DATE". UNIQUE_COLCOUNT is -1 for
        // duplicate-allowing indexes (rule D). NLEAF is the cardinality over 200, at least 1, and
        // there are three levels above 100000 rows.
        w.indexes.set("INDSCHEMA", t.schema)
            .set("INDNAME", ix.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("COLNAMES", ix.columns.join(QString()))
            .set("UNIQUERULE", ch(ix.uniqueRule))
            .set("MADE_UNIQUE", "N")
            .set("COLCOUNT", int(ix.columns.size()))
            .set("UNIQUE_COLCOUNT", ix.uniqueRule == 'D' ? -1 : int(ix.columns.size()))
            .set("INDEXTYPE", "REG")
            .set("ENTRYTYPE", " ")
            .set("PCTFREE", 10)
            .set("IID", iid)
            .set("NLEAF", qMax<qint64>(1, t.card / 200))
            .set("NLEVELS", t.card > 100000 ? 3 : 2)
            .set("FIRSTKEYCARD", t.card)
            .set("FULLKEYCARD", t.card)
            .set("CLUSTERRATIO", 80)
            .set("CLUSTERFACTOR", -1.0)
            .set("DENSITY", 90)
            .set("USER_DEFINED", 1)
            .set("SYSTEM_REQUIRED", ix.uniqueRule == 'P' ? 1 : 0)
            .set("CREATE_TIME", kTime)
            .set("STATS_TIME", kStatsTime)
            .set("MINPCTUSED", 0)
            .set("REVERSE_SCANS", "Y")
            .set("INTERNAL_FORMAT", 6)
            .set("COMPRESSION", "N")
            .set("INDEX_OBJECTID", iid)
            .set("TBSPACEID",
                 tablespaceId(d, t.indexTablespace.isEmpty() ? t.tablespace : t.indexTablespace))
            .set("LEVEL2PCTFREE", -1)
            .set("PAGESPLIT", "N")
            .set("INDCARD", t.card)
            .set("OS_PTR_SIZE", 64)
            .set("COLLECTSTATISTCS", "Y")
            .set("DEFINER", kOwner)
            .set("NULLKEYS", "Y")
            .insert();
        writeIndexDependency(w.indexdep, t.schema, ix.name, t.type, t.schema, t.name);
        for (int k = 0; k < ix.columns.size(); ++k)
            w.indexCols.set("INDSCHEMA", t.schema)
                .set("INDNAME", ix.name)
                .set("COLNAME", ix.columns[k].mid(1))
                .set("COLSEQ", k + 1)
                .set("COLORDER", ix.columns[k].startsWith(QLatin1Char('-')) ? "D" : "A")
                .set("VIRTUAL", "N")
                .insert();
        // A primary key index also becomes a P constraint, whose key columns are the names without
        // their signs.
        if (ix.uniqueRule == 'P') {
            QStringList keyColumns;
            for (const QString& column : ix.columns)
                keyColumns << column.mid(1); // without its sort sign
            writeConstraint(ix.name, "P", keyColumns);
        }
    }
    // Each foreign key gives an F constraint with its columns, plus a REFERENCES row. The column
    // lists are space-prefixed and space-joined, so A and B give " A B".
    for (const model::ForeignKey& fk : t.foreignKeys) {
        writeConstraint(fk.name, "F", fk.columns);
        w.references.set("CONSTNAME", fk.name)
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("REFKEYNAME", fk.refKey)
            .set("REFTABSCHEMA", fk.refSchema)
            .set("REFTABNAME", fk.refTable)
            .set("COLCOUNT", int(fk.columns.size()))
            .set("DELETERULE", ch(fk.deleteRule))
            .set("UPDATERULE", "A")
            .set("CREATE_TIME", kTime)
            .set("FK_COLNAMES", QStringLiteral(" ") + fk.columns.join(QLatin1Char(' ')))
            .set("PK_COLNAMES", QStringLiteral(" ") + fk.columns.join(QLatin1Char(' ')))
            .set("DEFINER", kOwner)
            .insert();
    }
    for (int k = 0; k < t.checks.size(); ++k) {
        // Check constraints are numbered from 1 per table, so the second check on ORDERS is
        // CK_ORDERS_2.
        const QString name = QStringLiteral("CK_%1_%2").arg(t.name).arg(k + 1);
        w.constraints.set("CONSTNAME", name)
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("TYPE", "K")
            .set("ENFORCED", "Y")
            .set("CHECKEXISTINGDATA", "I")
            .set("ENABLEQUERYOPT", "Y")
            .set("DEFINER", kOwner)
            .insert();
        w.checks.set("CONSTNAME", name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("CREATE_TIME", kTime)
            .set("TYPE", "C")
            .set("TEXT", t.checks[k])
            .set("DEFINER", kOwner)
            .insert();
    }
    // Views (V) and MQTs (S) each get a single VIEWS row holding the whole text.
    if (t.type == 'V' || t.type == 'S')
        w.views.set("VIEWSCHEMA", t.schema)
            .set("VIEWNAME", t.name)
            .set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("SEQNO", 1)
            .set("VIEWCHECK", "N")
            .set("READONLY", "Y")
            .set("VALID", "Y")
            .set("QUALIFIER", kOwner)
            .set("FUNC_PATH", "\"SYSIBM\",\"SYSFUN\",\"SYSPROC\",\"SYSIBMADM\",\"DB2INST1\"")
            .set("TEXT", t.viewText)
            .set("DEFINER", kOwner)
            .insert();
    // SYSCAT.DATAPARTITIONS and its SYSIBM twin hold the same row.
    auto writePartition = [&](auto& writer) {
        // Generic so that it accepts either writer. Both objects receive the same single row,
        // PART0, for every table.
        writer.set("DATAPARTITIONNAME", "PART0")
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("DATAPARTITIONID", 0)
            .set("TBSPACEID", tbspaceId)
            .set("PARTITIONOBJECTID", tableId)
            .set("LONG_TBSPACEID", tbspaceId)
            .set("ACCESS_MODE", "F")
            .set("STATUS", "")
            .set("SEQNO", 0)
            .set("LOWINCLUSIVE", "N")
            .set("LOWVALUE", "")
            .set("HIGHINCLUSIVE", "N")
            .set("HIGHVALUE", "")
            .set("CARD", t.card)
            .set("NPAGES", t.card / 50 + 1)
            .set("FPAGES", t.card / 50 + 1)
            .set("OVERFLOW", 0)
            .set("STATS_TIME", kStatsTime)
            .insert();
    };
    // Runs only for type T. It indexes d.tablespaces with the id looked up at the start of this
    // function.
    if (isTable) {
        writePartition(w.partitions);
        writePartition(w.sysPartitions);
        // Sizes per partition in KB, spread over the partitions of the table's tablespace.
        const QList<int> parts = partitionsOf(d, d.tablespaces[size_t(tbspaceId)].partitionGroup);
        const int pageKb = d.tablespaces[size_t(tbspaceId)].pageSize / 1024;
        for (int p : parts) {
            // Pages are split evenly and then offset by the partition number. With 10000 rows on 2
            // partitions, (200 + 1) / 2 = 100, so partition 0 gets 100 pages and partition 1 gets
            // 101; with 4 KB pages that is 400 and 404 KB. Index size is a quarter of the data
            // size per index.
            const qint64 pages = (t.card / 50 + 1) / parts.size() + p;
            w.tabInfo.set("TABSCHEMA", t.schema)
                .set("TABNAME", t.name)
                .set("TABTYPE", "T")
                .set("DBPARTITIONNUM", p)
                .set("DATA_PARTITION_ID", QVariant())
                .set("AVAILABLE", "Y")
                .set("DATA_OBJECT_L_SIZE", pages * pageKb)
                .set("DATA_OBJECT_P_SIZE", pages * pageKb)
                .set("INDEX_OBJECT_L_SIZE", qint64(t.indexes.size()) * pages * pageKb / 4)
                .set("INDEX_OBJECT_P_SIZE", qint64(t.indexes.size()) * pages * pageKb / 4)
                .set("LONG_OBJECT_L_SIZE", 0)
                .set("LONG_OBJECT_P_SIZE", 0)
                .set("LOB_OBJECT_L_SIZE", 0)
                .set("LOB_OBJECT_P_SIZE", 0)
                .set("XML_OBJECT_L_SIZE", 0)
                .set("XML_OBJECT_P_SIZE", 0)
                .set("INDEX_TYPE", 2)
                .set("REORG_PENDING", "N")
                .set("INPLACE_REORG_STATUS", "NOTSTARTED")
                .set("LOAD_STATUS", QVariant())
                .set("READ_ACCESS_ONLY", "N")
                .set("NO_LOAD_RESTART", "N")
                .set("NUM_REORG_REC_ALTERS", 0)
                .set("INDEXES_REQUIRE_REBUILD", "N")
                .set("LARGE_RIDS", "Y")
                .set("LARGE_SLOTS", "Y")
                .set("DICTIONARY_SIZE", 0)
                .set("BLOCKS_PENDING_CLEANUP", 0)
                .set("RECLAIMABLE_SPACE", 0)
                .set("XML_DICTIONARY_SIZE", 0)
                .insert();
        }
    }
    // Aliases get no privileges row; every other type gives kOwner CONTROL, with the other
    // privileges marked G.
    if (t.type != 'A')
        w.tabauth.set("GRANTOR", "SYSIBM")
            .set("GRANTORTYPE", "S")
            .set("GRANTEE", kOwner)
            .set("GRANTEETYPE", "U")
            .set("TABSCHEMA", t.schema)
            .set("TABNAME", t.name)
            .set("CONTROLAUTH", "Y")
            .set("ALTERAUTH", "G")
            .set("DELETEAUTH", "G")
            .set("INDEXAUTH", "G")
            .set("INSERTAUTH", "G")
            .set("REFAUTH", "G")
            .set("SELECTAUTH", "G")
            .set("UPDATEAUTH", "G")
            .insert();
    static const char* const ownedTypes[] = {"TABLE", "VIEW", "ALIAS"};
    // Views map to VIEW, aliases to ALIAS, and tables and MQTs both to TABLE.
    const char* ownedType = ownedTypes[t.type == 'V' ? 1 : t.type == 'A' ? 2 : 0];
    w.owners.set("OWNER", kOwner)
        .set("OWNERTYPE", "U")
        .set("OBJECTNAME", t.name)
        .set("OBJECTSCHEMA", t.schema)
        .set("OBJECTTYPE", ownedType)
        .insert();
    for (const model::Index& ix : t.indexes)
        w.owners.set("OWNER", kOwner)
            .set("OWNERTYPE", "U")
            .set("OBJECTNAME", ix.name)
            .set("OBJECTSCHEMA", t.schema)
            .set("OBJECTTYPE", "INDEX")
            .insert();
    if (t.type == 'V' || t.type == 'S') {
        // The tables named after FROM in the view's (or MQT's) text.
        static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+(\w+)\.(\w+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        // Each FROM schema.name in the view or MQT text, case-insensitive, adds one TABDEP row
        // with both parts uppercased, so "from app.orders" gives APP and ORDERS. Names after JOIN,
        // or names without a schema, add no row.
        for (auto it = from.globalMatch(t.viewText); it.hasNext();) {
            const auto m = it.next();
            w.tabdep.set("TABSCHEMA", t.schema)
                .set("TABNAME", t.name)
                .set("DTYPE", ch(t.type))
                .set("OWNER", kOwner)
                .set("OWNERTYPE", "U")
                .set("BTYPE", "T")
                .set("BSCHEMA", m.captured(1).toUpper())
                .set("BNAME", m.captured(2).toUpper())
                .set("TABAUTH", 0)
                .set("DEFINER", kOwner)
                .insert();
        }
    }
    static const QString property = QString(32, QLatin1Char(' '));
    // Statistics, the tablespace and the table id are written only for type T; other types get -1,
    // NULL or 0. NPAGES and FPAGES use the same card / 50 + 1 as the data partition row.
    w.tables.set("TABSCHEMA", t.schema)
        .set("TABNAME", t.name)
        .set("OWNER", kOwner)
        .set("OWNERTYPE", "U")
        .set("TYPE", ch(t.type))
        .set("STATUS", "N")
        .set("BASE_TABSCHEMA", t.type == 'A' ? QVariant(t.baseSchema) : QVariant())
        .set("BASE_TABNAME", t.type == 'A' ? QVariant(t.baseName) : QVariant())
        .set("CREATE_TIME", kTime)
        .set("ALTER_TIME", kTime)
        .set("INVALIDATE_TIME", kTime)
        .set("STATS_TIME", isTable ? QVariant(kStatsTime) : QVariant())
        .set("COLCOUNT", int(t.columns.size()))
        .set("TABLEID", isTable ? tableId : 0)
        .set("TBSPACEID", isTable ? tbspaceId : 0)
        .set("CARD", isTable ? t.card : -1)
        .set("NPAGES", isTable ? t.card / 50 + 1 : -1)
        .set("FPAGES", isTable ? t.card / 50 + 1 : -1)
        .set("OVERFLOW", isTable ? 0 : -1)
        .set("TBSPACE", isTable ? QVariant(t.tablespace) : QVariant())
        .set("INDEX_TBSPACE",
             t.indexTablespace.isEmpty() ? QVariant() : QVariant(t.indexTablespace))
        .set("LONG_TBSPACE", isTable ? QVariant(t.tablespace) : QVariant())
        .set("PARENTS", isTable ? int(t.foreignKeys.size()) : -1)
        .set("CHILDREN", 0)
        .set("SELFREFS", 0)
        .set("KEYCOLUMNS", keyColumns)
        .set("KEYINDEXID", keyColumns ? 1 : 0)
        .set("KEYUNIQUE", 0)
        .set("CHECKCOUNT", int(t.checks.size()))
        .set("DATACAPTURE", "N")
        .set("CONST_CHECKED", QString(32, QLatin1Char('Y')))
        .set("PMAP_ID", isTable ? 1 : -1)
        .set("PARTITION_MODE", distributed ? "H" : " ")
        .set("LOG_ATTRIBUTE", "0")
        .set("PCTFREE", -1)
        .set("APPEND_MODE", yn(t.appendMode))
        .set("REFRESH", t.type == 'S' ? "D" : " ")
        .set("REFRESH_TIME", t.type == 'S' ? QVariant(kStatsTime) : QVariant())
        .set("LOCKSIZE", isTable ? "R" : " ")
        .set("VOLATILE", t.isVolatile ? "C" : " ")
        .set("ROW_FORMAT", " ")
        .set("PROPERTY", property)
        .set("COMPRESSION", ch(t.compression))
        .set("ROWCOMPMODE", ch(t.rowCompMode))
        .set("ACCESS_MODE", "F")
        .set("ACTIVE_BLOCKS", -1)
        .set("DROPRULE", "N")
        .set("MAXFREESPACESEARCH", 5)
        .set("AVGROWSIZE", -1)
        .set("LOGINDEXBUILD", QVariant())
        .set("CODEPAGE", 1208)
        .set("COLLATIONSCHEMA", "SYSIBM")
        .set("COLLATIONNAME", "IDENTITY")
        .set("COLLATIONSCHEMA_ORDERBY", "SYSIBM")
        .set("COLLATIONNAME_ORDERBY", "IDENTITY")
        .set("ENCODING_SCHEME", " ")
        .set("PCTPAGESSAVED", -1)
        .set("DEFINER", kOwner)
        .set("ONCOMMIT", " ")
        .set("LOGGED", " ")
        .set("ONROLLBACK", " ")
        .set("LASTUSED", "2026-12-10")
        .set("CONTROL", " ")
        .set("TEMPORALTYPE", "N")
        .set("REMARKS", t.remarks.isEmpty() ? QVariant() : QVariant(t.remarks))
        .insert();
}

// Client platform codes of sqlmon.h for the old function, texts for the view.
QString statusText(int status) {
    // Maps status codes 1 to 7 onto names in order, so 3 gives UOWEXEC. Every other code,
    // including 0 and negative ones, gives UNKNOWN.
    static const char* const names[] = {"CONNECTPEND", "CONNECTED",  "UOWEXEC",     "UOWWAIT",
                                        "LOCKWAIT",    "COMMIT_ACT", "ROLLBACK_ACT"};
    return status >= 1 && status <= 7 ? QLatin1String(names[status - 1])
                                      : QStringLiteral("UNKNOWN");
}

} // namespace

// Writes the tables from index first onward, so tables appended to the model can be added without
// rewriting earlier ones. The ids are i + 4, matching quiescingTable and the TAB_FILE_ID in
// writeTableActivity.
void writeTables(sqlite3* db, const model::Database& d, size_t first) {
    TableWriters w(db);
    for (size_t i = first; i < d.tables.size(); ++i)
        writeTable(w, d, d.tables[i], int(i) + 4);
    // Table grants are written only on a full pass (first == 0), so appending tables never
    // duplicates them.
    if (first == 0)
        for (const model::TableGrant& g : d.tableGrants) {
            w.tabauth.set("GRANTOR", kOwner)
                .set("GRANTORTYPE", "U")
                .set("GRANTEE", g.grantee)
                .set("GRANTEETYPE", ch(g.granteeType))
                .set("TABSCHEMA", g.schema)
                .set("TABNAME", g.table);
            // Each letter in the grant's privilege string turns one column to Y, and every other
            // column is N. For example, "SN" grants SELECT and INSERT.
            static const std::pair<QChar, const char*> letters[] = {
                {'C', "CONTROLAUTH"}, {'A', "ALTERAUTH"}, {'D', "DELETEAUTH"}, {'I', "INDEXAUTH"},
                {'N', "INSERTAUTH"},  {'R', "REFAUTH"},   {'S', "SELECTAUTH"}, {'U', "UPDATEAUTH"}};
            for (const auto& [letter, column] : letters)
                w.tabauth.set(column, g.privileges.contains(letter) ? "Y" : "N");
            w.tabauth.insert();
        }
}

// Writes each application, from index first onward, twice: to the snapshot function with numeric
// status and platform codes, and to the view with status text and fixed platform and protocol
// text.
void writeApplications(sqlite3* db, const model::Database& d, size_t first) {
    RowWriter fn(db, QStringLiteral("SYSPROC.SNAPSHOT_APPL_INFO"));
    RowWriter view(db, QStringLiteral("SYSIBMADM.SNAPAPPL_INFO"));
    for (size_t i = first; i < d.applications.size(); ++i) {
        const model::Application& a = d.applications[i];
        // The last part of the application id is the handle modulo 1000, zero-padded to three
        // digits, so handle 1234 gives 234 and handle 7 gives 007.
        const QString applId = QStringLiteral("*N%1.%2.261212103%3")
                                   .arg(a.coordPartition)
                                   .arg(a.executionId)
                                   .arg(a.handle % 1000, 3, 10, QLatin1Char('0'));
        fn.set("SNAPSHOT_TIMESTAMP", kStatsTime)
            .set("AGENT_ID", a.handle)
            .set("APPL_STATUS", a.status)
            .set("CODEPAGE_ID", 1208)
            .set("NUM_ASSOC_AGENTS", 1)
            .set("COORD_PARTITION_NUM", a.coordPartition)
            .set("AUTHORITY_LVL", 0)
            .set("CLIENT_PID", a.clientPid)
            .set("COORD_AGENT_PID", 4711 + a.handle)
            .set("STATUS_CHANGE_TIME", kStatsTime)
            .set("CLIENT_PLATFORM", a.platform)
            .set("CLIENT_PROTOCOL", 3)
            .set("COUNTRY_CODE", 1)
            .set("APPL_NAME", a.applName)
            .set("APPL_ID", applId)
            .set("SEQUENCE_NO", "00001")
            .set("AUTH_ID", a.authId)
            .set("CLIENT_NNAME", a.clientHost)
            .set("CLIENT_PRDID", "SQL10014")
            .set("INPUT_DB_ALIAS", a.inputAlias)
            .set("CLIENT_DB_ALIAS", a.inputAlias)
            .set("DB_NAME", d.name)
            .set("DB_PATH", d.path)
            .set("EXECUTION_ID", a.executionId)
            .set("DBPARTITIONNUM", a.coordPartition)
            .insert();
        view.set("SNAPSHOT_TIMESTAMP", kStatsTime)
            .set("AGENT_ID", a.handle)
            .set("APPL_STATUS", statusText(a.status))
            .set("CODEPAGE_ID", 1208)
            .set("NUM_ASSOC_AGENTS", 1)
            .set("COORD_NODE_NUM", a.coordPartition)
            .set("AUTHORITY_LVL", "")
            .set("CLIENT_PID", a.clientPid)
            .set("COORD_AGENT_PID", 4711 + a.handle)
            .set("STATUS_CHANGE_TIME", kStatsTime)
            .set("CLIENT_PLATFORM", "LINUXX8664")
            .set("CLIENT_PROTOCOL", "TCPIP4")
            .set("TERRITORY_CODE", 1)
            .set("APPL_NAME", a.applName)
            .set("APPL_ID", applId)
            .set("SEQUENCE_NO", "00001")
            .set("PRIMARY_AUTH_ID", a.authId)
            .set("SESSION_AUTH_ID", a.authId)
            .set("CLIENT_NNAME", a.clientHost)
            .set("CLIENT_PRDID", "SQL10014")
            .set("INPUT_DB_ALIAS", a.inputAlias)
            .set("CLIENT_DB_ALIAS", a.inputAlias)
            .set("DB_NAME", d.name)
            .set("DB_PATH", d.path)
            .set("EXECUTION_ID", a.executionId)
            .set("DBPARTITIONNUM", a.coordPartition)
            .set("COORD_MEMBER", a.coordPartition)
            .set("MEMBER", a.coordPartition)
            .set("COORD_DBPARTITIONNUM", a.coordPartition)
            .set("WORKLOAD_ID", 1)
            .set("IS_SYSTEM_APPL", a.applName.startsWith(QLatin1String("db2")) ? 1 : 0)
            .insert();
    }
}

// The activities of the applications still connected, each with the XML document its
// details function gives; a document without statement text has no stmt_text element.
void writeActivities(sqlite3* db, const model::Database& d) {
    RowWriter activities(db, QStringLiteral("SYSPROC.WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES"));
    RowWriter details(db, QStringLiteral("SYSPROC.MON_GET_ACTIVITY_DETAILS"));
    // Activities are written only for handles of applications in the model, and only on partitions
    // the database has. The others are skipped without error.
    QSet<qint64> connected;
    for (const model::Application& a : d.applications)
        connected.insert(a.handle);
    for (const model::Activity& a : d.activities) {
        if (!connected.contains(a.handle) || !d.partitions().contains(a.partition))
            continue;
        activities.set("APPLICATION_HANDLE", a.handle)
            .set("DBPARTITIONNUM", a.partition)
            .set("COORD_PARTITION_NUM", a.partition)
            .set("LOCAL_START_TIME", kStatsTime)
            .set("UOW_ID", a.uow)
            .set("ACTIVITY_ID", a.activity)
            .set("PARENT_UOW_ID", a.nesting > 0 ? QVariant(a.uow) : QVariant())
            .set("PARENT_ACTIVITY_ID", a.nesting > 0 ? QVariant(a.activity - 1) : QVariant())
            .set("ACTIVITY_STATE", a.state)
            .set("ACTIVITY_TYPE", a.type)
            .set("NESTING_LEVEL", a.nesting)
            .set("INVOCATION_ID", 0)
            .set("ROUTINE_ID", 0)
            .set("UTILITY_ID", a.type == QLatin1String("LOAD") ? 5 : 0)
            .set("SERVICE_CLASS_ID", a.serviceClass)
            .set("DATABASE_WORK_ACTION_SET_ID", 0)
            .set("DATABASE_WORK_CLASS_ID", 0)
            .set("SERVICE_CLASS_WORK_ACTION_SET_ID", 0)
            .set("SERVICE_CLASS_WORK_CLASS_ID", 0)
            .set("MEMBER", a.partition)
            .set("COORD_MEMBER", a.partition)
            .set("PACKAGE_NAME", a.packageName)
            .set("PACKAGE_SCHEMA", a.packageSchema)
            .set("SECTION_NUMBER", 4)
            .insert();
        // The statement text is HTML-escaped so that characters such as < and & do not break the
        // XML document. An empty statement leaves out the element entirely.
        const QString statement =
            a.statement.isEmpty()
                ? QString()
                : QStringLiteral("<stmt_text>%1</stmt_text>").arg(a.statement.toHtmlEscaped());
        // The placeholders are filled in order: handle, activity id and unit of work id, then the
        // optional statement element and the state together, then the two times.
        const QString xml =
            QStringLiteral("<db2_activity_details xmlns=\"http://www.ibm.com/xmlns/prod/db2/mon\" "
                           "release=\"10010400\"><application_handle>%1</application_handle>"
                           "<activity_id>%2</activity_id><uow_id>%3</uow_id>%4"
                           "<activity_metrics><activity_state>%5</activity_state>"
                           "<total_act_time>%6</total_act_time>"
                           "<total_act_wait_time>%7</total_act_wait_time>"
                           "</activity_metrics></db2_activity_details>")
                .arg(a.handle)
                .arg(a.activity)
                .arg(a.uow)
                .arg(statement, a.state)
                .arg(a.actTime)
                .arg(a.waitTime);
        details.set("APPLICATION_HANDLE", a.handle)
            .set("UOW_ID", a.uow)
            .set("ACTIVITY_ID", a.activity)
            .set("MEMBER", a.partition)
            .set("DETAILS", xml)
            .insert();
    }
}

// Tables read since activation: the sample's own, on every member they live on.
void writeTableActivity(sqlite3* db, const model::Database& d) {
    // Writes one row per partition of each T table's tablespace group; views, aliases and tables
    // with an unknown tablespace are skipped. The counters grow with the partition number, such as
    // TABLE_SCANS 3 + p and ROWS_READ card / 4 + p.
    RowWriter w(db, QStringLiteral("SYSPROC.MON_GET_TABLE"));
    for (size_t i = 0; i < d.tables.size(); ++i) {
        const model::Table& t = d.tables[i];
        const int tbsp = tablespaceId(d, t.tablespace);
        if (t.type != 'T' || tbsp < 0)
            continue;
        for (int p : partitionsOf(d, d.tablespaces[size_t(tbsp)].partitionGroup))
            w.set("TABSCHEMA", t.schema)
                .set("TABNAME", t.name)
                .set("MEMBER", p)
                .set("TAB_TYPE", "USER_TABLE")
                .set("TAB_FILE_ID", int(i) + 4)
                .set("DATA_PARTITION_ID", QVariant())
                .set("TBSP_ID", tbsp)
                .set(
                    "INDEX_TBSP_ID",
                    tablespaceId(d, t.indexTablespace.isEmpty() ? t.tablespace : t.indexTablespace))
                .set("LONG_TBSP_ID", tbsp)
                .set("TABLE_SCANS", 3 + p)
                .set("ROWS_READ", t.card / 4 + p)
                .set("ROWS_INSERTED", 100)
                .set("ROWS_UPDATED", 40)
                .set("ROWS_DELETED", 5)
                .set("OVERFLOW_ACCESSES", 0)
                .set("OVERFLOW_CREATES", 0)
                .set("PAGE_REORGS", 0)
                .set("DATA_OBJECT_L_PAGES", t.card / 200 + 1)
                .set("LOB_OBJECT_L_PAGES", 0)
                .set("LONG_OBJECT_L_PAGES", 0)
                .set("INDEX_OBJECT_L_PAGES", qint64(t.indexes.size()) * (t.card / 800 + 1))
                .set("XDA_OBJECT_L_PAGES", 0)
                .set("DBPARTITIONNUM", p)
                .insert();
    }
}

// Builds one script and runs it with a single exec. It creates a table for every catalog object
// except the authorities view, then the catalog's indexes, and then that view, which is created
// last because it selects from the tables above.
void createObjects(sqlite3* db) {
    QString sql;
    for (const catalog::ObjectDef& def : catalog::objects()) {
        if (def.name == QLatin1String(authorities::kFunctionRows))
            continue; // a view over the tables below
        QStringList columns;
        for (const catalog::ColumnDef& c : def.columns)
            columns << quoted(c.name) + QLatin1Char(' ') + catalog::sqliteType(c.db2Type) +
                           (catalog::isCharacterType(c.db2Type) ? QStringLiteral(" COLLATE DB2")
                                                                : QString());
        sql += QStringLiteral("CREATE TABLE %1 (%2);\n")
                   .arg(quoted(def.name), columns.join(QStringLiteral(", ")));
    }
    // Index names are the object name plus a running number across all indexes, such as
    // "SYSCAT.TABLES KEY 3", which keeps every index name unique.
    int number = 0;
    for (const catalog::IndexDef& index : catalog::indexes()) {
        QStringList columns;
        for (const QString& column : index.columns)
            columns << quoted(column);
        sql += QStringLiteral("CREATE INDEX %1 ON %2 (%3);\n")
                   .arg(quoted(index.object + QStringLiteral(" KEY ") + QString::number(++number)),
                        quoted(index.object), columns.join(QStringLiteral(", ")));
    }
    sql += QStringLiteral("CREATE VIEW %1 AS %2;\n")
               .arg(quoted(QLatin1String(authorities::kFunctionRows)), authorities::viewSelect());
    exec(db, sql);
}

// Clears the application-derived objects and writes them again from the model within one
// transaction. Any exception during the rewrite rolls back and is rethrown, so the earlier rows
// remain.
void rewriteApplicationObjects(sqlite3* db, const model::Database& d) {
    static const char* const derived[] = {"SYSPROC.SNAPSHOT_APPL_INFO",
                                          "SYSIBMADM.SNAPAPPL_INFO",
                                          "SYSPROC.WLM_GET_WORKLOAD_OCCURRENCE_ACTIVITIES",
                                          "SYSPROC.MON_GET_ACTIVITY_DETAILS",
                                          "SYSPROC.SNAP_GET_STMT",
                                          "SYSPROC.SNAP_GET_LOCKWAIT",
                                          "SYSPROC.MON_GET_UNIT_OF_WORK"};
    // BEGIN and the DELETEs are sent together, so the clearing is part of the transaction that the
    // rollback undoes.
    QString clear = QStringLiteral("BEGIN;\n");
    for (const char* object : derived)
        clear += QStringLiteral("DELETE FROM %1;\n").arg(quoted(QLatin1String(object)));
    exec(db, clear);
    try {
        writeApplications(db, d, 0);
        writeActivities(db, d);
        writeActivityMonitoring(db, d);
        writeTemporaryTables(db, d);
    } catch (...) {
        exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    exec(db, QStringLiteral("COMMIT"));
}

// Does for the storage objects what rewriteApplicationObjects does for applications: it clears
// every object that writeStorage fills, including partition groups and buffer pools, then refills
// them in one transaction.
void rewriteStorageObjects(sqlite3* db, const model::Database& d) {
    static const char* const derived[] = {"SYSCAT.STOGROUPS",
                                          "SYSCAT.DBPARTITIONGROUPS",
                                          "SYSCAT.DBPARTITIONGROUPDEF",
                                          "SYSCAT.NODEGROUPDEF",
                                          "SYSCAT.BUFFERPOOLS",
                                          "SYSCAT.BUFFERPOOLDBPARTITIONS",
                                          "SYSCAT.TABLESPACES",
                                          "SYSPROC.MON_GET_TABLESPACE",
                                          "SYSPROC.SNAPSHOT_TBS_CFG",
                                          "SYSIBMADM.SNAPCONTAINER",
                                          "SYSIBMADM.MON_TBSP_UTILIZATION",
                                          "SYSIBMADM.SNAPTBSP_PART"};
    QString clear = QStringLiteral("BEGIN;\n");
    for (const char* object : derived)
        clear += QStringLiteral("DELETE FROM %1;\n").arg(quoted(QLatin1String(object)));
    exec(db, clear);
    try {
        writeStorage(db, d);
    } catch (...) {
        exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    exec(db, QStringLiteral("COMMIT"));
}

// Updates only the four option columns of the table's existing SYSCAT.TABLES row, using the same
// encodings as writeTable: Y/N for append mode, C or blank for volatile, and single characters for
// compression.
void rewriteTableOptions(sqlite3* db, const model::Table& t) {
    // Builds an SQL string literal with embedded quotes doubled, so O'NEIL becomes 'O''NEIL'.
    auto literal = [](const QString& text) {
        QString doubled = text;
        doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + doubled + QLatin1Char('\'');
    };
    exec(db, QStringLiteral("UPDATE %1 SET APPEND_MODE = %2, VOLATILE = %3, COMPRESSION = %4, "
                            "ROWCOMPMODE = %5 WHERE TABSCHEMA = %6 AND TABNAME = %7")
                 .arg(quoted(QStringLiteral("SYSCAT.TABLES")), literal(yn(t.appendMode)),
                      literal(t.isVolatile ? QStringLiteral("C") : QStringLiteral(" ")),
                      literal(ch(t.compression)), literal(ch(t.rowCompMode)), literal(t.schema),
                      literal(t.name)));
}

// Replaces the whole content in one transaction. If any writer throws, everything is rolled back,
// including the DELETEs, so the database keeps its previous rows.
void writeAll(sqlite3* db, const model::Database& d, const Scenario& s) {
    QString clear;
    // The authorities view is left out because it is a view over other tables and has no rows of
    // its own to delete.
    for (const catalog::ObjectDef& def : catalog::objects())
        if (def.name != QLatin1String(authorities::kFunctionRows))
            clear += QStringLiteral("DELETE FROM %1;\n").arg(quoted(def.name));
    exec(db, QStringLiteral("BEGIN;\n") + clear);
    try {
        // SYSDUMMY1 always holds exactly one row, with IBMREQD set to Y.
        RowWriter(db, QStringLiteral("SYSIBM.SYSDUMMY1")).set("IBMREQD", "Y").insert();
        writeEnvironment(db, d, s);
        writeConfiguration(db, d);
        writeAuthorization(db, d);
        writeStorage(db, d);
        writeMonitorFigures(db, d);
        writeSchemas(db, d);
        writeCatalogSelfDescription(db);
        writeSystemObjects(db);
        // Tables are written after the self-description, so both sets of rows end up in
        // SYSCAT.TABLES and SYSCAT.COLUMNS. Passing 0 also writes the table grants.
        writeTables(db, d, 0);
        writeObjects(db, d);
        writeSchemaObjects(db, d);
        writeWorkloadManagement(db);
        writeDdlDetails(db);
        writeTableDetails(db);
        writeTableSpread(db);
        writeDataPartitions(db);
        writeTableObjectDetails(db);
        writeTableIndexDetails(db);
        writeTableReferences(db);
        writeTablespaceTables(db);
        writeApplications(db, d, 0);
        writeActivities(db, d);
        writeActivityMonitoring(db, d);
        writeOperations(db, d);
        writeGranteePrivileges(db);
        writeTableActivity(db, d);
        writeTemporaryTables(db, d);
        writeDatabaseSnapshot(db, d);
        writeHadr(db, d, s);
    } catch (...) {
        exec(db, QStringLiteral("ROLLBACK"));
        throw;
    }
    exec(db, QStringLiteral("COMMIT"));
}

} // namespace writer

} // namespace sample
