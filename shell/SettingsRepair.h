#pragma once

#include <QByteArray>
#include <QString>

// The text of an INI settings file with every line that the settings reader would not read
// back as the text written there rewritten so that it does: an unbalanced double quote
// (which swallows every line after it), a comma or semicolon outside quotes (a list, or
// the end of the line) and an encoded value such as "@Variant(...)" make the value the
// literal text of the line, quoted. Other lines, comments and section headers stay as
// they are.
QByteArray SettingsTextReadAsWritten(const QByteArray& text);

// Checks the user's settings file before anything reads or writes it. When it cannot be
// read as written (the reader reports a format error, or a line needs rewriting), the
// administrator is told once, the file is kept aside under another name, and only then
// is it replaced by the rewritten text, which holds every value that was there. True when
// the file was replaced and must be read again.
bool RepairSettingsFile(const QString& fileName, bool formatError);
