#include "tables/TableObjectReaders.h"

#include "objects/CatalogDecoding.h"
#include "platform/db/Connection.h"
#include "shell/RowBinding.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>
#include <QStringList>

namespace {

constexpr Bind<TIndex> kIndexBinding[] = {
    {"INDSCHEMA", &TIndex::INDSCHEMA},
    {"INDNAME", &TIndex::INDNAME},
    {"OWNER", &TIndex::OWNER},
    {"OWNERTYPE", &TIndex::OWNERTYPE},
    {"TABSCHEMA", &TIndex::TABSCHEMA},
    {"TABNAME", &TIndex::TABNAME},
    {"UNIQUERULE", &TIndex::UNIQUERULE},
    {"MADE_UNIQUE", &TIndex::MADE_UNIQUE},
    {"COLCOUNT", &TIndex::COLCOUNT},
    {"UNIQUE_COLCOUNT", &TIndex::UNIQUE_COLCOUNT},
    {"INDEXTYPE", &TIndex::INDEXTYPE},
    {"ENTRYTYPE", &TIndex::ENTRYTYPE},
    {"PCTFREE", &TIndex::PCTFREE},
    {"IID", &TIndex::IID},
    {"NLEAF", &TIndex::NLEAF},
    {"NLEVELS", &TIndex::NLEVELS},
    {"FIRSTKEYCARD", &TIndex::FIRSTKEYCARD},
    {"FIRST2KEYCARD", &TIndex::FIRST2KEYCARD},
    {"FIRST3KEYCARD", &TIndex::FIRST3KEYCARD},
    {"FIRST4KEYCARD", &TIndex::FIRST4KEYCARD},
    {"FULLKEYCARD", &TIndex::FULLKEYCARD},
    {"CLUSTERRATIO", &TIndex::CLUSTERRATIO},
    {"CLUSTERFACTOR", &TIndex::CLUSTERFACTOR},
    {"SEQUENTIAL_PAGES", &TIndex::SEQUENTIAL_PAGES},
    {"DENSITY", &TIndex::DENSITY},
    {"USER_DEFINED", &TIndex::USER_DEFINED},
    {"SYSTEM_REQUIRED", &TIndex::SYSTEM_REQUIRED},
    {"CREATE_TIME", &TIndex::CREATE_TIME},
    {"STATS_TIME", &TIndex::STATS_TIME},
    {"PAGE_FETCH_PAIRS", &TIndex::PAGE_FETCH_PAIRS},
    {"MINPCTUSED", &TIndex::MINPCTUSED},
    {"REVERSE_SCANS", &TIndex::REVERSE_SCANS},
    {"INTERNAL_FORMAT", &TIndex::INTERNAL_FORMAT},
    {"COMPRESSION", &TIndex::COMPRESSION},
    {"IESCHEMA", &TIndex::IESCHEMA},
    {"IENAME", &TIndex::IENAME},
    {"IEARGUMENTS", &TIndex::IEARGUMENTS},
    {"INDEX_OBJECTID", &TIndex::INDEX_OBJECTID},
    {"NUMRIDS", &TIndex::NUMRIDS},
    {"NUMRIDS_DELETED", &TIndex::NUMRIDS_DELETED},
    {"NUM_EMPTY_LEAFS", &TIndex::NUM_EMPTY_LEAFS},
    {"AVERAGE_RANDOM_FETCH_PAGES", &TIndex::AVERAGE_RANDOM_FETCH_PAGES},
    {"AVERAGE_RANDOM_PAGES", &TIndex::AVERAGE_RANDOM_PAGES},
    {"AVERAGE_SEQUENCE_GAP", &TIndex::AVERAGE_SEQUENCE_GAP},
    {"AVERAGE_SEQUENCE_FETCH_GAP", &TIndex::AVERAGE_SEQUENCE_FETCH_GAP},
    {"AVERAGE_SEQUENCE_PAGES", &TIndex::AVERAGE_SEQUENCE_PAGES},
    {"AVERAGE_SEQUENCE_FETCH_PAGES", &TIndex::AVERAGE_SEQUENCE_FETCH_PAGES},
    {"TBSPACEID", &TIndex::TBSPACEID},
    {"TABLESPACENAME", &TIndex::TABLESPACENAME},
    {"LEVEL2PCTFREE", &TIndex::LEVEL2PCTFREE},
    {"PAGESPLIT", &TIndex::PAGESPLIT},
    {"AVGPARTITION_CLUSTERRATIO", &TIndex::AVGPARTITION_CLUSTERRATIO},
    {"AVGPARTITION_CLUSTERFACTOR", &TIndex::AVGPARTITION_CLUSTERFACTOR},
    {"AVGPARTITION_PAGE_FETCH_PAIRS", &TIndex::AVGPARTITION_PAGE_FETCH_PAIRS},
    {"PCTPAGESSAVED", &TIndex::PCTPAGESSAVED},
    {"DATAPARTITION_CLUSTERFACTOR", &TIndex::DATAPARTITION_CLUSTERFACTOR},
    {"INDCARD", &TIndex::INDCARD},
    {"AVGLEAFKEYSIZE", &TIndex::AVGLEAFKEYSIZE},
    {"AVGNLEAFKEYSIZE", &TIndex::AVGNLEAFKEYSIZE},
    {"OS_PTR_SIZE", &TIndex::OS_PTR_SIZE},
    {"COLLECTSTATISTCS", &TIndex::COLLECTSTATISTCS},
    {"DEFINER", &TIndex::DEFINER},
    {"LASTUSED", &TIndex::LASTUSED},
    {"REMARKS", &TIndex::REMARKS},
};

constexpr Bind<TIndexColUse> kIndexColUseBinding[] = {
    {"INDSCHEMA", &TIndexColUse::INDSCHEMA},
    {"INDNAME", &TIndexColUse::INDNAME},
    {"COLNAME", &TIndexColUse::COLNAME},
    {"COLSEQ", &TIndexColUse::COLSEQ},
    {"COLORDER", &TIndexColUse::COLORDER},
    {"COLLATIONSCHEMA", &TIndexColUse::COLLATIONSCHEMA},
    {"COLLATIONNAME", &TIndexColUse::COLLATIONNAME},
};

constexpr Bind<TConstraint> kConstraintBinding[] = {
    {"CONSTNAME", &TConstraint::CONSTNAME},
    {"TABSCHEMA", &TConstraint::TABSCHEMA},
    {"TABNAME", &TConstraint::TABNAME},
    {"OWNER", &TConstraint::OWNER},
    {"OWNERTYPE", &TConstraint::OWNERTYPE},
    {"TYPE", &TConstraint::CONSTRAINTTYPE},
    {"ENFORCED", &TConstraint::ENFORCED},
    {"CHECKEXISTINGDATA", &TConstraint::CHECKEXISTINGDATA},
    {"ENABLEQUERYOPT", &TConstraint::ENABLEQUERYOPT},
    {"DEFINER", &TConstraint::DEFINER},
    {"REMARKS", &TConstraint::REMARKS},
};

// FK_COLNAMES and PK_COLNAMES come from SYSCAT.KEYCOLUSE, in key order.
constexpr Bind<TConstraint2> kReferenceBinding[] = {
    {"CONSTNAME", &TConstraint2::CONSTNAME},     {"TABSCHEMA", &TConstraint2::TABSCHEMA},
    {"TABNAME", &TConstraint2::TABNAME},         {"OWNER", &TConstraint2::OWNER},
    {"OWNERTYPE", &TConstraint2::OWNERTYPE},     {"CONST_TYPE", &TConstraint2::CONST_TYPE},
    {"REFKEYNAME", &TConstraint2::REFKEYNAME},   {"REFTABSCHEMA", &TConstraint2::REFTABSCHEMA},
    {"REFTABNAME", &TConstraint2::REFTABNAME},   {"COLCOUNT", &TConstraint2::COLCOUNT},
    {"DELETERULE", &TConstraint2::DELETERULE},   {"UPDATERULE", &TConstraint2::UPDATERULE},
    {"CREATE_TIME", &TConstraint2::CREATE_TIME}, {"DEFINER", &TConstraint2::DEFINER},
};

// One key column of a constraint (SYSCAT.KEYCOLUSE).
struct KeyColumnName {
    QString COLNAME;
};
constexpr Bind<KeyColumnName> kKeyColumnBinding[] = {{"COLNAME", &KeyColumnName::COLNAME}};

constexpr Bind<TTrigger> kTriggerBinding[] = {
    {"TRIGSCHEMA", &TTrigger::TRIGSCHEMA},
    {"TRIGNAME", &TTrigger::TRIGNAME},
    {"OWNER", &TTrigger::OWNER},
    {"OWNERTYPE", &TTrigger::OWNERTYPE},
    {"TABSCHEMA", &TTrigger::TABSCHEMA},
    {"TABNAME", &TTrigger::TABNAME},
    {"TRIGTIME", &TTrigger::TRIGTIME},
    {"TRIGEVENT", &TTrigger::TRIGEVENT},
    {"GRANULARITY", &TTrigger::GRANULARITY},
    {"VALID", &TTrigger::VALID},
    {"CREATE_TIME", &TTrigger::CREATE_TIME},
    {"QUALIFIER", &TTrigger::QUALIFIER},
    {"FUNC_PATH", &TTrigger::FUNC_PATH},
    {"TEXT", &TTrigger::TEXT},
    {"LAST_REGEN_TIME", &TTrigger::LAST_REGEN_TIME},
    {"COLLATIONSCHEMA", &TTrigger::COLLATIONSCHEMA},
    {"COLLATIONNAME", &TTrigger::COLLATIONNAME},
    {"COLLATIONNAME_ORDERBY", &TTrigger::COLLATIONNAME_ORDERBY},
    {"COLLATIONSCHEMA_ORDERBY", &TTrigger::COLLATIONSCHEMA_ORDERBY},
    {"DEFINER", &TTrigger::DEFINER},
    {"REMARKS", &TTrigger::REMARKS},
};

constexpr const char* kIndexNames[] = {"INDNAME"};
constexpr const char* kConstraintNames[] = {"TABNAME", "CONSTNAME"};
constexpr const char* kTriggerNames[] = {"TRIGNAME"};

// " AND " and the LIKE filter, or nothing for two empty texts.
QString searchCondition(const objsql::SearchColumns& columns, const QString& schema,
                        const QString& name) {
    const QString filter = objsql::SearchFilter(columns, schema, name);
    return filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter;
}

QString constraintSelect() {
    return QStringLiteral(
        "select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, TYPE, ENFORCED, "
        "CHECKEXISTINGDATA, ENABLEQUERYOPT, DEFINER, REMARKS from SYSCAT.TABCONST  WHERE 1 = 1 ");
}

// One table's schema or name: " and  COLUMN = 'text'" as stored (byte for byte, never
// upper-cased: a lower-case name would be missed) in the exact mode, else UPPER(COLUMN) LIKE
// the upper-cased text with its quotes doubled, whatever the case; nothing for an empty text.
QString tableKeyCondition(const char* column, const QString& text, bool exact) {
    if (text.isEmpty())
        return {};
    const QLatin1StringView name(column);
    return exact ? QStringLiteral(" and  ") + name + QStringLiteral(" = ") + objsql::Stored(text)
                 : QStringLiteral(" and ") + sql::LikeAnyCase(name, text);
}

QString tableKeyConditions(const QString& schema, const QString& tableName, bool exact) {
    return tableKeyCondition("TABSCHEMA", schema, exact) +
           tableKeyCondition("TABNAME", tableName, exact);
}

// The select list and source of every index read.
QString indexSelect() {
    return QStringLiteral(
        "select INDSCHEMA, INDNAME, OWNER, OWNERTYPE, TABSCHEMA, TABNAME, UNIQUERULE, "
        "MADE_UNIQUE, COLCOUNT, UNIQUE_COLCOUNT, INDEXTYPE, ENTRYTYPE, PCTFREE, IID, NLEAF, "
        "NLEVELS, FIRSTKEYCARD, FIRST2KEYCARD, FIRST3KEYCARD, FIRST4KEYCARD, FULLKEYCARD, "
        "CLUSTERRATIO, CLUSTERFACTOR, SEQUENTIAL_PAGES, DENSITY, USER_DEFINED, SYSTEM_REQUIRED, "
        "CREATE_TIME, STATS_TIME, PAGE_FETCH_PAIRS, MINPCTUSED, REVERSE_SCANS, INTERNAL_FORMAT, "
        "COMPRESSION, IESCHEMA, IENAME, IEARGUMENTS, INDEX_OBJECTID, NUMRIDS, NUMRIDS_DELETED, "
        "NUM_EMPTY_LEAFS, AVERAGE_RANDOM_FETCH_PAGES, AVERAGE_RANDOM_PAGES, "
        "AVERAGE_SEQUENCE_GAP, AVERAGE_SEQUENCE_FETCH_GAP, AVERAGE_SEQUENCE_PAGES, "
        "AVERAGE_SEQUENCE_FETCH_PAGES, TBSPACEID, (select  tbspace  from SYSCAT.tablespaces a "
        "where a.TBSPACEID = b.TBSPACEID ) TABLESPACENAME,LEVEL2PCTFREE, PAGESPLIT, "
        "AVGPARTITION_CLUSTERRATIO, AVGPARTITION_CLUSTERFACTOR, AVGPARTITION_PAGE_FETCH_PAIRS, "
        "PCTPAGESSAVED, DATAPARTITION_CLUSTERFACTOR, INDCARD, AVGLEAFKEYSIZE, AVGNLEAFKEYSIZE, "
        "OS_PTR_SIZE, COLLECTSTATISTCS, DEFINER, LASTUSED, REMARKS from SYSCAT.INDEXES B  "
        "WHERE 1 = 1 ");
}

} // namespace

