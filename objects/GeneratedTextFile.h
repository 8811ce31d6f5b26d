#pragma once

#include <QStringList>

class QWidget;

// The one save of the windows that show generated text (DDL and commands): the dialog
// "Save your text or word file" in the current folder, text or Word file, the suffix of the
// chosen kind added by the dialog itself (so that replacing a file is asked about the name
// written); the lines are written as plain UTF-8 text whichever kind is chosen. Nothing
// happens when the dialog is cancelled. An existing file is replaced only by a complete new
// one; a file that cannot be written is reported in the error box with the system's reason
// and leaves nothing behind. True when the file was written.
bool SaveGeneratedText(QWidget* parent, const QStringList& lines);
