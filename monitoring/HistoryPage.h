#pragma once

#include "model/HistoryRows.h"
#include "shell/grid/Grid.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
namespace db {
class Connection;
}

// What the History page needs of the Snapshots tab: the range edits and calendars of the
// main window, the frame's object and operation combos and the shared partition combo.
struct HistoryPageHost {
    db::Connection* connection = nullptr;
    SortState* sortState = nullptr; // the main window's; nullptr: the grid's own
    QLineEdit* edtHistoryFrom = nullptr;
    QLineEdit* edtHistoryto = nullptr;
    QDateEdit* CalendarHistoryFrom = nullptr;
    QDateEdit* CalendarHistoryTo = nullptr;
    QComboBox* CmbHistoryObject = nullptr;
    QComboBox* CmbHistoryOperation = nullptr;
    QComboBox* CbDbPartition = nullptr;
};

// The History sub-tab: the recovery history entries that started in a date range,
// filtered by object and name, operation and partition, sorted by any column, with the
// details of one entry.
class HistoryPage : public QWidget {
    Q_OBJECT
public:
    HistoryPage(HistoryPageHost host, QWidget* parent);

    Grid<THistory_File>* grid() const { return GridHistoryList; }

    // Refresh: reads the range anew; a range that is not two valid date-times is refused.
    void btnHistoryListClick();
    void btnHistoryPropertiesClick();
    // Re-filters: by object and name, operation and (from a combo) partition.
    void ClearingObjectNameTyping();
    void ClearingObjectNameEnter();
    void CmbHistoryObjectChange();
    void CmbHistoryOperationChange();
    // The shared partition combo changed while History is shown.
    void HistoryPartitionChange();
    void CalendarHistoryFromChange();
    void CalendarHistoryToChange();

    // Frees both lists (a new connection, "Free Memory from All Lists").
    void releaseList();

    QPushButton* btnHistoryList;
    QPushButton* btnHistoryCopy;
    QPushButton* btnHistoryProperties;
    QLineEdit* ClearingObjectName;
    Grid<THistory_File>* GridHistoryList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void connectHandlers();
    DisplayList<THistory_File> displayRows(const RowList<THistory_File>& loaded) const;
    // Rebuilds the display list from the loaded rows; withPartition adds the partition filter.
    void refilter(bool withPartition);
    db::Connection& connection() const;

    HistoryPageHost host_;
    bool partitionFilter_ = false;
    QDateTime readFrom_, readTo_;
};
