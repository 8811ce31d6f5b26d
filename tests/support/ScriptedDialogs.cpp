#include "tests/support/ScriptedDialogs.h"

#include <QDialog>

ScriptedDialogs::ScriptedDialogs() {
    SetDialogLayer(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    SetDialogLayer(nullptr);
}

void ScriptedDialogs::message(QWidget* parent, const QString& text) {
    boxWindows.push_back(VisibleWindowFor(parent));
    messages << text;
}

void ScriptedDialogs::error(QWidget* parent, const QString& text) {
    boxWindows.push_back(VisibleWindowFor(parent));
    errors << text;
}

bool ScriptedDialogs::question(QWidget* parent, const QString& text) {
    boxWindows.push_back(VisibleWindowFor(parent));
    questions << text;
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString&, const QString&,
                                      const QString& defaultSuffix) {
    saveSuffixes << defaultSuffix;
    return nextFileName();
}

QString ScriptedDialogs::openFileName(QWidget*, const QString&, const QString&, const QString&) {
    return nextFileName();
}

QString ScriptedDialogs::nextFileName() {
    if (fileNames.empty())
        return {};
    QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

int ScriptedDialogs::exec(QDialog* dialog) {
    modalTitles << dialog->objectName();
    if (modalScripts.empty()) {
        dialog->reject();
        return QDialog::Rejected;
    }
    auto script = std::move(modalScripts.front());
    modalScripts.pop_front();
    const int result = script(dialog);
    dialog->setResult(result);
    return result;
}
