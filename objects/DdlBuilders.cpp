#include "objects/DdlBuilders.h"

#include "objects/CatalogDecoding.h"
#include "objects/RoutineReaders.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>
#include <QVariant>

using objsql::AsGiven;
using objsql::ColText;
using objsql::Stored;

namespace {

// Keeps the connection open for every statement of one builder run and closes it at the
// end of the run, also when a statement fails.
class DdlRunScope {
public:
    explicit DdlRunScope(db::Connection& connection) : connection_(connection) {}
    ~DdlRunScope() { connection_.close(); }
    DdlRunScope(const DdlRunScope&) = delete;
    DdlRunScope& operator=(const DdlRunScope&) = delete;

private:
    db::Connection& connection_;
};

constexpr AfterRead kDdlKeepOpen = AfterRead::KeepOpen;

int ddlCount(db::Connection& connection, const QString& sql, const char* column) {
    return ReadValue<int>(
        connection, sql, [column](const db::Dataset& ds) { return objsql::ColInt(ds, column); }, 0,
        kDdlKeepOpen);
}

// The rows of one statement as column texts, the connection left open.
struct DdlRow {
    QStringList values;
};
RowList<DdlRow> ddlRows(db::Connection& connection, const QString& sql,
                        std::initializer_list<const char*> columns) {
    return ReadRows<DdlRow>(
        connection, sql,
        [columns](const db::Dataset& ds, DdlRow& row) {
            for (const char* column : columns)
                row.values << ColText(ds, column);
        },
        kDdlKeepOpen);
}

template <class Row> QStringList ddlTexts(const RowList<Row>& rows, QString Row::*field) {
    QStringList lines;
    for (const auto& row : rows)
        lines << (*row).*field;
    return lines;
}

template <class Row, class Field>
void ddlAdd(RowList<Row>& rows, Field Row::*field, const QString& text) {
    auto row = std::make_unique<Row>();
    (*row).*field = text;
    rows.push_back(std::move(row));
}

void ddlAddIndexLine(RowList<TTableIndexDDL>& rows, const QString& text) {
    ddlAdd(rows, &TTableIndexDDL::INDEX_LINE, text);
}
void ddlAddLine(RowList<TTableDDLLine>& rows, const QString& text) {
    ddlAdd(rows, &TTableDDLLine::TABLE_DDL_LINE, text);
}

using DdlForm = script::Form;

QString ddlQualified(const QString& schema, const QString& name) {
    return QuotedQualified(schema, name);
}

// ---- index DDL

QString ddlIndexTableFilter(const QString& tabschema, const QString& tabname) {
    return QStringLiteral(" WHERE tabschema = ") + AsGiven(tabschema) +
           QStringLiteral(" and tabname = ") + AsGiven(tabname);
}

// The columns of one index with colorder 'I' (include) or the others (key).
QStringList ddlIndexColumns(db::Connection& connection, const QString& indschema,
                            const QString& indname, bool include) {
    const QString sql = QStringLiteral("select colname, colorder, colseq from SYSCAT.INDEXCOLUSE "
                                       "where indSchema = ") +
                        Stored(indschema) + QStringLiteral(" and indname = ") + Stored(indname) +
                        (include ? QStringLiteral(" and colorder = 'I' order by colseq with UR")
                                 : QStringLiteral(" and colorder <> 'I' order by colseq with UR"));
    QStringList columns;
    for (const auto& row : ddlRows(connection, sql, {"colname", "colorder"})) {
        QString column = SqlIdentifier(row->values[0]);
        if (!include)
            column += row->values[1] == QLatin1String("D") ? QStringLiteral(" DESC")
                                                           : QStringLiteral(" ASC");
        columns << column;
    }
    return columns;
}

struct DdlIndexRow {
    QString tbspaceid, indextype, indschema, indname, uniquerule, reverseScans, compression;
};

QString ddlIndexLine(db::Connection& connection, const QString& tabschema, const QString& tabname,
                     const DdlIndexRow& ix, const DdlForm& form) {
    QString partitioning, inClause;
    const int rangePartitioned =
        ddlCount(connection,
                 QStringLiteral("select count(*) THEREIS from SYSCAT.DATAPARTITIONEXPRESSION") +
                     ddlIndexTableFilter(tabschema, tabname) + QStringLiteral(" with UR"),
                 "THEREIS");
    if (rangePartitioned > 0) {
        const int parts = ddlCount(
            connection,
            QStringLiteral(
                "select count(*) part_cnt from SYSCAT.INDEXPARTITIONS where INDSCHEMA = ") +
                AsGiven(ix.indschema) + QStringLiteral(" and INDNAME = ") + AsGiven(ix.indname) +
                QStringLiteral(" with UR"),
            "part_cnt");
        partitioning =
            parts > 0 ? QStringLiteral("PARTITIONED") : QStringLiteral("NOT PARTITIONED");
        if (parts == 0) {
            const QString tbspace = ReadValue<QString>(
                connection,
                QStringLiteral("select tbspace from SYSCAT.tablespaces where tbspaceID = ") +
                    ix.tbspaceid + QStringLiteral(" with UR"),
                [](const db::Dataset& ds) { return ColText(ds, "tbspace"); }, QString(),
                kDdlKeepOpen);
            inClause = QStringLiteral(" IN ") + SqlIdentifier(tbspace);
        }
    }
    QString cluster;
    if (ix.indextype == QLatin1String("CLUS")) {
        cluster = QStringLiteral("CLUSTER");
        partitioning.clear();
        inClause.clear();
    }
    const QStringList include = ddlIndexColumns(connection, ix.indschema, ix.indname, true);
    const QStringList keys = ddlIndexColumns(connection, ix.indschema, ix.indname, false);
    const QString includePart = include.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" INCLUDE (") +
                                          include.join(QStringLiteral(", ")) + QStringLiteral(") ");
    // An index that enforces a primary key is unique as well: rebuilt without the word, DB2
    // would make a second index for the key.
    const bool unique = ix.uniquerule == QLatin1String("U") || ix.uniquerule == QLatin1String("P");
    return form.statement(
        QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE") : QString()) +
        QStringLiteral(" INDEX ") + ddlQualified(ix.indschema, ix.indname) +
        QStringLiteral(" ON ") + ddlQualified(tabschema, tabname) + QStringLiteral(" (") +
        keys.join(QStringLiteral(", ")) + QStringLiteral(")  ") + cluster + QLatin1Char(' ') +
        partitioning + QLatin1Char(' ') + inClause + QLatin1Char(' ') + includePart +
        (ix.compression == QLatin1String("Y") ? QStringLiteral("COMPRESS YES") : QString()) +
        QLatin1Char(' ') +
        (ix.reverseScans == QLatin1String("Y") ? QStringLiteral("ALLOW REVERSE SCANS")
                                               : QString()));
}

