#pragma once

#include "model/IndexRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct DdlHost;
struct TTable;
namespace db {
class Connection;
}

// The indexes of one table with their key columns, statistics and flags, sorted by a header
// click; "Show DDL" writes the CREATE INDEX statements of the table's indexes and then its
// constraints' statements into the memo below, "Copy DDL" puts that text on the clipboard.
// It reads once when it opens and changes nothing. Callers: ShowTableIndexes below.
class TfmtableIndex : public QDialog {
    Q_OBJECT
public:
    // cplFormat: the preference "usedb2clpsyntax", read at each "Show DDL".
    TfmtableIndex(db::Connection& connection, std::function<bool()> cplFormat,
                  QWidget* parent = nullptr);
    ~TfmtableIndex() override;

    QString TabSchema;
    QString TabName;

    // The title, then the table's indexes read; a failing read throws.
    void ColumGrigInitalize();
    // Shows the rows read, with their count.
    void btnRefreshGridClick();
    void Button4Click();
    void btnCopyClick();

    QLabel* textTablespacename;
    Grid<TTableIndex>* TableIndexGrig;
    QPlainTextEdit* Memo1;
    QPushButton* Button4;
    QPushButton* btnCopy;
    QPushButton* btnCancel;

private:
    void showDdlLines(const QStringList& lines);

    db::Connection& connection_;
    std::function<bool()> cplFormat_;
    QStringList ddlLines_; // the memo's lines as built
};

// Opens the window for the table, trimmed schema and name, with the hourglass while it
// reads; a failed read shows the database's error and opens nothing.
void ShowTableIndexes(const DdlHost& host, const TTable& table);
