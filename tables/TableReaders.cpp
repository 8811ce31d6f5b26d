#include "tables/TableReaders.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "shell/Formatting.h"
#include "shell/SqlText.h"
#include "shell/TableRowBinding.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr Bind<TColumn> kColumnBinding[] = {
    {"TABSCHEMA", &TColumn::TABSCHEMA},
    {"TABNAME", &TColumn::TABNAME},
    {"COLNAME", &TColumn::COLNAME},
    {"COLNO", &TColumn::COLNO},
    {"TYPESCHEMA", &TColumn::TYPESCHEMA},
    {"TYPENAME", &TColumn::TYPENAME},
    {"LENGTH", &TColumn::LENGTH},
    {"SCALE", &TColumn::SCALE},
    {"DEFAULT", &TColumn::DEFAULTVALUE},
    {"NULLS", &TColumn::NULLS},
    {"CODEPAGE", &TColumn::CODEPAGE},
    {"COLLATIONSCHEMA", &TColumn::COLLATIONSCHEMA},
    {"COLLATIONNAME", &TColumn::COLLATIONNAME},
    {"LOGGED", &TColumn::LOGGED},
    {"COMPACT", &TColumn::COMPACT},
    {"COLCARD", &TColumn::COLCARD},
    {"HIGH2KEY", &TColumn::HIGH2KEY},
    {"LOW2KEY", &TColumn::LOW2KEY},
    {"AVGCOLLEN", &TColumn::AVGCOLLEN},
    {"KEYSEQ", &TColumn::KEYSEQ},
    {"PARTKEYSEQ", &TColumn::PARTKEYSEQ},
    {"NQUANTILES", &TColumn::NQUANTILES},
    {"NMOSTFREQ", &TColumn::NMOSTFREQ},
    {"NUMNULLS", &TColumn::NUMNULLS},
    {"TARGET_TYPESCHEMA", &TColumn::TARGET_TYPESCHEMA},
    {"TARGET_TYPENAME", &TColumn::TARGET_TYPENAME},
    {"SCOPE_TABSCHEMA", &TColumn::SCOPE_TABSCHEMA},
    {"SCOPE_TABNAME", &TColumn::SCOPE_TABNAME},
    {"SOURCE_TABSCHEMA", &TColumn::SOURCE_TABSCHEMA},
    {"SOURCE_TABNAME", &TColumn::SOURCE_TABNAME},
    {"DL_FEATURES", &TColumn::DL_FEATURES},
    {"SPECIAL_PROPS", &TColumn::SPECIAL_PROPS},
    {"HIDDEN", &TColumn::HIDDEN},
    {"INLINE_LENGTH", &TColumn::INLINE_LENGTH},
    {"PCTINLINED", &TColumn::PCTINLINED},
    {"IDENTITY", &TColumn::IDENTITY},
    {"ROWCHANGETIMESTAMP", &TColumn::ROWCHANGETIMESTAMP},
    {"GENERATED", &TColumn::GENERATED},
    {"TEXT", &TColumn::TEXT},
    {"COMPRESS", &TColumn::COMPRESS},
    {"AVGDISTINCTPERPAGE", &TColumn::AVGDISTINCTPERPAGE},
    {"PAGEVARIANCERATIO", &TColumn::PAGEVARIANCERATIO},
    {"SUB_COUNT", &TColumn::SUB_COUNT},
    {"SUB_DELIM_LENGTH", &TColumn::SUB_DELIM_LENGTH},
    {"AVGCOLLENCHAR", &TColumn::AVGCOLLENCHAR},
    {"IMPLICITVALUE", &TColumn::IMPLICITVALUE},
    {"SECLABELNAME", &TColumn::SECLABELNAME},
    {"REMARKS", &TColumn::REMARKS},
};
constexpr Bind<TColumn> kColumnRelease11Binding[] = {
    {"ROWBEGIN", &TColumn::ROWBEGIN},
    {"ROWEND", &TColumn::ROWEND},
    {"TRANSACTIONSTARTID", &TColumn::TRANSACTIONSTARTID},
    {"QUALIFIER", &TColumn::QUALIFIER},
    {"FUNC_PATH", &TColumn::FUNC_PATH},
};