QString IndexListSql(const QString& schema, const QString& name, bool exact) {
    QString statement = indexSelect();
    if (exact) {
        if (!schema.isEmpty())
            statement += QStringLiteral("  and  upper(INDSCHEMA)  = ") + objsql::Typed(schema);
        if (!name.isEmpty())
            statement += QStringLiteral("  and  upper(INDNAME)  = ") + objsql::Typed(name);
    } else {
        statement += searchCondition({"INDSCHEMA", kIndexNames}, schema, name);
    }
    return statement + sql::WithUR;
}

QString IndexSql(const QString& schema, const QString& name) {
    return indexSelect() + QStringLiteral(" and INDSCHEMA = ") + objsql::AsGiven(schema) +
           QStringLiteral(" and INDNAME = ") + objsql::AsGiven(name) + sql::WithUR;
}

QString IndexColUseSql(const QString& schema, const QString& name) {
    // Names as stored: an upper-cased name would miss a lower-case schema and match every
    // index whose name differs only in case.
    return QStringLiteral("select INDSCHEMA, INDNAME, COLNAME, COLSEQ, COLORDER, "
                          "COLLATIONSCHEMA, COLLATIONNAME from SYSCAT.INDEXCOLUSE  WHERE 1 = 1 "
                          " and  INDSCHEMA = ") +
           objsql::AsGiven(schema) + QStringLiteral(" and  INDNAME = ") + objsql::AsGiven(name) +
           sql::WithUR;
}

