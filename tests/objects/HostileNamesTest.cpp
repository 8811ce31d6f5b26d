#include "model/IndexRows.h"
#include "model/StorageRows.h"
#include "model/TableRows.h"
#include "objects/DdlBuilders.h"
#include "objects/TfmDDL.h"
#include "objects/TfmGenericCommands.h"
#include "objects/TfmModifyObject.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sample/SampleInstance.h"
#include "shell/AppState.h"
#include "tests/support/CatalogRows.h"
#include "tests/support/SampleSession.h"
#include "tests/support/ScriptRun.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Names DB2 allows as delimited identifiers that a script must carry unchanged: each with
// the way a statement writes it.
struct HostileName {
    const char* name;
    const char* written;
};
// clang-format off
const HostileName kHostileNames[] = {
    {"a\"b", "\"a\"\"b\""},
    {"O'Brien", "\"O'Brien\""},
    {"lower", "\"lower\""},
    {"A BLANK", "\"A BLANK\""},
    {"SEMI;COLON", "\"SEMI;COLON\""},
    {"LINE\nBREAK", "\"LINE\nBREAK\""},
    {"\xc3\x84RGER", "\"\xc3\x84RGER\""},
    {"T$1X", "T$1X"},
    {"BACK`touch pwned`TICK", "\"BACK`touch pwned`TICK\""},
    {"$(touch pwned)", "\"$(touch pwned)\""},
    {"$HOME", "\"$HOME\""},
    {"REDUCIBLE_TS", "REDUCIBLE_TS"},
    {"A.B", "\"A.B\""},
    {" LEAD", "\" LEAD\""},
    {"TRAILLF\n", "\"TRAILLF\n\""},
    {"TRAIL ", "\"TRAIL \""},
    {"LINE\n#SET TERMINATOR @", "\"LINE\n#SET TERMINATOR @\""},
    {"CRLF\r\n #SET TERMINATOR !", "\"CRLF\r\n #SET TERMINATOR !\""},
};
// clang-format on

// Every producer of script lines fed catalog rows with these names: the command-line form
// run through a real shell must hand db2 exactly the statements that the SQL form holds,
// run nothing else and create nothing; statements the sample instance can run are sent
// to it.
class HostileNames : public SampleSessionTest {
protected:
    static void copyRows(const char* table, const char* where, const char* set,
                         const QStringList& values) {
        CopyCatalogRows(table, where, set, values);
    }

    // A table of DDL.ITEMS's kind named `name`: an index, a unique constraint, the grants of
    // APPUSER and R_REPORTING (given to `name` as user and role), an alias named `name`,
    // a sequence and the EXECUTE grants of a procedure with `name` as specific name.
    static void addObjectsNamed(const QString& name) {
        copyRows("SYSCAT.INDEXES", "INDNAME = 'IX_ITEMS_NAME'", "INDNAME = ?, TABNAME = ?",
                 {name, name});
        copyRows("SYSCAT.INDEXCOLUSE", "INDNAME = 'IX_ITEMS_NAME'", "INDNAME = ?", {name});
        copyRows("SYSCAT.TABCONST", "CONSTNAME = 'UQ_ITEMS_NAME_CODE'",
                 "CONSTNAME = ?, TABNAME = ?", {name, name});
        copyRows("SYSCAT.KEYCOLUSE", "CONSTNAME = 'UQ_ITEMS_NAME_CODE'",
                 "CONSTNAME = ?, TABNAME = ?", {name, name});
        copyRows("SYSCAT.TABAUTH",
                 "TABSCHEMA = 'DDL' AND TABNAME = 'ITEMS' AND GRANTEE IN ('APPUSER', "
                 "'R_REPORTING')",
                 "TABNAME = ?, GRANTEE = ?", {name, name});
        copyRows("SYSCAT.TABLES", "TABNAME = 'A_ITEMS'", "TABNAME = ?, BASE_TABNAME = ?",
                 {name, name});
        copyRows("SYSCAT.SEQUENCES", "SEQNAME = 'LINE_SEQ'", "SEQSCHEMA = 'DDL', SEQNAME = ?",
                 {name});
        copyRows("SYSCAT.ROUTINEAUTH", "SPECIFICNAME = 'SQL70004'",
                 "SCHEMA = 'DDL', SPECIFICNAME = ?, GRANTEE = ?", {name, name});
    }