constexpr Bind<TTableColumn> kTableColumnBinding[] = {
    {"COLNO", &TTableColumn::COLNO},
    {"COLNAME", &TTableColumn::COLNAME},
    {"TYPENAME", &TTableColumn::TYPENAME, Read::Trimmed},
    {"LENGTH", &TTableColumn::LENGTH},
    {"SCALE", &TTableColumn::SCALE},
    {"IDENTITY", &TTableColumn::IDENTITY},
    {"NULLS", &TTableColumn::NULLS},
    {"DEFAULT", &TTableColumn::DEFAULT},
    {"PARTKEYSEQ", &TTableColumn::PARTKEYSEQ},
};

// clang-format off
const char* const kTableSelect =
    "select TABSCHEMA, TABNAME, CAST(NULL AS VARCHAR(20)) DATAPARTITIONNAME, 0 DATAPARTITIONID, "
    "OWNER, type TABLE_TYPE, OWNERTYPE, case WHEN  type = 'T' then 'TABLE'  when type ='G' then "
    "'TEMP TABLE' when type ='L' then 'DETACHED' when type ='U' then 'TYPED' when type ='N' then "
    "'NICK NAME' when type = 'V' then 'VIEW' when type = 'A' then 'ALIAS' when type = 'S' then "
    "'MQT TABLE' when type = 'H' then 'HT'  end Type, CASE when substr(property, 21,1) = 'Y' then "
    "'SYNOPSIS' when substr(property, 23,1) = 'Y' then 'SHADOW' when substr(property, 20,1) = 'Y' "
    "then 'COLUMN ORG' when substr(property, 15,1) = 'Y' then 'CREATE GLOBAL' when "
    "substr(property, 19,1) = 'Y' then 'STAT VIEW INDX' when substr(property, 13,1) = 'Y' then "
    "'STAT VIEW' when substr(property, 11,1) = 'Y' then 'NICK NAME NO CACHED' when "
    "substr(property, 3,1) = 'Y' then 'PROP IMMEDIATE' when substr(property, 2,1) = 'Y' then "
    "'TABLE' when substr(property, 1,1) = 'Y' then 'USER MQT' end PROPERTY, STATUS, "
    "BASE_TABSCHEMA, BASE_TABNAME, ROWTYPESCHEMA, ROWTYPENAME, CREATE_TIME, ALTER_TIME, "
    "INVALIDATE_TIME, STATS_TIME, COLCOUNT, TABLEID, case when (tbspaceid < 0 and type in ('T', "
    "'S','G')) THEN 'Yes' ELSE 'No' END RANGEPARTITIONED, TBSPACEID, CARD, NPAGES, FPAGES, "
    "OVERFLOW, TBSPACE, INDEX_TBSPACE, LONG_TBSPACE, PARENTS, CHILDREN, SELFREFS, KEYCOLUMNS, "
    "KEYINDEXID, KEYUNIQUE, CHECKCOUNT, DATACAPTURE, CONST_CHECKED, PMAP_ID, case when "
    "PARTITION_MODE = 'H' then 'HASH' when PARTITION_MODE ='R' then 'REPL' end PARTITION_MODE, "
    "LOG_ATTRIBUTE, PCTFREE, APPEND_MODE, REFRESH, REFRESH_TIME, LOCKSIZE, VOLATILE, ROW_FORMAT, "
    "PROPERTY, STATISTICS_PROFILE, ACCESS_MODE, CLUSTERED, ACTIVE_BLOCKS, DROPRULE, "
    "MAXFREESPACESEARCH, AVGCOMPRESSEDROWSIZE, AVGROWCOMPRESSIONRATIO, AVGROWSIZE, "
    "PCTROWSCOMPRESSED, LOGINDEXBUILD, CODEPAGE, COLLATIONSCHEMA, COLLATIONNAME, "
    "COLLATIONSCHEMA_ORDERBY, COLLATIONNAME_ORDERBY, ENCODING_SCHEME, PCTPAGESSAVED, "
    "LAST_REGEN_TIME, SECPOLICYID, PROTECTIONGRANULARITY, AUDITPOLICYID, AUDITPOLICYNAME, "
    "DEFINER, ONCOMMIT, LOGGED, ONROLLBACK, LASTUSED, ";
