#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QFontMetrics;
class QWidget;

// Every message box, question, file dialog and modal window goes through this layer, so
// that tests can answer them. The default shows real Qt dialogs.
class DialogLayer {
public:
    virtual ~DialogLayer() = default;
    // A plain message box with an OK button.
    virtual void message(QWidget* parent, const QString& text);
    // The standard error box for a failure that stopped a handler.
    virtual void error(QWidget* parent, const QString& text);
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget* parent, const QString& text);
    // defaultSuffix is added to a name typed without one before the dialog asks whether to
    // replace an existing file, so the name confirmed is the name written.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, const QString& defaultSuffix = {});
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter);
    // Shows a window modally and returns its result code.
    virtual int exec(QDialog* dialog);

protected:
    // A message box that shows its text as plain text; returns the button pressed.
    virtual int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                        QMessageBox::StandardButtons buttons);
};

// The window a box is centred over: the given widget's window when it is shown, else the
// nearest shown window that owns it (a detail window raises boxes before it is shown),
// else the active window.
QWidget* VisibleWindowFor(QWidget* widget);

// The text with a zero-width break point wherever a run of characters without a blank grows
// wider than `limit` in `metrics`: a box wraps it there; ordinary texts come back unchanged.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int limit);

// What the program calls: the installed layer, except that once a window's close is asked, no
// further window, question or file dialog opens from it. The window is rejected, the question
// answered No and the file dialog cancelled, so that the handler under way ends as a cancelled
// run does; a message or an error still tells what it did.
class DialogFront {
public:
    void message(QWidget* parent, const QString& text);
    void error(QWidget* parent, const QString& text);
    bool question(QWidget* parent, const QString& text);
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, const QString& defaultSuffix = {});
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter);
    int exec(QDialog* dialog);
};

DialogFront& Dialogs();
// Installs another layer (tests); nullptr restores the default.
void SetDialogLayer(DialogLayer* layer);
