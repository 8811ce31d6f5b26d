#pragma once

#include "model/StorageRows.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <vector>

class QListView;

// The Graph View's pictures: one item per tablespace (or tablespace and partition) with a
// capacity bar (used against assigned, the high water mark marked), its facts and buttons.

// The buttons of an item, in the order drawn.
enum class GraphButton { Tables, Containers, Status, Snapshot, Users };

// One fact beside its label; color invalid: the ordinary text colour.
struct GraphFact {
    QString label;
    QString value;
    QColor color;
};

// What an item shows, written once when the item is added.
struct GraphItem {
    QString name;
    QString type;      // " (DMS)"
    QString node;      // "Summary of: 4" or the partition
    int partition = 0; // below 0: summed over the partitions
    QString state;
    bool normal = true;
    double usable = 0; // pages
    double used = 0;
    double highWaterMark = 0;
    QString assigned, spaceUsed, spaceFree; // the texts over the bar
    std::vector<GraphFact> facts;
};

GraphItem MakeGraphItem(const TTableSpaceData& row);

// The drawn items, owned by value: no row of a loaded list is borrowed.
class TablespaceGraphModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void append(std::vector<GraphItem> items);
    void clear();
    const GraphItem& item(int row) const { return items_[size_t(row)]; }
    // Off while the view reads or fills: the items are drawn greyed, as waiting controls are.
    void setItemsEnabled(bool enabled);

private:
    std::vector<GraphItem> items_;
    bool itemsEnabled_ = true;
};

// Paints the items and presses their buttons; the layout follows the list's width, so an
// item reads the same in a narrow and in a wide window (more columns of facts when wide).
class TablespaceGraphDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TablespaceGraphDelegate(QListView* list, const TablespaceGraphModel* model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Buttons whose windows the program has; the others are drawn disabled.
    void setButtonEnabled(GraphButton button, bool enabled);
    bool buttonEnabled(GraphButton button) const;
    // Where a button of an item lies, in the list's viewport.
    QRect buttonRect(const QRect& itemRect, GraphButton button) const;

signals:
    // The button of the item at row was clicked; the item is already the current one.
    void buttonClicked(int row, GraphButton button);

private:
    int factColumns(int width) const;
    int itemHeight(int width) const;

    QListView* list_;
    const TablespaceGraphModel* model_;
    bool enabled_[5] = {true, true, true, true, true};
};
