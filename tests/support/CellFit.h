#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

// The cells of the columns with these header texts whose text the view shows cut off: the
// cell needs more room, as the view's own delegate measures it (the table's font, the margins
// its style draws), than its column gives it.
inline QStringList ElidedCells(const QTableView* view, const QStringList& headers) {
    const QAbstractItemModel* model = view->model();
    QStringList elided;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (!headers.contains(header))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            if (view->sizeHintForIndex(cell).width() > view->visualRect(cell).width())
                elided << header + QStringLiteral(": ") + cell.data().toString();
        }
    }
    return elided;
}
