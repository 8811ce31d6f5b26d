#include "tests/support/ScriptRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

ShellRun RunThroughShell(const QStringList& lines) {
    ShellRun run;
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("script.sh")));
    if (!script.open(QIODevice::WriteOnly))
        return run;
    // Each call: its argument count, then each argument, with separators no name holds.
    script.write("PATH=/nonexistent\n"
                 "db2() { printf '%s\\036' \"$#\"; for a in \"$@\"; do printf '%s\\037' \"$a\"; "
                 "done; printf '\\035'; }\n");
    for (const QString& line : lines)
        script.write(line.toUtf8() + '\n');
    script.close();

    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("/bin/sh"), {script.fileName()});
    shell.waitForFinished(120000);
    run.exitCode = shell.exitCode();
    run.errors = QString::fromUtf8(shell.readAllStandardError());
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    for (const QString& call : out.split(QChar(0x1D), Qt::SkipEmptyParts)) {
        QStringList args = call.section(QChar(0x1E), 1).split(QChar(0x1F));
        args.removeLast(); // after the last separator
        run.db2Calls << args;
    }
    run.filesLeft = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    run.filesLeft.removeAll(QStringLiteral("script.sh"));
    return run;
}

namespace {

// The directive a comment line may be read as: its text from the "#" on; empty for none.
QString DirectiveOf(const QString& line) {
    static const QRegularExpression directive(QStringLiteral("^\\s*--[\\s-]*(#.*)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = directive.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool EndsLine(QChar c) {
    return QStringLiteral("\n\v\f\r\u0085\u2028\u2029").contains(c);
}

} // namespace

SqlScriptSplit SplitSqlScript(const QStringList& lines) {
    SqlScriptSplit split;
    QString terminator = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerminator(QStringLiteral("^#SET\\s+TERMINATOR\\s+(\\S+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString& entry : lines) {
        for (const QString& line : entry.split(QLatin1Char('\n'))) {
            if (current.isEmpty()) {
                if (const QString directive = DirectiveOf(line); !directive.isEmpty()) {
                    split.directives << directive;
                    if (const QRegularExpressionMatch m = setTerminator.match(directive);
                        m.hasMatch())
                        terminator = m.captured(1);
                    continue;
                }
                if (line.trimmed().isEmpty() || line.startsWith(QStringLiteral("--")))
                    continue;
            }
            current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + line;
            if (line.endsWith(terminator)) {
                current.chop(terminator.size());
                split.statements << current;
                current.clear();
            }
        }
    }
    split.unterminated = current;
    return split;
}

QString Uncomment(const QString& commented, const QString& mark) {
    // Only the SQL form guards its lines against reading as directives.
    const bool guarded = mark == QLatin1String("--");
    QString text;
    bool lineStart = true;
    for (qsizetype i = 0; i < commented.size();) {
        if (lineStart) {
            lineStart = false;
            if (!QStringView(commented).mid(i).startsWith(mark))
                return QStringLiteral("<no mark at %1>").arg(i);
            i += mark.size();
            if (guarded && i < commented.size() && commented[i] == u'|')
                ++i;
            continue;
        }
        const QChar c = commented[i++];
        text += c;
        const bool crBeforeLf = c == u'\r' && i < commented.size() && commented[i] == u'\n';
        lineStart = EndsLine(c) && !crBeforeLf;
    }
    return lineStart ? QStringLiteral("<no mark at the end>") : text;
}
