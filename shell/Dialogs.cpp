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

void DialogLayer::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, title(), text);
}

void DialogLayer::error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, title(), text);
}

bool DialogLayer::question(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No) ==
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
