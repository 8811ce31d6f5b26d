#include "objects/DdlBuilders.h"
#include "DdlFixture.h"
#include "platform/db/DbError.h"
#include "tests/support/FakeDriver.h"

#include <QString>
#include <QStringList>

namespace {

// Names that are not ordinary upper-case identifiers are delimited, with inner double
// quotes doubled; the command-line form hands the statement to db2 in single quotes.
TEST_F(DdlTest, LowerCaseAndQuotedNamesAreDelimitedAndFoundAsStored) {
    EXPECT_EQ(
        GetTableIndexDDL(connection, "ddl_low", "orders", false),
        QStringList({"CREATE UNIQUE INDEX \"ddl_low\".\"pk_orders\" ON \"ddl_low\".\"orders\" "
                     "(\"id\" ASC)      ALLOW REVERSE SCANS;",
                     "CREATE  INDEX \"ddl_low\".\"ix_note\" ON \"ddl_low\".\"orders\" "
                     "(NOTE ASC)      ALLOW REVERSE SCANS;"}));
    EXPECT_EQ(GetTableIndexDDL(connection, "ddl_low", "orders", true).value(0),
              "db2 'CREATE UNIQUE INDEX \"ddl_low\".\"pk_orders\" ON \"ddl_low\".\"orders\" "
              "(\"id\" ASC)      ALLOW REVERSE SCANS'");
    EXPECT_EQ(GetTableIndexDDL(connection, "DDL", "QUO\"TE", false),
              QStringList({"CREATE UNIQUE INDEX \"DDL\".\"IX_QUO\"\"TE\" ON \"DDL\".\"QUO\"\"TE\" "
                           "(K ASC)      ALLOW REVERSE SCANS;"}));
    EXPECT_EQ(GetTableIndexDDL(connection, "DDL", "QUO\"TE", true),
              QStringList(
                  {"db2 'CREATE UNIQUE INDEX \"DDL\".\"IX_QUO\"\"TE\" ON \"DDL\".\"QUO\"\"TE\" (K "
                   "ASC)      ALLOW REVERSE SCANS'"}));
    EXPECT_EQ(GetTableConstraintDDL(connection, "ddl_low", "orders", false),
              QStringList({"ALTER TABLE \"ddl_low\".\"orders\" ADD CONSTRAINT \"pk_orders\" "
                           "PRIMARY KEY  (\"id\");"}));
    EXPECT_EQ(GetTableAuthoritation(connection, "ddl_low", "orders", false),
              QStringList({"GRANT SELECT ON TABLE \"ddl_low\".\"orders\"  TO  USER \"APPUSER\";"}));
    // The server's table DDL is asked for under the delimited names.
    const QStringList table = GetTableDDL(connection, "ddl_low", "orders", false);
    ASSERT_FALSE(table.isEmpty());
    EXPECT_TRUE(table.first().startsWith("CREATE TABLE \"ddl_low\".\"orders\""))
        << table.first().toStdString();
    EXPECT_TRUE(journal().contains(
        "CALL DB2LK_GENERATE_DDL('-e -td \";\" -x -t \"ddl_low\".\"orders\"', ?)"));
}

// Grants held WITH GRANT OPTION are written with it; rows that give no statement (a system
// role) leave no line; holders of CONTROL get only their CONTROL line; the instance owner
// gets none.
TEST_F(DdlTest, TableGrantsIncludeGrantOptionAndNoEmptyStatements) {
    QStringList lines = GetTableAuthoritation(connection, "DDL", "ITEMS", false);
    lines.sort();
    EXPECT_EQ(
        lines,
        QStringList({
            "GRANT CONTROL ON TABLE \"DDL\".\"ITEMS\"  TO  USER \"BATCHUSR\";",
            "GRANT DELETE ON TABLE \"DDL\".\"ITEMS\"  TO  GROUP \"OPERATORS\" WITH GRANT OPTION ;",
            "GRANT INSERT ON TABLE \"DDL\".\"ITEMS\"  TO  USER \"APPUSER\" WITH GRANT OPTION ;",
            "GRANT SELECT ON TABLE \"DDL\".\"ITEMS\"  TO  PUBLIC;",
            "GRANT SELECT ON TABLE \"DDL\".\"ITEMS\"  TO  ROLE \"R_REPORTING\" WITH GRANT OPTION ;",
            "GRANT SELECT ON TABLE \"DDL\".\"ITEMS\"  TO  USER \"APPUSER\";",
            "GRANT UPDATE ON TABLE \"DDL\".\"ITEMS\"  TO  USER \"APPUSER\";",
        }));
}

TEST_F(DdlTest, CommentLinesWhenNothingIsFound) {
    EXPECT_EQ(GetTableIndexDDL(connection, "HR", "NOPE", false),
              QStringList({"-- No User defined Index Found for table \"HR\".\"NOPE\""}));
    EXPECT_EQ(GetTableIndexDDL(connection, "HR", "NOPE", true),
              QStringList({"# No User defined Index Found for table \"HR\".\"NOPE\""}));
    EXPECT_EQ(GetTableConstraintDDL(connection, "HR", "NOPE", false),
              QStringList({"---- No Contraint Found for table \"HR\".\"NOPE\""}));
    EXPECT_EQ(GetTableAliases(connection, "HR", "EMPLOYEE", true, false),
              QStringList({"#-- No Alias Found for table \"HR\".\"EMPLOYEE\""}));
    // A view that is gone gives no empty statement line.
    EXPECT_TRUE(GetViewDefinition(connection, "DDL", "NO_VIEW", true).isEmpty());
}

// The table DDL costs one CALL and one read whatever the table's size, and on one
// connection that is closed at the end; a failing call becomes a comment in the window's
// text (a script must not run the message).
TEST_F(DdlTest, TableDdlIsOneCallAndOneReadAndFailuresBecomeLines) {
    const QStringList lines = GetTableDDL(connection, "DDL", "ITEMS", true);
    EXPECT_EQ(journal().size(), 2);
    EXPECT_EQ(journal().value(0), "CALL DB2LK_GENERATE_DDL('-e -td \";\" -x -t DDL.ITEMS', ?)");
    EXPECT_TRUE(journal().value(1).startsWith(
        "select cast(sql_stmt as varchar(30000))  myDDL from systools.db2look_info_v where "
        "op_token = "));
    EXPECT_TRUE(journal().value(1).endsWith(" order by op_sequence with UR"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].isEmpty()); // each statement is followed by an empty line
    EXPECT_FALSE(connection.isOpen());

    EXPECT_EQ(GetTableDDL(connection, "DDL", "NO_TABLE", false),
              QStringList({"-- SQL0204N  \"DDL.NO_TABLE\" is an undefined name.  SQLSTATE=42704"}));
    EXPECT_EQ(GetTableDDL(connection, "DDL", "NO_TABLE", true),
              QStringList({"# SQL0204N  \"DDL.NO_TABLE\" is an undefined name.  SQLSTATE=42704"}));
    EXPECT_FALSE(connection.isOpen());
}

// Scripted statements, to see the connection and the key-column fallback.
class DdlFakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.setAlias(QStringLiteral("FAKEDB"));
        connection.setPassword(QStringLiteral("secret"));
        fake->results[kConstraints] = {
            {"CONSTNAME", "TYPE", "ENFORCED", "CHECKEXISTINGDATA", "ENABLEQUERYOPT"},
            {{"PK_T", "P", "Y", "I", "Y"}, {"UQ_T", "U", "Y", "I", "Y"}}};
        fake->results[keyColumns("PK_T")] = {{"TABSCHEMA", "TABNAME", "COLNAME", "COLSEQ"}, {}};
    }
    static QString keyColumns(const char* constraint) {
        return QStringLiteral(" select  tabschema, tabname, colname, colseq from "
                              "SYSCAT.KEYCOLUSE where tabschema = 'S' and tabName = 'T' and "
                              "constname = '%1' order by colseq with UR")
            .arg(QLatin1String(constraint));
    }
    static inline const QString kConstraints =
        QStringLiteral("select constname, type, enforced, CHECKEXISTINGDATA, ENABLEQUERYOPT  from "
                       "SYSCAT.TABCONST where tabschema = 'S' and tabName = 'T' with UR");

    FakeDriverScope fake;
    db::Connection connection;
};

