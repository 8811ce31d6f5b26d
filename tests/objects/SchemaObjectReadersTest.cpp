#include "objects/SchemaObjectReaders.h"
#include "ObjectsFixture.h"
#include "objects/ReRead.h"

#include <QDateTime>
#include <QStringList>
#include <string>

namespace {

template <class Rows, class Field> QStringList values(const Rows& rows, Field field) {
    QStringList list;
    for (const auto& row : rows)
        list << (*row).*field;
    return list;
}

struct ListCase {
    const char* schema;
    const char* name;
    bool exact;
    const char* sequenceTail;
    const char* moduleTail;
};

// What each argument form adds after " WHERE 1 = 1 ".
const ListCase kListCases[] = {
    {"", "", false, " with UR", " with UR"},
    {"", "", true, " with UR", " with UR"},
    {"app", "", false, " AND  UPPER(SEQSCHEMA) LIKE '%APP%' ESCAPE '!' with UR",
     " AND  UPPER(MODULESCHEMA) LIKE '%APP%' ESCAPE '!' with UR"},
    {"", "ord", false,
     " AND  UPPER(SEQSCHEMA) LIKE '%ORD%' ESCAPE '!' OR UPPER(SEQNAME) LIKE '%ORD%' ESCAPE '!' "
     "with UR",
     " AND  UPPER(MODULESCHEMA) LIKE '%ORD%' ESCAPE '!' OR UPPER(MODULENAME) LIKE '%ORD%' ESCAPE "
     "'!' with UR"},
    {"app", "o'd", false,
     " AND  UPPER(SEQSCHEMA) LIKE '%APP%' ESCAPE '!' AND (UPPER(SEQNAME) LIKE '%O''D%' ESCAPE '!') "
     "with UR",
     " AND  UPPER(MODULESCHEMA) LIKE '%APP%' ESCAPE '!' AND (UPPER(MODULENAME) LIKE '%O''D%' "
     "ESCAPE '!') with UR"},
    {" APP ", "Pay", true, "  and  SEQSCHEMA  = ' APP '  and  SEQNAME  = 'Pay' with UR",
     "  and  MODULESCHEMA  = ' APP '  and  MODULENAME  = 'Pay' with UR"},
};

} // namespace

TEST_F(ObjectsReaderTest, SequenceAndModuleStatementsForEachForm) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(std::string(c.schema) + "." + c.name + (c.exact ? " exact" : " search"));
        EXPECT_TRUE(SequenceListSql(c.schema, c.name, c.exact)
                        .endsWith(QStringLiteral("from SYSCAT.SEQUENCES  WHERE 1 = 1 ") +
                                  QLatin1String(c.sequenceTail)));
        EXPECT_TRUE(ModuleListSql(c.schema, c.name, c.exact)
                        .endsWith(QStringLiteral("from SYSCAT.MODULES  WHERE 1 = 1 ") +
                                  QLatin1String(c.moduleTail)));
    }
    EXPECT_EQ(ModuleListSql({}, {}, false),
              "select MODULESCHEMA, MODULENAME, MODULEID, DIALECT, OWNER, OWNERTYPE, MODULETYPE, "
              "CASE MODULETYPE WHEN 'A' THEN 'ALIAS' WHEN 'M' THEN 'MODULE' WHEN 'P' THEN 'PL/SQL' "
              "ELSE MODULETYPE END MODULETYPEDESC, BASE_MODULESCHEMA, BASE_MODULENAME, "
              "CREATE_TIME, REMARKS from SYSCAT.MODULES  WHERE 1 = 1  with UR");
    EXPECT_TRUE(SequenceListSql({}, {}, false)
                    .contains("CAST(MAXVALUE AS VARCHAR(31)) MAXVALUE, CAST(MINVALUE AS "
                              "VARCHAR(31)) MINVALUE, CAST(NEXTCACHEFIRSTVALUE AS VARCHAR(31)) "
                              "NEXTCACHEFIRSTVALUE, CYCLE, CACHE, ORDER, DATATYPEID, (SELECT "
                              "TYPENAME FROM SYSCAT.DATATYPES WHERE DATATYPEID =  TYPEID) "
                              "DATATYPEIDDESC, "));
}

TEST_F(ObjectsReaderTest, SchemaStatementsAndRows) {
    const QString base = QStringLiteral(
        "select SCHEMANAME, OWNER, OWNERTYPE, DEFINER, DEFINERTYPE, CREATE_TIME, REMARKS from "
        "SYSCAT.SCHEMATA WHERE 1 = 1 ");
    EXPECT_EQ(SchemaListSql({}, false), base + " with UR");
    EXPECT_EQ(SchemaListSql("sys", false),
              base + " and  UPPER(SCHEMANAME) LIKE '%SYS%' ESCAPE '!' with UR");
    EXPECT_EQ(SchemaListSql("dev", true), base + " and  SCHEMANAME = 'dev' with UR");
    EXPECT_EQ(SchemaListSql("o'x", false),
              base + " and  UPPER(SCHEMANAME) LIKE '%O''X%' ESCAPE '!' with UR");

    const auto all = GetSchemaList(connection, {}, false);
    EXPECT_EQ(all.size(), 18u); // with DDL and ddl_low, the schemas of the DDL objects
    const auto system = GetSchemaList(connection, QStringLiteral("sys"), false);
    EXPECT_TRUE(values(system, &Tschema::SCHEMANAME).contains(QStringLiteral("SYSCAT")));
    EXPECT_FALSE(values(system, &Tschema::SCHEMANAME).contains(QStringLiteral("APP")));
    EXPECT_EQ(system.back()->RECORNUM, int(system.size()) - 1);
    // The lower-case delimited schema of a catalog row is found by its exact key.
    const auto dev = GetSchemaList(connection, QStringLiteral("dev"), true);
    ASSERT_EQ(dev.size(), 1u);
    EXPECT_EQ(dev[0]->OWNER, QStringLiteral("DB2INST1"));
    EXPECT_EQ(dev[0]->CREATE_TIME.date(), QDate(2026, 1, 12));
    EXPECT_TRUE(GetSchemaList(connection, QStringLiteral("DEV"), true).empty());
    EXPECT_TRUE(GetSchemaList(connection, QStringLiteral("o'x"), false).empty());
}

