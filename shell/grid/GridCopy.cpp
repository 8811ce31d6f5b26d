#include "shell/grid/GridCopy.h"

#include <QClipboard>
#include <QGuiApplication>

void PutOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
