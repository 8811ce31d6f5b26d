#include "shell/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Calls `answer` with the message box at the first turn of the event loop that shows it: the
// layer may turn the loop before it shows the box.
void AnswerWhenShown(const std::function<void(QMessageBox*)>& answer) {
    QTimer::singleShot(0, [answer] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                answer(box);
                return;
            }
        AnswerWhenShown(answer);
    });
}

// The real message boxes: database texts and typed names are shown as they are, never as
// markup.
TEST(DialogLayerBoxes, ShowTheirTextAsPlainText) {
    ASSERT_EQ(&Dialogs(), &Dialogs()); // the standard layer: no script installed here
    const QString text = QStringLiteral("<b>SQL0204N</b> \"<i>X</i>\" is an undefined name.");
    const std::function<void(DialogLayer&)> boxes[] = {
        [&](DialogLayer& layer) { layer.message(nullptr, text); },
        [&](DialogLayer& layer) { layer.error(nullptr, text); },
        [&](DialogLayer& layer) { layer.question(nullptr, text); },
    };
    for (const auto& show : boxes) {
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        AnswerWhenShown([&](QMessageBox* box) {
            format = box->textFormat();
            shown = box->text();
            box->done(QMessageBox::No);
        });
        DialogLayer layer;
        show(layer);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown, text);
    }
}

// The real save dialog adds the default suffix before it asks about replacing a file, so a
// name typed without suffix never overwrites name.txt unasked; answering No keeps the
// dialog open on that name.
TEST(DialogLayerSave, AddsTheSuffixBeforeAskingToReplace) {
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QString asked;
    QStringList keptOn;
    int ticks = 0;
    int nextTry = 0;
    QString trace;
    // Acts on the windows that are up: types "report" into the dialog, answers No, and
    // gives up (rejects) rather than hanging.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* b = qobject_cast<QMessageBox*>(widget))
                box = b;
            if (auto* d = qobject_cast<QFileDialog*>(widget))
                dialog = d;
        }
        if (++ticks > 1500) { // 30 s: a hang fails instead of blocking
            for (QDialog* open : {static_cast<QDialog*>(box), static_cast<QDialog*>(dialog)})
                if (open)
                    open->reject();
            return;
        }
        if (box) {
            asked = box->text();
            // Clicked: the dialog reads the button clicked, not the result code.
            box->button(QMessageBox::No)->click();
        } else if (dialog && asked.isEmpty() && ticks >= nextTry) {
            // Again every half second: a dialog still setting itself up may drop the name.
            nextTry = ticks + 25;
            // Typed into the name field, as the administrator does.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            name->setText(QStringLiteral("report"));
            trace += QString::number(ticks) + QLatin1Char(':') + dialog->selectedFiles().join(',') +
                     QLatin1Char(' ');
            // Queued: the question's own loop must let this timer fire again.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (dialog && !asked.isEmpty()) {
            keptOn = dialog->selectedFiles();
            dialog->reject();
        }
    });
    driver.start(20);
    DialogLayer layer;
    const QString chosen = layer.saveFileName(
        nullptr, QStringLiteral("Save"), dir.path(),
        QStringLiteral("Text file (*.txt);;Word file (*.doc)"), QStringLiteral("txt"));
    EXPECT_TRUE(asked.contains(QStringLiteral("report.txt"))) << trace.toStdString();
    EXPECT_EQ(keptOn, QStringList{dir.filePath(QStringLiteral("report.txt"))});
    EXPECT_EQ(chosen, QString());
}

} // namespace