    // The DDL of everything addObjectsNamed added, in one form.
    QStringList ddlOf(const QString& name, bool clp) {
        // The window's comment lines first (start, commented DROP, the server's error) and
        // those of a package: the statements after them must stay whole.
        QStringList lines{windowText(name, clp)};
        lines << GetTableIndexDDL(connection, QStringLiteral("DDL"), name, clp);
        lines << GetTableConstraintDDL(connection, QStringLiteral("DDL"), name, clp);
        lines << GetTableAuthoritation(connection, QStringLiteral("DDL"), name, clp);
        lines << GetTableAliases(connection, QStringLiteral("DDL"), name, clp, false);
        lines << GetSequenceDLL(connection, QStringLiteral("DDL"), name, clp);
        lines << GetProcedureAuthorities(connection, QStringLiteral("DDL"), name, clp);
        return lines;
    }

    // What the DDL window's Copy gives for the table and a package named `name`.
    QString windowText(const QString& name, bool clp) {
        TfmDDL window(connection);
        window.DisplayDDL(QStringLiteral("TABLE"), QStringLiteral("DDL"), name,
                          QStringLiteral("ShowAll"), clp);
        window.DisplayDDL(QStringLiteral("PACKAGE"), QStringLiteral("DDL"), name,
                          QStringLiteral("ShowAll"), clp);
        window.btnCopy->click();
        return QGuiApplication::clipboard()->text();
    }

    // The statements the window's commented DROP runs once its marks are taken away (it ends
    // where the empty line after it begins).
    QStringList commentedDrop(const QString& name, bool clp) {
        const QString text = windowText(name, clp);
        const QString mark = clp ? QStringLiteral("#") : QStringLiteral("--");
        const qsizetype at =
            text.indexOf(mark + QStringLiteral(" ") +
                         (clp ? QStringLiteral("db2 'DROP") : QStringLiteral("DROP")));
        if (at < 0)
            return {QStringLiteral("<no DROP>")};
        const QString drop =
            Uncomment(text.mid(at, text.indexOf(QStringLiteral("\n\n"), at) - at), mark);
        if (!clp)
            return SplitSqlScript({drop}).statements;
        QStringList statements;
        for (const QStringList& args : RunThroughShell({drop}).db2Calls)
            statements << args.join(QStringLiteral("<next argument>"));
        return statements;
    }

    ScriptedDialogs dialogs;
};

