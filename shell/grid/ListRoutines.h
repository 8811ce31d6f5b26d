#pragma once

#include "shell/ReaderTemplate.h"

#include <QString>
#include <optional>
#include <vector>

// The rows a grid shows, borrowed from its loaded list, in the order shown.
template <class Row> using DisplayList = std::vector<Row*>;

// Releases a list that borrows its rows; the rows stay. An empty variable is accepted.
template <class Row> void FreeListOnly(std::optional<DisplayList<Row>>& list) {
    list.reset();
}

// Frees every row of a list the caller owns (satellite windows, temporary lists), then
// the list. An empty variable is accepted.
template <class Row> void FreeListAndObjects(std::optional<RowList<Row>>& list) {
    if (list)
        list->clear();
    list.reset();
}

template <class Row> void FreeListAndObjects(RowList<Row>& list) {
    list.clear();
}

// Splits a search text into schema and name: trimmed, double quotes removed; with a full
// stop the schema is the part before the first one and the name the rest, each trimmed;
// without one the whole text is the name and the schema stays empty.
void SplitQualifiedName(const QString& text, QString& schema, QString& name);
