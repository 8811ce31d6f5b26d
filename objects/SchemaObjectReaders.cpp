#include "objects/SchemaObjectReaders.h"

#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

using objsql::ColInt;
using objsql::ColReal;
using objsql::ColText;

namespace {

constexpr CatalogCode kSequenceTypes[] = {
    {"A", "ALIAS"}, {"I", "IDENTITY SEQUENCE"}, {"S", "SEQUENCE"}};
constexpr CatalogCode kModuleTypes[] = {{"A", "ALIAS"}, {"M", "MODULE"}, {"P", "PL/SQL"}};

constexpr ColumnDecoding kSequenceDecodings[] = {
    {"SEQTYPE", "SEQTYPE", kSequenceTypes, Unmatched::Null}};
constexpr ColumnDecoding kModuleDecodings[] = {{"MODULETYPE", "MODULETYPEDESC", kModuleTypes}};

constexpr const char* kSequenceNames[] = {"SEQNAME"};
constexpr const char* kModuleNames[] = {"MODULENAME"};

// Exact mode: the keys of a catalog row, compared as stored.
QString exactKeys(const char* schemaColumn, const QString& schema, const char* nameColumn,
                  const QString& name) {
    QString keys;
    if (!schema.isEmpty())
        keys += QStringLiteral("  and  ") + QLatin1StringView(schemaColumn) +
                QStringLiteral("  = ") + objsql::Stored(schema);
    if (!name.isEmpty())
        keys += QStringLiteral("  and  ") + QLatin1StringView(nameColumn) + QStringLiteral("  = ") +
                objsql::Stored(name);
    return keys;
}

QString searchOrExact(const objsql::SearchColumns& columns, const char* nameColumn,
                      const QString& schema, const QString& name, bool exact) {
    if (exact)
        return exactKeys(columns.schema, schema, nameColumn, name);
    const QString filter = objsql::SearchFilter(columns, schema, name);
    return filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter;
}

} // namespace

std::span<const ColumnDecoding> SequenceDecodings() {
    return kSequenceDecodings;
}
std::span<const ColumnDecoding> ModuleDecodings() {
    return kModuleDecodings;
}

QString SchemaListSql(const QString& name, bool exact) {
    QString statement = QStringLiteral("select SCHEMANAME, OWNER, OWNERTYPE, DEFINER, "
                                       "DEFINERTYPE, CREATE_TIME, REMARKS from SYSCAT.SCHEMATA "
                                       "WHERE 1 = 1 ");
    if (!name.isEmpty())
        statement +=
            exact ? QStringLiteral(" and  SCHEMANAME = ") + objsql::Stored(name)
                  : QStringLiteral(" and  ") + sql::LikeAnyCase(QStringLiteral("SCHEMANAME"), name);
    return statement + QStringLiteral(" with UR");
}

QString SequenceListSql(const QString& schema, const QString& name, bool exact) {
    return QStringLiteral(
               "select SEQSCHEMA, SEQNAME, DEFINER, DEFINERTYPE, OWNER, OWNERTYPE, SEQID, ") +
           objsql::DecodingCase(kSequenceDecodings[0]) +
           QStringLiteral(
               ", BASE_SEQSCHEMA, BASE_SEQNAME, INCREMENT, START, CAST(MAXVALUE AS VARCHAR(31)) "
               "MAXVALUE, CAST(MINVALUE AS VARCHAR(31)) MINVALUE, CAST(NEXTCACHEFIRSTVALUE AS "
               "VARCHAR(31)) NEXTCACHEFIRSTVALUE, CYCLE, CACHE, ORDER, DATATYPEID, (SELECT "
               "TYPENAME FROM SYSCAT.DATATYPES WHERE DATATYPEID =  TYPEID) DATATYPEIDDESC, "
               "SOURCETYPEID, CREATE_TIME, ALTER_TIME, CASE PRECISION WHEN 5 THEN 'SMALLINT' "
               "WHEN 10 THEN 'INTEGER' WHEN 19 THEN 'BIGINT' END PRECISION, ORIGIN, REMARKS "
               "from SYSCAT.SEQUENCES  WHERE 1 = 1 ") +
           searchOrExact({"SEQSCHEMA", kSequenceNames}, "SEQNAME", schema, name, exact) +
           QStringLiteral(" with UR");
}

QString ModuleListSql(const QString& schema, const QString& name, bool exact) {
    return QStringLiteral("select MODULESCHEMA, MODULENAME, MODULEID, DIALECT, OWNER, "
                          "OWNERTYPE, MODULETYPE, ") +
           objsql::DecodingCase(kModuleDecodings[0]) +
           QStringLiteral(", BASE_MODULESCHEMA, BASE_MODULENAME, CREATE_TIME, REMARKS from "
                          "SYSCAT.MODULES  WHERE 1 = 1 ") +
           searchOrExact({"MODULESCHEMA", kModuleNames}, "MODULENAME", schema, name, exact) +
           QStringLiteral(" with UR");
}

