#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// The one window that shows generated DDL. Its owner appends the DDL of one or many
// objects through the three fill methods, then shows it modally; the text can be copied or
// saved, nothing in it is run.
class TfmDDL : public QDialog {
    Q_OBJECT
public:
    explicit TfmDDL(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmDDL() override;

    // Tables ("TABLE", "TEMP TABLE", "MQT TABLE"), views, aliases and packages; any other
    // type appends nothing. ShowPreference ("ShowAll" / "ShowConstraints") changes nothing.
    void DisplayDDL(const QString& objectType, const QString& tableSchema, const QString& tableName,
                    const QString& ShowPreference, bool cplFormat);
    // A procedure or function (callers pass "PROCEDURE" for both): its text and its
    // EXECUTE grants, in the form of the preference "usedb2clpsyntax".
    void DisplayRoutineDDl(const QString& objectType, const QString& specificName,
                           const QString& procschema, const QString& ProcName);
    // A sequence (callers pass "SEQUENCE"); leaves the line count as it was.
    void DisplaySequenceDDl(const QString& objectType, const QString& SeqSchema,
                            const QString& SeqName);

    void btnCopyClick();
    void btnSaveClick();

    // The memo's lines (a routine text counts with each of its own lines).
    int memoLineCount() const;

    // Stored by callers that want them; read nowhere by the window.
    QString thisTableSchema;
    QString thisTableName;
    QString thisObjectType;

    QPlainTextEdit* DDlMemo;
    QLabel* textTablespacename;
    QPushButton* btnCopy;
    QPushButton* btnSave;
    QLabel* Text5;

private:
    void appendLines(const QStringList& lines);
    // Copy and Save write the lines as built while the memo is as filled; once the
    // administrator edits it (the memo is editable), they write what the memo holds.
    bool memoEdited() const;
    QString memoText() const;
    void showLineCount();
    void scrollToTop();
    void memoChanged();

    db::Connection& connection_;
    // The lines appended, exactly as built: the memo shows a no-break space as a blank and
    // CR, CR LF, U+2028 and U+2029 as line breaks.
    QStringList built_;
};
