#include "objects/SchemaObjectReaders.h"

#include "platform/db/Dataset.h"
#include "shell/SqlText.h"

#include <QLatin1StringView>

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

constexpr Bind<Tschema> kSchemaListBinding[] = {
    {"SCHEMANAME", &Tschema::SCHEMANAME},   {"OWNER", &Tschema::OWNER},
    {"OWNERTYPE", &Tschema::OWNERTYPE},     {"DEFINER", &Tschema::DEFINER},
    {"DEFINERTYPE", &Tschema::DEFINERTYPE}, {"CREATE_TIME", &Tschema::CREATE_TIME},
    {"REMARKS", &Tschema::REMARKS},
};

RowList<Tschema> GetSchemaList(db::Connection& connection, const QString& name, bool exact) {
    return ReadRows<Tschema>(connection, SchemaListSql(name, exact), kSchemaListBinding);
}

constexpr Bind<TSequence> kSequenceListBinding[] = {
    {"SEQSCHEMA", &TSequence::SEQSCHEMA},
    {"SEQNAME", &TSequence::SEQNAME},
    {"DEFINER", &TSequence::DEFINER, Read::Trimmed},
    {"DEFINERTYPE", &TSequence::DEFINERTYPE},
    {"OWNER", &TSequence::OWNER, Read::Trimmed},
    {"OWNERTYPE", &TSequence::OWNERTYPE},
    {"SEQID", &TSequence::SEQID},
    {"SEQTYPE", &TSequence::SEQTYPE},
    {"BASE_SEQSCHEMA", &TSequence::BASE_SEQSCHEMA},
    {"BASE_SEQNAME", &TSequence::BASE_SEQNAME},
    {"INCREMENT", &TSequence::INCREMENT},
    {"START", &TSequence::START},
    {"MAXVALUE", &TSequence::MAXVALUE},
    {"MINVALUE", &TSequence::MINVALUE},
    {"NEXTCACHEFIRSTVALUE", &TSequence::NEXTCACHEFIRSTVALUE},
    {"CYCLE", &TSequence::CYCLE},
    {"CACHE", &TSequence::CACHE},
    {"ORDER", &TSequence::ORDER},
    {"DATATYPEID", &TSequence::DATATYPEID},
    {"DATATYPEIDDESC", &TSequence::DATATYPEIDDESC},
    {"SOURCETYPEID", &TSequence::SOURCETYPEID},
    {"CREATE_TIME", &TSequence::CREATE_TIME},
    {"ALTER_TIME", &TSequence::ALTER_TIME},
    {"PRECISION", &TSequence::PRECISION},
    {"ORIGIN", &TSequence::ORIGIN},
    {"REMARKS", &TSequence::REMARKS},
};

RowList<TSequence> GetSequenceList(db::Connection& connection, const QString& schema,
                                   const QString& name, bool exact) {
    return ReadRows<TSequence>(connection, SequenceListSql(schema, name, exact),
                               kSequenceListBinding);
}

constexpr Bind<TModule> kModuleListBinding[] = {
    {"MODULESCHEMA", &TModule::MODULESCHEMA},
    {"MODULENAME", &TModule::MODULENAME},
    {"MODULEID", &TModule::MODULEID},
    {"DIALECT", &TModule::DIALECT},
    {"OWNER", &TModule::OWNER},
    {"OWNERTYPE", &TModule::OWNERTYPE},
    {"MODULETYPE", &TModule::MODULETYPE},
    {"MODULETYPEDESC", &TModule::MODULETYPEDESC},
    {"BASE_MODULESCHEMA", &TModule::BASE_MODULESCHEMA},
    {"BASE_MODULENAME", &TModule::BASE_MODULENAME},
    {"CREATE_TIME", &TModule::CREATE_TIME},
    {"REMARKS", &TModule::REMARKS},
};

RowList<TModule> GetModuleList(db::Connection& connection, const QString& schema,
                               const QString& name, bool exact) {
    return ReadRows<TModule>(connection, ModuleListSql(schema, name, exact), kModuleListBinding);
}
