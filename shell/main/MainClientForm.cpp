#include "shell/main/MainClientForm.h"

#include "shell/AppState.h"
#include "shell/StatementRoad.h"

TMainClientForm::TMainClientForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainClientForm"));
    App().connection = &SQLConnection1;
}

TMainClientForm::~TMainClientForm() {
    if (App().connection == &SQLConnection1)
        App().connection = nullptr;
}

bool TMainClientForm::FormCreate() {
    return true;
}

void TMainClientForm::ExecuteCommand(const QString& command, QString& result) {
    ::ExecuteCommand(SQLConnection1, command, result);
}
