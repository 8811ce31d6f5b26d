#pragma once

#include "model/ClassKeys.h"
#include "shell/grid/ListRoutines.h"

#include <QCheckBox>
#include <QLatin1StringView>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

// Marking shared by every grid with a mark column. A displayed row is a row of its
// loaded list (the display list borrows it), so a mark set through the display list is
// the loaded row's mark.

template <KeyedRow Row> bool IsKeyOf(QStringView key) {
    return key == QLatin1StringView(RowTraits<Row>::classKey);
}

// True when the key is one of the class-name keys, names this row class, and some row
// of the list is marked; stops at the first marked row.
template <KeyedRow Row> bool AnyRecordMarked(const RowList<Row>& list, QStringView key) {
    if (!FindClassKey(key) || !IsKeyOf<Row>(key))
        return false;
    return std::any_of(list.begin(), list.end(), [](const auto& row) { return IsMarked(*row); });
}

// The marked rows of a loaded list in its order, as a new display list; no list when
// the loaded list is missing, an empty one for a key that FilterMarkedRecords does not
// know for this row class.
template <KeyedRow Row>
std::optional<DisplayList<Row>> FilterMarkedRecords(QStringView ClassType,
                                                    const RowList<Row>* aList) {
    if (!aList)
        return std::nullopt;
    DisplayList<Row> marked;
    const ClassKeyEntry* entry = FindFilterMarkedKey(ClassType);
    if (!entry || QLatin1StringView(entry->key) != QLatin1StringView(RowTraits<Row>::classKey))
        return marked;
    for (const auto& row : *aList)
        if (IsMarked(*row))
            marked.push_back(row.get());
    return marked;
}

// The mark-all box is checked when rows are displayed and none of them is unmarked; an
// empty grid has nothing to mark, so its box is clear.
template <MarkableRow Row> bool MarkAllBoxChecked(const DisplayList<Row>& display) {
    return !display.empty() &&
           std::none_of(display.begin(), display.end(), [](Row* row) { return !IsMarked(*row); });
}

// "Show Only Marked Records" is checked when the display list shows every marked loaded
// row and nothing else, however it was reached. The marked rows the box asked for keep it
// checked also when there are none ("No Record Found" under a ticked box), so that an
// empty grid never sits under a clear box the administrator cannot untick.
template <MarkableRow Row>
bool ShowMarkedOnlyBoxChecked(const RowList<Row>& loaded, const DisplayList<Row>& display,
                              bool markedOnlyShown = false) {
    if (markedOnlyShown && display.empty())
        return true;
    if (loaded.empty() || display.empty() || !MarkAllBoxChecked(display))
        return false;
    const auto markedLoaded =
        std::count_if(loaded.begin(), loaded.end(), [](const auto& row) { return IsMarked(*row); });
    return markedLoaded == std::ssize(display);
}

// Both synchronising operations set their box without running its change handler.
template <KeyedRow Row>
void SyncMarkAllCheckBox(QCheckBox* box, const DisplayList<Row>& display, QStringView key) {
    Q_ASSERT(IsKeyOf<Row>(key));
    Q_UNUSED(key);
    const QSignalBlocker detached(box);
    box->setChecked(MarkAllBoxChecked(display));
}

template <KeyedRow Row>
void SyncShowMarkedOnlyCheckBox(QCheckBox* box, const RowList<Row>& loaded,
                                const DisplayList<Row>& display, QStringView key,
                                bool markedOnlyShown = false) {
    Q_ASSERT(IsKeyOf<Row>(key));
    Q_UNUSED(key);
    const QSignalBlocker detached(box);
    box->setChecked(ShowMarkedOnlyBoxChecked(loaded, display, markedOnlyShown));
}
