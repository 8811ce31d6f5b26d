#include "shell/SettingsRepair.h"

#include "shell/Dialogs.h"
#include "shell/SettingsFile.h"
#include "shell/WholeFile.h"

#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <map>
#include <memory>

namespace {

// The value of a digit in the base (8 or 16), or -1.
int DigitValue(char c, int base) {
    const int value = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    return value < base ? value : -1;
}

// Whether the reader decodes a NUL character from the escaped text: an octal ("\0") or
// hexadecimal ("\x0") escape whose code is zero.
bool HoldsEscapedNul(const QByteArray& value) {
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i] != '\\')
            continue;
        qsizetype j = i + 1;
        const int base = value[j] == 'x' ? 16 : 8;
        if (base == 16) {
            ++j;
        } else if (DigitValue(value[j], base) < 0) {
            i = j; // an escaped character
            continue;
        }
        const qsizetype first = j;
        char16_t code = 0;
        for (int digit; j < value.size() && (digit = DigitValue(value[j], base)) >= 0; ++j)
            code = char16_t(code * base + digit);
        if (j > first && code == 0)
            return true;
        i = j - 1;
    }
    return false;
}

// Whether the reader would decode the value ("@Variant(...)", "@ByteArray(...)" and the
// like) instead of reading it as text. "@@" is the reader's own escape of a leading "@",
// and "@String(...)" holding a NUL character the writer's own form of such a text.
bool IsEncodedValue(QByteArray value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    // Escapes may end the value with its closing parenthesis: any such start counts.
    if (!value.startsWith('@') || value.startsWith("@@") || !value.contains('('))
        return false;
    return !(value.startsWith("@String(") && HoldsEscapedNul(value));
}

// Whether the reader takes the line as the key and value it shows: it splits the line at
// its first "=", outside quotes and not escaped.
bool ReadAsWritten(const QByteArray& line, qsizetype equals) {
    if (equals < 0)
        return false; // no value: ignored, and reported as a format error
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (i + 1 == line.size() || i + 1 == equals)
                return false; // joins the next line, or hides the "="
            ++i;
        } else if (c == '"') {
            if (i < equals)
                return false; // a quote in the key
            inQuotes = !inQuotes;
        } else if (!inQuotes && (c == ';' || (c == ',' && i > equals))) {
            return false; // the rest is a comment, or the value a list
        }
    }
    return !inQuotes && !IsEncodedValue(line.mid(equals + 1).trimmed());
}

// The line with its value quoted as literal text; a line without a value becomes a
// comment, as the reader ignores it anyway. A line that still would not be read as
// written becomes a comment too.
QByteArray LiteralLine(const QByteArray& line, qsizetype equals) {
    if (equals < 0)
        return ';' + line;
    QByteArray key = line.left(equals);
    key.replace('"', "%22").replace(';', "%3B");
    QByteArray value = line.mid(equals + 1).trimmed();
    if (value.startsWith('@'))
        value.prepend('@');
    value.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray literal = key + "=\"" + value + '"';
    return ReadAsWritten(literal, literal.indexOf('=')) ? literal : ';' + line;
}

// The part of a section line the reader reads (up to a semicolon outside quotes), or an
// empty text when the line is not read as it stands: a quote left open swallows the
// lines after it, a backslash at its end joins the next line.
QByteArray HeaderAsRead(const QByteArray& line) {
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            if (++i == line.size())
                return {};
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';' && !inQuotes) {
            return line.left(i);
        }
    }
    return inQuotes ? QByteArray() : line;
}

// Whether the reader takes a section line as the section it names: a closing bracket in
// the part it reads, with no quote before it.
bool HeaderReadAsWritten(const QByteArray& line) {
    const QByteArray read = HeaderAsRead(line);
    const qsizetype close = read.indexOf(']');
    return close >= 0 && !read.left(close).contains('"');
}

// The section line with its name closed by a bracket; what followed the name stays as a
// comment.
QByteArray HeaderLine(const QByteArray& line) {
    const qsizetype close = line.indexOf(']');
    QByteArray name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
    name.replace('"', "%22").replace(';', "%3B");
    const QByteArray rest = close < 0 ? QByteArray() : line.mid(close + 1).trimmed();
    return '[' + name + ']' + (rest.isEmpty() ? QByteArray() : " ;" + rest);
}

// The line as the reader reads what it shows, or the line itself when it already is.
QByteArray ReadableLine(const QByteArray& body) {
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';'))
        return body;
    if (trimmed.startsWith('['))
        return HeaderReadAsWritten(trimmed) ? body : HeaderLine(trimmed);
    const qsizetype equals = body.indexOf('=');
    return ReadAsWritten(body, equals) ? body : LiteralLine(body, equals);
}

// Keeps the text of the file aside under a name beside it that no other file has, readable
// by its owner only from the start (it holds the scrambled passwords). Returns the copy's
// name, or an empty text and the reason.
QString KeepAside(const QString& fileName, const QByteArray& text, QString& reason) {
    const QString base = fileName + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    // Made only when the name is free: a file another copy made meanwhile is never taken.
    for (int n = 2;; ++n) {
        reason = WriteNewFile(name, text, QFile::ReadOwner | QFile::WriteOwner);
        if (reason.isEmpty())
            return name;
        if (!QFileInfo::exists(name) || n > 1000)
            return {};
        name = base + QLatin1Char('-') + QString::number(n);
    }
}

