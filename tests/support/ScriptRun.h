#pragma once

#include <QString>
#include <QStringList>

// Generated scripts run the way an administrator runs them.

// A command-line script run by /bin/sh with db2 replaced by a function that records its
// arguments, in an empty folder and with no PATH, so that anything the shell would run
// besides db2 fails on stderr or leaves a file behind.
struct ShellRun {
    QList<QStringList> db2Calls; // the arguments of each db2 call, in order
    QString errors;              // the shell's stderr
    int exitCode = -1;
    QStringList filesLeft; // what the script created in its folder
};
ShellRun RunThroughShell(const QStringList& lines);

// The statements of an SQL script as the command line's -tf options split them: comment
// lines skipped, "--#SET TERMINATOR x" switching the terminator, a statement ending with the
// line that ends with the terminator (which is removed). Text left without a terminator is
// returned as unterminated. Read as a directive, to be safe, is every comment line whose
// text begins with "#" after any blanks and hyphens; SET TERMINATOR in any case switches.
struct SqlScriptSplit {
    QStringList statements;
    QString unterminated;
    QStringList directives; // the lines read as directives, in order
};
SqlScriptSplit SplitSqlScript(const QStringList& lines);

// A comment's text with the marks taken away: the mark ("#" or "--") that begins the text
// and each line after a line break (CR LF counting as one), and after a "--" mark the "|" that
// guards a line against reading as a directive.
QString Uncomment(const QString& commented, const QString& mark);