// ---- constraint DDL

struct DdlWord {
    const char* code;
    const char* text;
};
// clang-format off
constexpr DdlWord kDdlEnforcedWords[] = {{"Y", "ENFORCED"}, {"N", "NOT ENFORCED"}};
constexpr DdlWord kDdlQueryOptWords[] = {
    {"Y", "ENABLE QUERY OPTIMIZATION"}, {"N", "DISABLE  QUERY OPTIMIZATION"}};
constexpr DdlWord kDdlDeleteRules[] = {
    {"A", "NO ACTION"}, {"C", "CASCADE"}, {"N", "SET NULL"}, {"R", "RESTRICT"}};
constexpr DdlWord kDdlUpdateRules[] = {{"A", "NO ACTION"}, {"R", "RESTRICT"}};
// clang-format on

template <size_t N> QString ddlWord(const DdlWord (&words)[N], const QString& code) {
    for (const DdlWord& w : words)
        if (code == QLatin1StringView(w.code))
            return QString::fromLatin1(w.text);
    return {};
}

QString ddlConstraintFilter(const QString& schema, const QString& table, const QString& constname) {
    return QStringLiteral(" where tabschema = ") + AsGiven(schema) +
           QStringLiteral(" and tabName = ") + AsGiven(table) +
           QStringLiteral(" and constname = ") + AsGiven(constname);
}

