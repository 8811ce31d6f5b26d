#pragma once

#include "shell/grid/Grid.h"

#include <QSet>
#include <QString>

// Reads the grid again after a change to its records, then marks again the rows (hidden ones
// too) that were marked, shows only the marked rows or sorts as it did, and chooses again the
// record that was chosen, found by key, also when the search hides it (it is selected once
// shown again); without one (or when it is gone) none is chosen.
// Rows that are no longer read lose their marks.
template <class Row, class KeyOf> void ReloadKeepingChoice(Grid<Row>* grid, KeyOf keyOf) {
    const Row* chosen = grid->chosenRow();
    const bool hadChoice = chosen != nullptr;
    const QString chosenKey = hadChoice ? keyOf(*chosen) : QString();
    QSet<QString> marked;
    for (const Row* row : grid->markedRows())
        marked.insert(keyOf(*row));
    const bool markedOnly = grid->markedOnlyShown();
    const auto order = grid->shownSort();
    // The same rows as before: read with the last load's text, then the search typed since.
    grid->load(grid->loadedText());
    grid->filter();
    if constexpr (MarkableRow<Row>) {
        if (!marked.isEmpty()) {
            if (const RowList<Row>* loaded = grid->lists().loaded())
                for (const auto& row : *loaded)
                    if (marked.contains(keyOf(*row)))
                        SetMarked(*row, true);
            grid->refresh();
        }
    }
    if (markedOnly)
        grid->showMarkedOnly(true);
    if (order)
        grid->sortShown(*order);
    Row* again = nullptr;
    if (const RowList<Row>* loaded = grid->lists().loaded(); loaded && hadChoice)
        for (const auto& row : *loaded)
            if (keyOf(*row) == chosenKey) {
                again = row.get();
                break;
            }
    grid->chooseRecord(again);
}
