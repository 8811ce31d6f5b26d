#include "ObjectsFixture.h"
#include "objects/DependencyReaders.h"
#include "objects/RoutineReaders.h"
#include "objects/SchemaObjectReaders.h"

#include <QLatin1StringView>
#include <stdexcept>
#include <string>

namespace {

const ColumnDecoding& decodingOf(std::span<const ColumnDecoding> decodings, const char* alias) {
    for (const ColumnDecoding& d : decodings)
        if (QLatin1StringView(d.alias) == QLatin1StringView(alias))
            return d;
    throw std::runtime_error(alias);
}

struct DecodingCase {
    const char* reader;
    const char* column;
    const char* code;
    const char* text;
};

// Codes and the texts the statements give them, blanks included; unknown codes last.
const DecodingCase kDecodingCases[] = {
    {"procedure", "ORIGIN", "E", "user-defined, external"},
    {"procedure", "ORIGIN", "Q", "Q"},
    {"procedure", "DETERMINISTIC", "N", "not deterministic"},
    {"procedure", "CONTAINS_SQL", "M", "MODIFY DATA"},
    {"procedure", "CONTAINS_SQL", "C", "ONLY SQL"},
    {"procedure", "DBINFO", "Y", "dbinfo passed"},
    {"procedure", "PROGRAM_TYPE", "S", "SUBROUTINE"},
    {"function", "ORIGIN", "S", "System-generated "},
    {"function", "ORIGIN", "X", ""},
    {"function", "TYPE", "S", "Scalar function "},
    {"function", "TYPE", "C", "Column Funtion"},
    {"function", "EFFECT", "  ", "Not system generated"},
    {"function", "EFFECT", "MU", "mutator method"},
    {"function", "TYPE_PRESERVING", "N", "NO"},
    {"function", "VARIANT", " ", " "},
    {"function", "SIDE_EFFECTS", "E", "by Invocations"},
    {"function", "FENCED", "N", "not fenced"},
    {"function", "NULLCALL", "Y", " called on null input"},
    {"function", "CONTAINS_SQL", "M", ""},
    {"function", "DBINFO", " ", "n/a since origin is not user-defined external"},
    {"function", "IMPLEMENTED", "M", "Implemented with not function access"},
    {"package", "OWNERTYPE", "U", "user"},
    {"package", "OWNERTYPE", "S", "S"},
    {"package", "FORMAT", "3", "ISO"},
    {"package", "ISOLATION", "RR", "RR: Repeatable Read "},
    {"package", "ISOLATION", "UR", "UR: Uncomited Read"},
    {"package", "CONCURRENTACCESSRESOLUTION", " ", "Not Specified"},
    {"package", "BLOCKING", "U", "U: Block unambiguous cursors "},
    {"package", "EXPLAIN_LEVEL", " ", "No explain requested"},
    {"package", "EXPLAIN_SNAPSHOT", "R", "REOPT"},
    {"package", "SQLWARN", "N", "No, they are suppressed "},
    {"package", "DYNAMICRULES", "D", "D; Definer bind"},
    {"package", "REOPTVAR", "O", "O: Subsequently cached "},
    {"package", "STATICREADONLY", "I", "I: Read-only and insensitive if not FOR UPDATE CURSOR"},
    {"package", "EXTENDEDINDICATOR", "Y", "Enabled"},
    {"sequence", "SEQTYPE", "I", "IDENTITY SEQUENCE"},
    {"sequence", "SEQTYPE", "X", ""},
    {"module", "MODULETYPEDESC", "P", "PL/SQL"},
    {"module", "MODULETYPEDESC", "Z", "Z"},
};

std::span<const ColumnDecoding> decodingsOf(const QString& reader) {
    if (reader == QLatin1String("procedure"))
        return ProcedureDecodings();
    if (reader == QLatin1String("function"))
        return FunctionDecodings();
    if (reader == QLatin1String("package"))
        return PackageDecodings();
    if (reader == QLatin1String("sequence"))
        return SequenceDecodings();
    return ModuleDecodings();
}

struct TypeCase {
    std::span<const CatalogCode> (*types)();
    const char* code;
    const char* text;
};

const TypeCase kTypeCases[] = {
    {TableDepTypes, "S", "MQT Table"},
    {TableDepTypes, "R", "User-defined structured type"},
    {TableDepTypes, "B", ""},
    {IndexDepTypes, "*", "Anchored to the row of a base"},
    {IndexDepTypes, "H", "Hierachy Table"},
    {PackageDepTypes, "O", "Privilege Dependency "},
    {PackageDepTypes, "m", "Module"},
    {PackageDepTypes, "M", "Function Mapping"},
    {PackageDepTypes, "G", "User Temp. Table"},
    {TriggerRoutineDepTypes, "S", "MQT"},
    {TriggerRoutineDepTypes, "A", "Table Alias"},
    {TriggerRoutineDepTypes, "M", ""},
    {TriggerRoutineDepTypes, "n", "Database partition group"},
};

} // namespace

// Each CASE the statements send gives the listed text, on the instance as in the table.
TEST_F(ObjectsReaderTest, EveryDecodingGivesItsTextOnTheServer) {
    for (const DecodingCase& c : kDecodingCases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.column + " '" + c.code + "'");
        const ColumnDecoding& d = decodingOf(decodingsOf(QLatin1String(c.reader)), c.column);
        EXPECT_EQ(objsql::Decode(d, QLatin1String(c.code)), QLatin1String(c.text));
        const QString sql =
            QStringLiteral("SELECT %1 FROM (SELECT '%2' AS %3 FROM "
                           "SYSIBM.SYSDUMMY1) AS T")
                .arg(objsql::DecodingCase(d), QLatin1String(c.code), QLatin1String(d.column));
        db::Dataset ds = connection.openQuery(sql);
        ASSERT_FALSE(ds.eof());
        EXPECT_EQ(ds.text(QLatin1String(d.alias)), QLatin1String(c.text));
    }
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(std::string("type '") + c.code + "'");
        EXPECT_EQ(DependencyTypeText(c.types(), QLatin1String(c.code)), QLatin1String(c.text));
        const QString sql =
            QStringLiteral("SELECT CASE BTYPE%1 END BTYPEDESC FROM (SELECT '%2' AS BTYPE FROM "
                           "SYSIBM.SYSDUMMY1) AS T")
                .arg(objsql::CaseArms(c.types()), QLatin1String(c.code));
        db::Dataset ds = connection.openQuery(sql);
        ASSERT_FALSE(ds.eof());
        EXPECT_EQ(ds.text(QStringLiteral("BTYPEDESC")), QLatin1String(c.text));
    }
}