TEST_F(HostileNames, DdlRunsAsWrittenThroughTheShellAndTheSqlForm) {
    for (const HostileName& h : kHostileNames) {
        const QString name = QString::fromUtf8(h.name);
        const QString written = QString::fromUtf8(h.written);
        // Catalog names in DDL are always delimited.
        QString inner = name;
        inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QString delimited = QLatin1Char('"') + inner + QLatin1Char('"');
        SCOPED_TRACE(h.name);
        addObjectsNamed(name);

        const ShellRun run = RunThroughShell(ddlOf(name, true));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.errors, QString());
        EXPECT_TRUE(run.filesLeft.isEmpty()) << run.filesLeft.join(' ').toStdString();
        QStringList shellStatements;
        for (const QStringList& args : run.db2Calls) {
            EXPECT_EQ(args.size(), 1); // the whole statement is one argument
            shellStatements << args.value(0);
        }

        const SqlScriptSplit sql = SplitSqlScript(ddlOf(name, false));
        EXPECT_EQ(sql.unterminated, QString());
        // No name reads as a directive: there are only the two around each statement that
        // holds a ';'.
        EXPECT_EQ(sql.directives.size(), 2 * sql.statements.filter(QStringLiteral(";")).size());
        EXPECT_EQ(shellStatements, sql.statements);

        // The commented DROP, its marks taken away, drops exactly this table.
        const QString drop = QStringLiteral("DROP TABLE \"DDL\".") + delimited;
        for (const bool clp : {true, false}) {
            const QStringList dropped = commentedDrop(name, clp);
            EXPECT_EQ(dropped.size(), 1) << dropped.join('\n').toStdString();
            EXPECT_EQ(dropped.value(0).trimmed(), drop) << (clp ? "command-line" : "SQL");
        }

        const QString onTable = QStringLiteral("\"DDL\".") + delimited;
        const QStringList expected = {
            QStringLiteral("CREATE  INDEX \"DDL\".") + delimited + QStringLiteral(" ON ") +
                onTable + QStringLiteral(" (NAME DESC, CODE ASC)      "),
            QStringLiteral("ALTER TABLE ") + onTable + QStringLiteral(" ADD CONSTRAINT ") +
                written + QStringLiteral(" UNIQUE  (NAME, CODE)"),
            QStringLiteral("GRANT SELECT ON TABLE ") + onTable + QStringLiteral("  TO  USER ") +
                delimited,
            QStringLiteral("GRANT SELECT ON TABLE ") + onTable + QStringLiteral("  TO  ROLE ") +
                delimited + QStringLiteral(" WITH GRANT OPTION "),
            QStringLiteral("CREATE ALIAS ") + onTable + QStringLiteral(" FOR TABLE ") + onTable,
            QStringLiteral("CREATE OR REPLACE SEQUENCE ") + onTable +
                QStringLiteral(" AS SMALLINT START WITH 1 INCREMENT BY 1 MINVALUE 1 MAXVALUE "
                               "32767 NO ORDER  CACHE 20 CYCLE "),
            QStringLiteral("GRANT EXECUTE ON SPECIFIC PROCEDURE ") + onTable +
                QStringLiteral(" TO  GROUP ") + delimited,
        };
        for (const QString& statement : expected)
            EXPECT_TRUE(shellStatements.contains(statement))
                << statement.toStdString() << "\nnot among:\n"
                << shellStatements.join("\n").toStdString();
        sample::SampleInstance::instance().reset();
    }
}

// The command templates, REDUCE and the modification window on objects with these names:
// the shell hands db2 the statement the SQL form holds, the sample instance reads the name
// back from it, and what the window runs is exactly that statement.
TEST_F(HostileNames, CommandsAndReduceNameExactlyTheObject) {
    for (const HostileName& h : kHostileNames) {
        const QString name = QString::fromUtf8(h.name);
        const QString written = QString::fromUtf8(h.written);
        SCOPED_TRACE(h.name);
        // A DMS tablespace like TS_INDEX under this name.
        copyRows("SYSCAT.TABLESPACES", "TBSPACE = 'TS_INDEX'", "TBSPACE = ?", {name});
        copyRows("SYSIBMADM.SNAPTBSP_PART", "TBSP_NAME = 'TS_INDEX'", "TBSP_NAME = ?", {name});
        TTable table = NewTable();
        table.TABSCHEMA = QStringLiteral("APP");
        table.TABNAME = name;
        TIndex index = NewIndex();
        index.INDSCHEMA = QStringLiteral("APP");
        index.INDNAME = name;
        TTableSpace tablespace;
        tablespace.TBSPACE = name;

        struct Run {
            const char* kind;
            GenericCommandRow row;
            int templateIndex; // -1: REDUCE
            QString statement;
        };
        const Run runs[] = {
            {"Table", &table, 5,
             QStringLiteral("ALTER TABLE APP.") + written + QStringLiteral(" VOLATILE")},
            {"Index", &index, 2,
             QStringLiteral("alter index APP.") + written + QStringLiteral(" REGENERATE")},
            {"Tablespace", &tablespace, -1,
             QStringLiteral("ALTER TABLESPACE ") + written +
                 QStringLiteral(" REDUCE (ALL 35312) on  DBPARTITIONNUM (0) REDUCE (ALL 32312) "
                                "on  DBPARTITIONNUM (1)")},
        };
        for (const Run& r : runs) {
            SCOPED_TRACE(r.kind);
            QStringList byForm[2];
            for (const bool clp : {true, false}) {
                App().preferences.usedb2clpsyntax = clp;
                TfmGenericCommands window(connection);
                window.List = {r.row};
                window.PrepareWindow(QLatin1String(r.kind));
                if (r.templateIndex < 0) {
                    window.btnGetReduceCommand->click();
                } else {
                    window.txtCommand2Generate->setCurrentIndex(r.templateIndex);
                    window.btnGenerateGenericCommand->click();
                }
                // The header's comment lines run nothing either.
                if (clp) {
                    const ShellRun run = RunThroughShell(window.memoLines());
                    EXPECT_EQ(run.errors, QString());
                    EXPECT_TRUE(run.filesLeft.isEmpty());
                    for (const QStringList& args : run.db2Calls)
                        byForm[0] << args.join(QStringLiteral("<next argument>"));
                } else {
                    const SqlScriptSplit split = SplitSqlScript(window.memoLines());
                    EXPECT_EQ(split.unterminated, QString());
                    byForm[1] = split.statements;
                }
            }
            EXPECT_EQ(byForm[0], QStringList{r.statement});
            EXPECT_EQ(byForm[1], QStringList{r.statement});
        }

        // The instance reads the table's name back from the statement: it names exactly the
        // table that is not there.
        try {
            connection.executeDirect(runs[0].statement);
            ADD_FAILURE() << "no such table, yet the statement ran";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"APP.") + name + QLatin1Char('"')))
                << e.message().toStdString();
        }
        connection.close();

        // The modification window runs those statements, not a text cut at a ';'.
        sample::SampleInstance::instance().clearJournal();
        TfmModifyObject onTable(connection);
        onTable.ObjectType = QStringLiteral("Table");
        onTable.ObjectSchema = QStringLiteral("APP");
        onTable.ObjectName = name;
        onTable.InitializeTableObjectButtons(false, false, false, QString());
        onTable.SwitchVolatile->click();
        TfmModifyObject onTablespace(connection);
        onTablespace.ObjectType = QStringLiteral("TableSpace");
        onTablespace.ObjectName = name;
        onTablespace.InitializeTableSpaceObjectButtons(false, false, false, -1, 10, 32, 0);
        onTablespace.btnGetReductionCommand->click();
        QStringList alters;
        for (const QString& sent : sample::SampleInstance::instance().journal())
            if (sent.startsWith(QStringLiteral("ALTER")))
                alters << sent;
        EXPECT_EQ(alters, (QStringList{runs[0].statement + QLatin1Char(' '), runs[2].statement}));
        sample::SampleInstance::instance().reset();
    }
}

