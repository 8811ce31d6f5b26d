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
    QString commented = commentMark;
    for (qsizetype i = 0; i < text.size(); ++i) {
        commented += text[i];
        const bool crBeforeLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (EndsLine(text[i]) && !crBeforeLf)
            commented += commentMark;
    }
    return commented;
}

const Form& FormFor(bool commandLine) {
    static const Form clp{true, QStringLiteral("#")};
    static const Form sql{false, QStringLiteral("--")};
    return commandLine ? clp : sql;
}

} // namespace script
