#pragma once

#include "shell/grid/GridColumns.h"
#include "shell/grid/ListRoutines.h"

// A grid as tab-delimited text: a header line, then one line per displayed row in the
// order shown, fields separated by tabs.
template <class Row>
QString TabDelimited(const std::vector<CopyColumn<Row>>& columns, const DisplayList<Row>& rows) {
    QString text;
    text.reserve(qsizetype(rows.size() + 1) * qsizetype(columns.size()) * 12);
    auto endField = [&](std::size_t column) {
        text += column + 1 < columns.size() ? QLatin1Char('\t') : QLatin1Char('\n');
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        text += columns[c].header;
        endField(c);
    }
    for (const Row* row : rows)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            text += columns[c].text(*row);
            endField(c);
        }
    return text;
}

// Puts text on the system clipboard.
void PutOnClipboard(const QString& text);