struct DdlConstraintRow {
    QString constname, type, enforced, queryOpt;
};

QString ddlAlterTable(const QString& schema, const QString& table, const QString& constname) {
    return QStringLiteral("ALTER TABLE ") + ddlQualified(schema, table) +
           QStringLiteral(" ADD CONSTRAINT ") + SqlIdentifier(constname);
}

// The statement of one constraint; empty when it has none to write.
QString ddlConstraintLine(db::Connection& connection, const QString& tabschema,
                          const QString& tabname, const DdlConstraintRow& c, const DdlForm& form) {
    const QString rules = QLatin1Char(' ') + ddlWord(kDdlEnforcedWords, c.enforced) +
                          QLatin1Char(' ') + ddlWord(kDdlQueryOptWords, c.queryOpt);
    if (c.type == QLatin1String("P") || c.type == QLatin1String("U")) {
        const RowList<DdlRow> keys = ddlRows(
            connection,
            QStringLiteral(" select  tabschema, tabname, colname, colseq from SYSCAT.KEYCOLUSE") +
                ddlConstraintFilter(tabschema, tabname, c.constname) +
                QStringLiteral(" order by colseq with UR"),
            {"tabschema", "tabname", "colname"});
        // Without key rows the table is the caller's.
        const QString schema = keys.empty() ? tabschema : keys[0]->values[0];
        const QString table = keys.empty() ? tabname : keys[0]->values[1];
        QStringList columns;
        for (const auto& k : keys)
            columns << SqlIdentifier(k->values[2]);
        return form.statement(ddlAlterTable(schema, table, c.constname) +
                              (c.type == QLatin1String("P") ? QStringLiteral(" PRIMARY KEY ")
                                                            : QStringLiteral(" UNIQUE ")) +
                              QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                              QLatin1Char(')'));
    }
    if (c.type == QLatin1String("F")) {
        const RowList<DdlRow> refs = ddlRows(
            connection,
            QStringLiteral("select constname, REFKEYNAME, REFTABSCHEMA, REFTABNAME, "
                           "DELETERULE, UPDATERULE from SYSCAT.REFERENCES") +
                ddlConstraintFilter(tabschema, tabname, c.constname) + QStringLiteral(" with UR"),
            {"REFKEYNAME", "REFTABSCHEMA", "REFTABNAME", "DELETERULE", "UPDATERULE"});
        if (refs.empty())
            return {};
        const QStringList& r = refs[0]->values;
        return form.statement(
            ddlAlterTable(tabschema, tabname, c.constname) + QStringLiteral(" FOREIGN KEY (") +
            GetConstraintKeyColumns(connection, c.constname, tabschema, tabname) +
            QStringLiteral(") REFERENCES  ") + ddlQualified(r[1], r[2]) + QStringLiteral(" (") +
            GetConstraintKeyColumns(connection, r[0], r[1], r[2]) + QStringLiteral(") ON DELETE ") +
            ddlWord(kDdlDeleteRules, r[3]) + QStringLiteral(" ON UPDATE ") +
            ddlWord(kDdlUpdateRules, r[4]) + rules);
    }
    if (c.type == QLatin1String("K")) {
        const RowList<DdlRow> checks = ddlRows(
            connection,
            QStringLiteral(" select text, type  from SYSCAT.CHECKS") +
                ddlConstraintFilter(tabschema, tabname, c.constname) + QStringLiteral("  with UR"),
            {"text", "type"});
        // A system-generated check comes back with its generated column: no statement.
        if (checks.empty() || checks[0]->values[1] == QLatin1String("S"))
            return {};
        return form.statement(ddlAlterTable(tabschema, tabname, c.constname) +
                              QStringLiteral(" CHECK ") + checks[0]->values[0] + rules);
    }
    // A comment in both forms (in the command-line form a bare "--" line would be a command).
    if (c.type == QLatin1String("I"))
        return form.commandLine ? form.comment(QStringLiteral("-- Functional Constraint found. "
                                                              "Application routine not "
                                                              "implemented this DDl"))
                                : QStringLiteral("-- Functional Constraint found. Application "
                                                 "routine not implemented this DDl;");
    return {};
}

