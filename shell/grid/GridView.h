#pragma once

#include "shell/grid/GridModel.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableView;

// The objectNames of a grid's controls, as the tab names them.
struct GridNames {
    QString grid;          // the table, e.g. "GridTableSearch"
    QString markAllBox;    // the mark-all box in the mark column's header
    QString markedOnlyBox; // the "Show Only Marked Records" box
    QString countText;     // the record-count text, e.g. "txtShownCount"
};

// The widgets of one grid: a QTableView over a GridModel, the mark-all box laid over the
// header of the mark column, the "Show Only Marked Records" box and the record-count
// text. The boxes and the text sit in a strip below the table; a tab may move them into
// its own layout. Grid<Row> (shell/grid/Grid.h) fills in the rows; see there for use.
class GridView : public QWidget, protected GridSource {
    Q_OBJECT
public:
    QTableView* table() const { return table_; }
    GridModel* model() const { return model_; }
    QCheckBox* markAllBox() const { return markAllBox_; }       // nullptr without marks
    QCheckBox* markedOnlyBox() const { return markedOnlyBox_; } // nullptr without marks
    QLabel* countLabel() const { return countLabel_; }

    // The selected display row, -1 without one.
    int selectedRow() const;
    void selectRow(int row);

signals:
    // After every refresh (load, filter, sort, mark-all, marked-only): tabs enable their
    // buttons here.
    void refreshed();
    // After the administrator ticked or cleared one mark cell.
    void markChanged();
    // The selected row changed.
    void selectionChanged();

protected:
    GridView(const GridNames& names, bool markable, QWidget* parent);
    // Called by the derived grid once its columns exist.
    void attachModel();

    // The row to select after the rows changed: the previous one while in range, else the
    // last; the first when there was none.
    void keepSelection(int previousRow);

    virtual void headerClicked(int column) = 0;
    virtual void markAllClicked(bool checked) = 0;
    virtual void markedOnlyClicked(bool checked) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeMarkAllBox();
    int checkColumn() const;

    QTableView* table_;
    GridModel* model_;
    QCheckBox* markAllBox_ = nullptr;
    QCheckBox* markedOnlyBox_ = nullptr;
    QLabel* countLabel_;
};