TEST_F(DdlFakeTest, OneConnectionPerRunClosedAtTheEndAlsoOnFailure) {
    fake->results[keyColumns("UQ_T")] = {{"TABSCHEMA", "TABNAME", "COLNAME", "COLSEQ"},
                                         {{"S", "T", "A", 1}, {"S", "T", "B", 2}}};
    const QStringList lines = GetTableConstraintDDL(connection, "S", "T", false);
    EXPECT_EQ(fake->journal.size(), 3);
    EXPECT_EQ(fake->connects, 1); // three statements on one open connection
    EXPECT_EQ(fake->openSessions, 0);
    // No key rows: the caller's table and an empty column list, never a missing row.
    EXPECT_EQ(lines, QStringList({"ALTER TABLE \"S\".\"T\" ADD CONSTRAINT PK_T PRIMARY KEY  ();",
                                  "ALTER TABLE \"S\".\"T\" ADD CONSTRAINT UQ_T UNIQUE  (A, B);"}));

    fake->results.erase(keyColumns("UQ_T"));
    EXPECT_THROW(GetTableConstraintDDL(connection, "S", "T", true), db::DbError);
    EXPECT_EQ(fake->connects, 2);
    EXPECT_EQ(fake->openSessions, 0);
}

TEST(DdlNames, OrdinaryNamesStayBareOthersAreDelimited) {
    const std::pair<const char*, const char*> cases[] = {
        {"ORDERS", "ORDERS"},     {"ORDER_2$#@", "ORDER_2$#@"},
        {"orders", "\"orders\""}, {"Mixed", "\"Mixed\""},
        {"A B", "\"A B\""},       {"QUO\"TE", "\"QUO\"\"TE\""},
        {"1ST", "\"1ST\""},       {"", "\"\""},
    };
    for (const auto& [name, written] : cases)
        EXPECT_EQ(SqlIdentifier(QString::fromUtf8(name)), QString::fromUtf8(written)) << name;
    EXPECT_EQ(QuotedIdentifier("QUO\"TE", "\\\""), "\\\"QUO\\\"\\\"TE\\\"");
}

} // namespace
