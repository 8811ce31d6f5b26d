#pragma once

#include "model/HistoryRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

// The hint the object-name edit shows; as a name it counts as empty.
inline const QString kHistoryNameHint = QStringLiteral("object name like");

// The rows of an object entry of the History page ("<All Objects>", "Full Database",
// "Index", "Tablespace", "Range Partition", "Table") whose comment, table schema or table
// name holds the name (any case); an empty name (or the hint) keeps every row of the entry.
DisplayList<THistory_File> FilterHistoryByObject(const RowList<THistory_File>& list,
                                                 const QString& objectEntry, const QString& name);
// The rows of an operation entry ("<All operations>", "Backup", "Load" ...): those whose
// decoded operation holds the entry, "Quiesce" those decoded "QUESCE".
DisplayList<THistory_File> FilterHistoryByOperation(DisplayList<THistory_File> list,
                                                    const QString& operationEntry);
// "<Global>" keeps every row; a partition number the rows of that partition.
DisplayList<THistory_File> FilterHistoryByPartition(DisplayList<THistory_File> list,
                                                    const QString& partitionEntry);