// ---- grants

struct DdlTablePrivilege {
    const char* name;
    const char* column;
};
// clang-format off
constexpr DdlTablePrivilege kDdlTablePrivileges[] = {
    {"CONTROL", "controlauth"}, {"ALTER", "alterauth"},    {"DELETE", "deleteauth"},
    {"INDEX", "indexauth"},     {"INSERT", "insertauth"},  {"REFERENCES", "refauth"},
    {"SELECT", "selectauth"},   {"UPDATE", "updateauth"}};
// clang-format on

// Grantees delimited, so that a grant lands on exactly that authorization id; PUBLIC stays
// the keyword.
QString ddlGranteeArms(const QString& column) {
    struct Arm {
        const char* when;
        const char* then;
    };
    static constexpr Arm arms[] = {
        {"granteetype = 'U'  AND %1 = 'Y' ", "' USER ' || %2  "},
        {"granteetype = 'U'  AND %1 = 'G' ", "' USER ' || %2 || ' WITH GRANT OPTION '"},
        {"granteetype = 'R'  AND GRANTEE NOT LIKE 'SYSROLE%' AND %1 = 'Y' ", "' ROLE ' || %2 "},
        {"granteetype = 'R'  AND GRANTEE NOT LIKE 'SYSROLE%' AND %1 = 'G' ",
         "' ROLE ' || %2 || ' WITH GRANT OPTION '"},
        {"granteetype = 'G'  AND GRANTEE = 'PUBLIC'  AND %1 = 'Y' ", "' ' || GRANTEE "},
        {"granteetype = 'G'  AND GRANTEE = 'PUBLIC'  AND %1 = 'G' ",
         "' ' || GRANTEE || ' WITH GRANT OPTION '"},
        {"granteetype = 'G'  AND GRANTEE <> 'PUBLIC'  AND %1 = 'Y' ", "' GROUP ' || %2 "},
        {"granteetype = 'G'  AND GRANTEE <> 'PUBLIC'  AND %1 = 'G' ",
         "' GROUP ' || %2 || ' WITH GRANT OPTION '"},
    };
    const QString grantee = objsql::DelimitedInSql(QStringLiteral("GRANTEE"));
    QString text;
    for (const Arm& arm : arms)
        text += QStringLiteral("WHEN (") + QString::fromLatin1(arm.when).arg(column) +
                QStringLiteral(") THEN ") +
                QString::fromLatin1(arm.then).replace(QStringLiteral("%2"), grantee);
    return text;
}

} // namespace

QString QuotedIdentifier(const QString& name, const QString& quote) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), quote + quote);
    return quote + inner + quote;
}

QString QuotedQualified(const QString& schema, const QString& name) {
    return QuotedIdentifier(schema) + QLatin1Char('.') + QuotedIdentifier(name);
}

QString SqlIdentifier(const QString& name) {
    return sql::Identifier(name);
}

QString GetConstraintKeyColumns(db::Connection& connection, const QString& constraint,
                                const QString& schema, const QString& table) {
    QStringList columns;
    for (const auto& row : ddlRows(
             connection,
             QStringLiteral(" select tabschema, tabname, colname, colseq from SYSCAT.KEYCOLUSE") +
                 ddlConstraintFilter(schema, table, constraint) +
                 QStringLiteral(" order by colseq with UR"),
             {"colname"}))
        columns << SqlIdentifier(row->values[0]);
    return columns.join(QStringLiteral(", "));
}