QString ConstraintListSql(const QString& constName, const QString& schema, const QString& tableName,
                          bool exact) {
    QString statement = constraintSelect();
    if (exact)
        statement += QStringLiteral(" and CONSTNAME = ") + objsql::AsGiven(constName) +
                     QStringLiteral(" and TABSCHEMA = ") + objsql::AsGiven(schema) +
                     QStringLiteral(" and  TABNAME = ") + objsql::AsGiven(tableName);
    else
        statement += searchCondition({"TABSCHEMA", kConstraintNames}, schema, tableName);
    return statement + sql::WithUR;
}

QString TableConstraintListSql(const QString& schema, const QString& tableName, bool exact) {
    return constraintSelect() + tableKeyConditions(schema, tableName, exact) + sql::WithUR;
}

QString TableReferenceListSql(const QString& schema, const QString& tableName, bool exact) {
    // The sixth column is a constant: the rows come in the order the server gives.
    return QStringLiteral("select CONSTNAME, TABSCHEMA, TABNAME, OWNER, OWNERTYPE, 'F' CONST_TYPE "
                          ", REFKEYNAME, REFTABSCHEMA, REFTABNAME, COLCOUNT, DELETERULE, "
                          "UPDATERULE, CREATE_TIME, FK_COLNAMES, PK_COLNAMES, DEFINER  from "
                          "SYSCAT.REFERENCES  WHERE 1 = 1 ") +
           tableKeyConditions(schema, tableName, exact) + QStringLiteral(" ORDER BY 6  DESC") +
           sql::WithUR;
}

