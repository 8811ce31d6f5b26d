#pragma once

#include <QStringView>
#include <span>

// One kind of markable row as the list machinery names it: the class-name key, the row
// class, its two fields, its grid and the grid's two boxes with their change handlers.
struct ClassKeyEntry {
    const char* key;
    const char* rowClass;
    const char* recordNumberField;
    const char* markField;
    const char* grid;
    const char* markAllBox;
    const char* markAllHandler;
    const char* markedOnlyBox;
    const char* markedOnlyHandler;
    // The key under which FilterMarkedRecords knows these rows; nullptr when it knows
    // none (those tabs build their marked-only list themselves).
    const char* filterMarkedKey;
};

// The 28 keys, in the order of the main window's tabs.
std::span<const ClassKeyEntry> ClassKeys();
// Exact, case-sensitive look-up; nullptr for an unknown key.
const ClassKeyEntry* FindClassKey(QStringView key);
// The entry whose FilterMarkedRecords key is given; nullptr when none is.
const ClassKeyEntry* FindFilterMarkedKey(QStringView key);
