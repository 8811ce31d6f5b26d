#pragma once

#include "model/TableRows.h"
#include "shell/grid/GridColumns.h"
#include "shell/grid/GridCopy.h"
#include "shell/grid/GridSort.h"
#include "shell/grid/SearchIndex.h"

// The Tables ("Permanent") grid as data: its columns, its sort keys (a comparer of its
// own, not the generic row kinds), its tab-delimited copy and its search filter.
std::vector<Column<TTable>> TableColumns();
std::vector<SortField<TTable>> TableSortFields();
std::vector<CopyColumn<TTable>> TableCopyColumns();

// The rows the search text selects, in loaded order: with schema and name, rows whose
// TABSCHEMA holds the schema and TABNAME the name; with a name only, rows that hold it in
// the schema, name, type text, property text or compression text. Typed parts and row
// values are compared whatever their case, but a part between double quotes is a whole
// name as stored (SplitTypedName); such a name alone is the table's name.
DisplayList<TTable> FilterTableRows(const RowList<TTable>& rows, const QString& searchText);

// The same filter over a search index of TableSearchFields(), as the grid runs it.
std::vector<SearchIndex<TTable>::Read> TableSearchFields();
DisplayList<TTable> FilterTableList(const SearchIndex<TTable>& index, const QString& searchText);
