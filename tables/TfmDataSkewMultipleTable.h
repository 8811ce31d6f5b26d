#pragma once

#include "model/TableStatusRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QComboBox;
class QPushButton;
namespace db {
class Connection;
}

// "Data Skew Report": per table (or data partition) the partitions of its group, the
// partitions holding rows and the rows; filtered, sorted, copied; the detailed analysis or
// the status of the selected row.
class TfmDataSkewMultipleTable : public QDialog {
    Q_OBJECT
public:
    explicit TfmDataSkewMultipleTable(db::Connection& connection, QWidget* parent = nullptr);

    // The report's rows in the order read; the window owns them.
    RowList<TSimpleDataSkewAnalysis> OriginalSkewTableList;

    void InitializeSkewGrid();
    void FillSimpleskewAnalysisGrid();
    void btnDetailedDataSkewClick();
    void btnTableActualStatusClick();
    void btnCopyResultClick();

    QComboBox* ppProcessFiltered;
    QPushButton* btnDetailedDataSkew;
    QPushButton* btnTableActualStatus;
    QPushButton* btnCopyResult;
    Grid<TSimpleDataSkewAnalysis>* GridSkew;

private:
    db::Connection& connection_;
};

// The rows the filter item keeps, in the order given.
DisplayList<TSimpleDataSkewAnalysis>
FilterSkewTableList(const RowList<TSimpleDataSkewAnalysis>& rows, const QString& item);