QString ConstraintColumnsSql(const QString& schema, const QString& tableName,
                             const QString& constName) {
    return QStringLiteral(" select  colname from SYSCAT.KEYCOLUSE where tabschema = ") +
           objsql::AsGiven(schema) + QStringLiteral(" and tabName = ") +
           objsql::AsGiven(tableName) + QStringLiteral(" and constname = ") +
           objsql::AsGiven(constName) + QStringLiteral(" order by colseq") + sql::WithUR;
}

QString TriggerListSql(const QString& schema, const QString& name) {
    return QStringLiteral("Select TRIGSCHEMA, TRIGNAME, OWNER, OWNERTYPE, TABSCHEMA, TABNAME, "
                          "TRIGTIME, TRIGEVENT, GRANULARITY, VALID, CREATE_TIME, QUALIFIER, "
                          "FUNC_PATH, TEXT, LAST_REGEN_TIME, COLLATIONSCHEMA, COLLATIONNAME, "
                          "COLLATIONNAME_ORDERBY, COLLATIONSCHEMA_ORDERBY, DEFINER, REMARKS "
                          "from SYSCAT.TRIGGERS WHERE 1 =1") +
           searchCondition({"TRIGSCHEMA", kTriggerNames}, schema, name) + sql::WithUR;
}

