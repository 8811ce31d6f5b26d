#include "objects/GeneratedTextFile.h"

#include "shell/Dialogs.h"

#include <QDir>
#include <QFile>

bool SaveGeneratedText(QWidget* parent, const QStringList& lines) {
    const QString fileName = Dialogs().saveFileName(
        parent, QStringLiteral("Save your text or word file"), QDir::currentPath(),
        QStringLiteral("Text file (*.txt);;Word file (*.doc)"), QStringLiteral("txt"));
    if (fileName.isEmpty())
        return false;
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // Every step checked: a full disk shows as a failed write or flush.
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
        file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    Dialogs().error(parent, QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return false;
}
