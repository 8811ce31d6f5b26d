#include "shell/ScriptText.h"

namespace script {

QString PosixShellArgument(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString CommandLine(const QString& statement) {
    return QStringLiteral("db2 ") + PosixShellArgument(statement);
}

namespace {

// A character after which an editor, the memo or db2 goes on on a new line.
bool EndsLine(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

} // namespace

QString SqlStatement(const QString& statement) {
    // A terminator after a trailing "--" comment would be part of the comment.
    const QString lastLine = statement.section(QLatin1Char('\n'), -1);
    const QString end = lastLine.contains(QStringLiteral("--")) ? QStringLiteral("\n") : QString();
    if (!statement.contains(QLatin1Char(';')))
        return statement + end + QLatin1Char(';');
    // The first of DB2's usual alternatives that the statement does not hold.
    QChar terminator = QLatin1Char('@');
    for (const QChar c : QStringLiteral("@!%^~"))
        if (!statement.contains(c)) {
            terminator = c;
            break;
        }
    return QStringLiteral("--#SET TERMINATOR ") + terminator + QLatin1Char('\n') + statement + end +
           terminator + QStringLiteral("\n--#SET TERMINATOR ;");
}

QString Form::statement(const QString& sql) const {
    return commandLine ? CommandLine(sql) : SqlStatement(sql);
}

QString Form::comment(const QString& text) const {
    // Each line begins with the mark: a name holding a line break stays in the comment, and
    // taking the marks away gives back the text as it was.
    QString commented = lineMark(text, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        commented += text[i];
        const bool crBeforeLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (EndsLine(text[i]) && !crBeforeLf)
            commented += lineMark(text, i + 1);
    }
    return commented;
}

QString Form::lineMark(const QString& text, qsizetype lineStart) const {
    if (directiveGuard.isNull())
        return commentMark;
    // The command line processor reads a comment line whose text begins with "#" as one of
    // its directives ("--#SET TERMINATOR x"); blanks or hyphens before the "#" are not
    // trusted either. Such a line, and a line that begins with the guard itself, gets the
    // guard after the mark: the guard after a mark is then always the mark's own.
    if (lineStart < text.size() && text[lineStart] == directiveGuard)
        return commentMark + directiveGuard;
    for (qsizetype i = lineStart; i < text.size() && !EndsLine(text[i]); ++i) {
        if (text[i] == u'#')
            return commentMark + directiveGuard;
        if (!text[i].isSpace() && text[i] != u'-')
            break;
    }
    return commentMark;
}

const Form& FormFor(bool commandLine) {
    // A shell reads no directives in its comments.
    static const Form clp{true, QStringLiteral("#"), QChar()};
    static const Form sql{false, QStringLiteral("--"), QLatin1Char('|')};
    return commandLine ? clp : sql;
}

} // namespace script
