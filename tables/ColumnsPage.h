#pragma once

#include "model/ColumnRows.h"
#include "objects/ObjectPageParts.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The Columns tab: the columns of the whole database whose name holds the search text,
// filtered by name or type as typed, marked, sorted, copied; "More" shows the selected
// column's catalog values.
class ColumnsPage : public QWidget {
    Q_OBJECT
public:
    ColumnsPage(ObjectPageHost host, QWidget* parent);
    ~ColumnsPage() override;

    Grid<TColumn>* grid() const { return GridColumns; }

    void btnGetColumnsClick();
    void btnCopyColumnResultClick();
    void btnGetColumnPropertiesClick();
    void releaseLists();

    QLineEdit* ClearingEditColumnName;
    QPushButton* btnGetColumns;
    QPushButton* btnGetColumnProperties;
    QPushButton* btnCopyColumnResult;
    QLabel* txtCopySchemaColumnInfo;
    Grid<TColumn>* GridColumns;

private:
    void RefreshColumnsGrid();

    ObjectPageHost host_;
};

// The grid filter: rows whose COLNAME or TYPENAME holds the text, whatever the case.
DisplayList<TColumn> FilterColumnList(const RowList<TColumn>& rows, const QString& text);
