#include "platform/db/LocalTimeZone.h"
#include "platform/sample/SampleInstance.h"
#include "shell/CatalogedDatabases.h"
#include "shell/ConnectionForm.h"
#include "shell/Handler.h"
#include "shell/ProcessSetUp.h"
#include "shell/main/MainClientForm.h"

#include <QApplication>

int main(int argc, char** argv) {
    SetUpProcess();
    db::ReadLocalTimeZoneOnce();
    QApplication app(argc, argv);
    DropInputForClosedWindows();
    QApplication::setOrganizationName(QStringLiteral("Norvane"));
    QApplication::setApplicationName(QStringLiteral("velquar"));
    // No display name: the platform would append it to the caption, which the main window
    // owns ("Velquar101. DB ... (ALIAS ...) " and a status).
    // The sample instance answers its own alias; every other alias goes to ODBC.
    sample::RegisterSampleInstance();
    TfmConnectionForm::setCatalogedImport(&TfmCatalogedDatabases::btnCatalogedDBClick);
    TMainClientForm window;
    if (!window.FormCreate())
        return 0; // the start-up connection dialog was cancelled
    window.showMaximized();
    return app.exec();
}