RowList<Tschema> GetSchemaList(db::Connection& connection, const QString& name, bool exact) {
    return ReadRows<Tschema>(connection, SchemaListSql(name, exact),
                             [](const db::Dataset& ds, Tschema& row) {
                                 row.SCHEMANAME = ColText(ds, "SCHEMANAME");
                                 row.OWNER = ColText(ds, "OWNER");
                                 row.OWNERTYPE = ColText(ds, "OWNERTYPE");
                                 row.DEFINER = ColText(ds, "DEFINER");
                                 row.DEFINERTYPE = ColText(ds, "DEFINERTYPE");
                                 row.CREATE_TIME = ds.dateTime(QStringLiteral("CREATE_TIME"));
                                 row.REMARKS = ColText(ds, "REMARKS");
                             });
}

RowList<TSequence> GetSequenceList(db::Connection& connection, const QString& schema,
                                   const QString& name, bool exact) {
    return ReadRows<TSequence>(connection, SequenceListSql(schema, name, exact),
                               [](const db::Dataset& ds, TSequence& row) {
                                   row.SEQSCHEMA = ColText(ds, "SEQSCHEMA").trimmed();
                                   row.SEQNAME = ColText(ds, "SEQNAME");
                                   row.DEFINER = ColText(ds, "DEFINER").trimmed();
                                   row.DEFINERTYPE = ColText(ds, "DEFINERTYPE");
                                   row.OWNER = ColText(ds, "OWNER").trimmed();
                                   row.OWNERTYPE = ColText(ds, "OWNERTYPE");
                                   row.SEQID = ColInt(ds, "SEQID");
                                   row.SEQTYPE = ColText(ds, "SEQTYPE");
                                   row.BASE_SEQSCHEMA = ColText(ds, "BASE_SEQSCHEMA");
                                   row.BASE_SEQNAME = ColText(ds, "BASE_SEQNAME");
                                   row.INCREMENT = ColReal(ds, "INCREMENT");
                                   row.START = ColReal(ds, "START");
                                   row.MAXVALUE = ColText(ds, "MAXVALUE");
                                   row.MINVALUE = ColText(ds, "MINVALUE");
                                   row.NEXTCACHEFIRSTVALUE = ColText(ds, "NEXTCACHEFIRSTVALUE");
                                   row.CYCLE = ColText(ds, "CYCLE");
                                   row.CACHE = ColInt(ds, "CACHE");
                                   row.ORDER = ColText(ds, "ORDER");
                                   row.DATATYPEID = ColInt(ds, "DATATYPEID");
                                   row.DATATYPEIDDESC = ColText(ds, "DATATYPEIDDESC");
                                   row.SOURCETYPEID = ColInt(ds, "SOURCETYPEID");
                                   row.CREATE_TIME = ds.dateTime(QStringLiteral("CREATE_TIME"));
                                   row.ALTER_TIME = ds.dateTime(QStringLiteral("ALTER_TIME"));
                                   row.PRECISION = ColText(ds, "PRECISION");
                                   row.ORIGIN = ColText(ds, "ORIGIN");
                                   row.REMARKS = ColText(ds, "REMARKS");
                               });
}

RowList<TModule> GetModuleList(db::Connection& connection, const QString& schema,
                               const QString& name, bool exact) {
    return ReadRows<TModule>(connection, ModuleListSql(schema, name, exact),
                             [](const db::Dataset& ds, TModule& row) {
                                 row.MODULESCHEMA = ColText(ds, "MODULESCHEMA").trimmed();
                                 row.MODULENAME = ColText(ds, "MODULENAME");
                                 row.MODULEID = ColInt(ds, "MODULEID");
                                 row.DIALECT = ColText(ds, "DIALECT");
                                 row.OWNER = ColText(ds, "OWNER");
                                 row.OWNERTYPE = ColText(ds, "OWNERTYPE");
                                 row.MODULETYPE = ColText(ds, "MODULETYPE");
                                 row.MODULETYPEDESC = ColText(ds, "MODULETYPEDESC");
                                 row.BASE_MODULESCHEMA = ColText(ds, "BASE_MODULESCHEMA");
                                 row.BASE_MODULENAME = ColText(ds, "BASE_MODULENAME");
                                 row.CREATE_TIME = ds.dateTime(QStringLiteral("CREATE_TIME"));
                                 row.REMARKS = ColText(ds, "REMARKS");
                             });
}