TEST_F(ObjectsReaderTest, SequencesOfEveryDataType) {
    const auto rows = GetSequenceList(connection, {}, {}, false);
    EXPECT_EQ(
        values(rows, &TSequence::SEQNAME),
        QStringList({"ORDER_SEQ", "LINE_SEQ", "EMP_SEQ", "INVOICE_SEQ", "SQL261201090000000"}));
    EXPECT_EQ(values(rows, &TSequence::DATATYPEIDDESC),
              QStringList({"BIGINT", "SMALLINT", "INTEGER", "DECIMAL", "BIGINT"}));
    // A DECIMAL sequence has no precision text.
    EXPECT_EQ(values(rows, &TSequence::PRECISION),
              QStringList({"BIGINT", "SMALLINT", "INTEGER", "", "BIGINT"}));
    EXPECT_EQ(values(rows, &TSequence::SEQTYPE),
              QStringList({"SEQUENCE", "SEQUENCE", "SEQUENCE", "SEQUENCE", "IDENTITY SEQUENCE"}));
    EXPECT_EQ(values(rows, &TSequence::MAXVALUE),
              QStringList({"9223372036854775807", "32767", "2147483647", "999999999999999",
                           "9223372036854775807"}));
    const TSequence& integer = *rows[2];
    EXPECT_EQ(integer.SEQSCHEMA, QStringLiteral("HR"));
    EXPECT_DOUBLE_EQ(integer.START, 100);
    EXPECT_DOUBLE_EQ(integer.INCREMENT, 10);
    EXPECT_EQ(integer.CACHE, 0);
    EXPECT_EQ(integer.DEFINERTYPE, QStringLiteral("U"));
    EXPECT_EQ(integer.RECORDNO, 2);
    EXPECT_EQ(rows[1]->CYCLE, QStringLiteral("Y"));

    // "APP.line" and "SALES." as the tab splits them.
    EXPECT_EQ(
        values(GetSequenceList(connection, QStringLiteral("APP"), QStringLiteral("line"), false),
               &TSequence::SEQNAME),
        QStringList({"LINE_SEQ"}));
    EXPECT_EQ(GetSequenceList(connection, QStringLiteral("SALES"), {}, false).size(), 1u);
    const auto exact =
        GetSequenceList(connection, QStringLiteral("HR"), QStringLiteral("EMP_SEQ"), true);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0]->SEQID, 3);
    // Gone by the time of the re-read: an empty list, never a row.
    EXPECT_TRUE(
        GetSequenceList(connection, QStringLiteral("HR"), QStringLiteral("GONE"), true).empty());
}

TEST_F(ObjectsReaderTest, ModulesOfEachType) {
    const auto rows = GetModuleList(connection, {}, {}, false);
    EXPECT_EQ(values(rows, &TModule::MODULETYPE), QStringList({"M", "P", "A"}));
    EXPECT_EQ(values(rows, &TModule::MODULETYPEDESC), QStringList({"MODULE", "PL/SQL", "ALIAS"}));
    EXPECT_EQ(rows[2]->BASE_MODULESCHEMA, QStringLiteral("APP"));
    EXPECT_EQ(rows[2]->BASE_MODULENAME, QStringLiteral("ORDER_UTIL"));
    EXPECT_EQ(rows[1]->DIALECT, QStringLiteral("PL/SQL"));
    const auto alias =
        GetModuleList(connection, QStringLiteral("SALES"), QStringLiteral("ORDER_UTIL"), true);
    ASSERT_EQ(alias.size(), 1u);
    EXPECT_EQ(alias[0]->MODULEID, 3);
    EXPECT_EQ(GetModuleList(connection, {}, QStringLiteral("util"), false).size(), 2u);
    EXPECT_TRUE(
        GetModuleList(connection, QStringLiteral("APP"), QStringLiteral("GONE"), true).empty());
}

// A property window's re-read of an object that has gone: no row to show, and a message.
TEST_F(ObjectsReaderTest, EmptyReReadGivesNoFirstRow) {
    const auto gone =
        GetModuleList(connection, QStringLiteral("APP"), QStringLiteral("GONE"), true);
    EXPECT_EQ(FirstRowOf(gone), nullptr);
    const auto found = GetSchemaList(connection, QStringLiteral("HR"), true);
    ASSERT_NE(FirstRowOf(found), nullptr);
    EXPECT_EQ(FirstRowOf(found)->SCHEMANAME, QStringLiteral("HR"));
    EXPECT_EQ(
        ObjectGoneMessage(QStringLiteral("module"), QStringLiteral("APP"), QStringLiteral("GONE")),
        QStringLiteral("The module APP.GONE no longer exists in the database."));
    EXPECT_EQ(ObjectGoneMessage(QStringLiteral("schema"), {}, QStringLiteral("dev")),
              QStringLiteral("The schema dev no longer exists in the database."));
}
