#pragma once

// Per row class: where its record number and mark flag live, and its class-name key.
// A markable row class specialises RowTraits beside its definition, e.g.
//   template <> struct RowTraits<TTable> {
//       static constexpr auto recordNumber = &TTable::RECORDNUM;
//       static constexpr auto marked = &TTable::CHECKED;
//       static constexpr const char* classKey = "TTable";
//   };
template <class Row>
struct RowTraits {};

template <class Row>
concept NumberedRow = requires { RowTraits<Row>::recordNumber; };

template <class Row>
concept MarkableRow = requires { RowTraits<Row>::marked; };

template <class Row>
void SetRecordNumber(Row& row, int number) {
    if constexpr (NumberedRow<Row>)
        row.*(RowTraits<Row>::recordNumber) = number;
}
