/*
 * Shows message boxes and file dialogs modally, each inside a ModalWindowScope. DialogFront,
 * reached through Dialogs(), first checks whether a window close was asked for. If so, it returns
 * an empty or negative answer without showing anything; otherwise it forwards to the layer set by
 * SetDialogLayer, or to a built-in standard one. Boxes show plain text broken at zero-width
 * spaces, while Ctrl+C copies the unbroken text.
 */
#include "shell/Dialogs.h"

#include "shell/Handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
// Holds the layer set by SetDialogLayer; it stays null until one is set.
DialogLayer*& installed() {
    static DialogLayer* layer = nullptr;
    return layer;
}
QString title() {
    return QApplication::applicationDisplayName();
}

// Ctrl+C in a box copies its text as given, not with the break points added for display:
// a statement copied from a message runs as sent.
class CopyGivenText : public QObject {
public:
    CopyGivenText(QMessageBox* box, QString text) : QObject(box), text_(std::move(text)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a Copy key press is taken over; every other event goes on to the base filter.
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(watched, event);
        const auto* box = static_cast<QMessageBox*>(parent());
        const QString line = QStringLiteral("---------------------------\n");
        QStringList buttons;
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        // The clipboard gets a dashed line, the title, a dashed line, the given text, a dashed
        // line, the button texts joined by three spaces, and a closing dashed line.
        QGuiApplication::clipboard()->setText(line + box->windowTitle() + u'\n' + line + text_ +
                                              u'\n' + line + buttons.join(QStringLiteral("   ")) +
                                              u'\n' + line);
        // Returning true consumes the key press, so the box's own copy does not overwrite the
        // clipboard.
        return true;
    }

private:
    QString text_;
};
} // namespace

// Walks from the widget's window up through each parent window and takes the first visible one.
// With none, it falls back to the active window, which may be null.
QWidget* VisibleWindowFor(QWidget* widget) {
    for (QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (window->isVisible())
            return window;
    return QApplication::activeWindow();
}

// For example, with limit 100 and characters 30 wide, run grows 30, 60, 90. The fourth character
// would reach 120, so a zero-width space goes before it and run restarts at 30. Whitespace resets
// run, and a run of zero never gets a break, so one character wider than limit stands alone.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int limit) {
    QString out;
    out.reserve(text.size());
    int run = 0; // width of the unbroken run so far
    for (qsizetype i = 0; i < text.size();) {
        // One character: a surrogate pair is never split.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString c = text.mid(i, length);
        i += length;
        if (c[0].isSpace()) {
            run = 0;
        } else {
            const int width = metrics.horizontalAdvance(c);
            if (run > 0 && run + width > limit) {
                out += QChar(0x200B);
                run = 0;
            }
            run += width;
        }
        out += c;
    }
    return out;
}

// Texts come from the database and from typing: shown as they are, never as markup. A name
// wider than the box (a 128-character role) wraps inside it instead of running past its edge.
int DialogLayer::showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                         QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title(), text, buttons, VisibleWindowFor(parent));
    box.setTextFormat(Qt::PlainText);
    // Measures with the font of the box's own text label when that label is found by its object
    // name, otherwise with the box's font.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    // Below the width at which the box starts wrapping, less its icon and margins.
    const int softLimit = std::min(box.screen()->availableGeometry().width() / 2, 500);
    box.setText(BreakableText(text, metrics, std::max(softLimit - 150, 100)));
    // The filter is parented to the box, so it goes when the box goes; it gets the text before
    // break points were added.
    box.installEventFilter(new CopyGivenText(&box, text));
    ModalWindowScope modal(&box);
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
                // Takes the first "*.ext" of the chosen filter, so "Word file (*.doc)" sets the
                // suffix to doc.
                static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
                const QRegularExpressionMatch m = pattern.match(chosen);
                if (m.hasMatch())
                    dialog.setDefaultSuffix(m.captured(1));
            });
    ModalWindowScope modal(&dialog);
    // A cancelled dialog or one with no file selected gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DialogLayer::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    // The static file dialog creates its own window, so the scope is opened with no dialog.
    ModalWindowScope modal(nullptr);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

int DialogLayer::exec(QDialog* dialog) {
    ModalWindowScope modal(dialog);
    return dialog->exec();
}

namespace {
DialogLayer& layer() {
    static DialogLayer standard;
    return installed() ? *installed() : standard;
}
} // namespace

void DialogFront::message(QWidget* parent, const QString& text) {
    layer().message(parent, text);
}

void DialogFront::error(QWidget* parent, const QString& text) {
    layer().error(parent, text);
}

bool DialogFront::question(QWidget* parent, const QString& text) {
    // When a close was asked for, the question is never shown and the answer is No.
    const ModalWindowOpening opening(parent);
    return !opening.closeAsked() && layer().question(parent, text);
}

QString DialogFront::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter, const QString& defaultSuffix) {
    const ModalWindowOpening opening(parent);
    if (opening.closeAsked())
        return {};
    return layer().saveFileName(parent, caption, dir, filter, defaultSuffix);
}

QString DialogFront::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                  const QString& filter) {
    const ModalWindowOpening opening(parent);
    if (opening.closeAsked())
        return {};
    return layer().openFileName(parent, caption, dir, filter);
}

int DialogFront::exec(QDialog* dialog) {
    const ModalWindowOpening opening(dialog->parentWidget());
    // The dialog's result is set to Rejected too, so code that reads result() later sees the same
    // outcome as the return value.
    if (opening.closeAsked()) {
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return layer().exec(dialog);
}

DialogFront& Dialogs() {
    static DialogFront front;
    return front;
}

void SetDialogLayer(DialogLayer* layer) {
    // The pointer is stored as given; passing null returns to the standard layer.
    installed() = layer;
}
