#pragma once

#include <QStringView>
#include <span>

// How the generic sort compares a column: texts ordinally, the rest as numbers
// (date-times by their point in time). NumberText is a number the row holds as text
// (a DECIMAL(31,0) too wide for a double): compared exactly by its value.
enum class SortKind { Text, Integer, Number, DateTime, NumberText };

// One row kind of the generic sort: its key, the row class, and the display list and
// grid it sorts.
struct RowKindEntry {
    const char* rowKind;
    const char* rowClass;
    const char* displayList;
    const char* grid;
};

// One column key of a row kind with the field it compares (a field name of the row
// class; a derived value is named by its formula) and how it compares.
struct SortKeyEntry {
    const char* rowKind;
    const char* columnKey;
    const char* field;
    SortKind kind;
};

std::span<const RowKindEntry> RowKinds();
std::span<const SortKeyEntry> SortKeys();
// Exact, case-sensitive look-ups; nullptr when the pair is not in the table.
const RowKindEntry* FindRowKind(QStringView rowKind);
const SortKeyEntry* FindSortKey(QStringView rowKind, QStringView columnKey);
