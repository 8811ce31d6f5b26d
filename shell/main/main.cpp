#include "shell/main/MainClientForm.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    QApplication::setApplicationName(QStringLiteral("velquar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velquar101"));
    TMainClientForm window;
    if (!window.FormCreate())
        return 0; // the start-up connection dialog was cancelled
    window.showMaximized();
    return app.exec();
}