RowList<TTableIndexDDL> BuildTableIndexDDL(db::Connection& connection, const QString& tabschema,
                                           const QString& tabname, bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    RowList<TTableIndexDDL> lines;
    const QString filter =
        ddlIndexTableFilter(tabschema, tabname) + QStringLiteral(" and user_defined = 1 with UR");
    if (ddlCount(connection,
                 QStringLiteral("SELECT count(*) Indx_amount FROM SYSCAT.INDEXES") + filter,
                 "Indx_amount") == 0) {
        ddlAddIndexLine(lines,
                        form.comment(QStringLiteral(" No User defined Index Found for table ") +
                                     ddlQualified(tabschema, tabname)));
        return lines;
    }
    const RowList<DdlRow> indexes =
        ddlRows(connection,
                QStringLiteral("SELECT  tbspaceid, INDEXTYPE, INDSCHEMA, INDNAME,  UNIQUERULE,  "
                               "SYSTEM_REQUIRED, USER_DEFINED, reverse_scans, compression  FROM "
                               "SYSCAT.INDEXES") +
                    filter,
                {"tbspaceid", "INDEXTYPE", "INDSCHEMA", "INDNAME", "UNIQUERULE", "reverse_scans",
                 "compression"});
    for (const auto& row : indexes) {
        const QStringList& v = row->values;
        ddlAddIndexLine(lines, ddlIndexLine(connection, tabschema, tabname,
                                            {v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, form));
    }
    return lines;
}

RowList<TTableIndexDDL> BuildTableConstraintDDL(db::Connection& connection,
                                                const QString& tabschema, const QString& tabname,
                                                bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    RowList<TTableIndexDDL> lines;
    const RowList<DdlRow> constraints =
        ddlRows(connection,
                QStringLiteral("select constname, type, enforced, CHECKEXISTINGDATA, "
                               "ENABLEQUERYOPT  from SYSCAT.TABCONST where tabschema = ") +
                    AsGiven(tabschema) + QStringLiteral(" and tabName = ") + AsGiven(tabname) +
                    QStringLiteral(" with UR"),
                {"constname", "type", "enforced", "ENABLEQUERYOPT"});
    if (constraints.empty()) {
        ddlAddIndexLine(lines, form.comment(QStringLiteral("-- No Contraint Found for table ") +
                                            ddlQualified(tabschema, tabname)));
        return lines;
    }
    for (const auto& row : constraints) {
        const QStringList& v = row->values;
        const QString line =
            ddlConstraintLine(connection, tabschema, tabname, {v[0], v[1], v[2], v[3]}, form);
        if (!line.isEmpty())
            ddlAddIndexLine(lines, line);
    }
    return lines;
}

QString TableDdlOptions(const QString& tabschema, const QString& tabname) {
    return QStringLiteral("-e -td \";\" -x -t ") + SqlIdentifier(tabschema) + QLatin1Char('.') +
           SqlIdentifier(tabname);
}

RowList<TTableDDLLine> BuildTableDDL(db::Connection& connection, const QString& tabschema,
                                     const QString& tabname, bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    RowList<TTableDDLLine> lines;
    qint64 token = 0;
    // The server's messages become comments: a script must not run them.
    try {
        const QVariantList outputs = connection.callProcedure(
            QStringLiteral("DB2LK_GENERATE_DDL"), {TableDdlOptions(tabschema, tabname)}, 1);
        token = outputs.value(0).toLongLong();
    } catch (const db::DbError& e) {
        ddlAddLine(lines, form.comment(QLatin1Char(' ') + e.message()));
        return lines;
    }
    try {
        ReadRows<TTableDDLLine>(
            connection,
            QStringLiteral("select cast(sql_stmt as varchar(30000))  myDDL from "
                           "systools.db2look_info_v where op_token = ") +
                QString::number(token) + QStringLiteral(" order by op_sequence with UR"),
            [&lines, &form](const db::Dataset& ds, TTableDDLLine&) {
                ddlAddLine(lines, form.statement(ColText(ds, "myDDL")));
                ddlAddLine(lines, QString());
            },
            kDdlKeepOpen);
    } catch (const db::DbError& e) {
        ddlAddLine(lines, form.comment(QLatin1Char(' ') + e.message()));
    }
    return lines;
}

QString TableGrantSql(const QString& tabschema, const QString& tabname) {
    QStringList selects;
    for (const DdlTablePrivilege& p : kDdlTablePrivileges) {
        const QString column = QString::fromLatin1(p.column);
        const bool control = column == QLatin1String("controlauth");
        // Names are written with their inner double quotes doubled.
        selects << QStringLiteral("select distinct  'GRANT ") + QLatin1String(p.name) +
                       QStringLiteral(" ON TABLE ' || ") +
                       objsql::DelimitedInSql(QStringLiteral("trim(tabschema)")) +
                       QStringLiteral(" || '.'  || ") +
                       objsql::DelimitedInSql(QStringLiteral("tabname")) +
                       QStringLiteral(" || '  TO ' || case ") + ddlGranteeArms(column) +
                       QStringLiteral(" END  from SYSCAT.TABAUTH where ") + column +
                       QStringLiteral(" IN ('Y', 'G')") +
                       (control ? QString() : QStringLiteral(" and controlauth = 'N'")) +
                       QStringLiteral("  and tabschema = ") + Stored(tabschema) +
                       QStringLiteral(" and tabname = ") + AsGiven(tabname) +
                       QStringLiteral("  and grantee <> SYSPROC.AUTH_GET_INSTANCE_AUTHID() ");
    }
    return selects.join(QStringLiteral(" union ")) + QStringLiteral("WITH UR");
}

RowList<TTableDDLLine> BuildTableAuthorization(db::Connection& connection, const QString& tabschema,
                                               const QString& tabname, bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    RowList<TTableDDLLine> lines;
    ReadRows<DdlRow>(
        connection, TableGrantSql(tabschema, tabname),
        [&](const db::Dataset& ds, DdlRow&) {
            // The statement's one unnamed column; a row no arm matches (a system role) is null
            // and gives no statement.
            const QString value = ds.text(ds.columnNames().value(0));
            if (!value.isEmpty())
                ddlAddLine(lines, form.statement(value));
        },
        kDdlKeepOpen);
    return lines;
}

RowList<TTableDDLLine> BuildTableAliases(db::Connection& connection, const QString& tabschema,
                                         const QString& tabname, bool cplFormat,
                                         bool aliasForAlias) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    const QString keys = QStringLiteral(" = ") + AsGiven(tabschema) +
                         (aliasForAlias ? QStringLiteral(" and tabname = ")
                                        : QStringLiteral(" and base_tabname = ")) +
                         AsGiven(tabname) + QStringLiteral(" with UR");
    const QString sql =
        aliasForAlias
            ? QStringLiteral("select tabschema, tabname, base_tabschema, base_tabname from "
                             "syscat.tables where type = 'A' and tabschema") +
                  keys
            : QStringLiteral("select tabschema, tabname from syscat.tables where type = 'A' and "
                             "base_tabschema") +
                  keys;
    RowList<TTableDDLLine> lines;
    const RowList<DdlRow> aliases =
        aliasForAlias
            ? ddlRows(connection, sql, {"tabschema", "tabname", "base_tabschema", "base_tabname"})
            : ddlRows(connection, sql, {"tabschema", "tabname"});
    for (const auto& row : aliases) {
        const QStringList& v = row->values;
        const QString target =
            aliasForAlias ? ddlQualified(v[2], v[3]) : ddlQualified(tabschema, tabname);
        ddlAddLine(lines,
                   form.statement(QStringLiteral("CREATE ALIAS ") + ddlQualified(v[0], v[1]) +
                                  QStringLiteral(" FOR TABLE ") + target));
    }
    if (lines.empty())
        ddlAddLine(lines, form.comment(QStringLiteral("-- No Alias Found for table ") +
                                       ddlQualified(tabschema, tabname)));
    return lines;
}