const char* const kColumnSelect =
    "SELECT TABSCHEMA, TABNAME, COLNAME, COLNO, TYPESCHEMA, TYPENAME, LENGTH, SCALE, "
    "cast(DEFAULT as varchar(500)) DEFAULT, NULLS, CODEPAGE, COLLATIONSCHEMA, COLLATIONNAME, "
    "LOGGED, COMPACT, COLCARD, HIGH2KEY, LOW2KEY, AVGCOLLEN, KEYSEQ, PARTKEYSEQ, NQUANTILES, "
    "NMOSTFREQ, NUMNULLS, TARGET_TYPESCHEMA, TARGET_TYPENAME, SCOPE_TABSCHEMA, SCOPE_TABNAME, "
    "SOURCE_TABSCHEMA, SOURCE_TABNAME, DL_FEATURES, SPECIAL_PROPS, HIDDEN, INLINE_LENGTH, "
    "PCTINLINED, IDENTITY, ROWCHANGETIMESTAMP, CASE GENERATED WHEN 'A' THEN 'ALWAYS' WHEN 'D' "
    "THEN 'DEFAULT' ELSE 'N' END GENERATED, cast(TEXT as varchar(1000)) TEXT, COMPRESS, "
    "AVGDISTINCTPERPAGE, PAGEVARIANCERATIO, SUB_COUNT, SUB_DELIM_LENGTH, AVGCOLLENCHAR, "
    "IMPLICITVALUE, SECLABELNAME, ";
// clang-format on

const char* const kNumericTypes[] = {"BIGINT", "INTEGER", "DECIMAL", "DECFLOAT",
                                     "DOUBLE", "REAL",    "SMALLINT"};

bool isNumeric(const QString& typeName) {
    for (const char* type : kNumericTypes)
        if (typeName == QLatin1StringView(type))
            return true;
    return false;
}

// The table statement up to its conditions.
QString TableSelectSql(double db2Release) {
    QString statement = QLatin1StringView(kTableSelect);
    const bool release11 = db2Release > 10;
    if (release11)
        statement += QStringLiteral("CASE ROWCOMPMODE WHEN 'S' THEN 'STATIC' WHEN 'A' THEN "
                                    "'ADAPTIVE' END ROWCOMPMODE, ");
    statement += QStringLiteral("REMARKS, ");
    statement += release11 ? QStringLiteral(" case when COMPRESSION = 'B' then 'VALUE & ROW' when "
                                            "COMPRESSION = 'N' then 'NO' when COMPRESSION='R' then "
                                            "'ROW'  when COMPRESSION = 'V' then 'VALUE'  end "
                                            "COMPRESSION ")
                           : QStringLiteral(" case when COMPRESSION = 'B' then 'VALUE & ROW' when "
                                            "COMPRESSION = 'N' then 'NO' when COMPRESSION='R' then "
                                            "'ROW' when COMPRESSION = 'V' then 'VALUE' end "
                                            "COMPRESSION ");
    return statement + QStringLiteral(" from syscat.tables where 1 = 1 ");
}

// A typed part as a condition on a column: a delimited name is the column's value as stored
// (its _ and % plain characters); other text is found in the column whatever the case.
QString TypedPartCondition(const QString& column, const TypedNamePart& part) {
    return part.delimited ? column + QStringLiteral(" = ") + sql::Quote(part.text)
                          : sql::LikeAnyCase(column, part.text);
}

} // namespace

QString SearchTablesSql(const QString& schema, const QString& name, bool exact, double db2Release) {
    if (!exact)
        return SearchTablesSql(TypedQualifiedName{{schema, false}, {name, false}}, db2Release);
    // Names read from the catalog are compared as stored, byte for byte (a lower-case
    // delimited name stays lower case, a blank at its edge stays).
    QString statement = TableSelectSql(db2Release);
    if (!schema.isEmpty())
        statement += QStringLiteral("  and  TABSCHEMA  = ") + sql::Quote(schema);
    if (!name.isEmpty())
        statement += QStringLiteral("  and  TABNAME  = ") + sql::Quote(name);
    return statement;
}

