#include "objects/GeneratedTextFile.h"

#include "shell/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <stdexcept>

void SaveGeneratedText(QWidget* parent, const QStringList& lines) {
    QString fileName = Dialogs().saveFileName(
        parent, QStringLiteral("Save your text or word file"), QDir::currentPath(),
        QStringLiteral("Text file (*.txt);;Word file (*.doc)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".txt");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()).toStdString());
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
}
