#include "platform/cmdwindow/CommandWindow.h"

#include "platform/sample/SampleInstance.h"

#include <QStringList>

namespace cmdwindow {

namespace {

// Label column of the CLP listing: labels are padded to 37 characters before "= ".
QString field(const char* label, const QString& value) {
    const QString line =
        QStringLiteral(" %1= %2").arg(QString::fromLatin1(label).leftJustified(37), value);
    return value.isEmpty() ? line.trimmed().prepend(QLatin1Char(' ')) : line;
}

} // namespace

QString ListDatabaseDirectory() {
    sample::SampleInstance& instance = sample::SampleInstance::instance();
    const QStringList aliases = instance.aliases();
    QStringList lines;
    lines << QString() << QStringLiteral(" System Database Directory") << QString()
          << QStringLiteral(" Number of entries in the directory = %1").arg(aliases.size())
          << QString();
    for (int i = 0; i < aliases.size(); ++i) {
        lines << QStringLiteral("Database %1 entry:").arg(i + 1) << QString()
              << field("Database alias", aliases[i])
              << field("Database name", instance.databaseName())
              << field("Local database directory", QStringLiteral("/home/db2inst1"))
              << field("Database release level", QStringLiteral("f.00"))
              << field("Comment", QString())
              << field("Directory entry type", QStringLiteral("Indirect"))
              << field("Catalog database partition number", QStringLiteral("0"))
              << field("Alternate server hostname", QString())
              << field("Alternate server port number", QString()) << QString();
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString FilterLines(const QString& text, const QString& pattern) {
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(pattern, Qt::CaseSensitive))
            out += line + QLatin1Char('\n');
    return out;
}

} // namespace cmdwindow
