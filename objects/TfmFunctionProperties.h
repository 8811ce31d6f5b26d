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

// Every catalog property of one user-defined function, read-only, with its body as the
// catalog row holds it.
class TfmFunctionProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfmFunctionProperties(QWidget* parent);

    // The row shown; borrowed, the caller keeps it.
    const TFunction* MyTableData = nullptr;

    void InitializeData();
    void btnCopyStatementsClick();

    QLabel* txtTitle;
    QPushButton* btnCopyStatements;
    QPlainTextEdit* MemoBody;

private:
    // As read: the memo shows a no-break space as a blank, CR, CR LF, U+2028 and U+2029 as
    // line feeds.
    QString body_;
};

// The entry point of every caller: the window over the row, shown modally.
void ShowFunctionProperties(QWidget* parent, const TFunction& row);

// One function by schema and specific name under the hourglass (the Users tab's properties
// button).
TFunction LoadFunctionProperties(db::Connection& connection, const QString& schema,
                                 const QString& specificName);
