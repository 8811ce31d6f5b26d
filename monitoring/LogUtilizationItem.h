#pragma once

#include "model/SnapshotRows.h"

#include <QFrame>

class QLabel;
class QProgressBar;

// One partition's item of the log utilization list: its number, the log in use and the
// highest log use so far as bars against the partition's total log space, and the sizes.
class LogUtilizationItem : public QFrame {
    Q_OBJECT
public:
    // position: the item's place in the list, which picks its background colour.
    LogUtilizationItem(const TLog_Utilization& row, int position, QWidget* parent = nullptr);

    static constexpr int kHeight = 60;

    QLabel* logDBNode;
    QProgressBar* ProgressBarLog;
    QLabel* logPercentage;
    QProgressBar* ProgressBarTop;
    QLabel* topPercentage;
    QLabel* logInUse;
    QLabel* logAvailable;
    QLabel* logUsedTop;
};

// A bar's value against its maximum as a bar can show it: a maximum of 0 gives an empty
// bar of 0 out of 1 (never a busy bar), and large values are scaled into the int range.
void SetLogBar(QProgressBar* bar, double value, double maximum);
// part / whole as a percentage text, "0%" when the whole is 0.
QString LogPercentText(double part, double whole);
