#pragma once

#include "shell/grid/Grid.h"

// After a reload, selects again the record the opener had selected (found by its names,
// since the reloaded rows are new objects); when it is no longer shown the load's own
// choice stands.
template <class Row, class Same> void SelectAgain(Grid<Row>* grid, Same same) {
    for (int row = 0; row < grid->lists().displayCount(); ++row)
        if (const Row* shown = grid->lists().displayed(row); shown && same(*shown)) {
            grid->selectRow(row);
            return;
        }
}
