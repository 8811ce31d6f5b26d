#pragma once

#include "shell/grid/GridModel.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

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

    // The display row of the selected record, -1 without one (also when the administrator
    // ctrl-clicked the selected row away: the current index alone selects nothing).
    int selectedRow() const;
    // Selects a row as the administrator would; out of range selects nothing.
    void selectRow(int row);
    void clearSelection();
    // Widens a column where needed so that this text shows whole: a value the column holds
    // in most databases, wider than the column's design width. Kept so when the table's
    // font or style changes.
    void widenColumnFor(int column, const QString& text);

    // Row actions: each control is enabled exactly while a displayed row is selected and
    // its condition, when given, holds; kept so after every refresh, sort, mark and
    // change of the selection.
    void bindRowActions(std::initializer_list<QWidget*> controls);
    // orMarked: a button that pops the "Selected Record" / "Marked Multiple Records" menu
    // while any row is marked, so it is enabled then too.
    void bindRowAction(QWidget* control, std::function<bool()> condition, bool orMarked = false);
    void bindRowOrMarkedActions(std::initializer_list<QWidget*> controls);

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

    // Shows the selection on that display row (-1: none) after the rows changed, then
    // tells once that the selection changed.
    void showSelection(int row);
    // The administrator chose another record (or none).
    virtual void selectionChosen() = 0;
    virtual bool anyRowMarked() const = 0;
    void updateRowActions();

    virtual void headerClicked(int column) = 0;
    virtual void markAllClicked(bool checked) = 0;
    virtual void markedOnlyClicked(bool checked) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectInPlace(int row);
    // Scrolls the current row into view, up or down only.
    void revealCurrentRow();
    void placeMarkAllBox();
    int checkColumn() const;
    int minimumColumnWidth(int column) const;
    // Grows the columns narrower than their minimum (after a change of font or style).
    void widenColumns();

    QTableView* table_;
    GridModel* model_;
    QCheckBox* markAllBox_ = nullptr;
    QCheckBox* markedOnlyBox_ = nullptr;
    QLabel* countLabel_;
    struct RowAction {
        QPointer<QWidget> control;
        std::function<bool()> condition;
        bool orMarked = false;
    };
    std::vector<RowAction> rowActions_;
    // Per column, its whole texts and those widenColumnFor was given.
    std::vector<QStringList> widestTexts_;
    int currentColumn_ = 0;     // the column of the last current index
    bool revealOnShow_ = false; // a row was selected while the table was hidden
    bool showingSelection_ = false;
    bool shown_ = false; // the table was shown once
};
