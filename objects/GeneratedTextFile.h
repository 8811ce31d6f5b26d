#pragma once

#include <QStringList>

class QWidget;

// Save of the windows that show generated text (the command window; the DDL window takes
// the same): the dialog "Save your text or word file" in the current folder, text or Word
// file, "txt" added to a name without suffix; the lines are written as plain UTF-8 text
// whichever entry is chosen. Nothing happens when the dialog is cancelled; a file that
// cannot be written throws.
void SaveGeneratedText(QWidget* parent, const QStringList& lines);
