#pragma once

#include "model/GlobalObjectRows.h"

#include <QDialog>
#include <map>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace db {
class Connection;
}

// "Buffer pool Performance": the read counters and hit ratios of one buffer pool on one
// partition, since the database started or since the administrator's last "Reset Values".
// Callers set bp_name and memberNo, call InitialLoad, then btnEnvVarClick (the first read).
class TfmBufferPoolPerformanceDetail : public QDialog {
    Q_OBJECT
public:
    TfmBufferPoolPerformanceDetail(db::Connection& connection, QWidget* parent);

    QString bp_name;
    int memberNo = -1;
    // The last successful read: a failed read leaves it as it was.
    std::optional<TBP_HITRATIO> PerformingValue;
    TBP_HITRATIO ResetedValue; // the baseline

    void InitialLoad();
    void btnEnvVarClick();  // Refresh
    void btnUnresetClick(); // Reset Values: the last read becomes the baseline
    void btnResetClick();   // Reset Back: counters since the database started

    QLabel* txtTitle;
    QPushButton* btnEnvVar;
    QPushButton* btnUnreset;
    QPushButton* btnReset;
    std::map<QString, QLineEdit*> counters; // by objectName
    std::map<QString, QProgressBar*> bars;  // by objectName

private:
    void showCounters();

    db::Connection& connection_;
};
