#include "shell/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
DialogLayer*& installed() {
    static DialogLayer* layer = nullptr;
    return layer;
}
QString title() {
    return QApplication::applicationDisplayName();
}
} // namespace

QWidget* VisibleWindowFor(QWidget* widget) {
    for (QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (window->isVisible())
            return window;
    return QApplication::activeWindow();
}

// Texts come from the database and from typing: shown as they are, never as markup.
int DialogLayer::showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title(), text, buttons, VisibleWindowFor(parent));
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void DialogLayer::message(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

void DialogLayer::error(QWidget* parent, const QString& text) {
    showBox(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

bool DialogLayer::question(QWidget* parent, const QString& text) {
    return showBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QString DialogLayer::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogLayer::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

int DialogLayer::exec(QDialog* dialog) {
    return dialog->exec();
}

DialogLayer& Dialogs() {
    static DialogLayer standard;
    return installed() ? *installed() : standard;
}

void SetDialogLayer(DialogLayer* layer) {
    installed() = layer;
}
