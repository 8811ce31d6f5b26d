#pragma once

#include "model/TableStatusRows.h"
#include "shell/grid/Grid.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// "Data Skew Analysis": the rows of one table (or data partition) on each database partition
// against the ideal share, with the deviation and a green, yellow or red image.
class TfmDataSkewAnalysis : public QDialog {
    Q_OBJECT
public:
    explicit TfmDataSkewAnalysis(db::Connection& connection, QWidget* parent = nullptr);

    QString tableSchema;
    QString TableName;
    QString TableDataPartitionName;
    double totaRecordsinTable = 0;

    // Reads the lines; a failing first-column, node-count or predicate read passes on.
    void InitializeGrid();
    void FillGrid();
    // The reason of a marker line without analysis; empty otherwise.
    QString noAnalysisReason() const;

    void btnShowQueryClick();
    void btnCopyClick();
    void btnCopyResultClick();

    QLabel* textTablespacename;
    QLabel* txtNodesInPartitionGroup;
    QLabel* txtNodesWithRecords;
    QLabel* txtTotalRecords;
    QLabel* txtResult;
    QPushButton* btnShowQuery;
    QPushButton* btnCopy;
    QPushButton* btnCopyResult;
    Grid<TDataSkewAnalysis>* dataSkedGrid;

private:
    db::Connection& connection_;
};

// The deviation of a line in percent: |records - ideal| / ideal * 100; only for an ideal
// above 0.
double SkewDeviation(const TDataSkewAnalysis& line);
// "ImageSkewGreen" under 1 %, "ImageSkewYellow" under 5 %, else "ImageSkewRed"; empty
// without an ideal.
QString SkewImage(const TDataSkewAnalysis& line);

// Opens the window for one table as every opener does: "This Table is Empty. The Procedure
// will exit" when it holds no rows, the reason when no analysis could be made.
void ShowDataSkewAnalysis(QWidget* parent, db::Connection& connection, const QString& schema,
                          const QString& name, const QString& dataPartName);
