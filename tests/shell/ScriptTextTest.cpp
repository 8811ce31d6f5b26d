#include "shell/ScriptText.h"
#include "tests/support/ScriptRun.h"

#include <gtest/gtest.h>

namespace {

// Whatever a statement holds, the shell hands db2 exactly that statement as one argument.
TEST(ScriptText, TheShellHandsDb2TheStatementUnchanged) {
    const QString statements[] = {
        QStringLiteral("'"),
        QStringLiteral("''x''"),
        QStringLiteral("SELECT 'O''Brien', \"a\"\"b\" FROM T"),
        QStringLiteral("$HOME ${X} $(touch pwned) `touch pwned` \\ \\\\ ! * ? ~ &; | > <"),
        QStringLiteral("line\nbreak\r\n\ttab"),
        QString::fromUtf8("\xc3\x84rger \xe2\x80\xa8 end"),
        QString(),
    };
    QStringList lines;
    for (const QString& s : statements)
        lines << script::CommandLine(s);
    const ShellRun run = RunThroughShell(lines);
    EXPECT_EQ(run.errors, QString());
    EXPECT_TRUE(run.filesLeft.isEmpty());
    ASSERT_EQ(run.db2Calls.size(), qsizetype(std::size(statements)));
    for (size_t k = 0; k < std::size(statements); ++k)
        EXPECT_EQ(run.db2Calls[qsizetype(k)], QStringList{statements[k]});
}

// The SQL form ends a statement with ';', or, when it holds one, with the first of the
// usual alternatives it does not hold, between directives that switch to it and back; a
// trailing comment gets the terminator on its own line.
TEST(ScriptText, SqlStatementsEndWithATerminatorTheyDoNotHold) {
    struct Case {
        const char* statement;
        const char* written;
    };
    const Case cases[] = {
        {"DROP TABLE T", "DROP TABLE T;"},
        {"BEGIN X; END", "--#SET TERMINATOR @\nBEGIN X; END@\n--#SET TERMINATOR ;"},
        {"BEGIN X@Y; END", "--#SET TERMINATOR !\nBEGIN X@Y; END!\n--#SET TERMINATOR ;"},
        {"SELECT 1 FROM T -- note", "SELECT 1 FROM T -- note\n;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(script::SqlStatement(QString::fromUtf8(c.statement)),
                  QString::fromUtf8(c.written));
        const SqlScriptSplit split =
            SplitSqlScript({script::SqlStatement(QString::fromUtf8(c.statement)),
                            script::SqlStatement(QStringLiteral("COMMIT"))});
        EXPECT_EQ(split.statements.value(0).trimmed(), QString::fromUtf8(c.statement).trimmed());
        EXPECT_EQ(split.statements.value(1), QStringLiteral("COMMIT"));
    }
}

// Every line of a comment begins with the mark, whatever line breaks a name in it holds; the
// text is kept character for character, so taking the marks away gives it back.
TEST(ScriptText, EveryLineOfACommentIsMarkedAndTheTextKept) {
    struct Case {
        const char* text;
        const char* commented; // "#" marks, as the command-line form writes them
    };
    const Case cases[] = {
        {" DROP TABLE \"S\".\"TRAILLF\n\";", "# DROP TABLE \"S\".\"TRAILLF\n#\";"},
        {"a\r\nb", "#a\r\n#b"},
        {"a\rb\vc\fd", "#a\r#b\v#c\f#d"},
        {"e\xc2\x85"
         "f\xe2\x80\xa8"
         "g\xe2\x80\xa9"
         "h",
         "#e\xc2\x85#f\xe2\x80\xa8#g\xe2\x80\xa9#h"},
        {"tab\there\x01", "#tab\there\x01"},
        {"end\n", "#end\n#"},
        {"", "#"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        QString sqlForm = QString::fromUtf8(c.commented);
        sqlForm.replace(QLatin1Char('#'), QStringLiteral("--"));
        EXPECT_EQ(script::FormFor(true).comment(text), QString::fromUtf8(c.commented));
        EXPECT_EQ(script::FormFor(false).comment(text), sqlForm);
        EXPECT_EQ(Uncomment(script::FormFor(true).comment(text), QStringLiteral("#")), text);
        EXPECT_EQ(Uncomment(sqlForm, QStringLiteral("--")), text);
    }
}

// No line of an SQL form comment is a directive of the command line processor, whatever a
// name in it holds: a line whose text begins with "#" (after blanks or hyphens, which are
// not trusted) gets a "|" after its mark, and so does a line that begins with "|" itself,
// so that taking the marks and their guards away gives back the text. Other lines keep the
// mark alone, and the shell's form needs no guard.
TEST(ScriptText, NoCommentLineReadsAsADirective) {
    struct Case {
        const char* text;
        const char* sqlForm;
    };
    const Case cases[] = {
        {"T\n#SET TERMINATOR @", "--T\n--|#SET TERMINATOR @"},
        {"T\r\n#SET TERMINATOR @", "--T\r\n--|#SET TERMINATOR @"},
        {"T\r#SET TERMINATOR @", "--T\r--|#SET TERMINATOR @"},
        {"T\xe2\x80\xa8#SET TERMINATOR @", "--T\xe2\x80\xa8--|#SET TERMINATOR @"},
        {"T\xe2\x80\xa9#SET TERMINATOR @", "--T\xe2\x80\xa9--|#SET TERMINATOR @"},
        {"T\n \t#set terminator @", "--T\n--| \t#set terminator @"},
        {"T\n--#SET TERMINATOR @", "--T\n--|--#SET TERMINATOR @"},
        {"T\n- -#EOBLK", "--T\n--|- -#EOBLK"},
        {"#SET TERMINATOR @", "--|#SET TERMINATOR @"},
        {"T\n|#SET", "--T\n--||#SET"},
        {"|", "--||"},
        {"T\n#", "--T\n--|#"},
        // Lines that cannot read as a directive keep the mark alone.
        {" DROP TABLE \"S\".\"T\";", "-- DROP TABLE \"S\".\"T\";"},
        {"-- No Alias Found", "---- No Alias Found"},
        {"T\nx #SET TERMINATOR @", "--T\n--x #SET TERMINATOR @"},
        {"T\na|b", "--T\n--a|b"},
        {"T\n", "--T\n--"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        const QString sqlForm = script::FormFor(false).comment(text);
        EXPECT_EQ(sqlForm, QString::fromUtf8(c.sqlForm));
        EXPECT_EQ(Uncomment(sqlForm, QStringLiteral("--")), text);
        const SqlScriptSplit split = SplitSqlScript({sqlForm, QStringLiteral("COMMIT;")});
        EXPECT_EQ(split.directives, QStringList());
        EXPECT_EQ(split.statements, QStringList{QStringLiteral("COMMIT")});

        const QString shellForm = script::FormFor(true).comment(text);
        EXPECT_EQ(Uncomment(shellForm, QStringLiteral("#")), text);
        const ShellRun run =
            RunThroughShell({shellForm, script::CommandLine(QStringLiteral("COMMIT"))});
        EXPECT_EQ(run.errors, QString());
        EXPECT_EQ(run.db2Calls, QList<QStringList>{{QStringLiteral("COMMIT")}});
    }
}

} // namespace
