#pragma once

#include <QChar>
#include <QString>

// Generated scripts: the two forms in which statements are handed to the administrator.
// The command-line form is a POSIX shell script of db2 calls; the SQL form is a file for
// the command line's -tf options. Every producer of script lines writes them through here.
namespace script {

// A whole argument for the POSIX shell: between single quotes, each ' written '\''; the
// shell expands nothing inside ($, backticks, line breaks and double quotes stay as they are).
QString PosixShellArgument(const QString& text);
// One db2 call of a shell script running the statement exactly as written.
QString CommandLine(const QString& statement);
// A statement of the SQL form: ended by ";", or, when it holds a ";" itself (a routine
// body), ended by "@" between the directives that switch the terminator for it and back.
QString SqlStatement(const QString& statement);

// The marks of one form.
struct Form {
    bool commandLine = false;
    QString commentMark;  // "#" or "--"
    QChar directiveGuard; // written after the mark where a line could read as a directive
    // The statement as one script entry (it may span lines).
    QString statement(const QString& sql) const;
    // The text as a comment: the mark before it and after each of its line breaks, every
    // character kept; no line of it is a directive of the command line processor. Taking
    // away each line's mark, and the guard right after it, gives back the text.
    QString comment(const QString& text) const;

private:
    // The mark of the line that begins at lineStart.
    QString lineMark(const QString& text, qsizetype lineStart) const;
};
const Form& FormFor(bool commandLine);

} // namespace script
