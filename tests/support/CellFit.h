#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QTableView>

// The cells of the columns with these header texts whose text the view shows cut off (the
// style keeps a margin each side of a cell's text), as "header: text".
inline QStringList ElidedCells(const QTableView* view, const QStringList& headers) {
    const QAbstractItemModel* model = view->model();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QStringList elided;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString header = model->headerData(column, Qt::Horizontal).toString();
        if (!headers.contains(header))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data().toString();
            if (view->fontMetrics().horizontalAdvance(text) >
                view->visualRect(cell).width() - 2 * margin)
                elided << header + QStringLiteral(": ") + text;
        }
    }
    return elided;
}
