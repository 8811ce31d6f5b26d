#pragma once

#include "shell/grid/GridColumns.h"
#include "shell/grid/GridList.h"

#include <QAbstractTableModel>
#include <QIcon>

// What the table model asks of a grid: its columns and, per displayed row, each cell.
class GridSource {
public:
    virtual int gridRowCount() const = 0;
    virtual int gridColumnCount() const = 0;
    virtual const ColumnSpec& gridColumn(int column) const = 0;
    // The cell's text, check state or image for the role; an invalid value otherwise.
    virtual QVariant gridCell(int row, int column, int role) const = 0;
    // The administrator ticked or cleared a row's mark cell.
    virtual void gridSetMark(int row, bool marked) = 0;
    // A disabled header is drawn greyed and does not sort.
    virtual bool gridHeaderEnabled(int) const { return true; }

protected:
    ~GridSource() = default;
};

// The one table model of every grid: it reads cells from its source on demand and keeps
// nothing per row. A change of the display list resets it (row count 0, then the new
// count), so that every visible cell is asked for again.
class GridModel : public QAbstractTableModel, public GridListObserver {
    Q_OBJECT
public:
    explicit GridModel(GridSource* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void displayAboutToChange() override;
    void displayChanged() override;
    // A row's cells changed without the list changing (a mark).
    void rowChanged(int row);

private:
    GridSource* source_;
    int resetDepth_ = 0;
};

// Status images by name ("ImageNormal", "image_checkIPending" ...). The resource module
// installs the provider; until then image cells stay blank.
void SetStatusImageProvider(std::function<QIcon(const QString& name)> provider);
QIcon StatusImage(const QString& name);
// Whether name stands for an image (a value of an image column that does not shows as text).
bool IsStatusImageName(const QString& name);