QString SearchTablesSql(const TypedQualifiedName& typed, double db2Release) {
    QString statement = TableSelectSql(db2Release);
    const TypedNamePart& schema = typed.schema;
    const TypedNamePart& name = typed.name;
    // Typed parts find names whatever the case stored or typed, as the typing filter does.
    const QString inSchema = TypedPartCondition(QStringLiteral("TABSCHEMA"), schema);
    QString condition;
    if (schema.given() && name.given())
        condition = QLatin1Char(' ') + inSchema + QStringLiteral(" AND (") +
                    TypedPartCondition(QStringLiteral("TABNAME"), name) + QLatin1Char(')');
    else if (schema.given())
        condition = QLatin1Char(' ') + inSchema;
    else if (name.delimited)
        condition = QLatin1Char(' ') + TypedPartCondition(QStringLiteral("TABNAME"), name);
    else if (!name.text.isEmpty())
        condition = QLatin1Char(' ') + sql::LikeAnyCase(QStringLiteral("TABSCHEMA"), name.text) +
                    QStringLiteral(" OR ") + sql::LikeAnyCase(QStringLiteral("TABNAME"), name.text);
    if (!condition.isEmpty())
        statement += QStringLiteral(" AND ") + condition + sql::WithUR;
    return statement;
}

RowList<TTable> SearchTables(db::Connection& connection, const QString& schema, const QString& name,
                             bool exact, double db2Release) {
    return ReadTableRows(connection, SearchTablesSql(schema, name, exact, db2Release), db2Release);
}

RowList<TTable> SearchTables(db::Connection& connection, const TypedQualifiedName& typed,
                             double db2Release) {
    return ReadTableRows(connection, SearchTablesSql(typed, db2Release), db2Release);
}

TTable LoadTableProperties(db::Connection& connection, const QString& schema, const QString& name,
                           double db2Release) {
    RowList<TTable> rows = SearchTables(connection, schema, name, true, db2Release);
    if (rows.empty())
        throw db::DbError(QStringLiteral("The table ") + schema + QLatin1Char('.') + name +
                          QStringLiteral(" was not found in the catalog"));
    return *rows.front();
}

QString ColumnListSql(const QString& column, const QString& schema, const QString& name, bool exact,
                      double db2Release) {
    QString statement = QLatin1StringView(kColumnSelect);
    if (db2Release > 10)
        statement += QStringLiteral("ROWBEGIN, ROWEND, TRANSACTIONSTARTID, QUALIFIER, "
                                    "cast(FUNC_PATH as varchar(1000)) FUNC_PATH, ");
    statement += QStringLiteral("REMARKS from syscat.columns where 1 = 1 ");
    if (exact)
        // The names come from the catalog: compared as stored, never upper-cased.
        statement += QStringLiteral(" and  colname = ") + sql::Quote(column) +
                     QStringLiteral(" and  TABSCHEMA = ") + sql::Quote(schema) +
                     QStringLiteral(" and TABNAME = ") + sql::Quote(name);
    else
        statement += QStringLiteral(" and ") + sql::LikeAnyCase(QStringLiteral("colname"), column);
    return statement + sql::WithUR;
}

RowList<TColumn> GetColumnList(db::Connection& connection, const QString& column,
                               const QString& schema, const QString& name, bool exact,
                               double db2Release) {
    const bool release11 = db2Release > 10;
    BoundColumns<TColumn> release11Fields(kColumnRelease11Binding);
    return ReadRows<TColumn>(connection, ColumnListSql(column, schema, name, exact, db2Release),
                             kColumnBinding, [&](const db::Dataset& ds, TColumn& row) {
                                 if (release11) {
                                     release11Fields.fill(ds, row);
                                     return;
                                 }
                                 const QString na = QStringLiteral("N/A");
                                 for (QString* field :
                                      {&row.ROWBEGIN, &row.ROWEND, &row.TRANSACTIONSTARTID,
                                       &row.QUALIFIER, &row.FUNC_PATH})
                                     *field = na;
                             });
}

QString TableColumnListSql(const QString& schema, const QString& name) {
    return QStringLiteral("select colno, colname, typeName, length, scale ,identity, nulls, "
                          "default, case when (PARTKEYSEQ =0 or PARTKEYSEQ is null) then "
                          "cast(null as smallint) else PARTKEYSEQ end PARTKEYSEQ from "
                          "syscat.columns where tabschema = ") +
           sql::Quote(schema) + QStringLiteral(" and tabName = ") + sql::Quote(name) +
           QStringLiteral(" order by colno with UR");
}

