#include "objects/GeneratedTextFile.h"

#include "shell/Dialogs.h"
#include "shell/WholeFile.h"

#include <QDir>

bool SaveGeneratedText(QWidget* parent, const QStringList& lines) {
    const QString fileName = Dialogs().saveFileName(
        parent, QStringLiteral("Save your text or word file"), QDir::currentPath(),
        QStringLiteral("Text file (*.txt);;Word file (*.doc)"), QStringLiteral("txt"));
    if (fileName.isEmpty())
        return false;
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    const QString reason = WriteWholeFile(fileName, text);
    if (reason.isEmpty())
        return true;
    Dialogs().error(parent, QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(fileName), reason));
    return false;
}
