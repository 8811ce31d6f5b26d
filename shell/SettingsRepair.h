#pragma once

#include <QByteArray>
#include <QString>

// The text of an INI settings file with every line that the settings reader would not read
// back as the text written there rewritten so that it does: an unbalanced double quote
// (which swallows every line after it), a comma or semicolon outside quotes (a list, or
// the end of the line) and an encoded value such as "@Variant(...)" make the value the
// literal text of the line, quoted; a line without a value (which the reader reports as a
// format error) becomes a comment, and a section name without its closing bracket gets
// one. The writer's own form of a text holding a NUL character ("@String(...)") is read as
// written. Other lines, comments and section headers stay as they are.
QByteArray SettingsTextReadAsWritten(const QByteArray& text);

// What the check of a settings file found.
struct SettingsFileCheck {
    // The file was rewritten: read it again.
    bool replaced = false;
    // The file needed rewriting but could not be kept aside or replaced: nothing must be
    // written to it, as a write puts back only what the reader reads.
    bool unwritable = false;
    // Then the name of a private copy of the rewritten text, so that every value can still
    // be read; empty while that copy cannot be made either.
    QString readableCopy;
};

// Checks the user's settings file before anything reads or writes it. When it cannot be
// read as written (the reader reports a format error, a line needs rewriting, or it holds
// bytes that are not UTF-8 text), the administrator is told once per file and run, the file
// is kept aside under another name (readable by its owner only), and only then is it
// replaced by the rewritten text, which holds every value that was there; bytes that are
// not UTF-8 text become the replacement character, which later writes put back.
SettingsFileCheck RepairSettingsFile(const QString& fileName, bool formatError);