RowList<TTableColumn> GetTableColumnList(db::Connection& connection, const QString& schema,
                                         const QString& name) {
    return ReadRows<TTableColumn>(connection, TableColumnListSql(schema, name),
                                  kTableColumnBinding);
}

QString AggregateSql(Aggregate aggregate, const QString& schema, const QString& table,
                     const QString& column, const QString& clause) {
    const QString from = sql::Delimited(schema) + QLatin1Char('.') + sql::Delimited(table) +
                         QLatin1Char(' ') + clause + sql::WithUR;
    const QString target = sql::Delimited(column);
    switch (aggregate) {
    case Aggregate::Count:
        return QStringLiteral("select count_big(*) from ") + from;
    case Aggregate::CountDistinct:
        return QStringLiteral("select count_big(distinct ") + target + QStringLiteral(") from ") +
               from;
    case Aggregate::Avg:
        return QStringLiteral("select AVG(") + target + QStringLiteral(")   from ") + from;
    case Aggregate::Sum:
        return QStringLiteral("select SUM(") + target + QStringLiteral(")   from ") + from;
    case Aggregate::Min:
        return QStringLiteral("select MIN(") + target + QStringLiteral(")   from ") + from;
    case Aggregate::Max:
        return QStringLiteral("select MAX(") + target + QStringLiteral(")   from ") + from;
    }
    return {};
}

bool AggregateApplies(Aggregate aggregate, const QString& typeName) {
    switch (aggregate) {
    case Aggregate::Count:
    case Aggregate::CountDistinct:
        return true;
    case Aggregate::Avg:
    case Aggregate::Sum:
        return isNumeric(typeName);
    case Aggregate::Min:
    case Aggregate::Max:
        return isNumeric(typeName) || typeName == QLatin1String("TIMESTAMP");
    }
    return false;
}

namespace {

enum class Shape { Count, DateTime, Time, Date, Text, Decimal, Plain };

// The aggregate's one value as the window shows it.
QString AggregateText(const db::Dataset& ds, Shape shape) {
    const QLocale locale;
    switch (shape) {
    case Shape::Count:
        return FormatCount(ds.real(0));
    case Shape::DateTime:
        return FormatDateTime(ds.dateTime(0));
    case Shape::Time: {
        const QTime time = QTime::fromString(ds.text(0).left(8), QStringLiteral("HH.mm.ss"));
        return time.isValid()
                   ? OneReadingDirection(AsciiDigits(locale.toString(time, QLocale::ShortFormat)))
                   : ds.text(0);
    }
    case Shape::Date:
        return FormatDate(ds.dateTime(0).date());
    case Shape::Text:
        return ds.text(0);
    case Shape::Decimal:
        return FormatNumber(ds.real(0), 2);
    case Shape::Plain:
        return QString::number(ds.integer(0));
    }
    return {};
}

} // namespace

QString GetAggregateValue(db::Connection& connection, const QString& statement,
                          const QString& typeName) {
    struct TypeShape {
        const char* type;
        Shape shape;
    };
    static const TypeShape shapes[] = {
        {"BIGINT", Shape::Count},    {"INTEGER", Shape::Count},  {"TIMESTAMP", Shape::DateTime},
        {"TIME", Shape::Time},       {"DATE", Shape::Date},      {"VARCHAR", Shape::Text},
        {"VARCHAR2", Shape::Text},   {"CHARACTER", Shape::Text}, {"DECFLOAT", Shape::Decimal},
        {"DECIMAL", Shape::Decimal}, {"DOUBLE", Shape::Decimal}, {"REAL", Shape::Decimal},
        {"SMALLINT", Shape::Plain},
    };
    const TypeShape* found = nullptr;
    for (const TypeShape& s : shapes)
        if (typeName == QLatin1StringView(s.type))
            found = &s;
    if (!found)
        return kNoAggregateType;
    const Shape shape = found->shape;
    return ReadValue<QString>(
        connection, statement, [shape](const db::Dataset& ds) { return AggregateText(ds, shape); },
        QString(), AfterRead::KeepOpen);
}