QString Native(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// A settings file found faulty in this run.
struct FaultyFile {
    // The rewritten text, when the file itself could not be replaced by it.
    QByteArray readable;
    // The private copy of that text that readers read instead of the file.
    std::unique_ptr<QTemporaryFile> copy;
};

std::map<QString, FaultyFile>& FaultyFiles() {
    static std::map<QString, FaultyFile> files;
    return files;
}

// The name of the private copy of the rewritten text, made when first needed (and tried
// again when it could not be); empty when the file itself is read.
QString ReadableCopy(FaultyFile& file) {
    if (file.readable.isEmpty())
        return {};
    if (!file.copy) {
        auto copy = std::make_unique<QTemporaryFile>(); // readable by its owner only
        if (!copy->open() || copy->write(file.readable) != file.readable.size() || !copy->flush())
            return {};
        copy->close();
        file.copy = std::move(copy);
    }
    return file.copy->fileName();
}

// The text with every byte that is not UTF-8 text replaced by the replacement character; a
// byte order mark stays as it is.
QByteArray AsUtf8(const QByteArray& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);
    return decoded.toUtf8();
}

} // namespace

QByteArray SettingsTextReadAsWritten(const QByteArray& text) {
    // The reader skips a byte order mark: the first line is what follows it.
    const QByteArray body = WithoutByteOrderMark(text);
    QList<QByteArray> lines = body.split('\n');
    for (QByteArray& line : lines) {
        const bool carriageReturn = line.endsWith('\r');
        const QByteArray content = carriageReturn ? line.chopped(1) : line;
        const QByteArray readable = ReadableLine(content);
        if (readable != content)
            line = readable + (carriageReturn ? "\r" : "");
    }
    return text.left(text.size() - body.size()) + lines.join('\n');
}

namespace {

bool ReadText(const QString& fileName, QByteArray& text) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The text as a write would put it back, and whether the file must be told and kept aside.
struct Reading {
    QByteArray utf8;     // the bytes that are not UTF-8 text as the replacement character
    QByteArray readable; // every line as the reader reads what it shows
    bool rewrite = false;
    bool faulty = false;
};

Reading ReadFaults(const QByteArray& text, bool formatError) {
    Reading r;
    // The reader reads UTF-8 only and a write puts back what it read: bytes that are not UTF-8
    // text become the replacement character here, so the file holds what is shown.
    r.utf8 = AsUtf8(text);
    r.readable = SettingsTextReadAsWritten(r.utf8);
    r.rewrite = r.readable != text;
    r.faulty = r.rewrite || formatError;
    return r;
}

// Keeps the faulty text aside beside the name and replaces the file it leads to by its
// readable text.
// Returns what to tell the administrator.
QString RepairText(const QString& fileName, const QString& file, const QByteArray& text,
                   const Reading& reading, FaultyFile& found, bool& replaced) {
    QString message =
        QStringLiteral("The settings file \"%1\" could not be read as it was written.")
            .arg(Native(fileName));
    QString reason;
    const QString aside = KeepAside(fileName, text, reason);
    if (aside.isEmpty()) {
        message += QStringLiteral(" It could not be kept aside: %1").arg(reason);
    } else {
        message += QStringLiteral(" It is kept as \"%1\".").arg(Native(aside));
        if (reading.rewrite) {
            reason = ReplaceSettingsFile(file, reading.readable);
            replaced = reason.isEmpty();
            message += replaced
                           ? QStringLiteral(" Every value in it is now read as the text it holds.")
                           : QStringLiteral(" It could not be rewritten: %1").arg(reason);
            if (reading.utf8 != text)
                message +=
                    QStringLiteral(" Bytes in it that are not UTF-8 text are read as \"%1\".")
                        .arg(QChar(QChar::ReplacementCharacter));
        }
    }
    if (reading.rewrite && !replaced)
        found.readable = reading.readable;
    return message;
}

} // namespace

SettingsFileCheck RepairSettingsFile(const QString& fileName, bool formatError) {
    // Said once per file and run, also when the file stays unreadable.
    auto& faulty = FaultyFiles();
    if (auto found = faulty.find(fileName); found != faulty.end())
        return {false, !found->second.readable.isEmpty(), ReadableCopy(found->second)};
    QByteArray text;
    if (!SettingsFileUsable(fileName) || !ReadText(fileName, text) ||
        !ReadFaults(text, formatError).faulty)
        return {};
    // Another copy may be repairing or writing it at this moment: one at a time, and the
    // repair works on what the file holds once it is its turn.
    bool changed = false;
    bool replaced = false;
    QString message;
    // The file the links lead to, read and replaced under its lock; told and kept aside by
    // the name the administrator knows.
    const auto repair = [&](const QString& file) {
        QByteArray now;
        if (!ReadText(file, now))
            return;
        changed = now != text;
        // Read again here: the caller's reading may be of a text another copy has repaired
        // since, even when this one's own read above came after the repair.
        const bool nowFormatError =
            QSettings(file, QSettings::IniFormat).status() == QSettings::FormatError;
        const Reading reading = ReadFaults(now, nowFormatError);
        if (reading.faulty)
            message = RepairText(fileName, file, now, reading, faulty[fileName], replaced);
    };
    switch (WithSettingsFileLocked(fileName, repair)) {
    case SettingsLock::Taken:
        break;
    case SettingsLock::Held:
        // Not repaired now: nothing may be written, as a write puts back only what is read.
        return {false, true, {}};
    case SettingsLock::Unavailable:
        // No lock can be made beside it (a full disk): no other copy writes it either.
        repair(LinkedFile(fileName));
        break;
    }
    if (message.isEmpty())
        return {changed, false, {}}; // another copy repaired it meanwhile: read it again
    // Told only once the lock is given back: the other copies wait for it while this one waits
    // for the administrator.
    Dialogs().message(nullptr, message);
    FaultyFile& found = faulty[fileName];
    return {replaced, !found.readable.isEmpty(), ReadableCopy(found)};
}