QStringList GetTableIndexDDL(db::Connection& connection, const QString& tabschema,
                             const QString& tabname, bool cplFormat) {
    return ddlTexts(BuildTableIndexDDL(connection, tabschema, tabname, cplFormat),
                    &TTableIndexDDL::INDEX_LINE);
}

QStringList GetTableConstraintDDL(db::Connection& connection, const QString& tabschema,
                                  const QString& tabname, bool cplFormat) {
    return ddlTexts(BuildTableConstraintDDL(connection, tabschema, tabname, cplFormat),
                    &TTableIndexDDL::INDEX_LINE);
}

QStringList GetTableDDL(db::Connection& connection, const QString& tabschema,
                        const QString& tabname, bool cplFormat) {
    return ddlTexts(BuildTableDDL(connection, tabschema, tabname, cplFormat),
                    &TTableDDLLine::TABLE_DDL_LINE);
}

QStringList GetViewDefinition(db::Connection& connection, const QString& viewSchema,
                              const QString& viewName, bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    const RowList<DdlRow> views =
        ddlRows(connection,
                QStringLiteral("select qualifier, func_path, text from syscat.views where "
                               "viewSchema = ") +
                    Stored(viewSchema) + QStringLiteral(" and viewName =") + Stored(viewName) +
                    QStringLiteral(" with UR"),
                {"text"});
    // A view that is gone gives no statement line.
    if (views.empty())
        return {};
    return {form.statement(views[0]->values[0])};
}

