// DB2LK_GENERATE_DDL: the table DDL written from the instance's own catalog into
// SYSTOOLS.DB2LOOK_INFO_V under a new operation token.
#include "platform/sample/DdlGeneration.h"

#include "platform/sample/CatalogWriter.h"
#include "platform/sample/Db2Errors.h"
#include "platform/sample/State.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <sqlite3.h>
#include <vector>

namespace sample {

namespace {

using DdlGenRows = std::vector<QVariantMap>;

// The rows of one catalog query; ? marks take the texts of binds in order.
DdlGenRows ddlGenQuery(sqlite3* db, const char* sql, const QStringList& binds) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw errors::systemError(QString::fromUtf8(sqlite3_errmsg(db)));
    for (int k = 0; k < binds.size(); ++k) {
        const QByteArray text = binds[k].toUtf8();
        sqlite3_bind_text(stmt, k + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    QStringList names;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c)
        names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    DdlGenRows rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantMap row;
        for (int c = 0; c < names.size(); ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                row.insert(names[c], QVariant());
            else
                row.insert(names[c], QString::fromUtf8(reinterpret_cast<const char*>(
                                         sqlite3_column_text(stmt, c))));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

QString ddlGenText(const QVariantMap& row, const char* column) {
    return row.value(QLatin1String(column)).toString();
}

// A name as db2look writes it: always delimited, kept as stored, inner quotes doubled.
QString ddlGenName(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// One name of the -t option: delimited as written, otherwise folded to upper case.
QString ddlGenTakeName(const QString& text, qsizetype& pos) {
    QString name;
    if (pos < text.size() && text[pos] == QLatin1Char('"')) {
        for (++pos; pos < text.size(); ++pos) {
            if (text[pos] == QLatin1Char('"')) {
                if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('"')) {
                    name += QLatin1Char('"');
                    ++pos;
                    continue;
                }
                ++pos;
                break;
            }
            name += text[pos];
        }
        return name;
    }
    while (pos < text.size() && text[pos] != QLatin1Char('.') && !text[pos].isSpace())
        name += text[pos++];
    return name.toUpper();
}

QString ddlGenColumnType(const QVariantMap& c) {
    const QString type = ddlGenText(c, "TYPENAME");
    if (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR"))
        return QStringLiteral("%1(%2)").arg(type, ddlGenText(c, "LENGTH"));
    if (type == QLatin1String("DECIMAL"))
        return QStringLiteral("DECIMAL(%1,%2)")
            .arg(ddlGenText(c, "LENGTH"), ddlGenText(c, "SCALE"));
    return type;
}

QString ddlGenColumn(const QVariantMap& c) {
    QString line = QStringLiteral("\t\t  ") + ddlGenName(ddlGenText(c, "COLNAME")) +
                   QLatin1Char(' ') + ddlGenColumnType(c);
    if (ddlGenText(c, "NULLS") == QLatin1String("N"))
        line += QStringLiteral(" NOT NULL");
    if (ddlGenText(c, "IDENTITY") == QLatin1String("Y"))
        line += QStringLiteral(" GENERATED ALWAYS AS IDENTITY (START WITH +1 INCREMENT BY +1 "
                               "NO CYCLE CACHE 20 NO ORDER)");
    else if (ddlGenText(c, "GENERATED") == QLatin1String("A"))
        line += QStringLiteral(" GENERATED ALWAYS ") + ddlGenText(c, "TEXT");
    if (!c.value(QStringLiteral("DEFAULT")).isNull())
        line += QStringLiteral(" WITH DEFAULT ") + ddlGenText(c, "DEFAULT");
    return line;
}

struct DdlGenStatement {
    QString operation;
    QString text;
};

QString ddlGenQualified(const QString& schema, const QString& name) {
    return ddlGenName(schema) + QLatin1Char('.') + ddlGenName(name);
}

// A bound of a data partition as the catalog holds it (empty: open, as on a table of one
// partition); MINVALUE and MAXVALUE take no INCLUSIVE or EXCLUSIVE, and the default
// INCLUSIVE goes unwritten.
QString ddlGenBound(const QString& value, const QString& inclusive, const char* open) {
    const QString bound = value.isEmpty() ? QLatin1String(open) : value;
    const bool endless =
        bound.endsWith(QLatin1String("MINVALUE")) || bound.endsWith(QLatin1String("MAXVALUE"));
    return QLatin1Char('(') + bound + QLatin1Char(')') +
           (!endless && inclusive == QLatin1String("N") ? QStringLiteral(" EXCLUSIVE") : QString());
}

// Every data partition that belongs to the table, detached ones left out, each with its own
// tablespace and those of its long data and partitioned indexes where they differ.
QStringList ddlGenDataPartitions(sqlite3* db, const QStringList& key) {
    QStringList parts;
    for (const QVariantMap& p :
         ddlGenQuery(db,
                     "SELECT p.DATAPARTITIONNAME, p.LOWVALUE, p.LOWINCLUSIVE, p.HIGHVALUE, "
                     "p.HIGHINCLUSIVE, d.TBSPACE, "
                     "CASE WHEN p.LONG_TBSPACEID <> p.TBSPACEID THEN l.TBSPACE END AS LONG_IN, "
                     "CASE WHEN p.INDEX_TBSPACEID <> p.TBSPACEID THEN x.TBSPACE END AS INDEX_IN "
                     "FROM \"SYSCAT.DATAPARTITIONS\" p "
                     "JOIN \"SYSCAT.TABLESPACES\" d ON d.TBSPACEID = p.TBSPACEID "
                     "LEFT JOIN \"SYSCAT.TABLESPACES\" l ON l.TBSPACEID = p.LONG_TBSPACEID "
                     "LEFT JOIN \"SYSCAT.TABLESPACES\" x ON x.TBSPACEID = p.INDEX_TBSPACEID "
                     "WHERE p.TABSCHEMA = ? AND p.TABNAME = ? "
                     "AND COALESCE(TRIM(p.STATUS), '') NOT IN ('D', 'L', 'I') ORDER BY p.SEQNO",
                     key)) {
        QString part =
            QStringLiteral("PART ") + ddlGenName(ddlGenText(p, "DATAPARTITIONNAME")) +
            QStringLiteral(" STARTING") +
            ddlGenBound(ddlGenText(p, "LOWVALUE"), ddlGenText(p, "LOWINCLUSIVE"), "MINVALUE") +
            QStringLiteral(" ENDING") +
            ddlGenBound(ddlGenText(p, "HIGHVALUE"), ddlGenText(p, "HIGHINCLUSIVE"), "MAXVALUE") +
            QStringLiteral(" IN ") + ddlGenName(ddlGenText(p, "TBSPACE"));
        if (!p.value(QStringLiteral("INDEX_IN")).isNull())
            part += QStringLiteral(" INDEX IN ") + ddlGenName(ddlGenText(p, "INDEX_IN"));
        if (!p.value(QStringLiteral("LONG_IN")).isNull())
            part += QStringLiteral(" LONG IN ") + ddlGenName(ddlGenText(p, "LONG_IN"));
        parts << part;
    }
    return parts;
}

// The table's own tablespaces; a range-partitioned table has none for its data (the catalog
// holds no TBSPACE), only perhaps one for its nonpartitioned indexes.
QString ddlGenTablespaces(const QVariantMap& table) {
    QStringList clauses;
    const bool hasData = !table.value(QStringLiteral("TBSPACE")).isNull();
    if (hasData)
        clauses << QStringLiteral("IN ") + ddlGenName(ddlGenText(table, "TBSPACE"));
    if (!table.value(QStringLiteral("INDEX_TBSPACE")).isNull())
        clauses << QStringLiteral("INDEX IN ") + ddlGenName(ddlGenText(table, "INDEX_TBSPACE"));
    if (hasData && !table.value(QStringLiteral("LONG_TBSPACE")).isNull() &&
        ddlGenText(table, "LONG_TBSPACE") != ddlGenText(table, "TBSPACE"))
        clauses << QStringLiteral("LONG IN ") + ddlGenName(ddlGenText(table, "LONG_TBSPACE"));
    return clauses.join(QLatin1Char(' '));
}

// Value compression and row compression, each on its own line.
QString ddlGenCompression(const QVariantMap& table) {
    const QString compression = ddlGenText(table, "COMPRESSION");
    QString text;
    if (compression == QLatin1String("V") || compression == QLatin1String("B"))
        text += QStringLiteral("\t\t VALUE COMPRESSION \n");
    if (compression == QLatin1String("R") || compression == QLatin1String("B"))
        text += ddlGenText(table, "ROWCOMPMODE") == QLatin1String("A")
                    ? QStringLiteral("\t\t COMPRESS YES ADAPTIVE  \n")
                    : QStringLiteral("\t\t COMPRESS YES STATIC  \n");
    return text;
}

// PARTITION BY RANGE with the data partitions; empty for a table not range-partitioned.
QString ddlGenRangePartitioning(sqlite3* db, const QStringList& key) {
    QStringList keys;
    for (const QVariantMap& r :
         ddlGenQuery(db,
                     "SELECT DATAPARTITIONEXPRESSION, NULLSFIRST FROM "
                     "\"SYSCAT.DATAPARTITIONEXPRESSION\" "
                     "WHERE TABSCHEMA = ? AND TABNAME = ? ORDER BY DATAPARTITIONKEYSEQ",
                     key))
        keys << ddlGenName(ddlGenText(r, "DATAPARTITIONEXPRESSION")) +
                    (ddlGenText(r, "NULLSFIRST") == QLatin1String("Y")
                         ? QStringLiteral(" NULLS FIRST")
                         : QString());
    if (keys.isEmpty())
        return {};
    return QStringLiteral("\t\t PARTITION BY RANGE(") + keys.join(QLatin1Char(',')) +
           QStringLiteral(")\n\t\t (") +
           ddlGenDataPartitions(db, key).join(QStringLiteral(", \n\t\t ")) + QLatin1Char(')');
}

DdlGenStatement ddlGenCreateTable(sqlite3* db, const QVariantMap& table, const QString& schema,
                                  const QString& name) {
    const QStringList key{schema, name};
    QStringList columns;
    for (const QVariantMap& c : ddlGenQuery(db,
                                            "SELECT COLNAME, TYPENAME, LENGTH, SCALE, NULLS, "
                                            "IDENTITY, GENERATED, TEXT, \"DEFAULT\" "
                                            "FROM \"SYSCAT.COLUMNS\" WHERE "
                                            "TABSCHEMA = ? AND TABNAME = ? ORDER BY COLNO",
                                            key))
        columns << ddlGenColumn(c);
    QStringList distribution;
    for (const QVariantMap& c : ddlGenQuery(db,
                                            "SELECT COLNAME FROM \"SYSCAT.COLUMNS\" WHERE "
                                            "TABSCHEMA = ? AND TABNAME = ? AND PARTKEYSEQ > 0 "
                                            "ORDER BY PARTKEYSEQ",
                                            key))
        distribution << ddlGenName(ddlGenText(c, "COLNAME"));
    QString text = QStringLiteral("CREATE TABLE ") + ddlGenQualified(schema, name) +
                   QStringLiteral("  (\n") + columns.join(QStringLiteral(" , \n")) +
                   QStringLiteral(" )   \n");
    text += ddlGenCompression(table);
    if (ddlGenText(table, "PARTITION_MODE") == QLatin1String("H") && !distribution.isEmpty())
        text += QStringLiteral("\t\t DISTRIBUTE BY HASH(") + distribution.join(QLatin1Char(',')) +
                QStringLiteral(")   \n");
    const QString tablespaces = ddlGenTablespaces(table);
    if (!tablespaces.isEmpty())
        text += QStringLiteral("\t\t   ") + tablespaces + QStringLiteral("  \n");
    text += ddlGenRangePartitioning(db, key);
    // The statement ends at its last clause.
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return {QStringLiteral("CREATE"), text};
}

QStringList ddlGenKeyColumns(sqlite3* db, const QString& schema, const QString& name,
                             const QString& constraint) {
    QStringList columns;
    for (const QVariantMap& k : ddlGenQuery(db,
                                            "SELECT COLNAME FROM \"SYSCAT.KEYCOLUSE\" WHERE "
                                            "TABSCHEMA = ? AND TABNAME = ? AND CONSTNAME = ? "
                                            "ORDER BY COLSEQ",
                                            {schema, name, constraint}))
        columns << ddlGenName(ddlGenText(k, "COLNAME"));
    return columns;
}

void ddlGenConstraints(sqlite3* db, const QString& schema, const QString& name,
                       std::vector<DdlGenStatement>& out) {
    const QString alter = QStringLiteral("ALTER TABLE ") + ddlGenQualified(schema, name) +
                          QStringLiteral(" \n\tADD CONSTRAINT ");
    for (const QVariantMap& c : ddlGenQuery(db,
                                            "SELECT CONSTNAME, TYPE FROM \"SYSCAT.TABCONST\" "
                                            "WHERE TABSCHEMA = ? AND TABNAME = ? ORDER BY "
                                            "CASE TYPE WHEN 'P' THEN 0 WHEN 'U' THEN 1 ELSE 2 "
                                            "END, CONSTNAME",
                                            {schema, name})) {
        const QString constname = ddlGenText(c, "CONSTNAME");
        const QString type = ddlGenText(c, "TYPE");
        const QString columns =
            ddlGenKeyColumns(db, schema, name, constname).join(QStringLiteral(",\n\t\t"));
        if (type == QLatin1String("P") || type == QLatin1String("U"))
            out.push_back({QStringLiteral("ALTER"),
                           alter + ddlGenName(constname) +
                               (type == QLatin1String("P") ? QStringLiteral(" PRIMARY KEY\n\t\t(")
                                                           : QStringLiteral(" UNIQUE\n\t\t(")) +
                               columns + QLatin1Char(')')});
        else if (type == QLatin1String("K"))
            for (const QVariantMap& k : ddlGenQuery(db,
                                                    "SELECT TEXT FROM \"SYSCAT.CHECKS\" WHERE "
                                                    "TABSCHEMA = ? AND TABNAME = ? AND CONSTNAME "
                                                    "= ? AND TYPE <> 'S'",
                                                    {schema, name, constname}))
                out.push_back({QStringLiteral("ALTER"), alter + ddlGenName(constname) +
                                                            QStringLiteral(" CHECK \n\t\t") +
                                                            ddlGenText(k, "TEXT")});
        else if (type == QLatin1String("F"))
            for (const QVariantMap& r : ddlGenQuery(db,
                                                    "SELECT * FROM \"SYSCAT.REFERENCES\" WHERE "
                                                    "TABSCHEMA = ? AND TABNAME = ? AND "
                                                    "CONSTNAME = ?",
                                                    {schema, name, constname})) {
                const QString refSchema = ddlGenText(r, "REFTABSCHEMA");
                const QString refName = ddlGenText(r, "REFTABNAME");
                const QString refColumns =
                    ddlGenKeyColumns(db, refSchema, refName, ddlGenText(r, "REFKEYNAME"))
                        .join(QStringLiteral(",\n\t\t"));
                static const QVariantMap rules{{QStringLiteral("A"), QStringLiteral("NO ACTION")},
                                               {QStringLiteral("C"), QStringLiteral("CASCADE")},
                                               {QStringLiteral("N"), QStringLiteral("SET NULL")},
                                               {QStringLiteral("R"), QStringLiteral("RESTRICT")}};
                out.push_back({QStringLiteral("ALTER"),
                               alter + ddlGenName(constname) +
                                   QStringLiteral(" FOREIGN KEY\n\t\t(") + columns +
                                   QStringLiteral(")\n\tREFERENCES ") +
                                   ddlGenQualified(refSchema, refName) + QStringLiteral("\n\t\t(") +
                                   refColumns + QStringLiteral(")\n\tON DELETE ") +
                                   rules.value(ddlGenText(r, "DELETERULE")).toString() +
                                   QStringLiteral("\n\tON UPDATE ") +
                                   rules.value(ddlGenText(r, "UPDATERULE")).toString()});
            }
    }
}

void ddlGenIndexes(sqlite3* db, const QString& schema, const QString& name,
                   std::vector<DdlGenStatement>& out) {
    // Primary key indexes and the indexes the system made for constraints come with the
    // constraints' statements.
    for (const QVariantMap& ix :
         ddlGenQuery(db,
                     "SELECT INDSCHEMA, INDNAME, UNIQUERULE, INDEXTYPE, COMPRESSION, "
                     "REVERSE_SCANS FROM \"SYSCAT.INDEXES\" WHERE TABSCHEMA = ? AND TABNAME = ? "
                     "AND UNIQUERULE <> 'P' AND USER_DEFINED = 1 ORDER BY IID",
                     {schema, name})) {
        QStringList keys, include;
        for (const QVariantMap& c :
             ddlGenQuery(db,
                         "SELECT COLNAME, COLORDER FROM "
                         "\"SYSCAT.INDEXCOLUSE\" WHERE INDSCHEMA = ? AND "
                         "INDNAME = ? ORDER BY COLSEQ",
                         {ddlGenText(ix, "INDSCHEMA"), ddlGenText(ix, "INDNAME")})) {
            const QString order = ddlGenText(c, "COLORDER");
            const QString column = ddlGenName(ddlGenText(c, "COLNAME"));
            if (order == QLatin1String("I"))
                include << column;
            else
                keys << column + (order == QLatin1String("D") ? QStringLiteral(" DESC")
                                                              : QStringLiteral(" ASC"));
        }
        QString text =
            QStringLiteral("CREATE ") +
            (ddlGenText(ix, "UNIQUERULE") == QLatin1String("U") ? QStringLiteral("UNIQUE ")
                                                                : QString()) +
            QStringLiteral("INDEX ") +
            ddlGenQualified(ddlGenText(ix, "INDSCHEMA"), ddlGenText(ix, "INDNAME")) +
            QStringLiteral(" ON ") + ddlGenQualified(schema, name) + QStringLiteral("\n\t\t(") +
            keys.join(QStringLiteral(",\n\t\t")) + QLatin1Char(')');
        if (!include.isEmpty())
            text += QStringLiteral("\n\t\tINCLUDE (") + include.join(QStringLiteral(", ")) +
                    QLatin1Char(')');
        if (ddlGenText(ix, "INDEXTYPE") == QLatin1String("CLUS"))
            text += QStringLiteral(" CLUSTER");
        text += ddlGenText(ix, "COMPRESSION") == QLatin1String("Y")
                    ? QStringLiteral(" COMPRESS YES")
                    : QStringLiteral(" COMPRESS NO");
        text += ddlGenText(ix, "REVERSE_SCANS") == QLatin1String("Y")
                    ? QStringLiteral(" ALLOW REVERSE SCANS")
                    : QStringLiteral(" DISALLOW REVERSE SCANS");
        out.push_back({QStringLiteral("CREATE"), text});
    }
}

// Authorizations (-x): every privilege held by others than the owner.
void ddlGenGrants(sqlite3* db, const QString& schema, const QString& name, const QString& owner,
                  std::vector<DdlGenStatement>& out) {
    static const std::pair<const char*, const char*> privileges[] = {
        {"CONTROLAUTH", "CONTROL"}, {"ALTERAUTH", "ALTER"},   {"DELETEAUTH", "DELETE"},
        {"INDEXAUTH", "INDEX"},     {"INSERTAUTH", "INSERT"}, {"REFAUTH", "REFERENCES"},
        {"SELECTAUTH", "SELECT"},   {"UPDATEAUTH", "UPDATE"}};
    for (const QVariantMap& g : ddlGenQuery(db,
                                            "SELECT * FROM \"SYSCAT.TABAUTH\" WHERE TABSCHEMA = "
                                            "? AND TABNAME = ? AND GRANTEE <> ? ORDER BY GRANTEE",
                                            {schema, name, owner})) {
        const QString type = ddlGenText(g, "GRANTEETYPE");
        const QString grantee = ddlGenText(g, "GRANTEE");
        const QString to =
            grantee == QLatin1String("PUBLIC") ? QStringLiteral("PUBLIC")
            : type == QLatin1String("R")       ? QStringLiteral("ROLE ") + ddlGenName(grantee)
            : type == QLatin1String("G")       ? QStringLiteral("GROUP ") + ddlGenName(grantee)
                                               : QStringLiteral("USER ") + ddlGenName(grantee);
        for (const auto& [column, privilege] : privileges) {
            const QString held = ddlGenText(g, column);
            if (held != QLatin1String("Y") && held != QLatin1String("G"))
                continue;
            out.push_back(
                {QStringLiteral("GRANT"),
                 QStringLiteral("GRANT %1 ON TABLE %2 TO %3")
                         .arg(QLatin1String(privilege), ddlGenQualified(schema, name), to) +
                     (held == QLatin1String("G") ? QStringLiteral(" WITH GRANT OPTION")
                                                 : QString())});
        }
    }
}

} // namespace

void generateDdl(SessionContext& session, const QStringList& args) {
    if (args.size() != 1)
        throw errors::noRoutine(QStringLiteral("DB2LK_GENERATE_DDL"), QStringLiteral("PROCEDURE"));
    sqlite3* db = session.state.db;
    const QString options = args.first();
    const qsizetype t = options.indexOf(QLatin1String("-t "));
    if (t < 0)
        throw errors::make(-443,
                           QStringLiteral("Routine \"DB2LK_GENERATE_DDL\" (specific name \"\") has "
                                          "returned an error SQLSTATE with diagnostic text "
                                          "\"Invalid option\"."),
                           QStringLiteral("38000"));
    qsizetype pos = t + 3;
    const QString schema = ddlGenTakeName(options, pos);
    QString name;
    if (pos < options.size() && options[pos] == QLatin1Char('.')) {
        ++pos;
        name = ddlGenTakeName(options, pos);
    }
    const DdlGenRows tables = ddlGenQuery(
        db,
        "SELECT OWNER, COMPRESSION, ROWCOMPMODE, PARTITION_MODE, TBSPACE, INDEX_TBSPACE, "
        "LONG_TBSPACE FROM "
        "\"SYSCAT.TABLES\" WHERE TABSCHEMA = ? AND TABNAME = ? AND TYPE = 'T'",
        {schema, name});
    if (tables.empty())
        throw errors::undefinedName(schema + QLatin1Char('.') + name);

    std::vector<DdlGenStatement> statements{ddlGenCreateTable(db, tables.front(), schema, name)};
    ddlGenConstraints(db, schema, name, statements);
    ddlGenIndexes(db, schema, name, statements);
    if (options.contains(QLatin1String("-x")))
        ddlGenGrants(db, schema, name, ddlGenText(tables.front(), "OWNER"), statements);

    // A bare MAX is read from the end of the index; none yet reads as 0.
    const DdlGenRows last =
        ddlGenQuery(db, "SELECT MAX(OP_TOKEN) AS T FROM \"SYSTOOLS.DB2LOOK_INFO_V\"", {});
    const int token = last.front().value(QStringLiteral("T")).toInt() + 1;
    RowWriter w(db, QStringLiteral("SYSTOOLS.DB2LOOK_INFO_V"));
    int sequence = 0;
    for (const DdlGenStatement& s : statements)
        w.set("OP_TOKEN", token)
            .set("OBJ_SCHEMA", schema)
            .set("OBJ_NAME", name)
            .set("OBJ_TYPE", "TABLE")
            .set("OP_SEQUENCE", ++sequence)
            .set("SQL_OPERATION", s.operation)
            .set("SQL_STMT", s.text)
            .set("CREATION_TIME", QStringLiteral("2026-12-12 10:00:00.000000"))
            .insert();
    session.outputs = {token};
}

} // namespace sample
