#pragma once

#include "model/TempTableRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
namespace db {
class Connection;
}

// The columns of one temporary table of one application, searched and sorted.
// Callers: ShowTempTableColumns below.
class TfmTempTableColums : public QDialog {
    Q_OBJECT
public:
    explicit TfmTempTableColums(db::Connection& connection, QWidget* parent = nullptr);
    ~TfmTempTableColums() override;

    QString TabSchema;
    QString TabName;
    double appHandle = 0;

    void ColumGrigInitalize();
    void btnRefreshGridClick();

    QLabel* textTablespacename;
    QLineEdit* edtColumnName;
    Grid<TTempTableColumn>* TableColumnGrig;

private:
    db::Connection& connection_;
};

// Shows the window for a table whose schema is given (a window without schema but with a
// name is not shown); a failing read shows no window.
void ShowTempTableColumns(QWidget* parent, db::Connection& connection, const QString& schema,
                          const QString& name, double handle);

// The window's search: rows whose COLNAME, TYPENAME or LENGTH holds the upper-cased text.
DisplayList<TTempTableColumn> FilterTempTableColumns(const RowList<TTempTableColumn>& rows,
                                                     const QString& text);
