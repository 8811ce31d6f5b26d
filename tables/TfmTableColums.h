#pragma once

#include "model/ColumnRows.h"
#include "shell/grid/Grid.h"
#include "tables/TableReaders.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace db {
class Connection;
}

// The columns of one table with their distribution key positions; aggregates (COUNT,
// COUNT DISTINCT, AVG, SUM, MIN, MAX) over the selected column of the table itself, each
// statement and its result kept in the memo; "More" shows the column's catalog values.
// Callers: ShowTableColumns below.
class TfmTableColums : public QDialog {
    Q_OBJECT
public:
    explicit TfmTableColums(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmTableColums() override;

    QString TabSchema;
    QString TabName;
    QString TabType;
    // Follows the table name in every aggregate: "where 1 = 1 " or more, or empty.
    QString RangePartitionWhereClause;

    void ColumGrigInitalize();
    void btnRefreshGridClick();
    void runAggregate(Aggregate aggregate);
    void btnGetColumnPropertiesClick();

    QLabel* textTablespacename;
    QLineEdit* edtColumnName;
    Grid<TTableColumn>* TableColumnGrig;
    QPlainTextEdit* Memo;
    QPushButton* btnCount;
    QPushButton* btnCountDistinct;
    QPushButton* btnAVG;
    QPushButton* btnSum;
    QPushButton* btnMin;
    QPushButton* btnMAx;
    QPushButton* btnGetColumnProperties;
    QPushButton* btnClose;

private:
    void enableButtons();
    QPushButton* aggregateButton(Aggregate aggregate) const;

    db::Connection& connection_;
};

// Shows the window for a table whose schema is given (a window without schema but with a
// name is not shown).
void ShowTableColumns(QWidget* parent, db::Connection& connection, const QString& schema,
                      const QString& name, const QString& type, const QString& clause);

// The window's search: rows whose COLNAME, TYPENAME or COLNO holds the upper-cased text.
DisplayList<TTableColumn> FilterTableColumns(const RowList<TTableColumn>& rows,
                                             const QString& text);
