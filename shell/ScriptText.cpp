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

QString CommentSafe(const QString& text) {
    QString safe = text;
    for (QChar& c : safe)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    return safe;
}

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
    return commentMark + CommentSafe(text);
}

const Form& FormFor(bool commandLine) {
    static const Form clp{true, QStringLiteral("#")};
    static const Form sql{false, QStringLiteral("--")};
    return commandLine ? clp : sql;
}

} // namespace script
