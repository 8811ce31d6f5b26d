#include "shell/SettingsRepair.h"

#include "shell/Dialogs.h"
#include "shell/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSet>

namespace {

// Whether the reader would decode the value ("@Variant(...)", "@ByteArray(...)" and the
// like) instead of reading it as text. "@@" is the reader's own escape of a leading "@".
bool IsEncodedValue(QByteArray value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value.startsWith('@') && !value.startsWith("@@") && value.contains('(') &&
           value.endsWith(')');
}

// Whether the reader takes the line as the key and value it shows.
bool ReadAsWritten(const QByteArray& line, qsizetype equals) {
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (i + 1 == line.size())
                return false; // joins the next line
            ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && (c == ';' || (c == ',' && equals >= 0 && i > equals))) {
            return false; // the rest is a comment, or the value a list
        }
    }
    return !inQuotes && (equals < 0 || !IsEncodedValue(line.mid(equals + 1).trimmed()));
}

// The line with its value quoted as literal text; a line without a value becomes a comment,
// as the reader ignores it anyway.
QByteArray LiteralLine(const QByteArray& line, qsizetype equals) {
    if (equals < 0)
        return ';' + line;
    QByteArray key = line.left(equals);
    key.replace('"', "%22").replace(';', "%3B");
    QByteArray value = line.mid(equals + 1).trimmed();
    if (value.startsWith('@'))
        value.prepend('@');
    value.replace('\\', "\\\\").replace('"', "\\\"");
    return key + "=\"" + value + '"';
}

// A name beside the file that no other file has.
QString AsideName(const QString& fileName) {
    const QString base = fileName + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFile::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// Copies the file aside, readable by its owner only (it holds the scrambled passwords).
// Returns the copy's name, or an empty text and the reason.
QString KeepAside(const QString& fileName, QString& reason) {
    const QString aside = AsideName(fileName);
    QFile file(fileName);
    if (!file.copy(aside)) {
        reason = file.errorString();
        return {};
    }
    QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner);
    return aside;
}

QString Native(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

} // namespace

QByteArray SettingsTextReadAsWritten(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        const bool carriageReturn = line.endsWith('\r');
        const QByteArray body = carriageReturn ? line.chopped(1) : line;
        const QByteArray trimmed = body.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('['))
            continue;
        const qsizetype equals = body.indexOf('=');
        if (!ReadAsWritten(body, equals))
            line = LiteralLine(body, equals) + (carriageReturn ? "\r" : "");
    }
    return lines.join('\n');
}

bool RepairSettingsFile(const QString& fileName, bool formatError) {
    // Said once per file and run, also when the file stays unreadable.
    static QSet<QString> reported;
    if (reported.contains(fileName))
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    file.close();
    const QByteArray readable = SettingsTextReadAsWritten(text);
    const bool rewrite = readable != text;
    if (!rewrite && !formatError)
        return false;
    reported.insert(fileName);

    QString message =
        QStringLiteral("The settings file \"%1\" could not be read as it was written.")
            .arg(Native(fileName));
    QString reason;
    const QString aside = KeepAside(fileName, reason);
    bool replaced = false;
    if (aside.isEmpty()) {
        message += QStringLiteral(" It could not be kept aside: %1").arg(reason);
    } else {
        message += QStringLiteral(" It is kept as \"%1\".").arg(Native(aside));
        if (rewrite) {
            reason = WriteWholeFile(fileName, readable);
            replaced = reason.isEmpty();
            message += replaced
                           ? QStringLiteral(" Every value in it is now read as the text it holds.")
                           : QStringLiteral(" It could not be rewritten: %1").arg(reason);
        }
    }
    Dialogs().message(nullptr, message);
    return replaced;
}