RowList<TIndex> GetIndexList(db::Connection& connection, const QString& schema, const QString& name,
                             bool exact) {
    return ReadRows<TIndex>(connection, IndexListSql(schema, name, exact), kIndexBinding);
}

RowList<TIndex> GetIndex(db::Connection& connection, const QString& schema, const QString& name) {
    return ReadRows<TIndex>(connection, IndexSql(schema, name), kIndexBinding);
}

RowList<TIndexColUse> GetIndexColUseList(db::Connection& connection, const QString& schema,
                                         const QString& name) {
    return ReadRows<TIndexColUse>(connection, IndexColUseSql(schema, name), kIndexColUseBinding);
}

RowList<TConstraint> GetConstraintList(db::Connection& connection, const QString& constName,
                                       const QString& schema, const QString& tableName,
                                       bool exact) {
    return ReadRows<TConstraint>(connection, ConstraintListSql(constName, schema, tableName, exact),
                                 kConstraintBinding);
}

RowList<TConstraint> GetTableConstraintList(db::Connection& connection, const QString& schema,
                                            const QString& tableName, bool exact) {
    return ReadRows<TConstraint>(connection, TableConstraintListSql(schema, tableName, exact),
                                 kConstraintBinding);
}

RowList<TConstraint2> GetTableReferenceList(db::Connection& connection, const QString& schema,
                                            const QString& tableName, bool exact) {
    return ReadRows<TConstraint2>(
        connection, TableReferenceListSql(schema, tableName, exact), kReferenceBinding,
        [&connection](const db::Dataset&, TConstraint2& row) {
            row.FK_COLNAMES =
                GetConstraintColumns(connection, row.TABSCHEMA, row.TABNAME, row.CONSTNAME);
            row.PK_COLNAMES =
                GetConstraintColumns(connection, row.REFTABSCHEMA, row.REFTABNAME, row.REFKEYNAME);
        });
}

QString GetConstraintColumns(db::Connection& connection, const QString& schema,
                             const QString& tableName, const QString& constName) {
    QStringList columns;
    for (const auto& key :
         ReadRows<KeyColumnName>(connection, ConstraintColumnsSql(schema, tableName, constName),
                                 kKeyColumnBinding, NoMoreFields{}, AfterRead::KeepOpen))
        columns << key->COLNAME;
    return columns.join(QStringLiteral(", "));
}

RowList<TTrigger> GetTriggerList(db::Connection& connection, const QString& schema,
                                 const QString& name) {
    return ReadRows<TTrigger>(connection, TriggerListSql(schema, name), kTriggerBinding);
}

QString AlterIndexCompressSql(const QString& schema, const QString& indexName, bool compress) {
    return QStringLiteral("alter Index ") + sql::Delimited(schema) + QLatin1Char('.') +
           sql::Delimited(indexName) +
           (compress ? QStringLiteral(" COMPRESS YES") : QStringLiteral(" COMPRESS NO"));
}