QStringList GetTableAuthoritation(db::Connection& connection, const QString& tabschema,
                                  const QString& tabname, bool cplFormat) {
    return ddlTexts(BuildTableAuthorization(connection, tabschema, tabname, cplFormat),
                    &TTableDDLLine::TABLE_DDL_LINE);
}

QStringList GetTableAliases(db::Connection& connection, const QString& tabschema,
                            const QString& tabname, bool cplFormat, bool aliasForAlias) {
    return ddlTexts(BuildTableAliases(connection, tabschema, tabname, cplFormat, aliasForAlias),
                    &TTableDDLLine::TABLE_DDL_LINE);
}

QString SequenceDdlSql(const QString& seqSchema, const QString& seqName) {
    // START and INCREMENT as exact texts, and the precision a DECIMAL sequence needs.
    return QStringLiteral("select SEQSCHEMA, SEQNAME, CASE SEQTYPE WHEN 'A' THEN 'ALIAS' WHEN  'I' "
                          "THEN 'IDENTITY SEQUENCE' WHEN 'S' THEN 'SEQUENCE' END SEQTYPE, "
                          "CAST(INCREMENT AS VARCHAR(31)) INCREMENT, CAST(START AS VARCHAR(31)) "
                          "START, CAST(MAXVALUE AS VARCHAR(31)) MAXVALUE, CAST(MINVALUE AS "
                          "VARCHAR(31)) MINVALUE, CYCLE, CACHE, ORDER, (SELECT TYPENAME FROM "
                          "SYSCAT.DATATYPES WHERE DATATYPEID =  TYPEID) DATATYPEIDDESC, PRECISION "
                          "from SYSCAT.SEQUENCES  WHERE SEQSCHEMA = ") +
           Stored(seqSchema) + QStringLiteral(" and  SEQNAME = ") + Stored(seqName) +
           QStringLiteral(" with UR");
}

