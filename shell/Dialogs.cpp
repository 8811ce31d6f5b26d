#include "shell/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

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
                                  const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The platform's own dialogs confirm overwriting before the suffix is added.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(defaultSuffix);
    // A chosen filter ("Word file (*.doc)") gives its own suffix.
    if (!defaultSuffix.isEmpty())
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
                static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
                const QRegularExpressionMatch m = pattern.match(chosen);
                if (m.hasMatch())
                    dialog.setDefaultSuffix(m.captured(1));
            });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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