// Sequence DDL keeps the catalog's numbers exact and gives a DECIMAL sequence its
// precision (DB2 would otherwise take 5 digits and refuse the MAXVALUE).
using SequenceDdl = HostileNames;
TEST_F(SequenceDdl, NumbersAreExactAndDecimalHasItsPrecision) {
    const char* set = "SEQNAME = ?, DATATYPEID = (SELECT TYPEID FROM \"SYSCAT.DATATYPES\" WHERE "
                      "TYPENAME = ?), PRECISION = ?, START = ?, INCREMENT = ?, MINVALUE = ?, "
                      "MAXVALUE = ?";
    copyRows("SYSCAT.SEQUENCES", "SEQNAME = 'LINE_SEQ'", set,
             {"DOWN_SEQ", "BIGINT", "19", "9223372036854775807", "-1", "-9223372036854775808",
              "9223372036854775807"});
    copyRows("SYSCAT.SEQUENCES", "SEQNAME = 'LINE_SEQ'", set,
             {"DEC_SEQ", "DECIMAL", "15", "1", "1", "1", "999999999999999"});
    EXPECT_EQ(GetSequenceDLL(connection, "APP", "DOWN_SEQ", false),
              "CREATE OR REPLACE SEQUENCE \"APP\".\"DOWN_SEQ\" AS BIGINT START WITH "
              "9223372036854775807 INCREMENT BY -1 MINVALUE -9223372036854775808 MAXVALUE "
              "9223372036854775807 NO ORDER  CACHE 20 CYCLE ;");
    EXPECT_EQ(GetSequenceDLL(connection, "APP", "DEC_SEQ", true),
              "db2 'CREATE OR REPLACE SEQUENCE \"APP\".\"DEC_SEQ\" AS DECIMAL(15,0) START WITH 1 "
              "INCREMENT BY 1 MINVALUE 1 MAXVALUE 999999999999999 NO ORDER  CACHE 20 CYCLE '");
}

} // namespace
