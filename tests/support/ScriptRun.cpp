#include "tests/support/ScriptRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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
    shell.waitForFinished(10000);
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

SqlScriptSplit SplitSqlScript(const QStringList& lines) {
    SqlScriptSplit split;
    QString terminator = QStringLiteral(";");
    QString current;
    const QString directive = QStringLiteral("--#SET TERMINATOR ");
    for (const QString& entry : lines) {
        for (const QString& line : entry.split(QLatin1Char('\n'))) {
            if (current.isEmpty()) {
                if (line.startsWith(directive)) {
                    terminator = line.mid(directive.size()).trimmed();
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
