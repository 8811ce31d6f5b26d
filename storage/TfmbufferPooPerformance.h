#pragma once

#include "model/GlobalObjectRows.h"
#include "shell/grid/Grid.h"
#include "storage/HitRatios.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace db {
class Connection;
}

// "Buffer Pool Performance": the read counters and hit ratios of one buffer pool, one row
// per member, since the database started or since the last "Reset Values". Callers set
// thisBufferPool, call LoadFirsTime and show the window modally.
class TfmbufferPooPerformance : public QDialog {
    Q_OBJECT
public:
    TfmbufferPooPerformance(db::Connection& connection, QWidget* parent);

    QString thisBufferPool;
    // The last successful read, one row per partition and member.
    RowList<TBP_HITRATIO> listOfBufferPoolPerformance;
    HitRatioBaselines listOfBufferPoolPerformanceReset;

    void LoadFirsTime();
    void btnEnvVarClick();             // Refresh
    void btnResetClick();              // Reset Values
    void btnUnresetClick();            // Reset Back
    void btnTableSpacePropertyClick(); // More: the detail of the selected member

    QLabel* bufferPoolName;
    Grid<TBP_HITRATIO>* GridEnvVar; // the differences, listOfBufferPoolPerformance2Display
    QPushButton* btnEnvVar;
    QPushButton* btnReset;
    QPushButton* btnUnreset;
    QPushButton* btnTableSpaceProperty;

private:
    // Reads again; only a successful read replaces the last one. Then the differences.
    void readAndShow();
    void showDifferences();

    db::Connection& connection_;
};
