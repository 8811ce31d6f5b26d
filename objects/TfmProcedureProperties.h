#pragma once

#include "model/ObjectRows.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// Every catalog property of one procedure, read-only, with its body (always in the SQL
// form) that can be copied.
class TfmProcedureProperties : public QDialog {
    Q_OBJECT
public:
    TfmProcedureProperties(db::Connection& connection, QWidget* parent);

    // The row shown; borrowed, the caller keeps it.
    const TProcedure* MyTableData = nullptr;

    // Fills the title, the fields, the status image and the body (the body's read may fail).
    void InitializeData();
    void btnCopyStatementsClick();

    QLabel* txtTitle;
    QLabel* imgStatus;
    QPushButton* btnCopyStatements;
    QPlainTextEdit* MemoBody;

private:
    void BringProcedureText();

    db::Connection& connection_;
    // As read: the memo shows a no-break space as a blank, CR, CR LF, U+2028 and U+2029 as
    // line feeds.
    QString body_;
};

// The status image of a routine's validity code ("Y", "N", "X"; trimmed, any case); empty
// for any other code.
QString RoutineStatusImage(const QString& valid);

// The entry point of every caller: the window over the row, shown modally.
void ShowProcedureProperties(QWidget* parent, db::Connection& connection, const TProcedure& row);

// One procedure by schema and specific name under the hourglass (the Users tab's properties
// button); its window then opens through ShowProcedureProperties.
TProcedure LoadProcedureProperties(db::Connection& connection, const QString& schema,
                                   const QString& specificName);