namespace {

// One sequence as its DDL needs it: numbers as the catalog's exact texts.
struct DdlSequence {
    QString schema, name, type, increment, start, minValue, maxValue, cycle, cache, order, dataType,
        precision;
};

QString ddlSequenceDataType(const DdlSequence& seq) {
    // Without its precision DB2 would give a DECIMAL 5 digits.
    if (seq.dataType == QLatin1String("DECIMAL"))
        return seq.dataType + QLatin1Char('(') + seq.precision + QStringLiteral(",0)");
    return seq.dataType;
}

} // namespace

QString GetSequenceDLL(db::Connection& connection, const QString& seqSchema, const QString& seqName,
                       bool cplFormat) {
    DdlRunScope run(connection);
    const DdlForm& form = script::FormFor(cplFormat);
    const RowList<DdlSequence> rows = ReadRows<DdlSequence>(
        connection, SequenceDdlSql(seqSchema, seqName),
        [](const db::Dataset& ds, DdlSequence& seq) {
            QString* fields[] = {&seq.schema, &seq.name,     &seq.type,     &seq.increment,
                                 &seq.start,  &seq.minValue, &seq.maxValue, &seq.cycle,
                                 &seq.cache,  &seq.order,    &seq.dataType, &seq.precision};
            const char* columns[] = {"SEQSCHEMA", "SEQNAME",  "SEQTYPE",        "INCREMENT",
                                     "START",     "MINVALUE", "MAXVALUE",       "CYCLE",
                                     "CACHE",     "ORDER",    "DATATYPEIDDESC", "PRECISION"};
            // The schema and the name as stored; the codes and numbers trimmed.
            for (size_t k = 0; k < std::size(fields); ++k)
                *fields[k] = k < 2 ? ColText(ds, columns[k]) : ColText(ds, columns[k]).trimmed();
        },
        kDdlKeepOpen);
    const DdlSequence seq = rows.empty() ? DdlSequence{} : *rows.front();
    if (seq.type != QLatin1String("SEQUENCE") || seq.schema == QLatin1String("SYSIBM"))
        return form.comment(QStringLiteral("SEQUENCE ") + ddlQualified(seq.schema, seq.name) +
                            QStringLiteral(" IS OF TYPE: ") + seq.type +
                            QStringLiteral(" OR SEQUENCE SCHEMA IS \"SYSIBM\""));
    const QString order = seq.order == QLatin1String("Y")   ? QStringLiteral(" ORDER ")
                          : seq.order == QLatin1String("N") ? QStringLiteral(" NO ORDER ")
                                                            : QString();
    const QString cycle = seq.cycle == QLatin1String("Y")   ? QStringLiteral(" CYCLE ")
                          : seq.cycle == QLatin1String("N") ? QStringLiteral(" NO CYCLE ")
                                                            : QString();
    return form.statement(
        QStringLiteral("CREATE OR REPLACE SEQUENCE ") + ddlQualified(seq.schema, seq.name) +
        QStringLiteral(" AS ") + ddlSequenceDataType(seq) + QStringLiteral(" START WITH ") +
        seq.start + QStringLiteral(" INCREMENT BY ") + seq.increment +
        QStringLiteral(" MINVALUE ") + seq.minValue + QStringLiteral(" MAXVALUE ") + seq.maxValue +
        order + QStringLiteral(" CACHE ") + seq.cache + cycle);
}

QString GetProcedureDDL(db::Connection& connection, const QString& specificname,
                        const QString& procSchema, const QString& procName, bool cplFormat) {
    DdlRunScope run(connection);
    return GetRoutineText(connection, procSchema, procName, specificname, cplFormat).TEXT;
}

QStringList GetProcedureAuthorities(db::Connection& connection, const QString& procSchema,
                                    const QString& specificname, bool cplFormat) {
    DdlRunScope run(connection);
    return ddlTexts(GetProcedureGrantDDL(connection, procSchema, specificname, cplFormat),
                    &TTableDDLLine::TABLE_DDL_LINE);
}
