#pragma once

#include "shell/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Answers the dialog layer from a script and records what was shown.
class ScriptedDialogs : public DialogLayer {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool question(QWidget* parent, const QString& text) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString& defaultSuffix = {}) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    int exec(QDialog* dialog) override;

    QStringList messages;  // texts of message boxes, in order
    QStringList errors;    // texts of error boxes, in order
    QStringList questions; // texts of questions, in order
    // The window each message, error or question would be centred over, in order.
    std::vector<QWidget*> boxWindows;
    std::deque<bool> answers;      // answers to questions; No when empty
    std::deque<QString> fileNames; // answers to file dialogs; cancel when empty
    QStringList saveSuffixes;      // default suffixes the save dialogs were given, in order
    // Called for each modal window instead of running its loop; returns its result code.
    // Without one, the window is rejected.
    std::deque<std::function<int(QDialog*)>> modalScripts;
    QStringList modalTitles; // objectNames of the modal windows shown, in order

private:
    QString nextFileName();
};
