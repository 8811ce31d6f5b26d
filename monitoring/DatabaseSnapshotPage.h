#pragma once

#include "model/MonitoringRows.h"
#include "shell/ReaderTemplate.h"

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct SnapshotField;
namespace db {
class Connection;
}

// What the snapshot sub-tabs share with the main window.
struct SnapshotPageHost {
    db::Connection* connection = nullptr;
    RowList<TSnapDB>* snapshot = nullptr; // the main window's loaded snapshot
    QComboBox* partitionCombo = nullptr;  // the shared partition combo
};

// The Database sub-tab: the database snapshot of the chosen partition as 148 labelled
// read-only edits, a search that highlights labels, and the database size.
class DatabaseSnapshotPage : public QWidget {
    Q_OBJECT
public:
    DatabaseSnapshotPage(SnapshotPageHost host, QWidget* parent);

    // Reloads the snapshot of the partition chosen in the shared combo ("<Global>" while
    // it is empty); shows nothing. A failure goes on to the caller.
    void btnGetDBSnapInfoClick();
    // Writes the edits, the partition and the snapshot time from the first snapshot row;
    // without a row they are emptied, so no partition's values stand under another's number.
    void ShowDatabaseSnapshotDetails();
    void edtHighLiteDBSnapElementsTyping();
    void btnDBSizeClick();

    // True once a snapshot has been shown (from this sub-tab or Log Utilization).
    bool snapshotShown() const { return snapshotShown_; }

    QPushButton* btnGetDBSnapInfo;
    QGroupBox* RectangleDBPartitionBox_DB;
    QPushButton* btnDBSize;
    QLabel* txtAllocatedDbSize;
    QLabel* txtUsedDbSize;
    // "Partition n, taken <time>" or "All partitions, taken <time>" of the values shown
    QLabel* txtDbSnapshotTaken;
    QLineEdit* edtHighLiteDBSnapElements;
    QLabel* txtInfoElementsHighLited;
    QWidget* RectangleDBSnapElemets;

private:
    QWidget* buildToolBar();
    QWidget* buildElementPanel();

    SnapshotPageHost host_;
    std::vector<std::pair<QLineEdit*, const SnapshotField*>> edits_;
    bool snapshotShown_ = false;
    QString readPartition_; // the partition text of the last read: a number or "<Global>"
};
