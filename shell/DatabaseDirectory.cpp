#include "shell/DatabaseDirectory.h"

#include "platform/cmdwindow/CommandWindow.h"
#include "shell/Handler.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <windows.h>
#endif

namespace {

const QString kListFileName = QStringLiteral("db2dbList.txt");

DirectoryImportWaits& Waits() {
    static DirectoryImportWaits waits;
    return waits;
}

#ifdef Q_OS_WIN
const QString kCommandWindow = QStringLiteral("db2cmd");
#else
const QString kCommandWindow = QStringLiteral("db2");
#endif

QString ShellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The command's own exit code is kept, not grep's, which exits 1 when no alias line
// matches: an empty directory is reported by the file check, not as a failed command.
// CLP codes below 4 are warnings (SQL1057W: the directory is empty).
QString ShellScript() {
    return QStringLiteral("out=$(db2 list db directory); rc=$?; "
                          "printf '%s\\n' \"$out\" | grep alias > %1; "
                          "if [ \"$rc\" -ge 4 ]; then exit \"$rc\"; fi; exit 0")
        .arg(ShellQuoted(ListFilePath()));
}

void PrepareProcess(QProcess& process) {
#ifdef Q_OS_WIN
    // The line goes to the command window as it stands; QProcess's own quoting would
    // escape its inner double quotes.
    process.setProgram(kCommandWindow);
    process.setNativeArguments(ListCommandLine().mid(kCommandWindow.size() + 1));
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* args) { args->flags |= CREATE_NO_WINDOW; });
#else
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), ShellScript()});
#endif
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
}

// What the command would write, from the sample instance's stand-in.
int WriteStandInListing() {
    QFile file(ListFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const QString lines =
        cmdwindow::FilterLines(cmdwindow::ListDatabaseDirectory(), QStringLiteral("alias"));
    return file.write(lines.toLocal8Bit()) < 0 ? 1 : 0;
}

} // namespace

const DirectoryImportWaits& ImportWaits() {
    return Waits();
}

void SetImportWaits(const DirectoryImportWaits& waits) {
    Waits() = waits;
}

QString GetLocalAppDataFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(folder);
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/'))))
        folder.chop(1);
    return folder;
}

QString ListFilePath() {
    return GetLocalAppDataFolder() + QLatin1Char('/') + kListFileName;
}

QString ListFileDisplayPath() {
    return QDir::toNativeSeparators(ListFilePath());
}

void WaitKeepingEventsAlive(int milliseconds) {
    if (milliseconds <= 0) {
        LetEventsThrough();
        return;
    }
    EventGate gate;
    QEventLoop loop;
    // A window asked to close ends the wait: the run waiting ends at it.
    bool closing = false;
    CancelOffer offer(nullptr, [&] {
        closing = true;
        loop.quit();
    });
    if (closing)
        return;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DeleteListFile() {
    const bool deleted = QFile::exists(ListFilePath()) && QFile::remove(ListFilePath());
    WaitKeepingEventsAlive(ImportWaits().afterDelete);
    return deleted;
}

QString ListCommandLine() {
    return QStringLiteral("db2cmd /c \"db2 list db directory |findstr alias > ") +
           QDir::toNativeSeparators(GetLocalAppDataFolder()) + QStringLiteral("\\db2dbList.txt\"");
}

int RunAndWait() {
    if (QStandardPaths::findExecutable(kCommandWindow).isEmpty())
        return WriteStandInListing();
    QProcess process;
    PrepareProcess(process);
    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    process.start();
    if (!failedToStart && process.state() != QProcess::NotRunning) {
        EventGate gate;
        loop.exec();
    }
    if (failedToStart || process.exitStatus() == QProcess::CrashExit)
        return -1;
    return process.exitCode();
}

bool WaitForListFile() {
    if (QFile::exists(ListFilePath()))
        return true;
    for (int check = 0; check < ImportWaits().fileChecks; ++check) {
        WaitKeepingEventsAlive(ImportWaits().betweenFileChecks);
        if (QFile::exists(ListFilePath()))
            return true;
    }
    return false;
}

namespace {

// The lines of the file as the command window wrote them (local 8-bit encoding).
bool ReadListLines(QStringList& lines) {
    QFile file(ListFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd())
        lines << QString::fromLocal8Bit(file.readLine())
                     .remove(QLatin1Char('\n'))
                     .remove(QLatin1Char('\r'));
    return true;
}

const QString kDatabase = QStringLiteral("Database");

} // namespace

bool ListFileHasNoDatabase() {
    QStringList lines;
    if (!ReadListLines(lines))
        return true;
    return std::none_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(kDatabase, Qt::CaseSensitive);
    });
}

bool ReadCatalogedAliases(QStringList& aliases) {
    QStringList lines;
    if (!ReadListLines(lines))
        return false;
    // Only an entry's own alias line names an alias: "Database alias = NAME". Other lines
    // that mention an alias (a comment, say) and entries without a name are passed over.
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).simplified() != QLatin1String("Database alias"))
            continue;
        const QString alias = line.mid(equals + 1).remove(QLatin1Char('=')).trimmed();
        if (!alias.isEmpty())
            aliases << alias;
    }
    return true;
}
